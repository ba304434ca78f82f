#pragma once

#include "vcl/core/SystemTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

class TLumeoBoard;
class TLumeoSheet;
class TStartPosMark;
class TVekChipSetGraphic;

/**
 * The chips of a tile set picture and the event marks drawn once per cell size and kept, so
 * that the map views copy prepared pixels instead of composing every chip from its picture on
 * every paint.
 *
 * A Painter draws exactly what TVekChipSetGraphic::DrawChip draws at animation frame 0, and
 * what TStartPosMark::Draw draws dimmed: each picture is drawn once at full opacity over black
 * and over white; the pixels both backgrounds agree on are the picture's, the others are left
 * out, and a dimmed mark is mixed with the board as the sheets mix. Chips of a translucent
 * sheet (opacity below 255), of another cell size, or for a board of another brightness than
 * 100 go straight to the graphic.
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
         * (a 5-6-5 colour), the pixels the chip leaves undrawn show it.
         */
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
                    if (coverage != CoversNothing && x >= 0 && y >= 0 && x <= width_ - size_ &&
                        y <= height_ - size_ && (coverage == CoversAll || !background)) {
                        copyWholeCell(pixels_ + slot * area_,
                                      coverage == CoversAll ? nullptr : keep_ + slot * area_, x, y);
                        return;
                    }
                }
            }
            drawChipSlowly(x, y, chipID, transparent, background);
        }
        /** Draws mark Column of the marks dimmed in the cell at (x, y). */
        void drawDimmedMark(TStartPosMark* marks, int x, int y, int column);

    private:
        void drawChipSlowly(int x, int y, Integer chipID, bool transparent,
                            std::optional<uint16_t> background);
        /** The variant's arrays, taken again after every chip prepared. */
        void takeVariant();

        /** A whole cell's rows: every pixel, or (with Keep, 0xFFFF where the chip draws
         *  nothing and 0 where it draws) the pixels the chip draws, without a branch. */
        template <int Size>
        [[gnu::always_inline]] void copyRows(const uint16_t* pixels, const uint16_t* keep, int x,
                                             int y) {
            Byte* row = first_ + ptrdiff_t(y) * stride_ + ptrdiff_t(x) * 2;
            for (int r = 0; r < Size; ++r, row += stride_) {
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
        /** Nil when the chips go straight to the graphic. */
        Variant* variant_ = nullptr;
        // The board's rows.
        Byte* first_ = nullptr;
        ptrdiff_t stride_ = 0;
        int width_ = 0;
        int height_ = 0;
        // The variant's slot entries (without and with transparency), pixels and kept-pixel
        // masks.
        std::array<const int32_t*, 2> slots_{};
        const uint16_t* pixels_ = nullptr;
        const uint16_t* keep_ = nullptr;
        size_t area_ = 0;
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
