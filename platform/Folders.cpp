/*
 * Lists the folders directly inside a folder and identifies folders by device and inode, following
 * links, so two paths to one folder give the same numbers. subfolders and hasSubfolder share one
 * walk whose callback returns true to go on: the first collects the entries, the second stops at
 * the first hit. A folder that cannot be opened yields no entries.
 */
#include "platform/Folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

namespace platform {
namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// Lists the folder's entries that are folders, links followed; stops when `take` says so.
template <class Take>
void forEachSubfolder(const std::string& folder, Take take) {
    const std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir) {
        return;
    }
    const int fd = dirfd(dir.get());
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..") {
            continue;
        }
        // Rules out plain files without a stat; links and entries of unknown type are settled by
        // fstatat below.
        if (entry->d_type != DT_DIR && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) {
            continue;
        }
        struct stat info;
        // Flags 0 follow a link, so a link to a folder carries its destination's identity, and one
        // leading nowhere is skipped.
        if (fstatat(fd, entry->d_name, &info, 0) != 0 || !S_ISDIR(info.st_mode)) {
            continue;
        }
        FolderEntry found{std::string(name), {static_cast<uint64_t>(info.st_dev),
                                              static_cast<uint64_t>(info.st_ino)}};
        if (!take(std::move(found))) {
            return;
        }
    }
}

} // namespace

std::optional<FolderIdentity> folderIdentity(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return std::nullopt;
    }
    return FolderIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

std::vector<FolderEntry> subfolders(const std::string& folder) {
    std::vector<FolderEntry> entries;
    forEachSubfolder(folder, [&](FolderEntry entry) {
        entries.push_back(std::move(entry));
        return true;
    });
    return entries;
}

bool hasSubfolder(const std::string& folder) {
    bool found = false;
    forEachSubfolder(folder, [&](const FolderEntry&) {
        found = true;
        return false;
    });
    return found;
}

} // namespace platform
