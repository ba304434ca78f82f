#include "data/BusyCursor.h"

#include "data/EditorMode.h"

namespace {

TShowBusyCursorHook showHook = nullptr;
TRestoreCursorHook restoreHook = nullptr;

} // namespace

void SetBusyCursorHooks(TShowBusyCursorHook Show, TRestoreCursorHook Restore) {
    if (Show == nullptr || Restore == nullptr) {
        Show = nullptr;
        Restore = nullptr;
    }
    showHook = Show;
    restoreHook = Restore;
}

TEditorHourglass::TEditorHourglass() {
    if (showHook != nullptr && InEditorMode()) {
        // The restore hook is taken with the show, so a rebinding meanwhile cannot leave
        // the hourglass up.
        const TRestoreCursorHook restore = restoreHook;
        previous_ = showHook();
        restore_ = restore;
    }
}

TEditorHourglass::~TEditorHourglass() {
    if (restore_ != nullptr) {
        restore_(previous_);
    }
}
