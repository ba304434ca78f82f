/*
 * Paints the map editor's 32 x 32 mouse cursors, one per number, each with the pixel that counts
 * as the mouse position. paintCursor starts from a blank picture, draws the chosen tool, calls
 * edge to add the black border and then sets the hot spot. That spot has to match the drawing, so
 * moving a shape means moving hotX and hotY too. An unknown number returns the blank picture with
 * its hot spot at (0, 0).
 */
#include "basekit/editor/Cursors.h"

#include "basekit/art/Palette.h"
#include "basekit/editor/EditorPictures.h"

#include <cmath>

namespace basekit {

namespace {

using namespace editor_pictures;

/**
 * Cursors are drawn white with a black edge, so they show on every map; a tool's colour marks
 * which tool it is.
 */
void edge(IndexedImage& image) {
    image.outline(0, 0, image.width(), image.height(), black);
}

// The arms start two pixels from the centre, so the spot being pointed at isn't covered. Centre 8
// and arm 7 fill columns 1 to 6 and 10 to 15.
void crosshair(IndexedImage& image, int cx, int cy, int arm) {
    image.fillRect(cx - arm, cy, arm - 1, 1, white);
    image.fillRect(cx + 2, cy, arm - 1, 1, white);
    image.fillRect(cx, cy - arm, 1, arm - 1, white);
    image.fillRect(cx, cy + 2, 1, arm - 1, white);
}

void magnifier(IndexedImage& image, double cx, double cy, double r, bool plus) {
    // The handle starts at about 0.7 * r both ways, which is on the rim at 45 degrees, and the
    // lens drawn next covers that end.
    for (int t = 0; t < 8; ++t) {
        image.fillCircle(cx + r * 0.7 + t, cy + r * 0.7 + t, 1.8, shade(Ramp::Wood, 3));
    }
    image.fillCircle(cx, cy, r + 1, white);
    image.fillCircle(cx, cy, r - 1, shade(Ramp::Sky, 6));
    if (plus) {
        image.fillRect(int(cx) - 3, int(cy), 7, 1, black);
        image.fillRect(int(cx), int(cy) - 3, 1, 7, black);
    }
}

} // namespace

CursorPicture paintCursor(int number) {
    CursorPicture cursor{IndexedImage(32, 32), 0, 0};
    IndexedImage& image = cursor.image;
    switch (number) {
    case cursorSelect:
        crosshair(image, 8, 8, 7);
        edge(image);
        // Drawn after edge, so the dashes get no border. i * 11 / 13 squeezes 14 steps into the 12
        // rows 14 to 25; steps 0 and 1 share a row, as do 6 and 7, but each pair has the same
        // colour.
        for (int i = 0; i < 14; ++i) {
            const uint8_t dash = (i / 2) % 2 ? white : black;
            image.set(14 + i, 14, dash);
            image.set(14 + i, 25, dash);
            image.set(14, 14 + i * 11 / 13, dash);
            image.set(27, 14 + i * 11 / 13, dash);
        }
        cursor.hotX = 8;
        cursor.hotY = 8;
        break;
    case cursorZoom:
        magnifier(image, 11, 11, 7, true);
        edge(image);
        cursor.hotX = 11;
        cursor.hotY = 11;
        break;
    case cursorSeedFill:
        image.fillPolygon({{6, 12}, {14, 4}, {24, 14}, {16, 22}}, white);
        image.fillPolygon({{6, 12}, {15, 12}, {16, 22}}, shade(Ramp::Stone, 5));
        image.line(8, 12, 22, 12, black);
        // The drop of paint, whose lowest corner (5, 25) is the hot spot.
        image.fillPolygon({{5, 13}, {8, 16}, {5, 25}, {2, 16}}, shade(Ramp::Sky, 4));
        edge(image);
        cursor.hotX = 5;
        cursor.hotY = 25;
        break;
    case cursorPen:
        for (int t = 3; t < 18; ++t) {
            image.fillRect(1 + t, 28 - t - 1, 3, 2, shade(Ramp::Gold, t % 2 ? 5 : 6));
        }
        image.fillRect(18, 9, 3, 3, shade(Ramp::Pink, 5));
        image.fillPolygon({{1, 30}, {2, 25}, {6, 29}}, shade(Ramp::Sand, 6));
        image.set(1, 30, black);
        image.set(2, 29, black);
        edge(image);
        cursor.hotX = 1;
        cursor.hotY = 30;
        break;
    case cursorMoveSelection:
        image.fillRect(14, 3, 3, 25, white);
        image.fillRect(3, 14, 25, 3, white);
        // Each head widens by two pixels per step, 1, 3, 5 and 7, from its tip inwards,
        // symmetrical about (15, 15).
        for (int k = 0; k < 4; ++k) {
            image.hLine(15 - k, 15 + k, 1 + k, white);
            image.hLine(15 - k, 15 + k, 29 - k, white);
            image.vLine(1 + k, 15 - k, 15 + k, white);
            image.vLine(29 - k, 15 - k, 15 + k, white);
        }
        edge(image);
        cursor.hotX = 15;
        cursor.hotY = 15;
        break;
    case cursorPick:
        for (int t = 2; t < 16; ++t) {
            image.fillRect(1 + t, 29 - t, 2, 2, t < 9 ? shade(Ramp::Ice, 6) : white);
        }
        image.fillCircle(19.5, 11.5, 4, shade(Ramp::Red, 4));
        image.fillRect(14, 13, 5, 5, shade(Ramp::Stone, 4));
        image.set(2, 29, shade(Ramp::Red, 4));
        edge(image);
        cursor.hotX = 2;
        cursor.hotY = 29;
        break;
    case cursorCrosshair:
        crosshair(image, 15, 15, 12);
        edge(image);
        cursor.hotX = 15;
        cursor.hotY = 15;
        break;
    case cursorRectangle:
        crosshair(image, 8, 8, 7);
        // A sample of the shape with a two-pixel white rim; the hot spot stays on the crosshair.
        image.fillRect(15, 16, 14, 10, white);
        image.fillRect(17, 18, 10, 6, shade(Ramp::Grass, 5));
        edge(image);
        cursor.hotX = 8;
        cursor.hotY = 8;
        break;
    case cursorEllipse:
        crosshair(image, 8, 8, 7);
        image.fillEllipse(14, 15, 16, 12, white);
        image.fillEllipse(16, 17, 12, 8, shade(Ramp::Grass, 5));
        edge(image);
        cursor.hotX = 8;
        cursor.hotY = 8;
        break;
    default:
        break;
    }
    return cursor;
}

} // namespace basekit
