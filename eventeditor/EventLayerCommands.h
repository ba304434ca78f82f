#pragma once

#include "vcl/core/Object.h"
#include "vcl/core/PointsAndRects.h"
#include "vcl/core/ShiftState.h"
#include "vcl/core/SystemTypes.h"

class TMenuItem;
class TVekEventManager;
class TVekMap;
class TVekMapTree;

/**
 * What the event layer's commands need of the map view that shows the open map: what stands
 * on a cell, where the event cursor is, the tile the palette offers, and the redraw and status
 * refresh that follow a change. The map editor implements it.
 */
class TMapEventView {
public:
    /** The event map's value of a cell: 0 nothing, an event ID, 60001..60004 a start
     *  position; -1 outside the map. */
    virtual Integer EventCellValue(Integer X, Integer Y) = 0;
    /** The event cursor's cell; false while there is none. */
    virtual bool EventCursorCell(TPoint& Cell) = 0;
    /** The upper tile of the palette's block in event mode (its top-left chip minus 10000): a
     *  new event's first page shows it. */
    virtual Integer EventPenTile() = 0;
    /** Ends the running mouse action without committing it. */
    virtual void CancelMouseAction() = 0;
    /** Paints the view's pending invalid parts now. */
    virtual void RepaintNow() = 0;
    /** The events or start positions changed: rebuild the event map, redraw, mark the map
     *  modified and tell the host. */
    virtual void EventsChanged() = 0;
    /** The status bar's cursor panel shows the cursor cell and what stands there again. */
    virtual void CursorMoved() = 0;

protected:
    ~TMapEventView() = default;
};

/** The items of the event menu, as the map editor's form holds them. */
struct TEventMenuItems {
    TMenuItem* New = nullptr;
    TMenuItem* Edit = nullptr;
    TMenuItem* Cut = nullptr;
    TMenuItem* Copy = nullptr;
    TMenuItem* Paste = nullptr;
    TMenuItem* Delete = nullptr;
    TMenuItem* MoveEvent = nullptr;
    TMenuItem* SetPartyPosition = nullptr;
    TMenuItem* SetShipPosition = nullptr;
};

/** The states of the event menu's items for one cell. */
struct TEventMenuState {
    /** "New" shows (as the default item) on an empty cell, "Edit" on an occupied one. */
    bool NewVisible = false;
    bool EditVisible = false;
    /** "Edit" is disabled on a start position. */
    bool EditEnabled = false;
    bool CutEnabled = false;
    bool CopyEnabled = false;
    bool PasteEnabled = false;
    bool DeleteEnabled = false;
    bool MoveEventEnabled = false;
    bool SetPartyPositionEnabled = false;
    bool SetShipPositionEnabled = false;

    friend bool operator==(const TEventMenuState&, const TEventMenuState&) = default;
};

/** The states for a cell of the event map's Value, with or without an event on the clipboard. */
TEventMenuState EventMenuState(Integer Value, bool ClipboardHoldsEvent);

/**
 * The event layer's menu and keys: the item states, the commands at the event cursor's cell
 * through the map-event manager, and the wiring of the manager's change event to the view.
 */
class TEventLayerCommands : public TObject {
    VCL_CLASS(TEventLayerCommands, TObject)
public:
    /** Points the manager's change event at the view's EventsChanged and CursorMoved. */
    TEventLayerCommands(TVekEventManager& Manager, TMapEventView& View);

    /** The map view opened a map: the manager works on it. */
    void MapOpened(TVekMapTree* MapTree, TVekMap* Map);

    /** The states of the items for the event cursor's cell (the menu's OnPopup). */
    void UpdateMenu(const TEventMenuItems& Items);
    /**
     * A key on the map view in event mode, while the event cursor exists: Ctrl+C, Ctrl+V and
     * Ctrl+X copy, paste and cut, Del deletes, Enter edits, each only when its item is enabled.
     */
    void HandleKey(Word Key, TShiftState Shift, const TEventMenuItems& Items);

    // The items' commands at the event cursor's cell. "New" and "Edit" both edit.
    void EditClick();
    void CutClick();
    void CopyClick();
    void PasteClick();
    void DeleteClick();
    void MoveEventClick();
    void SetPartyPositionClick();
    void SetShipPositionClick();

private:
    void managerChanged(TObject* Sender);
    using TCellOperation = void (TVekEventManager::*)(Integer X, Integer Y);
    /** Ends the mouse action (with CancelMouse) and repaints; false without an event cursor. */
    bool prepare(TPoint& Cell, bool CancelMouse);
    /** The operation at the event cursor's cell, after prepare; then the status panel. */
    void runAtCursor(TCellOperation Operation, bool CancelMouse, bool ThenCursorMoved);

    TVekEventManager& manager_;
    TMapEventView& view_;
};
