/*
 * Sends folder creation and deletion through a replaceable pair of function pointers.
 */
#include "ostrel/common/FolderRoutines.h"

#include "platform/FileSystem.h"

#include <string>

namespace ostrel {
namespace {

void forceOwnFolder(const char* path) {
    platform::createFolders(path);
}

void deleteOwnFolder(const char* path) {
    const std::string folder(path);
    // Catches "//" as well as "" and "/".
    if (folder.find_first_not_of('/') == std::string::npos) {
        return; // the empty path or the root
    }
    platform::removeFolderTree(folder);
}

FolderRoutines& routines() {
    static FolderRoutines chosen{&forceOwnFolder, &deleteOwnFolder};
    return chosen;
}

} // namespace

void setFolderRoutines(FolderRoutines Routines) {
    // Filling gaps here keeps both pointers non-null, so callers need no test; passing an empty
    // FolderRoutines restores the defaults.
    routines().Force = Routines.Force != nullptr ? Routines.Force : &forceOwnFolder;
    routines().Delete = Routines.Delete != nullptr ? Routines.Delete : &deleteOwnFolder;
}

void ForceFolder(std::string_view Path) {
    // The temporary string supplies the terminating zero that a string_view may lack.
    routines().Force(std::string(Path).c_str());
}

void DeleteFolder(std::string_view Path) {
    routines().Delete(std::string(Path).c_str());
}

} // namespace ostrel
