/*
 * Carries out the event commands of a map's menu and keyboard on the cell under the event cursor.
 * The view supplies that cell and its value, and the manager does the work. When the manager
 * raises OnEventsChanged, the view is refreshed. Keys go through the same menu items as the mouse,
 * after UpdateMenu has set them from EventMenuState.
 */
#include "eventeditor/EventLayerCommands.h"

#include "eventeditor/EventManager.h"
#include "eventeditor/MapEventClipboard.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Clipboard.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/VirtualKeys.h"

VCL_PUBLISH(TEventLayerCommands, "EventLayerCommands") {}

TEventMenuState EventMenuState(Integer Value, bool ClipboardHoldsEvent) {
    const bool occupied = Value > 0;
    // A start position only rules out Edit; the other entries depend on whether the value is above
    // 0.
    const bool startPosition =
        Value >= TVekEventManager::PartyStartID && Value <= TVekEventManager::AirshipStartID;
    TEventMenuState state;
    state.NewVisible = !occupied;
    state.EditVisible = occupied;
    state.EditEnabled = !startPosition;
    state.CutEnabled = occupied;
    state.CopyEnabled = occupied;
    state.PasteEnabled = !occupied && ClipboardHoldsEvent;
    state.DeleteEnabled = occupied;
    state.MoveEventEnabled = !occupied;
    state.SetPartyPositionEnabled = !occupied;
    state.SetShipPositionEnabled = !occupied;
    return state;
}

TEventLayerCommands::TEventLayerCommands(TVekEventManager& Manager, TMapEventView& View)
    : manager_(Manager), view_(View) {
    // The manager now holds a handler bound to this object, so it must not raise the event once
    // the object is gone.
    manager_.OnEventsChanged = MethodOf<&TEventLayerCommands::managerChanged>(this);
}

void TEventLayerCommands::MapOpened(TVekMapTree* MapTree, TVekMap* Map) {
    manager_.MapTree = MapTree;
    manager_.Map = Map;
}

void TEventLayerCommands::managerChanged(TObject*) {
    view_.EventsChanged();
    // The cell under a cursor that stayed put may hold something else now, so the cursor's notice
    // is sent as well.
    view_.CursorMoved();
}

void TEventLayerCommands::UpdateMenu(const TEventMenuItems& Items) {
    TPoint cell{-1, -1};
    // With no cursor cell, -1 counts as unoccupied: New is shown, Edit hidden, and Cut, Copy and
    // Delete are disabled.
    const Integer value = view_.EventCursorCell(cell) ? view_.EventCellValue(cell.X, cell.Y) : -1;
    const TEventMenuState state = EventMenuState(value, Clipboard()->HasFormat(cfMapEvent));
    Items.New->SetVisible(state.NewVisible);
    Items.New->SetDefault(state.NewVisible);
    Items.Edit->SetVisible(state.EditVisible);
    Items.Edit->SetDefault(state.EditVisible);
    Items.Edit->SetEnabled(state.EditEnabled);
    Items.Cut->SetEnabled(state.CutEnabled);
    Items.Copy->SetEnabled(state.CopyEnabled);
    Items.Paste->SetEnabled(state.PasteEnabled);
    Items.Delete->SetEnabled(state.DeleteEnabled);
    Items.MoveEvent->SetEnabled(state.MoveEventEnabled);
    Items.SetPartyPosition->SetEnabled(state.SetPartyPositionEnabled);
    Items.SetShipPosition->SetEnabled(state.SetShipPositionEnabled);
}

void TEventLayerCommands::HandleKey(Word Key, TShiftState Shift, const TEventMenuItems& Items) {
    TPoint cell;
    if (!view_.EventCursorCell(cell)) {
        return;
    }
    // The items may still reflect an earlier cell, so they are brought up to date before one is
    // clicked.
    UpdateMenu(Items);
    if (Shift.Contains(ssCtrl)) {
        switch (Key) {
        case 'C':
            Items.Copy->Click();
            return;
        case 'V':
            Items.Paste->Click();
            return;
        case 'X':
            Items.Cut->Click();
            return;
        default:
            // Other keys with Ctrl fall through, so Ctrl+Delete acts like Delete.
            break;
        }
    }
    if (Key == VK_DELETE) {
        Items.Delete->Click();
    } else if (Key == VK_RETURN) {
        Items.Edit->Click();
    }
}

bool TEventLayerCommands::prepare(TPoint& Cell, bool CancelMouse) {
    if (CancelMouse) {
        view_.CancelMouseAction();
    }
    view_.RepaintNow();
    // On false the mouse action has already been cancelled, if asked for, and the repaint done.
    return view_.EventCursorCell(Cell);
}

void TEventLayerCommands::runAtCursor(TCellOperation Operation, bool CancelMouse,
                                      bool ThenCursorMoved) {
    TPoint cell;
    if (prepare(cell, CancelMouse)) {
        (manager_.*Operation)(cell.X, cell.Y);
        if (ThenCursorMoved) {
            view_.CursorMoved();
        }
    }
}

void TEventLayerCommands::EditClick() {
    TPoint cell;
    if (prepare(cell, true)) {
        // EditAt also needs the pen tile, so it cannot go through runAtCursor.
        manager_.EditAt(cell.X, cell.Y, view_.EventPenTile());
    }
}

void TEventLayerCommands::CutClick() {
    runAtCursor(&TVekEventManager::CutAt, true, true);
}

void TEventLayerCommands::CopyClick() {
    runAtCursor(&TVekEventManager::CopyAt, true, false);
}

void TEventLayerCommands::PasteClick() {
    runAtCursor(&TVekEventManager::PasteAt, true, true);
}

void TEventLayerCommands::DeleteClick() {
    runAtCursor(&TVekEventManager::DeleteAt, true, true);
}

// The start-position and transfer commands leave the mouse action alone.
void TEventLayerCommands::MoveEventClick() {
    // With both flags false, the view hears of a change only through managerChanged.
    runAtCursor(&TVekEventManager::NewTransferEventAt, false, false);
}

void TEventLayerCommands::SetPartyPositionClick() {
    runAtCursor(&TVekEventManager::SetPartyStartAt, false, false);
}

void TEventLayerCommands::SetShipPositionClick() {
    runAtCursor(&TVekEventManager::SetVehicleStartAt, false, false);
}
