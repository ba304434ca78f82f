/*
 * Copies a regular file in blocks of up to 64 KiB from a read-only descriptor into an AtomicFile,
 * which replaces the target only on commit. A failed read returns before the commit, so the
 * output's destructor discards the partial copy; errors thrown by AtomicFile become false.
 */
#include "platform/FileCopy.h"

#include "platform/FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

/** Closes the descriptor when it goes out of scope. */
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path)
        : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~ReadOnlyFile() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

bool copyFile(const std::string& source, const std::string& target) {
    ReadOnlyFile input(source);
    struct stat info;
    // A folder can be opened read-only without an error, so the test for a regular file is what
    // turns it away.
    if (input.fd() < 0 || fstat(input.fd(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    try {
        AtomicFile output(target);
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t count = read(input.fd(), buffer, sizeof buffer);
            if (count < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            if (count == 0) {
                break;
            }
            output.write(buffer, static_cast<size_t>(count));
        }
        output.commit();
        // AtomicFile gave the copy the mode of the file it replaced, so the source's bits are set
        // afterwards.
        chmod(output.path().c_str(), info.st_mode & 07777);
    } catch (const FileSystemError&) {
        return false;
    }
    return true;
}

} // namespace platform
