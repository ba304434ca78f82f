/*
 * Shows one page of a map's tile set as a palette and lets the user pick a tile, or a block of
 * tiles, with the mouse. The page and its selection frame are painted into an off-screen Board,
 * which is copied to the screen at the current mode's scroll offset. A change of selection
 * therefore erases the frame, stores the new rectangle and draws the frame again, in that order. A
 * press on PaintBox passes the mouse to DummyPaintBox, whose handlers extend, finish or cancel the
 * drag while two timers assist. ChipIdOfCell and ChipIdToCell translate between cells and chip
 * IDs.
 */
#include "mapeditor/ChipSelector.h"

#include "data/GR_ChipSet.h"
#include "data/LD_Map.h"
#include "data/MapEditUtils.h"
#include "foundation/HelperUtilsForms.h"
#include "foundation/Routines.h"
#include "media/LumeoBoard.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/WindowPaint.h"

#include <algorithm>

VCL_PUBLISH(TFormChipSelector, "ChipSelector") {
    VCL_FIELD(ScrollFrame1);
    VCL_FIELD(Background);
    VCL_FIELD(PaintBox);
    VCL_FIELD(DummyPaintBox);
    VCL_FIELD(Timer1);
    VCL_FIELD(Timer2);
    VCL_FIELD(WheelMaster1);
    VCL_METHOD(FormCreate);
    VCL_METHOD(FormDestroy);
    VCL_METHOD(FormMouseWheel);
    VCL_METHOD(FormResize);
    VCL_METHOD(ScrollFrame1Resize);
    VCL_METHOD(ScrollFrame1Change);
    VCL_METHOD(BackgroundPaint);
    VCL_METHOD(PaintBoxPaint);
    VCL_METHOD(PaintBoxMouseDown);
    VCL_METHOD(DummyPaintBoxMouseDown);
    VCL_METHOD(DummyPaintBoxMouseMove);
    VCL_METHOD(DummyPaintBoxMouseUp);
    VCL_METHOD(Timer1Timer);
    VCL_METHOD(Timer2Timer);
    VCL_METHOD(WheelMaster1Scrolled);
}

namespace {

// Indexed by Mode, like pageRows and modeColors. SetMode checks a mode against the size of
// ModeStates alone, so these arrays need an entry for each state. Mode 3 has no cells: loops over
// its page do nothing.
constexpr std::array<Integer, 4> pageColumns{6, 6, 6, 0};
constexpr std::array<Integer, 4> pageRows{27, 24, 24, 0};
/** The frame colour of each mode, as the map editor's cursor frame has it. */
constexpr std::array<TColor, 4> modeColors{TColor(RGB(128, 255, 128)), TColor(RGB(128, 192, 255)),
                                           TColor(RGB(255, 255, 128)), TColor(RGB(0, 0, 0))};
/** The palette's cursor among the main window's custom cursors. */
constexpr TCursor paletteCursor = 6;
/** A drag selects at most this many rows beyond its first one, either way. */
constexpr Integer dragRowReach = 5;
/** Pixels the wheel scrolls a page by. */
constexpr Integer wheelStep = 16;
/** A drag scrolls while the mouse is this near an edge of the frame, or beyond it. */
constexpr Integer edgeBand = 16;

// Chip ID of the first cell on the pages other than page 0.
constexpr Integer upperBase = 10000;
// Added to entries of page 0 from 18 on, so that entry 18, the first cell of row 3, becomes chip
// 5000.
constexpr Integer lowerTileBase = 4982;

// False for an empty rectangle and for (-1, -1, -1, -1), which SelectChips stores to mean that
// nothing is selected.
bool hasCells(const TRect& r) {
    return r.Left >= 0 && r.Top >= 0 && r.Right > r.Left && r.Bottom > r.Top;
}

} // namespace

Integer TFormChipSelector::columns() const {
    return pageColumns[Mode];
}

