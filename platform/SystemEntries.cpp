/*
 * Answers requests for the temporary folder and for help through replaceable handlers. Each
 * request looks in its slot first and falls back to built-in behaviour when the slot is empty. The
 * setters swap the slot's content and hand back the old handler, so a caller can restore it later.
 */
#include "platform/SystemEntries.h"

#include "platform/SpecialFolders.h"
#include "platform/Trace.h"

#include <utility>

namespace platform {
namespace {

// Built on first use, so a handler can be installed even during another file's static
// initialisation.
TempPathHandler& tempPathSlot() {
    static TempPathHandler slot;
    return slot;
}

HelpHandler& helpSlot() {
    static HelpHandler slot;
    return slot;
}

} // namespace

std::string tempPath() {
    if (const auto& handler = tempPathSlot()) {
        return handler();
    }
    return systemTempFolder() + "/";
}

TempPathHandler setTempPathHandler(TempPathHandler handler) {
    return std::exchange(tempPathSlot(), std::move(handler));
}

bool showHelp(void* window, const std::string& helpFile, unsigned command, uintptr_t data) {
    if (const auto& handler = helpSlot()) {
        return handler(window, helpFile, command, data);
    }
    // No help engine of its own exists here; the editor extension installs the viewer.
    trace("help: no help viewer installed for " + helpFile);
    return false;
}

HelpHandler setHelpHandler(HelpHandler handler) {
    return std::exchange(helpSlot(), std::move(handler));
}

} // namespace platform
