/*
 * Serves three small requests through the host interface: showing a folder, trimming a string
 * variable and asking a yes/no question. While no host is set, each does nothing or answers no.
 */
#include "ostrel/ProjectFolderServices.h"

#include "ostrel/EditorAccess.h"
#include "ostrel/ModuleState.h"
#include "ostrel/common/SystemRoutines.h"
#include "platform/Process.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace ostrel {

void ShowProjectFolder() {
    if (!HasHost()) {
        return;
    }
    const std::string folder = GetProjectFolder();
    std::error_code error;
    // The error_code overload does not throw for a missing or unreadable folder; it counts as no
    // directory and ends in the message box, as an empty name does.
    if (!folder.empty() && std::filesystem::is_directory(folder, error) &&
        platform::openWithDesktop(folder)) {
        return;
    }
    const std::string text = "Opening project folder failed!\r\n" + GetSystemErrorText(ENOENT);
    Host().MessageBox(Host().MainForm(), text.c_str(), "Questloom", MbIconWarning);
}

void CutFolderCaption(void* Text) {
    if (!HasHost() || Text == nullptr) {
        return;
    }
    const char* value = Host().StringText(Text);
    const char* blank = value != nullptr ? std::strchr(value, ' ') : nullptr;
    if (blank != nullptr) {
        // The part before the blank is copied out first, so AssignString does not read from the
        // text it is replacing. "Forest dark" becomes "Forest"; text that starts with a blank
        // becomes empty.
        Host().AssignString(Text, std::string(value, blank).c_str());
    }
}

bool AskScriptPaste() {
    if (!HasHost()) {
        return false;
    }
    static constexpr const char* text =
        "Warning: You are trying to paste event commands which were not designed to be used in "
        "this environment (map/common event vs. battle event), can't be edited (only deleted) "
        "and might lead to unexpected results. Are you sure?\r\n\r\n"
        "Choose \"Yes\" to ignore this warning and copy all data.\r\n"
        "Choose \"No\" to remove all unsupported event commands from the pasted event script.";
    return Host().MessageBox(Host().ActiveWindow(), text, "Questloom", MbYesNo | MbIconWarning) ==
           IdYes;
}

} // namespace ostrel
