/*
 * Paints the side-view battle pictures: one hero's sheet of twelve pose rows with three frames
 * each, and a sheet of six weapons swung over three frames. battlerFrame turns a pose number and
 * frame into a Pose and an offset, has drawHumanoid paint the figure and adds effects at the point
 * nearHand gives. The weapon sheet takes its grip from the same attackPose, nearHand and sprite
 * offsets, so a change to these moves body and weapon together.
 */
#include "basekit/materials/Battlers.h"

#include "basekit/art/Noise.h"
#include "basekit/art/Palette.h"
#include "basekit/materials/Casts.h"
#include "basekit/materials/Humanoid.h"

#include <cmath>
#include <vector>

namespace basekit {

namespace {

constexpr int cell = 48;
// spriteX centres the 24 pixel wide figure: (48 - 24) / 2 = 12. spriteY puts the 32 pixel high
// figure on rows 14 to 45, with two rows left under the feet.
constexpr int spriteX = 12;
constexpr int spriteY = 14;
constexpr int poseCount = 12;

/** The attack poses' three frames: weapon raised, swung forward, followed through. */
Pose attackPose(int frame) {
    Pose pose;
    pose.facing = 3;
    pose.arm = frame == 0 ? 2 : 1;
    pose.lean = frame == 0 ? 0 : (frame == 1 ? 2 : 3);
    pose.crouch = frame == 2 ? 1 : 0;
    return pose;
}

/** The sprite turned a quarter to lie on its back (for the dead pose). */
IndexedImage lying(const IndexedImage& sprite) {
    IndexedImage turned(sprite.height(), sprite.width());
    for (int y = 0; y < sprite.height(); ++y) {
        for (int x = 0; x < sprite.width(); ++x) {
            // Pixel (x, y) goes to (height - 1 - y, x), a clockwise quarter turn. In a 24 x 32
            // sprite the top pixel (12, 0) lands at (31, 12), so the head ends up on the right.
            turned.set(sprite.height() - 1 - y, x, sprite.at(x, y));
        }
    }
    return turned;
}

void sparkles(IndexedImage& image, int x, int y, int frame, Ramp ramp) {
    for (int i = 0; i < 4; ++i) {
        // Four points sit a quarter turn (1.57) apart on a circle of radius 6. The first is at (x
        // + 6, y) in frame 0 and at (x + 4, y + 4) in frame 1; frame 2 has turned by 1.6, which
        // rounds to the places of frame 0 again.
        const double a = frame * 0.8 + i * 1.57;
        const int sx = x + int(std::lround(std::cos(a) * 6));
        const int sy = y + int(std::lround(std::sin(a) * 6));
        image.set(sx, sy, white);
        image.set(sx - 1, sy, shade(ramp, 6));
        image.set(sx + 1, sy, shade(ramp, 6));
        image.set(sx, sy - 1, shade(ramp, 6));
        image.set(sx, sy + 1, shade(ramp, 6));
    }
}

void battlerFrame(IndexedImage& image, int x, int y, const Look& look, int poseIndex, int frame) {
    Pose pose;
    pose.facing = 3;
    int dx = spriteX;
    int dy = spriteY;
    switch (poseIndex) {
    case 0:
        pose.crouch = frame == 1 ? 1 : 0;
        break;
    case 1:
    case 2:
        pose = attackPose(frame);
        if (poseIndex == 2) {
            // This one pixel is the whole difference between poses 1 and 2.
            dx -= 1;
        }
        break;
    case 3:
        pose.arm = 2;
        break;
    case 4: {
        Pose dead;
        dead.facing = 2;
        dead.eyesClosed = true;
        // The body is drawn upright on its own image because lying() turns a whole image. The
        // result is 32 x 24, so at (8, 22) it is centred and ends on row 45, the ground line of
        // the standing figures. The return keeps the shared call below from adding a standing
        // body.
        IndexedImage sprite(24, 32);
        drawHumanoid(sprite, 0, 0, 1, look, dead);
        image.blit(lying(sprite), x + 8, y + 22);
        return;
    }
    case 5:
        pose.eyesClosed = true;
        pose.lean = -2;
        dx += frame == 1 ? 3 : 2;
        break;
    case 6:
        pose.eyesClosed = frame != 1;
        pose.crouch = 2;
        break;
    case 7:
        pose.crouch = 2;
        pose.arm = 1;
        pose.lean = -1;
        break;
    case 8:
        pose.step = frame - 1;
        break;
    case 9:
        pose.facing = 1;
        pose.step = frame - 1;
        break;
    case 10:
        pose.facing = 2;
        pose.arm = frame == 1 ? 2 : 0;
        dy -= frame == 1 ? 3 : 0;
        break;
    case 11:
        pose.arm = 1;
        break;
    default:
        break;
    }
    drawHumanoid(image, x + dx, y + dy, 1, look, pose);
    if (poseIndex == 3) {
        // This must be the pose just drawn, with dx and dy added again, or the sparkles would
        // leave the hand.
        const HandPoint hand = nearHand(look, pose);
        sparkles(image, x + dx + hand.x, y + dy + hand.y, frame, Ramp::Gold);
    } else if (poseIndex == 6) {
        sparkles(image, x + dx + 12, y + dy + 2, frame, Ramp::Purple);
    } else if (poseIndex == 11) {
        // A little potion held out.
        const HandPoint hand = nearHand(look, pose);
        const int px = x + dx + hand.x - 2;
        const int py = y + dy + hand.y - 6;
        image.fillRect(px, py + 2, 4, 4, shade(Ramp::Red, 4 + (frame == 1)));
        image.fillRect(px + 1, py, 2, 2, shade(Ramp::Wood, 5));
        image.set(px, py + 2, white);
    }
}

enum class Weapon { Sword, Axe, Spear, Staff, Dagger, Bow };

/** Draws a weapon held at (Hx, Hy) pointing along Angle (radians, screen coordinates). */
void weapon(IndexedImage& image, double hx, double hy, double angle, Weapon kind) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Maps weapon coordinates to the picture: t runs from grip to tip, across runs sideways. At
    // angle pi, pointing left, along(10, -7) is 10 pixels left of the hand and 7 below it, so the
    // axe head hangs under its handle.
    const auto along = [&](double t, double across) {
        return std::pair{hx + c * t - s * across, hy + s * t + c * across};
    };
    const auto segment = [&](double t0, double t1, double width, uint8_t colour) {
        // Half-pixel steps make the dots overlap, so slanted shafts show no gaps.
        for (double t = t0; t <= t1; t += 0.5) {
            const auto [px, py] = along(t, 0);
            image.fillCircle(px, py, width / 2, colour);
        }
    };
    switch (kind) {
    case Weapon::Sword:
        segment(-4, 2, 2, shade(Ramp::Brick, 3));
        segment(2, 3, 2, shade(Ramp::Gold, 5));
        for (double a = -4; a <= 4; a += 0.5) {
            const auto [px, py] = along(3, a);
            image.set(int(px), int(py), shade(Ramp::Gold, 5));
        }
        segment(4, 22, 3, shade(Ramp::Stone, 5));
        segment(4, 21, 1, shade(Ramp::Ice, 6));
        break;
    case Weapon::Axe: {
        segment(-5, 18, 2, shade(Ramp::Wood, 3));
        std::vector<std::pair<double, double>> head = {along(12, 0), along(10, -7), along(19, -8),
                                                       along(17, 0)};
        image.fillPolygon(head, shade(Ramp::Stone, 5));
        const auto [ex, ey] = along(14.5, -7.5);
        image.fillCircle(ex, ey, 1.2, shade(Ramp::Ice, 6));
        break;
    }
    case Weapon::Spear:
        segment(-10, 22, 2, shade(Ramp::Wood, 4));
        image.fillPolygon({along(21, -2.5), along(28, 0), along(21, 2.5)}, shade(Ramp::Stone, 6));
        segment(19, 20, 3, shade(Ramp::Red, 4));
        break;
    case Weapon::Staff:
        segment(-8, 18, 2, shade(Ramp::Wood, 3));
        {
            const auto [ox, oy] = along(20, 0);
            image.fillCircle(ox, oy, 3.5, shade(Ramp::Purple, 5));
            image.fillCircle(ox - 1, oy - 1, 1.2, white);
        }
        break;
    case Weapon::Dagger:
        segment(-2, 2, 2, shade(Ramp::Wood, 3));
        segment(2, 3, 3, shade(Ramp::Stone, 3));
        segment(3, 12, 2, shade(Ramp::Stone, 6));
        break;
    case Weapon::Bow:
        // The bow bulges 5 pixels forward at its middle and ends near t = 1.8, about 13 pixels to
        // each side, where the string is tied.
        for (double a = -1.2; a <= 1.2; a += 0.05) {
            const auto [px, py] = along(std::cos(a) * 5, std::sin(a) * 14);
            image.fillCircle(px, py, 1, shade(Ramp::Wood, 4));
        }
        {
            const auto [ax, ay] = along(std::cos(1.2) * 5, -std::sin(1.2) * 14);
            const auto [bx, by] = along(std::cos(1.2) * 5, std::sin(1.2) * 14);
            image.line(int(ax), int(ay), int(bx), int(by), shade(Ramp::Sand, 7));
        }
        break;
    }
}

} // namespace

