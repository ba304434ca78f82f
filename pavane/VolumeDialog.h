#pragma once

#include "platform/widgets/DialogBox.h"

namespace pavane {

// The volume dialog (resource 1100): a slider from 0 to 1000 that changes the game's volume as
// it moves; Cancel or closing puts back the volume the dialog found.
inline constexpr int VolumeGroupId = 1101;
inline constexpr int VolumeTrackBarId = 1102;

/** Shows it over Owner; answers 1 after OK, 0 otherwise. */
intptr_t ShowVolumeDialog(const platform::DialogOwner& Owner);

} // namespace pavane