Integer TFormChipSelector::rows() const {
    return pageRows[Mode];
}

// A map without a width counts as no map. Layout, mouse presses and scroll reports check this
// first.
bool TFormChipSelector::hasPage() const {
    return Map != nullptr && Map->Width > 0;
}

void TFormChipSelector::FormCreate(TObject* /*Sender*/) {
    // The board must exist before ResetSelections below, because a change of mode ends in
    // RedrawPalette, which clears and draws on it.
    Board = new TLumeoBoard();
    Board->SetSize(PageWidth, PageHeight);
    ScrollFrame1->SetClientWidth(PageWidth);
    SetClientWidth(ScrollFrame1->Width());
    // With no area of its own, this box gets mouse events through the capture taken in
    // PaintBoxMouseDown. Its position is kept because its mouse coordinates are used as if they
    // were PaintBox's.
    DummyPaintBox->SetBounds(DummyPaintBox->Left(), DummyPaintBox->Top(), 0, 0);
    PaintBox->SetCursor(paletteCursor);
    ResetSelections();
}

void TFormChipSelector::FormDestroy(TObject* /*Sender*/) {
    delete Board;
    Board = nullptr;
}

void TFormChipSelector::ResetSelections() {
    for (TChipSelectorModeState& state : ModeStates) {
        state.ScrollX = 0;
        state.ScrollY = 0;
        state.Selection = Rect(0, 0, 1, 1);
    }
    // If mode 3 is already current, SetMode returns at once: there is no redraw and no OnSelect.
    SetMode(3);
}

void TFormChipSelector::SetMode(Integer AMode) {
    if (AMode == Mode || AMode < 0 || AMode >= Integer(ModeStates.size())) {
        return;
    }
    // Mode changes before the layout is updated, since rows(), the kept scroll position and the
    // drawn tiles all follow from it. OnSelect comes last, so its handler finds the new page in
    // place.
    Mode = Byte(AMode);
    UpdateLayout();
    if (OnSelect) {
        OnSelect(this);
    }
}

void TFormChipSelector::MapChanged() {
    UpdateLayout();
}

void TFormChipSelector::UpdateLayout() {
    // Writing a bar reports a scroll, which stores the bars in the mode's state: the mode's
    // own position is taken first.
    const TChipSelectorModeState kept = ModeStates[Mode];
    if (hasPage()) {
        PaintBox->SetBounds(0, 0, PageWidth, rows() * CellSize);
        ScrollFrame1->VertScrollBar()->SetRange(rows() * CellSize);
        ScrollFrame1->HorzScrollBar()->SetRange(PageWidth);
        ScrollFrame1->HorzScrollBar()->SetPosition(kept.ScrollX);
        ScrollFrame1->VertScrollBar()->SetPosition(kept.ScrollY);
    } else {
        // The bars may report a scroll here too, but ScrollFrame1Change ignores it without a page,
        // so the mode's stored position survives until a map is there again.
        PaintBox->SetBounds(0, 0, 0, 0);
        ScrollFrame1->VertScrollBar()->SetRange(0);
        ScrollFrame1->HorzScrollBar()->SetRange(0);
    }
    RedrawPalette();
}

// Paints one tile of the current page into the board, without updating the screen: callers
// invalidate what they changed. eraseSelectionFrame relies on this painting over the old frame.
void TFormChipSelector::DrawPaletteCell(Integer Col, Integer Row) {
    if (Map == nullptr || Map->ChipSetID <= 0) {
        return;
    }
    TVekChipSetGraphic* tiles = Map->ChipSetGraphic.get();
    tiles->SetTransparent(false);
    tiles->DrawChip(Board, Col * CellSize, Row * CellSize, CellSize, false, CellToChipId(Col, Row),
                    0);
}

