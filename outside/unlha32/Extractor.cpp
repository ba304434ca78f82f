/*
 * Unpacks an archive into a folder tree in two passes. The first turns down the whole archive when
 * an entry has an unknown method, is a symbolic link or has a path that checkedPathParts refuses;
 * the second walks the entries in order and writes them. Destination turns stored names into open
 * folders and on-disk names, and extractFile fills a temporary file in such a folder and renames
 * it into place. A failure in the second pass stops there and keeps what earlier entries wrote.
 */
#include "outside/unlha32/Extractor.h"

#include "outside/unlha32/ArchiveReader.h"
#include "outside/unlha32/LhaError.h"
#include "outside/unlha32/UniqueFile.h"
#include "platform/FileDescriptor.h"
#include "platform/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace lha {
namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Changes only A to Z, byte by byte, so bytes of other encodings pass through and still have to
// match exactly.
std::string lowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

/**
 * The destination folder as extraction fills it. Every folder is entered through
 * descriptors opened without following links, and names are matched ignoring case
 * through one listing per folder, kept up to date as entries are made.
 */
class Destination {
public:
    explicit Destination(const std::string& path) : path_(path) {
        if (!platform::createFolders(path)) {
            throw ArchiveError(ErrorKind::UnwritableFile,
                               "cannot create the destination folder " + quoted(path));
        }
        // Opened without O_NOFOLLOW: the destination itself may be a link, and only links below it
        // are refused.
        root_.reset(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (root_.get() < 0) {
            throw ArchiveError(ErrorKind::UnwritableFile, "cannot open the destination folder " +
                                                              quoted(path) + ": " +
                                                              std::strerror(errno));
        }
    }

    /**
     * Enters (creating as needed) the folders `parts`, answering the innermost one and in
     * `onDisk` their names as found on disk joined by '/'.
     */
    platform::FileDescriptor enterFolders(const std::vector<std::string>& parts, size_t count,
                                          const std::string& entryPath, std::string& onDisk) {
        // A duplicate, because folder is reset at each level and that must not close root_.
        platform::FileDescriptor folder(dup(root_.get()));
        if (folder.get() < 0) {
            failWrite(entryPath, errno);
        }
        onDisk.clear();
        for (size_t i = 0; i < count; ++i) {
            // The name on disk wins over the stored one: with "docs" present, an entry
            // "Docs/a.txt" goes into "docs" and onDisk becomes "docs".
            const std::string name = actualName(folder.get(), onDisk, parts[i]);
            const int kind = kindOf(folder.get(), name, entryPath);
            if (kind == 0) {
                // EEXIST is no failure, as the folder may have appeared since kindOf looked; the
                // openat below still decides whether it can be entered.
                if (mkdirat(folder.get(), name.c_str(), 0777) != 0 && errno != EEXIST) {
                    failWrite(entryPath, errno);
                }
                remember(onDisk, name);
            } else if (kind != S_IFDIR) {
                throw ArchiveError(ErrorKind::UnwritableFile,
                                   "cannot extract " + quoted(entryPath) + ": " +
                                       quoted(join(onDisk, name)) + " is not a folder");
            }
            // The check in kindOf and this open are separate steps, so O_NOFOLLOW and O_DIRECTORY
            // test again what the name stands for at the moment it is entered.
            const int next =
                openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (next < 0) {
                // Systems differ in which of these two errors they give for a link opened with
                // both flags.
                if (errno == ELOOP || errno == ENOTDIR) {
                    refuseLink(entryPath, join(onDisk, name));
                }
                failWrite(entryPath, errno);
            }
            folder.reset(next);
            onDisk = join(onDisk, name);
        }
        return folder;
    }

    /** The name under which `wanted` exists in the folder (ignoring case), or `wanted`. */
    std::string actualName(int folderFd, const std::string& folderKey, const std::string& wanted) {
        struct stat info;
        // An exact match goes first, so the folder is listed only when the name is not there as
        // spelled.
        if (fstatat(folderFd, wanted.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
            return wanted;
        }
        // The key is the folder's on-disk path relative to the root, empty for the root itself, so
        // each folder is read at most once.
        auto listing = listings_.find(folderKey);
        if (listing == listings_.end()) {
            listing = listings_.emplace(folderKey, list(folderFd)).first;
        }
        const auto found = listing->second.find(lowerAscii(wanted));
        return found == listing->second.end() ? wanted : found->second;
    }

    // Without a listing there is nothing to update: a later one is read from disk and finds the
    // name there. An existing entry for the same lower-case name is kept.
    void remember(const std::string& folderKey, const std::string& name) {
        const auto listing = listings_.find(folderKey);
        if (listing != listings_.end()) {
            listing->second.emplace(lowerAscii(name), name);
        }
    }

    /** 0 when missing; refuses a link. */
    static int kindOf(int folderFd, const std::string& name, const std::string& entryPath) {
        struct stat info;
        // AT_SYMLINK_NOFOLLOW describes the link itself; otherwise its target would be examined
        // and S_ISLNK could not be true.
        if (fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) {
                return 0;
            }
            failWrite(entryPath, errno);
        }
        if (S_ISLNK(info.st_mode)) {
            refuseLink(entryPath, name);
        }
        return static_cast<int>(info.st_mode & S_IFMT);
    }

    static std::string join(const std::string& folder, const std::string& name) {
        return folder.empty() ? name : folder + "/" + name;
    }

    [[noreturn]] static void failWrite(const std::string& entryPath, int error) {
        throw ArchiveError(ErrorKind::UnwritableFile,
                           "cannot extract " + quoted(entryPath) + ": " + std::strerror(error));
    }

    [[noreturn]] static void refuseLink(const std::string& entryPath, const std::string& link) {
        throw ArchiveError(ErrorKind::UnsafePath,
                           "refused to extract " + quoted(entryPath) +
                               ": it would write through the symbolic link " + quoted(link));
    }

    int root() const { return root_.get(); }

private:
    /** Lower-case name to the smallest name on disk with it. */
    static std::map<std::string, std::string> list(int folderFd) {
        std::map<std::string, std::string> names;
        // closedir also closes the descriptor given to fdopendir, so it gets a duplicate and the
        // caller's stays open.
        const int fd = dup(folderFd);
        DIR* dir = fd < 0 ? nullptr : fdopendir(fd);
        if (dir == nullptr) {
            if (fd >= 0) {
                close(fd);
            }
            return names;
        }
        // A duplicate shares its read position with the original, so reading has to start over
        // explicitly.
        rewinddir(dir);
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") {
                continue;
            }
            auto [it, added] = names.emplace(lowerAscii(name), name);
            // Makes the choice independent of the order readdir gives: of "Readme" and "README"
            // the latter wins, as 'E' sorts before 'e'.
            if (!added && name < it->second) {
                it->second = name;
            }
        }
        closedir(dir);
        return names;
    }

    std::string path_;
    platform::FileDescriptor root_;
    // Folder path to its listing, filled by actualName on demand and extended by remember.
    std::map<std::string, std::map<std::string, std::string>> listings_;
};

