#pragma once

#include "ostrel/ExtensionInterface.h"
#include "ostrel/RuntimeUpgrade.h"

#include <string>

namespace ostrel {

/** The name of the lock that marks a project folder as open in an editor: the folder's
 *  canonical path, so that links and other spellings of one folder share it. */
std::string ProjectMutexName(const std::string& ProjectFolder);

/**
 * A project is created: the main window's CreateProjectFiles, then, when it accepted the
 * project, the project's shortcut file for the game title (added to the recent documents).
 */
void OnCreateProject(EditorObject MainForm, EditorObject Manager, const char* GameTitle,
                     bool* Accept, const EditorInstall& Install);

/**
 * A project is opened (ProjectFolder names it): its lock is taken first, so a project that
 * another editor has open is refused (with a message, except at the start-up reopen of the
 * last project); Shift held brings the upgrade offer back; when the project has a database,
 * the runtime checks run. Then the main window's LoadProjectData; a loaded project gets its
 * shortcut file and its game title in the window titles and keeps the lock. A refused or
 * failed open empties ProjectFolder, leaves Accept false and releases the lock.
 */
void OnLoadProject(EditorObject MainForm, EditorObject Manager, bool* Accept,
                   const EditorInstall& Install);

/** A project is closed: the main window's FreeProjectData, the product's own titles, and
 *  the project's lock released. */
void OnFreeProject(EditorObject MainForm, EditorObject Manager);

/** The project folder (Folder, a path) got a new game title: its shortcut follows. */
void OnRenameProject(const std::string& Folder, const char* GameTitle,
                     const EditorInstall& Install);

} // namespace ostrel
