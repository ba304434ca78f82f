/*
 * Looks up paths without regard to ASCII case, creates and removes folder trees, and replaces
 * files atomically. An AtomicFile is constructed, written to and then committed once; its
 * descriptor stays open until the commit, and a non-empty tempPath_ means the destructor still has
 * a file to delete. Tree removal descends through descriptors of open folders, each entry being
 * named relative to its parent's descriptor, and goes on past entries it cannot remove.
 */
#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

bool sameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// Splits at both kinds of slash and drops empty parts, so "a//b\c" gives a, b and c. The views
// point into the text behind `name`, which must outlive them.
std::vector<std::string_view> nameParts(std::string_view name) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= name.size(); ++i) {
        // The extra pass at the end of the name closes the last part, which has no separator after
        // it.
        if (i == name.size() || name[i] == '/' || name[i] == '\\') {
            if (i > start) {
                parts.push_back(name.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return parts;
}

bool exists(const std::string& path) {
    struct stat info;
    // lstat, so a link whose destination is missing still counts as existing.
    return lstat(path.c_str(), &info) == 0;
}

// The entry of `folder` matching `part` case-insensitively; among several, the
// smallest name, so the answer does not depend on the order the folder lists them.
std::optional<std::string> findEntry(const std::string& folder, std::string_view part) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> best;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view entryName(entry->d_name);
        if (sameIgnoringAsciiCase(entryName, part) && (!best || entryName < *best)) {
            best = std::string(entryName);
        }
    }
    closedir(dir);
    return best;
}

std::string errorText(int error) {
    return std::strerror(error);
}

mode_t defaultFileMode() {
    static const mode_t mode = [] {
        // The mask can only be read by setting another, so it is put back at once. The static does
        // this once per process, and later changes of the mask go unnoticed; a mask of 022 gives
        // 0644.
        const mode_t mask = umask(0);
        umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

} // namespace

std::optional<std::string> findPathCaseInsensitive(const std::string& folder,
                                                   std::string_view relativeName) {
    std::string current = folder;
    while (current.size() > 1 && current.back() == '/') {
        current.pop_back();
    }
    const auto parts = nameParts(relativeName);
    if (parts.empty()) {
        return std::nullopt;
    }
    for (const std::string_view part : parts) {
        if (part == "..") {
            return std::nullopt; // a name never climbs out of the folder it is looked up in
        }
        if (part == ".") {
            continue;
        }
        // An empty folder is the current folder: the answer stays relative.
        const std::string prefix = current.empty() ? "" : current == "/" ? "/" : current + "/";
        std::string candidate = prefix + std::string(part);
        // The exact spelling is tried first, which lets it win over other matches and spares
        // listing the folder.
        if (!exists(candidate)) {
            const auto entry = findEntry(current, part);
            if (!entry) {
                return std::nullopt;
            }
            candidate = prefix + *entry;
        }
        current = std::move(candidate);
    }
    return current;
}

bool createFolders(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // The answer comes from this test because create_directories returns false when the folder
    // already existed.
    return std::filesystem::is_directory(path, error);
}

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
    std::error_code error;
    if (std::filesystem::is_symlink(path_, error)) {
        // Replace the file the link names, and keep the link.
        const auto target = std::filesystem::canonical(path_, error);
        if (!error) {
            path_ = target.string();
        }
    }
    const auto slash = path_.rfind('/');
    // For "/b" the folder is empty, and the pattern below still starts with "/".
    const std::string folder = slash == std::string::npos ? "." : path_.substr(0, slash);
    const std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    // The new file lies in the target's own folder because rename cannot cross file systems.
    // "/a/b.txt" gives "/a/.b.txt.tmp-XXXXXX", and mkostemp overwrites the X's in place, so
    // afterwards the pattern holds the real name.
    std::string pattern = folder + "/." + name + ".tmp-XXXXXX";
    fd_ = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) {
        throw FileSystemError("cannot create " + path_ + ": " + errorText(errno));
    }
    tempPath_ = pattern;
    struct stat old;
    const mode_t mode = stat(path_.c_str(), &old) == 0 ? (old.st_mode & 07777) : defaultFileMode();
    // mkostemp creates the file for its owner alone, so the wanted mode is set here.
    fchmod(fd_, mode);
}

// After a successful commit there is nothing left to do; after a failed one tempPath_ is still set
// and the temporary file is deleted.
AtomicFile::~AtomicFile() {
    if (fd_ >= 0) {
        close(fd_);
    }
    if (!tempPath_.empty()) {
        unlink(tempPath_.c_str());
    }
}

