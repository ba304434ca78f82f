/*
 * Draws a small standing person in a 24 x 32 cell, tells where the near hand is, and fills a block
 * of walking frames. drawHumanoid paints an unscaled transparent layer through PersonPainter, then
 * mirrors, enlarges, outlines and copies it as needed. PersonPainter has a front or back view and
 * a view to the right; both paint body parts from back to front, so call order decides what is
 * covered. The numbers in nearHand repeat those of the side view's arm, and the two must be
 * changed together.
 */
#include "basekit/materials/Humanoid.h"

#include "basekit/art/Noise.h"
#include "basekit/art/Shapes.h"

#include <cmath>

namespace basekit {

namespace {

/** Draws one person facing right (1), down (2) or up (0) in a 24 x 32 layer. */
class PersonPainter {
public:
    // Small people start two rows lower with a head of the same size, so the body is what shrinks.
    // Crouch and lean are rounded to whole pixels once, here, so that the body parts work from the
    // same offsets.
    PersonPainter(IndexedImage& layer, const Look& look, const Pose& pose)
        : l(layer), look(look), pose(pose) {
        headY = look.small ? 12 : 10;
        torsoTop = look.small ? 18 : 16;
        drop = int(std::round(pose.crouch));
        lean = int(std::round(pose.lean));
    }

    // Facing 3 has to be turned into 1 by the caller, as drawHumanoid does; here it would fall
    // through to the back view.
    void paint() {
        if (pose.facing == 1) {
            side();
        } else {
            frontOrBack(pose.facing == 2);
        }
    }

private:
    uint8_t skin(int d = 0) const { return shade(look.skin, look.skinLevel + d); }
    uint8_t hair(int d = 0) const { return shade(look.hair, look.hairLevel + d); }
    uint8_t top(int d = 0) const { return shade(look.top, 4 + d); }
    uint8_t bottom(int d = 0) const { return shade(look.bottom, 3 + d); }
    uint8_t accent(int d = 0) const { return shade(look.accent, 4 + d); }
    uint8_t gear(int d = 0) const { return shade(look.headgearRamp, 4 + d); }
    uint8_t shoe() const {
        return look.outfit == Outfit::Bones ? shade(Ramp::Sand, 5) : shade(Ramp::Soil, 1);
    }
    bool longBody() const { return look.outfit == Outfit::Robe || look.outfit == Outfit::Dress; }

    // ----- front and back -------------------------------------------------------------------

    void frontOrBack(bool front) {
        const int hy = headY + drop;
        const int ty = torsoTop + drop;
        if (look.cape && front) {
            // Subtracting drop keeps the hem still while the shoulders sink: with torsoTop 16 and
            // drop 2 the cape covers rows 18 to 27, and with drop 0 rows 16 to 27.
            l.fillRect(6, ty, 12, 12 - drop, accent(-1));
        }
        if (!front) {
            backHair(hy);
        } else if (look.hairStyle == HairStyle::Long || look.hairStyle == HairStyle::Ponytail) {
            l.fillRect(7, hy - 1, 10, 9, hair(-1));
        }
        legsFront(ty);
        torsoFront(ty, front);
        armsFront(ty);
        if (look.cape && !front) {
            l.fillRect(7, ty, 10, 12 - drop, accent(-1));
            l.vLine(7, ty, ty + 11 - drop, accent(0));
            l.hLine(7, 16, ty + 11 - drop, accent(-2));
        }
        headFront(hy, front);
    }

