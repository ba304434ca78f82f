// The map editor's event layer: the event cursor, the drag of events and start positions,
// the event menu and keys, and the editor as the event view of the map-event manager.

#include "mapeditor/MapEditor.h"

#include "data/LD_MapTree.h"
#include "foundation/Routines.h"
#include "media/LumeoBoard.h"
#include "vcl/core/Assert.h"
#include "vcl/widgets/VirtualKeys.h"

// Moves a one-cell cursor over the map and turns a left drag from an occupied cell into new
// coordinates for the event or start position there. While a drag runs, CursorRect stays on the
// source cell and DragCell follows the mouse; commitEventDrag needs both, cancelEventDrag goes
// back to the first. EventMap answers what occupies a cell, so a committed move ends in
// EventsChanged, which rebuilds it. The menu clicks are handed on to EventCommands.
TEventMenuItems TFormMapEditor::eventMenuItems() const {
    return {Menu_Event_New,       Menu_Event_Edit,       Menu_Event_Cut,
            Menu_Event_Copy,      Menu_Event_Paste,      Menu_Event_Delete,
            Menu_Event_MoveEvent, Menu_SetPartyPosition, Menu_SetShipPosition};
}

// Gives -1 when there is no map or EventMap was built for another one. That value is neither above
// 0 nor equal to 0, so such a cell can neither start a drag nor take a drop.
Integer TFormMapEditor::EventCellValue(Integer X, Integer Y) {
    if (Map == nullptr || EventMap->Map != Map) {
        return -1;
    }
    return EventMap->GetCell(X, Y);
}

// Cell is written even when the result is false, so callers must test the result before using it.
bool TFormMapEditor::EventCursorCell(TPoint& Cell) {
    Cell = Point(CursorRect.Left, CursorRect.Top);
    return EditMode == ModeEvents && CursorRect.Left >= 0;
}

Integer TFormMapEditor::EventPenTile() {
    return CurrentChips[ModeEvents].GetChip(0, 0) - 10000;
}

void TFormMapEditor::CursorMoved() {
    if (OnCursorMove) {
        OnCursorMove(this);
    }
}

void TFormMapEditor::EventsChanged() {
    if (Map == nullptr || MapTree == nullptr) {
        return;
    }
    EventMap->Build(MapTree, Map);
    RefreshView();
    markModified();
    fireChange();
}

void TFormMapEditor::eventMouseDown(TMouseButton Button, const TPoint& Cell, const TPoint& Mouse) {
    eraseCursorFrame();
    CursorRect = Bounds(Cell.X, Cell.Y, 1, 1);
    CursorCell = Cell;
    drawCursorFrame();
    CursorMoved();
    if (Button == mbLeft && EventCellValue(Cell.X, Cell.Y) > 0) {
        // CursorRect now marks the source cell and must not change until the drag is committed or
        // cancelled.
        EventDragging = 1;
        DragCell = Cell;
        DummyPaintBox->SetMouseCapture(true);
    } else if (Button == mbRight) {
        const TPoint at = PaintBox->ClientToScreen(Mouse);
        PopupMenu2->Popup(at.X, at.Y);
    }
}

void TFormMapEditor::drawDragMark(bool Draw) {
    if (OriginX != DrawnOriginX || OriginY != DrawnOriginY) {
        return;
    }
    if (Draw) {
        TRect pixels;
        CellRectToPixels(Bounds(DragCell.X, DragCell.Y, 1, 1), pixels);
        pixels.Left -= 1;
        pixels.Top -= 1;
        DrawSelectionFrame(FrontBoard, TColor(RGB(160, 160, 160)), pixels);
    } else {
        DrawCell(DragCell.X, DragCell.Y);
    }
    // The frame starts one pixel left of and above the cell, so the neighbours there are
    // invalidated too: for cell (5, 3), columns 4 to 5 and rows 2 to 3.
    InvalidateCellsWrapped(Bounds(DragCell.X - 1, DragCell.Y - 1, 2, 2));
}

void TFormMapEditor::eventMouseMove(const TPoint& Cell) {
    // The old mark goes first, because drawDragMark finds its cell through DragCell.
    drawDragMark(false);
    DragCell = Cell;
    CursorCell = Cell;
    drawDragMark(true);
    drawCursorFrame();
    CursorMoved();
}

