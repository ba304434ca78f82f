/*
 * Keeps a device's drawing state and turns a text output into pixels on its surface. The first
 * device context made registers a process-wide handler, which passes each text request to drawText
 * of the device the request names. drawText shifts the request by the origin, narrows the clip,
 * fills the backgrounds, draws the glyphs and reports the touched area through pixelsChanged.
 * Measuring and drawing both use font_, so a font must be set before either.
 */
#include "vcl/graphics/DeviceContext.h"

#include "vcl/graphics/SurfacePainter.h"

#include <mutex>

namespace vcl {

void installTextOutput() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        platform::setDefaultTextOutHandler([](const platform::TextOutRequest& request) {
            // The cast gives null for a null device as well as for one of another class; both make
            // the handler return false.
            auto* device = dynamic_cast<TDeviceContext*>(request.device);
            return device != nullptr && device->drawText(request);
        });
    });
}

TDeviceContext::TDeviceContext() {
    installTextOutput();
}

TDeviceContext::~TDeviceContext() = default;

void TDeviceContext::pixelsChanged(const raster::Box&) {}

raster::Box TDeviceContext::deviceClip() {
    PixelSurface* surface = pixels();
    if (surface == nullptr) {
        return {};
    }
    // A clip box reaching past the surface is cut to it: {-5, 0, 50, 20} on a 40 x 30 surface
    // gives {0, 0, 40, 20}.
    const raster::Box whole{0, 0, surface->width(), surface->height()};
    return clipBox_ ? clipBox_->intersected(whole) : whole;
}

platform::TextExtent TDeviceContext::textExtent(std::string_view ansi) const {
    return vcl::textExtent(font_, ansi);
}

FontMetrics TDeviceContext::textMetrics() const {
    return fontMetrics(font_);
}

bool TDeviceContext::drawText(const platform::TextOutRequest& request) {
    PixelSurface* surface = pixels();
    raster::Box clip = deviceClip();
    if (surface == nullptr || clip.empty()) {
        // With nothing to draw on, the request still counts as handled, so the result is the same
        // as after drawing.
        return true;
    }
    const int x = request.x + origin_.x;
    const int y = request.y + origin_.y;
    std::optional<raster::Box> rect;
    if (request.rect) {
        rect = raster::Box{request.rect->left + origin_.x, request.rect->top + origin_.y,
                           request.rect->right + origin_.x, request.rect->bottom + origin_.y};
    }
    // This must come before the painter is made, since the painter takes the clip and so keeps
    // both fills inside the rectangle.
    if (rect && (request.options & platform::TextOutClipped) != 0) {
        clip = clip.intersected(*rect);
    }
    SurfacePainter painter(*surface, clip);
    painter.brush = {backgroundColor_, bsSolid, nullptr, {}};
    raster::Box changed;
    const auto include = [&](const raster::Box& box) {
        const raster::Box cut = box.intersected(clip);
        if (cut.empty()) {
            return;
        }
        // The first box replaces the empty one, because joining with it would stretch the area to
        // that box's corners.
        changed = changed.empty() ? cut
                                  : raster::Box{std::min(changed.left, cut.left),
                                                std::min(changed.top, cut.top),
                                                std::max(changed.right, cut.right),
                                                std::max(changed.bottom, cut.bottom)};
    };
    if (rect && (request.options & platform::TextOutOpaque) != 0) {
        painter.fillRect(*rect);
        include(*rect);
    }
    int width = 0;
    if (request.spacing.empty()) {
        width = textExtent(request.text).cx;
    } else {
        // The shorter of text and spacing ends the sum: spacing {7, 7, 9} with a text of two bytes
        // gives 14.
        for (size_t i = 0; i < request.text.size() && i < request.spacing.size(); ++i) {
            width += request.spacing[i];
        }
    }
    const int height = textMetrics().height;
    const raster::Box cell{x, y, x + width, y + height};
    if (backgroundMode_ == platform::BackgroundMode::Opaque) {
        painter.fillRect(cell);
    }
    include(cell.inflated(height)); // glyphs may overhang their cell
    drawGlyphs(*surface, clip, font_, x, y, request.text, request.spacing, textColor_);
    if (!changed.empty()) {
        pixelsChanged(changed);
    }
    return true;
}

} // namespace vcl
