/*
 * Keeps one chosen map cell and shows it as a marker frame on top of the map drawn by the viewer
 * base class. Clicks and newly opened maps both go through SetPosition, which updates the
 * coordinates and tells the listener; painting only reads them. The mouse-down, paint and
 * map-opened handlers run the base version first.
 */
#include "mapeditor/MapPosSetter.h"

#include "data/MapEditUtils.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Control.h"

VCL_PUBLISH(TFormMapPosSetter, "MapPosSetter") {
    VCL_METHOD(FormCreate);
    VCL_METHOD(PaintBoxMouseDown);
    VCL_METHOD(PaintBoxPaint);
    VCL_METHOD(PaintBoxDblClick);
}

void TFormMapPosSetter::FormCreate(TObject* Sender) {
    TFormMapViewer::FormCreate(Sender);
    PositionX = -1;
    PositionY = -1;
    PaintBox->SetCursor(crDefault);
}

bool TFormMapPosSetter::HasPosition() const {
    return PositionX >= 0 && PositionY >= 0;
}

// The old cell is invalidated before the fields change, since afterwards its place is no longer
// known. There is no test for an equal position, so a click on the same cell fires
// OnPositionChange again.
void TFormMapPosSetter::SetPosition(const TPoint& Position) {
    InvalidateCellsWrapped(Bounds(PositionX, PositionY, 1, 1));
    PositionX = Position.X;
    PositionY = Position.Y;
    InvalidateCellsWrapped(Bounds(PositionX, PositionY, 1, 1));
    if (OnPositionChange) {
        OnPositionChange(this);
    }
}

void TFormMapPosSetter::MapOpened() {
    TFormMapViewer::MapOpened();
    SetPosition(Point(-1, -1));
}

void TFormMapPosSetter::PaintBoxMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                          int X, int Y) {
    TFormMapViewer::PaintBoxMouseDown(Sender, Button, Shift, X, Y);
    if (GetCaptureControl() == nullptr) {
        MapFrame->SetFocus();
    }
    if (Button == mbLeft) {
        TPoint cell;
        PixelToCell(X, Y, cell);
        SetPosition(cell);
    }
}

void TFormMapPosSetter::PaintBoxPaint(TObject* Sender) {
    TFormMapViewer::PaintBoxPaint(Sender);
    if (HasPosition()) {
        TRect frame;
        CellRectToPixels(Bounds(PositionX, PositionY, 1, 1), frame);
        DrawMarkerFrame(PaintBox->Canvas(), frame);
    }
}

void TFormMapPosSetter::PaintBoxDblClick(TObject* /*Sender*/) {
    if (OnDblClick) {
        OnDblClick(this);
    }
}
