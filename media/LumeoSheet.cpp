/*
 * Holds paletted pictures as byte indexes and turns their palette into the 5-6-5 table that
 * drawing reads, so a colour change leaves the pixels alone. Loading runs from LoadFromFileAt
 * through LoadImageFile into a scratch bitmap; CopyFromBitmap then takes over indexes and palette
 * and ends in UpdatePalette. UpdatePalette computes Colors from Palette, both colour controls and
 * Brightness. After writing one of these inputs directly, or using a setter with Refresh off, the
 * caller has to run UpdatePalette before the change shows.
 */
#include "media/LumeoSheet.h"

#include "media/LumeoColors.h"
#include "media/LumeoConsts.h"
#include "media/LumeoPng.h"
#include "media/LumeoXyz.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/FileNames.h"
#include "vcl/core/FileStream.h"
#include "vcl/graphics/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

/** A rectangle cut to a sheet of the given size. */
TRect cutToSheet(const TRect& r, int width, int height) {
    // The sides are not put in order afterwards: columns 12..20 on a sheet 10 wide give Left 12
    // and Right 10, so callers must cope with a negative extent.
    return TRect{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, width),
                 std::min(r.Bottom, height)};
}

bool insideSheet(const TRect& r, int width, int height) {
    // Right and Bottom are exclusive, so a rectangle ending exactly at width and height still
    // counts as inside.
    return r.Left >= 0 && r.Top >= 0 && r.Right <= width && r.Bottom <= height;
}

media::LumeoTone toneOf(const TLumeoColorControl& control) {
    // The values go in by position, so their order has to match the fields of media::LumeoTone;
    // blendOf depends on media::LumeoBlend in the same way.
    return {control.ToneRed, control.ToneGreen, control.ToneBlue, control.Saturation};
}

media::LumeoBlend blendOf(const TLumeoColorControl& control) {
    return {control.BlendRed, control.BlendGreen, control.BlendBlue, control.BlendStrength};
}

struct SineTables {
    std::array<double, 256> sine;
    std::array<double, 256> cosine;
};

const SineTables& sineTables() {
    static const SineTables tables = [] {
        SineTables made{};
        for (int i = 0; i < 256; ++i) {
            // One step is pi / 128, which makes 256 steps a full turn: entry 64 is sin(pi / 2) =
            // 1.
            made.sine[size_t(i)] = std::sin(i * std::numbers::pi / 128);
            made.cosine[size_t(i)] = std::cos(i * std::numbers::pi / 128);
        }
        return made;
    }();
    return tables;
}

String lowerAscii(String text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

} // namespace

// TLumeoColorControl

VCL_PUBLISH(TLumeoColorControl, "LumeoSheet") {}

TLumeoColorControl::TLumeoColorControl(TLumeoSheet* Sheet) : Sheet(Sheet) {
    // The field initialisers already hold the neutral values, so SetAll returns at its comparison
    // and Sheet is not touched while it is still being built.
    Reset(false);
}

void TLumeoColorControl::Reset(bool Refresh) {
    SetAll(100, 100, 100, 100, 0, 0, 0, 0, Refresh);
}

void TLumeoColorControl::SetTone(int Red, int Green, int Blue, int Saturation, bool Refresh) {
    SetAll(Red, Green, Blue, Saturation, BlendRed, BlendGreen, BlendBlue, BlendStrength, Refresh);
}

void TLumeoColorControl::SetBlend(int Red, int Green, int Blue, int Strength, bool Refresh) {
    SetAll(ToneRed, ToneGreen, ToneBlue, Saturation, Red, Green, Blue, Strength, Refresh);
}

