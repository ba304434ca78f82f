/*
 * Draws stretched pictures and text into class-library device contexts. A stretching copy is
 * checked and moved from logical boxes to device pixels in the shared base, then a subclass either
 * scales the pixels itself or lets an SDL software renderer draw straight into the target's
 * memory. The renderer, its surface and its texture are cached between calls and depend on each
 * other, so the renderer has to be asked for before the texture. Where SDL cannot serve a target,
 * the software scaler draws instead.
 */
#include "outside/vorn_rt/DeviceContexts.h"

#include "outside/vorn_rt/FrameScaler.h"
#include "vcl/core/AnsiText.h"
#include "vcl/graphics/Canvas.h"

#include <SDL.h>
#include <deque>
#include <mutex>

namespace vornrt {

using vcl::PixelSurface;
using vcl::raster::Box;

namespace {

Box moved(const Box& box, vcl::raster::Point by) {
    return {box.left + by.x, box.top + by.y, box.right + by.x, box.bottom + by.y};
}

constexpr int boldWeight = 700;

} // namespace

FrameDC::~FrameDC() = default;

bool FrameDC::stretchFrom(FrameDC& Source, const Box& Dest, const Box& From) {
    PixelSurface* target = device_->pixels();
    PixelSurface* source = Source.device()->pixels();
    if (target == nullptr || source == nullptr || Dest.empty() || From.empty()) {
        return false;
    }
    const Box from = moved(From, Source.device()->origin());
    // Cutting the box to the surface leaves it unchanged only when it lies wholly inside. On a
    // surface 320 wide, a box from 0 to 321 is cut to 320, differs, and the call fails instead of
    // drawing a changed scale.
    if (from.intersected({0, 0, source->width(), source->height()}) != from) {
        return false;
    }
    const Box dest = moved(Dest, device_->origin());
    const Box clip = device_->deviceClip();
    // The destination goes in uncut, because the scale follows from its full size; the clip only
    // limits which pixels are written.
    stretchDevice(*source, from, *target, dest, clip);
    const Box changed = dest.intersected(clip);
    // Only the visible part is reported as changed. A copy that is clipped away entirely reports
    // nothing but still returns true.
    if (!changed.empty()) {
        device_->pixelsChanged(changed);
    }
    return true;
}

bool FrameDC::textOut(int X, int Y, std::string_view Text) {
    if (device_->pixels() == nullptr) {
        return false;
    }
    TCanvas canvas;
    canvas.SetHandle(device_);
    // With no font selected the canvas keeps its own default font; the text colour below applies
    // either way.
    if (SelectedFont != nullptr) {
        canvas.Font()->SetName(SelectedFont->Name);
        canvas.Font()->SetHeight(SelectedFont->Height);
        // The canvas knows bold only as on or off, so weights from 700 up become bold and lighter
        // ones, such as 600, are drawn regular.
        canvas.Font()->SetStyle(SelectedFont->Weight >= boldWeight ? TFontStyles{fsBold}
                                                                   : TFontStyles{});
    }
    canvas.Font()->SetColor(static_cast<TColor>(TextColor));
    if (BackgroundMode == BackgroundOpaque) {
        canvas.Brush()->SetColor(static_cast<TColor>(BackgroundColor));
        canvas.Brush()->SetStyle(bsSolid);
    } else {
        canvas.Brush()->SetStyle(bsClear);
    }
    canvas.TextOut(X, Y, ansiFromUtf8(Text));
    // The canvas is local and the device is not, so the two are parted before the canvas is
    // destroyed.
    canvas.SetHandle(nullptr);
    return true;
}

void SoftwareDC::stretchDevice(const PixelSurface& Source, const Box& From, PixelSurface& Target,
                               const Box& Dest, const Box& Clip) {
    stretchPixels(Target, Dest, Clip, Source, From, StretchMode == StretchHalftone);
}

RendererCache::RendererCache() = default;

RendererCache::~RendererCache() {
    dropRenderer();
}

// Frees in the reverse order of creation: SDL destroys a renderer's textures along with it, so
// freeing the renderer first would leave texture_ dangling. Clearing each pointer lets this run on
// a half-built or empty cache. The pixels belong to the target and outlive the surface.
void RendererCache::dropRenderer() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
}

