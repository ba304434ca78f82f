#pragma once

#include "data/Catalog.h"

#include <string_view>

// Editor mode: the application's tag is 666 while the program runs as the editor. The
// checked getters of the tables then answer nil for a missing item instead of raising, so
// callers in the editor test for nil; the raising form serves code shared with the runtime.
// The application object lives above this layer, so the program binds the question once at
// start-up; unbound, the answer is false.

using TEditorModeQuery = bool (*)();

void SetEditorModeQuery(TEditorModeQuery Query);
bool InEditorMode();

/**
 * The checked getters' rule: Item itself; nil when it is missing in editor mode; outside
 * editor mode a missing item raises Exception with the table's message (UTF-8 in the source).
 */
TCatalogItem* checkedCatalogItem(TCatalogItem* Item, std::string_view Utf8Message);

/** checkedCatalogItem for a table whose items are T. */
template <class T>
T* checkedItem(TCatalogItem* Item, std::string_view Utf8Message) {
    return static_cast<T*>(checkedCatalogItem(Item, Utf8Message));
}
