/*
 * Fills and runs the two change-note dialogs. The Show functions pass the address of a
 * VersionRange through showDialog to the host, and the dialog's procedure gets it back as LParam
 * of DialogInit, where showNotes turns it into text. From then on the procedures only answer
 * messages, and the value they give to EndDialog is the dialog's result. The range must therefore
 * stay alive until DialogInit has been handled.
 */
#include "ostrel/ChangelogDialogs.h"

#include "ostrel/Changelogs.h"
#include "ostrel/ModuleState.h"
#include "ostrel/common/WindowRoutines.h"

namespace ostrel {
namespace {

constexpr int32_t ButtonOne = 1;
constexpr int32_t ButtonTwo = 2;

// Gives 0 when the host offers no DialogItem operation, so callers may get a handle that stands
// for no window.
WindowHandle itemOf(WindowHandle Dialog, int32_t Id) {
    const WindowOperations& windows = Host().Windows;
    return windows.DialogItem != nullptr ? windows.DialogItem(Dialog, Id) : 0;
}

/**
 * What both dialogs do first: the versions into the header text, the notes of the range
 * into the text box in the dialog font, the focus to button 1. Answers whether the box
 * holds any note.
 */
bool showNotes(WindowHandle Dialog, const VersionRange& Range, int32_t Header, int32_t Notes,
               const ChangelogEntry* List) {
    const WindowHandle header = itemOf(Dialog, Header);
    // The header's own text holds the two placeholders, and they are replaced in place, so this
    // works once for each dialog created.
    ReplaceInWindowText(header, "X.XX", FormatVersion(Range.Old));
    ReplaceInWindowText(header, "Y.YY", FormatVersion(Range.New));
    const WindowHandle notes = itemOf(Dialog, Notes);
    Host().SetWindowFont(notes, State().DialogFont);
    Host().Windows.SetText(notes, ChangeNotesText(List, Range.Old, Range.New).c_str());
    // The answer is read back from the text box, so it tells what the box holds and not what was
    // composed for it.
    return !GetWindowTextString(notes).empty();
}

void focusButtonOne(WindowHandle Dialog) {
    const WindowHandle button = itemOf(Dialog, ButtonOne);
    if (Host().FocusedWindow() != button) {
        Host().FocusWindow(button);
    }
}

intptr_t showDialog(int32_t Number, DialogProcedure Procedure, const VersionRange& Range,
                    EditorObject Owner) {
    // Without a host there is no dialog to run; -1 differs from every UpgradeAnswer.
    if (!HasHost()) {
        return -1;
    }
    return Host().ShowDialog(Number, Owner, Procedure, reinterpret_cast<intptr_t>(&Range));
}

} // namespace

intptr_t ChangelogDialogProc(WindowHandle Dialog, uint32_t Message, uintptr_t WParam,
                             intptr_t LParam) {
    switch (Message) {
    case DialogInit: {
        const auto& range = *reinterpret_cast<const VersionRange*>(LParam);
        if (!showNotes(Dialog, range, 1001, 1002, EditorChangelog)) {
            Host().EndDialog(Dialog, 0);
            return 1;
        }
        focusButtonOne(Dialog);
        return 1;
    }
    case DialogCommand:
        // The whole of WParam must equal the button number; a value with further bits set is not
        // taken for the button.
        if (WParam == ButtonOne) {
            Host().EndDialog(Dialog, 0);
            return 1;
        }
        return 0;
    case DialogClose:
        Host().EndDialog(Dialog, 0);
        return 1;
    default:
        return 0;
    }
}

intptr_t UpgradeDialogProc(WindowHandle Dialog, uint32_t Message, uintptr_t WParam,
                           intptr_t LParam) {
    switch (Message) {
    case DialogInit: {
        const auto& range = *reinterpret_cast<const VersionRange*>(LParam);
        // The answer of showNotes is not used: the question is put even when the range has no
        // notes.
        showNotes(Dialog, range, 1101, 1102, RuntimeChangelog);
        Host().EnableCloseCommand(Dialog, false);
        // Posted rather than done here, so that the centring under DialogApp runs after this
        // message has been handled.
        Host().PostDialogMessage(Dialog, DialogApp, 0, 0);
        focusButtonOne(Dialog);
        return 1;
    }
    case DialogApp:
        CenterWindowOnParent(Dialog, FindParentWindow);
        return 1;
    case DialogCommand:
        if (WParam == ButtonOne) {
            Host().EndDialog(Dialog, UpgradeAccepted);
            return 1;
        }
        if (WParam == ButtonTwo) {
            // The check box is read before EndDialog is called, while the dialog still exists. It
            // counts only with button 2; button 1 accepts whatever its state.
            Host().EndDialog(Dialog, Host().IsButtonChecked(itemOf(Dialog, 1104))
                                         ? UpgradeDeclinedForVersion
                                         : UpgradeDeclinedForNow);
            return 1;
        }
        return 0;
    case DialogClose:
        Host().EndDialog(Dialog, UpgradeDeclinedForNow);
        return 1;
    default:
        return 0;
    }
}

intptr_t ShowWhatsNewDialog(const VersionRange& Range, EditorObject Owner) {
    // A range without notes ends the dialog in its first message: no window need be made.
    if (ChangeNotesText(EditorChangelog, Range.Old, Range.New).empty()) {
        return 0;
    }
    return showDialog(WhatsNewDialog, &ChangelogDialogProc, Range, Owner);
}

intptr_t ShowUpgradeDialog(const VersionRange& Range, EditorObject Owner) {
    return showDialog(UpgradeDialog, &UpgradeDialogProc, Range, Owner);
}

} // namespace ostrel
