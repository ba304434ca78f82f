/*
 * Joins folder and file names, preferring the spelling a file already has on disk and falling back
 * to the name as asked for.
 */
#include "ostrel/ProjectFiles.h"

#include "platform/FileSystem.h"

namespace ostrel {

std::string WithDelimiter(const std::string& Folder) {
    return Folder.empty() || Folder.back() == '/' ? Folder : Folder + "/";
}

std::string ProjectFileIn(const std::string& Folder, std::string_view Name) {
    const auto found = platform::findPathCaseInsensitive(Folder, Name);
    return found ? *found : WithDelimiter(Folder) + std::string(Name);
}

} // namespace ostrel