void TFormChipSelector::RedrawPalette() {
    // A tile set without a picture draws nothing: no cell keeps another page's tile.
    Board->Clear();
    for (Integer row = 0; row < rows(); ++row) {
        for (Integer column = 0; column < columns(); ++column) {
            DrawPaletteCell(column, row);
        }
    }
    // The frame lies in the same board as the tiles, so it has to be drawn after them.
    drawSelectionFrame();
    PaintBox->Invalidate();
}

// Converts cells to board pixels, then subtracts the scroll offset to get PaintBox coordinates,
// the reverse of what cellAt does.
void TFormChipSelector::invalidateCells(const TRect& Cells) {
    const TChipSelectorModeState& state = ModeStates[Mode];
    TRect pixels;
    ScaleRect(Cells, CellSize, pixels);
    pixels = Rect(pixels.Left - state.ScrollX, pixels.Top - state.ScrollY,
                  pixels.Right - state.ScrollX, pixels.Bottom - state.ScrollY);
    InvalidateRect(PaintBox->Handle(), &pixels, false);
}

void TFormChipSelector::drawSelectionFrame() {
    const TRect& selection = ModeStates[Mode].Selection;
    if (!hasCells(selection)) {
        return;
    }
    TRect pixels;
    ScaleRect(selection, CellSize, pixels);
    DrawSelectionFrame(Board, modeColors[Mode], pixels);
    invalidateCells(selection);
}

// Removes the frame by repainting the tiles under it. It reads the stored selection, so it must
// run before that selection or the mode's page changes.
void TFormChipSelector::eraseSelectionFrame() {
    const TRect& selection = ModeStates[Mode].Selection;
    if (!hasCells(selection)) {
        return;
    }
    // SetSelection stores its rectangle unchecked, so the loops are cut off at the page's end.
    const Integer lastRow = std::min(selection.Bottom, rows());
    const Integer lastColumn = std::min(selection.Right, columns());
    for (Integer row = selection.Top; row < lastRow; ++row) {
        for (Integer column = selection.Left; column < lastColumn; ++column) {
            DrawPaletteCell(column, row);
        }
    }
    invalidateCells(selection);
}

void TFormChipSelector::GetSelection(TRect& Rect) const {
    Rect = ModeStates[Mode].Selection;
}

// Does not call OnSelect, so a selection set by code is not reported as a user's choice.
void TFormChipSelector::SetSelection(const TRect& Rect) {
    eraseSelectionFrame();
    ModeStates[Mode].Selection = Rect;
    drawSelectionFrame();
}

Word TFormChipSelector::CellToChipId(Integer Col, Integer Row) const {
    return ChipIdOfCell(Mode, Col, Row);
}

// Numbers the cells row by row and maps that number to a chip ID. On page 0, column 1 of row 2 is
// entry 1 + 2 * 6 = 13, which gives (13 - 6) * 50 + 4049 = 4399. On page 1, column 2 of row 1 is
// entry 8, chip 10008. Any change here needs its counterpart in ChipIdToCell.
Word TFormChipSelector::ChipIdOfCell(Integer PageMode, Integer Col, Integer Row) {
    const Integer a = Col + Row * pageColumns[size_t(std::clamp<Integer>(PageMode, 0, 3))];
    if (PageMode != 0) {
        return Word(a + upperBase);
    }
    if (a <= 1) {
        return Word(a * 1000 + 49);
    }
    if (a == 2) {
        return 2049;
    }
    if (a <= 5) {
        return Word((a - 3) * 50 + 3000);
    }
    // Entries 6 to 17 are autotile kinds, 50 IDs apart. The offset 49 is the ID ChipIdToCell
    // accepts as the kind itself, not one of its shapes.
    if (a <= 17) {
        return Word((a - 6) * 50 + 4049);
    }
    return Word(a + lowerTileBase);
}

