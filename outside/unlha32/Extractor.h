#pragma once

#include "outside/unlha32/LhaHeader.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lha {

struct ExtractReport {
    size_t files = 0;
    size_t folders = 0;
};

/**
 * The parts of an entry's stored path, "." parts dropped. Raises ArchiveError(UnsafePath)
 * for an absolute path (a leading separator or a drive such as "C:") or a ".." part, and
 * ArchiveError(CorruptData) for an empty path or one holding a zero byte.
 */
std::vector<std::string> checkedPathParts(const LhaHeader& header);

/**
 * Extracts every entry of the archive with its folders into `destination`, which is
 * created when missing. Names are matched to existing files and folders ignoring ASCII
 * case, so an entry replaces a file whose name differs only in case; an entry that comes
 * again later replaces the earlier one. Before anything is written, every header is read
 * and every path and method checked. Nothing is written through a symbolic link: an entry
 * whose path or any folder on it is a link inside the destination is refused
 * (ArchiveError(UnsafePath)) and extraction stops there. A file appears under its name only
 * once its CRC has been checked; the entry that fails leaves nothing behind.
 */
ExtractReport extractArchive(const std::string& archivePath, const std::string& destination);

} // namespace lha
