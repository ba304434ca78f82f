#include "media/LumeoBoard.h"

#include "media/LumeoSheet.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Bitmap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

// Board pixels are 16-bit words in the byte order the bitmap keeps (little-endian).
static_assert(std::endian::native == std::endian::little);

namespace {

/** A source and a destination range along one axis, cut against both extents. */
struct Run {
    int64_t source;
    int64_t dest;
    int64_t extent;
};

Run cutRun(int64_t source, int64_t dest, int64_t extent, int64_t sourceSize, int64_t destSize) {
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
    return {source, dest, extent};
}

/**
 * The destination columns (or rows) a stretched drawing covers on the board, [first, last),
 * cut proportionally: a cut side shrinks the source extent to extent * remaining / unclipped
 * (at least 1 when the far side is cut). Nothing when no source is left.
 */
std::optional<std::pair<int64_t, int64_t>> cutStretched(int64_t first, int64_t last,
                                                        int64_t boardSize, int64_t sourceExtent) {
    int64_t extent = sourceExtent;
    if (first < 0) {
        const int64_t remaining = last;
        if (remaining <= 0) {
            return std::nullopt;
        }
        extent = extent * remaining / (last - first);
        first = 0;
        if (extent <= 0) {
            return std::nullopt;
        }
    }
    if (last > boardSize) {
        const int64_t remaining = boardSize - first;
        if (remaining <= 0) {
            return std::nullopt;
        }
        extent = std::max<int64_t>(1, extent * remaining / (last - first));
        last = boardSize;
    }
    if (extent <= 0 || first >= last) {
        return std::nullopt;
    }
    return std::pair{first, last};
}

/**
 * For each destination position of [first, last) the source position of the unclipped mapping
 * (nearest neighbour, truncating), keeping only the positions whose source lies in the sheet.
 * The mapping only grows, so what is kept is one range: the first kept position goes to
 * `start`.
 */
std::vector<int> sourceTable(int64_t first, int64_t last, int64_t destOrigin, int64_t destExtent,
                             int64_t sourceOrigin, int64_t sourceExtent, int64_t sheetSize,
                             int64_t& start) {
    std::vector<int> table;
    start = last;
    for (int64_t i = first; i < last; ++i) {
        const int64_t source = (i - destOrigin) * sourceExtent / destExtent + sourceOrigin;
        if (source < 0) {
            continue;
        }
        if (source >= sheetSize) {
            break;
        }
        if (table.empty()) {
            start = i;
        }
        table.push_back(int(source));
    }
    return table;
}

/** Writes a sheet's pixels onto board words: colour lookup, transparency and opacity. */
class SheetPainter {
public:
    explicit SheetPainter(const TLumeoSheet& sheet)
        : colors_(sheet.Colors.data()), transparent_(sheet.Transparent),
          opaque_(sheet.Opacity >= 255) {
        if (!opaque_) {
            const uint64_t alpha = uint64_t(std::max(sheet.Opacity, 0) + 1);
            rest_ = 257 - alpha;
            for (size_t i = 0; i < scaledColors_.size(); ++i) {
                scaledColors_[i] = alpha * lanes(colors_[i]);
            }
        }
    }

    /** count pixels; source pixel i is at source[columns[i]], or source[i] without a table. */
    void paint(uint16_t* dest, const Byte* source, const int* columns, int64_t count) const {
        // One loop per case, so the inner loops carry no tests but the transparency one.
        if (columns == nullptr) {
            paintWith(dest, count, [source](int64_t i) { return source[i]; });
        } else {
            paintWith(dest, count, [source, columns](int64_t i) { return source[columns[i]]; });
        }
    }

private:
    template <class Source>
    void paintWith(uint16_t* dest, int64_t count, Source at) const {
        if (opaque_ && !transparent_) {
            paintLoop<true, false>(dest, count, at);
        } else if (opaque_) {
            paintLoop<true, true>(dest, count, at);
        } else if (!transparent_) {
            paintLoop<false, false>(dest, count, at);
        } else {
            paintLoop<false, true>(dest, count, at);
        }
    }

    template <bool Opaque, bool Transparent, class Source>
    void paintLoop(uint16_t* dest, int64_t count, Source at) const {
        for (int64_t i = 0; i < count; ++i) {
            const Byte index = at(i);
            if (Transparent && index == 0) {
                continue;
            }
            dest[i] = Opaque ? colors_[index] : mix(index, dest[i]);
        }
    }

