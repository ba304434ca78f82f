/*
 * Builds the two-map project that event manager tests start from, filling the tree and the map
 * before connecting them to the manager. The manager works on the fixture's own objects, and its
 * change event is bound last, so nothing done during set-up is counted.
 */
#include "MapEventFixture.h"

#include "vcl/core/AnsiText.h"

MapEventFixture::MapEventFixture() {
    for (Integer id : {1, 2}) {
        TVekMapTreeItem* item = Tree.AddMap(0, id);
        item->ItemType = mtMap;
        item->Name = id == 1 ? "Town" : "Field";
    }
    Tree.CurrentMapID = 1;
    Map.SetWidth(20);
    Map.SetHeight(15);
    addEvent(2, 4, 5, "Guard");
    addEvent(3, 6, 5, "EV0003");
    addEvent(5, 4, 5, "宝箱");
    TVekMapStartPosition& starts = Tree.StartPositions;
    starts.PartyMapID = 1;
    starts.PartyX = 1;
    starts.PartyY = 1;
    starts.BigShipMapID = 1;
    starts.BigShipX = 8;
    starts.BigShipY = 8;
    starts.AirshipMapID = 2;
    starts.AirshipX = 10;
    starts.AirshipY = 10;
    Manager.MapTree = &Tree;
    Manager.Map = &Map;
    Manager.OnEventsChanged = MethodOf<&ChangeCount::changed>(&Changes);
}

TVekEventItem* MapEventFixture::addEvent(Integer ID, Integer X, Integer Y,
                                         const std::string& Utf8Name) {
    // The result is written to without a null check, so ItemByID has to supply an item for a new
    // ID, whereas event() below uses FindID to look one up.
    auto* event = static_cast<TVekEventItem*>(Map.Events.ItemByID(ID));
    event->X = X;
    event->Y = Y;
    event->Name = ansiFromUtf8(Utf8Name);
    return event;
}

TVekEventItem* MapEventFixture::event(Integer ID) const {
    return static_cast<TVekEventItem*>(Map.Events.FindID(ID));
}

std::string utf8(const String& Text) {
    return utf8FromAnsi(Text);
}
