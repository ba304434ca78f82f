/*
 * Tries random names until openat creates a file that did not exist before, giving up after 100
 * clashes.
 */
#include "outside/unlha32/UniqueFile.h"

#include <cerrno>
#include <fcntl.h>
#include <random>

namespace lha {

int createUniqueFile(int folderFd, const std::string& prefix, mode_t mode, std::string& name) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::mt19937 random(device());
    // sizeof counts the terminating zero, so the last valid index is 37 - 2 = 35, the '9'.
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix;
        for (int i = 0; i < 8; ++i) {
            name += kLetters[pick(random)];
        }
        const int fd = openat(folderFd, name.c_str(),
                              O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        // Only a name clash is worth another try; other errors return at once with errno from
        // openat.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

} // namespace lha
