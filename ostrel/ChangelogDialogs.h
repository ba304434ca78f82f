#pragma once

#include "ostrel/ExtensionInterface.h"
#include "ostrel/common/Versions.h"
#include "ostrel/common/WindowOperations.h"

#include <cstdint>

namespace ostrel {

// Dialog numbers and items of the two change-note dialogs.
inline constexpr int32_t WhatsNewDialog = 1000;
inline constexpr int32_t UpgradeDialog = 1100;

/** What both dialogs are created with: the range of versions whose notes they show. */
struct VersionRange {
    Version Old = 0;
    Version New = 0;
};

/**
 * Dialog 1000 over Owner (null: none) with the editor's notes of the range: 0 when OK or the
 * close box ends it, and at once, unseen, when the range holds no note.
 */
intptr_t ShowWhatsNewDialog(const VersionRange& Range, EditorObject Owner);

/** Results of dialog 1100. */
enum UpgradeAnswer : intptr_t {
    UpgradeDeclinedForNow = 0,
    UpgradeAccepted = 1,
    /** No, with "don't ask again for this version" ticked. */
    UpgradeDeclinedForVersion = 2,
};

/**
 * Dialog 1100 over Owner with the runtime's notes of the range; it centres itself on its
 * owner once shown, and its close box is off. Yes gives 1; No gives 2 when the check box is
 * ticked, else 0.
 */
intptr_t ShowUpgradeDialog(const VersionRange& Range, EditorObject Owner);

/** The procedures of the two dialogs, as the editor's forms call them. */
intptr_t ChangelogDialogProc(WindowHandle Dialog, uint32_t Message, uintptr_t WParam,
                             intptr_t LParam);
intptr_t UpgradeDialogProc(WindowHandle Dialog, uint32_t Message, uintptr_t WParam,
                           intptr_t LParam);

} // namespace ostrel
