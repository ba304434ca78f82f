/*
 * Runs the options dialog: fills the controls from a TVideoSettings, keeps dependent ones enabled
 * or greyed, and writes them back on OK. ShowOptionsDialog puts pointers to the caller's objects
 * in the file-wide target, and the dialog procedure's helpers work through it until the dialog
 * ends. Because target is shared, two such dialogs must not be open at once. Edits stay in the
 * controls until storeSettings runs, so cancelling needs no undo.
 */
#include "pavane/OptionsDialog.h"

#include "pavane/DialogResources.h"
#include "pavane/VolumeDialog.h"
#include "platform/Registry.h"

#include <algorithm>

namespace pavane {
namespace {

using namespace platform;

/** What the dialog edits, handed over with WM_INITDIALOG. */
struct OptionsTarget {
    TVideoSettings* Settings = nullptr;
    bool* SaveAsDefault = nullptr;
};

OptionsTarget target;

bool checked(DialogWindow Dialog, int Id) {
    return isDialogButtonChecked(Dialog, Id) == BST_CHECKED;
}

void check(DialogWindow Dialog, int Id, bool On) {
    checkDialogButton(Dialog, Id, On ? BST_CHECKED : BST_UNCHECKED);
}

void updateEnabledStates(DialogWindow Dialog) {
    const bool gdi = checked(Dialog, GdiRadio);
    enableWindow(dialogItem(Dialog, GdiOptionsLabel), gdi);
    enableWindow(dialogItem(Dialog, UnevenPixelsCheck), gdi);
    enableWindow(dialogItem(Dialog, FullScreenSmoothingCheck), gdi);
    // Ignoring the aspect needs both the GDI renderer and uneven pixels. storeSettings reads a box
    // whether it is greyed or not.
    enableWindow(dialogItem(Dialog, IgnoreAspectCheck), gdi && checked(Dialog, UnevenPixelsCheck));
}

void showSettings(DialogWindow Dialog) {
    const TVideoSettings& settings = *target.Settings;
    check(Dialog, settings.FullScreen != 0 ? FullScreenRadio : WindowedRadio, true);
    // A stored zoom outside 1 to 4 would select an unrelated control: zoom 3 gives radio 1008, but
    // 5 would give 1010.
    const int zoom = std::clamp(settings.Zoom, 1, 4);
    check(Dialog, FirstZoomRadio + zoom - 1, true);
    check(Dialog, WindowSmoothingCheck, settings.WindowSmoothing != 0);
    check(Dialog, UnevenPixelsCheck, settings.UnevenPixels != 0);
    check(Dialog, IgnoreAspectCheck, settings.IgnoreAspect != 0);
    check(Dialog, FullScreenSmoothingCheck, settings.FullScreenSmoothing != 0);
    check(Dialog, ShowFpsCheck, settings.ShowFps != 0);
    check(Dialog, settings.Renderer == RendererDirectDraw ? DirectDrawRadio : GdiRadio, true);
    check(Dialog, SaveAsDefaultCheck, *target.SaveAsDefault);
    // Comes last, because it reads the radio buttons and check boxes set above.
    updateEnabledStates(Dialog);
}

void storeSettings(DialogWindow Dialog) {
    TVideoSettings& settings = *target.Settings;
    settings.FullScreen = checked(Dialog, FullScreenRadio) ? 1 : 0;
    // The radio's distance from the first gives the zoom, so 1008 stores 3; with none checked the
    // old zoom stays.
    for (int id = FirstZoomRadio; id <= LastZoomRadio; ++id) {
        if (checked(Dialog, id)) {
            settings.Zoom = id - FirstZoomRadio + 1;
        }
    }
    settings.WindowSmoothing = checked(Dialog, WindowSmoothingCheck) ? 1 : 0;
    settings.Renderer = checked(Dialog, DirectDrawRadio) ? RendererDirectDraw : RendererGdi;
    settings.UnevenPixels = checked(Dialog, UnevenPixelsCheck) ? 1 : 0;
    settings.IgnoreAspect = checked(Dialog, IgnoreAspectCheck) ? 1 : 0;
    settings.FullScreenSmoothing = checked(Dialog, FullScreenSmoothingCheck) ? 1 : 0;
    settings.ShowFps = checked(Dialog, ShowFpsCheck) ? 1 : 0;
    *target.SaveAsDefault = checked(Dialog, SaveAsDefaultCheck);
    // With the box off, the settings still go to the caller for this run, but the registry is not
    // written.
    if (*target.SaveAsDefault) {
        SaveVideoSettings(settings, RegistryStore::shared());
    }
}

intptr_t optionsProcedure(DialogWindow Dialog, uint32_t Message, uintptr_t WParam,
                          intptr_t /*LParam*/) {
    switch (Message) {
    case WM_INITDIALOG:
        showSettings(Dialog);
        return 1;
    case WM_COMMAND:
        switch (lowWord(WParam)) {
        case DirectDrawRadio:
        case GdiRadio:
        case UnevenPixelsCheck:
            // A click on one of these can change which options apply.
            updateEnabledStates(Dialog);
            return 1;
        case VolumeButton:
            ShowVolumeDialog(DialogAsOwner(Dialog));
            return 1;
        case IDOK:
            storeSettings(Dialog);
            endDialog(Dialog, 1);
            return 1;
        case IDCANCEL:
            endDialog(Dialog, 0);
            return 1;
        default:
            return 0;
        }
    case WM_CLOSE:
        endDialog(Dialog, 0);
        return 1;
    default:
        return 0;
    }
}

} // namespace

intptr_t ShowOptionsDialog(const DialogOwner& Owner, TVideoSettings& Settings,
                           bool& SaveAsDefault) {
    target = {&Settings, &SaveAsDefault};
    const intptr_t result = ShowDialogResource(OptionsDialogId, Owner, &optionsProcedure);
    // The pointers are dropped so that they do not outlive the caller's objects.
    target = {};
    return result;
}

} // namespace pavane
