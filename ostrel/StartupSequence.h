#pragma once

#include <cstdint>

namespace ostrel {

/**
 * What MerelInitialize does: mode 1 shows the library's refusal and ends the process with
 * exit code 1; mode 2 takes the start-up data Script points at, prepares the extension (work
 * folder, environment switches, help viewer, fonts, settings defaults, the project named on
 * the command line), applies the class-modification script, notes the editor's version and
 * answers 1; any other mode, or mode 2 without usable start-up data, answers 0.
 */
uint8_t RunMerelInitialize(int32_t Mode, const void* Script);

/** True when colour markup of command texts is to be off: a module named "zorval" is loaded
 *  or the environment variable "_ZORVAL_" is set, and "_NO_ZORVAL_" is not. */
bool ColourMarkupSwitchedOff();

} // namespace ostrel
