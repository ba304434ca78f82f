/*
 * Links editor forms to the library and to each other by published method names, so no form class
 * has to be known here.
 */
#include "hookbridge/FormPatches.h"

#include "hookbridge/ExtensionSlots.h"
#include "vcl/core/Strings.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Form.h"

namespace {

void callNotifyMethod(TObject* Target, const char* Name, TObject* Sender) {
    if (Target == nullptr) {
        return;
    }
    const TMethod method = Target->publishedMethod(Name);
    // Skips a method that is missing or does not have the notify signature.
    if (method.Code != nullptr && TNotifyEvent::accepts(method)) {
        TNotifyEvent::fromMethod(method)(Sender);
    }
}

void onMapEventsChanged(TObject* MapEditor, TObject* /*Sender*/) {
    callNotifyMethod(MapEditor, "EventsChanged", MapEditor);
    callNotifyMethod(Application.exists() ? Application->MainForm() : nullptr, "MapCursorMoved",
                     MapEditor);
}

} // namespace

void GetMaterialFolderItem(TStrings* List, Integer Index, String& Text) {
    Text = List->Get(Index);
    // The library edits Text in place; its slot must be bound by then.
    ExtensionSlots.MaterialBaseGetRealFolderName(&Text);
}

TNotifyEvent MapEventsChangedHook(TObject* MapEditor) {
    // MapEditor is bound as the first argument, so it must outlive the event.
    return TNotifyEvent(&onMapEventsChanged, MapEditor);
}
