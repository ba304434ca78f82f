#pragma once

#include "ostrel/common/Versions.h"

#include <string>
#include <string_view>

namespace ostrel {

/** The extension of project shortcut files. */
inline constexpr std::string_view ShortcutExtension = ".qlproj";

/** The one line a shortcut file written by the editor of that version holds. */
std::string ShortcutContent(Version EditorVersion);

/**
 * True for a shortcut file this editor wrote: a plain file named *.qlproj (any case) holding
 * just one line "Vornedit v..." ended by CR LF.
 */
bool IsEditorShortcut(const std::string& Path);

/**
 * Keeps one shortcut file in the project folder: Title (the editor's text; empty: the game
 * title of the project's Vorn_RT.ini, "Untitled" without one) made a file name, with the
 * extension .qlproj, holding ShortcutContent. The shortcut files the editor wrote before go
 * first; other files of the folder stay, and a file of the new name that the editor did not
 * write is not replaced. With AddToRecent the file joins the desktop's recent documents.
 * Answers the shortcut's path, empty when none was written (no folder: nothing is done).
 */
std::string UpdateProjectShortcut(const std::string& Folder, std::string_view Title,
                                  bool AddToRecent, Version EditorVersion);

} // namespace ostrel
