#pragma once

#include "vcl/core/SystemTypes.h"

#include <array>
#include <memory>

class TLumeoBoard;
class TVekChipSetGraphic;

/**
 * The chips of a tile set picture drawn once per cell size and kept, so that the map views
 * copy prepared pixels instead of composing every chip from its picture on every paint.
 *
 * drawChip draws exactly what TVekChipSetGraphic::DrawChip draws at animation frame 0 with the
 * graphic's present transparency: each chip is drawn once through the graphic, with and
 * without transparency, over black and over white; the pixels both backgrounds agree on are
 * the chip's, the others are left out. A sheet drawn translucently (opacity below 255) and a
 * board of another brightness than 100 go straight to the graphic.
 *
 * follow forgets every prepared chip when the graphic shows another picture, palette or tile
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
    /** Draws the chip at (x, y) of the board in a cell of size x size pixels. */
    void drawChip(TVekChipSetGraphic* graphic, TLumeoBoard* board, int x, int y, int size,
                  bool dimmed, Integer chipID);

private:
    /** The prepared chips of one cell size, from the plain or the dimmed picture. */
    struct Variant;
    /** The picture the chips were drawn from. */
    struct Source;

    Variant* variantFor(int size, bool dimmed);
    int prepare(TVekChipSetGraphic* graphic, Variant& variant, bool dimmed, Integer chipID);

    std::array<std::unique_ptr<Variant>, 8> variants_;
    std::unique_ptr<Source> source_;
    std::unique_ptr<TLumeoBoard> scratch_;
};