// Loops because write may take fewer bytes than asked; an interrupted call is repeated with the
// same data.
void writeFully(int fd, const uint8_t* data, size_t size, const std::string& entryPath) {
    while (size > 0) {
        const ssize_t count = write(fd, data, size);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            Destination::failWrite(entryPath, errno);
        }
        data += count;
        size -= static_cast<size_t>(count);
    }
}

timespec toTimespec(int64_t seconds) {
    timespec time{};
    time.tv_sec = static_cast<time_t>(seconds);
    return time;
}

// Writes one file entry under a temporary name and gives it its real name as the last step. An
// existing file called name stays untouched until then, so an exception from unpack or from a
// write does not damage it.
void extractFile(const ArchiveReader& reader, const ArchiveEntry& entry, int folderFd,
                 const std::string& name) {
    const std::string& entryPath = entry.header.path;
    // Keeps just the nine permission bits; set-user-ID, set-group-ID and sticky bits from the
    // archive are dropped.
    const mode_t mode = entry.header.unixMode ? (*entry.header.unixMode & 0777) : 0666;
    std::string tempName;
    // Created in the target folder so that the rename stays within one file system. The owner gets
    // read and write access for now, whatever the entry's mode says.
    platform::FileDescriptor file(
        createUniqueFile(folderFd, "." + name + ".part-", mode | 0600, tempName));
    if (file.get() < 0) {
        Destination::failWrite(entryPath, errno);
    }
    try {
        std::vector<uint8_t> buffer;
        buffer.reserve(size_t(1) << 16);
        reader.unpack(entry, [&](const uint8_t* data, size_t size) {
            // Flushing before a piece that does not fit keeps the bytes in order and the buffer
            // from growing.
            if (buffer.size() + size > buffer.capacity()) {
                writeFully(file.get(), buffer.data(), buffer.size(), entryPath);
                buffer.clear();
            }
            // The buffer is empty here: either it was just flushed, or it held nothing and the
            // piece exactly fills it.
            if (size >= buffer.capacity()) {
                writeFully(file.get(), data, size, entryPath);
            } else {
                buffer.insert(buffer.end(), data, data + size);
            }
        });
        writeFully(file.get(), buffer.data(), buffer.size(), entryPath);
        // Takes back the access added above: mode 0444 was created as 0644 and is now set to 0444.
        if (entry.header.unixMode && (mode | 0600) != mode) {
            fchmod(file.get(), mode);
        }
        // Set after the last write, since writing would change the modification time again.
        const timespec times[2] = {toTimespec(entry.header.modified),
                                   toTimespec(entry.header.modified)};
        futimens(file.get(), times);
        // Some write errors show up only on close, so it is checked before the rename. release
        // gives up ownership first, so the descriptor is not closed a second time.
        if (close(file.release()) != 0) {
            Destination::failWrite(entryPath, errno);
        }
        // Replaces an existing file of that name in one step.
        if (renameat(folderFd, tempName.c_str(), folderFd, name.c_str()) != 0) {
            Destination::failWrite(entryPath, errno);
        }
    } catch (...) {
        unlinkat(folderFd, tempName.c_str(), 0);
        throw;
    }
}

} // namespace

