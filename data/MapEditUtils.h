#pragma once

#include "data/LD_Map.h"
#include "vcl/core/Object.h"
#include "vcl/core/PointsAndRects.h"
#include "vcl/core/SystemTypes.h"

#include <array>
#include <memory>
#include <vector>

class TCanvas;
class TLumeoBoard;
class TStartPosMark;
class TVekMapTree;

// Chip IDs and chip indexes. A chip ID names a tile of the map's tile set and, for water and
// autotiles, the shape it is drawn in; the chip index numbers the tile set's lower chips
// (0..2 water, 3..5 animated tiles, 6..17 autotiles, 18..161 ordinary lower tiles), as the
// tile set record's and the tile set picture's per-chip tables are indexed.

/**
 * The chip index of a chip ID: -1 for a negative ID; ID div 1000 below 3000;
 * (ID - 3000) div 50 + 3 below 4000; (ID - 4000) div 50 + 6 below 5000; ID - 4982 from 5000 on.
 */
inline Integer ChipIdToIndex(Integer ID) {
    if (ID < 0) {
        return -1;
    }
    if (ID < 3000) {
        return ID / 1000;
    }
    if (ID < 4000) {
        return (ID - 3000) / 50 + 3;
    }
    if (ID < 5000) {
        return (ID - 4000) / 50 + 6;
    }
    return ID - 4982;
}
/**
 * The base chip ID of a chip index: index * 1000 for 0..2, index * 50 + 2850 for 3..5,
 * index * 50 + 3700 for 6..17 and index + 4982 from 18 on (a negative index as 0..2).
 */
inline Integer IndexToChipId(Integer Index) {
    if (Index < 3) {
        return Index * 1000;
    }
    if (Index < 6) {
        return Index * 50 + 2850;
    }
    if (Index < 18) {
        return Index * 50 + 3700;
    }
    return Index + 4982;
}

/**
 * The pen block that the tile palette hands to the map editor: up to 6 x 6 chip IDs, of which
 * Width x Height are used.
 */
class TVekCurrentChip : public TObject {
    VCL_CLASS(TVekCurrentChip, TObject)
public:
    static constexpr Integer MaxSide = 6;

    /** Chips[X][Y]; X and Y must lie in 0..5 (an assertion). */
    Word GetChip(Integer X, Integer Y) const;
    void SetChip(Integer X, Integer Y, Integer ID);

    /** By column X, then row Y. */
    std::array<std::array<Word, MaxSide>, MaxSide> Chips{};
    Integer Width = 0;
    Integer Height = 0;
};

/**
 * Three steps of undo for the two tile layers of the open map, in a ring: step k keeps the
 * lower layer in Layers[k] and the upper layer in Layers[k + 3]. There is no redo: an undone
 * step is overwritten by the next Push.
 */
class TVekMapEditUndoManager : public TObject {
    VCL_CLASS(TVekMapEditUndoManager, TObject)
public:
    static constexpr Integer StepCount = 3;

    /** Sizes all six layers; the map editor calls it whenever a map is opened. */
    void Resize(Integer Width, Integer Height);
    /** Stores the map's two layers as the newest step. */
    void Push(TVekMap* Map);
    /** Stores two layers (copies taken before a stroke) over the map's size as the newest
     *  step. */
    void PushLayers(TVekMap* Map, const TVekMapLayer* Lower, const TVekMapLayer* Upper);
    /** Copies the newest step back into the map's layers and forgets it; nothing without a
     *  step. */
    void Undo(TVekMap* Map);

    std::array<TVekMapLayer, 2 * StepCount> Layers;
    /** The step the next Push writes (0..2). */
    Integer Position = 0;
    /** Steps available for undo (0..3). */
    Integer Count = 0;
};

/**
 * Which cell of the open map holds an event or a start position, and the drawing of their
 * markers in the map views.
 */
class TVekEventMap : public TObject {
    VCL_CLASS(TVekEventMap, TObject)
public:
    /** Cell values of the start positions: party, small ship, big ship, airship. */
    enum : Word { PartyStart = 60001, SmallShipStart, BigShipStart, AirshipStart };

    /** The marker strips (the program's pictures must be registered) and the scratch board. */
    TVekEventMap();
    ~TVekEventMap() override;

    /**
     * Indexes the map: each event on its cell (a later event on the same cell wins, events
     * outside the map are left out), then the start positions placed on the map tree's current
     * map, over any event there.
     */
    void Build(TVekMapTree* MapTree, TVekMap* Map);
    /** The value of a cell: 0 nothing, an event ID, or a start position; -1 outside the map.
     *  An assertion fails before the first Build. */
    Integer GetCell(Integer X, Integer Y) const;
    /**
     * Draws the marker of a cell value at (X, Y) of the board for a cell size of 32, 16, 8 or
     * 4: a start position's marker; at sizes below 16 or Dimmed the general event marker;
     * otherwise the event's graphic (its page 1, or its first page when it has no page 1) in a
     * white box. An assertion fails when the map has no such event.
     */
    void DrawCell(TLumeoBoard* Board, Integer X, Integer Y, Integer Size, Integer Value,
                  bool Dimmed);

    /** Width x Height of the map it was built for, row-major. */
    std::vector<Word> Cells;
    /** Not owned. */
    TVekMapTree* MapTree = nullptr;
    /** Not owned. */
    TVekMap* Map = nullptr;
    std::unique_ptr<TStartPosMark> Marks;
    /** 16 x 16, for tile markers. */
    std::unique_ptr<TLumeoBoard> Scratch;

private:
    void drawEventGraphic(TLumeoBoard* Board, Integer X, Integer Y, Integer Size, Integer EventID);

    Integer width_ = 0;
    Integer height_ = 0;
};

/** A frame of light yellow with dark grey one pixel inside, and the same pair four pixels
 *  inside the rectangle: the map editor's cursor and the area maker's area. */
void DrawCursorFrame(TCanvas* Canvas, const TRect& Rect);
/** Four nested frames from the outside in: dark grey, white, white, dark grey; the map
 *  position picker's chosen cell. */
void DrawMarkerFrame(TCanvas* Canvas, const TRect& Rect);