IndexedImage paintBattleCharSet(int hero) {
    // The index is not checked here; the table behind it has eight entries.
    const Look& look = heroLooks()[size_t(hero)];
    IndexedImage image(cell * 3, cell * poseCount);
    for (int pose = 0; pose < poseCount; ++pose) {
        for (int frame = 0; frame < 3; ++frame) {
            battlerFrame(image, frame * cell, pose * cell, look, pose, frame);
        }
    }
    return image;
}

IndexedImage paintBattleWeapons() {
    constexpr Weapon weapons[] = {Weapon::Sword, Weapon::Axe,    Weapon::Spear,
                                  Weapon::Staff, Weapon::Dagger, Weapon::Bow};
    // Raised behind the head, swung level, followed through downwards (the hero faces left).
    constexpr double angles[3] = {-1.15, 3.14159265 + 0.25, 3.14159265 - 0.55};
    const Look& look = heroLooks()[0];
    IndexedImage image(192, 64 * 6);
    for (int row = 0; row < 6; ++row) {
        for (int frame = 0; frame < 3; ++frame) {
            const HandPoint hand = nearHand(look, attackPose(frame));
            // A layer of its own lets outline() work on this weapon alone before it joins the
            // sheet.
            IndexedImage layer(64, 64);
            const double angle = weapons[row] == Weapon::Bow ? 3.14159265 : angles[frame];
            // The 8 is the margin of a 64 pixel cell around a 48 pixel battler cell, (64 - 48) /
            // 2. The 0.5 aims at the middle of the hand pixel.
            weapon(layer, 8 + spriteX + hand.x + 0.5, 8 + spriteY + hand.y + 0.5, angle,
                   weapons[row]);
            layer.outline(0, 0, 64, 64, shade(Ramp::Navy, 0));
            image.blit(layer, frame * 64, row * 64);
        }
    }
    return image;
}

} // namespace basekit
