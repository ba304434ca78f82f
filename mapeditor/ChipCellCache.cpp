/*
 * Keeps chips and start-position marks as ready pixel cells, so that repeated drawing is mostly
 * copying memory. A Painter picks the variant for its size and sheet, prepares a chip on first use
 * by drawing it on the scratch board, and copies or mixes the kept cell from then on. What cannot
 * be prepared is drawn directly by the graphic or the marks. The follow method compares the
 * graphic with the kept Source and empties the variants when something changed; a Painter does not
 * check this itself, so follow has to come before it.
 */
#include "mapeditor/ChipCellCache.h"

#include "data/EditorMode.h"
#include "data/GR_ChipSet.h"
#include "data/StartPos.h"
#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

using Coverage = ChipCellCache::Coverage;
constexpr Coverage coversNothing = ChipCellCache::CoversNothing;
constexpr Coverage coversSome = ChipCellCache::CoversSome;
constexpr Coverage coversAll = ChipCellCache::CoversAll;
constexpr Integer chipIDLimit = ChipCellCache::ChipIDLimit;
// A size's position here is its index in variants_ and markCells_, and copyTo's switch names the
// same sizes; a new size has to be added in both places.
constexpr std::array<int, 4> cellSizes{32, 16, 8, 4};
/** The columns of the mark strips: four start positions and the general event mark. */
constexpr int markColumns = 5;
/** The opacity the marks are drawn dimmed with. */
constexpr int dimmedMarkOpacity = 128;

int sizeIndex(int size) {
    const auto found = std::find(cellSizes.begin(), cellSizes.end(), size);
    return found == cellSizes.end() ? -1 : int(found - cellSizes.begin());
}

/** Where a board's pixels lie, taken once per drawing. */
struct BoardPixels {
    // A board without pixels has no rows to point at; every cell is clipped away on it.
    explicit BoardPixels(TLumeoBoard& board)
        : first(board.GetWidth() > 0 && board.GetHeight() > 0 ? board.ScanLine(0) : nullptr),
          stride(board.Stride()), width(first != nullptr ? board.GetWidth() : 0),
          height(first != nullptr ? board.GetHeight() : 0) {}
    BoardPixels(Byte* firstRow, ptrdiff_t rowStride, int boardWidth, int boardHeight)
        : first(firstRow), stride(rowStride), width(boardWidth), height(boardHeight) {}

    uint16_t* row(int y) const {
        // The stride is signed and multiplied as ptrdiff_t, so rows that run backwards in memory
        // are reached as well.
        return reinterpret_cast<uint16_t*>(first + ptrdiff_t(y) * stride);
    }

    Byte* first;
    ptrdiff_t stride;
    int width;
    int height;
};

/** The rows and columns of a size x size cell at (x, y) that lie on the board. */
struct Clip {
    // The bounds are relative to the cell. On a board 640 wide, a 32-pixel cell at x = -10 keeps
    // columns 10 to 31, and one at x = 630 keeps columns 0 to 9. A cell wholly outside gets left
    // >= right or top >= bottom, which empty reports.
    Clip(const BoardPixels& board, int x, int y, int size)
        : left(std::max(0, -x)), right(std::min(size, board.width - x)), top(std::max(0, -y)),
          bottom(std::min(size, board.height - y)) {}

    bool empty() const { return left >= right || top >= bottom; }
    bool whole(int size) const { return left == 0 && top == 0 && right == size && bottom == size; }

    int left;
    int right;
    int top;
    int bottom;
};

void fillCell(const BoardPixels& board, int x, int y, int size, uint16_t value) {
    const Clip clip(board, x, y, size);
    if (clip.empty()) {
        return;
    }
    for (int row = clip.top; row < clip.bottom; ++row) {
        std::fill(board.row(y + row) + x + clip.left, board.row(y + row) + x + clip.right, value);
    }
}

template <int Size>
void copyWholeCell(const uint16_t* pixels, const BoardPixels& board, int x, int y) {
    // There is no clipping here: the caller must know that the whole cell lies on the board. The
    // fixed Size gives memcpy a constant length.
    for (int row = 0; row < Size; ++row) {
        std::memcpy(board.row(y + row) + x, pixels + row * Size, Size * sizeof(uint16_t));
    }
}

