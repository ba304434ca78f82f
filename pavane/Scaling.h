#pragma once

#include "outside/vorn_rt/include/PlayerInterface.h"

#include <cstdint>

namespace pavane {

/** Rounds to the nearest integer, halves to the even one. */
int32_t RoundHalfEven(double Value);

/**
 * Where the 320 x 240 game picture goes on a Width x Height screen in full screen: the
 * largest whole multiple, centred; with uneven pixels the largest 4:3 box, centred; with
 * uneven pixels and IgnoreAspect the whole screen.
 */
vornrt::Rect FullscreenRect(int32_t Width, int32_t Height, bool UnevenPixels, bool IgnoreAspect);

/** A movie's place on the screen: left, top, width and height. */
struct MoviePlacement {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;

    bool operator==(const MoviePlacement&) const = default;
};

/** Maps Movie, given in the 320 x 240 game space, into Destination. */
MoviePlacement MoviePosition(const vornrt::Rect& Destination, const vornrt::Rect& Movie);

} // namespace pavane
