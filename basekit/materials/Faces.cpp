/*
 * Paints a 48 x 48 portrait of one person: a dithered backdrop goes straight into the target
 * picture, and the bust is built on a transparent layer, outlined and copied over it. The bust is
 * a stack of overpainted parts, so the order of the steps decides what stays visible. The look
 * supplies colours and shapes, while the mood number changes just brows, eyes and mouth.
 */
#include "basekit/art/Noise.h"
#include "basekit/art/Shapes.h"
#include "basekit/materials/Humanoid.h"

#include <cmath>

namespace basekit {

namespace {

/** Draws the bust of one person on a transparent 48 x 48 layer. */
class FacePainter {
public:
    FacePainter(IndexedImage& layer, const Look& look, int mood)
        : l(layer), look(look), mood(mood) {}

    // Runs from back to front, each step covering what came before: the head hides the middle of
    // the back hair, and headgear comes last so that hats lie over the hair.
    void paint() {
        backHair();
        shoulders();
        head();
        eyes();
        mouth();
        if (look.beard) {
            beard();
        }
        hairOnTop();
        headgear();
    }

private:
    uint8_t skin(int d = 0) const { return shade(look.skin, look.skinLevel + d); }
    uint8_t hair(int d = 0) const { return shade(look.hair, look.hairLevel + d); }
    uint8_t gear(int d = 0) const { return shade(look.headgearRamp, 4 + d); }
    bool hooded() const { return look.headgear == Headgear::Hood; }
    bool helmeted() const { return look.headgear == Headgear::Helmet; }

    // Puts down only the hair seen behind the head and shoulders. Hood and Kerchief leave early
    // because their cloth takes its place at the sides; styles without a branch add nothing here.
    void backHair() {
        if (hooded() || look.headgear == Headgear::Kerchief) {
            return;
        }
        if (look.hairStyle == HairStyle::Long) {
            l.fillRect(10, 16, 28, 28, hair(-1));
            l.fillEllipse(9, 8, 30, 26, hair(-1));
        } else if (look.hairStyle == HairStyle::Ponytail) {
            l.fillEllipse(33, 14, 10, 22, hair(-1));
        } else if (look.hairStyle == HairStyle::Bob) {
            l.fillEllipse(9, 8, 30, 30, hair(-1));
        }
    }

    // The cape goes down first so the torso covers its middle. Bones returns early with ribs on
    // rows 41, 44 and 47, so it gets no cloth, skin or collar. Several shapes run past row 47, the
    // last of the layer, and count on being cut off there.
    void shoulders() {
        const Ramp top = look.top;
        if (look.cape) {
            l.fillEllipse(1, 37, 46, 22, shade(look.accent, 3));
        }
        if (look.outfit == Outfit::Bones) {
            l.fillEllipse(6, 39, 36, 18, shade(Ramp::Navy, 1));
            for (int row = 41; row < 48; row += 3) {
                l.hLine(12, 35, row, shade(Ramp::Sand, 6));
            }
            l.fillRect(21, 30, 6, 12, shade(Ramp::Sand, 5));
            return;
        }
        shadedEllipse(l, 24, 48, 20, 10, top, 4, 1.2);
        if (look.outfit == Outfit::Armor) {
            shadedEllipse(l, 24, 48, 13, 8, Ramp::Stone, 5, 1.4);
            shadedEllipse(l, 8, 42, 6, 4, Ramp::Stone, 5, 1.6);
            shadedEllipse(l, 40, 42, 6, 4, Ramp::Stone, 4, 1.6);
        }
        // Neck, with a collar of the trim colour.
        l.fillRect(20, 31, 8, 9, skin(-1));
        l.fillRect(20, 31, 8, 3, skin(-2));
        if (look.outfit == Outfit::Robe || look.outfit == Outfit::Dress) {
            l.fillPolygon({{17, 39}, {24, 46}, {31, 39}}, shade(look.accent, 5));
            l.fillPolygon({{19, 39}, {24, 44}, {29, 39}}, skin(-1));
        } else {
            l.hLine(16, 31, 39, shade(look.accent, 5));
        }
    }

