#pragma once

#include "ostrel/common/RegistryKey.h"
#include "ostrel/common/Versions.h"

#include <optional>

namespace ostrel {

struct CommandLineProject;

/** The editor's settings key under the current user. */
inline constexpr const char* EditorSettingsKey = "Software\\Quorvane\\Vornedit";
/** The key of the editor's older product, read for its install folder. */
inline constexpr const char* OlderProductKey = "Software\\Tessaly\\Vornedit";
/** The known version of users whose work folders predate the KnownVersion value. */
inline constexpr Version FirstKnownVersion = 0x0001000100000001; // 1.1.0.1

/**
 * Writes what the editor needs at its first start: the projects folder (the documents
 * folder + "Questloom/") and the title flag "1" where they are missing, empty or unreadable;
 * then creates the projects folder.
 */
void WriteSettingDefaults(RegistryKey& Key);

/** The project folder the editor reopens at start-up: ProjectBasePath + OpenedProjectFolder
 *  of the settings, as a path; empty when either is missing. */
std::string ReopenedProjectFolder();

/** Points the editor's start-up reopen at the project named on the command line. */
void WriteCommandLineProject(RegistryKey& Key, const CommandLineProject& Project);

/**
 * The version whose news the user has seen: the KnownVersion value; without one, 1.1.0.1
 * when work folders were made before this run, else the version of the older product's
 * program when it is installed (NoVersion when its file has none), else 0.
 */
Version KnownVersion(const RegistryKey& Key, bool WorkFoldersExisted);

/** The range of news to show, from the known to the editor's version; none when the known
 *  version is 0 or the editor's own. */
std::optional<std::pair<Version, Version>> NewsRange(Version Known, Version Editor);

} // namespace ostrel
