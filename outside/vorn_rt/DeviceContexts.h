#pragma once

#include "outside/vorn_rt/include/PlayerInterface.h"
#include "vcl/core/SystemTypes.h"
#include "vcl/graphics/DeviceContext.h"
#include "vcl/graphics/PixelSurface.h"

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace vornrt {

/** A font made for the runtime extension; kept for the rest of the process. */
struct PlayerFont {
    String Name; // ANSI
    int Height = 0;
    int Weight = FontWeightNormal;
    uint8_t Charset = DefaultCharset;
};

/**
 * What a DeviceContext handle points at: the device's pixels with their origin and clip (a
 * class-library device context), the stretch mode and the text state the system keeps per
 * device. Subclasses decide how a stretching copy into the device is drawn.
 */
class FrameDC {
public:
    explicit FrameDC(vcl::TDeviceContext* device) : device_(device) {}
    virtual ~FrameDC();
    FrameDC(const FrameDC&) = delete;
    FrameDC& operator=(const FrameDC&) = delete;

    DeviceContext handle() { return reinterpret_cast<DeviceContext>(this); }
    static FrameDC* of(DeviceContext context) { return reinterpret_cast<FrameDC*>(context); }

    vcl::TDeviceContext* device() const { return device_; }

    /**
     * Source's logical box stretched into this device's logical box, smoothed by the stretch
     * mode; false when nothing could be drawn (no pixels, a box with no area or reaching
     * outside the source).
     */
    bool stretchFrom(FrameDC& Source, const vcl::raster::Box& Dest, const vcl::raster::Box& From);
    /** Text (UTF-8) at (X, Y) in the selected font, colours and background mode. */
    bool textOut(int X, int Y, std::string_view Text);

    int StretchMode = StretchColorOnColor;
    PlayerFont* SelectedFont = nullptr;
    uint32_t TextColor = 0x000000;
    uint32_t BackgroundColor = 0xFFFFFF;
    int BackgroundMode = BackgroundOpaque;

protected:
    /** Draws Source's device box into this device's box, both already in device pixels;
     *  Clip is the part of this device that may change. */
    virtual void stretchDevice(const vcl::PixelSurface& Source, const vcl::raster::Box& From,
                               vcl::PixelSurface& Target, const vcl::raster::Box& Dest,
                               const vcl::raster::Box& Clip) = 0;

private:
    vcl::TDeviceContext* device_;
};

/** The software path: the player's own pixel scaler, as the class library's canvas draws. */
class SoftwareDC : public FrameDC {
public:
    using FrameDC::FrameDC;

protected:
    void stretchDevice(const vcl::PixelSurface& Source, const vcl::raster::Box& From,
                       vcl::PixelSurface& Target, const vcl::raster::Box& Dest,
                       const vcl::raster::Box& Clip) override;
};

/**
 * SDL2's renderer state of the accelerated path, kept between frames: a renderer over the
 * window's pixels and a texture for the frame, made again when either changes size.
 */
class RendererCache {
public:
    RendererCache();
    ~RendererCache();
    RendererCache(const RendererCache&) = delete;
    RendererCache& operator=(const RendererCache&) = delete;

    /** The renderer drawing into Target, or null when SDL cannot make one. */
    SDL_Renderer* rendererFor(vcl::PixelSurface& Target);
    /** A streaming texture of the size, or null. */
    SDL_Texture* textureFor(int Width, int Height);

private:
    void dropRenderer();

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
};

/**
 * The accelerated path: SDL2's renderer copies the frame as a texture, scaled with its
 * nearest or linear filter. Into a window of the class library it renders straight into the
 * window's pixels; a device that is not 32-bit top-down falls back to the software scaler.
 */
class AcceleratedDC : public FrameDC {
public:
    AcceleratedDC(vcl::TDeviceContext* device, RendererCache& cache)
        : FrameDC(device), cache_(cache) {}

protected:
    void stretchDevice(const vcl::PixelSurface& Source, const vcl::raster::Box& From,
                       vcl::PixelSurface& Target, const vcl::raster::Box& Dest,
                       const vcl::raster::Box& Clip) override;

private:
    RendererCache& cache_;
};

/** Makes and keeps the fonts the runtime extension asks for. */
PlayerFont* createPlayerFont(const char* Face, int Height, int Weight, uint8_t Charset);

} // namespace vornrt
