#pragma once

#include "vcl/core/SystemTypes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

class TLumeoBoard;
class TLumeoSheet;
class TStartPosMark;
class TVekChipSetGraphic;

/**
 * Calls Draw with std::integral_constant<int, Size> for Size, a cell size of 32, 16, 8 or 4:
 * drawing code made for the size. Answers false, calling nothing, for another size.
 */
template <class Draw>
bool withCellSize(int size, Draw&& draw) {
    switch (size) {
    case 32:
        draw(std::integral_constant<int, 32>{});
        return true;
    case 16:
        draw(std::integral_constant<int, 16>{});
        return true;
    case 8:
        draw(std::integral_constant<int, 8>{});
        return true;
    case 4:
        draw(std::integral_constant<int, 4>{});
        return true;
    default:
        return false;
    }
}

/**
 * The chips of a tile set picture and the event marks drawn once per cell size and kept, so
 * that the map views copy prepared pixels instead of composing every chip from its picture on
 * every paint.
 *
 * A Painter draws exactly what TVekChipSetGraphic::DrawChip draws at animation frame 0, and
 * what TStartPosMark::Draw draws dimmed: each picture is drawn once at full opacity over black
 * and over white; the pixels both backgrounds agree on are the picture's, the others are left
 * out, and a dimmed mark is mixed with the board as the sheets mix. A chip of a translucent
 * sheet (opacity below 255) is its prepared picture mixed with the board at the sheet's
 * opacity, as the sheet mixes each pixel it draws (every chip draws each pixel of its cell at
 * most once). Chips of another cell size, or for a board of another brightness than 100, go
 * straight to the graphic.
 *
 * follow forgets the prepared chips when the graphic shows another picture, palette or tile
 * set; the views call it before each redraw and scroll.
 */
class ChipCellCache {
public:
    ChipCellCache();
    ~ChipCellCache();
    ChipCellCache(const ChipCellCache&) = delete;
    ChipCellCache& operator=(const ChipCellCache&) = delete;

    void follow(TVekChipSetGraphic* graphic);
    /** Forgets every prepared chip. */
    void clear();

    /** A picture prepared for one cell size: its pixels and which of them it draws. */
    struct Cell;
    /** The prepared chips of one cell size, from the plain or the dimmed picture. */
    struct Variant;

    /** How much of its cell a prepared picture draws. */
    enum Coverage : uint8_t { CoversNothing, CoversSome, CoversAll };
    /** DrawChip draws nothing from this chip ID on. */
    static constexpr Integer ChipIDLimit = 20000;

    /**
     * Draws chips of one graphic at one cell size onto one board, for a run of cells during
     * which none of the three changes.
     */
    class Painter {
    public:
        Painter(ChipCellCache& cache, TVekChipSetGraphic* graphic, TLumeoBoard* board, int size,
                bool dimmed);
        Painter(const Painter&) = delete;
        Painter& operator=(const Painter&) = delete;

