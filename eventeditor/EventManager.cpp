/*
 * Works on one map cell at a time: storeCell records the cell, FindAt turns it into FoundID, and
 * the operation then branches on that ID. Changes go straight into the map's events or the map
 * tree's start positions, and eventsChanged tells the listener afterwards. The event editor is
 * modal and calls back into StoreEditedEvent while EditAt is still running, so that callback
 * depends on the cell, FoundID and editor_ that EditAt left behind. Copy and paste share a small
 * stream format whose first number tells a start position from an event.
 */
#include "eventeditor/EventManager.h"

#include "data/BusyCursor.h"
#include "data/DataBaseObj.h"
#include "data/GR_CharSet.h"
#include "data/LD_Event.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/StreamUtils.h"
#include "eventeditor/EventManagerDialogs.h"
#include "eventeditor/MapEventClipboard.h"
#include "foundation/HelperUtilsForms.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Format.h"
#include "vcl/core/GlobalMemory.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/core/RtlConsts.h"
#include "vcl/widgets/Clipboard.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

VCL_PUBLISH(TVekEventManager, "EventManager") {}

namespace {

// Script codes of the ready-made transfer event: erase and show the screen.
constexpr Integer eraseScreenCode = 11010;
constexpr Integer showScreenCode = 11020;
/** The trigger "touched by the hero". */
constexpr Byte heroTouchTrigger = 1;

/** The start-position kind (0..3) of a found ID, or -1 for anything else. */
Integer startKind(Integer FoundID) {
    // The result doubles as the index into StartPositions: 60001 gives 0, 60003 gives 2, and an
    // event ID such as 17 gives -1.
    return FoundID >= TVekEventManager::PartyStartID && FoundID <= TVekEventManager::AirshipStartID
               ? FoundID - TVekEventManager::PartyStartID
               : -1;
}

String defaultEventName(Integer ID) {
    // ID 7 becomes "EV0007". IDs stop at 5000, so the name is six bytes long, which takesNewName
    // counts on.
    return Format("EV%.4d", {ID});
}

/**
 * A pasted event keeps its name unless it is empty or is the name a new event got: exactly
 * six bytes, "EV" and a decimal number above 0.
 */
bool takesNewName(const String& Name) {
    if (Name.empty()) {
        return true;
    }
    if (Name.size() != 6 || Name.compare(0, 2, "EV") != 0) {
        return false;
    }
    Integer number = 0;
    for (size_t i = 2; i < 6; ++i) {
        if (Name[i] < '0' || Name[i] > '9') {
            return false;
        }
        number = number * 10 + (Name[i] - '0');
    }
    // "EV0012" arrives here with 12 and is replaced; "EV0000" arrives with 0 and is kept as a name
    // somebody typed.
    return number > 0;
}

/** Opens the clipboard and closes it again on every path. */
class OpenClipboard {
public:
    OpenClipboard() { Clipboard()->Open(); }
    ~OpenClipboard() { Clipboard()->Close(); }
    OpenClipboard(const OpenClipboard&) = delete;
    OpenClipboard& operator=(const OpenClipboard&) = delete;
};

/** The stream of the clipboard's map-event block; nothing without a whole one. */
std::optional<String> clipboardMapEventStream() {
    // The handle stays the clipboard's property: it is locked and read here but must not be freed.
    HGLOBAL handle = Clipboard()->GetAsHandle(cfMapEvent);
    if (handle == nullptr) {
        return std::nullopt;
    }
    const std::string_view block(static_cast<const char*>(GlobalLock(handle)), GlobalSize(handle));
    std::optional<String> stream;
    if (const auto bytes = mapEventBlockStream(block)) {
        // The bytes are copied while the block is still locked, because the view points into its
        // memory and must not be used after GlobalUnlock.
        stream.emplace(*bytes);
    }
    GlobalUnlock(handle);
    return stream;
}

TVekEventScriptLine* appendLine(TVekEventScriptList& Lines, Integer Code, Integer Parameter) {
    // The list takes ownership of the line; the caller only borrows the returned pointer.
    auto line = std::make_unique<TVekEventScriptLine>();
    line->Code = Code;
    line->SetParamCount(1);
    line->SetParam(0, Parameter);
    return Lines.Add(std::move(line));
}

/** Inserts one line of Code with one parameter before Index of Script. */
void insertLine(TVekEventScriptList& Script, Integer Index, Integer Code, Integer Parameter) {
    // InsertLines takes a whole list, so the single line travels in a temporary one.
    TVekEventScriptList one;
    appendLine(one, Code, Parameter);
    Script.InsertLines(Index, &one, 0);
}

} // namespace