// The sheets' mixing of a colour S into the board's D at an opacity, (a * S + d * D) div 256
// per 5-6-5 channel with a = opacity + 1 and d = 257 - a, all three channels in one word.
uint64_t lanes(uint32_t color) {
    // Red starts at bit 32, green at bit 16 and blue at bit 0. The two weights add up to 257, so a
    // lane reaches at most 63 * 257 = 16191 and never carries into the next one.
    return uint64_t(color >> 11) << 32 | uint64_t((color >> 5) & 63) << 16 | (color & 31);
}

uint16_t mixed(uint64_t scaledColor, uint64_t rest, uint32_t board) {
    const uint64_t sum = scaledColor + rest * lanes(board);
    // Each shift is the lane's start plus 8, which divides by 256. At opacity 128 the weights are
    // 129 and 128: a red of 31 over 0 gives 3999 div 256 = 15.
    return uint16_t((sum >> 40 & 0xFF) << 11 | (sum >> 24 & 0xFF) << 5 | (sum >> 8 & 0xFF));
}

} // namespace

/** A prepared picture: its pixels, where it draws and how much of its cell that is. */
struct CellView {
    int size;
    const uint16_t* pixels;
    const uint8_t* drawn;
    Coverage coverage;

    /** Copies the drawn pixels to (x, y) of the board. */
    void copyTo(const BoardPixels& board, int x, int y) const {
        const Clip clip(board, x, y, size);
        if (coverage == coversNothing || clip.empty()) {
            return;
        }
        // The fast path ignores the drawn marks and the clip, so it needs both full coverage and a
        // cell entirely on the board.
        if (coverage == coversAll && clip.whole(size)) {
            switch (size) {
            case 32:
                return copyWholeCell<32>(pixels, board, x, y);
            case 16:
                return copyWholeCell<16>(pixels, board, x, y);
            case 8:
                return copyWholeCell<8>(pixels, board, x, y);
            case 4:
                return copyWholeCell<4>(pixels, board, x, y);
            default:
                break;
            }
        }
        for (int row = clip.top; row < clip.bottom; ++row) {
            uint16_t* dest = board.row(y + row) + x;
            const size_t from = size_t(row) * size_t(size);
            for (int column = clip.left; column < clip.right; ++column) {
                if (drawn[from + size_t(column)] != 0) {
                    dest[column] = pixels[from + size_t(column)];
                }
            }
        }
    }

    /** Mixes the drawn pixels into (x, y) of the board at the opacity. */
    void mixInto(const BoardPixels& board, int x, int y, int opacity) const {
        const Clip clip(board, x, y, size);
        if (coverage == coversNothing || clip.empty()) {
            return;
        }
        // At 255 the weights are 256 and 1, which yields the picture's colour exactly; at 0 they
        // are 1 and 256, which leaves the board as it was. The opacity must not exceed 256, or the
        // unsigned rest wraps around.
        const uint64_t alpha = uint64_t(std::max(opacity, 0) + 1);
        const uint64_t rest = 257 - alpha;
        for (int row = clip.top; row < clip.bottom; ++row) {
            uint16_t* dest = board.row(y + row) + x;
            const size_t from = size_t(row) * size_t(size);
            for (int column = clip.left; column < clip.right; ++column) {
                if (drawn[from + size_t(column)] != 0) {
                    dest[column] =
                        mixed(alpha * lanes(pixels[from + size_t(column)]), rest, dest[column]);
                }
            }
        }
    }
};

struct ChipCellCache::Cell {
    int size = 0;
    std::vector<uint16_t> pixels;
    /** 1 where the picture draws. */
    std::vector<uint8_t> drawn;
    Coverage coverage = coversNothing;