    void head() {
        const Ramp ramp = look.skin;
        // A slightly narrower jaw than brow, lit from the upper left.
        for (int y = 8; y < 38; ++y) {
            for (int x = 8; x < 40; ++x) {
                // Adding 0.5 measures from the pixel's centre. nx and ny are distances from (24,
                // 22) in units of the radii, so the edge of the face lies where their squares add
                // up to 1.
                const double nx = (x + 0.5 - 24) / 12.5;
                const double ny = (y + 0.5 - 22) / 13.5;
                // Below the centre nx is stretched, which narrows the face: at ny 0.5 the factor
                // is 1.175 and the half-width falls from about 10.8 to 9.2 pixels.
                const double jaw = ny > 0 ? 1.0 + ny * 0.35 : 1.0;
                if ((nx * jaw) * (nx * jaw) + ny * ny > 1.0) {
                    continue;
                }
                // Banded shading: a lit brow and cheek, a shaded side and jaw.
                const double light = -(nx * 0.9 + ny * 0.4);
                // Light is highest at the upper left. Pixel (16, 14) gives about 0.76 and gets the
                // lighter band; (33, 26) gives about -0.82 and gets the darker one.
                const int band = light > 0.45 ? 1 : (light < -0.55 ? -1 : 0);
                l.set(x, y, shade(ramp, look.skinLevel + band));
            }
        }
        // Ears.
        l.fillEllipse(9, 20, 4, 7, skin(-1));
        l.fillEllipse(35, 20, 4, 7, skin(-2));
        // Cheeks and nose.
        l.fillRect(13, 28, 3, 1, shade(Ramp::Pink, 5));
        l.fillRect(32, 28, 3, 1, shade(Ramp::Pink, 4));
        l.set(25, 27, skin(-2));
        l.set(25, 28, skin(-2));
        l.set(24, 29, skin(-1));
    }

    void eyes() {
        const uint8_t line = shade(Ramp::Navy, 0);
        for (int side = 0; side < 2; ++side) {
            const int x0 = side == 0 ? 15 : 28;
            const int brow =
                mood == 2 ? (side == 0 ? 1 : -1) : (mood == 3 ? (side == 0 ? -1 : 1) : 0);
            // Brows: tilted towards the nose when cross, away when sad.
            for (int i = 0; i < 5; ++i) {
                // For a cross left brow the five tilts are -1, -1, 0, 1 and 1, as std::round takes
                // halves away from zero: the end by the nose sits two rows lower than the outer
                // end. The other side and the sad mood flip the sign.
                const int tilt = int(std::round(brow * (i - 2) * 0.5));
                l.set(x0 + i, 17 + tilt, hair(-2));
                l.set(x0 + i, 18 + tilt, hair(-1));
            }
            if (mood == 1) {
                // Closed, smiling eyes.
                l.hLine(x0 + 1, x0 + 3, 22, line);
                l.set(x0, 23, line);
                l.set(x0 + 4, 23, line);
                continue;
            }
            l.fillRect(x0, 21, 5, 5, white);
            l.hLine(x0 - 1, x0 + 4, 20, line);
            l.hLine(x0, x0 + 4, 21, line);
            const int irisX = side == 0 ? x0 + 2 : x0;
            // The next lines overpaint most of this box: row 22 ends up at level 2, rows 23 and 24
            // at level 1, and just row 25 keeps level 4. The white glint has to follow them or the
            // pupil would cover it.
            l.fillRect(irisX, 22, 3, 4, shade(look.eyes, 4));
            l.fillRect(irisX, 23, 3, 2, shade(look.eyes, 1));
            l.hLine(irisX, irisX + 2, 22, shade(look.eyes, 2));
            l.set(irisX, 23, white);
            l.hLine(x0, x0 + 4, 26, skin(-1));
            if (mood == 3) {
                l.set(x0 + (side == 0 ? 0 : 4), 22, line);
            }
        }
    }

    void mouth() {
        const uint8_t lip = shade(Ramp::Brick, 3);
        // Mood 0 and any number without a case get the plain straight line. Moods 2 and 3 drop the
        // corners one row below the line, and mood 1 narrows from seven to three pixels over three
        // rows.
        switch (mood) {
        case 1:
            l.hLine(21, 27, 31, lip);
            l.hLine(22, 26, 32, shade(Ramp::Red, 2));
            l.hLine(23, 25, 33, lip);
            break;
        case 2:
            l.hLine(22, 26, 32, lip);
            l.set(21, 33, lip);
            l.set(27, 33, lip);
            break;
        case 3:
            l.hLine(22, 26, 33, lip);
            l.set(21, 34, lip);
            l.set(27, 34, lip);
            break;
        default:
            l.hLine(22, 26, 32, lip);
            break;
        }
    }

