#pragma once

#include "foundation/OpaquePaint.h"
#include "foundation/ScrollFrame.h"
#include "foundation/VekBase.h"
#include "foundation/WheelMaster.h"
#include "vcl/widgets/PaintBox.h"
#include "vcl/widgets/Timer.h"

#include <array>

class TLumeoBoard;
class TVekCurrentChip;
class TVekMap;

/** What the palette keeps for each edit mode: the page's scroll position and selection. */
struct TChipSelectorModeState {
    /** The page's scroll position in pixels. */
    Integer ScrollX = 0;
    Integer ScrollY = 0;
    /** Palette cells, right and bottom exclusive; (-1, -1, -1, -1) for none. */
    TRect Selection{-1, -1, -1, -1};
};

/**
 * The tile palette: the tiles of the open map's tile set in 6 columns of 32 x 32 cells, one
 * page per edit mode (0 the lower tiles with water, animated tiles and autotiles, 1 the upper
 * tiles, 2 the upper tiles again for events, 3 none). A press selects a cell, a drag on the
 * two layer pages a block of up to 6 x 6 cells; OnSelect tells the host, which turns the
 * selection into the map editor's pen with CellToChipId. Scroll position and selection are
 * kept per mode.
 */
class TFormChipSelector : public TFormVekBase {
    VCL_CLASS(TFormChipSelector, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;

    static constexpr Integer CellSize = 32;
    static constexpr Integer PageWidth = 192;
    static constexpr Integer PageHeight = 1536;

    TScrollFrame* ScrollFrame1 = nullptr;
    TOpaquePaintBox* Background = nullptr;
    TOpaquePaintBox* PaintBox = nullptr;
    TPaintBox* DummyPaintBox = nullptr;
    TTimer* Timer1 = nullptr;
    TTimer* Timer2 = nullptr;
    TWheelMaster* WheelMaster1 = nullptr;

    /** Fired when a selection was made and when the mode changed. */
    TNotifyEvent OnSelect;
    /** Owned: the whole page of the current mode, cell (c, r) at pixel (c * 32, r * 32). */
    TLumeoBoard* Board = nullptr;
    /** The edit mode whose page is shown: 0 lower, 1 upper, 2 events, 3 none. */
    Byte Mode = 0;
    Byte Dragging = 0;
    /** The palette cell where the drag began. */
    TPoint DragAnchor;
    std::array<TChipSelectorModeState, 4> ModeStates;
    /** Lent by the host; its tile set graphic draws the cells. */
    TVekMap* Map = nullptr;
    /** The selection before the running drag. */
    TRect SavedSelection;

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormMouseWheel(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos,
                        bool& Handled);
    void FormResize(TObject* Sender);
    void ScrollFrame1Resize(TObject* Sender);
    void ScrollFrame1Change(TObject* Sender);
    void BackgroundPaint(TObject* Sender);
    void PaintBoxPaint(TObject* Sender);
    void PaintBoxMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void DummyPaintBoxMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                                int Y);
    void DummyPaintBoxMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void DummyPaintBoxMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                              int Y);
    void Timer1Timer(TObject* Sender);
    void Timer2Timer(TObject* Sender);
    void WheelMaster1Scrolled(TObject* Sender);

    /** Every mode back to scroll (0, 0) with its first cell selected; then mode 3. */
    void ResetSelections();
    /** Shows the page of another mode and fires OnSelect. */
    void SetMode(Integer AMode);
    /** Sizes the page for the lent map and the mode, restores the mode's scroll position and
     *  redraws. */
    void UpdateLayout();
    /** After another map was opened. */
    void MapChanged();
    /** Draws every cell of the page and the selection frame again. */
    void RedrawPalette();
    void GetSelection(TRect& Rect) const;
    /** Moves the selection frame; (-1, -1, -1, -1) shows none. */
    void SetSelection(const TRect& Rect);
    /** The chip ID of a palette cell of the current page. */
    Word CellToChipId(Integer Col, Integer Row) const;
    /** The chip ID of a palette cell of the page of a mode. */
    static Word ChipIdOfCell(Integer PageMode, Integer Col, Integer Row);
    /**
     * The 18 tiles the random dungeon generator's nine slots name by their palette cells
     * (Cols, Rows): for slots 0..5 the tile of the lower page's cell; for slots 6..8 the
     * 2 x 2 block of the upper page whose top-left cell the slot names (top-left, top-right,
     * bottom-left, bottom-right).
     */
    static std::array<Integer, 18> GeneratorSlotChips(const std::array<Integer, 9>& Cols,
                                                      const std::array<Integer, 9>& Rows);
    /** The palette cell of a chip ID on the current page; (-1, -1) when it has none. */
    void ChipIdToCell(Integer ID, TPoint& Cell) const;
    /** Ends a running drag as a release of the mouse does. */
    void EndMouseAction();
    /** The selected block's chip IDs as the map editor's pen; unchanged while none is
     *  selected. */
    void GetSelectedChips(TVekCurrentChip& Block) const;
    /** Selects the cell of a block of one tile that is a palette entry, else nothing. */
    void SelectChips(const TVekCurrentChip& Block);

private:
    Integer columns() const;
    Integer rows() const;
    bool hasPage() const;
    void DrawPaletteCell(Integer Col, Integer Row);
    void drawSelectionFrame();
    void eraseSelectionFrame();
    void invalidateCells(const TRect& Cells);
    TPoint cellAt(int X, int Y) const;
    void endDrag();
};
