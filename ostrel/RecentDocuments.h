#pragma once

#include <string>

namespace ostrel {

/**
 * Adds the file to the desktop's list of recently used documents ("recently-used.xbel" in
 * the user's data folder, as desktops keep it), naming the editor as the program that opens
 * it; a file already listed moves to the time of now. A list that cannot be read as such a
 * file is left alone. Answers whether the list holds the file afterwards.
 */
bool AddToRecentDocuments(const std::string& Path);

/** The list's file. */
std::string RecentDocumentsFile();

} // namespace ostrel
