/*
 * Lets the user drag out a rectangle of map cells. The press arrives at PaintBox, which fixes the
 * drag corner and gives the mouse capture to DummyPaintBox; moves and the release then arrive
 * there, in its own coordinates. The auto-scroll timer runs just as long as the drag. AreaRect is
 * replaced through SetAreaRect, which only repaints, so each handler calls change itself.
 */
#include "mapeditor/AreaMaker.h"

#include "data/LD_Map.h"
#include "data/MapEditUtils.h"
#include "foundation/Routines.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Control.h"

#include <algorithm>

VCL_PUBLISH(TFormAreaMaker, "AreaMaker") {
    VCL_METHOD(FormCreate);
    VCL_METHOD(PaintBoxMouseDown);
    VCL_METHOD(PaintBoxPaint);
    VCL_METHOD(DummyPaintBoxMouseDown);
    VCL_METHOD(DummyPaintBoxMouseMove);
    VCL_METHOD(DummyPaintBoxMouseUp);
}

namespace {

/** The map editor's first custom cursor, the selection arrow. */
constexpr TCursor areaCursor = 1;
const TRect noArea{0, 0, 0, 0};

} // namespace

void TFormAreaMaker::FormCreate(TObject* Sender) {
    TFormMapViewer::FormCreate(Sender);
    PaintBox->SetCursor(areaCursor);
}

bool TFormAreaMaker::HasArea() const {
    return AreaRect != noArea;
}

void TFormAreaMaker::change() {
    if (OnChange) {
        OnChange(this);
    }
}

void TFormAreaMaker::SetAreaRect(const TRect& Rect) {
    // The old rectangle is invalidated before it is overwritten, or its frame would stay on
    // screen.
    if (HasArea()) {
        InvalidateCellsWrapped(AreaRect);
    }
    AreaRect = Rect;
    if (HasArea()) {
        InvalidateCellsWrapped(AreaRect);
    }
}

TPoint TFormAreaMaker::paintBoxPoint(int X, int Y) const {
    // With DummyPaintBox at 0 and PaintBox scrolled to -64, an X of 10 becomes 10 + 0 + 64 = 74.
    return Point(X + DummyPaintBox->Left() - PaintBox->Left(),
                 Y + DummyPaintBox->Top() - PaintBox->Top());
}

void TFormAreaMaker::PaintBoxMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                       int X, int Y) {
    TFormMapViewer::PaintBoxMouseDown(Sender, Button, Shift, X, Y);
    // The inherited handler may already have started a capture of its own; no area drag begins on
    // top of it.
    if (GetCaptureControl() != nullptr) {
        return;
    }
    MapFrame->SetFocus();
    if (Button != mbLeft) {
        return;
    }
    DummyPaintBox->SetMouseCapture(true);
    SetAreaRect(noArea);
    PixelToCorner(X, Y, DragCorner);
    AutoScrollTimer->SetEnabled(true);
    change();
}

void TFormAreaMaker::DummyPaintBoxMouseMove(TObject* /*Sender*/, TShiftState /*Shift*/, int X,
                                            int Y) {
    if (!DummyPaintBox->MouseCapture() || Map == nullptr) {
        return;
    }
    const TPoint p = paintBoxPoint(X, Y);
    TPoint corner;
    PixelToCorner(p.X, p.Y, corner);
    // Corners are grid lines and not cells, so Width and Height themselves are valid.
    corner.X = std::clamp<Integer>(corner.X, 0, Map->Width);
    corner.Y = std::clamp<Integer>(corner.Y, 0, Map->Height);
    // The cells between the two corners.
    TRect cells;
    RectFromPoints(DragCorner, corner, cells);
    cells.Right -= 1;
    cells.Bottom -= 1;
    // A rectangle without width or height is turned into noArea, because HasArea recognises an
    // empty area only by comparing with that one value.
    if (cells.Right <= cells.Left || cells.Bottom <= cells.Top) {
        cells = noArea;
    }
    // Moves that stay within the same cells neither repaint nor fire OnChange.
    if (cells != AreaRect) {
        SetAreaRect(cells);
        change();
    }
}

void TFormAreaMaker::DummyPaintBoxMouseUp(TObject* /*Sender*/, TMouseButton /*Button*/,
                                          TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    // The rectangle stays as last dragged; a click without a drag leaves the noArea set by the
    // press.
    DummyPaintBox->SetMouseCapture(false);
    AutoScrollTimer->SetEnabled(false);
    change();
}

void TFormAreaMaker::DummyPaintBoxMouseDown(TObject* /*Sender*/, TMouseButton Button,
                                            TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    if (Button == mbMiddle) {
        return;
    }
    DummyPaintBox->SetMouseCapture(false);
    SetAreaRect(noArea);
    AutoScrollTimer->SetEnabled(false);
    change();
}

void TFormAreaMaker::PaintBoxPaint(TObject* Sender) {
    TFormMapViewer::PaintBoxPaint(Sender);
    if (HasArea()) {
        TRect frame;
        CellRectToPixels(AreaRect, frame);
        DrawCursorFrame(PaintBox->Canvas(), frame);
    }
}
