#pragma once

#include <string>

namespace platform {

// Each function answers an absolute folder without a trailing separator.

/** The user's home folder: $HOME, else the account's home, else the root. */
std::string homeFolder();
/** The folder of the running program (where the editor finds its companion files). */
std::string programFolder();
/** The running program's file, as an absolute path. */
std::string programFile();
/** Application data: $XDG_DATA_HOME, by default ~/.local/share. */
std::string appDataFolder();
/** Settings: $XDG_CONFIG_HOME, by default ~/.config. */
std::string configFolder();
/** Documents: $XDG_DOCUMENTS_DIR, by default ~/Documents. */
std::string documentsFolder();
/** The start menu: $XDG_DATA_HOME/applications, where shortcuts are .desktop files. */
std::string startMenuFolder();
/** The system temporary folder: $TMPDIR, by default /tmp. */
std::string systemTempFolder();
/** Per-user runtime files such as lock files: $XDG_RUNTIME_DIR, by default the temp folder. */
std::string runtimeFolder();

} // namespace platform
