/*
 * Gives the library plain strings and handles for the editor's windows, titles, open project and
 * program version. The title and project functions check HasHost() first, and without a host they
 * do nothing or return an empty text.
 */
#include "ostrel/EditorAccess.h"

#include "ostrel/ModuleState.h"
#include "ostrel/common/IniValues.h"
#include "ostrel/common/WindowRoutines.h"
#include "platform/FileSystem.h"
#include "platform/SpecialFolders.h"

namespace ostrel {

WindowHandle GetMainFormHandle() {
    return GetMainWindow();
}

WindowHandle GetMainFormOwner() {
    return GetMainWindowOwner();
}

void SetProductTitles(std::string_view Title) {
    if (HasHost()) {
        Host().SetProductTitles(std::string(Title).c_str());
    }
}

std::string GetProjectFolder() {
    if (!HasHost()) {
        return {};
    }
    const char* folder = Host().ProjectFolder();
    return folder != nullptr ? folder : "";
}

std::string GetProjectGameTitle() {
    const std::string folder = GetProjectFolder();
    if (folder.empty()) {
        return {};
    }
    // Files of a project are found whatever the case of their names.
    const auto settings = platform::findPathCaseInsensitive(folder, "Vorn_RT.ini");
    // When no file is found, the usual name is passed on all the same; it is joined without a
    // delimiter because the folder already ends in one.
    return ReadIniString("Vorn_RT", "GameTitle", "Untitled",
                         settings ? *settings : folder + "Vorn_RT.ini");
}

Version GetEditorVersion() {
    return GetFileVersion(platform::programFile());
}

} // namespace ostrel
