#pragma once

#include "vcl/graphics/PixelSurface.h"

#include <cstdint>

namespace media {

/** A tone: red, green, blue and saturation percentages (100 neutral). */
struct LumeoTone {
    int red = 100;
    int green = 100;
    int blue = 100;
    int saturation = 100;
};

/** A blend colour on the 0..31 scale with its strength 0..32 (0: no blend). */
struct LumeoBlend {
    int red = 0;
    int green = 0;
    int blue = 0;
    int strength = 0;
};

/** Everything a sheet's colour table is made from: the two controls and the brightness. */
struct LumeoColorSettings {
    LumeoTone tone1;
    LumeoTone tone2;
    LumeoBlend blend1;
    LumeoBlend blend2;
    int brightness = 100;
};

/**
 * The 5-6-5 colour a palette entry is drawn with: the channels cut to 5, 6 and 5 bits, then
 * the summed tone (clamped to 0..200) with its saturation, the two blends in turn, and the
 * brightness, all in integer arithmetic truncating toward zero.
 */
uint16_t lumeoColorOf(const TPaletteEntry& entry, const LumeoColorSettings& settings);

/** The entry with its hue turned by Degrees (any integer; taken modulo 360), through hue,
 *  saturation and value; flags kept. */
TPaletteEntry lumeoRotateHue(const TPaletteEntry& entry, int degrees);

} // namespace media