TVekEventManager::TVekEventManager(TComponent* AOwner) : Owner(AOwner) {}

TVekEventManager::~TVekEventManager() = default;

// Overwrites the state of the previous operation, even when the caller only wants a name. Nothing
// may call this while the event editor is open, or StoreEditedEvent would store to another cell
// and ID.
void TVekEventManager::storeCell(Integer X, Integer Y) {
    CellX = X;
    CellY = Y;
    FindAt();
}

void TVekEventManager::FindAt() {
    // Cleared first, so each early return below means that nothing was found.
    FoundID = 0;
    if (Map == nullptr) {
        return;
    }
    // Events come before start positions, so an event hides a vehicle that SetVehicleStartAt
    // placed on the same cell. Deleting there removes the event first; a second delete then
    // reaches the vehicle.
    for (Integer i = 0; i < Map->Events.Count(); ++i) {
        const auto* event = static_cast<const TVekEventItem*>(Map->Events.TCatalog::GetItem(i));
        if (event->X == CellX && event->Y == CellY) {
            FoundID = event->ID;
            return;
        }
    }
    if (MapTree == nullptr) {
        return;
    }
    const TVekMapStartPosition& starts = MapTree->StartPositions;
    for (Integer kind = 0; kind < 4; ++kind) {
        // The start positions belong to the whole map tree, so the cell alone is not enough: a
        // party start at (3, 4) of another map must not match here.
        if (starts.GetMapID(kind) == Map->ID && starts.GetX(kind) == CellX &&
            starts.GetY(kind) == CellY) {
            FoundID = PartyStartID + kind;
            return;
        }
    }
}

TVekEventItem* TVekEventManager::foundEvent() const {
    // Start-position IDs lie above MaxEventID and give null here, as does 0. An ID that EditAt has
    // just picked passes this test but has no event yet, and EditAt relies on getting null for it
    // too.
    if (Map == nullptr || FoundID < 1 || FoundID > MaxEventID) {
        return nullptr;
    }
    return static_cast<TVekEventItem*>(Map->Events.FindID(FoundID));
}

Integer TVekEventManager::FirstFreeID() const {
    if (Map == nullptr) {
        return 0;
    }
    // The events are in ascending ID order: the first gap is the lowest free ID.
    Integer expected = 1;
    // With IDs 1, 2 and 4, expected climbs to 3, the 4 ends the loop and 3 is free. With 1..5000
    // all taken it ends at 5001, which is answered as 0.
    for (Integer i = 0; i < Map->Events.Count() && expected <= MaxEventID; ++i) {
        const Integer id = Map->Events.TCatalog::GetItem(i)->ID;
        if (id > expected) {
            break;
        }
        if (id == expected) {
            ++expected;
        }
    }
    return expected <= MaxEventID ? expected : 0;
}

void TVekEventManager::eventsChanged() {
    if (OnEventsChanged) {
        OnEventsChanged(this);
    }
}

void TVekEventManager::GetNameAt(Integer X, Integer Y, String& Text) {
    storeCell(X, Y);
    switch (FoundID) {
    case PartyStartID:
        Text = "玩家"_ansi;
        return;
    case SmallShipStartID:
        Text = "小型船"_ansi;
        return;
    case BigShipStartID:
        Text = "大船"_ansi;
        return;
    case AirshipStartID:
        Text = "飞行船 "_ansi;
        return;
    default:
        break;
    }
    const TVekEventItem* event = foundEvent();
    Text = event != nullptr ? event->Name : String();
}

void TVekEventManager::EditAt(Integer X, Integer Y, Integer GraphicIndex) {
    storeCell(X, Y);
    // Must be noted before FoundID receives the new ID, since afterwards a new event can no longer
    // be told from an existing one by that field.
    const bool isNew = FoundID == 0;
    if (isNew) {
        FoundID = FirstFreeID();
        if (FoundID == 0) {
            return;
        }
    }
    const TMapEventEditorMaker& maker = MapEventEditorMaker();
    if (!maker) {
        return;
    }
    std::unique_ptr<TMapEventEditorWindow> editor = maker(Owner);
    if (TCustomForm* form = editor->Form()) {
        CenterFormOnOwner(form);
    }
    // Apply can be used several times while the window is open, and each use stores the working
    // copy again.
    editor->SetOnApply(MethodOf<&TVekEventManager::StoreEditedEvent>(this));
    {
        // The hourglass covers only the filling of the window; the block ends before ShowModal so
        // that the user does not work under it.
        TEditorHourglass hourglass;
        editor->SetContext(MapTree, Map, FoundID);
        TVekEventItem* copy = editor->EventItem();
        if (TVekEventItem* existing = foundEvent()) {
            // The window edits a copy, so closing it without applying leaves the map's event as it
            // was.
            copy->Assign(existing);
        }
        if (isNew) {
            copy->Name = defaultEventName(FoundID);
            copy->Pages.GetItem(0)->CharSetIndex = GraphicIndex;
        }
        copy->X = CellX;
        copy->Y = CellY;
        // A new event can be applied as it stands, because it is not in the map yet; an existing
        // one starts with nothing to apply.
        editor->SetApplyEnabled(isNew);
    }
    // Borrowed from the local unique_ptr. It has to be cleared on the normal path and on an
    // exception alike, before the window is destroyed, or a later StoreEditedEvent would follow a
    // dangling pointer.
    editor_ = editor.get();
    try {
        editor->ShowModal();
    } catch (...) {
        editor_ = nullptr;
        throw;
    }
    editor_ = nullptr;
}

