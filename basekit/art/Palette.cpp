/*
 * Builds the shared 256-colour table and does arithmetic on its indexes. Each colour family is
 * blended from three fixed colours, and the index layout of key, greys and ramps comes from the
 * constants and helpers in the header. Lightening or darkening works on the index alone, by
 * finding the family and level and composing a new index.
 */
#include "basekit/art/Palette.h"

#include <cmath>

namespace basekit {

namespace {

// The fixed points of a ramp: dark is level 0, plain is level 4 and light is level 7. The levels
// between are blended.
struct RampAnchors {
    Rgb dark;
    Rgb plain;
    Rgb light;
};

// In the order of Ramp.
constexpr RampAnchors rampAnchors[rampCount] = {
    {{70, 34, 36}, {224, 152, 112}, {255, 236, 214}},  // Skin
    {{38, 20, 22}, {130, 74, 42}, {236, 190, 128}},    // Hair
    {{44, 26, 26}, {152, 98, 54}, {240, 204, 144}},    // Wood
    {{84, 60, 44}, {216, 182, 114}, {255, 250, 220}},  // Sand
    {{50, 10, 30}, {204, 44, 52}, {255, 184, 164}},    // Red
    {{66, 20, 22}, {234, 114, 36}, {255, 224, 156}},   // Orange
    {{70, 38, 16}, {236, 188, 44}, {255, 252, 196}},   // Gold
    {{14, 38, 30}, {98, 170, 58}, {226, 250, 152}},    // Grass
    {{8, 28, 34}, {42, 122, 68}, {154, 222, 122}},     // Leaf
    {{8, 34, 46}, {34, 152, 142}, {174, 250, 222}},    // Teal
    {{12, 22, 62}, {42, 112, 202}, {192, 242, 255}},   // Water
    {{30, 48, 110}, {102, 172, 240}, {232, 248, 255}}, // Sky
    {{18, 16, 62}, {60, 76, 202}, {184, 204, 255}},    // Blue
    {{30, 12, 52}, {130, 66, 186}, {232, 204, 255}},   // Purple
    {{58, 12, 44}, {222, 84, 162}, {255, 214, 240}},   // Pink
    {{24, 26, 40}, {114, 122, 138}, {228, 234, 242}},  // Stone
    {{48, 18, 26}, {162, 74, 58}, {242, 184, 152}},    // Brick
    {{30, 20, 22}, {106, 78, 58}, {204, 174, 134}},    // Soil
    {{58, 86, 132}, {172, 216, 246}, {250, 255, 255}}, // Ice
    {{28, 32, 18}, {122, 130, 50}, {226, 230, 154}},   // Moss
    {{22, 10, 32}, {94, 42, 94}, {204, 154, 204}},     // Plum
    {{58, 4, 10}, {242, 82, 20}, {255, 255, 184}},     // Lava
    {{10, 40, 44}, {82, 202, 152}, {222, 255, 232}},   // Mint
    {{6, 8, 26}, {42, 50, 98}, {142, 152, 204}},       // Navy
};

// Rounds to the nearest value. T has to stay within 0..1, or the result could leave the range of a
// byte.
uint8_t mix(uint8_t a, uint8_t b, double t) {
    return uint8_t(std::lround(a + (double(b) - a) * t));
}

Rgb mix(Rgb a, Rgb b, double t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)};
}

std::array<Rgb, 256> makePalette() {
    // Starts with every entry at zero, which is what the indexes past the last ramp keep.
    std::array<Rgb, 256> colours{};
    colours[keyIndex] = {56, 80, 96};
    for (int level = 0; level < grayCount; ++level) {
        // A touch of blue in the dark greys keeps them from looking muddy.
        const double t = double(level) / (grayCount - 1);
        // This is the colour of gray(0), so the constant black is a very dark blue rather than
        // pure black.
        const Rgb dark{12, 12, 20};
        colours[gray(level)] = mix(dark, Rgb{255, 255, 255}, t);
    }
    for (int ramp = 0; ramp < rampCount; ++ramp) {
        const RampAnchors& anchors = rampAnchors[ramp];
        for (int level = 0; level < shadesPerRamp; ++level) {
            Rgb colour;
            // Four steps lead from dark to plain and three from plain to light, so level 4 is
            // exactly the plain colour. For Red, level 2 is halfway from {50, 10, 30} to {204, 44,
            // 52}, which is {127, 27, 41}.
            if (level <= 4) {
                colour = mix(anchors.dark, anchors.plain, level / 4.0);
            } else {
                colour = mix(anchors.plain, anchors.light, (level - 4) / 3.0);
            }
            colours[shade(Ramp(ramp), level)] = colour;
        }
    }
    return colours;
}

} // namespace

bool rampOf(uint8_t index, Ramp& ramp, int& level) {
    // On false, ramp and level are left untouched, so callers must check the result before using
    // them. Ramps start at index 17: index 53 is 36 past that, which makes ramp 4 (Red), level 4.
    if (index < firstRampIndex || index >= usedPaletteEntries) {
        return false;
    }
    ramp = Ramp((index - firstRampIndex) / shadesPerRamp);
    level = (index - firstRampIndex) % shadesPerRamp;
    return true;
}

uint8_t shifted(uint8_t index, int steps) {
    Ramp ramp;
    int level;
    if (rampOf(index, ramp, level)) {
        return shade(ramp, level + steps);
    }
    if (index >= firstGrayIndex && index < firstRampIndex) {
        // There are 16 greys against 8 shades in a ramp, so one step moves two greys. Like shade,
        // gray clamps at its ends, so a shift never runs into a neighbouring family. The key index
        // and unused indexes come back unchanged.
        return gray(index - firstGrayIndex + steps * 2);
    }
    return index;
}

const std::array<Rgb, 256>& basekitPalette() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::array<Rgb, 256> palette = makePalette();
    return palette;
}

} // namespace basekit
