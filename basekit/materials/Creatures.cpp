/*
 * Paints the map's moving sprites (creatures, vehicles, opening or glinting objects) from simple
 * shapes in palette ramps, one 24 x 32 cell per call. Each function draws back to front on a blank
 * layer of its own, so later shapes cover earlier ones, and then copies that layer into the
 * caller's image at x, y, in nearly all cases through finish. A facing is 0 for away, 1 for right,
 * 2 for towards the viewer and 3 for left; objects take a step from 0 to 3 instead. Frames run
 * from 0 to 2, and several functions index tables with frame or step directly, so callers must
 * keep to these ranges.
 */
#include "basekit/materials/Creatures.h"

#include "basekit/art/Noise.h"
#include "basekit/art/Shapes.h"

#include <cmath>

namespace basekit::creature {

namespace {

const uint8_t outlineColour = shade(Ramp::Navy, 0);

// The outline is made on the layer, where the sprite stands alone, so it cannot pick up
// neighbouring cells of the sheet. The layer is changed by this, so anything that should stay
// without an outline has to be drawn elsewhere.
void finish(IndexedImage& image, IndexedImage& layer, int x, int y) {
    layer.outline(0, 0, layer.width(), layer.height(), outlineColour);
    image.blit(layer, x, y);
}

/** Eyes on a round body facing the viewer, one side or away (none). */
void eyes(IndexedImage& layer, int cx, int cy, int facing, int gap, uint8_t colour) {
    // Both eyes shift towards the side being looked at. With cx 12 and gap 3, as for the slime,
    // they stand in columns 14 and 17 facing right, 9 and 14 facing the viewer, and 7 and 10
    // facing left.
    switch (facing) {
    case 1:
        layer.fillRect(cx + gap - 1, cy, 1, 2, colour);
        layer.fillRect(cx + gap + 2, cy, 1, 2, colour);
        break;
    case 2:
        layer.fillRect(cx - gap, cy, 1, 2, colour);
        layer.fillRect(cx + gap - 1, cy, 1, 2, colour);
        break;
    case 3:
        layer.fillRect(cx - gap - 2, cy, 1, 2, colour);
        layer.fillRect(cx - gap + 1, cy, 1, 2, colour);
        break;
    default:
        break;
    }
}

} // namespace

void slimeSprite(IndexedImage& image, int x, int y, int facing, int frame, Ramp body) {
    IndexedImage layer(24, 32);
    // Squashed, round, stretched: the slime bounces as it moves.
    constexpr double widths[3] = {9, 8, 7};
    // Height grows as width shrinks, so the body seems to keep its bulk while it changes shape.
    constexpr double heights[3] = {5.5, 6.5, 7.5};
    const double rx = widths[frame];
    const double ry = heights[frame];
    groundShadow(layer, 12, 29.5, rx, 1.5, shade(Ramp::Navy, 1));
    // The centre is placed ry above row 29, so the foot stays put while the top moves: it is at 18
    // in frame 0 and at 14 in frame 2.
    shadedEllipse(layer, 12, 29 - ry, rx, ry, body, 4, 2.6);
    // Flattens the underside so that the slime sits on the ground instead of touching it at one
    // point. For rx 9 the strip covers columns 4 to 19.
    layer.fillRect(12 - int(rx) + 1, 28, int(rx * 2) - 2, 1, shade(body, 2));
    layer.fillCircle(9.5, 29 - ry * 1.5, 1.4, white);
    eyes(layer, 12, int(29 - ry), facing, 3, black);
    finish(image, layer, x, y);
}

void batSprite(IndexedImage& image, int x, int y, int facing, int frame) {
    IndexedImage layer(24, 32);
    groundShadow(layer, 12, 29.5, 5, 1.2, shade(Ramp::Navy, 1));
    const double cy = 14 + (frame == 1 ? 1 : 0);
    const uint8_t wing = shade(Ramp::Plum, 3);
    const uint8_t membrane = shade(Ramp::Plum, 2);
    // Seen from the side the wings are foreshortened. At 10.5 the tips lie at 1.5 and 22.5, just
    // inside the 24 pixel layer, so a wider span would be cut off.
    const double span = facing == 1 || facing == 3 ? 6 : 10.5;
    // Wings up, level and down.
    constexpr double lift[3] = {-6, -1, 4};
    // One set of points serves both wings, as side mirrors every x offset about column 12. The tip
    // height follows the frame: 8, 14 and 18, the middle one including the body's own dip of one
    // pixel.
    for (int side : {-1, 1}) {
        const double tipX = 12 + side * span;
        const double tipY = cy + lift[frame];
        layer.fillPolygon({{12, cy - 2},
                           {tipX, tipY - 1},
                           {tipX - side * 2, tipY + 3},
                           {12 + side * span * 0.5, cy + 2},
                           {12, cy + 3}},
                          membrane);
        layer.line(12, int(cy - 2), int(tipX), int(tipY - 1), wing);
    }
    // The body comes after the wings to cover the place where they meet.
    shadedEllipse(layer, 12, cy + 0.5, 3.5, 4, Ramp::Plum, 4);
    layer.set(10, int(cy - 4), shade(Ramp::Plum, 4));
    layer.set(14, int(cy - 4), shade(Ramp::Plum, 4));
    if (facing != 0) {
        eyes(layer, 12, int(cy - 1), facing, 2, shade(Ramp::Red, 5));
    }
    finish(image, layer, x, y);
}

void ghostSprite(IndexedImage& image, int x, int y, int facing, int frame) {
    IndexedImage layer(24, 32);
    // Only the ghost rises in the middle frame; its shadow stays where it is, which makes it
    // float.
    const double bob = frame == 1 ? -1 : 0;
    groundShadow(layer, 12, 29.5, 5, 1.2, shade(Ramp::Navy, 1));
    shadedEllipse(layer, 12, 12 + bob, 7, 7.5, Ramp::Ice, 5, 1.8);
    layer.fillRect(5, int(12 + bob), 14, 9, shade(Ramp::Ice, 5));
    layer.fillRect(15, int(12 + bob), 4, 9, shade(Ramp::Ice, 4));
    // The hem waves: the scallops move one pixel each frame.
    for (int col = 5; col < 19; ++col) {
        // Scallops are two columns wide, and adding two per frame swaps the long ones with the
        // short ones. Columns 6 and 7 hang three rows in frame 0, two in frame 1 and three again
        // in frame 2.
        const int wave = ((col + frame * 2) / 2) % 2;
        layer.fillRect(col, int(21 + bob), 1, 2 + wave, shade(Ramp::Ice, col > 14 ? 4 : 5));
    }
    // Seen from behind the ghost has no face. In the side views the whole face moves two pixels
    // towards the side looked at.
    if (facing != 0) {
        const int cy = int(11 + bob);
        const int cx = facing == 1 ? 14 : (facing == 3 ? 10 : 12);
        layer.fillRect(cx - 3, cy, 2, 3, shade(Ramp::Navy, 1));
        layer.fillRect(cx + 2, cy, 2, 3, shade(Ramp::Navy, 1));
        layer.fillRect(cx, cy + 4, 2, 2, shade(Ramp::Navy, 2));
    }
    finish(image, layer, x, y);
}

namespace {

/** A wooden hull seen from above, along X (Across false) or along Y. */
void hull(IndexedImage& layer, double cx, double cy, double length, double beam, bool across) {
    // Length and beam are half axes, not full sizes: a length of 10 gives a hull 20 pixels long.
    // They are swapped here so that the rest can work in x and y.
    const double rx = across ? length : beam;
    const double ry = across ? beam : length;
    shadedEllipse(layer, cx, cy, rx, ry, Ramp::Wood, 3, 1.2);
    // The lighter deck is two pixels smaller all round and half a pixel higher, which leaves the
    // darker first ellipse showing as a rim.
    shadedEllipse(layer, cx, cy - 0.5, rx - 2, ry - 2, Ramp::Wood, 5, 1.0);
    // Planks lie at right angles to the long axis, three pixels apart and kept clear of the rim.
    // With cx 12 and rx 10 they fall in columns 5, 8, 11, 14 and 17.
    if (across) {
        for (int col = int(cx - rx + 3); col < int(cx + rx - 3); col += 3) {
            layer.vLine(col, int(cy - ry + 3), int(cy + ry - 3), shade(Ramp::Wood, 4));
        }
    } else {
        for (int row = int(cy - ry + 3); row < int(cy + ry - 3); row += 3) {
            layer.hLine(int(cx - rx + 3), int(cx + rx - 3), row, shade(Ramp::Wood, 4));
        }
    }
}

/** White foam around the hull on the water, changing with the frame. */
void wake(IndexedImage& layer, double cx, double cy, double rx, double ry, int frame) {
    for (int i = 0; i < 10; ++i) {
        // Ten steps of 0.63 radians make about one full turn, so the flecks spread evenly round
        // the hull. Each frame turns the ring by 0.3, roughly half the gap between two flecks.
        const double angle = i * 0.63 + frame * 0.3;
        const int wx = int(cx + std::cos(angle) * (rx + 1.5));
        const int wy = int(cy + std::sin(angle) * (ry + 1.0));
        // Index 0 is an empty pixel; whatever the layer already holds is kept.
        if (layer.at(wx, wy) == 0) {
            layer.set(wx, wy, shade(Ramp::Sky, 6));
        }
    }
}

} // namespace

// Only the axis is read from facing, so left and right look the same, as do towards and away.
void boatSprite(IndexedImage& image, int x, int y, int facing, int frame) {
    IndexedImage layer(24, 32);
    const bool across = facing == 1 || facing == 3;
    const double cx = 12;
    const double cy = 22;
    hull(layer, cx, cy, across ? 10 : 8, across ? 5 : 5, across);
    // Two oars that sweep with the frame.
    const int sweep = frame - 1;
    const uint8_t oar = shade(Ramp::Wood, 6);
    if (across) {
        // The blade swings twice as far as the handle, which makes the oar tilt: columns 10 to 8
        // in frame 0, upright at 12 in frame 1, and 14 to 16 in frame 2.
        layer.line(int(cx + sweep * 2), int(cy - 2), int(cx + sweep * 4), int(cy - 8), oar);
        layer.line(int(cx + sweep * 2), int(cy + 2), int(cx + sweep * 4), int(cy + 7), oar);
    } else {
        layer.line(int(cx - 3), int(cy + sweep), int(cx - 10), int(cy + sweep * 3), oar);
        layer.line(int(cx + 3), int(cy + sweep), int(cx + 10), int(cy + sweep * 3), oar);
    }
    layer.fillRect(int(cx) - 2, int(cy) - 2, 4, 4, shade(Ramp::Red, 4));
    finish(image, layer, x, y);
    // Foam gets a layer of its own after finish, as it would otherwise be outlined like the boat.
    // The radii passed to wake are in x and y order, unlike the length and beam that hull takes.
    IndexedImage foam(24, 32);
    wake(foam, cx, cy, across ? 10 : 5, across ? 5 : 8, frame);
    image.blit(foam, x, y);
}

void shipSprite(IndexedImage& image, int x, int y, int facing, int frame) {
    IndexedImage layer(24, 32);
    const bool across = facing == 1 || facing == 3;
    const int bob = frame == 1 ? 1 : 0;
    const double cy = 23 + bob;
    hull(layer, 12, cy, across ? 11.5 : 8, across ? 6 : 5.5, across);
    // Mast and a square sail that bellies out; the pennant flutters with the frame.
    layer.fillRect(11, 3 + bob, 2, int(cy) - 3, shade(Ramp::Wood, 2));
    // Half the sail's width, narrower from the side, where the sail is seen at an angle.
    const int sailW = across ? 7 : 10;
    layer.fillRect(12 - sailW, 6 + bob, sailW * 2, 10, shade(Ramp::Sand, 7));
    layer.fillRect(12 - sailW, 6 + bob, sailW * 2, 2, shade(Ramp::Sand, 6));
    layer.hLine(12 - sailW, 12 + sailW - 1, 15 + bob, shade(Ramp::Sand, 4));
    layer.fillRect(12 - sailW + 2, 9 + bob, sailW * 2 - 4, 3, shade(Ramp::Red, 4));
    const int flutter = frame - 1;
    // The edge at the mast stays fixed and only the tip moves, from x 18 in frame 0 to 20 in frame
    // 2, dropping by half a pixel each frame.
    layer.fillPolygon(
        {{13, 2.0 + bob}, {19.0 + flutter, 3.0 + bob + flutter * 0.5}, {13, 5.0 + bob}},
        shade(Ramp::Red, 5));
    finish(image, layer, x, y);
}

void airshipSprite(IndexedImage& image, int x, int y, int facing, int frame) {
    IndexedImage layer(24, 32);
    const bool across = facing == 1 || facing == 3;
    // The shadow ignores the bob, so the gap between ship and ground changes.
    groundShadow(layer, 12, 30, across ? 9 : 6, 1.5, shade(Ramp::Navy, 1));
    const int bob = frame == 1 ? -1 : 0;
    // The gas bag with its bands, the gondola under it.
    const double rx = across ? 11 : 8;
    shadedEllipse(layer, 12, 9 + bob, rx, 7.5, Ramp::Red, 4, 1.8);
    for (int band = -1; band <= 1; ++band) {
        layer.vLine(12 + band * int(rx / 2), 3 + bob, 15 + bob, shade(Ramp::Gold, 5));
    }
    layer.line(7, 15 + bob, 8, 19 + bob, shade(Ramp::Navy, 2));
    layer.line(17, 15 + bob, 16, 19 + bob, shade(Ramp::Navy, 2));
    // Drawn after the bag and the ropes, so that it covers the lower ends of the ropes.
    shadedBox(layer, 6, 19 + bob, 12, 5, 1, Ramp::Wood, 4);
    // A propeller behind, its blades turning.
    const int px = facing == 1 ? 4 : (facing == 3 ? 20 : 12);
    const int py = facing == 0 || facing == 2 ? 24 + bob : 21 + bob;
    // Upright, diagonal, then level: the three frames make a quarter turn.
    if (frame == 0) {
        layer.vLine(px, py - 3, py + 3, shade(Ramp::Stone, 5));
    } else if (frame == 1) {
        layer.line(px - 2, py - 2, px + 2, py + 2, shade(Ramp::Stone, 5));
    } else {
        layer.hLine(px - 3, px + 3, py, shade(Ramp::Stone, 5));
    }
    finish(image, layer, x, y);
}

void horseSprite(IndexedImage& image, int x, int y, int facing, int frame) {
    IndexedImage layer(24, 32);
    groundShadow(layer, 12, 29.5, 8, 1.5, shade(Ramp::Navy, 1));
    const int step = frame - 1;
    if (facing == 1 || facing == 3) {
        // Body, neck and head to the right; legs trot.
        shadedEllipse(layer, 11, 19, 8, 4.5, Ramp::Hair, 4, 1.5);
        layer.fillPolygon({{15, 18}, {17, 11}, {20, 10}, {21, 13}, {18, 19}}, shade(Ramp::Hair, 4));
        layer.fillRect(19, 10, 3, 3, shade(Ramp::Hair, 3));
        layer.set(20, 11, black);
        layer.fillPolygon({{14, 17}, {16, 10}, {17, 11}, {15, 18}}, shade(Ramp::Navy, 2));
        layer.line(3, 17, 1, 23, shade(Ramp::Navy, 2));
        // Legs 0 and 1 are the hind pair at columns 6 and 8, legs 2 and 3 the front pair at 13 and
        // 15. Even and odd legs swing opposite ways, so in frame 0 the feet land at 5, 9, 12 and
        // 16, and in frame 1 all stand straight.
        for (int leg = 0; leg < 4; ++leg) {
            const int lx = leg < 2 ? 6 + leg * 2 : 13 + (leg - 2) * 2;
            const int swing = (leg % 2 == 0 ? step : -step);
            layer.line(lx, 22, lx + swing, 28, shade(Ramp::Hair, leg % 2 ? 3 : 2));
            layer.set(lx + swing, 29, shade(Ramp::Soil, 1));
        }
        // The side view is drawn only once, facing right. For left it is flipped into a second
        // blank layer, which then replaces the first before the outline is made.
        if (facing == 3) {
            IndexedImage mirrored(24, 32);
            mirrored.blitMirrored(layer, 0, 0, 24, 32, 0, 0);
            layer = mirrored;
        }
    } else {
        shadedEllipse(layer, 12, 19, 5, 6, Ramp::Hair, 4, 1.5);
        for (int leg = 0; leg < 2; ++leg) {
            const int lx = 10 + leg * 3;
            // The lifted leg is one pixel shorter. Frame 0 lifts the right one, frame 2 the left
            // one, and in frame 1 both stand.
            const int lift = (leg == 0 ? step : -step) > 0 ? 1 : 0;
            layer.fillRect(lx, 23, 2, 6 - lift, shade(Ramp::Hair, 3));
        }
        // Towards the viewer the head covers the body; away, the mane and the tail take its place.
        if (facing == 2) {
            layer.fillRect(10, 8, 5, 9, shade(Ramp::Hair, 4));
            layer.fillRect(11, 15, 3, 2, shade(Ramp::Hair, 6));
            layer.set(10, 10, black);
            layer.set(14, 10, black);
            layer.fillRect(11, 6, 3, 4, shade(Ramp::Navy, 2));
        } else {
            layer.fillRect(11, 10, 3, 9, shade(Ramp::Navy, 2));
            layer.line(12, 24, 12, 28, shade(Ramp::Navy, 2));
        }
    }
    finish(image, layer, x, y);
}

void cartSprite(IndexedImage& image, int x, int y, int facing, int frame) {
    IndexedImage layer(24, 32);
    groundShadow(layer, 12, 29.5, 9, 1.5, shade(Ramp::Navy, 1));
    const bool across = facing == 1 || facing == 3;
    if (across) {
        shadedBox(layer, 2, 13, 20, 9, 3, Ramp::Wood, 4);
        // The shaft sticks out at the leading end, so it changes sides with the facing.
        layer.line(facing == 1 ? 21 : 2, 20, facing == 1 ? 23 : 0, 19, shade(Ramp::Wood, 3));
        for (int wheel : {7, 17}) {
            layer.fillCircle(wheel + 0.5, 24.5, 4, shade(Ramp::Wood, 2));
            layer.fillCircle(wheel + 0.5, 24.5, 3, shade(Ramp::Wood, 5));
            // 1.05 radians is about 60 degrees. The spoke runs right through the hub and looks the
            // same after half a turn, so three frames loop without a jump.
            const double angle = frame * 1.05;
            layer.line(wheel + int(std::round(std::cos(angle) * 3)),
                       24 + int(std::round(std::sin(angle) * 3)),
                       wheel - int(std::round(std::cos(angle) * 3)),
                       24 - int(std::round(std::sin(angle) * 3)), shade(Ramp::Wood, 2));
        }
    } else {
        shadedBox(layer, 5, 10, 14, 14, 4, Ramp::Wood, 4);
        // Each comparison adds 0 or 1 to the row, so the two wheels, seen edge on, are never
        // level: the left one is lower in frame 1, the right one in the other frames.
        layer.fillRect(3, 19 + (frame == 1), 2, 9, shade(Ramp::Wood, 2));
        layer.fillRect(19, 19 + (frame != 1), 2, 9, shade(Ramp::Wood, 2));
        // The shaft again marks the front: below the box when the cart comes towards the viewer,
        // above it when it leaves.
        layer.fillRect(11, facing == 2 ? 24 : 4, 2, 6, shade(Ramp::Wood, 3));
    }
    finish(image, layer, x, y);
}

void chestSprite(IndexedImage& image, int x, int y, int step, int frame, bool golden) {
    IndexedImage layer(24, 32);
    const Ramp wood = golden ? Ramp::Red : Ramp::Wood;
    const Ramp trim = golden ? Ramp::Gold : Ramp::Stone;
    groundShadow(layer, 12, 29.5, 9, 1.5, shade(Ramp::Navy, 1));
    shadedBox(layer, 3, 19, 18, 10, 1, wood, 3);
    // The lid: closed, lifting, open, open with its contents glinting.
    const int lift = step == 0 ? 0 : (step == 1 ? 3 : 7);
    if (step == 0) {
        shadedBox(layer, 3, 13, 18, 7, 3, wood, 4);
        layer.fillRect(10, 18, 4, 4, shade(trim, 6));
        layer.set(11, 20, black);
    } else {
        layer.fillRect(4, 19, 16, 3, black);
        // The contents brighten by one level only in the middle frame of step 3.
        layer.fillRect(6, 19, 12, 2, shade(Ramp::Gold, 5 + (step == 3 && frame == 1)));
        // From step 2 on the lid is two pixels shorter, as if tilted back. It covers rows 10 to 15
        // at step 1 and 6 to 9 after that.
        shadedBox(layer, 3, 13 - lift, 18, 6 - (step > 1 ? 2 : 0), 2, wood, 2);
    }
    layer.vLine(3, 19, 28, shade(trim, 5));
    layer.vLine(20, 19, 28, shade(trim, 4));
    if (step == 3) {
        // The star moves through columns 8, 12 and 16 with the frame; its own centre is left
        // unpainted.
        const int sparkle = 8 + frame * 4;
        layer.set(sparkle, 12, white);
        layer.set(sparkle - 1, 13, shade(Ramp::Gold, 7));
        layer.set(sparkle + 1, 13, shade(Ramp::Gold, 7));
        layer.set(sparkle, 14, white);
    }
    finish(image, layer, x, y);
}

void doorSprite(IndexedImage& image, int x, int y, int step, int frame, bool iron) {
    (void)frame;
    IndexedImage layer(24, 32);
    const Ramp ramp = iron ? Ramp::Stone : Ramp::Wood;
    // Frame and the dark doorway behind the leaf.
    layer.fillRect(2, 2, 20, 30, shade(Ramp::Stone, 3));
    layer.fillRect(4, 4, 16, 28, black);
    layer.hLine(2, 21, 2, shade(Ramp::Stone, 5));
    // The leaf narrows as it swings open.
    constexpr int widths[4] = {16, 11, 6, 2};
    const int w = widths[step];
    for (int col = 0; col < w; ++col) {
        // Iron gets a bright rib every fourth column, wood a dark joint after every two lighter
        // columns. An open leaf is one level darker throughout.
        const int level = iron ? (col % 4 == 0 ? 5 : 3) : (col % 3 == 2 ? 2 : 4);
        layer.vLine(4 + col, 4, 31, shade(ramp, step > 0 ? level - 1 : level));
    }
    // The handle and the iron bands are laid out for the full width, so they appear only on the
    // closed leaf. The bands fall on rows 8, 15, 22 and 29.
    if (step == 0) {
        layer.fillRect(16, 17, 2, 2, shade(Ramp::Gold, 6));
        if (iron) {
            for (int row = 8; row < 30; row += 7) {
                layer.hLine(4, 19, row, shade(Ramp::Stone, 2));
            }
        }
    }
    finish(image, layer, x, y);
}

void crystalSprite(IndexedImage& image, int x, int y, int step, int frame) {
    IndexedImage layer(24, 32);
    // With three frames to a step this counts on without a break: step 0 gives phases 0, 1, 2 and
    // step 1 goes on with 3, 0, 1. Playing all four steps in order makes three whole turns.
    const int phase = (step * 3 + frame) % 4;
    const int hover = phase == 1 || phase == 2 ? -1 : 0;
    // The shadow shrinks by one while the crystal is raised.
    groundShadow(layer, 12, 29.5, 5 - (hover != 0), 1.3, shade(Ramp::Navy, 1));
    // A spinning crystal: its lit face moves round with the phase.
    const double half = phase % 2 == 0 ? 6 : 4;
    const double top = 5 + hover;
    layer.fillPolygon({{12, top}, {12 + half, top + 9}, {12, top + 20}, {12 - half, top + 9}},
                      shade(Ramp::Sky, 4));
    // The lit half lies left of the axis in phases 0 and 1 and right of it in phases 2 and 3.
    const double lit = phase < 2 ? -1 : 1;
    layer.fillPolygon({{12, top}, {12 + lit * half, top + 9}, {12, top + 20}}, shade(Ramp::Sky, 6));
    layer.set(11, int(top) + 4, white);
    layer.set(11, int(top) + 5, white);
    finish(image, layer, x, y);
}

void leverSprite(IndexedImage& image, int x, int y, int step, int frame) {
    (void)frame;
    IndexedImage layer(24, 32);
    shadedBox(layer, 6, 22, 12, 7, 2, Ramp::Stone, 3);
    // Angles are in radians, and negative ones point up because y grows downwards. The tip goes
    // from (5, 16) over (12, 13) to (19, 15); steps 2 and 3 are the same.
    constexpr double angles[4] = {-2.3, -1.57, -0.85, -0.85};
    const double angle = angles[step];
    const int tx = 12 + int(std::round(std::cos(angle) * 10));
    const int ty = 23 + int(std::round(std::sin(angle) * 10));
    layer.line(12, 23, tx, ty, shade(Ramp::Stone, 5));
    // A second line one pixel to the right makes the rod thicker and gives it a darker side.
    layer.line(13, 23, tx + 1, ty, shade(Ramp::Stone, 4));
    layer.fillCircle(tx + 0.5, ty + 0.5, 2, shade(step >= 2 ? Ramp::Leaf : Ramp::Red, 4));
    finish(image, layer, x, y);
}

void campfireSprite(IndexedImage& image, int x, int y, int step, int frame) {
    IndexedImage layer(24, 32);
    layer.fillRect(5, 26, 14, 3, shade(Ramp::Wood, 3));
    layer.line(4, 28, 19, 24, shade(Ramp::Wood, 2));
    layer.line(4, 24, 19, 28, shade(Ramp::Wood, 4));
    // Flames of three tongues that change height with the frame.
    const int phase = (frame + step) % 3;
    constexpr int heights[3][3] = {{10, 14, 8}, {12, 10, 11}, {8, 15, 10}};
    for (int tongue = 0; tongue < 3; ++tongue) {
        const double cx = 8 + tongue * 4;
        const double h = heights[phase][tongue];
        // Tongues are six pixels wide but stand four apart, so they merge at the base. In phase 0
        // the middle one reaches up to row 12, and its bright core, at 0.6 of the height, to about
        // 17.6.
        layer.fillPolygon({{cx - 3, 26}, {cx, 26 - h}, {cx + 3, 26}}, shade(Ramp::Orange, 5));
        layer.fillPolygon({{cx - 1.5, 26}, {cx, 26 - h * 0.6}, {cx + 1.5, 26}},
                          shade(Ramp::Gold, 7));
    }
    finish(image, layer, x, y);
}

void sparkleSprite(IndexedImage& image, int x, int y, int step, int frame) {
    IndexedImage layer(24, 32);
    // Size goes through 2, 3 and 4, with the step as an offset. The arms are twice as long, so the
    // largest star spans columns 4 to 20 and rows 10 to 26.
    const int size = (frame + step) % 3 + 2;
    const int cx = 12;
    const int cy = 18;
    layer.hLine(cx - size * 2, cx + size * 2, cy, shade(Ramp::Gold, 6));
    layer.vLine(cx, cy - size * 2, cy + size * 2, shade(Ramp::Gold, 6));
    layer.fillRect(cx - 1, cy - 1, 3, 3, white);
    layer.set(cx - size, cy - size, shade(Ramp::Gold, 7));
    layer.set(cx + size, cy + size, shade(Ramp::Gold, 7));
    // Copied without finish, so the light gets no dark outline.
    image.blit(layer, x, y);
}

} // namespace basekit::creature
