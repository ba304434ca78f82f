#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Drives as the editor thinks of them: the "drive" of a path is the mount point that holds
// it. A path that does not exist yet lies on the drive of its nearest existing parent.

/**
 * The mount point holding the path (relative paths count from the current folder), without
 * a trailing separator; no value when not even a parent of it exists.
 */
std::optional<std::string> driveRoot(const std::string& path);

/**
 * True when the mount point `root` is on a removable block device of at most 2.88 MB, as a
 * floppy disk is. `sysRoot` is where the kernel's device tree is mounted.
 */
bool isFloppyDrive(const std::string& root, const std::string& sysRoot = "/sys");

/**
 * The mount points of this process, sorted by name and without repeats. `mountInfo` is the
 * kernel's mount table of the process.
 */
std::vector<std::string> mountPoints(const std::string& mountInfo = "/proc/self/mountinfo");

/** True when the folder can be listed and holds no entry at all. */
bool folderIsEmpty(const std::string& folder);

} // namespace platform
