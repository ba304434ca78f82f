#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class FileSystemError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/**
 * Finds `relativeName` (one or more '/'-separated parts) under `folder`, matching each
 * part case-insensitively (ASCII letters) as a case-insensitive file system would; an
 * exact match wins over others. Answers the path as it exists on disk, or no value.
 * An empty folder is the current folder, and the answer is then relative as well.
 */
std::optional<std::string> findPathCaseInsensitive(const std::string& folder,
                                                   std::string_view relativeName);

/** Creates the folder with all missing parents; true when it exists afterwards. */
bool createFolders(const std::string& path);

/**
 * Removes the folder with everything in it, as far as it can, and reports nothing: what
 * cannot be removed stays. A symbolic link is removed itself and never followed, also when
 * `path` names one; a folder without the owner's rights to list or change it gets them
 * first; a read-only file goes like any other. A path that is not a folder (or a link) is
 * left alone.
 */
void removeFolderTree(const std::string& path);

/**
 * Writes a file so that readers see either the old or the new content, never a part:
 * the bytes go to a new file beside the target, are flushed, and then replace it.
 * A new file gets the mode of the file it replaces (or the usual default).
 * Raises FileSystemError naming the file and the reason; the old file is then untouched.
 */
class AtomicFile {
public:
    explicit AtomicFile(std::string path);
    ~AtomicFile(); // discards the new file unless committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    const std::string& path() const { return path_; }
    void write(const void* data, size_t size);
    void write(std::string_view bytes) { write(bytes.data(), bytes.size()); }
    /** Flushes and puts the new file in place of the old one. */
    void commit();

private:
    std::string path_;
    std::string tempPath_;
    int fd_ = -1;
};

/** Replaces the file's content atomically (see AtomicFile). */
void writeFileAtomically(const std::string& path, std::string_view bytes);

} // namespace platform
