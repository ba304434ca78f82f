/*
 * Keeps a bitmap's pixels in one PixelSurface and builds resizing, format conversion, palettes,
 * drawing and BMP loading and saving on it. The device context holds the address of surface_, so
 * new pixels are assigned into that member and the canvas goes on working with the current ones.
 * Loaded pixels pass through setSurface, which checks that the stated format fits the stored one.
 * resize reports no change itself and leaves that to its callers.
 */
#include "vcl/graphics/Bitmap.h"

#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/graphics/BmpCodec.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/GraphicsConsts.h"
#include "vcl/graphics/PictureResources.h"

#include <algorithm>
#include <cstring>

namespace {

// pfDevice has no layout of its own here. pixelFormat_ keeps the format asked for, while the
// surface has the one answered by this function.
TPixelFormat storageFormat(TPixelFormat format) {
    return format == pfDevice ? pf32bit : format;
}

// The canvas of a bitmap draws on the bitmap's own device context.
class TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(vcl::TDeviceContext* dc) : dc_(dc) {}

protected:
    void CreateHandle() override { SetHandle(dc_); }

private:
    vcl::TDeviceContext* dc_;
};

} // namespace

VCL_PUBLISH(TBitmap, "Graphics") {}

TBitmap::TBitmap() : surface_(0, 0, pf32bit) {}

TBitmap::~TBitmap() = default;

void TBitmap::Assign(TPersistent* Source) {
    if (Source == nullptr) {
        surface_ = vcl::PixelSurface(0, 0, storageFormat(pixelFormat_));
        Changed(this);
        return;
    }
    if (auto* bitmap = dynamic_cast<TBitmap*>(Source)) {
        // Assigning a bitmap to itself changes nothing and sends no notification.
        if (bitmap != this) {
            surface_ = bitmap->surface_;
            pixelFormat_ = bitmap->pixelFormat_;
            transparentMode_ = bitmap->transparentMode_;
            transparentColor_ = bitmap->transparentColor_;
            TGraphic::SetTransparent(bitmap->Transparent());
            Changed(this);
        }
        return;
    }
    if (auto* graphic = dynamic_cast<TGraphic*>(Source)) {
        // Going through 0 x 0 drops the old pixels, which resize would otherwise carry over. The
        // white fill then covers what the graphic leaves undrawn.
        resize(0, 0);
        resize(graphic->Width(), graphic->Height());
        Canvas()->Brush()->SetColor(clWhite);
        Canvas()->Brush()->SetStyle(bsSolid);
        Canvas()->FillRect(Rect(0, 0, Width(), Height()));
        Canvas()->Draw(0, 0, graphic);
        return;
    }
    TGraphic::Assign(Source);
}

void TBitmap::resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == surface_.width() && height == surface_.height()) {
        return;
    }
    vcl::PixelSurface resized(width, height, surface_.format());
    resized.setPalette(surface_.palette());
    const int rows = std::min(height, surface_.height());
    const int columns = std::min(width, surface_.width());
    const int bits = resized.bitsPerPixel();
    // Whole bytes are copied at once and leftover pixels one by one. With 13 columns at 1 bit,
    // wholeBytes is 1, the copy covers pixels 0 to 7 and the loop below starts at x = 8 for the
    // last 5. A second copied byte would bring along pixels beyond the kept columns. At 24 bits
    // the loop has nothing left to do.
    const size_t wholeBytes = size_t(int64_t(columns) * bits / 8);
    for (int row = 0; row < rows; ++row) {
        if (wholeBytes > 0) {
            std::memcpy(resized.scanLine(row), surface_.scanLine(row), wholeBytes);
        }
        for (int x = int(wholeBytes * 8 / size_t(bits)); x < columns; ++x) {
            resized.setPixel(x, row, surface_.pixel(x, row));
        }
    }
    surface_ = std::move(resized);
}

void TBitmap::SetWidth(int Value) {
    if (Value != Width()) {
        resize(Value, Height());
        Changed(this);
    }
}

void TBitmap::SetHeight(int Value) {
    if (Value != Height()) {
        resize(Width(), Value);
        Changed(this);
    }
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
    if (Value == pfCustom) {
        throw EInvalidGraphic(SInvalidPixelFormat);
    }
    // Compares the format asked for, not the stored one, so a change from pfDevice to pf32bit is
    // still recorded and reported.
    if (Value == pixelFormat_) {
        return;
    }
    surface_ = surface_.converted(storageFormat(Value));
    pixelFormat_ = Value;
    Changed(this);
}

Byte* TBitmap::ScanLine(int Row) {
    if (Row < 0 || Row >= Height()) {
        throw EInvalidGraphicOperation(ansiFromUtf8(SScanLine));
    }
    return surface_.scanLine(Row);
}

TCanvas* TBitmap::Canvas() {
    if (!canvas_) {
        // Made on first use. canvas_ is declared after dc_ and surface_, so it is destroyed before
        // the context it points to.
        canvas_ = std::make_unique<TBitmapCanvas>(&dc_);
        canvas_->OnChange = MethodOf<&TBitmap::canvasChanged>(this);
    }
    return canvas_.get();
}

void TBitmap::canvasChanged(TObject*) {
    Changed(this);
}

void TBitmap::SetPalette(std::vector<TPaletteEntry> Entries) {
    surface_.setPalette(std::move(Entries));
    Changed(this);
}

