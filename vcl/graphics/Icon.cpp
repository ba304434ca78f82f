/*
 * Keeps an icon or cursor as a 32-bit image beside a 1-bit mask, with a hot spot and a cursor
 * flag. Icon and cursor bytes pass through the vcl::ico codec, which carries all four values; a
 * BMP picture or a TBitmap passes through fromPicture, which makes the mask by comparing colours.
 * The loads and assignments handled here set all four fields before they call Changed, so a
 * listener sees a consistent icon. Unreadable data throws before a field is touched.
 */
#include "vcl/graphics/Icon.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/BmpCodec.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/GraphicsConsts.h"
#include "vcl/graphics/IconCodec.h"
#include "vcl/graphics/PictureResources.h"

VCL_PUBLISH(TIcon, "Graphics") {}

TIcon::TIcon() : image_(0, 0, pf32bit), mask_(0, 0, pf1bit) {}

void TIcon::Assign(TPersistent* Source) {
    if (auto* icon = dynamic_cast<TIcon*>(Source)) {
        image_ = icon->image_;
        mask_ = icon->mask_;
        hotSpot_ = icon->hotSpot_;
        cursor_ = icon->cursor_;
        Changed(this);
        return;
    }
    if (auto* bitmap = dynamic_cast<TBitmap*>(Source)) {
        fromPicture(bitmap->surface(), ColorToRGB(bitmap->TransparentColor()));
        hotSpot_ = {};
        cursor_ = false;
        Changed(this);
        return;
    }
    TGraphic::Assign(Source);
}

// The match is exact and uses the picture's own colours: with RGB(255, 0, 255) as the transparent
// colour, a pixel of RGB(254, 0, 255) stays opaque.
void TIcon::fromPicture(const vcl::PixelSurface& picture, TColorRef transparent) {
    image_ = picture.converted(pf32bit);
    mask_ = vcl::PixelSurface(picture.width(), picture.height(), pf1bit);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            mask_.setPixel(x, y, picture.colorAt(x, y) == transparent ? 1 : 0);
        }
    }
}

void TIcon::SetWidth(int Value) {
    // Setting the size the icon already has is accepted and does nothing; only a different value
    // throws.
    if (Value != Width()) {
        throw EInvalidGraphicOperation(SChangeIconSize);
    }
}

void TIcon::SetHeight(int Value) {
    if (Value != Height()) {
        throw EInvalidGraphicOperation(SChangeIconSize);
    }
}

void TIcon::LoadFromStream(TStream* Stream) {
    // Takes everything from the current position to the end of the stream. A position beyond the
    // end would give a negative size, hence the max; the empty buffer that follows is then refused
    // as an invalid icon.
    const Int64 size = Stream->Size() - Stream->Position();
    const String bytes = Stream->readBytes(std::max<Int64>(size, 0));
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()),
                                        bytes.size());
    // An icon or cursor file starts with two zero bytes, so "BM" cannot be confused with one.
    if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M') {
        auto picture = vcl::bmp::readBmp(data);
        if (!picture.surface) {
            throw EInvalidGraphic(SInvalidIcon);
        }
        // Row 0 is the top row, so height - 1 is the bottom one.
        fromPicture(*picture.surface, picture.surface->colorAt(0, picture.surface->height() - 1));
        hotSpot_ = {};
        cursor_ = false;
        Changed(this);
        return;
    }
    auto read = vcl::ico::readIco(data);
    if (!read.icon) {
        throw EInvalidGraphic(SInvalidIcon);
    }
    image_ = std::move(read.icon->image);
    mask_ = std::move(read.icon->mask);
    hotSpot_ = {read.icon->hotSpot.x, read.icon->hotSpot.y};
    cursor_ = read.icon->cursor;
    Changed(this);
}

void TIcon::SaveToStream(TStream* Stream) {
    // An empty icon writes no bytes at all, not a directory with an image of no size.
    if (Empty()) {
        return;
    }
    const auto bytes = vcl::ico::writeIco({image_, mask_, {hotSpot_.X, hotSpot_.Y}, cursor_});
    Stream->WriteBuffer(bytes.data(), Int64(bytes.size()));
}

void TIcon::LoadFromResourceName(const String& ResName) {
    const auto bytes = vcl::findPictureResource(ResName);
    if (!bytes) {
        throw EResNotFound(Format(SPictureResNotFound, {ResName}));
    }
    TBytesStream stream(bytes->data(), Int64(bytes->size()));
    LoadFromStream(&stream);
}

void TIcon::Draw(TCanvas* ACanvas, const TRect& Rect) {
    ACanvas->drawSurface(image_, ::Rect(0, 0, Width(), Height()), Rect, cmSrcCopy, std::nullopt,
                         &mask_);
}