    /** Draws Picture (onto a board at (0, 0)) over black and over white and keeps what both
     *  backgrounds agree on. */
    template <class Picture>
    void take(TLumeoBoard& scratch, int cellSize, Picture&& picture) {
        size = cellSize;
        const size_t area = size_t(size) * size_t(size);
        // The scratch board gets the cell's size before its pixel address is taken, since the rows
        // are addressed through that.
        scratch.SetSize(size, size);
        std::array<std::vector<uint16_t>, 2> shown;
        for (size_t background = 0; background < shown.size(); ++background) {
            const BoardPixels board(scratch);
            for (int y = 0; y < size; ++y) {
                std::fill(board.row(y), board.row(y) + size, background == 0 ? 0x0000 : 0xFFFF);
            }
            picture();
            shown[background].resize(area);
            for (int y = 0; y < size; ++y) {
                std::copy(board.row(y), board.row(y) + size,
                          shown[background].begin() + ptrdiff_t(y) * size);
            }
        }
        // What the picture leaves undrawn is kept 0, so that a masked copy can or it in.
        pixels = shown[0];
        drawn.resize(area);
        size_t count = 0;
        for (size_t i = 0; i < area; ++i) {
            // A pixel the picture draws looks the same in both passes, while an untouched one
            // shows 0x0000 and then 0xFFFF. This holds for opaque drawing only: a translucent
            // pixel would mix with both backgrounds, differ, and count as undrawn.
            drawn[i] = shown[0][i] == shown[1][i] ? 1 : 0;
            pixels[i] = drawn[i] != 0 ? pixels[i] : 0;
            count += drawn[i];
        }
        coverage = count == 0 ? coversNothing : count == area ? coversAll : coversSome;
    }

    CellView view() const { return {size, pixels.data(), drawn.data(), coverage}; }
};

struct ChipCellCache::Variant {
    explicit Variant(int cellSize) : size(cellSize), area(size_t(cellSize) * size_t(cellSize)) {
        for (auto& ids : slots) {
            // The tables have their full length from the start, so an ID from 0 up to the limit
            // can be looked up without a size check, and they do not move when cells are added.
            ids.assign(chipIDLimit, -1);
        }
    }

    int size;
    size_t area;
    /** Without and with transparency, by chip ID: the prepared chip's slot times 4 plus its
     *  coverage (one look-up gives both), or -1. */
    std::array<std::vector<int32_t>, 2> slots;
    /** Each slot's pixels, drawn marks and kept-pixel masks (0xFFFF where it draws
     *  nothing), one after the other, and its coverage. */
    std::vector<uint16_t> pixels;
    std::vector<uint8_t> drawn;
    std::vector<uint16_t> keep;
    std::vector<Coverage> coverage;

    // Pixels, drawn marks and masks each grow by one cell area and coverage by one entry, which
    // keeps slot * area valid in all of them. With the masks, (board & keep) | pixels gives the
    // chip's pixel where it draws and the board's elsewhere. Returns the new slot.
    int32_t add(const Cell& cell) {
        pixels.insert(pixels.end(), cell.pixels.begin(), cell.pixels.end());
        drawn.insert(drawn.end(), cell.drawn.begin(), cell.drawn.end());
        for (const uint8_t d : cell.drawn) {
            keep.push_back(d != 0 ? 0 : 0xFFFF);
        }
        coverage.push_back(cell.coverage);
        return int32_t(coverage.size() - 1);
    }
    // The view points into the vectors and owns nothing; a later add may move them, so a view is
    // taken after the last add.
    CellView view(int32_t slot) const {
        return {size, pixels.data() + size_t(slot) * area, drawn.data() + size_t(slot) * area,
                coverage[size_t(slot)]};
    }
    void clear() {
        // The IDs are reset together with the stores, because an old entry would name a slot that
        // is gone. The Variant itself and the length of its tables remain.
        for (auto& ids : slots) {
            std::fill(ids.begin(), ids.end(), -1);
        }
        pixels.clear();
        drawn.clear();
        keep.clear();
        coverage.clear();
    }
};

struct ChipCellCache::Source {
    TVekChipSetGraphic* graphic = nullptr;
    const void* chipSet = nullptr;
    int width = 0;
    int height = 0;
    std::vector<Byte> pixels;
    std::vector<Byte> dimmedPixels;
    TLumeoColorTable colors{};
    TLumeoColorTable dimmedColors{};

    static std::vector<Byte> pixelsOf(const TLumeoSheet* sheet) {
        if (sheet == nullptr) {
            return {};
        }
        const Byte* first = sheet->Pixels();
        // Sheets hold one byte per pixel, and the rows are read as lying directly one after the
        // other.
        return std::vector<Byte>(first, first + size_t(sheet->Width()) * size_t(sheet->Height()));
    }

    static bool samePixels(const std::vector<Byte>& kept, const TLumeoSheet* sheet) {
        if (sheet == nullptr) {
            return kept.empty();
        }
        const size_t count = size_t(sheet->Width()) * size_t(sheet->Height());
        // The sizes are compared first, so memcmp never reads past the kept copy.
        return kept.size() == count && std::memcmp(kept.data(), sheet->Pixels(), count) == 0;
    }