int TBitmap::GetPaletteEntries(int StartIndex, int NumEntries, TPaletteEntry* Entries) const {
    const auto& palette = surface_.palette();
    int copied = 0;
    // Stops at the end of the palette: with 16 entries, StartIndex 14 and NumEntries 5 copy 2. A
    // negative StartIndex copies nothing.
    for (int i = 0; i < NumEntries && StartIndex >= 0 && size_t(StartIndex + i) < palette.size();
         ++i) {
        Entries[i] = palette[size_t(StartIndex + i)];
        ++copied;
    }
    return copied;
}

int TBitmap::SetPaletteEntries(int StartIndex, int NumEntries, const TPaletteEntry* Entries) {
    std::vector<TPaletteEntry> palette = surface_.palette();
    int replaced = 0;
    for (int i = 0; i < NumEntries && StartIndex >= 0 && size_t(StartIndex + i) < palette.size();
         ++i) {
        palette[size_t(StartIndex + i)] = Entries[i];
        ++replaced;
    }
    surface_.setPalette(std::move(palette));
    Changed(this);
    return replaced;
}

TColor TBitmap::TransparentColor() const {
    if (transparentMode_ == tmFixed) {
        return transparentColor_;
    }
    if (Empty()) {
        return clDefault;
    }
    // Looked up on each call, so the automatic colour follows changes to the pixels. The test for
    // an empty bitmap comes first because the row would otherwise be -1.
    return TColor(surface_.colorAt(0, Height() - 1));
}

void TBitmap::SetTransparentColor(TColor Value) {
    transparentColor_ = Value;
    // clDefault is not kept as a fixed colour but switches back to tmAuto.
    transparentMode_ = Value == clDefault ? tmAuto : tmFixed;
    Changed(this);
}

void TBitmap::SetTransparentMode(TTransparentMode Value) {
    if (Value != transparentMode_) {
        if (Value == tmAuto) {
            transparentColor_ = clDefault;
        } else {
            // Must run while the mode is still tmAuto, to freeze the colour of the bottom-left
            // pixel. After the switch, TransparentColor() would only answer the stored clDefault.
            transparentColor_ = TransparentColor();
        }
        transparentMode_ = Value;
        Changed(this);
    }
}

void TBitmap::LoadFromStream(TStream* Stream) {
    const Int64 size = Stream->Size() - Stream->Position();
    const String bytes = Stream->readBytes(std::max<Int64>(size, 0));
    if (bytes.empty()) {
        setSurface(vcl::PixelSurface(0, 0, storageFormat(pixelFormat_)), pixelFormat_);
        return;
    }
    auto result =
        vcl::bmp::readBmp(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    if (!result.surface) {
        throw EInvalidGraphic(SInvalidBitmap);
    }
    // Read before the call, because the surface is moved from there and the order in which
    // arguments are evaluated is not fixed.
    const TPixelFormat format = result.surface->format();
    setSurface(std::move(*result.surface), format);
}

void TBitmap::ReadData(TStream* Stream) {
    Byte size[4];
    Stream->ReadBuffer(size, 4);
    // Lowest byte first: 0x10, 0x02, 0, 0 give 16 + 512 = 528. Widening to Int64 before the shift
    // keeps a top byte of 0x80 or more from making the length negative.
    const Int64 length =
        Int64(size[0]) | Int64(size[1]) << 8 | Int64(size[2]) << 16 | Int64(size[3]) << 24;
    if (length > Stream->Size() - Stream->Position()) {
        throw EReadError(SReadError);
    }
    const String bytes = Stream->readBytes(length);
    // LoadFromStream reads to the end of its stream, so it gets one holding just these bytes;
    // given the outer stream, it would swallow whatever follows the picture.
    TBytesStream data(bytes.data(), Int64(bytes.size()));
    LoadFromStream(&data);
}

void TBitmap::SaveToStream(TStream* Stream) {
    const std::vector<uint8_t> bytes = vcl::bmp::writeBmp(surface_);
    Stream->WriteBuffer(bytes.data(), Int64(bytes.size()));
}

void TBitmap::LoadFromResourceName(const String& ResName) {
    const auto bytes = vcl::findPictureResource(ResName);
    if (!bytes) {
        throw EResNotFound(Format(SPictureResNotFound, {ResName}));
    }
    TBytesStream stream(bytes->data(), Int64(bytes->size()));
    LoadFromStream(&stream);
}

void TBitmap::setSurface(vcl::PixelSurface Surface, TPixelFormat Format) {
    // Keeps pixelFormat_ and the surface in step: a pf32bit surface may be stated as pf32bit or
    // pfDevice, and nothing else.
    if (Format == pfCustom || storageFormat(Format) != Surface.format()) {
        throw EInvalidGraphic(SInvalidPixelFormat);
    }
    surface_ = std::move(Surface);
    pixelFormat_ = Format;
    Changed(this);
}

void TBitmap::Draw(TCanvas* ACanvas, const TRect& Rect) {
    std::optional<TColorRef> transparent;
    if (Transparent()) {
        transparent = ColorToRGB(TransparentColor());
    }
    // The parameter Rect hides the function of that name, hence the ::.
    ACanvas->drawSurface(surface_, ::Rect(0, 0, Width(), Height()), Rect, ACanvas->CopyMode(),
                         transparent);
}
