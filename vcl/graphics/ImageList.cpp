#include "vcl/graphics/ImageList.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/GraphicsConsts.h"

VCL_PUBLISH(TCustomImageList, "ImgList") {
    VCL_PROPERTY(Height);
    VCL_PROPERTY(Width);
    VCL_EVENT(OnChange);
}

VCL_PUBLISH(TImageList, "Controls") {}

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

void TCustomImageList::SetWidth(int Value) {
    if (Value != width_) {
        if (Value < 1) {
            throw EInvalidOperation(SInvalidImageSize);
        }
        width_ = Value;
        Clear();
    }
}

void TCustomImageList::SetHeight(int Value) {
    if (Value != height_) {
        if (Value < 1) {
            throw EInvalidOperation(SInvalidImageSize);
        }
        height_ = Value;
        Clear();
    }
}

void TCustomImageList::Change() {
    if (OnChange) {
        OnChange(this);
    }
}

int TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
    if (Image == nullptr || Image->Width() < width_) {
        return -1;
    }
    const vcl::PixelSurface& source = Image->surface();
    const TColorRef mask =
        MaskColor == clDefault ? source.colorAt(0, source.height() - 1) : ColorToRGB(MaskColor);
    const int first = Count();
    for (int piece = 0; piece < Image->Width() / width_; ++piece) {
        Picture added{vcl::PixelSurface(width_, height_, pf32bit),
                      vcl::PixelSurface(width_, height_, pf1bit)};
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const int sx = piece * width_ + x;
                if (y >= source.height()) {
                    added.mask.setPixel(x, y, 1);
                    continue;
                }
                const TColorRef color = source.colorAt(sx, y);
                added.pixels.setPixel(x, y, added.pixels.valueOf(color));
                added.mask.setPixel(x, y, color == mask ? 1 : 0);
            }
        }
        images_.push_back(std::move(added));
    }
    Change();
    return first;
}

void TCustomImageList::Clear() {
    images_.clear();
    Change();
}

const TCustomImageList::Picture& TCustomImageList::picture(int Index) const {
    if (Index < 0 || Index >= Count()) {
        throw EInvalidOperation(SImageIndexError);
    }
    return images_[size_t(Index)];
}

const vcl::PixelSurface& TCustomImageList::imagePixels(int Index) const {
    return picture(Index).pixels;
}

const vcl::PixelSurface& TCustomImageList::imageMask(int Index) const {
    return picture(Index).mask;
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled) {
    picture(Index);
    DoDraw(Index, Canvas, X, Y, Enabled);
}

void TCustomImageList::DoDraw(int Index, TCanvas* Canvas, int X, int Y, bool Enabled) {
    const Picture& image = picture(Index);
    const TRect source = Rect(0, 0, width_, height_);
    if (Enabled) {
        Canvas->drawSurface(image.pixels, source, Bounds(X, Y, width_, height_), cmSrcCopy,
                            std::nullopt, &image.mask);
        return;
    }
    // The embossed shape: a mask that lets through only opaque pixels that are not white.
    vcl::PixelSurface shape(width_, height_, pf1bit);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const bool ink =
                image.mask.pixel(x, y) == 0 && image.pixels.colorAt(x, y) != RGB(255, 255, 255);
            shape.setPixel(x, y, ink ? 0 : 1);
        }
    }
    vcl::PixelSurface paint(width_, height_, pf32bit);
    paint.fill(paint.valueOf(ColorToRGB(clBtnHighlight)));
    Canvas->drawSurface(paint, source, Bounds(X + 1, Y + 1, width_, height_), cmSrcCopy,
                        std::nullopt, &shape);
    paint.fill(paint.valueOf(ColorToRGB(clBtnShadow)));
    Canvas->drawSurface(paint, source, Bounds(X, Y, width_, height_), cmSrcCopy, std::nullopt,
                        &shape);
}
