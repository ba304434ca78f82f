#pragma once

#include "ostrel/ExtensionInterface.h"

#include <cstdint>

namespace ostrel {

/** Dialog 1300 and the registry value that skips it. */
inline constexpr int32_t ExpertSettingsDialog = 1300;
inline constexpr const char* NoExpertSettingsConfirmation = "NoExpertSettingsConfirmation";

/** Results of dialog 1300. */
enum ExpertAnswer : int32_t { ExpertContinue = 1, ExpertRatherNot = 2 };

/**
 * The confirmation before the expert settings of the system 2 page, owned by the page's
 * window: 1 to continue, 2 for "rather not". It answers 1 unseen once the user chose "Don't
 * ask again", unless Shift is held while it opens.
 */
int32_t ConfirmExpertSettings(EditorObject Page);

/** The procedure of dialog 1300. */
intptr_t ExpertSettingsDialogProc(WindowHandle Dialog, uint32_t Message, uintptr_t WParam,
                                  intptr_t LParam);

} // namespace ostrel
