#pragma once

#include <string>
#include <string_view>

namespace ostrel {

/**
 * Text with every occurrence of Find replaced, scanning on after each inserted replacement
 * (so a replacement containing Find is not replaced again). An empty Find changes nothing.
 */
std::string ReplaceAll(std::string_view Text, std::string_view Find, std::string_view Replacement);

/**
 * Text usable as one file name: with FullPath, first made an absolute path (from the current
 * folder, "." and ".." resolved without asking the file system); then every character below
 * "!", every \ / : ? * < > | " and the character 127 becomes "_", and "_" is trimmed from
 * both ends.
 */
std::string SanitizeFileName(std::string_view Text, bool FullPath);

/** True when both texts are equal, ASCII letters compared without regard to case. */
bool sameIgnoringCase(std::string_view A, std::string_view B);
/** True when Text ends in Ending, ASCII letters compared without regard to case. */
bool endsWithIgnoringCase(std::string_view Text, std::string_view Ending);

} // namespace ostrel