void TLumeoColorControl::SetAll(int ToneRed, int ToneGreen, int ToneBlue, int Saturation,
                                int BlendRed, int BlendGreen, int BlendBlue, int Strength,
                                bool Refresh) {
    // The parameters hide the fields of the same name, hence this->. The return comes before
    // Refresh is looked at: values stored with Refresh off and then repeated with Refresh on
    // rebuild nothing, so that case needs a direct UpdatePalette.
    if (ToneRed == this->ToneRed && ToneGreen == this->ToneGreen && ToneBlue == this->ToneBlue &&
        Saturation == this->Saturation && BlendRed == this->BlendRed &&
        BlendGreen == this->BlendGreen && BlendBlue == this->BlendBlue &&
        Strength == BlendStrength) {
        return;
    }
    this->ToneRed = ToneRed;
    this->ToneGreen = ToneGreen;
    this->ToneBlue = ToneBlue;
    this->Saturation = Saturation;
    this->BlendRed = BlendRed;
    this->BlendGreen = BlendGreen;
    this->BlendBlue = BlendBlue;
    BlendStrength = Strength;
    if (Refresh) {
        Sheet->UpdatePalette();
    }
}

// TLumeoSheet

VCL_PUBLISH(TLumeoSheet, "LumeoSheet") {}

// The controls keep a plain pointer back to this sheet, which owns them. Colors stays zero until
// the first UpdatePalette.
TLumeoSheet::TLumeoSheet()
    : colorControl1_(new TLumeoColorControl(this)), colorControl2_(new TLumeoColorControl(this)) {}

TLumeoSheet::~TLumeoSheet() = default;

void TLumeoSheet::SetSize(int Width, int Height) {
    Width = std::max(Width, 0);
    Height = std::max(Height, 0);
    if (Width == width_ && Height == height_) {
        return;
    }
    // The old pixels are released before the new block is requested, so the two never occupy
    // memory together. The size is 0 x 0 meanwhile: if assign throws, the sheet is empty but
    // consistent.
    std::vector<Byte>().swap(pixels_);
    width_ = 0;
    height_ = 0;
    pixels_.assign(size_t(Width) * size_t(Height), 0);
    width_ = Width;
    height_ = Height;
}

void TLumeoSheet::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), Byte(0));
    // Colors is zeroed directly while the colour controls and Brightness keep their values, so a
    // stored blend shows again only after UpdatePalette.
    Palette.fill(TPaletteEntry{});
    Colors.fill(0);
}

void TLumeoSheet::FreePixels() {
    // Swapping with a temporary lets the memory go; clear() would keep the capacity.
    std::vector<Byte>().swap(pixels_);
    width_ = 0;
    height_ = 0;
}

void TLumeoSheet::CopyFromBitmap(TBitmap* Bitmap, TPoint Origin) {
    // Checked before anything changes, so a refused bitmap leaves the sheet as it was.
    if (Bitmap->PixelFormat() != pf8bit) {
        throw EInvalidGraphic(ansiFromUtf8(SInvalidImageFormat));
    }
    if (AutoSize) {
        SetSize(Bitmap->Width(), Bitmap->Height());
    }
    // Sheet pixel (x, y) takes bitmap pixel (Origin.X + x, Origin.Y + y) where both exist.
    const vcl::PixelSurface& source = Bitmap->surface();
    // With Origin.X = -3, a bitmap 10 wide and a sheet 8 wide, firstX is 3 and lastX is min(8, 13)
    // = 8: sheet columns 3..7 take bitmap columns 0..4.
    const int firstX = std::max(0, -Origin.X);
    const int firstY = std::max(0, -Origin.Y);
    const int lastX = std::min(width_, source.width() - Origin.X);
    const int lastY = std::min(height_, source.height() - Origin.Y);
    // Without the column test, an empty overlap would hand memcpy a negative length turned into a
    // huge size_t.
    for (int y = firstY; y < lastY && firstX < lastX; ++y) {
        std::memcpy(ScanLine(y) + firstX, source.scanLine(Origin.Y + y) + Origin.X + firstX,
                    size_t(lastX - firstX));
    }
    const auto& entries = source.palette();
    // The palette is taken even when no pixel overlapped, so pixels already on the sheet change
    // colour with it.
    for (size_t i = 0; i < Palette.size(); ++i) {
        Palette[i] = i < entries.size() ? entries[i] : TPaletteEntry{};
    }
    UpdatePalette();
}

