#pragma once

#include "vcl/core/SystemTypes.h"

class TStrings;

// Patch bodies around projects, files and packing that need nothing above the data model.

/** The runtime player and its extension library as the editor keeps them beside itself. */
inline constexpr const char* RuntimePlayerTemplateName = "Vorn_RT.exe.dat";
inline constexpr const char* RuntimeLibraryTemplateName = "Pavane.dll.dat";
/** Their names in a project folder. */
inline constexpr const char* RuntimePlayerFileName = "Vorn_RT.exe";
inline constexpr const char* RuntimeLibraryFileName = "Pavane.dll";

/**
 * Gives a project the editor's runtime player and extension library: ProgramFolder's
 * "Vorn_RT.exe.dat" over ProjectFolder's "Vorn_RT.exe", then "Pavane.dll.dat" over
 * "Pavane.dll", each replacing the file there (found ignoring case) and keeping the
 * template's permission bits; a copy that fails leaves that file as it was. Both folders end
 * in a delimiter. Answers whether both were copied: a new project that lacks either must not
 * be made (it would pass for one of the older product), while a converted project goes on
 * (its next open offers to repair the files).
 */
bool CopyRuntimeFilesToProject(const String& ProjectFolder, const String& ProgramFolder);

/**
 * The game disk's archive list gains the runtime extension library: where the packer adds
 * the material folder "System2" (after "Battle2", "BattleCharSet", "BattleWeapon" and
 * "Frame"), it calls this instead, which adds "System2" and then "Pavane.dll", before
 * "Vorn_RT.exe" and the entries that follow.
 */
void AddPackExtraEntries(TStrings* List);