        /**
         * Draws the chip in the cell at (x, y) with or without transparency. With a background
         * (a 5-6-5 colour), the chip is drawn over the cell filled with it. A Size other than 0
         * must be the painter's cell size; the copy is then made for that size alone.
         */
        template <int Size = 0>
        [[gnu::always_inline]] void drawChip(int x, int y, Integer chipID, bool transparent,
                                             std::optional<uint16_t> background = {}) {
            // Inline, the usual case: a prepared chip filling a whole cell on the board, or
            // drawing nothing over nothing to show.
            if (variant_ != nullptr && chipID >= 0 && chipID < ChipIDLimit) {
                const int32_t entry = slots_[transparent ? 1 : 0][chipID];
                if (entry >= 0) {
                    const auto coverage = Coverage(entry & 3);
                    const auto slot = size_t(entry >> 2);
                    if (coverage == CoversNothing && !background) {
                        return;
                    }
                    const int size = Size != 0 ? Size : size_;
                    const size_t area = Size != 0 ? size_t(Size) * Size : area_;
                    if (coverage != CoversNothing && x >= 0 && y >= 0 && x <= width_ - size &&
                        y <= height_ - size && (coverage == CoversAll || !background)) {
                        const uint16_t* keep =
                            coverage == CoversAll ? nullptr : keep_ + slot * area;
                        if constexpr (Size != 0) {
                            copyRows<Size>(pixels_ + slot * area, keep, x, y);
                        } else {
                            copyWholeCell(pixels_ + slot * area, keep, x, y);
                        }
                        return;
                    }
                }
            }
            drawChipSlowly(x, y, chipID, transparent, background);
        }
        /**
         * Draws a row of Count cells of size Size from (x, y) rightwards as drawChip draws
         * them one by one: in each the chip of Lower[i] from LowerChips without transparency
         * over Background, then the chip of Upper[i] from UpperChips with transparency. Both
         * painters are of one board and of cell size Size; they are one painter, or painters
         * of different pictures (each keeps the arrays of its own).
         */
        template <int Size>
        static void drawCellRow(Painter& lowerChips, Painter& upperChips, int x, int y,
                                const Word* lower, const Word* upper, int count,
                                uint16_t background) {
            // A translucent upper layer is mixed over the finished lower chips.
            const bool mixUpper = upperChips.translucent();
            std::vector<int>& missed = lowerChips.missed_;
            missed.clear();
            drawLayerRow<Size>(lowerChips, upperChips, x, y, lower, mixUpper ? nullptr : upper,
                               count, missed);
            for (const int i : missed) {
                lowerChips.drawChip<Size>(x + i * Size, y, lower[i], false, background);
                if (!mixUpper) {
                    upperChips.drawChip<Size>(x + i * Size, y, upper[i], true);
                }
            }
            if (mixUpper) {
                missed.clear();
                upperChips.mixRow<Size>(x, y, upper, count, missed);
                for (const int i : missed) {
                    upperChips.drawChip<Size>(x + i * Size, y, upper[i], true);
                }
            }
        }
        /** Whether the chips are mixed with the board (the sheet is translucent). */
        bool translucent() const { return opacity_ < 255; }
        /** Draws mark Column of the marks dimmed in the cell at (x, y). */
        void drawDimmedMark(TStartPosMark* marks, int x, int y, int column);

