#pragma once

#include "outside/vorn_rt/DeviceContexts.h"
#include "outside/vorn_rt/include/PlayerInterface.h"
#include "vcl/graphics/Rasterizer.h"

namespace vornrt {

class CodeArea;
class RuntimeExtension;

/**
 * Puts the 320 x 240 game picture into the game window, once a frame: where it goes (the
 * whole inside of the window, or in full screen the runtime extension's rectangle or the
 * player's own placement, as the code area selects), by which path (the code area's frame
 * selector) and through the extension's CustomStretchBlt when the extension is in use. The
 * parts of the window the picture leaves free are black.
 */
class FramePresenter {
public:
    FramePresenter(const Display& GameDisplay, const CodeArea& Code,
                   const RuntimeExtension& Extension);

    /** Presents Frame (320 x 240) into Window, whose inside is Width x Height pixels. */
    void present(vcl::TDeviceContext* Window, int Width, int Height, vcl::PixelSurface& Frame);

    /** The path and the rectangle of the last frame. */
    bool lastSoftware() const { return lastSoftware_; }
    const vcl::raster::Box& lastDestination() const { return lastDestination_; }

private:
    vcl::raster::Box destination(int Width, int Height) const;

    const Display& display_;
    const CodeArea& code_;
    const RuntimeExtension& extension_;
    RendererCache renderer_;
    bool lastSoftware_ = false;
    vcl::raster::Box lastDestination_;
};

/** The largest whole multiple of 320 x 240 that fits Width x Height, centred (at least 1x). */
vcl::raster::Box wholeMultipleRect(int Width, int Height);

} // namespace vornrt