    // The channels of a 5-6-5 colour in 16-bit lanes of one word (red, green, blue from the
    // top), so one multiply-add mixes all three: no lane can overflow, as 257 * 63 < 65536.
    static uint64_t lanes(uint32_t color) {
        return uint64_t(color >> 11) << 32 | uint64_t((color >> 5) & 63) << 16 | (color & 31);
    }

    /** (a * S + d * D) div 256 per channel, with a = Opacity + 1 and d = 257 - a. */
    uint16_t mix(Byte index, uint32_t board) const {
        const uint64_t sum = scaledColors_[index] + rest_ * lanes(board);
        return uint16_t((sum >> 40 & 0xFF) << 11 | (sum >> 24 & 0xFF) << 5 | (sum >> 8 & 0xFF));
    }

    const uint16_t* colors_;
    bool transparent_;
    bool opaque_;
    uint64_t rest_ = 0;
    std::array<uint64_t, 256> scaledColors_;
};

long nearest(double value) {
    return std::lrint(value);
}

} // namespace

VCL_PUBLISH(TLumeoBoard, "LumeoSheet") {}

TLumeoBoard::TLumeoBoard() : bitmap_(std::make_unique<TBitmap>()) {
    bitmap_->SetPixelFormat(pf16bit);
}

TLumeoBoard::~TLumeoBoard() = default;

int TLumeoBoard::GetWidth() const {
    return bitmap_->Width();
}

int TLumeoBoard::GetHeight() const {
    return bitmap_->Height();
}

void TLumeoBoard::updateStride() {
    // The row step also changes with the width, so it is taken again after any resize.
    const vcl::PixelSurface& surface = bitmap_->surface();
    stride_ = surface.height() >= 2 ? int(surface.rowStep()) : 0;
}

void TLumeoBoard::SetWidth(int W) {
    bitmap_->SetWidth(W);
    updateStride();
}

void TLumeoBoard::SetHeight(int H) {
    bitmap_->SetHeight(H);
    updateStride();
}

void TLumeoBoard::SetSize(int W, int H) {
    if (W != GetWidth() || H != GetHeight()) {
        bitmap_->SetWidth(0);
        bitmap_->SetHeight(0);
        SetWidth(W);
        SetHeight(H);
    }
    Clear();
}

void TLumeoBoard::Clear() {
    const int height = GetHeight();
    const vcl::PixelSurface& surface = bitmap_->surface();
    const size_t rowBytes = size_t(vcl::rowStrideFor(surface.width(), pf16bit));
    // A board without width has rows but no pixel memory.
    for (int y = 0; rowBytes > 0 && y < height; ++y) {
        std::memset(bitmap_->ScanLine(y), 0, rowBytes);
    }
}

Byte* TLumeoBoard::ScanLine(int Row) {
    return bitmap_->ScanLine(0) + ptrdiff_t(Row) * stride_;
}

TCanvas* TLumeoBoard::GetCanvas() {
    return bitmap_->Canvas();
}

void TLumeoBoard::Draw(TCanvas* Canvas, int X, int Y) {
    const int width = GetWidth();
    const int height = GetHeight();
    Canvas->drawSurface(bitmap_->surface(), Rect(0, 0, width - X, height - Y),
                        Rect(X, Y, width, height), Canvas->CopyMode());
}

void TLumeoBoard::StretchDraw(TCanvas* Canvas, const TRect& Rect) {
    Canvas->drawSurface(bitmap_->surface(), ::Rect(0, 0, GetWidth(), GetHeight()), Rect,
                        Canvas->CopyMode());
}

void TLumeoBoard::CopyBoardRect(int X, int Y, TLumeoBoard* Source, const TRect& SrcRect) {
    const Run h = cutRun(SrcRect.Left, X, int64_t(SrcRect.Right) - SrcRect.Left, Source->GetWidth(),
                         GetWidth());
    const Run v = cutRun(SrcRect.Top, Y, int64_t(SrcRect.Bottom) - SrcRect.Top, Source->GetHeight(),
                         GetHeight());
    if (h.extent <= 0 || v.extent <= 0) {
        return;
    }
    // Within one board, rows moving down are copied from the bottom up.
    const bool upward = Source == this && v.dest > v.source;
    for (int64_t i = 0; i < v.extent; ++i) {
        const int64_t y = upward ? v.extent - 1 - i : i;
        const Byte* from = Source->Bitmap()->ScanLine(int(v.source + y)) + 2 * h.source;
        Byte* to = bitmap_->ScanLine(int(v.dest + y)) + 2 * h.dest;
        std::memmove(to, from, size_t(2 * h.extent));
    }
}