void AtomicFile::write(const void* data, size_t size) {
    if (fd_ < 0) {
        throw FileSystemError("cannot write " + path_ + ": the file is already committed");
    }
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd_, bytes, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileSystemError("cannot write " + path_ + ": " + errorText(errno));
        }
        // write may take fewer bytes than asked for, so the loop goes on with the rest.
        bytes += written;
        size -= static_cast<size_t>(written);
    }
}

void AtomicFile::commit() {
    if (fd_ < 0) {
        throw FileSystemError("cannot write " + path_ + ": the file is already committed");
    }
    // The content must reach the disk before the rename, or a crash could leave the target's name
    // on an incomplete file.
    if (fsync(fd_) != 0) {
        throw FileSystemError("cannot write " + path_ + ": " + errorText(errno));
    }
    const int fd = fd_;
    // Cleared before closing, because Linux frees the descriptor even when close reports an error,
    // and the destructor must not close that number again.
    fd_ = -1;
    if (close(fd) != 0) {
        throw FileSystemError("cannot write " + path_ + ": " + errorText(errno));
    }
    if (rename(tempPath_.c_str(), path_.c_str()) != 0) {
        throw FileSystemError("cannot replace " + path_ + ": " + errorText(errno));
    }
    // The temporary name is gone after the rename, so the destructor must not unlink it.
    tempPath_.clear();
    // Make the rename itself durable.
    const auto slash = path_.rfind('/');
    // Keeps the slash, so that "/b" gives "/" and not an empty name.
    const std::string folder = slash == std::string::npos ? "." : path_.substr(0, slash + 1);
    const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
}

namespace {

// Opens the folder entry `name` of `parentFd` without following a link, granting the owner
// the rights to list and change it when they are missing.
int openFolderForRemoval(int parentFd, const char* name) {
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = openat(parentFd, name, flags);
    if (fd < 0 && errno == EACCES) {
        struct stat info;
        // fchmodat with flags 0 follows links, so the entry itself has to be a folder before its
        // mode is changed.
        if (fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode)) {
            fchmodat(parentFd, name, (info.st_mode & 07777) | S_IRWXU, 0);
            fd = openat(parentFd, name, flags);
        }
    }
    if (fd >= 0) {
        struct stat info;
        // A folder opens with the read right alone, but removing its entries also needs the write
        // and search rights.
        if (fstat(fd, &info) == 0 && (info.st_mode & S_IRWXU) != S_IRWXU) {
            fchmod(fd, (info.st_mode & 07777) | S_IRWXU);
        }
    }
    return fd;
}

// Removes every entry of the open folder; takes over (and closes) folderFd.
void removeFolderContents(int folderFd) {
    // On success the stream owns folderFd and closedir closes it; only on failure is it closed
    // directly.
    DIR* dir = fdopendir(folderFd);
    if (dir == nullptr) {
        close(folderFd);
        return;
    }
    // All names are collected before anything is removed, since deleting entries during readdir
    // can disturb the listing.
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    for (const std::string& name : names) {
        struct stat info;
        if (fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            const int childFd = openFolderForRemoval(folderFd, name.c_str());
            if (childFd >= 0) {
                // The call closes childFd; one descriptor stays open for each level of nesting
                // meanwhile.
                removeFolderContents(childFd);
            }
            // Tried even when the folder could not be opened, because an empty one can be removed
            // without being read.
            unlinkat(folderFd, name.c_str(), AT_REMOVEDIR);
        } else {
            unlinkat(folderFd, name.c_str(), 0);
        }
    }
    closedir(dir);
}

} // namespace

void removeFolderTree(const std::string& path) {
    std::string folder = path;
    // With a trailing slash lstat would follow a link to its folder, so "link/" is cut to "link"
    // to have the link itself removed.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    struct stat info;
    if (folder.empty() || lstat(folder.c_str(), &info) != 0) {
        return;
    }
    if (S_ISLNK(info.st_mode)) {
        unlink(folder.c_str());
        return;
    }
    if (!S_ISDIR(info.st_mode)) {
        return;
    }
    const int fd = openFolderForRemoval(AT_FDCWD, folder.c_str());
    if (fd >= 0) {
        removeFolderContents(fd);
    }
    rmdir(folder.c_str());
}

void writeFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFile file(path);
    file.write(bytes);
    file.commit();
}

} // namespace platform