void TLumeoSheet::LoadFromFileAt(const String& FileName, TPoint Origin, bool RaiseErrors) {
    Clear();
    if (FileName.empty()) {
        return;
    }
    try {
        // Decoding into a scratch bitmap means a file that fails to load never reaches the sheet's
        // pixels.
        TBitmap scratch;
        LoadImageFile(&scratch, FileName);
        CopyFromBitmap(&scratch, Origin);
    } catch (...) {
        if (RaiseErrors) {
            throw;
        }
        Clear();
    }
}

void TLumeoSheet::MirrorHorizontal() {
    for (int y = 0; y < height_; ++y) {
        std::reverse(ScanLine(y), ScanLine(y) + width_);
    }
}

bool TLumeoSheet::CompareRects(const TRect& A, const TRect& B) const {
    const int width = A.Right - A.Left;
    const int height = A.Bottom - A.Top;
    if (width != B.Right - B.Left || height != B.Bottom - B.Top) {
        return false;
    }
    // Tested before the bounds, so empty rectangles of equal size match even when they lie outside
    // the sheet.
    if (width <= 0 || height <= 0) {
        return true;
    }
    if (!insideSheet(A, width_, height_) || !insideSheet(B, width_, height_)) {
        return false;
    }
    for (int y = 0; y < height; ++y) {
        const Byte* a = pixels_.data() + size_t(A.Top + y) * size_t(width_) + size_t(A.Left);
        const Byte* b = pixels_.data() + size_t(B.Top + y) * size_t(width_) + size_t(B.Left);
        if (std::memcmp(a, b, size_t(width)) != 0) {
            return false;
        }
    }
    return true;
}

// A rectangle wholly outside the sheet has no pixels to fail the test and gives true, here and in
// IsRectFull alike.
bool TLumeoSheet::IsRectEmpty(const TRect& R) const {
    const TRect cut = cutToSheet(R, width_, height_);
    for (int y = cut.Top; y < cut.Bottom; ++y) {
        const Byte* row = pixels_.data() + size_t(y) * size_t(width_);
        // std::max keeps the end from falling before the start when the cut leaves no columns;
        // any_of would otherwise run out of the row.
        if (std::any_of(row + cut.Left, row + std::max(cut.Left, cut.Right),
                        [](Byte c) { return c != 0; })) {
            return false;
        }
    }
    return true;
}

bool TLumeoSheet::IsRectFull(const TRect& R) const {
    const TRect cut = cutToSheet(R, width_, height_);
    for (int y = cut.Top; y < cut.Bottom; ++y) {
        const Byte* row = pixels_.data() + size_t(y) * size_t(width_);
        if (std::any_of(row + cut.Left, row + std::max(cut.Left, cut.Right),
                        [](Byte c) { return c == 0; })) {
            return false;
        }
    }
    return true;
}

