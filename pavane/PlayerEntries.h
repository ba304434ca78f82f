#pragma once

#include "outside/vorn_rt/include/PlayerInterface.h"

namespace pavane {

/** Where the game picture goes in full screen on the player's screen, by the settings. */
vornrt::Rect CurrentFullscreenRect();

/** Sets Destination to the picture name Text, ending in the value of variable VariableId
 *  with Width digits (variable 0: Text as it is). */
void AssignReplacedName(int32_t Width, int32_t VariableId, const char* Text,
                        vornrt::PlayerString Destination);

/** Places a movie given in game space into Destination through Position(Object, ...). */
int32_t PlaceMovie(const vornrt::Rect& Destination, const vornrt::Rect& Movie,
                   vornrt::PositioningFunction Position, void* Object);

} // namespace pavane
