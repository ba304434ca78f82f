#pragma once

#include "platform/SharedLibrary.h"

#include <string>
#include <string_view>

namespace ostrel {

/**
 * Switches off the system's replacing of windows that stop answering, where the system has
 * such a switch. The desktops here have none, so there is nothing to do.
 */
void DisableWindowsGhosting();
/** Declares the process aware of the display's pixel density, where the system asks for
 *  that. Qt programs are aware from the start, so there is nothing to do. */
void EnableDpiAwareness();

/**
 * The system's message for an error number (-1: the last error of this thread); when the
 * system has none, "Windows Error " + the number + " (E" + the error of that lookup + ")".
 */
std::string GetSystemErrorText(int Code);

/** Text with every %NAME% of a set environment variable replaced by its value (others stay
 *  as written); empty when the result would exceed 4095 bytes. */
std::string ExpandEnvironmentString(std::string_view Text);
/** The file the module was loaded from; empty for an unknown module or a path over 4095
 *  bytes. */
std::string GetModuleFileNameString(platform::ModuleHandle Module);

} // namespace ostrel