// Turns nine picked cells into 18 chips. The first six slots give one lower chip each; the last
// three name the top left cell of a 2 by 2 block of upper chips, stored left to right, then top to
// bottom.
std::array<Integer, 18>
TFormChipSelector::GeneratorSlotChips(const std::array<Integer, 9>& Cols,
                                      const std::array<Integer, 9>& Rows) {
    constexpr size_t firstBlockSlot = 6;
    std::array<Integer, 18> chips{};
    for (size_t slot = 0; slot < firstBlockSlot; ++slot) {
        chips[slot] = ChipIdOfCell(0, Cols[slot], Rows[slot]);
    }
    for (size_t slot = firstBlockSlot; slot < Cols.size(); ++slot) {
        const Integer x = Cols[slot];
        const Integer y = Rows[slot];
        // Each block takes four places after the six single chips: slot 7 starts at 6 + 1 * 4 =
        // 10, and slot 8 ends at 17. A slot 7 at column 2, row 4 yields 10026, 10027, 10032 and
        // 10033.
        const size_t first = firstBlockSlot + (slot - firstBlockSlot) * 4;
        chips[first] = ChipIdOfCell(1, x, y);
        chips[first + 1] = ChipIdOfCell(1, x + 1, y);
        chips[first + 2] = ChipIdOfCell(1, x, y + 1);
        chips[first + 3] = ChipIdOfCell(1, x + 1, y + 1);
    }
    return chips;
}

void TFormChipSelector::GetSelectedChips(TVekCurrentChip& Block) const {
    TRect selection;
    GetSelection(selection);
    // With nothing selected, Block keeps its former contents and size.
    if (selection.Left < 0) {
        return;
    }
    Block.Width = selection.Right - selection.Left;
    Block.Height = selection.Bottom - selection.Top;
    for (Integer x = 0; x < Block.Width; ++x) {
        for (Integer y = 0; y < Block.Height; ++y) {
            Block.SetChip(x, y, CellToChipId(selection.Left + x, selection.Top + y));
        }
    }
}

// Marks a single chip in the palette. A larger block, or a chip the current page does not show,
// leaves nothing selected, as a block on the map need not lie together in the palette.
void TFormChipSelector::SelectChips(const TVekCurrentChip& Block) {
    TPoint cell = Point(-1, -1);
    if (Block.Width == 1 && Block.Height == 1) {
        ChipIdToCell(Block.GetChip(0, 0), cell);
    }
    SetSelection(cell.X >= 0 ? Bounds(cell.X, cell.Y, 1, 1) : Rect(-1, -1, -1, -1));
}

// Finds the palette cell on the current mode's page, or (-1, -1) if there is none. On page 0, chip
// 4399 gives kind 399 / 50 + 6 = 13, so column 1 of row 2.
void TFormChipSelector::ChipIdToCell(Integer ID, TPoint& Cell) const {
    Cell = Point(-1, -1);
    // Mode 3 has no columns, and the division at the end would be by zero.
    if (columns() == 0) {
        return;
    }
    Integer entry = -1;
    if (Mode != 0) {
        entry = ID - upperBase;
    } else if (ID < 0) {
        return;
    } else if (ID < 3000) {
        // Integer division drops the shape, so 1023 and 1049 both give entry 1.
        entry = ID / 1000;
    } else if (ID < 4000) {
        entry = (ID - 3000) / 50 + 3;
    } else if (ID < 5000) {
        // Only an autotile still to be shaped stands for its kind.
        const Integer kind = (ID - 4000) / 50 + 6;
        if (ID % 50 != 49 || kind > 17) {
            return;
        }
        entry = kind;
    } else {
        entry = ID - lowerTileBase;
    }
    // An ID beyond the page (an animated tile, upper tile or kind the set does not have) is
    // no palette entry.
    if (entry < 0 || entry >= columns() * rows()) {
        return;
    }
    Cell = Point(entry % columns(), entry / columns());
}

// The division rounds toward zero, so a point slightly left of or above the page still yields cell
// 0. Callers must test for negative coordinates or clamp the result.
TPoint TFormChipSelector::cellAt(int X, int Y) const {
    const TChipSelectorModeState& state = ModeStates[Mode];
    return Point((X + state.ScrollX) / CellSize, (Y + state.ScrollY) / CellSize);
}