    void legsFront(int ty) {
        if (longBody()) {
            // Only the shoes show under a robe or dress.
            const int left = pose.step < 0 ? 1 : 0;
            const int right = pose.step > 0 ? 1 : 0;
            l.fillRect(9, 29 + left, 3, 1, shoe());
            l.fillRect(13, 29 + right, 3, 1, shoe());
            return;
        }
        // Has to agree with bottomRow in torsoFront. Without a crouch both sizes give row 24 (16 +
        // 8 or 18 + 6), so small people have legs of the same length.
        const int hip = ty + (look.small ? 6 : 8);
        for (int leg = 0; leg < 2; ++leg) {
            const int x0 = leg == 0 ? 9 : 12;
            // Leg 0 is the one on the left of the picture. Step -1 puts it forward and leg 1 back,
            // step 1 the other way round, and step 0 sets neither flag.
            const bool forward = (leg == 0 && pose.step < 0) || (leg == 1 && pose.step > 0);
            const bool back = (leg == 0 && pose.step > 0) || (leg == 1 && pose.step < 0);
            const int foot = back ? 28 : 29;
            const uint8_t cloth = look.outfit == Outfit::Bones ? shade(Ramp::Sand, 5) : bottom();
            l.fillRect(x0, hip, 3, foot - hip, cloth);
            if (look.outfit != Outfit::Bones) {
                l.vLine(x0 + 2, hip, foot - 1, bottom(-1));
            }
            // The addition binds before the conditional, so the shoe is 2 rows high for a forward
            // or standing foot and 1 for a lifted one. A lifted foot ends on row 28, the others on
            // row 30.
            l.fillRect(x0, foot, 3, forward ? 2 : 1 + (back ? 0 : 1), shoe());
        }
    }

    void torsoFront(int ty, bool front) {
        const int bottomRow = look.small ? ty + 6 : ty + 8;
        switch (look.outfit) {
        case Outfit::Robe:
        case Outfit::Dress: {
            const bool dress = look.outfit == Outfit::Dress;
            for (int row = ty; row <= 29; ++row) {
                // Integer division flares the cloth in steps, and max keeps the upper rows
                // straight where the difference is negative. On row 29 with ty 16 a robe gains 8 /
                // 3 = 2 columns a side and a dress 8 / 2 = 4. The loop ends on row 29 whatever the
                // crouch, so the hem stays down.
                const int widen = std::max(0, (row - ty - 5) / (dress ? 2 : 3));
                l.hLine(8 - widen, 15 + widen, row, top(row > 27 && dress ? 1 : 0));
                l.set(15 + widen, row, top(-1));
            }
            l.hLine(7, 16, 29, dress ? accent(0) : top(-1));
            if (front) {
                l.vLine(11, ty + 1, 28, top(dress ? 1 : -1));
                l.hLine(8, 15, ty + 6, accent(0));
            }
            break;
        }
        case Outfit::Bones: {
            l.fillRect(9, ty, 6, bottomRow - ty, shade(Ramp::Navy, 1));
            for (int row = ty; row < bottomRow; row += 2) {
                l.hLine(9, 14, row, shade(Ramp::Sand, 6));
            }
            l.vLine(11, ty, bottomRow, shade(Ramp::Sand, 5));
            l.vLine(12, ty, bottomRow, shade(Ramp::Sand, 5));
            break;
        }
        default: {
            l.fillRect(8, ty, 8, bottomRow - ty, top());
            l.vLine(15, ty, bottomRow - 1, top(-1));
            l.hLine(8, 15, ty, top(1));
            if (look.outfit == Outfit::Armor) {
                l.fillRect(9, ty + 1, 6, 4, shade(Ramp::Stone, 5));
                l.hLine(9, 14, ty + 1, shade(Ramp::Stone, 6));
                l.vLine(14, ty + 1, ty + 4, shade(Ramp::Stone, 3));
                l.fillRect(7, ty, 2, 2, shade(Ramp::Stone, 5));
                l.fillRect(15, ty, 2, 2, shade(Ramp::Stone, 4));
            }
            if (look.outfit == Outfit::Rags) {
                // Alternate columns of the row below the tunic are filled, over the legs already
                // drawn, which leaves a torn edge.
                for (int col = 8; col < 16; col += 2) {
                    l.set(col, bottomRow, top(-1));
                }
            }
            if (front && look.outfit != Outfit::Armor) {
                l.set(11, ty, skin());
                l.set(12, ty, skin(-1));
            }
            l.hLine(8, 15, bottomRow - 2, accent(0));
            break;
        }
        }
    }

