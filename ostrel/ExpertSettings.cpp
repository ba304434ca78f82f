/*
 * Asks the user to confirm before the expert settings open, and remembers in the registry when
 * that question is no longer wanted. ConfirmExpertSettings shows the dialog through the host
 * table; ExpertSettingsDialogProc then receives its messages, and the result it hands to EndDialog
 * comes back as the caller's answer. The registry value is read while the dialog initialises and
 * set when the user leaves it with the continue button and the box ticked.
 */
#include "ostrel/ExpertSettings.h"

#include "ostrel/EditorSettings.h"
#include "ostrel/ModuleState.h"
#include "ostrel/common/RawResources.h"
#include "ostrel/common/RegistryKey.h"

#include <string>

namespace ostrel {
namespace {

// The warning picture, a resource of the library.
constexpr int WarningPictureResource = 103;
constexpr int32_t PictureItem = 1302;
constexpr int32_t DontAskAgainItem = 1304;
constexpr int32_t ContinueButton = 1;
constexpr int32_t RatherNotButton = 2;

/** The settings key, not created when it is missing: then nothing is kept. */
RegistryKey settingsKey() {
    RegistryKey key;
    key.Open(platform::RegistryRoot::CurrentUser, EditorSettingsKey, false);
    return key;
}

WindowHandle itemOf(WindowHandle Dialog, int32_t Id) {
    return Host().Windows.DialogItem != nullptr ? Host().Windows.DialogItem(Dialog, Id) : 0;
}

} // namespace

intptr_t ExpertSettingsDialogProc(WindowHandle Dialog, uint32_t Message, uintptr_t WParam,
                                  intptr_t) {
    switch (Message) {
    case DialogInit: {
        const RegistryKey key = settingsKey();
        // This comes before the read below, so holding Shift also clears the stored choice: later
        // openings ask again until the box is ticked anew.
        if (Host().ShiftDown()) {
            key.WriteDWord(NoExpertSettingsConfirmation, 0);
        }
        if (key.ReadDWord(NoExpertSettingsConfirmation, false) == 1) {
            Host().EndDialog(Dialog, ExpertContinue);
            return 1;
        }
        const std::string picture = LoadRawResource(WarningPictureResource);
        Host().SetDialogPicture(Dialog, PictureItem,
                                reinterpret_cast<const uint8_t*>(picture.data()), picture.size());
        Host().FocusWindow(itemOf(Dialog, RatherNotButton));
        return 1;
    }
    case DialogCommand:
        if (WParam == ContinueButton) {
            if (Host().IsButtonChecked(itemOf(Dialog, DontAskAgainItem))) {
                // Stored on this path only; a tick followed by the other button or by closing the
                // window is dropped.
                settingsKey().WriteDWord(NoExpertSettingsConfirmation, 1);
            }
            Host().EndDialog(Dialog, ExpertContinue);
            return 1;
        }
        if (WParam == RatherNotButton) {
            Host().EndDialog(Dialog, ExpertRatherNot);
            return 1;
        }
        return 0;
    case DialogClose:
        Host().EndDialog(Dialog, ExpertRatherNot);
        return 1;
    default:
        return 0;
    }
}

int32_t ConfirmExpertSettings(EditorObject Page) {
    // 0 matches neither ExpertAnswer value, so it cannot be taken for consent.
    if (!HasHost()) {
        return 0;
    }
    return static_cast<int32_t>(
        Host().ShowDialog(ExpertSettingsDialog, Page, &ExpertSettingsDialogProc, 0));
}

} // namespace ostrel
