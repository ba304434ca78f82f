#pragma once

#include "media/LumeoBoard.h"
#include "vcl/core/Object.h"
#include "vcl/core/PointsAndRects.h"
#include "vcl/graphics/PixelSurface.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TBitmap;
class TLumeoSheet;

/** The 256 colours of a sheet's picture: red, green, blue and flags, as its file gave them. */
using TLumeoPalette = std::array<TPaletteEntry, 256>;
/** The 256 colours a sheet draws with, 5-6-5 (red in bits 11..15, green 5..10, blue 0..4). */
using TLumeoColorTable = std::array<uint16_t, 256>;

/**
 * One set of tone and blend values of a sheet. Tones and saturation are percentages (100
 * neutral, 0..200 used); the blend colour is on the 0..31 scale of a 5-bit channel and its
 * strength 0 (none) .. 32 (the blend colour alone). The sheet's two controls add their tones.
 */
class TLumeoColorControl : public TObject {
    VCL_CLASS(TLumeoColorControl, TObject)
public:
    /** Belongs to Sheet; starts reset, without rebuilding the sheet's colours. */
    explicit TLumeoColorControl(TLumeoSheet* Sheet);

    /** Tones 100, saturation 100, no blend. */
    void Reset(bool Refresh);
    /** Each setter stores its values and, with Refresh, rebuilds the sheet's colour table;
     *  nothing happens when every value is the stored one. */
    void SetTone(int Red, int Green, int Blue, int Saturation, bool Refresh);
    void SetBlend(int Red, int Green, int Blue, int Strength, bool Refresh);
    void SetAll(int ToneRed, int ToneGreen, int ToneBlue, int Saturation, int BlendRed,
                int BlendGreen, int BlendBlue, int Strength, bool Refresh);

    TLumeoSheet* Sheet;
    int ToneRed = 100;
    int ToneGreen = 100;
    int ToneBlue = 100;
    int Saturation = 100;
    int BlendRed = 0;
    int BlendGreen = 0;
    int BlendBlue = 0;
    int BlendStrength = 0;
};

/**
 * A paletted picture as the game draws it: Width x Height palette indexes (rows top-down,
 * Width bytes each), the picture's palette, and the 5-6-5 colour table derived from the palette
 * through the two colour controls and the brightness. Colour work happens on the 256 entries
 * only: a change rebuilds Colors, and drawing (TLumeoBoard) looks every pixel up in it.
 *
 * The plain fields are public as the callers set them directly; the pixels, the size and the
 * colour controls are reached through their accessors.
 */
class TLumeoSheet : public TObject {
    VCL_CLASS(TLumeoSheet, TObject)
public:
    /** No pixels (0 x 0), zero palette and colours, opaque, brightness 100. */
    TLumeoSheet();
    ~TLumeoSheet() override;

    Byte* Pixels() { return pixels_.data(); }
    const Byte* Pixels() const { return pixels_.data(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    TLumeoColorControl* ColorControl1() const { return colorControl1_.get(); }
    TLumeoColorControl* ColorControl2() const { return colorControl2_.get(); }

    /** A new size gets zero pixels; the same size keeps them. Negative sides count as 0. */
    void SetSize(int Width, int Height);
    /** Zero pixels, palette and colour table; the size stays. */
    void Clear();
    /** Frees the pixels: size 0 x 0. */
    void FreePixels();
    TRect GetBounds() const { return TRect{0, 0, width_, height_}; }
    /** The first byte of a row (not range-checked). */
    Byte* ScanLine(int Row) { return pixels_.data() + size_t(Row) * size_t(width_); }

    /**
     * Copies the pixels of a pf8bit bitmap from Origin into the sheet's top-left corner (as far
     * as both reach; with AutoSize the sheet first takes the bitmap's size), takes the bitmap's
     * palette (entries it lacks are zero) and rebuilds the colours. EInvalidGraphic
     * "无效的图片格式" for any other pixel format.
     */
    void CopyFromBitmap(TBitmap* Bitmap, TPoint Origin);
    /**
     * Clears the sheet, then, for a non-empty name, loads the file with LoadImageFile and
     * copies it in from Origin. With RaiseErrors off every failure is swallowed and leaves the
     * sheet cleared.
     */
    void LoadFromFileAt(const String& FileName, TPoint Origin, bool RaiseErrors);
    void LoadFromFile(const String& FileName, bool RaiseErrors) {
        LoadFromFileAt(FileName, TPoint{0, 0}, RaiseErrors);
    }

    /** Reverses every row in place. */
    void MirrorHorizontal();
    /** True when two rectangles of this sheet have the same size and the same pixels (true
     *  for an empty size, false for different sizes or a rectangle reaching outside). */
    bool CompareRects(const TRect& A, const TRect& B) const;
    /** True when every pixel of R (cut to the sheet) is index 0 / none is. */
    bool IsRectEmpty(const TRect& R) const;
    bool IsRectFull(const TRect& R) const;
    /** Copies Source's pixels of SrcRect to (X, Y), clipped against both sheets; index 0 is
     *  left out when Source is transparent. Source may be this sheet. */
    void CopyRect(int X, int Y, const TLumeoSheet* Source, const TRect& SrcRect);

    /** Rebuilds Colors from Palette through the tone, blend and brightness settings. */
    void UpdatePalette();
    /** Turns the hue of palette entries 1..255 by Degrees (taken modulo 360), then rebuilds
     *  the colours. */
    void RotateHue(int Degrees);

    TLumeoPalette Palette{};
    TLumeoColorTable Colors{};
    /** Index 0 is not drawn. */
    bool Transparent = false;
    /** 0..255; 255 (or more) is opaque. */
    int Opacity = 255;
    /** Copying in a bitmap first sizes the sheet to it. */
    bool AutoSize = false;
    /** Percentage, 100 neutral; boards push theirs into the sheets drawn on them. */
    int Brightness = 100;

private:
    std::vector<Byte> pixels_;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<TLumeoColorControl> colorControl1_;
    std::unique_ptr<TLumeoColorControl> colorControl2_;
};

/**
 * Reads a picture file by its content: PNG (signature 0x89 "PNG"), "XYZ1", or else the bitmap's
 * own LoadFromFile (BMP). EReadError for a file shorter than 4 bytes, EFOpenError for one that
 * cannot be opened, the readers' errors, and EInvalidGraphic "位图为空。" when the bitmap is
 * empty afterwards.
 */
void LoadImageFile(TBitmap* Bitmap, const String& FileName);
/** Writes the bitmap by the file name's extension, in any case: ".png", ".xyz", or else the
 *  bitmap's own SaveToFile (BMP). The file is replaced atomically. */
void SaveImageFile(TBitmap* Bitmap, const String& FileName);

/** Sine and cosine of a byte angle (256 steps a full turn), from tables built once. */
double LumeoSin(Byte Angle);
double LumeoCos(Byte Angle);
