#pragma once

#include "outside/unlha32/ResponseList.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lha {

struct PackOptions {
    /** Add what the named folders hold, at every depth. */
    bool recurse = true;
    /** Add an entry for each folder, so empty folders come back too. */
    bool folderEntries = true;
};

struct PackReport {
    size_t files = 0;
    size_t folders = 0;
    /** Names that matched nothing or could not be taken; they are left out. */
    std::vector<std::string> warnings;
};

/**
 * Writes a new archive of the names, in their order, each stored under its name relative
 * to its base folder. A name is looked up ignoring ASCII case and stored as written; a
 * wildcard pattern ('*' and '?', in the last part only) adds every match, stored under
 * its name on disk, as does the content of a folder. When several names give the same
 * stored path (ignoring case), the later one replaces the earlier in the archive, so it
 * is what extraction gives. Raises ArchiveError: NothingToAdd when no name matches a
 * file or folder, UnreadableFile, UnwritableFile; the archive is then left as it was.
 */
PackReport packArchive(const std::string& archivePath, const std::vector<PackName>& names,
                       const PackOptions& options = {});

/** Whether `name` matches the pattern, '*' and '?' as wildcards, ignoring ASCII case. */
bool matchesWildcard(std::string_view pattern, std::string_view name);

} // namespace lha