    private:
        /**
         * The prepared chips of a row, both opaque: in each cell the lower chip, then the
         * upper one (none without Upper). First the prepared chips of the whole row are looked
         * up, then they are copied, with no test per cell but the one for a chip that draws
         * nothing. A cell this cannot draw from prepared chips that cover it (a chip not
         * prepared yet, a lower chip leaving pixels undrawn, a cell not wholly on the board) is
         * left as it is and its index is appended to Missed, for drawChip.
         */
        template <int Size>
        static void drawLayerRow(Painter& lowerChips, Painter& upperChips, int x, int y,
                                 const Word* lower, const Word* upper, int count,
                                 std::vector<int>& missed) {
            const bool rowOnBoard = lowerChips.variant_ != nullptr &&
                                    (upper == nullptr || upperChips.variant_ != nullptr) &&
                                    y >= 0 && y <= lowerChips.height_ - Size;
            constexpr size_t area = size_t(Size) * Size;
            std::vector<const uint16_t*>& lowerCells = lowerChips.lowerCells_;
            std::vector<UpperCell>& upperCells = lowerChips.upperCells_;
            lowerCells.resize(size_t(std::max(count, 0)));
            upperCells.resize(size_t(std::max(count, 0)));
            const int32_t* lowerSlots = lowerChips.slots_[0];
            const int32_t* upperSlots = upperChips.slots_[1];
            const int width = lowerChips.width_;
            size_t uppers = 0;
            for (int i = 0; i < count; ++i) {
                const int cellX = x + i * Size;
                const int32_t lowerEntry = lower[i] < ChipIDLimit ? lowerSlots[lower[i]] : -1;
                const int32_t upperEntry =
                    upper == nullptr ? int32_t(CoversNothing)
                                     : (upper[i] < ChipIDLimit ? upperSlots[upper[i]] : -1);
                if (!rowOnBoard || lowerEntry < 0 || Coverage(lowerEntry & 3) != CoversAll ||
                    upperEntry < 0 || cellX < 0 || cellX > width - Size) {
                    missed.push_back(i);
                    lowerCells[size_t(i)] = nullptr;
                    continue;
                }
                lowerCells[size_t(i)] = lowerChips.pixels_ + size_t(lowerEntry >> 2) * area;
                // Every upper chip is written down; only one that draws something is kept.
                const auto upperCoverage = Coverage(upperEntry & 3);
                const size_t upperSlot = size_t(upperEntry >> 2) * area;
                upperCells[uppers] = {cellX, upperChips.pixels_ + upperSlot,
                                      upperCoverage == CoversAll ? nullptr
                                                                 : upperChips.keep_ + upperSlot};
                uppers += upperCoverage != CoversNothing ? 1 : 0;
            }
            for (int i = 0; i < count; ++i) {
                if (lowerCells[size_t(i)] != nullptr) {
                    lowerChips.copyRows<Size>(lowerCells[size_t(i)], nullptr, x + i * Size, y);
                }
            }
            for (size_t i = 0; i < uppers; ++i) {
                lowerChips.copyRows<Size>(upperCells[i].pixels, upperCells[i].keep, upperCells[i].x,
                                          y);
            }
        }
        /**
         * For a painter of a translucent sheet: mixes the chips of Chips[i] with transparency
         * into a row of Count cells of size Size (the painter's) from (x, y) rightwards. A cell
         * whose chip is not prepared yet or that does not lie wholly on the board is left as
         * it is and its index appended to Missed, for drawChip.
         */
        template <int Size>
        void mixRow(int x, int y, const Word* chips, int count, std::vector<int>& missed) {
            const bool rowOnBoard = prepared_ != nullptr && y >= 0 && y <= height_ - Size;
            constexpr size_t area = size_t(Size) * Size;
            for (int i = 0; i < count; ++i) {
                const int cellX = x + i * Size;
                const int32_t entry = chips[i] < ChipIDLimit ? slots_[1][chips[i]] : -1;
                if (!rowOnBoard || entry < 0 || cellX < 0 || cellX > width_ - Size) {
                    missed.push_back(i);
                    continue;
                }
                const auto coverage = Coverage(entry & 3);
                const size_t slot = size_t(entry >> 2) * area;
                if (coverage != CoversNothing) {
                    mixRows<Size>(pixels_ + slot, keep_ + slot, cellX, y);
                }
            }
        }
        void drawChipSlowly(int x, int y, Integer chipID, bool transparent,
                            std::optional<uint16_t> background);
        /** The variant's arrays, taken again after every chip prepared. */
        void takeVariant();

