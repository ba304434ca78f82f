#pragma once

#include <string_view>

namespace ostrel {

/** The folder routines the library works with; a host hands over its own. */
struct FolderRoutines {
    void (*Force)(const char* Path) = nullptr;
    void (*Delete)(const char* Path) = nullptr;
};

/**
 * Makes these the routines of ForceFolder and DeleteFolder; routines left empty keep the
 * library's own: creating with all missing parents, deleting without following links and
 * never the empty path or the root.
 */
void setFolderRoutines(FolderRoutines Routines);

/** Creates the folder and its missing parents; reports nothing. */
void ForceFolder(std::string_view Path);
/** Deletes the folder with everything in it; reports nothing. */
void DeleteFolder(std::string_view Path);

} // namespace ostrel
