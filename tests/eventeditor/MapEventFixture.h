#pragma once

#include "data/LD_Event.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "eventeditor/EventManager.h"
#include "vcl/core/Object.h"

#include <string>

/** Counts the manager's change events. */
struct ChangeCount : TObject {
    int count = 0;
    void changed(TObject*) { ++count; }
};

/**
 * The map tree of a small project (maps 1 "Town" and 2 "Field", both 20 x 15) with map 1 open
 * in a manager: its events 2 "Guard" at (4, 5), 3 "EV0003" at (6, 5) and 5 "宝箱" at (4, 5)
 * too; the party starts on map 1 at (1, 1), the big ship at (8, 8) and the airship on map 2
 * at (10, 10).
 */
class MapEventFixture {
public:
    MapEventFixture();

    TVekEventItem* addEvent(Integer ID, Integer X, Integer Y, const std::string& Utf8Name);
    TVekEventItem* event(Integer ID) const;

    TVekMapTree Tree;
    TVekMap Map{1};
    ChangeCount Changes;
    TVekEventManager Manager{nullptr};
};

/** The UTF-8 text of a String of the ANSI code page. */
std::string utf8(const String& Text);
