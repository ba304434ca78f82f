/*
 * Runs a modal dialog whose slider sets the game's volume while it moves. Opening it stores the
 * current volume in savedVolume, which the closing path restores; OK ends the dialog without that
 * step. The procedure answers 1 for messages it has handled and 0 for the others.
 */
#include "pavane/VolumeDialog.h"

#include "pavane/DialogResources.h"
#include "pavane/GameVolume.h"

namespace pavane {
namespace {

using namespace platform;

/** The volume found when the dialog opened, for Cancel. */
int32_t savedVolume = 0;

int32_t trackBarPosition(DialogWindow Dialog) {
    return int32_t(sendDialogItemMessage(Dialog, VolumeTrackBarId, TBM_GETPOS, 0, 0));
}

intptr_t volumeProcedure(DialogWindow Dialog, uint32_t Message, uintptr_t WParam,
                         intptr_t /*LParam*/) {
    switch (Message) {
    case WM_INITDIALOG:
        savedVolume = GetGameVolume();
        sendDialogItemMessage(Dialog, VolumeTrackBarId, TBM_SETRANGE, 1, makeLParam(0, 1000));
        sendDialogItemMessage(Dialog, VolumeTrackBarId, TBM_SETLINESIZE, 0, 50);
        sendDialogItemMessage(Dialog, VolumeTrackBarId, TBM_SETTICFREQ, 50, 0);
        // The position comes after the range, because a track bar limits a new position to the
        // range it has at that moment.
        sendDialogItemMessage(Dialog, VolumeTrackBarId, TBM_SETPOS, 1, savedVolume);
        return 1;
    case WM_HSCROLL:
        // TB_ENDTRACK is the highest of the track bar's scroll codes, so both dragging and
        // keyboard steps pass.
        if (lowWord(WParam) <= TB_ENDTRACK) {
            SetGameVolume(trackBarPosition(Dialog));
        }
        return 1;
    case WM_COMMAND:
        if (lowWord(WParam) == IDOK) {
            SetGameVolume(trackBarPosition(Dialog));
            endDialog(Dialog, 1);
            return 1;
        }
        if (lowWord(WParam) == IDCANCEL) {
            // Cancel goes through WM_CLOSE so that the volume is restored in one place.
            sendMessage(Dialog, WM_CLOSE, 0, 0);
            return 1;
        }
        return 0;
    case WM_CLOSE:
        SetGameVolume(savedVolume);
        endDialog(Dialog, 0);
        return 1;
    default:
        return 0;
    }
}

} // namespace

intptr_t ShowVolumeDialog(const DialogOwner& Owner) {
    return ShowDialogResource(VolumeDialogId, Owner, &volumeProcedure);
}

} // namespace pavane