void TFormChipSelector::PaintBoxPaint(TObject* /*Sender*/) {
    const TChipSelectorModeState& state = ModeStates[Mode];
    Board->Draw(PaintBox->Canvas(), -state.ScrollX, -state.ScrollY);
}

void TFormChipSelector::BackgroundPaint(TObject* /*Sender*/) {
    FillHatchedBackground(Background->Canvas(), 0, 0);
}

void TFormChipSelector::PaintBoxMouseDown(TObject* /*Sender*/, TMouseButton Button,
                                          TShiftState /*Shift*/, int X, int Y) {
    if (Button == mbMiddle) {
        WheelMaster1->StartScroll(ScrollFrame1);
        return;
    }
    // While a control holds the mouse, a further press must not start a second drag.
    if (GetCaptureControl() != nullptr) {
        return;
    }
    // Focus is taken before the page check, so a click on an empty palette also gives the frame
    // focus.
    ScrollFrame1->SetFocus();
    if (!hasPage()) {
        return;
    }
    // A press beside or below the page (on the background) chooses nothing.
    const TPoint cell = cellAt(X, Y);
    if (X < 0 || Y < 0 || cell.X >= columns() || cell.Y >= rows()) {
        return;
    }
    // From here on the mouse belongs to DummyPaintBox, and its handlers see the moves and the
    // release. The old selection is saved for a cancelled drag.
    Dragging = 1;
    DummyPaintBox->SetMouseCapture(true);
    eraseSelectionFrame();
    SavedSelection = ModeStates[Mode].Selection;
    DragAnchor = cell;
    ModeStates[Mode].Selection = Bounds(cell.X, cell.Y, 1, 1);
    drawSelectionFrame();
    Timer1->SetEnabled(true);
    Timer2->SetEnabled(true);
}

void TFormChipSelector::Timer1Timer(TObject* /*Sender*/) {
    // Fires once per press. As long as it is enabled, DummyPaintBoxMouseMove ignores movement, so
    // a short click with a shaky hand still picks one tile.
    Timer1->SetEnabled(false);
    RefreshCursor();
}

void TFormChipSelector::DummyPaintBoxMouseMove(TObject* /*Sender*/, TShiftState /*Shift*/, int X,
                                               int Y) {
    // The event page always selects one cell; a block needs the press held a moment.
    if (Dragging == 0 || Timer1->Enabled() || Mode > 1) {
        return;
    }
    eraseSelectionFrame();
    TPoint corner = cellAt(X, Y);
    // The corner is held on the page first, then within reach of the anchor's row. With the anchor
    // in row 3, a mouse at row 20 gives row 8. The anchor is itself on the page, so the second
    // clamp cannot leave it.
    corner.X = std::clamp<Integer>(corner.X, 0, columns() - 1);
    corner.Y = std::clamp<Integer>(corner.Y, 0, rows() - 1);
    corner.Y =
        std::clamp<Integer>(corner.Y, DragAnchor.Y - dragRowReach, DragAnchor.Y + dragRowReach);
    RectFromPoints(DragAnchor, corner, ModeStates[Mode].Selection);
    drawSelectionFrame();
}

// Timer1 may still be running after a quick click. It stops itself, and moves are ignored once
// Dragging is 0.
void TFormChipSelector::endDrag() {
    Dragging = 0;
    DummyPaintBox->SetMouseCapture(false);
    Timer2->SetEnabled(false);
}

void TFormChipSelector::DummyPaintBoxMouseUp(TObject* /*Sender*/, TMouseButton /*Button*/,
                                             TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    EndMouseAction();
}

// Finishes a drag and reports the selection. After a cancelled drag Dragging is already 0, so the
// release that follows reports nothing.
void TFormChipSelector::EndMouseAction() {
    if (Dragging == 0) {
        return;
    }
    endDrag();
    if (OnSelect) {
        OnSelect(this);
    }
}

