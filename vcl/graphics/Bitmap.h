#pragma once

#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Colors.h"
#include "vcl/graphics/DeviceContext.h"
#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/PixelFormat.h"
#include "vcl/graphics/PixelSurface.h"

#include <memory>
#include <vector>

enum TTransparentMode { tmAuto, tmFixed };
VCL_ENUM_NAMES(TTransparentMode, "tmAuto", "tmFixed")

/**
 * A bitmap: pixels in one of the pixel formats with a palette, a canvas to draw on, and the
 * BMP file format for streams and files (subclasses replace LoadFromStream and SaveToStream
 * for their formats). Row 0 of ScanLine is the top row; rows are whole 32-bit words apart.
 * A new bitmap is empty with the pixel format pfDevice, whose pixels are stored as pf32bit.
 * Resizing keeps the pixels of the part that stays; new pixels are 0 (black).
 */
class TBitmap : public TGraphic {
    VCL_CLASS(TBitmap, TGraphic)
public:
    TBitmap();
    ~TBitmap() override;

    /** Copies a bitmap; nil empties this one; any other graphic is drawn onto a bitmap of its
     *  size filled white. */
    void Assign(TPersistent* Source) override;

    bool Empty() const override { return surface_.empty(); }
    int Width() const override { return surface_.width(); }
    void SetWidth(int Value) override;
    int Height() const override { return surface_.height(); }
    void SetHeight(int Value) override;

    TPixelFormat PixelFormat() const { return pixelFormat_; }
    /** Converts the pixels (see PixelSurface::converted); EInvalidGraphic for pfCustom. */
    void SetPixelFormat(TPixelFormat Value);
    /** The first byte of a row; EInvalidGraphicOperation when the row does not exist. */
    Byte* ScanLine(int Row);
    TCanvas* Canvas();

    /** The palette entries (paletted formats: 1 to 2^bits of them). */
    std::vector<TPaletteEntry> Palette() const { return surface_.palette(); }
    void SetPalette(std::vector<TPaletteEntry> Entries);
    /** Copies up to NumEntries entries from StartIndex; answers how many there were. */
    int GetPaletteEntries(int StartIndex, int NumEntries, TPaletteEntry* Entries) const;
    /** Replaces entries that exist from StartIndex on; answers how many were replaced. */
    int SetPaletteEntries(int StartIndex, int NumEntries, const TPaletteEntry* Entries);

    bool Transparent() const override { return TGraphic::Transparent(); }
    void SetTransparent(bool Value) override { TGraphic::SetTransparent(Value); }
    /** tmAuto: the colour of the bottom-left pixel; tmFixed: the colour set. */
    TColor TransparentColor() const;
    /** Sets the colour and the mode tmFixed. */
    void SetTransparentColor(TColor Value);
    TTransparentMode TransparentMode() const { return transparentMode_; }
    void SetTransparentMode(TTransparentMode Value);

    /** BMP from the stream's position to its end; an empty rest gives an empty bitmap.
     *  EInvalidGraphic "Bitmap image is not valid" for anything else that is not a BMP. */
    void LoadFromStream(TStream* Stream) override;
    /** BMP (nothing for an empty bitmap). */
    void SaveToStream(TStream* Stream) override;
    /** A 32-bit size, then that many bytes of BMP file. */
    void ReadData(TStream* Stream) override;
    /** Loads a picture compiled into the program (questloom_add_picture_resources) through
     *  LoadFromStream; EResNotFound "Resource <name> not found" when there is none. */
    void LoadFromResourceName(const String& ResName);

    /** The pixels, for codecs and the widget layer. */
    const vcl::PixelSurface& surface() const { return surface_; }
    /** Replaces pixels, format and palette at once (a codec's result); fires OnChange. */
    void setSurface(vcl::PixelSurface Surface, TPixelFormat Format);

protected:
    void Draw(TCanvas* ACanvas, const TRect& Rect) override;

private:
    void resize(int width, int height);
    void canvasChanged(TObject* Sender);

    TPixelFormat pixelFormat_ = pfDevice;
    vcl::PixelSurface surface_;
    vcl::TSurfaceDC dc_{&surface_};
    std::unique_ptr<TCanvas> canvas_;
    TTransparentMode transparentMode_ = tmAuto;
    TColor transparentColor_ = clDefault;
};
