// The converter's lookups of map and map-event names.

#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "vcl/core/AnsiText.h"
#include "eventeditor/EventScript.h"

#include <array>

namespace {

// Targets of event commands above the map events' IDs.
constexpr Integer targetPlayer = 10001;
constexpr Integer targetThisEvent = 10005;

const String& fixedTargetName(Integer ID) {
    static const std::array<String, 5> names = {
        "玩家"_ansi, "小船"_ansi, "大船"_ansi, "飞船   "_ansi, "这个事件  "_ansi,
    };
    return names[static_cast<size_t>(ID - targetPlayer)];
}

} // namespace

void TEventScriptConverter::GetMapName(Integer ID, String& Text) const {
    // The unchecked lookup: a missing map is "?" in every mode.
    const TCatalogItem* item = ID > 0 && MapTree != nullptr ? MapTree->FindID(ID) : nullptr;
    Text = item != nullptr ? item->Name : String("?");
}

void TEventScriptConverter::GetEventName(Integer ID, String& Text) const {
    if (ID >= targetPlayer && ID <= targetThisEvent) {
        Text = fixedTargetName(ID);
        return;
    }
    const TCatalogItem* event = Map != nullptr ? Map->Events.FindID(ID) : nullptr;
    if (event != nullptr && ID == EventID && EventItem != nullptr) {
        // The editor's working copy may carry a name typed since the map was last updated.
        event = EventItem;
    }
    Text = event != nullptr ? event->Name : String("?");
}
