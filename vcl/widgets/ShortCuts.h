#pragma once

#include "vcl/core/SystemTypes.h"
#include "vcl/widgets/ControlTypes.h"
#include "vcl/widgets/Messages.h"

/** The shortcut of a key with Shift, Ctrl and Alt. */
TShortCut ShortCut(Word Key, TShiftState Shift);
void ShortCutToKey(TShortCut ShortCut, Word& Key, TShiftState& Shift);
/** "Ctrl+C", "Shift+Del", "F1", "Shift+Ctrl+Tab" (empty for scNone). */
String ShortCutToText(TShortCut ShortCut);
/** The shortcut a text names, in the form ShortCutToText writes (any case); scNone when
 *  the text names none. */
TShortCut TextToShortCut(const String& Text);
/** The shortcut of a key message: its key with Shift and Ctrl as held now and Alt from the
 *  key data. */
TShortCut ShortCutFromMessage(const TWMKey& Message);
