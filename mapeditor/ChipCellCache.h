#pragma once

#include "vcl/core/SystemTypes.h"

#include <array>
#include <cstdint>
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

    /**
     * Draws chips of one graphic at one cell size onto one board, for a run of cells during
     * which none of the three changes.
     */
    class Painter {
    public:
        Painter(ChipCellCache& cache, TVekChipSetGraphic* graphic, TLumeoBoard* board, int size,
                bool dimmed);
        ~Painter();
        Painter(const Painter&) = delete;
        Painter& operator=(const Painter&) = delete;

        /**
         * Draws the chip in the cell at (x, y) with or without transparency. With a background
         * (a 5-6-5 colour), the pixels the chip leaves undrawn show it.
         */
        void drawChip(int x, int y, Integer chipID, bool transparent,
                      std::optional<uint16_t> background = {});
        /** Draws mark Column of the marks dimmed in the cell at (x, y). */
        void drawDimmedMark(TStartPosMark* marks, int x, int y, int column);

    private:
        struct Target;
        const Cell& prepared(Integer chipID, bool transparent);

        ChipCellCache& cache_;
        TVekChipSetGraphic* graphic_;
        TLumeoBoard* board_;
        int size_;
        bool dimmed_;
        /** Nil when the chips go straight to the graphic. */
        Variant* variant_ = nullptr;
        std::unique_ptr<Target> target_;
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
