#pragma once

#include <string>
#include <string_view>

namespace ostrel {

/** The folder with a trailing '/' (an empty one stays empty). */
std::string WithDelimiter(const std::string& Folder);

/** The file of that name in the folder as the folder spells it (names of projects made
 *  elsewhere differ in case), or spelled as given when there is none. */
std::string ProjectFileIn(const std::string& Folder, std::string_view Name);

} // namespace ostrel
