/*
 * Calculates where pictures go on the screen, from plain numbers and without touching the player.
 * FullscreenRect fits the game picture into a screen, and MoviePosition maps a movie from game
 * space into such a rectangle. Both turn fractions into pixels through RoundHalfEven.
 */
#include "pavane/Scaling.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

namespace pavane {
namespace {

constexpr int32_t gameWidth = 320;
constexpr int32_t gameHeight = 240;
/** Width x 1080 / height of a 4:3 screen. */
constexpr double fourToThree = 1440.0;

} // namespace

int32_t RoundHalfEven(double Value) {
    // Negated so that NaN, which fails every ordered comparison, also ends here and never reaches
    // the cast.
    if (!(Value >= double(std::numeric_limits<int32_t>::min()))) {
        return std::numeric_limits<int32_t>::min();
    }
    if (Value > double(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    // The default rounding mode rounds halves to even.
    return static_cast<int32_t>(std::nearbyint(Value));
}

vornrt::Rect FullscreenRect(int32_t Width, int32_t Height, bool UnevenPixels, bool IgnoreAspect) {
    if (!UnevenPixels) {
        // The smaller quotient fits both ways: 1920 x 1080 gives min(6, 4) = 4, so a 1280 x 960
        // picture at 320, 60.
        const int32_t factor = std::min(Width / gameWidth, Height / gameHeight);
        const int32_t left = (Width - factor * gameWidth) / 2;
        const int32_t top = (Height - factor * gameHeight) / 2;
        return {left, top, left + factor * gameWidth, top + factor * gameHeight};
    }
    if (IgnoreAspect || Height <= 0) {
        return {0, 0, Width, Height};
    }
    const double ratio = double(Width) * 1080.0 / double(Height);
    if (ratio > fourToThree) {
        // For 1920 x 1080 this is (1920 - 1440) / 2 = 240, and the picture spans 240 to 1680.
        const double side = (double(Width) - double(Height) * 4.0 / 3.0) / 2.0;
        return {RoundHalfEven(side), 0, Width - RoundHalfEven(side), Height};
    }
    if (ratio < fourToThree) {
        const double band = (double(Height) - double(Width) * 0.75) / 2.0;
        return {0, RoundHalfEven(band), Width, Height - RoundHalfEven(band)};
    }
    return {0, 0, Width, Height};
}

MoviePlacement MoviePosition(const vornrt::Rect& Destination, const vornrt::Rect& Movie) {
    // A destination 1280 wide gives a factor of 4, so a movie 10 from the left lands 40 right of
    // Destination.Left.
    const double sx = double(Destination.Right - Destination.Left) / gameWidth;
    const double sy = double(Destination.Bottom - Destination.Top) / gameHeight;
    return {RoundHalfEven(Destination.Left + Movie.Left * sx),
            RoundHalfEven(Destination.Top + Movie.Top * sy),
            RoundHalfEven((Movie.Right - Movie.Left) * sx),
            RoundHalfEven((Movie.Bottom - Movie.Top) * sy)};
}

} // namespace pavane
