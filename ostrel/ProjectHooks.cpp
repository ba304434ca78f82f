/*
 * Wraps the main window's own routines for creating, loading and closing a project with locking,
 * runtime checks, shortcut upkeep and window titles. Loading holds its lock in a local pointer and
 * hands it to the module state only on success, where closing finds and releases it. Refused and
 * failed loads clear the host's project folder.
 */
#include "ostrel/ProjectHooks.h"

#include "ostrel/EditorAccess.h"
#include "ostrel/EditorSettings.h"
#include "ostrel/ModuleState.h"
#include "ostrel/ProfileWriter.h"
#include "ostrel/ProjectShortcut.h"
#include "platform/FileSystem.h"

#include <filesystem>
#include <fstream>

namespace ostrel {
namespace {

namespace fs = std::filesystem;

std::string canonicalFolder(const std::string& folder) {
    std::error_code error;
    fs::path path = fs::canonical(folder, error);
    // canonical needs an existing folder. Otherwise the path is only made absolute and tidied as
    // text, with links left unresolved.
    if (error) {
        path = fs::absolute(folder, error).lexically_normal();
    }
    std::string text = path.string();
    // "/p/game/" and "/p/game" have to give one lock name; the root keeps its only slash.
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

bool hasReadableDatabase(const std::string& folder) {
    const auto database = platform::findPathCaseInsensitive(folder, "vorn_rt.ldb");
    return database && std::ifstream(*database, std::ios::binary).good();
}

std::string settingsFile(const std::string& folder) {
    const auto found = platform::findPathCaseInsensitive(folder, "Vorn_RT.ini");
    // The fallback adds no '/', so the folder has to bring its own.
    return found ? *found : folder + "Vorn_RT.ini";
}

/** The open is refused: no trace of the project stays. */
void refuse(bool* Accept) {
    Host().ClearProjectFolder();
    *Accept = false;
}

} // namespace

std::string ProjectMutexName(const std::string& ProjectFolder) {
    return "Vornedit_" + canonicalFolder(ProjectFolder);
}

void OnCreateProject(EditorObject MainForm, EditorObject Manager, const char* GameTitle,
                     bool* Accept, const EditorInstall& Install) {
    Host().CreateProjectFiles(MainForm, Manager, GameTitle, Accept);
    // A refused creation may have left another folder of that name, or none: no shortcut.
    if (*Accept) {
        // An empty title makes UpdateProjectShortcut take the game title from the project's
        // settings file.
        UpdateProjectShortcut(GetProjectFolder(), GameTitle != nullptr ? GameTitle : "", true,
                              Install.EditorVersion);
    }
}

void OnLoadProject(EditorObject MainForm, EditorObject Manager, bool* Accept,
                   const EditorInstall& Install) {
    ModuleState& state = State();
    const std::string folder = GetProjectFolder();
    const std::string name = ProjectMutexName(folder);
    // The lock comes before anything is read, so two editors opening one project at the same
    // moment cannot both have it.
    auto lock = std::make_unique<platform::NamedMutex>(name);
    // Read and cleared before any return, so a refused first load uses up the start-up case too.
    const bool firstLoad = state.FirstProjectLoad;
    state.FirstProjectLoad = false;
    if (!lock->owned()) {
        const std::string reopened = ReopenedProjectFolder();
        // Silence needs all of these: the first load, no project from the command line, and the
        // very folder that is to be reopened. Lock names are compared, so different spellings of
        // the folder still match.
        const bool startupReopen = firstLoad && state.CommandLineProjectFolder.empty() &&
                                   !reopened.empty() && ProjectMutexName(reopened) == name;
        if (!startupReopen) {
            Host().MessageBox(Host().MainForm(),
                              "This project is already open in another instance of Questloom!",
                              "Questloom", MbIconWarning);
        }
        refuse(Accept);
        return;
    }
    if (Host().ShiftDown()) {
        // No value deletes the key. This has to precede CheckProjectRuntime, which then reads 0 as
        // the answered version and can offer the upgrade again.
        WriteIniString("Vorn_RT", "KnownVersion", std::nullopt, settingsFile(folder));
    }
    RuntimeCheck check;
    if (hasReadableDatabase(folder)) {
        check = CheckProjectRuntime(folder, Install);
        if (check.Cancelled) {
            refuse(Accept);
            return;
        }
    }
    try {
        // When this throws, the local lock is released as the exception unwinds, since the module
        // state does not own it yet.
        Host().LoadProjectData(MainForm, Manager, Accept);
    } catch (...) {
        Host().ClearProjectFolder();
        throw;
    }
    if (!*Accept) {
        Host().ClearProjectFolder();
        return;
    }
    if (!check.SkipShortcut) {
        UpdateProjectShortcut(folder, "", true, Install.EditorVersion);
    }
    SetProductTitles(GetProjectGameTitle() + " - Questloom");
    state.ProjectMutex = std::move(lock);
}

void OnFreeProject(EditorObject MainForm, EditorObject Manager) {
    Host().FreeProjectData(MainForm, Manager);
    SetProductTitles("Questloom");
    // Released last, so another editor cannot take the project while its data is still being
    // freed.
    State().ProjectMutex.reset();
}

void OnRenameProject(const std::string& Folder, const char* GameTitle,
                     const EditorInstall& Install) {
    UpdateProjectShortcut(Folder, GameTitle != nullptr ? GameTitle : "", false,
                          Install.EditorVersion);
}

} // namespace ostrel
