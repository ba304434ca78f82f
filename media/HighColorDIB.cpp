/*
 * Holds a 16-bit picture in one block of memory, bottom row first, and lets a TCanvas draw into
 * it. SetSize allocates the block and ties bits_, surface_ and dc_ together; GetCanvas makes its
 * canvas on first use. A change of size frees all of this, so canvas and row pointers taken
 * earlier are no longer valid.
 */
#include "media/HighColorDIB.h"

#include "media/LumeoConsts.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Endian.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/GraphicsConsts.h"

#include <cstring>
#include <new>

namespace {

// The callers size the surface to a map or a graph; this is far beyond either.
constexpr int64_t mostPixelBytes = int64_t(256) << 20;

} // namespace

VCL_PUBLISH(THighColorDIB, "HighColorDIB") {}

THighColorDIB::THighColorDIB() = default;

THighColorDIB::~THighColorDIB() {
    FreeBitmap();
}

void THighColorDIB::SetSize(int Width, int Height) {
    if (Width == width_ && Height == height_) {
        return;
    }
    FreeBitmap();
    width_ = Width;
    height_ = Height;
    if (int64_t(Width) * Height == 0) {
        return;
    }
    // Rows are padded to four bytes: width 5 needs 10 and takes (10 + 3) & ~3 = 12. The 64-bit
    // arithmetic keeps huge sizes from overflowing before the limit is checked.
    const int64_t stride = (int64_t(Width) * 2 + 3) & ~int64_t(3);
    if (Width < 0 || Height < 0 || stride * Height > mostPixelBytes) {
        throw EOutOfResources(ansiFromUtf8(SSystemOutOfResources));
    }
    try {
        bits_.reset(new Byte[size_t(stride * Height)]());
    } catch (const std::bad_alloc&) {
        throw EOutOfResources(ansiFromUtf8(SSystemOutOfResources));
    }
    bitmapInfo_.fill(0);
    // A BITMAPINFOHEADER: its size, the width, a positive height for bottom-up rows, one plane, 16
    // bits. The zeroed compression field makes that 5-5-5 colour.
    putU32le(&bitmapInfo_[0], 40);
    putU32le(&bitmapInfo_[4], uint32_t(Width));
    putU32le(&bitmapInfo_[8], uint32_t(Height));
    putU16le(&bitmapInfo_[12], 1);
    putU16le(&bitmapInfo_[14], 16);
    stride_ = int(stride);
    rowStep_ = -stride_;
    // The top row lies last in memory, so the surface starts there and steps backwards.
    surface_ = vcl::PixelSurface::wrap(bits_.get() + (Height - 1) * stride, Width, Height, pf15bit,
                                       rowStep_);
    dc_.setSurface(&surface_);
}

void THighColorDIB::FreeBitmap() {
    if (!bits_) {
        return;
    }
    // Released from the user down to the memory, so nothing is left pointing at freed pixels.
    canvas_.reset();
    dc_.setSurface(nullptr);
    surface_ = vcl::PixelSurface();
    bits_.reset();
    stride_ = 0;
    rowStep_ = 0;
}

TCanvas* THighColorDIB::GetCanvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>();
        canvas_->SetHandle(&dc_);
    }
    return canvas_.get();
}

Byte* THighColorDIB::ScanLine(int Row) {
    if (Row < 0 || Row >= height_ || !bits_) {
        throw EInvalidGraphicOperation(ansiFromUtf8(SScanLine));
    }
    // With height 10, row 0 is nine strides in and row 9 is at the start.
    return bits_.get() + ptrdiff_t(height_ - 1 - Row) * stride_;
}

void THighColorDIB::Clear() {
    if (bits_) {
        std::memset(bits_.get(), 0, size_t(stride_) * size_t(height_));
    }
}
