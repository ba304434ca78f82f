#pragma once

#include "foundation/OpaquePaint.h"
#include "foundation/ScrollFrame.h"
#include "foundation/VekBase.h"
#include "foundation/WheelMaster.h"
#include "mapeditor/ChipCellCache.h"
#include "vcl/widgets/PaintBox.h"
#include "vcl/widgets/Timer.h"

class TLumeoBoard;
class TLumeoSheet;
class TVekEventMap;
class TVekMap;
class TVekMapLayer;
class TVekMapTree;

/**
 * The borderless view of one map of the open project at 32, 16, 8 or 4 pixels per cell: the
 * panorama under the map where it fits, the lower layer, the upper layer and the marks of
 * events and start positions, drawn into FrontBoard and copied onto PaintBox. It edits
 * nothing; the map editor, the cell picker and the area picker derive from it.
 *
 * The host lends MapTree and Map (neither owned) and calls MapOpened whenever it loaded
 * another map into Map. The current map-tree item keeps the view's scroll position in
 * pixels at scale 32, so a map opens where it was left at any scale.
 *
 * Divisions are truncating (toward zero), as the positions a user sees depend on them.
 */
class TFormMapViewer : public TFormVekBase {
    VCL_CLASS(TFormMapViewer, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;

    TScrollFrame* MapFrame = nullptr;
    TOpaquePaintBox* Background = nullptr;
    TOpaquePaintBox* PaintBox = nullptr;
    TPaintBox* DummyPaintBox = nullptr;
    TTimer* AutoScrollTimer = nullptr;
    TWheelMaster* WheelMaster1 = nullptr;

    /** Fired after the scale changed. */
    TNotifyEvent OnScaleChange;
    /** Lent by the host, not owned. */
    TVekMapTree* MapTree = nullptr;
    TVekMap* Map = nullptr;
    /** Owned: the picture of the visible part of the map, and the other buffer of a scroll. */
    TLumeoBoard* FrontBoard = nullptr;
    TLumeoBoard* BackBoard = nullptr;
    /** Pixels per cell: 32, 16, 8 or 4. */
    Integer Scale = 32;
    /** The map pixel (at the current scale) at the top-left corner of PaintBox. */
    Integer OriginX = 0;
    Integer OriginY = 0;
    /** False while UpdateLayout writes the scroll bars, so that MapFrameChange ignores it. */
    Byte LayoutDone = 0;
    /** The origin at which FrontBoard was last drawn. */
    Integer DrawnOriginX = 0;
    Integer DrawnOriginY = 0;
    /** Owned; takes the size of the panorama picture loaded into it. */
    TLumeoSheet* PanoramaSheet = nullptr;
    /** Owned: which cell holds an event or a start position. */
    TVekEventMap* EventMap = nullptr;
    /** Set by the host for one MapOpened call: keep the scroll bars' present positions. */
    Byte KeepScrollPosition = 0;

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void MapFrameResize(TObject* Sender);
    void MapFrameChange(TObject* Sender);
    void PaintBoxPaint(TObject* Sender);
    void BackgroundPaint(TObject* Sender);
    void AutoScrollTimerTimer(TObject* Sender);
    void PaintBoxMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void BackgroundMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void WheelMaster1Scrolled(TObject* Sender);

    /** Scale 32, origin and drawn origin (0, 0), the scroll bars not yet written. */
    void ResetView();
    /** After the host loaded another map into Map (or reloaded it). */
    virtual void MapOpened();
    /** Places the paint boxes and sets the scroll bars after a change of map, scale or frame
     *  size; nothing while no map is lent. */
    void UpdateLayout();
    /** Changes the zoom level, keeping the middle of the view where it is. */
    void SetScale(Integer NewScale);
    /** Draws one cell into FrontBoard; nothing outside the map. */
    virtual void DrawCell(Integer Col, Integer Row);
    /** Brings FrontBoard up to date after the origin moved. */
    virtual void ScrollView();
    /** Redraws every visible cell. */
    virtual void RedrawView();
    /** Draws the visible cells of a cell rectangle taken inclusive of its right and bottom. */
    void DrawCellRange(const TRect& CellRect);
    /** Draws every cell that a rectangle in paint-box pixels touches. */
    void DrawCellsInPixels(const TRect& PixelRect);
    void CellRectToPixels(const TRect& CellRect, TRect& PixelRect) const;
    /** The cell rectangle moved by DX, DY cells, invalidated on PaintBox without erasing. */
    void InvalidateCells(const TRect& CellRect, Integer DX, Integer DY);
    /** InvalidateCells, and on a looping map also the copies across the edges it reaches. */
    void InvalidateCellsWrapped(const TRect& CellRect);
    /** The cell under a paint-box pixel; one cell left of or above the map gives -1. */
    void PixelToCell(Integer X, Integer Y, TPoint& Cell) const;
    /** The grid line nearest to a paint-box pixel. */
    void PixelToCorner(Integer X, Integer Y, TPoint& Corner) const;
    /** The map's size at the current scale, limited to the frame's client size. */
    Integer ViewWidth() const;
    Integer ViewHeight() const;

    /** The tile set's chips, prepared once per cell size. */
    ChipCellCache Chips;

protected:
    /** The panorama is drawn under the cells: on, of the map's size, looping neither way. */
    bool panoramaUnderCells() const;
    /** A layer's cells, row-major, when the layer is of the map's size; else nil. */
    const Word* layerCells(const TVekMapLayer& Layer) const;
    /** The event map's cells, when it is built for this map and of its size; else nil. */
    const Word* eventCells() const;
    /**
     * Draws the cells of a rectangle of columns and rows, taken inclusive, all on the map, with
     * both layers of the map's size and no panorama under them, a row at a time; answers false
     * to have DrawCell draw them one by one instead. The viewer's own draws as its DrawCell
     * does, and answers false in a derived form that does not override it; a form whose
     * DrawCell draws otherwise overrides it with rows that draw the same pixels.
     */
    virtual bool drawRows(Integer FirstColumn, Integer LastColumn, Integer FirstRow,
                          Integer LastRow);
    /**
     * What drawRows draws, for a cell size of 32, 16, 8 or 4 (else nothing, answering false):
     * row by row, the chips of each cell of Lower and Upper (the layers' cells) through the
     * painters, the lower ones over Background, and then AfterChips(Row, X, Y, Cell, Count)
     * for what goes over the Count cells of the row, the first at board pixel (X, Y) with
     * index Cell of the layers.
     */
    template <class AfterChips>
    bool drawChipRows(ChipCellCache::Painter& LowerChips, ChipCellCache::Painter& UpperChips,
                      const Word* Lower, const Word* Upper, uint16_t Background,
                      Integer FirstColumn, Integer LastColumn, Integer FirstRow, Integer LastRow,
                      AfterChips&& afterChips) {
        const Integer width = mapWidth();
        return withCellSize(Scale, [&](auto size) {
            constexpr int cellSize = decltype(size)::value;
            const int count = LastColumn - FirstColumn + 1;
            const Integer firstX = FirstColumn * cellSize - OriginX;
            for (Integer row = FirstRow; row <= LastRow; ++row) {
                const Integer y = row * cellSize - OriginY;
                const size_t first = size_t(FirstColumn) + size_t(row) * size_t(width);
                ChipCellCache::Painter::drawCellRow<cellSize>(LowerChips, UpperChips, firstX, y,
                                                              Lower + first, Upper + first, count,
                                                              Background);
                afterChips(row, firstX, y, first, count);
            }
        });
    }
    /** Map's width, for drawChipRows (the map's class is not known here). */
    Integer mapWidth() const;

private:
    void loadPanorama();
    /** What drawing a run of cells needs, taken once for the run. */
    struct CellRun;
    /** Makes the run the cells drawn while it lives are drawn in (unless one is made). */
    class CellRunScope;
    /** Draws the cells of a rectangle of columns and rows, taken inclusive, that lie on the
     *  map: row by row through drawRows where it can, else through DrawCell. */
    void drawCells(CellRun& Run, Integer FirstColumn, Integer LastColumn, Integer FirstRow,
                   Integer LastRow);
    /** The mark of an event or start position in the cell at (X, Y), if it holds one. */
    void drawMarkIn(CellRun& Run, Integer X, Integer Y, size_t Cell);
    /** What DrawCell draws. */
    void drawCellIn(CellRun& Run, Integer Col, Integer Row);

    /** The run of DrawCellsInPixels or DrawCellRange; nil between them. */
    CellRun* run_ = nullptr;
};
