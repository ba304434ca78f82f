/*
 * Paints six enemy pictures in code, working from back to front: a later shape covers an earlier
 * one, so the order of the calls is the depth order. The slime, bat, wolf and dragon are built
 * from plain shapes and get a single outline at the very end. The goblin and skeleton start from
 * drawHumanoid, which outlines its own figure, so their props are drawn and outlined on a separate
 * image and then merged with blit. Positions are fixed pixels, so moving or resizing a body means
 * moving its details too.
 */
#include "basekit/materials/Monsters.h"

#include "basekit/art/Noise.h"
#include "basekit/art/Palette.h"
#include "basekit/art/Shapes.h"
#include "basekit/materials/Casts.h"
#include "basekit/materials/Humanoid.h"

#include <cmath>
#include <vector>

namespace basekit {

namespace {

const uint8_t outlineColour = shade(Ramp::Navy, 0);

// Has to be the last step of a painter, because shapes added afterwards would lie over the outline
// or have none. It works on its own copy and returns that.
IndexedImage outlined(IndexedImage image) {
    image.outline(0, 0, image.width(), image.height(), outlineColour);
    return image;
}

// Draws an eye looking right. With size 6 at x 30 the white covers columns 30 to 36, the iris 33
// to 36 and the pupil column 34. The iris width is chosen so that it ends flush with the white for
// odd sizes as well.
void eye(IndexedImage& image, int x, int y, int size, Ramp iris) {
    image.fillRect(x, y, size + 1, size, white);
    image.fillRect(x + size / 2, y, (size + 1) / 2 + 1, size, shade(iris, 4));
    // The pupil leaves one row free above and below, but keeps a height of at least 1 when the
    // size is 2 or less.
    image.fillRect(x + size / 2 + 1, y + 1, 1, size - 2 > 0 ? size - 2 : 1, black);
}

} // namespace

IndexedImage paintSlimeMonster() {
    IndexedImage image(64, 52);
    // A drop-shaped body: round below, drawn up into a tip.
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The round part is an ellipse centred on (32, 34) with radii 26 and 15, tested at
            // pixel centres, hence the added 0.5.
            const double nx = (x + 0.5 - 32) / 26;
            const double ny = (y + 0.5 - 34) / 15;
            const bool body = nx * nx + ny * ny <= 1.0;
            // Runs from 0 at row 34 to 1 at row 8, narrowing the peak while its centre drifts
            // left. At row 21 it is 0.5, so the peak is centred on column 31 and reaches 10 pixels
            // to either side.
            const double tip = (34 - y) / 26.0;
            const bool peak = y < 34 && y > 8 && std::fabs(x + 0.5 - 34 + tip * 6) < (1 - tip) * 20;
            if (body || peak) {
                // Light comes from the upper left: the value falls towards the right and
                // downwards. On row 30 the level is 4 in the middle and about 5.3 at the left
                // edge.
                const double light = -(nx * 0.7 + (y - 30) / 20.0 * 0.7);
                image.set(x, y, shade(Ramp::Sky, dithered(4 + light * 1.8, x, y)));
            }
        }
    }
    image.fillEllipse(14, 20, 10, 7, shade(Ramp::Ice, 6));
    image.fillEllipse(16, 21, 4, 3, white);
    eye(image, 30, 28, 6, Ramp::Navy);
    eye(image, 42, 28, 6, Ramp::Navy);
    image.hLine(36, 44, 40, shade(Ramp::Navy, 1));
    // The two corners sit one row above the mouth line, which turns it into a smile.
    image.set(35, 39, shade(Ramp::Navy, 1));
    image.set(45, 39, shade(Ramp::Navy, 1));
    return outlined(image);
}

IndexedImage paintBatMonster() {
    IndexedImage image(88, 60);
    const uint8_t bone = shade(Ramp::Plum, 2);
    // The side factor mirrors the x offsets, so one set of finger lengths serves both wings.
    for (int side : {-1, 1}) {
        // Each wing: three fingers with membrane scalloped between them.
        const double sx = 44;
        const double sy = 26;
        const double fingers[3][2] = {{side * 40.0, -18}, {side * 42.0, 4}, {side * 30.0, 22}};
        std::vector<std::pair<double, double>> wing = {{sx, sy - 4}};
        for (const auto& f : fingers) {
            wing.emplace_back(sx + f[0], sy + f[1]);
            // Adds a notch after each fingertip, at 70 % of the finger's length and 8 pixels
            // lower. The right wing's first tip is (84, 8) and its notch (72, 21.4), so the edge
            // swings inwards before it reaches the next tip at (86, 30).
            wing.emplace_back(sx + f[0] * 0.7, sy + f[1] * 0.7 + 8);
        }
        wing.emplace_back(sx + side * 6, sy + 12);
        image.fillPolygon(wing, shade(Ramp::Plum, 3));
        // The finger bones need a second loop because the filled membrane would cover them.
        for (const auto& f : fingers) {
            image.line(int(sx), int(sy - 3), int(sx + f[0]), int(sy + f[1]), bone);
        }
    }
    // The body comes after both wings, to hide the place where they meet at column 44.
    shadedEllipse(image, 44, 30, 11, 13, Ramp::Plum, 4, 1.8);
    image.fillPolygon({{36, 20}, {35, 8}, {41, 18}}, shade(Ramp::Plum, 4));
    image.fillPolygon({{52, 20}, {53, 8}, {47, 18}}, shade(Ramp::Plum, 3));
    image.fillRect(38, 25, 4, 3, shade(Ramp::Red, 5));
    image.fillRect(47, 25, 4, 3, shade(Ramp::Red, 5));
    image.set(39, 25, shade(Ramp::Gold, 7));
    image.set(48, 25, shade(Ramp::Gold, 7));
    image.hLine(41, 47, 33, shade(Ramp::Plum, 1));
    image.vLine(42, 34, 36, white);
    image.vLine(46, 34, 36, white);
    return outlined(image);
}

