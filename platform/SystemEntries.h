#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// System entries that the editor extension takes over at start-up. Each is a slot
// holding the current handler; setting an empty handler restores the default.

/** Answers the temporary folder with a trailing '/'. */
using TempPathHandler = std::function<std::string()>;
std::string tempPath();
/** Installs a handler; answers the previous one. */
TempPathHandler setTempPathHandler(TempPathHandler handler);

// Help commands, with the numbers the editor passes.
enum : unsigned {
    HelpContext = 0x0001,
    HelpQuit = 0x0002,
    HelpIndex = 0x0003,
    HelpContents = 0x0003,
    HelpHelpOnHelp = 0x0004,
    HelpSetIndex = 0x0005,
    HelpContextPopup = 0x0008,
    HelpKey = 0x0101,
    HelpFinder = 0x000B,
};

/** A help request: window (opaque), help file, command and its data. True when shown. */
using HelpHandler = std::function<bool(void* window, const std::string& helpFile, unsigned command,
                                       uintptr_t data)>;
bool showHelp(void* window, const std::string& helpFile, unsigned command, uintptr_t data);
HelpHandler setHelpHandler(HelpHandler handler);

} // namespace platform
