#pragma once

#include "vcl/core/SystemTypes.h"

// Patch bodies around projects and files.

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
 * template's permission bits. Both folders end in a delimiter. A copy that fails is silent:
 * the check on the project's next open offers to repair missing or older files.
 */
void CopyRuntimeFilesToProject(const String& ProjectFolder, const String& ProgramFolder);