IndexedImage paintGoblinMonster() {
    IndexedImage image(80, 100);
    // This is a copy, so the change to its size below affects this picture alone. The index
    // depends on the order of monsterLooks().
    Look goblin = monsterLooks()[1];
    goblin.small = false;
    Pose pose;
    pose.facing = 2;
    pose.arm = 2;
    // At scale 3 the 24 x 32 box becomes 72 x 96 pixels, which with the offset of 4 ends exactly
    // at the bottom of the 100 pixel high image.
    drawHumanoid(image, 4, 4, 3, goblin, pose);
    // Pointed ears and a club held up in the raised hand.
    IndexedImage extras(80, 100);
    extras.fillPolygon({{20, 32}, {6, 22}, {22, 40}}, shade(Ramp::Grass, 4));
    extras.fillPolygon({{60, 32}, {74, 22}, {58, 40}}, shade(Ramp::Grass, 3));
    extras.fillPolygon({{52, 2}, {62, 0}, {66, 22}, {58, 24}}, shade(Ramp::Wood, 4));
    extras.fillPolygon({{54, 4}, {58, 3}, {60, 20}, {57, 21}}, shade(Ramp::Wood, 5));
    extras.outline(0, 0, 80, 100, outlineColour);
    IndexedImage result(80, 100);
    // The extras go down first so that the head covers the roots of the ears. The last blit
    // repeats only their upper right area, 32 x 26 pixels from column 48, to bring the club in
    // front of the figure.
    result.blit(extras, 0, 0);
    result.blit(image, 0, 0);
    result.blit(extras, 48, 0, 32, 26, 48, 0);
    return result;
}

IndexedImage paintWolfMonster() {
    IndexedImage image(104, 72);
    const Ramp fur = Ramp::Stone;
    // Far legs first, then the body, the near legs, the head.
    for (int leg = 0; leg < 2; ++leg) {
        // The far legs stand 8 pixels to the right of the near ones, end two rows higher and are a
        // shade darker, which gives the body its depth.
        const int x = leg == 0 ? 30 : 70;
        image.fillPolygon({{double(x), 40}, {x + 8.0, 40}, {x + 6.0, 66}, {x + 1.0, 66}},
                          shade(fur, 2));
    }
    image.fillPolygon({{14, 34}, {2, 22}, {6, 20}, {18, 30}}, shade(fur, 3));
    shadedEllipse(image, 50, 38, 34, 15, fur, 4, 1.6);
    for (int leg = 0; leg < 2; ++leg) {
        const int x = leg == 0 ? 22 : 62;
        image.fillPolygon({{double(x), 40}, {x + 9.0, 40}, {x + 8.0, 68}, {x + 2.0, 68}},
                          shade(fur, 3));
        image.fillRect(x, 66, 10, 3, shade(fur, 2));
    }
    // Head with a long snout facing right, ears up.
    shadedEllipse(image, 82, 26, 13, 12, fur, 5, 1.6);
    image.fillPolygon({{88, 22}, {103, 28}, {102, 34}, {88, 36}}, shade(fur, 4));
    image.fillRect(99, 27, 4, 3, black);
    image.fillPolygon({{74, 18}, {76, 2}, {84, 16}}, shade(fur, 4));
    image.fillPolygon({{84, 16}, {90, 4}, {92, 20}}, shade(fur, 3));
    image.fillRect(86, 22, 3, 3, shade(Ramp::Gold, 6));
    image.set(88, 23, black);
    image.hLine(90, 101, 35, shade(Ramp::Brick, 2));
    image.vLine(96, 34, 36, white);
    image.vLine(92, 34, 36, white);
    // A paler belly and scruff.
    for (int x = 30; x < 76; ++x) {
        // The belly line bends upwards at its ends: row 50 at column 53, row 48 at columns 30 and
        // 75.
        image.set(x, 50 - int(std::fabs(x - 53) / 8.0), shade(fur, 6));
    }
    return outlined(image);
}

