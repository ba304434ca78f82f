#pragma once

#include "ostrel/ExtensionInterface.h"
#include "ostrel/common/Versions.h"
#include "ostrel/common/WindowOperations.h"

#include <string>
#include <string_view>

namespace ostrel {

// The editor's globals as the library reads them, through the editor's operations.

/** The main form's window; 0 while there is none. */
WindowHandle GetMainFormHandle();
/** The window that owns the main form's window: the application window, which here is the
 *  main form's own. */
WindowHandle GetMainFormOwner();
/** Sets Application.Title and the main form's caption. */
void SetProductTitles(std::string_view Title);
/** The open project's folder with a trailing delimiter; empty when none is open. */
std::string GetProjectFolder();
/** The open project's game title from its Vorn_RT.ini ("Untitled" when it has none); empty
 *  when no project is open. */
std::string GetProjectGameTitle();
/** The version stamped into the running editor program. */
Version GetEditorVersion();

} // namespace ostrel