    void armsFront(int ty) {
        const uint8_t sleeve = look.outfit == Outfit::Bones ? shade(Ramp::Sand, 5) : top(-1);
        const uint8_t hand = look.outfit == Outfit::Bones ? shade(Ramp::Sand, 6) : skin();
        for (int arm = 0; arm < 2; ++arm) {
            const int x0 = arm == 0 ? 6 : 16;
            int shift = 0;
            if (pose.step != 0) {
                // The arm on the side of the forward leg moves up a row and the other down: for
                // step -1, arm 0 gets -1 and arm 1 gets 1.
                shift = ((arm == 0) == (pose.step < 0)) ? -1 : 1;
            }
            if (arm == 1 && pose.arm == 2) {
                // Raised high: the arm goes up beside the head.
                l.fillRect(x0, ty - 8, 2, 9, sleeve);
                l.fillRect(x0, ty - 10, 2, 2, hand);
                continue;
            }
            const int len = look.small ? 4 : 6;
            l.fillRect(x0, ty + shift, 2, len, sleeve);
            l.fillRect(x0, ty + len + shift, 2, 2, hand);
        }
    }

    // Lies under the torso, which is drawn afterwards, so it shows just where the torso leaves it
    // free; the part of a ponytail that falls over the back is drawn in hairCap.
    void backHair(int hy) {
        if (look.headgear == Headgear::Hood || look.headgear == Headgear::Kerchief) {
            return;
        }
        if (look.hairStyle == HairStyle::Long) {
            l.fillRect(7, hy - 1, 10, 10, hair(-1));
            l.hLine(8, 15, hy + 9, hair(-2));
        } else if (look.hairStyle == HairStyle::Ponytail) {
            l.fillRect(11, hy + 4, 3, 7, hair(-1));
        }
    }

    void headFront(int hy, bool front) {
        const int cy = hy;
        // The head: a round face, darker on the right.
        l.fillEllipse(6, cy - 6, 12, 12, skin());
        for (int row = cy - 6; row < cy + 6; ++row) {
            for (int col = 15; col < 18; ++col) {
                // Only pixels that hold the plain skin colour are darkened, so the corners outside
                // the round head keep whatever they had.
                if (l.at(col, row) == skin()) {
                    l.set(col, row, skin(-1));
                }
            }
        }
        if (front) {
            // Eyes and a hint of a mouth.
            const uint8_t eye = pose.eyesClosed ? skin(-2) : shade(look.eyes, 1);
            if (pose.eyesClosed) {
                l.hLine(8, 9, cy + 1, eye);
                l.hLine(14, 15, cy + 1, eye);
            } else {
                l.fillRect(9, cy, 1, 2, eye);
                l.fillRect(14, cy, 1, 2, eye);
                l.set(9, cy, shade(look.eyes, 3));
                l.set(14, cy, shade(look.eyes, 3));
            }
            l.set(8, cy + 2, shade(Ramp::Pink, 5));
            l.set(15, cy + 2, shade(Ramp::Pink, 5));
            if (look.beard) {
                l.fillEllipse(8, cy + 1, 8, 6, hair(1));
                l.hLine(10, 13, cy + 2, skin(-2));
            }
        }
        hairCap(cy, front);
        headgear(cy, front);
    }