void TVekEventManager::StoreEditedEvent(TObject*) {
    if (editor_ == nullptr || Map == nullptr) {
        return;
    }
    // Serves both cases: for a new event the first apply adds the item under FoundID, and a second
    // apply overwrites that same item.
    auto* event = static_cast<TVekEventItem*>(Map->Events.ItemByID(FoundID));
    event->Assign(editor_->EventItem());
    event->X = CellX;
    event->Y = CellY;
    // Comes before the notification, because the listener redraws the map in answer and needs the
    // graphics of the stored pages.
    Map->LoadCharSets();
    eventsChanged();
}

void TVekEventManager::CopyAt(Integer X, Integer Y) {
    storeCell(X, Y);
    if (FoundID == 0) {
        return;
    }
    TMemoryStream stream;
    // A start position is written as its ID alone, for example 60002; an event is written as 0
    // followed by its saved data. PasteAt reads this first number to choose its branch.
    if (startKind(FoundID) >= 0) {
        WriteVarInt(&stream, static_cast<Cardinal>(FoundID));
    } else {
        TVekEventItem* event = foundEvent();
        if (event == nullptr) {
            return;
        }
        WriteVarInt(&stream, 0);
        event->SaveToStream(&stream);
    }
    const std::string_view bytes(static_cast<const char*>(stream.Memory()),
                                 static_cast<size_t>(stream.Size()));
    // Clipboard memory has to be allocated as moveable, hence the lock around the write.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, mapEventBlockSize(bytes.size()));
    if (block == nullptr) {
        throw EOutOfMemory(SOutOfMemory);
    }
    writeMapEventBlock(GlobalLock(block), bytes);
    GlobalUnlock(block);
    OpenClipboard open;
    // From here on the system owns the block, so it is not freed here.
    Clipboard()->SetAsHandle(cfMapEvent, block);
}

void TVekEventManager::CutAt(Integer X, Integer Y) {
    // If copying raises the out-of-memory error, DeleteAt is not reached and the cell keeps what
    // it holds.
    CopyAt(X, Y);
    DeleteAt(X, Y);
}

void TVekEventManager::PasteAt(Integer X, Integer Y) {
    storeCell(X, Y);
    if (FoundID != 0 || Map == nullptr) {
        return;
    }
    // Needed before the kind of content is known, so a map with all 5000 IDs taken refuses a start
    // position as well.
    const Integer newID = FirstFreeID();
    if (newID == 0) {
        return;
    }
    std::optional<String> stream;
    {
        // The clipboard is held only while the bytes are copied out, so parsing, which may throw,
        // runs with it closed again.
        OpenClipboard open;
        stream = clipboardMapEventStream();
    }
    if (!stream) {
        return;
    }
    TBytesStream reader(stream->data(), static_cast<Int64>(stream->size()));
    const Cardinal code = ReadVarInt(&reader);
    const Integer kind = startKind(static_cast<Integer>(code));
    // Codes 60001..60004 set start position 0..3, replacing its former place. Any other code,
    // normally the 0 from CopyAt, is followed by event data.
    if (code <= static_cast<Cardinal>(AirshipStartID) && kind >= 0) {
        if (MapTree == nullptr) {
            return;
        }
        MapTree->StartPositions.SetMapID(kind, Map->ID);
        MapTree->StartPositions.SetX(kind, CellX);
        MapTree->StartPositions.SetY(kind, CellY);
    } else {
        // Read whole before it joins the map, so a block that does not read leaves the map
        // as it was.
        TVekEventItem pasted(newID);
        pasted.LoadFromStream(&reader);
        auto* event = static_cast<TVekEventItem*>(Map->Events.ItemByID(newID));
        event->Assign(&pasted);
        // The event belongs to the target cell, whatever position came with the data.
        event->X = CellX;
        event->Y = CellY;
        // An event named "EV0003" pasted under ID 12 becomes "EV0012", while one named "Door"
        // keeps its name.
        if (takesNewName(event->Name)) {
            event->Name = defaultEventName(newID);
        }
        for (Integer pageID = 1; pageID <= event->Pages.Count(); ++pageID) {
            const auto* page = static_cast<const TVekEventPageItem*>(event->Pages.FindID(pageID));
            // Pages without a character set name have nothing to load.
            if (page != nullptr && !page->CharSetName.empty()) {
                Map->CharSetGraphic->LoadCharSet(page->CharSetName);
            }
        }
    }
    eventsChanged();
}