    bool matches(TVekChipSetGraphic* g) const {
        // Contents are compared and not only addresses, so pixels or colours changed in place are
        // noticed too. The cheap tests stand first, and the pixel comparison runs only when they
        // all agree.
        const TLumeoSheet* picture = g->Picture();
        const TLumeoSheet* dimmed = g->DimmedPicture();
        return graphic == g && chipSet == g->ChipSet && width == picture->Width() &&
               height == picture->Height() && colors == picture->Colors &&
               (dimmed == nullptr || dimmedColors == dimmed->Colors) &&
               samePixels(pixels, picture) && samePixels(dimmedPixels, dimmed);
    }

    void take(TVekChipSetGraphic* g) {
        graphic = g;
        chipSet = g->ChipSet;
        width = g->Picture()->Width();
        height = g->Picture()->Height();
        pixels = pixelsOf(g->Picture());
        dimmedPixels = pixelsOf(g->DimmedPicture());
        colors = g->Picture()->Colors;
        // Without a dimmed picture the colours stay as the fresh Source had them, and matches
        // leaves them out of the comparison.
        if (g->DimmedPicture() != nullptr) {
            dimmedColors = g->DimmedPicture()->Colors;
        }
    }
};

ChipCellCache::ChipCellCache()
    : source_(std::make_unique<Source>()), scratch_(std::make_unique<TLumeoBoard>()) {}

ChipCellCache::~ChipCellCache() = default;

void ChipCellCache::clear() {
    for (auto& variant : variants_) {
        if (variant) {
            variant->clear();
        }
    }
    *source_ = Source();
}

void ChipCellCache::follow(TVekChipSetGraphic* graphic) {
    if (graphic == nullptr || source_->matches(graphic)) {
        return;
    }
    // Cells are found by chip ID alone, so those of the previous graphic must go before the new
    // one is taken. A null graphic leaves the cache as it is.
    clear();
    source_->take(graphic);
}

ChipCellCache::Variant* ChipCellCache::variantFor(int size, bool dimmed) {
    const int index = sizeIndex(size);
    if (index < 0) {
        return nullptr;
    }
    // Undimmed and dimmed variants alternate: size 16 has index 1, so its dimmed variant is number
    // 3. Other sizes get null and are drawn directly.
    std::unique_ptr<Variant>& variant = variants_[size_t(index) * 2 + (dimmed ? 1 : 0)];
    if (!variant) {
        variant = std::make_unique<Variant>(size);
    }
    return variant.get();
}

const ChipCellCache::Cell& ChipCellCache::markCell(TStartPosMark* marks, int size, int column) {
    // Mark cells belong to one marks object, told apart by address; another one drops them all.
    // The resize then fills the table with null pointers, or does nothing when it already has its
    // length.
    if (marks != marks_) {
        marks_ = marks;
        markCells_.clear();
    }
    markCells_.resize(cellSizes.size() * markColumns);
    // Size 8 with column 4 is entry 2 * 5 + 4 = 14 of 20. Neither value is checked here, so the
    // caller must have done it.
    std::unique_ptr<Cell>& cell = markCells_[size_t(sizeIndex(size) * markColumns + column)];
    if (!cell) {
        cell = std::make_unique<Cell>();
        // The mark is drawn undimmed, as take needs opaque pixels; the dimming follows when the
        // cell is mixed in.
        cell->take(*scratch_, size,
                   [&] { marks->Draw(scratch_.get(), 0, 0, column, size, false); });
    }
    return *cell;
}