    /** The hair on top of the head, seen from the front or the back. */
    void hairCap(int cy, bool front) {
        if (look.headgear == Headgear::Hood || look.headgear == Headgear::Helmet) {
            return;
        }
        if (look.hairStyle == HairStyle::Bald) {
            if (front) {
                l.fillRect(6, cy - 1, 1, 3, hair());
                l.fillRect(17, cy - 1, 1, 3, hair(-1));
            }
            return;
        }
        // The crown of the head.
        l.fillEllipse(6, cy - 7, 12, 8, hair());
        l.hLine(8, 13, cy - 6, hair(1));
        l.hLine(9, 11, cy - 5, hair(2));
        if (front) {
            // A fringe with a ragged lower edge, and hair down the sides.
            for (int col = 6; col < 18; ++col) {
                // Columns 6, 9, 12 and 15 hang two rows and the rest one, which makes the edge
                // ragged. As vLine includes its last row, the fringe ends on row cy - 1 at the
                // lowest, just above the eyes at cy.
                const int depth = (col % 3 == 0) ? 2 : 1;
                l.vLine(col, cy - 2, cy - 2 + depth - 1, hair(col > 14 ? -1 : 0));
            }
            const int sideLength =
                look.hairStyle == HairStyle::Long || look.hairStyle == HairStyle::Bob ? 5 : 2;
            l.fillRect(6, cy - 2, 1, sideLength, hair(-1));
            l.fillRect(17, cy - 2, 1, sideLength, hair(-1));
            if (look.hairStyle == HairStyle::Long || look.hairStyle == HairStyle::Bob) {
                l.fillRect(5, cy, 1, sideLength, hair(-1));
                l.fillRect(18, cy, 1, sideLength, hair(-2));
            }
        } else {
            // From behind the hair covers the whole head.
            l.fillEllipse(6, cy - 6, 12, 12, hair());
            l.hLine(8, 13, cy - 5, hair(1));
            l.fillRect(14, cy - 3, 3, 7, hair(-1));
            if (look.hairStyle == HairStyle::Ponytail) {
                // Drawn after the torso, so the tail lies over the back, down to row cy + 10.
                l.fillRect(11, cy + 3, 3, 8, hair(-1));
                l.vLine(12, cy + 3, cy + 10, hair(0));
            }
        }
        if (look.hairStyle == HairStyle::Spiky) {
            for (int spike = 0; spike < 4; ++spike) {
                const int sx = 7 + spike * 3;
                // The casts are needed because braces do not accept a non-constant int where a
                // double is expected.
                l.fillPolygon({{double(sx), double(cy - 4)},
                               {sx + 1.5, double(cy - 9)},
                               {sx + 3.0, double(cy - 4)}},
                              hair(spike == 1 ? 1 : 0));
            }
        }
    }

    // Takes the centre row of the head with the crouch already added. front switches on the parts
    // that lie on the face; the side view also passes false and adds its own face opening for a
    // hood.
    void headgear(int cy, bool front) {
        switch (look.headgear) {
        case Headgear::None:
            break;
        case Headgear::WizardHat:
            l.fillPolygon({{7, double(cy - 5)},
                           {11, double(cy - 16)},
                           {15, double(cy - 15)},
                           {17, double(cy - 5)}},
                          gear());
            l.fillPolygon({{9, double(cy - 6)},
                           {11, double(cy - 15)},
                           {12, double(cy - 14)},
                           {11, double(cy - 6)}},
                          gear(1));
            l.fillRect(4, cy - 5, 16, 2, gear(-1));
            l.hLine(5, 18, cy - 5, gear(0));
            l.hLine(8, 16, cy - 7, accent(1));
            break;
        case Headgear::Hood:
            l.fillEllipse(5, cy - 7, 14, 14, gear());
            l.hLine(8, 13, cy - 6, gear(1));
            if (front) {
                // The hood ellipse has just covered the finished face, so the opening and the eyes
                // are painted again.
                l.fillEllipse(8, cy - 3, 8, 9, skin());
                l.fillRect(9, cy, 1, 2, shade(look.eyes, 1));
                l.fillRect(14, cy, 1, 2, shade(look.eyes, 1));
                l.vLine(15, cy - 2, cy + 4, skin(-1));
            }
            l.fillRect(5, cy + 4, 14, 3, gear(-1));
            break;
        case Headgear::Helmet:
            l.fillEllipse(5, cy - 7, 14, 10, shade(Ramp::Stone, 5));
            l.hLine(7, 12, cy - 6, shade(Ramp::Stone, 6));
            l.hLine(5, 18, cy - 1, shade(Ramp::Stone, 3));
            l.fillRect(5, cy - 2, 2, 5, shade(Ramp::Stone, 4));
            l.fillRect(17, cy - 2, 2, 5, shade(Ramp::Stone, 3));
            if (front) {
                l.vLine(11, cy - 2, cy + 1, shade(Ramp::Stone, 4));
            }
            l.fillRect(11, cy - 10, 2, 3, accent(0));
            break;
        case Headgear::Crown:
            l.fillRect(8, cy - 8, 8, 3, shade(Ramp::Gold, 5));
            for (int point = 0; point < 3; ++point) {
                l.set(8 + point * 3 + 1, cy - 9, shade(Ramp::Gold, 6));
            }
            l.set(11, cy - 7, shade(Ramp::Red, 4));
            break;
        case Headgear::Bandana:
            l.fillRect(6, cy - 4, 12, 2, gear());
            l.hLine(6, 17, cy - 4, gear(1));
            if (!front) {
                l.fillRect(11, cy - 3, 2, 4, gear(-1));
            }
            break;
        case Headgear::Cap:
            l.fillEllipse(6, cy - 8, 12, 7, gear());
            l.hLine(8, 13, cy - 7, gear(1));
            if (front) {
                l.fillRect(7, cy - 3, 10, 1, gear(-1));
            }
            break;
        case Headgear::Kerchief:
            l.fillEllipse(6, cy - 7, 12, 7, gear());
            l.hLine(6, 17, cy - 3, gear(-1));
            l.fillRect(6, cy - 3, 2, 6, gear());
            l.fillRect(16, cy - 3, 2, 6, gear(-1));
            break;
        }
    }

