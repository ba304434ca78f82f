/*
 * Holds one callback for the whole program that says whether it runs as the editor, and uses it to
 * decide if a missing item is an error.
 */
#include "data/EditorMode.h"

#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"

namespace {

TEditorModeQuery editorModeQuery = nullptr;

} // namespace

void SetEditorModeQuery(TEditorModeQuery Query) {
    editorModeQuery = Query;
}

bool InEditorMode() {
    return editorModeQuery != nullptr && editorModeQuery();
}

TCatalogItem* checkedCatalogItem(TCatalogItem* Item, std::string_view Utf8Message) {
    if (Item == nullptr && !InEditorMode()) {
        throw Exception(ansiFromUtf8(Utf8Message));
    }
    return Item;
}
