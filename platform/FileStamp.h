#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

/**
 * What tells one state of a file from another without reading it: its size, its
 * modification and status-change times to the nanosecond, and which file it is (device and
 * inode). A file replaced by a rename is another inode, so a replacement of the same size
 * made within one tick of the file system's clock still shows.
 */
struct FileStamp {
    int64_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;
    uint64_t device = 0;
    uint64_t inode = 0;

    bool operator==(const FileStamp&) const = default;
};

/** The stamp of the file at `path` (a link is followed); no value when it cannot be read. */
std::optional<FileStamp> fileStamp(const std::string& path);
/** The stamp of an open file. */
std::optional<FileStamp> fileStampOf(int fd);

} // namespace platform