    // ----- facing right --------------------------------------------------------------------

    void side() {
        const int hy = headY + drop;
        const int ty = torsoTop + drop;
        const int hx = lean;
        if (look.cape) {
            l.fillPolygon(
                {{8.0 + hx, double(ty)}, {12.0 + hx, double(ty)}, {10.0, 28.0}, {5.0, 28.0}},
                accent(-1));
        }
        legsSide(ty);
        torsoSide(ty, hx);
        headSide(hy, hx);
        armSide(ty, hx);
    }

    void legsSide(int ty) {
        if (longBody()) {
            l.fillRect(12 + pose.step, 29, 3, 1, shoe());
            l.fillRect(9 - pose.step, 29, 3, 1, shoe());
            return;
        }
        const int hip = ty + (look.small ? 6 : 8);
        const uint8_t cloth = look.outfit == Outfit::Bones ? shade(Ramp::Sand, 5) : bottom();
        // The far leg first, a shade darker.
        for (int leg = 0; leg < 2; ++leg) {
            // The feet move apart in opposite directions: step 1 puts the far foot at 11 - 2 = 9
            // and the near foot at 11 + 2 = 13, and step -1 swaps them.
            const int stride = pose.step == 0 ? 0 : (leg == 0 ? -2 : 2) * pose.step;
            const uint8_t colour = leg == 0 ? shifted(cloth, -1) : cloth;
            for (int row = hip; row < 29; ++row) {
                // t grows from 0 at the hip, so the leg slants from a fixed column 11 towards the
                // foot. With hip 24 and stride 2, rows 24 to 28 start at columns 11, 11, 12, 12
                // and 13. If a crouch takes the hip to row 29 the loop does not run, so the
                // divisor is never 0.
                const double t = double(row - hip) / (29 - hip);
                const int cx = int(std::round(11 + stride * t));
                l.hLine(cx, cx + 2, row, colour);
            }
            const int fx = 11 + stride;
            l.fillRect(fx, 29, 4, 1, shoe());
            l.fillRect(fx, 30, 4, 1, shoe());
        }
    }