    // Covers the mouth drawn just before, so lips of one fixed shape are painted back on rows 31
    // and 32, and a bearded person shows the mood through eyes and brows alone.
    void beard() {
        l.fillPolygon({{12, 26},
                       {16, 34},
                       {24, 42},
                       {32, 34},
                       {36, 26},
                       {36, 31},
                       {30, 40},
                       {24, 45},
                       {18, 40},
                       {12, 31}},
                      hair(1));
        l.fillEllipse(14, 27, 20, 18, hair(1));
        l.fillRect(18, 29, 12, 2, hair(0));
        l.fillRect(21, 31, 7, 2, shade(Ramp::Brick, 3));
        for (int i = 0; i < 6; ++i) {
            l.vLine(17 + i * 3, 35, 40, hair(0));
        }
    }

    void hairOnTop() {
        if (hooded() || helmeted() || look.hairStyle == HairStyle::Bald) {
            if (look.hairStyle == HairStyle::Bald && !hooded() && !helmeted()) {
                l.fillRect(9, 17, 3, 7, hair());
                l.fillRect(36, 17, 3, 7, hair(-1));
                l.set(19, 11, skin(1));
                l.set(20, 11, skin(1));
            }
            return;
        }
        // The crown of the hair, then fringe locks hanging over the forehead.
        shadedEllipse(l, 24, 14, 15, 9, look.hair, look.hairLevel, 1.6);
        for (int lock = 0; lock < 7; ++lock) {
            const double x = 10.5 + lock * 4.5;
            // Gives uneven lengths without random numbers: locks 0 to 6 are 3, 5, 4, 3, 5, 4 and 3
            // pixels long.
            const double len = 3 + ((lock * 5) % 3);
            l.fillPolygon({{x - 2.5, 13}, {x + 2.5, 13}, {x + 0.5, 13 + len}},
                          hair(lock < 3 ? 0 : -1));
        }
        l.hLine(14, 22, 7, hair(2));
        l.hLine(16, 20, 8, hair(2));
        // Hair down the sides of the face.
        const int side =
            look.hairStyle == HairStyle::Long || look.hairStyle == HairStyle::Bob ? 32 : 22;
        l.fillRect(9, 13, 4, side - 13, hair(-1));
        l.fillRect(35, 13, 4, side - 13, hair(-2));
        if (look.hairStyle == HairStyle::Spiky) {
            for (int spike = 0; spike < 5; ++spike) {
                const double x = 12 + spike * 6;
                // The added (spike - 2) fans the tips out: bases centred on 12, 18, 24, 30 and 36
                // have tips at 9, 16, 23, 30 and 37.
                l.fillPolygon({{x - 3.5, 9}, {x - 1.0 + (spike - 2), 0.5}, {x + 3.5, 9}},
                              hair(spike == 1 || spike == 2 ? 1 : 0));
            }
        }
        if (look.hairStyle == HairStyle::Ponytail) {
            l.fillRect(31, 8, 5, 4,
                       look.accent == Ramp::Wood ? shade(Ramp::Red, 4) : shade(look.accent, 4));
        }
    }

