#pragma once

#include "vcl/core/SystemTypes.h"

#include <array>
#include <vector>

class TVekMap;

// Chip IDs (16-bit, one per cell and layer): 0..2999 water (kind = ID div 1000: water A,
// water B, deep water; ID mod 1000 = 50 * deep-water corners + shape), 3000..3149 three
// animated tiles, 4000..4599 twelve autotile kinds (shape = ID mod 50), 5000..5143 lower
// tiles, 10000..10143 upper tiles. Below 5000 a shape of 49 is a placeholder whose shape is
// still to be chosen. MapEditUtils.h converts chip IDs to chip indexes and back.

/** Neighbour bits of an autotile mask; a set bit means the neighbour there is a border. */
enum : Byte {
    nbUpLeft = 1,
    nbUpRight = 2,
    nbDownRight = 4,
    nbDownLeft = 8,
    nbLeft = 16,
    nbUp = 32,
    nbRight = 64,
    nbDown = 128,
};

/** The canonical neighbour mask of each shape 0..46; 47..49 hold 0. */
extern const std::array<Byte, 50> AutotileShapeMask;
/** The shape 0..46 for every neighbour mask. */
extern const std::array<Byte, 256> AutotileMaskShape;

/**
 * The autotile links of a tile set picture: the chip index of the kind that each kind joins
 * without a border (the map's chip set graphic answers it); -1 for a kind outside 0..17.
 */
class TAutotileLinkSource {
public:
    virtual Integer GetAutotileLink(Integer Kind) const = 0;

protected:
    ~TAutotileLinkSource() = default;
};

class TVekMapLayer;

/**
 * The autotile rule for cell (X, Y) of Layer holding chip ID: the chip with the shape (and,
 * for water, the deep-water corners) its eight neighbours give. Only the mask bits in
 * SelectMask are recomputed; the others keep their value in ID's present shape. Neighbours
 * outside a non-looping axis are borders when OutsideIsBorder is set. Links nil reads every
 * kind as unlinked. Ordinary tiles (5000 and above) come back unchanged, a placeholder as its
 * resolved shape; a negative ID comes back as it is.
 */
Integer resolveAutotileChip(const TVekMapLayer& Layer, Integer X, Integer Y, Integer ID,
                            Integer SelectMask, bool OutsideIsBorder,
                            const TAutotileLinkSource* Links);

/**
 * One tile layer of a map: a grid of chip IDs, row-major (cell (x, y) at x + y * Width),
 * with the loop flags of the map's scroll type and the chip that fills new cells.
 */
class TVekMapLayer {
public:
    Integer Width = 0;
    Integer Height = 0;
    Byte LoopHorizontal = 0;
    Byte LoopVertical = 0;
    std::vector<Word> Chips;
    /** Fills new and cleared cells: 0 in a map's lower layer, 10000 in its upper layer. */
    Word DefaultChip = 0;
    /** The chip PlacePenChip places. */
    Word PenChip = 0;
    /** The owning map, not owned; the autotile rule reads its tile set's links through it. */
    TVekMap* Map = nullptr;

    /** Resize (20, 15), then Fill. */
    void Reset();
    /** Every cell := DefaultChip. */
    void Fill();
    /**
     * A grid of the new size filled with DefaultChip, keeping the cells inside both sizes.
     * A negative size counts as 0.
     */
    void Resize(Integer AWidth, Integer AHeight);
    void SetWidth(Integer AWidth) { Resize(AWidth, Height); }
    void SetHeight(Integer AHeight) { Resize(Width, AHeight); }

    /** The chip at (X, Y), wrapped on the looping axes; -1 outside. */
    Integer GetChip(Integer X, Integer Y) const;
    /** Stores the chip; nothing outside the grid (no wrapping). */
    void SetChip(Integer X, Integer Y, Integer ID);
    /** Size, chips, both loop flags and DefaultChip of Source. */
    void Assign(const TVekMapLayer* Source);

    /** The autotile rule for a cell inside the grid (outside borders off); nothing outside. */
    void ResolveAutotileAt(Integer X, Integer Y, Integer ID, Integer SelectMask);
    /** X and Y wrapped on the looping axes, then ResolveAutotileAt. */
    void ResolveAutotileWrapped(Integer X, Integer Y, Integer ID, Integer SelectMask);
    /** PenChip at (X, Y), then the eight neighbours' shapes refreshed towards it. */
    void PlacePenChip(Integer X, Integer Y);

    /** X wrapped into 0..Width-1 when the layer loops horizontally; else X itself. */
    Integer wrapX(Integer X) const;
    /** Y wrapped into 0..Height-1 when the layer loops vertically; else Y itself. */
    Integer wrapY(Integer Y) const;
    bool contains(Integer X, Integer Y) const {
        return X >= 0 && X < Width && Y >= 0 && Y < Height;
    }

private:
    const TAutotileLinkSource* autotileLinks() const;
};
