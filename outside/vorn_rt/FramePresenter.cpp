/*
 * Places one game frame in the window: it picks the rectangle, blackens what lies around it, then
 * stretches the frame by the software or the accelerated path. A loaded extension does the stretch
 * itself through the handles it is given.
 */
#include "outside/vorn_rt/FramePresenter.h"

#include "outside/vorn_rt/CodeArea.h"
#include "outside/vorn_rt/RuntimeExtension.h"
#include "outside/vorn_rt/ScreenText.h"
#include "vcl/graphics/Canvas.h"

#include <algorithm>

namespace vornrt {

using vcl::raster::Box;

// A window of 800 x 600 allows factor 2, so the 640 x 480 picture starts at (80, 60). At 300 x 200
// the factor stays 1 and the corner becomes (-10, -20), cropping both sides equally.
Box wholeMultipleRect(int Width, int Height) {
    const int factor = std::max(1, std::min(Width / ScreenWidth, Height / ScreenHeight));
    const int left = (Width - factor * ScreenWidth) / 2;
    const int top = (Height - factor * ScreenHeight) / 2;
    return {left, top, left + factor * ScreenWidth, top + factor * ScreenHeight};
}

FramePresenter::FramePresenter(const Display& GameDisplay, const CodeArea& Code,
                               const RuntimeExtension& Extension)
    : display_(GameDisplay), code_(Code), extension_(Extension) {}

Box FramePresenter::destination(int Width, int Height) const {
    if (display_.FullScreen == 0) {
        return {0, 0, Width, Height};
    }
    Rect rect;
    // The extension is asked only when the code area selects its placement; if it gives no
    // rectangle, the whole-multiple placement applies.
    if (code_.softwarePlacement() && extension_.fullscreenRect(rect)) {
        return {rect.Left, rect.Top, rect.Right, rect.Bottom};
    }
    return wholeMultipleRect(Width, Height);
}

void FramePresenter::present(vcl::TDeviceContext* Window, int Width, int Height,
                             vcl::PixelSurface& Frame) {
    const Box dest = destination(Width, Height);
    lastDestination_ = dest;
    {
        // The bands around the picture.
        TCanvas canvas;
        canvas.SetHandle(Window);
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(clBlack);
        const auto band = [&](int Left, int Top, int Right, int Bottom) {
            // An oversized picture gives bands with no area, which are skipped. The side bands
            // span only the picture's rows.
            if (Right > Left && Bottom > Top) {
                canvas.FillRect(TRect{Left, Top, Right, Bottom});
            }
        };
        band(0, 0, Width, dest.top);
        band(0, dest.bottom, Width, Height);
        band(0, dest.top, dest.left, dest.bottom);
        band(dest.right, dest.top, Width, dest.bottom);
        canvas.SetHandle(nullptr);
    }

    vcl::TSurfaceDC frameDevice(&Frame);
    SoftwareDC source(&frameDevice);
    lastSoftware_ = code_.softwareFramePath();
    SoftwareDC software(Window);
    AcceleratedDC accelerated(Window, renderer_);
    FrameDC& target = lastSoftware_ ? static_cast<FrameDC&>(software) : accelerated;
    if (extension_.loaded()) {
        // The handles are the addresses of local objects, so they are valid only during this call.
        extension_.customStretchBlt(target.handle(), dest.left, dest.top, dest.width(),
                                    dest.height(), source.handle(), 0, 0, Frame.width(),
                                    Frame.height(), RopSourceCopy);
        return;
    }
    target.StretchMode = StretchColorOnColor;
    target.stretchFrom(source, dest, {0, 0, Frame.width(), Frame.height()});
}

} // namespace vornrt
