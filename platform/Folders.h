#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/** Which folder a path leads to: its device and inode, links followed. */
struct FolderIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FolderIdentity&) const = default;
};

struct FolderEntry {
    std::string name;
    FolderIdentity identity;
};

/** The identity of the folder at `path`, or nothing when it is no folder that can be reached
 *  (missing, a file, a link that loops). */
std::optional<FolderIdentity> folderIdentity(const std::string& path);

/**
 * The folders in `folder`, hidden ones and links to folders included, in the order the file
 * system lists them; entries that lead nowhere (a broken link, a link that loops) are left
 * out. Empty when the folder cannot be listed.
 */
std::vector<FolderEntry> subfolders(const std::string& folder);

/** True when `folder` holds at least one folder (the listing stops at the first). */
bool hasSubfolder(const std::string& folder);

} // namespace platform