    void torsoSide(int ty, int hx) {
        const int bottomRow = look.small ? ty + 6 : ty + 8;
        if (longBody()) {
            const bool dress = look.outfit == Outfit::Dress;
            for (int row = ty; row <= 29; ++row) {
                const int widen = std::max(0, (row - ty - 5) / (dress ? 2 : 3));
                // The lean fades out towards the hem. With hx 2 and ty 16, integer division moves
                // rows 16 to 22 by one column and rows 23 to 29 by none.
                const int shift = hx * (29 - row) / 14;
                l.hLine(9 - widen + shift, 14 + widen + shift, row, top());
                l.set(14 + widen + shift, row, top(-1));
            }
            l.hLine(8, 15, 29, dress ? accent(0) : top(-1));
            l.hLine(9 + hx, 14 + hx, ty + 6, accent(0));
            return;
        }
        if (look.outfit == Outfit::Bones) {
            l.fillRect(10 + hx, ty, 4, bottomRow - ty, shade(Ramp::Navy, 1));
            for (int row = ty; row < bottomRow; row += 2) {
                l.hLine(10 + hx, 13 + hx, row, shade(Ramp::Sand, 6));
            }
            return;
        }
        l.fillRect(9 + hx, ty, 6, bottomRow - ty, top());
        l.vLine(9 + hx, ty, bottomRow - 1, top(-1));
        l.hLine(9 + hx, 14 + hx, ty, top(1));
        if (look.outfit == Outfit::Armor) {
            l.fillRect(11 + hx, ty + 1, 4, 4, shade(Ramp::Stone, 5));
            l.hLine(11 + hx, 14 + hx, ty + 1, shade(Ramp::Stone, 6));
        }
        l.hLine(9 + hx, 14 + hx, bottomRow - 2, accent(0));
    }

    void headSide(int cy, int hx) {
        if (look.hairStyle == HairStyle::Long && look.headgear != Headgear::Hood) {
            l.fillRect(6 + hx, cy - 2, 6, 9, hair(-1));
        }
        l.fillEllipse(6 + hx, cy - 6, 12, 12, skin());
        // Nose and the eye on the near side.
        l.set(18 + hx, cy + 1, skin());
        const uint8_t eye = pose.eyesClosed ? skin(-2) : shade(look.eyes, 1);
        if (pose.eyesClosed) {
            l.hLine(14 + hx, 15 + hx, cy + 1, eye);
        } else {
            l.fillRect(15 + hx, cy, 1, 2, eye);
            l.set(15 + hx, cy, shade(look.eyes, 3));
        }
        l.set(16 + hx, cy + 3, shade(Ramp::Pink, 5));
        if (look.beard) {
            l.fillEllipse(11 + hx, cy + 1, 7, 6, hair(1));
        }
        if (look.headgear != Headgear::Hood && look.headgear != Headgear::Helmet &&
            look.hairStyle != HairStyle::Bald) {
            l.fillEllipse(6 + hx, cy - 7, 12, 8, hair());
            l.fillRect(6 + hx, cy - 3, 6, 6, hair());
            l.fillRect(6 + hx, cy - 3, 2, 6, hair(-1));
            l.hLine(8 + hx, 13 + hx, cy - 6, hair(1));
            l.set(16 + hx, cy - 2, hair());
            l.set(17 + hx, cy - 2, hair(-1));
            // Skin put back over the front column of the hair block, which has to be painted by
            // then.
            l.set(11 + hx, cy + 1, skin(-1));
            l.set(11 + hx, cy + 2, skin(-1));
            if (look.hairStyle == HairStyle::Ponytail) {
                l.fillRect(3 + hx, cy - 2, 4, 3, hair(-1));
                l.fillRect(2 + hx, cy, 3, 4, hair(-1));
            }
            if (look.hairStyle == HairStyle::Spiky) {
                for (int spike = 0; spike < 3; ++spike) {
                    const double sx = 6 + hx + spike * 3.5;
                    l.fillPolygon({{sx, double(cy - 4)},
                                   {sx - 1.5, double(cy - 9)},
                                   {sx + 3.0, double(cy - 5)}},
                                  hair(spike == 1 ? 1 : 0));
                }
            }
        }
        if (look.headgear != Headgear::None) {
            // Passing false leaves out the face parts placed for a front view. The hood therefore
            // gets its opening here, on columns 11 to 17 when there is no lean, towards the front
            // of the head and with a single eye.
            headgear(cy, false);
            if (look.headgear == Headgear::Hood) {
                l.fillEllipse(11 + hx, cy - 3, 7, 9, skin());
                l.fillRect(15 + hx, cy, 1, 2, shade(look.eyes, 1));
            }
        }
    }

