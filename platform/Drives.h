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

/** What a mounted volume is, as the system's drive types tell drives apart. */
enum class VolumeKind { Removable, Fixed, Remote, CdRom, RamDisk, Unknown };

struct Volume {
    std::string mountPoint; // absolute, no trailing separator
    std::string fileSystem; // the file system type ("ext4", "vfat", "nfs4", ...)
    VolumeKind kind = VolumeKind::Unknown;
};

/**
 * The kind of a mounted file system: network file systems are Remote, CD and DVD file systems
 * (or an sr device) CdRom, memory file systems RamDisk; a block device is Removable when the
 * kernel marks its disk removable, else Fixed; anything else is Unknown. `sysRoot` is where
 * the kernel's device tree is mounted.
 */
VolumeKind volumeKind(const std::string& fileSystem, const std::string& source,
                      unsigned deviceMajor, unsigned deviceMinor,
                      const std::string& sysRoot = "/sys");

/**
 * The volumes a desktop user sees: the file systems mounted below /media, /run/media or /mnt
 * (where disks, sticks, discs and shares are mounted), in order of their mount points.
 */
std::vector<Volume> userVolumes(const std::string& mountInfo = "/proc/self/mountinfo",
                                const std::string& sysRoot = "/sys");

} // namespace platform