void TFormChipSelector::DummyPaintBoxMouseDown(TObject* /*Sender*/, TMouseButton Button,
                                               TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    // Another button during a drag puts the selection back as it was.
    if (Button == mbMiddle || Dragging == 0) {
        return;
    }
    Dragging = 0;
    DummyPaintBox->SetMouseCapture(false);
    eraseSelectionFrame();
    ModeStates[Mode].Selection = SavedSelection;
    drawSelectionFrame();
    Timer2->SetEnabled(false);
}

// Polls the cursor during a drag, because a mouse held still near an edge sends no moves that
// could keep the page scrolling.
void TFormChipSelector::Timer2Timer(TObject* /*Sender*/) {
    RefreshCursor();
    const TPoint p = PaintBox->ScreenToClient(Mouse->CursorPos());
    // Left and top edges first, then right and bottom. PaintBox coordinates do not include the
    // scroll offset, so they compare directly with the visible size. At p.X = 6 the left distance
    // is 16 - 6 = 10; at p.X = 40 it is -24, outside the band.
    ScrollFrame1->ScrollBy(-HalveAndClamp(edgeBand - p.X), -HalveAndClamp(edgeBand - p.Y));
    ScrollFrame1->ScrollBy(
        HalveAndClamp(p.X - ScrollFrame1->HorzScrollBar()->PageSize() + edgeBand),
        HalveAndClamp(p.Y - ScrollFrame1->VertScrollBar()->PageSize() + edgeBand));
}

// Keeps the bars' position in the current mode's state, from which painting and hit testing take
// their offset.
void TFormChipSelector::ScrollFrame1Change(TObject* /*Sender*/) {
    if (!hasPage()) {
        return;
    }
    ModeStates[Mode].ScrollX = ScrollFrame1->HorzScrollBar()->Position();
    ModeStates[Mode].ScrollY = ScrollFrame1->VertScrollBar()->Position();
    PaintBox->Invalidate();
}

void TFormChipSelector::FormMouseWheel(TObject* /*Sender*/, TShiftState /*Shift*/, int WheelDelta,
                                       TPoint /*MousePos*/, bool& /*Handled*/) {
    if (GetCaptureControl() != nullptr) {
        return;
    }
    // Just the sign of WheelDelta counts: each wheel event moves the page by one fixed step,
    // downwards for a negative delta.
    ScrollFrame1->ScrollBy(0, WheelDelta < 0 ? wheelStep : -wheelStep);
}

void TFormChipSelector::FormResize(TObject* /*Sender*/) {
    ScrollFrame1->SetHeight(ClientHeight());
    // What the frame's edges and bars take from its width, measured before the width is changed.
    // If the form cannot hold that plus a whole page, the frame shrinks to the form and the
    // horizontal bar appears.
    const Integer border = ScrollFrame1->Width() - ScrollFrame1->ClientWidth();
    if (ClientWidth() < border + PageWidth) {
        ScrollFrame1->SetWidth(ClientWidth());
        ScrollFrame1->HorzScrollBar()->SetVisible(true);
    } else {
        ScrollFrame1->SetClientWidth(PageWidth);
        ScrollFrame1->HorzScrollBar()->SetVisible(false);
    }
}

// The page sizes are the visible part of the page; Timer2Timer also uses them to find the right
// and bottom edges.
void TFormChipSelector::ScrollFrame1Resize(TObject* /*Sender*/) {
    ScrollFrame1->VertScrollBar()->SetPageSize(ScrollFrame1->ClientHeight());
    ScrollFrame1->HorzScrollBar()->SetPageSize(ScrollFrame1->ClientWidth());
}

void TFormChipSelector::WheelMaster1Scrolled(TObject* /*Sender*/) {
    ScrollFrame1->SetFocus();
}