        /** A whole cell's rows: every pixel, or (with Keep, 0xFFFF where the chip draws
         *  nothing and 0 where it draws) the pixels the chip draws, without a branch. */
        template <int Size>
        [[gnu::always_inline]] void copyRows(const uint16_t* pixels, const uint16_t* keep, int x,
                                             int y) {
            // The row step is taken once: a store through the board's rows could, for all the
            // compiler knows, have changed the member.
            const ptrdiff_t stride = stride_;
            Byte* row = first_ + ptrdiff_t(y) * stride + ptrdiff_t(x) * 2;
            for (int r = 0; r < Size; ++r, row += stride) {
                auto* dest = reinterpret_cast<uint16_t*>(row);
                const uint16_t* from = pixels + r * Size;
                if (keep == nullptr) {
                    std::memcpy(dest, from, Size * sizeof(uint16_t));
                    continue;
                }
                const uint16_t* kept = keep + r * Size;
                uint16_t line[Size];
                std::memcpy(line, dest, sizeof(line));
                for (int column = 0; column < Size; ++column) {
                    line[column] = uint16_t((line[column] & kept[column]) | from[column]);
                }
                std::memcpy(dest, line, sizeof(line));
            }
        }
        /** A whole cell's rows mixed at the painter's opacity where Keep is 0, as the sheets
         *  mix: (a * S + (257 - a) * D) div 256 per 5-6-5 channel, with a = opacity + 1. */
        template <int Size>
        [[gnu::always_inline]] void mixRows(const uint16_t* pixels, const uint16_t* keep, int x,
                                            int y) {
            const ptrdiff_t stride = stride_;
            // Every sum fits 16 bits: 257 * 63 < 65536.
            const auto alpha = uint16_t(opacity_ + 1);
            const auto rest = uint16_t(257 - alpha);
            Byte* row = first_ + ptrdiff_t(y) * stride + ptrdiff_t(x) * 2;
            for (int r = 0; r < Size; ++r, row += stride) {
                const uint16_t* from = pixels + r * Size;
                const uint16_t* kept = keep + r * Size;
                uint16_t line[Size];
                std::memcpy(line, row, sizeof(line));
                for (int column = 0; column < Size; ++column) {
                    const uint16_t s = from[column];
                    const uint16_t d = line[column];
                    const auto red = uint16_t(uint16_t(alpha * (s >> 11) + rest * (d >> 11)) >> 8);
                    const auto green =
                        uint16_t(uint16_t(alpha * ((s >> 5) & 63) + rest * ((d >> 5) & 63)) >> 8);
                    const auto blue = uint16_t(uint16_t(alpha * (s & 31) + rest * (d & 31)) >> 8);
                    const auto mix = uint16_t(red << 11 | green << 5 | blue);
                    line[column] = uint16_t((d & kept[column]) | (mix & ~kept[column]));
                }
                std::memcpy(row, line, sizeof(line));
            }
        }
        [[gnu::always_inline]] void copyWholeCell(const uint16_t* pixels, const uint16_t* keep,
                                                  int x, int y) {
            switch (size_) {
            case 32:
                return copyRows<32>(pixels, keep, x, y);
            case 16:
                return copyRows<16>(pixels, keep, x, y);
            case 8:
                return copyRows<8>(pixels, keep, x, y);
            default:
                return copyRows<4>(pixels, keep, x, y);
            }
        }

        ChipCellCache& cache_;
        TVekChipSetGraphic* graphic_;
        TLumeoBoard* board_;
        int size_;
        bool dimmed_;
        /** The sheet the chips come from. */
        TLumeoSheet* sheet_;
        /** Its opacity, 255 when it draws opaque. */
        int opacity_ = 255;
        /** The prepared chips; nil when the chips go straight to the graphic. */
        Variant* prepared_ = nullptr;
        /** The prepared chips when they are copied (the sheet is opaque), else nil. */
        Variant* variant_ = nullptr;
        // The board's rows.
        Byte* first_ = nullptr;
        ptrdiff_t stride_ = 0;
        int width_ = 0;
        int height_ = 0;
        // The prepared variant's slot entries (without and with transparency), pixels and
        // kept-pixel masks.
        std::array<const int32_t*, 2> slots_{};
        const uint16_t* pixels_ = nullptr;
        const uint16_t* keep_ = nullptr;
        size_t area_ = 0;
        /** drawLayerRow's look-ups (in its lower painter), kept for the next row. */
        struct UpperCell {
            int x;
            const uint16_t* pixels;
            const uint16_t* keep;
        };
        std::vector<const uint16_t*> lowerCells_;
        std::vector<UpperCell> upperCells_;
        /** drawCellRow's cells left for drawChip. */
        std::vector<int> missed_;
    };

private:
    /** The picture the chips were drawn from. */
    struct Source;

    Variant* variantFor(int size, bool dimmed);
    const Cell& markCell(TStartPosMark* marks, int size, int column);

    std::array<std::unique_ptr<Variant>, 8> variants_;
    std::unique_ptr<Source> source_;
    std::unique_ptr<TLumeoBoard> scratch_;
    /** The dimmed marks by cell size and column, of the marks they were drawn from. */
    TStartPosMark* marks_ = nullptr;
    std::vector<std::unique_ptr<Cell>> markCells_;
};
