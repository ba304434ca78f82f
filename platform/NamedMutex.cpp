#include "platform/NamedMutex.h"

#include "platform/SpecialFolders.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

// Long names keep a readable start and a 128-bit digest of the whole, so that every
// name stays within the file-name limit without two names sharing a file in practice.
constexpr size_t longestEscapedName = 160;

uint64_t fnv1a(std::string_view bytes, uint64_t hash) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string hex64(uint64_t value) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) {
        out[static_cast<size_t>(i)] = digits[value & 0x0F];
    }
    return out;
}

std::string escapedName(std::string_view name) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        const bool safe = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                          (byte >= '0' && byte <= '9') || byte == '_' || byte == '-' || byte == '.';
        if (safe) {
            out += c;
        } else {
            out += '%';
            out += digits[byte >> 4];
            out += digits[byte & 0x0F];
        }
    }
    if (out.size() > longestEscapedName) {
        out.resize(longestEscapedName - 34);
        out += '~' + hex64(fnv1a(name, 0xcbf29ce484222325ULL)) +
               hex64(fnv1a(name, 0x84222325cbf29ce4ULL));
    }
    return out;
}

bool sameFile(int fd, const std::string& path) {
    struct stat held;
    struct stat named;
    return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

int lockWithRetry(int fd, int operation) {
    int result;
    do {
        result = flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

// Takes the lock unless an owner holds it. A prober (isHeld) holds a shared lock for an
// instant; that must not make the name look taken, so a refusal is checked again.
bool lockUnlessOwned(int fd) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (lockWithRetry(fd, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        if (errno != EWOULDBLOCK) {
            return false;
        }
        if (lockWithRetry(fd, LOCK_SH | LOCK_NB) != 0) {
            return false; // an owner holds it exclusively
        }
        lockWithRetry(fd, LOCK_UN);
        std::this_thread::yield();
    }
    return false;
}

} // namespace

NamedMutex::NamedMutex(std::string name) : name_(std::move(name)) {
    const std::string path = lockFilePath(name_);
    // The owner removes the file on release; a lock taken on a file that was removed
    // meanwhile does not count, and the file is made afresh.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            return;
        }
        if (!lockUnlessOwned(fd)) {
            close(fd);
            return;
        }
        if (sameFile(fd, path)) {
            fd_ = fd;
            return;
        }
        close(fd);
    }
}

NamedMutex::~NamedMutex() {
    release();
}

void NamedMutex::release() {
    if (fd_ < 0) {
        return;
    }
    // Removed while still locked, so nobody can take the lock on a file about to vanish
    // and believe it holds the name.
    unlink(lockFilePath(name_).c_str());
    close(fd_);
    fd_ = -1;
}

bool NamedMutex::isHeld(std::string_view name) {
    const int fd = open(lockFilePath(name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return false;
    }
    const bool held = lockWithRetry(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

std::string NamedMutex::lockFilePath(std::string_view name) {
    return runtimeFolder() + "/questloom-mutex-" + escapedName(name);
}

} // namespace platform