void TVekEventManager::DeleteAt(Integer X, Integer Y) {
    storeCell(X, Y);
    if (FoundID == 0) {
        return;
    }
    const Integer kind = startKind(FoundID);
    if (kind >= 0) {
        // MapTree needs no null check: FindAt gives a start-position ID only when both the map and
        // the tree are set, and an event ID only when the map is.
        MapTree->StartPositions.SetMapID(kind, 0);
        MapTree->StartPositions.SetX(kind, 0);
        MapTree->StartPositions.SetY(kind, 0);
    } else {
        Map->Events.DeleteID(FoundID);
    }
    eventsChanged();
}

void TVekEventManager::SetPartyStartAt(Integer X, Integer Y) {
    storeCell(X, Y);
    if (FoundID != 0 || Map == nullptr || MapTree == nullptr) {
        return;
    }
    MapTree->StartPositions.PartyMapID = Map->ID;
    MapTree->StartPositions.PartyX = CellX;
    MapTree->StartPositions.PartyY = CellY;
    eventsChanged();
}

void TVekEventManager::SetVehicleStartAt(Integer X, Integer Y) {
    storeCell(X, Y);
    const TVehicleChooser& chooser = VehicleChooser();
    if (!chooser || Map == nullptr || MapTree == nullptr) {
        return;
    }
    const Integer vehicle = chooser(Owner);
    // The chooser's answers 1..3 are the start-position kinds themselves. Kind 0 is the party, so
    // a cancelled chooser must not get past this test.
    if (vehicle < 1 || vehicle > 3) {
        return;
    }
    MapTree->StartPositions.SetMapID(vehicle, Map->ID);
    MapTree->StartPositions.SetX(vehicle, CellX);
    MapTree->StartPositions.SetY(vehicle, CellY);
    eventsChanged();
}

void TVekEventManager::NewTransferEventAt(Integer X, Integer Y) {
    storeCell(X, Y);
    if (FoundID != 0 || Map == nullptr) {
        return;
    }
    const Integer newID = FirstFreeID();
    const TTransferDialogMaker& maker = TransferDialogMaker();
    if (newID == 0 || !maker) {
        return;
    }
    // Built outside the map, so cancelling the dialog leaves no half-made event behind. The event
    // and the lines are declared before the dialog that borrows them and therefore outlive it.
    TVekEventItem event(newID);
    event.Name = defaultEventName(newID);
    event.X = CellX;
    event.Y = CellY;
    TVekEventScriptList lines;
    std::unique_ptr<TTransferCommandDialog> dialog = maker(Owner);
    if (TCustomForm* form = dialog->Form()) {
        CenterFormOnOwner(form);
    }
    dialog->SetContext(&lines, newID, &event, MapTree, Map);
    const bool confirmed = dialog->Execute();
    // OK with no lines creates nothing, since there would be no transfer to wrap.
    if (confirmed && lines.Count() > 0) {
        TVekEventPageItem* page = event.Pages.GetItem(0);
        page->Script.InsertLines(0, &lines, 0);
        insertLine(page->Script, 0, eraseScreenCode, -1);
        // The order gives the indexes: the transfer goes in at 0, the erase at 0 pushes it to 1,
        // and the show at 2 follows it. This counts on the dialog delivering exactly one line.
        insertLine(page->Script, 2, showScreenCode, -1);
        page->Trigger = heroTouchTrigger;
        static_cast<TVekEventItem*>(Map->Events.ItemByID(newID))->Assign(&event);
        Map->LoadCharSets();
        eventsChanged();
    }
    // Outside the confirmed branch on purpose: names applied in a picker stay changed even when
    // the transfer itself is cancelled.
    if (dialog->Changed() && DataBase != nullptr) {
        DataBase->SaveProjectDatabase();
    }
}
