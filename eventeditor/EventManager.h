#pragma once

#include "vcl/core/MethodPointer.h"
#include "vcl/core/Object.h"
#include "vcl/core/SystemTypes.h"

class TComponent;
class TMapEventEditorWindow;
class TVekEventItem;
class TVekMap;
class TVekMapTree;

/**
 * The operations of the map editor's event layer on one cell of the open map: what stands
 * there (an event, or one of the four start positions of the map tree), its name, the event
 * editor on it, the event clipboard (cfMapEvent), deleting, the party's and the vehicles'
 * start positions and a ready-made transfer event.
 *
 * Found IDs: 0 nothing, 1..5000 a map event, 60001 the party's start position, 60002 the
 * small ship's, 60003 the big ship's, 60004 the airship's (start-position kind = ID - 60001).
 * Every operation stores its cell and finds what stands there first; OnEventsChanged follows
 * every change. The map tree and the map are lent by the map editor; the windows opened are
 * released before the operation returns.
 */
class TVekEventManager : public TObject {
    VCL_CLASS(TVekEventManager, TObject)
public:
    enum : Integer {
        PartyStartID = 60001,
        SmallShipStartID = 60002,
        BigShipStartID = 60003,
        AirshipStartID = 60004,
        /** The highest event ID a map holds. */
        MaxEventID = 5000,
    };

    /** Owner of the windows the manager opens. */
    explicit TVekEventManager(TComponent* AOwner);
    ~TVekEventManager() override;

    TComponent* Owner = nullptr;
    TNotifyEvent OnEventsChanged;
    TVekMapTree* MapTree = nullptr;
    TVekMap* Map = nullptr;
    /** The cell of the latest operation. */
    Integer CellX = 0;
    Integer CellY = 0;
    /** What stands on that cell. */
    Integer FoundID = 0;

    /** FoundID for the stored cell: the first event there in ID order, else the first start
     *  position (party, small ship, big ship, airship) placed there on this map, else 0. */
    void FindAt();
    /** "玩家", "小型船", "大船", "飞行船 " for the start positions, an event's name, else empty. */
    void GetNameAt(Integer X, Integer Y, String& Text);
    /**
     * The event editor on the event of the cell, or on a new event with the lowest free ID
     * (named "EV%.4d", its first page showing upper tile GraphicIndex) on an empty cell; none
     * free, nothing opens. OK and Apply store the event through StoreEditedEvent.
     */
    void EditAt(Integer X, Integer Y, Integer GraphicIndex);
    /** The event editor's apply callback: its working copy becomes event FoundID at the cell. */
    void StoreEditedEvent(TObject* Sender);
    void CutAt(Integer X, Integer Y);
    /**
     * Replaces the clipboard with what stands on the cell; an empty cell does nothing. A
     * block that cannot be had raises the out-of-memory error.
     */
    void CopyAt(Integer X, Integer Y);
    /**
     * On an empty cell, with a free ID: a start position of the clipboard moves here, or its
     * event is added here under the lowest free ID. A block that is not whole is ignored; an
     * event that does not read raises the read error with the map unchanged.
     */
    void PasteAt(Integer X, Integer Y);
    /** Removes the event, or takes the start position off the maps (map 0 at (0, 0)). */
    void DeleteAt(Integer X, Integer Y);
    /** On an empty cell: the party starts here. */
    void SetPartyStartAt(Integer X, Integer Y);
    /** The vehicle chosen in the vehicle chooser starts here, whatever stands on the cell. */
    void SetVehicleStartAt(Integer X, Integer Y);
    /**
     * On an empty cell, with a free ID: the transfer dialog, and on OK a new event touched by
     * the hero that erases the screen, transfers and shows the screen. Names of switches or
     * variables the dialog changed are saved with the project database either way.
     */
    void NewTransferEventAt(Integer X, Integer Y);

    /** The lowest ID 1..5000 no event of the map has; 0 when all are taken. */
    Integer FirstFreeID() const;

private:
    void storeCell(Integer X, Integer Y);
    TVekEventItem* foundEvent() const;
    void eventsChanged();

    /** The event editor while it is open, for its apply callback. */
    TMapEventEditorWindow* editor_ = nullptr;
};