ChipCellCache::Painter::Painter(ChipCellCache& cache, TVekChipSetGraphic* graphic,
                                TLumeoBoard* board, int size, bool dimmed)
    : cache_(cache), graphic_(graphic), board_(board), size_(size), dimmed_(dimmed) {
    // The pixel address is taken once for the painter's life, so the board must not be resized
    // while the painter is in use.
    const BoardPixels pixels(*board);
    first_ = pixels.first;
    stride_ = pixels.stride;
    width_ = pixels.width;
    height_ = pixels.height;
    // The dimmed sheet counts only in editor mode and when it exists. Otherwise the chips come
    // from the normal picture, and the undimmed variant is used even if dimming was asked for.
    const bool dimmedSource = dimmed && InEditorMode() && graphic->DimmedPicture() != nullptr;
    sheet_ = dimmedSource ? graphic->DimmedPicture() : graphic->Picture();
    // As the sheets take it: opaque from 255 on, nothing below 0.
    opacity_ = sheet_->Opacity >= 255 ? 255 : std::max(sheet_->Opacity, 0);
    // Cells are kept for brightness 100 only; at any other value drawChipSlowly leaves the chip to
    // the graphic. Translucent sheets share the opaque cells through prepared_ and are mixed while
    // drawing, so variant_ is set for opaque ones alone.
    if (board->Brightness == 100) {
        prepared_ = cache.variantFor(size, dimmedSource);
        variant_ = opacity_ == 255 ? prepared_ : nullptr;
    }
    takeVariant();
}

void ChipCellCache::Painter::takeVariant() {
    if (prepared_ == nullptr) {
        return;
    }
    // These are plain copies of the vectors' addresses, which an add can make stale; they are
    // therefore taken again after each new cell.
    slots_ = {prepared_->slots[0].data(), prepared_->slots[1].data()};
    pixels_ = prepared_->pixels.data();
    keep_ = prepared_->keep.data();
    area_ = prepared_->area;
}

void ChipCellCache::Painter::drawChipSlowly(int x, int y, Integer chipID, bool transparent,
                                            std::optional<uint16_t> background) {
    const BoardPixels board(first_, stride_, width_, height_);
    // A cell outside its layer (-1) or past the chip table shows no chip.
    const bool drawsNothing = chipID < 0 || chipID >= chipIDLimit;
    // The background is filled first here, since the chip is drawn over it, and it is filled even
    // where there is no chip to show.
    if (prepared_ == nullptr || drawsNothing) {
        if (background) {
            fillCell(board, x, y, size_, *background);
        }
        if (!drawsNothing) {
            graphic_->SetTransparent(transparent);
            graphic_->DrawChip(board_, x, y, size_, dimmed_, chipID, 0);
        }
        return;
    }
    // The reference stays valid across the add below, which extends the pixel stores but not the
    // ID tables.
    int32_t& entry = prepared_->slots[transparent ? 1 : 0][size_t(chipID)];
    if (entry < 0) {
        // Chips are prepared opaque, whatever the opacity they are drawn with.
        const bool wasTransparent = graphic_->Picture()->Transparent;
        const int opacity = std::exchange(sheet_->Opacity, 255);
        graphic_->SetTransparent(transparent);
        Cell cell;
        cell.take(*cache_.scratch_, size_, [&] {
            graphic_->DrawChip(cache_.scratch_.get(), 0, 0, size_, dimmed_, chipID, 0);
        });
        // Transparency and opacity belong to the graphic's own sheets, so both go back to their
        // former values before anything else draws with them.
        graphic_->SetTransparent(wasTransparent);
        sheet_->Opacity = opacity;
        // Slot 5 with a coverage value of 2 is stored as 22, and 22 >> 2 gives 5 again. The
        // coverage has to stay below 4 to fit its two bits.
        entry = prepared_->add(cell) << 2 | int32_t(cell.coverage);
        takeVariant();
    }
    const CellView cell = prepared_->view(entry >> 2);
    const bool translucent = opacity_ < 255;
    // Mixed, every pixel of the cell shows the background; copied, those the chip draws hide it.
    if (background && (translucent || cell.coverage != coversAll)) {
        fillCell(board, x, y, size_, *background);
    }
    if (translucent) {
        cell.mixInto(board, x, y, opacity_);
    } else {
        cell.copyTo(board, x, y);
    }
}

void ChipCellCache::Painter::drawDimmedMark(TStartPosMark* marks, int x, int y, int column) {
    // These tests also guard markCell, whose index would leave its table for an unknown size or
    // column. At other brightness values the marks draw and dim themselves.
    if (sizeIndex(size_) < 0 || column < 0 || column >= markColumns || board_->Brightness != 100) {
        marks->Draw(board_, x, y, column, size_, true);
        return;
    }
    const BoardPixels board(first_, stride_, width_, height_);
    cache_.markCell(marks, size_, column).view().mixInto(board, x, y, dimmedMarkOpacity);
}