    // Arm 1 stretches forward, 2 reaches up, and other values hang and swing with the step.
    void armSide(int ty, int hx) {
        const uint8_t sleeve = look.outfit == Outfit::Bones ? shade(Ramp::Sand, 5) : top(-1);
        const uint8_t hand = look.outfit == Outfit::Bones ? shade(Ramp::Sand, 6) : skin();
        const int sx = 11 + hx;
        if (pose.arm == 1) {
            l.fillRect(sx, ty + 1, 7, 2, sleeve);
            l.fillRect(sx + 7, ty + 1, 2, 2, hand);
            return;
        }
        if (pose.arm == 2) {
            l.fillRect(sx + 1, ty - 7, 2, 9, sleeve);
            l.fillRect(sx + 1, ty - 9, 2, 2, hand);
            return;
        }
        // The near arm swings against the near leg. With step 1 the six sleeve rows shift by 0, 0,
        // -1, -1, -1 and -2 columns, and the hand follows at -2.
        const int swing = -pose.step;
        for (int row = 0; row < 6; ++row) {
            const int cx = sx + int(std::round(swing * row / 3.0));
            l.hLine(cx, cx + 1, ty + 1 + row, sleeve);
        }
        const int hx2 = sx + swing * 2;
        l.fillRect(hx2, ty + 7, 2, 2, hand);
    }

    IndexedImage& l;
    const Look& look;
    const Pose& pose;
    int headY = 10;
    int torsoTop = 16;
    int drop = 0;
    int lean = 0;
};

} // namespace

void drawHumanoid(IndexedImage& image, int x, int y, int scale, const Look& look,
                  const Pose& pose) {
    IndexedImage layer(24, 32);
    // A copy, because the pose is read-only and PersonPainter needs facing 1 for a person who will
    // be mirrored to the left.
    Pose drawn = pose;
    if (pose.facing == 3) {
        drawn.facing = 1;
    }
    PersonPainter(layer, look, drawn).paint();
    if (pose.facing == 3) {
        IndexedImage mirrored(24, 32);
        mirrored.blitMirrored(layer, 0, 0, 24, 32, 0, 0);
        layer = mirrored;
    }
    if (scale > 1) {
        layer = layer.scaled(scale);
    }
    // Outlining after scaling keeps the outline from being enlarged with the picture.
    layer.outline(0, 0, layer.width(), layer.height(), shade(Ramp::Navy, 0));
    image.blit(layer, x, y);
}

// Gives the point in the unscaled 24 x 32 cell, so a caller drawing at a larger scale has to
// multiply it. Crouch and lean are rounded just as in PersonPainter, or hand and point could drift
// a pixel apart. The side view's arm is used for every facing.
HandPoint nearHand(const Look& look, const Pose& pose) {
    // The same arithmetic as PersonPainter::armSide, for the middle of the hand.
    const int torsoTop = (look.small ? 18 : 16) + int(std::round(pose.crouch));
    const int sx = 11 + int(std::round(pose.lean));
    HandPoint hand;
    if (pose.arm == 1) {
        // The hand is a 2 x 2 block from column sx + 7 and row torsoTop + 1, so the corner where
        // its pixels meet is one further each way. At normal size with no lean or crouch that is
        // (19, 18).
        hand = {sx + 8, torsoTop + 2};
    } else if (pose.arm == 2) {
        hand = {sx + 2, torsoTop - 8};
    } else {
        hand = {sx - pose.step * 2 + 1, torsoTop + 8};
    }
    if (pose.facing == 3) {
        // Columns run from 0 to 23, so mirroring sends 19 to 4.
        hand.x = 23 - hand.x;
    }
    return hand;
}

// Fills 72 x 128 pixels: one row for each facing, one column for each walking frame.
void drawCharacterBlock(IndexedImage& image, int x, int y, const Look& look) {
    for (int facing = 0; facing < 4; ++facing) {
        for (int frame = 0; frame < 3; ++frame) {
            Pose pose;
            pose.facing = facing;
            // Frames 0, 1 and 2 become steps -1, 0 and 1, so the middle column stands still.
            pose.step = frame - 1;
            drawHumanoid(image, x + frame * 24, y + facing * 32, 1, look, pose);
        }
    }
}

} // namespace basekit
