#pragma once

#include "outside/vorn_rt/include/PlayerInterface.h"

/**
 * The player's side of the interface, exported by the executable under the C name
 * vornrt::PlayerInterfaceSymbol (VornRT.dynamic lists it), so that the runtime extension
 * finds it with dlsym. installPlayerServices fills it before the extension is loaded; every
 * service acts on the running vornrt::Player.
 */
extern "C" vornrt::PlayerInterface VornRT_Player;

namespace vornrt {

/** Points VornRT_Player at the running player's objects and services. */
void installPlayerServices();

} // namespace vornrt