IndexedImage paintSkeletonMonster() {
    IndexedImage image(80, 100);
    Look skeleton = monsterLooks()[0];
    Pose pose;
    pose.facing = 2;
    pose.arm = 2;
    drawHumanoid(image, 4, 4, 3, skeleton, pose);
    // A skull's face: dark sockets with a red glint, a nose hole, teeth.
    for (int socket : {30, 45}) {
        image.fillRect(socket, 31, 6, 6, shade(Ramp::Navy, 0));
        image.fillRect(socket + 2, 33, 2, 2, shade(Ramp::Red, 5));
    }
    image.fillPolygon({{39, 42}, {41, 38}, {43, 42}}, shade(Ramp::Navy, 0));
    for (int tooth = 0; tooth < 5; ++tooth) {
        image.vLine(34 + tooth * 3, 45, 47, shade(Ramp::Sand, 3));
    }
    // A notched sword raised over the head.
    IndexedImage sword(80, 100);
    sword.fillRect(56, 0, 5, 26, shade(Ramp::Stone, 5));
    sword.vLine(56, 0, 25, shade(Ramp::Stone, 6));
    // Colour 0 clears pixels on the edge of the blade. The notches must be cut before the outline
    // is drawn so that it can follow them.
    sword.set(60, 8, 0);
    sword.set(60, 15, 0);
    sword.fillRect(51, 24, 15, 3, shade(Ramp::Brick, 3));
    sword.outline(0, 0, 80, 100, outlineColour);
    IndexedImage result(80, 100);
    result.blit(image, 0, 0);
    result.blit(sword, 0, 0);
    return result;
}

IndexedImage paintDragonMonster() {
    IndexedImage image(168, 136);
    const Ramp scales = Ramp::Leaf;
    // The far wing, spread up and back.
    image.fillPolygon({{70, 50}, {40, 4}, {60, 14}, {76, 2}, {86, 20}, {100, 12}, {98, 50}},
                      shade(scales, 2));
    // Tail curling to the left.
    for (int i = 0; i < 40; ++i) {
        const double t = i / 39.0;
        const double x = 56 - t * 50;
        const double y = 100 + std::sin(t * 3.0) * 16;
        image.fillCircle(x, y, 11 - t * 8, shade(scales, 3 + (i % 6 == 0)));
    }
    // Hind leg, body, belly plates, fore leg.
    shadedEllipse(image, 58, 106, 14, 20, scales, 3, 1.4);
    shadedEllipse(image, 80, 88, 36, 26, scales, 4, 1.6);
    for (int i = 0; i < 6; ++i) {
        image.fillEllipse(84 + i * 5, 92 + i * 3, 10, 6, shade(Ramp::Gold, 5 - (i % 2)));
    }
    image.fillRect(50, 122, 22, 6, shade(scales, 2));
    shadedEllipse(image, 104, 110, 10, 16, scales, 4, 1.4);
    image.fillRect(98, 122, 20, 6, shade(scales, 2));
    for (int claw = 0; claw < 3; ++claw) {
        image.set(118 + claw * 0, 124 + claw * 2, white);
        image.set(71, 124 + claw * 2, white);
    }
    // Neck rising to a horned head facing right.
    for (int i = 0; i < 24; ++i) {
        const double t = i / 23.0;
        const double x = 100 + t * 28;
        const double y = 78 - t * 40 - std::sin(t * 3.14) * 6;
        image.fillCircle(x, y, 13 - t * 3, shade(scales, 4));
        image.fillCircle(x + 4, y + 3, 6 - t * 2, shade(Ramp::Gold, 5));
    }
    shadedEllipse(image, 136, 34, 17, 13, scales, 5, 1.6);
    image.fillPolygon({{142, 30}, {166, 36}, {164, 46}, {140, 46}}, shade(scales, 4));
    image.hLine(146, 163, 42, shade(Ramp::Red, 2));
    for (int tooth = 0; tooth < 4; ++tooth) {
        image.set(148 + tooth * 4, 43, white);
    }
    image.fillPolygon({{124, 26}, {110, 2}, {132, 22}}, shade(Ramp::Sand, 6));
    image.fillPolygon({{134, 22}, {128, 0}, {142, 22}}, shade(Ramp::Sand, 5));
    image.fillRect(140, 28, 6, 4, shade(Ramp::Gold, 7));
    image.fillRect(143, 28, 2, 4, black);
    image.set(163, 38, black);
    // Spines along the back and the near wing over the body.
    for (int i = 0; i < 7; ++i) {
        const double x = 58 + i * 7;
        const double y = 64 - std::sin(i * 0.5) * 4;
        image.fillPolygon({{x, y}, {x + 3, y - 9}, {x + 6, y}}, shade(Ramp::Red, 4));
    }
    image.fillPolygon({{84, 66}, {62, 10}, {84, 26}, {104, 6}, {112, 30}, {132, 22}, {118, 68}},
                      shade(scales, 3));
    // The struts run to three of the wing's outer points, so they must change together with the
    // polygon above.
    image.line(86, 64, 62, 10, shade(scales, 1));
    image.line(92, 62, 104, 6, shade(scales, 1));
    image.line(100, 64, 132, 22, shade(scales, 1));
    return outlined(image);
}

} // namespace basekit