SDL_Renderer* RendererCache::rendererFor(PixelSurface& Target) {
    uint8_t* pixels = Target.scanLine(0);
    const int pitch = static_cast<int>(Target.rowStep());
    // The surface borrows the target's memory, so the address counts as much as the size: a window
    // that got new pixels of the same size still needs a new renderer.
    if (surface_ != nullptr && surface_->pixels == pixels && surface_->w == Target.width() &&
        surface_->h == Target.height() && surface_->pitch == pitch) {
        return renderer_;
    }
    dropRenderer();
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels, Target.width(), Target.height(), 32,
                                                  pitch, SDL_PIXELFORMAT_XRGB8888);
    if (surface_ == nullptr) {
        return nullptr;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        // Dropping the surface too makes the next call try again; a surface left behind would
        // match the test above and return the null renderer.
        dropRenderer();
    }
    return renderer_;
}

// Needs a live renderer_ from rendererFor. If creation fails, the size is still recorded, but the
// null texture_ makes the next call try again.
SDL_Texture* RendererCache::textureFor(int Width, int Height) {
    if (texture_ != nullptr && textureWidth_ == Width && textureHeight_ == Height) {
        return texture_;
    }
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 Width, Height);
    textureWidth_ = Width;
    textureHeight_ = Height;
    return texture_;
}

void AcceleratedDC::stretchDevice(const PixelSurface& Source, const Box& From, PixelSurface& Target,
                                  const Box& Dest, const Box& Clip) {
    const bool smooth = StretchMode == StretchHalftone;
    // The renderer gets the address of row 0 and a pitch, so it takes only 32-bit surfaces whose
    // rows follow each other upwards in memory.
    SDL_Renderer* renderer =
        Target.format() == pf32bit && Target.rowStep() > 0 ? cache_.rendererFor(Target) : nullptr;
    SDL_Texture* texture =
        renderer != nullptr ? cache_.textureFor(From.width(), From.height()) : nullptr;
    if (texture == nullptr) {
        stretchPixels(Target, Dest, Clip, Source, From, smooth);
        return;
    }
    // Copies the source box at its own size into 32-bit rows, whatever the source's format, so the
    // texture holds just that box. Scaling and smoothing are left to SDL.
    PixelSurface rows(From.width(), From.height(), pf32bit);
    stretchPixels(rows, {0, 0, rows.width(), rows.height()}, {0, 0, rows.width(), rows.height()},
                  Source, From, false);
    SDL_UpdateTexture(texture, nullptr, rows.scanLine(0), static_cast<int>(rows.rowStep()));
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const Box clip = Clip.intersected({0, 0, Target.width(), Target.height()});
    const SDL_Rect clipRect{clip.left, clip.top, clip.width(), clip.height()};
    SDL_RenderSetClipRect(renderer, &clipRect);
    const SDL_Rect destRect{Dest.left, Dest.top, Dest.width(), Dest.height()};
    SDL_RenderCopy(renderer, texture, nullptr, &destRect);
    // SDL may queue drawing commands; the flush puts the pixels into the target before stretchFrom
    // reports them changed.
    SDL_RenderFlush(renderer);
}

PlayerFont* createPlayerFont(const char* Face, int Height, int Weight, uint8_t Charset) {
    // Fonts live as long as the process, as the handles the extension keeps stay valid.
    static std::mutex guard;
    // A deque does not move its elements when one is added at the end, so pointers returned
    // earlier stay valid; a vector could move them. Asking twice for the same font makes two
    // entries.
    static std::deque<PlayerFont> fonts;
    std::lock_guard lock(guard);
    fonts.push_back({ansiFromUtf8(Face != nullptr ? Face : ""), Height, Weight, Charset});
    return &fonts.back();
}

} // namespace vornrt
