#pragma once

#include "pavane/VideoSettings.h"
#include "platform/widgets/DialogBox.h"

namespace pavane {

// The game options dialog (resource 1000) and its controls.
enum OptionsControl : int {
    WindowedRadio = 1002,
    FullScreenRadio = 1003,
    /** x1 to x4: 1006 to 1009. */
    FirstZoomRadio = 1006,
    LastZoomRadio = 1009,
    DirectDrawRadio = 1012,
    GdiRadio = 1013,
    GdiOptionsLabel = 1014,
    UnevenPixelsCheck = 1015,
    IgnoreAspectCheck = 1016,
    FullScreenSmoothingCheck = 1017,
    SaveAsDefaultCheck = 1019,
    WindowSmoothingCheck = 1020,
    ShowFpsCheck = 1021,
    VolumeButton = 1022,
};

/**
 * Shows the options of Settings and SaveAsDefault over Owner; OK stores the controls into
 * them (and the settings into the registry when SaveAsDefault is on) and answers 1; Cancel
 * and closing change nothing and answer 0.
 */
intptr_t ShowOptionsDialog(const platform::DialogOwner& Owner, TVideoSettings& Settings,
                           bool& SaveAsDefault);

} // namespace pavane
