#pragma once

#include "vcl/core/Object.h"
#include "vcl/graphics/DeviceContext.h"
#include "vcl/graphics/PixelSurface.h"

#include <array>
#include <memory>

class TCanvas;

/**
 * A 16-bit 5-5-5 surface (blue in bits 0..4, green 5..9, red 10..14, bit 15 unused) stored
 * bottom-up, as the system's device-independent bitmaps are, that can be written word by word
 * through ScanLine (row 0 is the top row) and drawn on with a canvas (lines, ellipses, flood
 * fill). Rows are Stride bytes (Width * 2 rounded up to whole 32-bit words) apart.
 */
class THighColorDIB : public TObject {
    VCL_CLASS(THighColorDIB, TObject)
public:
    THighColorDIB();
    ~THighColorDIB() override;

    /** The device context the canvas draws on; it has pixels while the surface has an area. */
    vcl::TDeviceContext* DC() { return &dc_; }
    /** The 40-byte bitmap header of the pixels (size, width, height, planes 1, 16 bits,
     *  uncompressed), little-endian. */
    const std::array<Byte, 40>& BitmapInfo() const { return bitmapInfo_; }
    /** The pixels as a surface (row 0 on top), or null while there are none. */
    vcl::PixelSurface* Bitmap() { return bits_ ? &surface_ : nullptr; }
    /** The first byte of the pixel memory (the bottom row), or null. */
    Byte* Bits() { return bits_.get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Stride() const { return stride_; }
    /** -Stride: the rows lie bottom-up. */
    int RowStep() const { return rowStep_; }

    /**
     * Nothing for the present size; otherwise the pixels are freed and, for a size with an
     * area, made anew (black). EOutOfResources "系统资源不足。" when they cannot be made
     * (a negative side, or more than 256 MB of pixels); the size is then kept without pixels.
     */
    void SetSize(int Width, int Height);
    /** Frees the pixels and the canvas (a later GetCanvas makes a new one). */
    void FreeBitmap();
    /** The canvas on DC, made on first use. */
    TCanvas* GetCanvas();
    /** The first pixel of row Row (0 = top). EInvalidGraphicOperation
     *  "扫描线索引已超出有效范围。" for a row that does not exist. */
    Byte* ScanLine(int Row);
    /** Every pixel 0 (black); nothing without pixels. */
    void Clear();

private:
    vcl::TSurfaceDC dc_;
    std::array<Byte, 40> bitmapInfo_{};
    std::unique_ptr<Byte[]> bits_;
    vcl::PixelSurface surface_;
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    int rowStep_ = 0;
    std::unique_ptr<TCanvas> canvas_;
};
