#pragma once

#include "vcl/core/SystemTypes.h"

// The hourglass the data layer shows while it loads or saves in the editor. The screen and
// its cursor live above this layer, so the program binds the two hooks once at start-up
// (BindScreenBusyCursor of data/views binds them to the screen's one global cursor);
// unbound, nothing shows.

/** Shows the hourglass; answers the cursor shown before, for the restore hook. */
using TShowBusyCursorHook = Integer (*)();
/** Shows again the cursor that the show hook answered. */
using TRestoreCursorHook = void (*)(Integer Cursor);

/** Binds both hooks; nil for either unbinds the busy cursor. */
void SetBusyCursorHooks(TShowBusyCursorHook Show, TRestoreCursorHook Restore);

/**
 * The hourglass while it lives, in editor mode only; the cursor shown before comes back when
 * it goes, also when an exception leaves the scope.
 */
class TEditorHourglass {
public:
    TEditorHourglass();
    ~TEditorHourglass();
    TEditorHourglass(const TEditorHourglass&) = delete;
    TEditorHourglass& operator=(const TEditorHourglass&) = delete;

private:
    TRestoreCursorHook restore_ = nullptr;
    Integer previous_ = 0;
};