std::vector<std::string> checkedPathParts(const LhaHeader& header) {
    const std::string& path = header.path;
    // Checked first, because the system calls take C strings and would cut the name off at the
    // zero byte.
    if (path.find('\0') != std::string::npos) {
        throw ArchiveError(ErrorKind::CorruptData, "an entry name holds a zero byte");
    }
    const auto refuse = [&](const std::string& why) {
        throw ArchiveError(ErrorKind::UnsafePath,
                           "refused to extract " + quoted(path) + ": " + why);
    };
    const std::vector<std::string> raw = splitStoredPath(path);
    // Looks at the stored path itself, where a leading '/', '\\' or 0xFF byte can still be seen.
    if (!path.empty() && (path[0] == '/' || path[0] == '\\' || path[0] == '\xFF')) {
        refuse("the path is absolute");
    }
    // Only the colon in second place counts, so "C:", "C:x" and "1:x" are all refused as a first
    // part.
    if (!raw.empty() && raw.front().size() >= 2 && raw.front()[1] == ':') {
        refuse("the path starts with a drive");
    }
    std::vector<std::string> parts;
    for (const std::string& part : raw) {
        // Refused wherever it stands, even in "a/../b", which would stay inside the destination.
        if (part == "..") {
            refuse("the path leads out of the destination folder");
        }
        if (part != ".") {
            parts.push_back(part);
        }
    }
    // Also reached by paths made only of "." parts. Callers rely on at least one part being
    // returned.
    if (parts.empty()) {
        throw ArchiveError(ErrorKind::CorruptData, "an entry has no name");
    }
    return parts;
}

ExtractReport extractArchive(const std::string& archivePath, const std::string& destination) {
    const ArchiveReader reader(archivePath);
    // paths[i] belongs to reader.entries()[i]; the second pass depends on that pairing.
    std::vector<std::vector<std::string>> paths;
    for (const ArchiveEntry& entry : reader.entries()) {
        if (!ArchiveReader::isKnownMethod(entry.header.method)) {
            throw ArchiveError(ErrorKind::UnknownMethod,
                               quoted(entry.header.path) + " is packed with the method " +
                                   entry.header.method + ", which is not supported");
        }
        if (entry.header.isSymbolicLink()) {
            throw ArchiveError(ErrorKind::UnsafePath, "refused to extract " +
                                                          quoted(entry.header.path) +
                                                          ": symbolic links are not extracted");
        }
        paths.push_back(checkedPathParts(entry.header));
    }

    // Created only after all entries have passed, so a refused archive does not even create the
    // destination folder.
    Destination tree(destination);
    ExtractReport report;
    std::vector<std::pair<std::string, int64_t>> folderTimes;
    for (size_t i = 0; i < paths.size(); ++i) {
        const ArchiveEntry& entry = reader.entries()[i];
        const std::vector<std::string>& parts = paths[i];
        const bool isFolder = entry.header.isFolder();
        // Path of the innermost folder as found on disk, used below as the listing key and for
        // setting folder times.
        std::string onDisk;
        platform::FileDescriptor folder = tree.enterFolders(
            parts, isFolder ? parts.size() : parts.size() - 1, entry.header.path, onDisk);
        if (isFolder) {
            folderTimes.emplace_back(onDisk, entry.header.modified);
            ++report.folders;
            continue;
        }
        // For a file, enterFolders stopped before the last part, which is looked up here. An entry
        // "README" thus replaces an existing "readme" and keeps the lower-case name.
        const std::string name = tree.actualName(folder.get(), onDisk, parts.back());
        // Called for links too: kindOf throws on one, so an existing link of that name is not
        // replaced.
        const int kind = Destination::kindOf(folder.get(), name, entry.header.path);
        if (kind == S_IFDIR) {
            throw ArchiveError(ErrorKind::UnwritableFile, "cannot extract " +
                                                              quoted(entry.header.path) +
                                                              ": a folder of that name exists");
        }
        extractFile(reader, entry, folder.get(), name);
        tree.remember(onDisk, name);
        ++report.files;
    }
    // Last, since filling a folder changes its time.
    for (auto it = folderTimes.rbegin(); it != folderTimes.rend(); ++it) {
        const timespec times[2] = {toTimespec(it->second), toTimespec(it->second)};
        // The stored paths are relative to the root descriptor. The result is not checked, so a
        // time that cannot be set does not fail the extraction.
        utimensat(tree.root(), it->first.c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
    return report;
}

} // namespace lha