void TLumeoSheet::CopyRect(int X, int Y, const TLumeoSheet* Source, const TRect& SrcRect) {
    // 64-bit values keep the sums and differences below from overflowing on extreme int
    // coordinates.
    int64_t sx = SrcRect.Left;
    int64_t sy = SrcRect.Top;
    int64_t w = int64_t(SrcRect.Right) - SrcRect.Left;
    int64_t h = int64_t(SrcRect.Bottom) - SrcRect.Top;
    int64_t dx = X;
    int64_t dy = Y;
    // Clips one axis, moving source and dest together so that pixels stay paired. Source -2, dest
    // 5, extent 10 with sizes 6 and 8: the source cut gives 0, 7 and 8, the source size limits the
    // extent to 6, and the destination leaves 1 pixel, from 0 to 7.
    auto cut = [](int64_t& source, int64_t& dest, int64_t& extent, int64_t sourceSize,
                  int64_t destSize) {
        if (source < 0) {
            dest -= source;
            extent += source;
            source = 0;
        }
        extent = std::min(extent, sourceSize - source);
        if (dest < 0) {
            source -= dest;
            extent += dest;
            dest = 0;
        }
        extent = std::min(extent, destSize - dest);
    };
    cut(sx, dx, w, Source->width_, width_);
    cut(sy, dy, h, Source->height_, height_);
    if (w <= 0 || h <= 0) {
        return;
    }
    // Copying within one sheet reads from a copy of the source rows.
    std::vector<Byte> held;
    const Byte* from = Source->pixels_.data();
    int64_t fromStride = Source->width_;
    // Overlapping areas would otherwise overwrite rows not yet read. The copy is packed, so its
    // stride is w and its origin 0, 0.
    if (Source == this) {
        held.resize(size_t(w * h));
        for (int64_t y = 0; y < h; ++y) {
            std::memcpy(held.data() + y * w, from + (sy + y) * fromStride + sx, size_t(w));
        }
        from = held.data();
        fromStride = w;
        sx = 0;
        sy = 0;
    }
    for (int64_t y = 0; y < h; ++y) {
        const Byte* source = from + (sy + y) * fromStride + sx;
        Byte* dest = pixels_.data() + (dy + y) * width_ + dx;
        // The source's flag decides, not this sheet's. Indexes are copied without looking at
        // either palette, so they show in this sheet's colours.
        if (Source->Transparent) {
            for (int64_t x = 0; x < w; ++x) {
                if (source[x] != 0) {
                    dest[x] = source[x];
                }
            }
        } else {
            std::memcpy(dest, source, size_t(w));
        }
    }
}

void TLumeoSheet::UpdatePalette() {
    const media::LumeoColorSettings settings{toneOf(*colorControl1_), toneOf(*colorControl2_),
                                             blendOf(*colorControl1_), blendOf(*colorControl2_),
                                             Brightness};
    // Palette is only read here, so repeated calls do not pile up tone or brightness changes.
    for (size_t i = 0; i < Palette.size(); ++i) {
        Colors[i] = media::lumeoColorOf(Palette[i], settings);
    }
}

void TLumeoSheet::RotateHue(int Degrees) {
    if (Degrees != 0) {
        // This rewrites Palette itself, so successive turns add up. Entry 0, the index transparent
        // sheets leave out, keeps its colour.
        for (size_t i = 1; i < Palette.size(); ++i) {
            Palette[i] = media::lumeoRotateHue(Palette[i], Degrees);
        }
    }
    UpdatePalette();
}

// Picture files

void LoadImageFile(TBitmap* Bitmap, const String& FileName) {
    uint8_t magic[4];
    {
        // The inner scope closes this handle before a reader opens the file again by name.
        TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
        file.ReadBuffer(magic, 4);
    }
    if (magic[0] == 0x89 && magic[1] == 'P' && magic[2] == 'N' && magic[3] == 'G') {
        readPngFile(Bitmap, FileName);
    } else if (std::memcmp(magic, "XYZ1", 4) == 0) {
        readXyzFile(Bitmap, FileName);
    } else {
        Bitmap->LoadFromFile(FileName);
    }
    if (Bitmap->Empty()) {
        throw EInvalidGraphic(ansiFromUtf8(SBitmapEmpty));
    }
}

void SaveImageFile(TBitmap* Bitmap, const String& FileName) {
    // Only the lowered copy is compared; the writers get the file name unchanged. Saving goes by
    // extension while LoadImageFile goes by content.
    const String extension = lowerAscii(ExtractFileExt(FileName));
    if (extension == ".png") {
        writePngFile(Bitmap, FileName);
    } else if (extension == ".xyz") {
        writeXyzFile(Bitmap, FileName);
    } else {
        Bitmap->SaveToFile(FileName);
    }
}

// Sine and cosine tables

double LumeoSin(Byte Angle) {
    // A Byte cannot index outside the 256 entries, and angle sums wrap when converted: 200 + 100
    // becomes 44.
    return sineTables().sine[Angle];
}

double LumeoCos(Byte Angle) {
    return sineTables().cosine[Angle];
}
