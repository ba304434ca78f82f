#pragma once

#include <string>
#include <sys/types.h>

namespace lha {

/**
 * Creates a new file named `prefix` plus a random suffix in the folder `folderFd`
 * (AT_FDCWD for the current folder, where `prefix` may hold a path), opened for reading
 * and writing, with `mode` less the umask. Never follows or replaces an existing name.
 * Answers the descriptor and the name in `name`, or -1 with errno set.
 */
int createUniqueFile(int folderFd, const std::string& prefix, mode_t mode, std::string& name);

} // namespace lha