void TLumeoBoard::takeBrightness(TLumeoSheet* sheet) const {
    if (sheet->Brightness != Brightness) {
        sheet->Brightness = Brightness;
        sheet->UpdatePalette();
    }
}

void TLumeoBoard::DrawSheet(int X, int Y, TLumeoSheet* Sheet, const TRect& SrcRect) {
    const Run h =
        cutRun(SrcRect.Left, X, int64_t(SrcRect.Right) - SrcRect.Left, Sheet->Width(), GetWidth());
    const Run v =
        cutRun(SrcRect.Top, Y, int64_t(SrcRect.Bottom) - SrcRect.Top, Sheet->Height(), GetHeight());
    if (h.extent <= 0 || v.extent <= 0) {
        return;
    }
    takeBrightness(Sheet);
    const SheetPainter painter(*Sheet);
    for (int64_t y = 0; y < v.extent; ++y) {
        auto* dest = reinterpret_cast<uint16_t*>(bitmap_->ScanLine(int(v.dest + y))) + h.dest;
        const Byte* source = Sheet->ScanLine(int(v.source + y)) + h.source;
        painter.paint(dest, source, nullptr, h.extent);
    }
}

void TLumeoBoard::StretchDrawSheet(const TRect& DestRect, TLumeoSheet* Sheet,
                                   const TRect& SrcRect) {
    const int64_t destWidth = int64_t(DestRect.Right) - DestRect.Left;
    const int64_t destHeight = int64_t(DestRect.Bottom) - DestRect.Top;
    const int64_t sourceWidth = int64_t(SrcRect.Right) - SrcRect.Left;
    const int64_t sourceHeight = int64_t(SrcRect.Bottom) - SrcRect.Top;
    if (destWidth == sourceWidth && destHeight == sourceHeight) {
        DrawSheet(DestRect.Left, DestRect.Top, Sheet, SrcRect);
        return;
    }
    if (destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) {
        return;
    }
    const auto columns = cutStretched(DestRect.Left, DestRect.Right, GetWidth(), sourceWidth);
    const auto rows = cutStretched(DestRect.Top, DestRect.Bottom, GetHeight(), sourceHeight);
    if (!columns || !rows) {
        return;
    }
    takeBrightness(Sheet);
    int64_t firstColumn = 0;
    int64_t firstRow = 0;
    const std::vector<int> columnTable =
        sourceTable(columns->first, columns->second, DestRect.Left, destWidth, SrcRect.Left,
                    sourceWidth, Sheet->Width(), firstColumn);
    const std::vector<int> rowTable =
        sourceTable(rows->first, rows->second, DestRect.Top, destHeight, SrcRect.Top, sourceHeight,
                    Sheet->Height(), firstRow);
    if (columnTable.empty() || rowTable.empty()) {
        return;
    }
    const SheetPainter painter(*Sheet);
    for (size_t i = 0; i < rowTable.size(); ++i) {
        auto* dest = reinterpret_cast<uint16_t*>(bitmap_->ScanLine(int(firstRow + int64_t(i)))) +
                     firstColumn;
        painter.paint(dest, Sheet->ScanLine(rowTable[i]), columnTable.data(),
                      int64_t(columnTable.size()));
    }
}

void TLumeoBoard::DrawSheetZoomed(int CX, int CY, TLumeoSheet* Sheet, const TRect& SrcRect,
                                  int HalfWidth, int HalfHeight, double Zoom) {
    const double w = Zoom * HalfWidth;
    const double h = Zoom * HalfHeight;
    const TRect dest = Rect(int(nearest(CX - w)), int(nearest(CY - h)), int(nearest(CX + w)),
                            int(nearest(CY + h)));
    if (Zoom == 1) {
        DrawSheet(dest.Left, dest.Top, Sheet, SrcRect);
    } else {
        StretchDrawSheet(dest, Sheet, SrcRect);
    }
}
