/*
 * Turns palette entries into 5-6-5 screen words and rotates their hue. The two entry points are
 * independent and share no state, so a result depends only on the arguments. The first works in
 * integers on channels already cut to 5, 6 and 5 bits, where each step feeds the next, so
 * reordering them changes the colours. The second works on full bytes through hue, saturation and
 * value, and returns a palette entry.
 */
#include "media/LumeoColors.h"

#include <algorithm>
#include <cmath>

namespace media {

namespace {

constexpr int max5 = 31;
constexpr int max6 = 63;

int clampTone(int value) {
    return std::clamp(value, 0, 200);
}

// Below 100 the channel is scaled toward 0, above 100 it moves toward its maximum. With most 31,
// channel 11 becomes 5 at tone 50 and 21 at tone 150.
int applyTone(int channel, int tone, int most) {
    if (tone > 100) {
        return channel + (most - channel) * (tone - 100) / 100;
    }
    if (tone < 100) {
        return channel * tone / 100;
    }
    return channel;
}

int applyBrightness(int channel, int brightness, int most) {
    if (brightness < 100) {
        return channel * brightness / 100;
    }
    if (brightness > 100) {
        return channel + (brightness - 100) * (most - channel) / 100;
    }
    return channel;
}

// Rounds to the nearest integer, halves to even.
long nearest(double value) {
    return std::lrint(value);
}

/** numerator / denominator (both non-negative) to the nearest integer, halves to even. */
long nearestQuotient(long numerator, long denominator) {
    const long whole = numerator / denominator;
    // Twice the remainder is compared with the denominator, so an exact half is recognised without
    // fractions: 5 / 2 stays 2, 7 / 2 becomes 4.
    const long twiceRest = 2 * (numerator % denominator);
    if (twiceRest > denominator || (twiceRest == denominator && whole % 2 != 0)) {
        return whole + 1;
    }
    return whole;
}

uint8_t channelByte(double value) {
    return uint8_t(std::clamp<long>(nearest(value), 0, 255));
}

} // namespace

uint16_t lumeoColorOf(const TPaletteEntry& entry, const LumeoColorSettings& settings) {
    int r = entry.peRed >> 3;
    int g = entry.peGreen >> 2;
    int b = entry.peBlue >> 3;

    const int toneRed = clampTone(settings.tone1.red + settings.tone2.red - 100);
    const int toneGreen = clampTone(settings.tone1.green + settings.tone2.green - 100);
    const int toneBlue = clampTone(settings.tone1.blue + settings.tone2.blue - 100);
    const int s = clampTone(settings.tone1.saturation + settings.tone2.saturation - 100);
    // Green has 6 bits and so already counts double, which makes the weights 3:6:1. The grey y is
    // on the 5-bit scale (at most 31), hence 2 * y for green below.
    const int y = (3 * r + 3 * g + b) / 10;
    if (s < 100) {
        r = (y * (100 - s) + r * s) / 100;
        g = (2 * y * (100 - s) + g * s) / 100;
        b = (y * (100 - s) + b * s) / 100;
    } else if (s > 100) {
        // Moves from r at 100 toward 3 * r - 2 * y at 200, away from grey. With r 20, y 10 and s
        // 150 this gives 30; stronger cases leave the range, hence the clamp.
        r = std::clamp((r * (200 - s) + (s - 100) * (3 * r - 2 * y)) / 100, 0, max5);
        g = std::clamp((g * (200 - s) + (s - 100) * (3 * g - 4 * y)) / 100, 0, max6);
        b = std::clamp((b * (200 - s) + (s - 100) * (3 * b - 2 * y)) / 100, 0, max5);
    }
    r = applyTone(r, toneRed, max5);
    g = applyTone(g, toneGreen, max6);
    b = applyTone(b, toneBlue, max5);

    for (const LumeoBlend* blend : {&settings.blend1, &settings.blend2}) {
        const int k = blend->strength;
        if (k > 0) {
            r = (k * blend->red + (32 - k) * r) / 32;
            // Blend colours are on the 0..31 scale, so green is doubled to match its 6 bits; at
            // strength 32 a green of 31 gives 62.
            g = (k * 2 * blend->green + (32 - k) * g) / 32;
            b = (k * blend->blue + (32 - k) * b) / 32;
        }
    }

    r = applyBrightness(r, settings.brightness, max5);
    g = applyBrightness(g, settings.brightness, max6);
    b = applyBrightness(b, settings.brightness, max5);
    // Values beyond the ranges the callers use must not spill into the neighbouring channel.
    r = std::clamp(r, 0, max5);
    g = std::clamp(g, 0, max6);
    b = std::clamp(b, 0, max5);
    return uint16_t(r * 2048 + g * 32 + b);
}

TPaletteEntry lumeoRotateHue(const TPaletteEntry& entry, int degrees) {
    const int r = entry.peRed;
    const int g = entry.peGreen;
    const int b = entry.peBlue;
    const int largest = std::max({r, g, b});
    const int smallest = std::min({r, g, b});
    const int value = largest;
    const int saturation = largest == 0 ? 0 : (largest - smallest) * 255 / largest;
    // Differing bytes give a saturation of at least 1, so 0 means an exact grey, which has no hue
    // and would make spread a zero divisor.
    if (saturation == 0) {
        return {uint8_t(value), uint8_t(value), uint8_t(value), entry.peFlags};
    }
    const double spread = largest - smallest;
    double hue;
    if (largest == r) {
        hue = 60.0 * (g - b) / spread;
    } else if (largest == g) {
        hue = 120.0 + 60.0 * (b - r) / spread;
    } else {
        hue = 240.0 + 60.0 * (r - g) / spread;
    }
    if (hue < 0) {
        hue += 360;
    }
    // The remainder keeps the sign of its left operand, so 360 is added and reduced again: hue 20
    // turned by -50 gives -30, then 330.
    const long turned = ((nearest(hue + degrees) % 360) + 360) % 360;

    const double v = value;
    const double p = v - double(saturation) * v / 255.0;
    // f * S * V / 255 with f = (hue mod 60) / 60, rounded in integers: in floating point its
    // exact halves (0.7 * 165 = 115.5) come out a hair low and round the wrong way.
    const long step = nearestQuotient(long(turned % 60) * saturation * value, 60 * 255);
    const double q = v - double(step);
    const double t = p + double(step);
    double red;
    double green;
    double blue;
    // Each 60-degree sector fixes which channel is largest, smallest and in between. (200, 100,
    // 50) has hue 20; turned by 120 it lands in sector 2 and becomes (50, 200, 100).
    switch (turned / 60) {
    case 0:
        red = v, green = t, blue = p;
        break;
    case 1:
        red = q, green = v, blue = p;
        break;
    case 2:
        red = p, green = v, blue = t;
        break;
    case 3:
        red = p, green = q, blue = v;
        break;
    case 4:
        red = t, green = p, blue = v;
        break;
    default:
        red = v, green = p, blue = q;
        break;
    }
    return {channelByte(red), channelByte(green), channelByte(blue), entry.peFlags};
}

} // namespace media