    void headgear() {
        switch (look.headgear) {
        case Headgear::None:
            break;
        case Headgear::WizardHat:
            l.fillPolygon({{9, 12}, {20, 0}, {30, -1}, {38, 12}}, gear());
            l.fillPolygon({{14, 12}, {20, 1}, {24, 0}, {20, 12}}, gear(1));
            l.fillEllipse(1, 9, 46, 7, gear(-1));
            l.fillRect(4, 11, 40, 2, gear(-2));
            l.hLine(11, 36, 8, shade(look.accent, 5));
            l.hLine(11, 36, 9, shade(look.accent, 4));
            break;
        case Headgear::Hood:
            for (int y = 2; y < 48; ++y) {
                for (int x = 4; x < 44; ++x) {
                    const double nx = (x + 0.5 - 24) / 19;
                    const double ny = (y + 0.5 - 22) / 20;
                    const double fx = (x + 0.5 - 24) / 12.5;
                    const double fy = (y + 0.5 - 24) / 14;
                    // The hood is an ellipse around (24, 22) joined, below row 32, to a straight
                    // drape over columns 6 to 41 that runs down to the bottom row.
                    const bool inHood =
                        nx * nx + ny * ny <= 1.0 || (y > 32 && std::fabs(nx) < 0.95);
                    // Pixels in this opening are left alone, which keeps the face painted earlier.
                    // The y > 12 limit closes the top of the ellipse, so cloth crosses the
                    // forehead.
                    const bool inFace = fx * fx + fy * fy <= 1.0 && y > 12;
                    if (inHood && !inFace) {
                        const double light = -(nx + ny) * 0.8;
                        l.set(x, y, gear(dithered(light, x, y)));
                    }
                }
            }
            l.hLine(16, 31, 11, gear(-2));
            break;
        case Headgear::Helmet:
            shadedEllipse(l, 24, 15, 16, 11, Ramp::Stone, 5, 1.8);
            l.fillRect(8, 15, 32, 4, shade(Ramp::Stone, 3));
            l.fillRect(8, 15, 4, 14, shade(Ramp::Stone, 4));
            l.fillRect(36, 15, 4, 14, shade(Ramp::Stone, 3));
            l.fillRect(23, 15, 3, 12, shade(Ramp::Stone, 4));
            l.fillRect(22, 1, 4, 5, shade(look.accent, 4));
            break;
        case Headgear::Crown:
            l.fillRect(14, 5, 20, 6, shade(Ramp::Gold, 5));
            for (int point = 0; point < 5; ++point) {
                l.fillPolygon({{14.0 + point * 5, 6}, {16.0 + point * 5, 1}, {18.0 + point * 5, 6}},
                              shade(Ramp::Gold, 6));
            }
            l.hLine(14, 33, 10, shade(Ramp::Gold, 3));
            l.fillRect(23, 6, 3, 3, shade(Ramp::Red, 4));
            break;
        case Headgear::Bandana:
            l.fillRect(8, 13, 32, 4, gear());
            l.hLine(8, 39, 13, gear(1));
            l.fillPolygon({{38, 14}, {45, 18}, {43, 22}, {38, 17}}, gear(-1));
            break;
        case Headgear::Cap:
            shadedEllipse(l, 24, 11, 15, 7, look.headgearRamp, 4, 1.4);
            l.fillEllipse(6, 13, 36, 5, gear(-1));
            break;
        case Headgear::Kerchief:
            shadedEllipse(l, 24, 13, 15, 8, look.headgearRamp, 4, 1.4);
            l.fillRect(9, 13, 5, 18, gear(-1));
            l.fillRect(34, 13, 5, 18, gear(-2));
            l.hLine(10, 37, 17, gear(-2));
            break;
        }
    }

    IndexedImage& l;
    const Look& look;
    // 1 smiles with closed eyes, 2 is cross, 3 is sad; other values draw the calm face.
    int mood;
};

} // namespace

// Overwrites the whole 48 x 48 square whose top left corner is (x, y), as the backdrop sets each
// pixel before the bust is laid over it.
void drawFace(IndexedImage& image, int x, int y, const Look& look, int mood) {
    // A soft backdrop in a light shade of the person's trim colour.
    for (int row = 0; row < 48; ++row) {
        for (int col = 0; col < 48; ++col) {
            const double dx = (col - 24) / 34.0;
            const double dy = (row - 18) / 34.0;
            // The backdrop is brightest, level 6, at (24, 18) and fades with squared distance, to
            // about 2.3 in the bottom left corner.
            const double level = 6.0 - (dx * dx + dy * dy) * 3.0;
            image.set(x + col, y + row,
                      shade(look.accent == Ramp::Gold ? Ramp::Sand : look.accent,
                            dithered(level, col, row)));
        }
    }
    IndexedImage layer(48, 48);
    FacePainter(layer, look, mood).paint();
    // Keep the outline inside the portrait: clear the border before outlining.
    IndexedImage framed(50, 50);
    framed.blit(layer, 1, 1);
    framed.outline(0, 0, 50, 50, shade(Ramp::Navy, 0));
    image.blit(framed, 1, 1, 48, 48, x, y);
}

} // namespace basekit
