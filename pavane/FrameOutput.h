#pragma once

#include "outside/vorn_rt/include/PlayerInterface.h"

namespace pavane {

/** Whether the picture is smoothed: in full screen by the GDI renderer's option only, in a
 *  window by the window's option. */
bool SmoothingOn(bool FullScreen);

/**
 * The player's frame output: the picture stretched with or without smoothing, the frame rate
 * in the window's title and, in full screen, on the picture.
 */
int32_t StretchFrame(vornrt::DeviceContext Destination, int32_t X, int32_t Y, int32_t Width,
                     int32_t Height, vornrt::DeviceContext Source, int32_t SourceX, int32_t SourceY,
                     int32_t SourceWidth, int32_t SourceHeight, uint32_t Rop);

} // namespace pavane
