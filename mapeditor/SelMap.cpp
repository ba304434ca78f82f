/*
 * Shows one page of 32-pixel palette cells and turns a mouse press into a cell choice. The page is
 * rendered off screen into Board: FormShow picks the lower or upper page by UpperSlot and draws
 * it, the paint handlers only copy Board to the screen, and a press redraws the page with a frame
 * around the choice. FormCreate clears the tile set and the choice, so a caller sets them after
 * creation, and sets Slot before the form is shown.
 */
#include "mapeditor/SelMap.h"

#include "data/GR_ChipSet.h"
#include "foundation/Routines.h"
#include "mapeditor/ChipSelector.h"
#include "media/LumeoBoard.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Canvas.h"

VCL_PUBLISH(TFormSelMap, "SelMap") {
    VCL_FIELD(TabControl1);
    VCL_FIELD(ScrollFrame1);
    VCL_FIELD(PaintBox1);
    VCL_FIELD(DummyPaintBox1);
    VCL_FIELD(WheelMaster1);
    VCL_FIELD(ButtonOk);
    VCL_FIELD(ButtonCancel);
    VCL_METHOD(FormCreate);
    VCL_METHOD(FormDestroy);
    VCL_METHOD(FormShow);
    VCL_METHOD(ScrollFrame1Change);
    VCL_METHOD(ScrollFrame1Paint);
    VCL_METHOD(PaintBox1Paint);
    VCL_METHOD(ScrollFrame1MouseDown);
    VCL_METHOD(DummyPaintBox1MouseMove);
    VCL_METHOD(DummyPaintBox1MouseUp);
    VCL_METHOD(ScrollFrame1DblClick);
    VCL_METHOD(WheelMaster1Scrolled);
}

namespace {

constexpr int columns = 6;
constexpr int lowerRows = 27;
/** The palette modes whose pages the slots show. */
constexpr Integer lowerMode = 0;
constexpr Integer upperMode = 1;
/** A 2 x 2 block may not start in the last column. */
constexpr int lastBlockX = 160;

} // namespace

void TFormSelMap::FormCreate(TObject* /*Sender*/) {
    ChipSetRecord = nullptr;
    ChoiceX = 0;
    ChoiceY = 0;
    SlotGraphic = new TVekChipSetGraphic;
    Board = new TLumeoBoard;
    // Sized for the taller lower page, so the upper page fits the same board without a resize when
    // Slot changes.
    Board->SetSize(PageWidth, LowerPageHeight);
    // The twin only ever receives a mouse captured on it, so it covers nothing.
    DummyPaintBox1->SetBounds(0, 0, 0, 0);
}

// Frees only what FormCreate made; ChipSetRecord stays with its lender.
void TFormSelMap::FormDestroy(TObject* /*Sender*/) {
    FreeAndNil(SlotGraphic);
    FreeAndNil(Board);
}

void TFormSelMap::FormShow(TObject* /*Sender*/) {
    const int height = UpperSlot() ? UpperPageHeight : LowerPageHeight;
    PaintBox1->SetHeight(height);
    ScrollFrame1->VertScrollBar()->SetRange(height);
    // The graphic must have the tile set before drawPage asks it for chips.
    SlotGraphic->SetChipSet(ChipSetRecord);
    SlotGraphic->SetTransparent(false);
    drawPage();
    PaintBox1->Invalidate();
}

void TFormSelMap::drawPage() {
    Board->Clear();
    // 864 / 32 gives 27 rows for the lower page, 768 / 32 gives 24 for the upper one.
    const int rows = (UpperSlot() ? UpperPageHeight : LowerPageHeight) / CellSize;
    TCanvas* canvas = Board->GetCanvas();
    canvas->Pen()->SetColor(clBlack);
    for (int row = 0; row < rows && row < lowerRows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int x = column * CellSize;
            const int y = row * CellSize;
            const Integer chip = UpperSlot()
                                     ? TFormChipSelector::ChipIdOfCell(upperMode, column, row)
                                     : TFormChipSelector::ChipIdOfCell(lowerMode, column, row);
            SlotGraphic->DrawChip(Board, x, y, CellSize, false, chip, 0);
            // The grid: the cell's bottom row and right column of pixels.
            canvas->MoveTo(x, y + CellSize - 1);
            // LineTo leaves out its end point, so a line from x = 0 to 32 colours pixels 0 to 31,
            // the full width of the cell.
            canvas->LineTo(x + CellSize, y + CellSize - 1);
            canvas->MoveTo(x + CellSize - 1, y);
            canvas->LineTo(x + CellSize - 1, y + CellSize);
        }
    }
}

void TFormSelMap::ScrollFrame1Change(TObject* /*Sender*/) {
    // Scrolling moves the whole paint box rather than redrawing the page: position 64 puts its top
    // at -64, so row 2 is the first in view.
    PaintBox1->SetTop(-ScrollFrame1->VertScrollBar()->Position());
}

void TFormSelMap::ScrollFrame1Paint(TObject* /*Sender*/) {
    Board->Draw(PaintBox1->Canvas(), 0, 0);
}

void TFormSelMap::PaintBox1Paint(TObject* /*Sender*/) {
    Board->Draw(PaintBox1->Canvas(), 0, 0);
}

void TFormSelMap::ScrollFrame1MouseDown(TObject* /*Sender*/, TMouseButton /*Button*/,
                                        TShiftState /*Shift*/, int X, int Y) {
    ScrollFrame1->SetFocus();
    // Such a block would need a seventh column; the press is dropped and the former choice and its
    // frame stay.
    if (UpperSlot() && X >= lastBlockX) {
        return;
    }
    // A press at (100, 70) gives cell (3, 2), framed from pixel (96, 64).
    ChoiceX = X / CellSize;
    ChoiceY = Y / CellSize;
    // The frame is painted into Board itself, so the page is drawn afresh to wipe the former one.
    drawPage();
    const int size = UpperSlot() ? 2 * CellSize : CellSize;
    DrawSelectionFrame(Board, clWhite, Bounds(ChoiceX * CellSize, ChoiceY * CellSize, size, size));
    PaintBox1->Invalidate();
}

void TFormSelMap::DummyPaintBox1MouseMove(TObject* /*Sender*/, TShiftState /*Shift*/, int /*X*/,
                                          int /*Y*/) {
    ScrollFrame1->SetFocus();
}

void TFormSelMap::DummyPaintBox1MouseUp(TObject* /*Sender*/, TMouseButton /*Button*/,
                                        TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    DummyPaintBox1->SetMouseCapture(false);
}

void TFormSelMap::ScrollFrame1DblClick(TObject* /*Sender*/) {
    ButtonOk->Click();
}

void TFormSelMap::WheelMaster1Scrolled(TObject* /*Sender*/) {
    ScrollFrame1->SetFocus();
}
