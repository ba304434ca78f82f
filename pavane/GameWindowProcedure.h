#pragma once

#include "outside/vorn_rt/include/PlayerInterface.h"

namespace pavane {

/** The system-menu command of the options dialog. */
inline constexpr uint32_t OptionsCommand = 1077;
/** The timer that keeps the player's foreground flag. */
inline constexpr uintptr_t ForegroundTimer = 5208;

/**
 * The game window's message procedure: adds the options command to the system menu and the
 * foreground timer on its first message, keeps the window above others only in full screen,
 * and passes every message on to Previous.
 */
intptr_t GameWindowMessage(vornrt::WindowProcedure Previous, vornrt::Window Window,
                           uint32_t Message, uintptr_t WParam, intptr_t LParam);

} // namespace pavane