void TFormMapEditor::commitEventDrag() {
    drawDragMark(false);
    EventDragging = 0;
    // Only an empty cell takes the drop. On an occupied one, the source cell included, everything
    // stays where it was.
    if (EventCellValue(DragCell.X, DragCell.Y) == 0) {
        const Integer source = EventCellValue(CursorRect.Left, CursorRect.Top);
        if (source >= TVekEventMap::PartyStart && source <= TVekEventMap::AirshipStart) {
            // The start kinds are consecutive values, so the distance from PartyStart is the
            // index: PartyStart itself gives 0. Other values are event ids.
            const Integer kind = source - TVekEventMap::PartyStart;
            MapTree->StartPositions.SetX(kind, DragCell.X);
            MapTree->StartPositions.SetY(kind, DragCell.Y);
        } else {
            TVekEventItem* event = Map->Events.FindItem(source);
            // The event map is built from the map's events: the event is there.
            Assert(event != nullptr, "MapEditor");
            event->X = DragCell.X;
            event->Y = DragCell.Y;
        }
        CursorRect = Bounds(DragCell.X, DragCell.Y, 1, 1);
        EventsChanged();
    }
    CursorCell = Point(CursorRect.Left, CursorRect.Top);
    drawCursorFrame();
    CursorMoved();
}

void TFormMapEditor::cancelEventDrag() {
    drawDragMark(false);
    EventDragging = 0;
    CursorCell = Point(CursorRect.Left, CursorRect.Top);
    drawCursorFrame();
    CursorMoved();
}

void TFormMapEditor::moveEventCursor(Word Key) {
    const Integer pageX = MapFrame->HorzScrollBar()->PageSize();
    const Integer pageY = MapFrame->VertScrollBar()->PageSize();
    Integer h = MapFrame->HorzScrollBar()->Position();
    Integer v = MapFrame->VertScrollBar()->Position();
    TPoint cell = Point(CursorRect.Left, CursorRect.Top);
    switch (Key) {
    case VK_LEFT:
        --cell.X;
        break;
    case VK_UP:
        --cell.Y;
        break;
    case VK_RIGHT:
        ++cell.X;
        break;
    // Any key other than left, up and right moves down, so callers must pass arrow keys only.
    default:
        ++cell.Y;
        break;
    }
    if (!Map->LowerLayer.contains(cell.X, cell.Y)) {
        return;
    }
    eraseCursorFrame();
    CursorRect = Bounds(cell.X, cell.Y, 1, 1);
    CursorCell = cell;
    drawCursorFrame();
    CursorMoved();
    // Scrolls just far enough to show the whole cell. With Scale 32, a page of 320 and h at 0,
    // cell 10 meets 10 >= 10 and h becomes 320 + 32 - 320 = 32.
    if (cell.X >= (h + pageX) / Scale) {
        h = cell.X * Scale + Scale - pageX;
    }
    if (cell.Y >= (v + pageY) / Scale) {
        v = cell.Y * Scale + Scale - pageY;
    }
    // Equality also catches a cell cut by the left edge: h 40 and cell 1 give h 32. Running after
    // the test above, this lets the left edge win when a page is smaller than a cell.
    if (h / Scale >= cell.X) {
        h = cell.X * Scale;
    }
    if (v / Scale >= cell.Y) {
        v = cell.Y * Scale;
    }
    MapFrame->HorzScrollBar()->SetPosition(h);
    MapFrame->VertScrollBar()->SetPosition(v);
}

void TFormMapEditor::PopupMenu2Popup(TObject* /*Sender*/) {
    EventCommands->UpdateMenu(eventMenuItems());
}

void TFormMapEditor::Menu_Event_EditClick(TObject* /*Sender*/) {
    EventCommands->EditClick();
}

void TFormMapEditor::Menu_Event_CutClick(TObject* /*Sender*/) {
    EventCommands->CutClick();
}

void TFormMapEditor::Menu_Event_CopyClick(TObject* /*Sender*/) {
    EventCommands->CopyClick();
}

void TFormMapEditor::Menu_Event_PasteClick(TObject* /*Sender*/) {
    EventCommands->PasteClick();
}

void TFormMapEditor::Menu_Event_DeleteClick(TObject* /*Sender*/) {
    EventCommands->DeleteClick();
}

void TFormMapEditor::Menu_Event_MoveEventClick(TObject* /*Sender*/) {
    EventCommands->MoveEventClick();
}

void TFormMapEditor::Menu_SetPartyPositionClick(TObject* /*Sender*/) {
    EventCommands->SetPartyPositionClick();
}

void TFormMapEditor::Menu_SetShipPositionClick(TObject* /*Sender*/) {
    EventCommands->SetShipPositionClick();
}
