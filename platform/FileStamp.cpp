/*
 * Turns the result of stat or fstat into a FileStamp through one shared conversion, so a stamp
 * taken by path equals one taken from a descriptor of the same unchanged file.
 */
#include "platform/FileStamp.h"

#include <sys/stat.h>

namespace platform {
namespace {

int64_t nanoseconds(const timespec& time) {
    // Widened before multiplying, so a 32-bit time_t cannot overflow; 2 s and 5 ns give
    // 2000000005.
    return static_cast<int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

FileStamp stampOf(const struct stat& info) {
    FileStamp stamp;
    stamp.size = static_cast<int64_t>(info.st_size);
    stamp.modifiedNs = nanoseconds(info.st_mtim);
    stamp.changedNs = nanoseconds(info.st_ctim);
    stamp.device = static_cast<uint64_t>(info.st_dev);
    stamp.inode = static_cast<uint64_t>(info.st_ino);
    return stamp;
}

} // namespace

std::optional<FileStamp> fileStamp(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return stampOf(info);
}

std::optional<FileStamp> fileStampOf(int fd) {
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        return std::nullopt;
    }
    return stampOf(info);
}

} // namespace platform
