#pragma once

#include "platform/TextOut.h"
#include "vcl/graphics/Colors.h"
#include "vcl/graphics/PixelSurface.h"
#include "vcl/graphics/Rasterizer.h"
#include "vcl/graphics/TextRenderer.h"

#include <optional>

namespace vcl {

/**
 * A device context: where a canvas draws, and the drawing state the system keeps per device
 * (origin, clip, text colour, background colour and mode, font). The pixels come from whoever
 * holds them: a bitmap (TSurfaceDC) or a control of the widget layer, which derives its own
 * device context from this class and implements pixels() and pixelsChanged().
 *
 * Coordinates given to a canvas are logical; the device pixel of logical (x, y) is
 * (x + origin.x, y + origin.y). The clip box is in device coordinates.
 */
class TDeviceContext : public platform::TextDevice {
public:
    TDeviceContext();
    TDeviceContext(const TDeviceContext&) = delete;
    TDeviceContext& operator=(const TDeviceContext&) = delete;
    ~TDeviceContext() override;

    // The device.
    /** The pixels drawing goes to, in device coordinates; null while there are none. */
    virtual PixelSurface* pixels() = 0;
    /** Called after every drawing with the device pixels it may have changed. */
    virtual void pixelsChanged(const raster::Box& area);

    // Placement and clipping.
    raster::Point origin() const { return origin_; }
    void setOrigin(raster::Point origin) { origin_ = origin; }
    /** The device area drawing may touch; none means the whole surface. */
    const std::optional<raster::Box>& clipBox() const { return clipBox_; }
    void setClipBox(std::optional<raster::Box> box) { clipBox_ = box; }
    /** The device area drawing may touch now: the clip box cut to the surface (empty without). */
    raster::Box deviceClip();

    // Text state.
    uint32_t textColor() const override { return textColor_; }
    void setTextColor(uint32_t color) override { textColor_ = color; }
    uint32_t backgroundColor() const override { return backgroundColor_; }
    void setBackgroundColor(uint32_t color) override { backgroundColor_ = color; }
    platform::BackgroundMode backgroundMode() const override { return backgroundMode_; }
    void setBackgroundMode(platform::BackgroundMode mode) override { backgroundMode_ = mode; }
    const FontSpec& font() const { return font_; }
    void setFont(const FontSpec& font) { font_ = font; }
    platform::TextExtent textExtent(std::string_view ansi) const override;
    FontMetrics textMetrics() const;

    /**
     * The system's drawing of one text output on this device (what extTextOut does unless a
     * handler took it over): with TextOutOpaque the rectangle is filled with the background
     * colour; in the opaque background mode the text's own cell (its extent at (x, y)) is
     * filled too; then the glyphs are drawn in the text colour. With TextOutClipped nothing
     * lands outside the rectangle. Coordinates are logical.
     */
    bool drawText(const platform::TextOutRequest& request);

private:
    raster::Point origin_;
    std::optional<raster::Box> clipBox_;
    uint32_t textColor_ = 0;
    uint32_t backgroundColor_ = 0xFFFFFF;
    platform::BackgroundMode backgroundMode_ = platform::BackgroundMode::Opaque;
    FontSpec font_;
};

/** A device context over a pixel surface someone else owns: a bitmap's, a drawing surface's. */
class TSurfaceDC : public TDeviceContext {
public:
    explicit TSurfaceDC(PixelSurface* surface = nullptr) : surface_(surface) {}
    void setSurface(PixelSurface* surface) { surface_ = surface; }
    PixelSurface* pixels() override { return surface_; }

private:
    PixelSurface* surface_;
};

/**
 * Makes TDeviceContext::drawText the platform's default text output, once; every device
 * context does this when it is made. Text for a device that is not a TDeviceContext is not
 * drawn.
 */
void installTextOutput();

} // namespace vcl
