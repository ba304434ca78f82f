/*
 * Answers questions about drives on Linux from three sources: stat's device numbers, the mount
 * table and the kernel's block device folders under sysRoot. A device number leads through
 * blockDevice to the kernel's files, where the removable flag and the size tell floppies and
 * removable disks from fixed ones. userVolumes reads the mount table, keeps the places where
 * users' media are mounted and has volumeKind classify each. Missing or unreadable information
 * leads to a cautious answer such as false, nullopt, Fixed or Unknown instead of an exception.
 */
#include "platform/Drives.h"

#include <algorithm>
#include <cstdint>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// A floppy disk holds at most 2.88 MB: 5760 sectors of 512 bytes.
constexpr uint64_t kLargestFloppySectors = 5760;

// An empty file gives nullopt too, as there is no line to read.
std::optional<std::string> readFirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) {
        return std::nullopt;
    }
    return line;
}

std::optional<uint64_t> readNumber(const fs::path& file) {
    const auto line = readFirstLine(file);
    if (!line) {
        return std::nullopt;
    }
    // stoull throws on text without a leading number and on values too large; both count as no
    // number.
    try {
        size_t used = 0;
        const uint64_t value = std::stoull(*line, &used);
        return used > 0 ? std::optional<uint64_t>(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The mount table escapes blanks, tabs, line breaks and backslashes as \ooo.
std::string unescapeMountField(const std::string& field) {
    auto octal = [](char c) { return c >= '0' && c <= '7'; };
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // Needs three octal digits after the backslash, else the backslash stands as it is. For
        // \040 the sum is 0 * 64 + 4 * 8 + 0 = 32, a blank.
        if (field[i] == '\\' && i + 3 < field.size() && octal(field[i + 1]) &&
            octal(field[i + 2]) && octal(field[i + 3])) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

bool oneOf(const std::string& value, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return value == n; });
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The kernel's node of a block device, and that of the disk a partition belongs to (which
// keeps the removable flag).
struct BlockDevice {
    fs::path device;
    fs::path disk;
};

BlockDevice blockDevice(unsigned major, unsigned minor, const std::string& sysRoot) {
    BlockDevice node;
    node.device =
        fs::path(sysRoot) / "dev" / "block" / (std::to_string(major) + ":" + std::to_string(minor));
    std::error_code error;
    // The device's entry is a symbolic link into the device tree, where a partition's folder lies
    // inside its disk's. The ".." must therefore be left for the system to resolve; shortening the
    // path as text would end in the folder of links instead.
    node.disk = fs::exists(node.device / "partition", error) ? node.device / ".." : node.device;
    return node;
}

bool userMountPoint(const std::string& point) {
    for (const char* place : {"/media/", "/run/media/", "/mnt/"}) {
        // The length test leaves out the bare place itself: something must follow the last slash.
        if (startsWith(point, place) && point.size() > std::string(place).size()) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<std::string> driveRoot(const std::string& path) {
    std::error_code error;
    fs::path current = fs::absolute(path.empty() ? fs::path(".") : fs::path(path), error);
    if (error) {
        return std::nullopt;
    }
    current = current.lexically_normal();
    struct stat info;
    // The path need not exist yet: this climbs to its nearest existing ancestor, so a file about
    // to be created gets the drive it would land on.
    while (stat(current.c_str(), &info) != 0) {
        const fs::path parent = current.parent_path();
        if (parent == current || parent.empty()) {
            return std::nullopt;
        }
        current = parent;
    }
    // Links are resolved before climbing, because parent_path works on the text alone and the
    // textual parent of a link may lie on another device.
    current = fs::canonical(current, error);
    if (error || stat(current.c_str(), &info) != 0) {
        return std::nullopt;
    }
    const dev_t device = info.st_dev;
    // Climbs while the parent has the same device number. With a disk mounted at /media/disk, a
    // start in /media/disk/a stops at /media/disk, since /media belongs to another device. The top
    // folder is its own parent and ends the loop as well.
    for (;;) {
        const fs::path parent = current.parent_path();
        struct stat parentInfo;
        if (parent == current || stat(parent.c_str(), &parentInfo) != 0 ||
            parentInfo.st_dev != device) {
            return current.string();
        }
        current = parent;
    }
}

bool isFloppyDrive(const std::string& root, const std::string& sysRoot) {
    struct stat info;
    if (root.empty() || stat(root.c_str(), &info) != 0) {
        return false;
    }
    const BlockDevice node = blockDevice(major(info.st_dev), minor(info.st_dev), sysRoot);
    // The flag is read from the whole disk, but the size from the device that is actually mounted.
    const auto removable = readNumber(node.disk / "removable");
    const auto sectors = readNumber(node.device / "size");
    // The kernel gives sizes in units of 512 bytes, so a 1.44 MB disk has 2880 and passes. An
    // unreadable flag compares unequal to 1, which makes the answer false.
    return removable == 1u && sectors && *sectors <= kLargestFloppySectors;
}

std::vector<std::string> mountPoints(const std::string& mountInfo) {
    std::vector<std::string> points;
    std::ifstream in(mountInfo);
    std::string line;
    while (std::getline(in, line)) {
        // id parent major:minor root mount-point ...
        std::istringstream fields(line);
        std::string id, parent, device, root, point;
        if (fields >> id >> parent >> device >> root >> point) {
            points.push_back(unescapeMountField(point));
        }
    }
    // unique drops just neighbouring duplicates, so the points have to be sorted first.
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

bool folderIsEmpty(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    // A folder that cannot be opened is reported as not empty, just like one with content.
    if (dir == nullptr) {
        return false;
    }
    bool empty = true;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..") {
            empty = false;
            break;
        }
    }
    closedir(dir);
    return empty;
}

VolumeKind volumeKind(const std::string& fileSystem, const std::string& source,
                      unsigned deviceMajor, unsigned deviceMinor, const std::string& sysRoot) {
    // The order of the tests decides: the file system's type and special sources come first, and
    // the removable flag is looked up just for what remains.
    if (oneOf(fileSystem, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "9p", "afs", "ceph",
                           "glusterfs", "davfs", "sshfs", "fuse.sshfs", "fuse.davfs2",
                           "fuse.rclone", "fuse.gvfsd-fuse"})) {
        return VolumeKind::Remote;
    }
    if (oneOf(fileSystem, {"iso9660", "udf"}) || startsWith(source, "/dev/sr")) {
        return VolumeKind::CdRom;
    }
    if (oneOf(fileSystem, {"tmpfs", "ramfs"}) || startsWith(source, "/dev/ram") ||
        startsWith(source, "/dev/zram")) {
        return VolumeKind::RamDisk;
    }
    // Major number 0 belongs to file systems without a block device of their own, so there would
    // be no kernel node to ask.
    if (startsWith(source, "/dev/") && deviceMajor != 0) {
        const BlockDevice node = blockDevice(deviceMajor, deviceMinor, sysRoot);
        return readNumber(node.disk / "removable") == 1u ? VolumeKind::Removable
                                                         : VolumeKind::Fixed;
    }
    return VolumeKind::Unknown;
}

std::vector<Volume> userVolumes(const std::string& mountInfo, const std::string& sysRoot) {
    std::vector<Volume> volumes;
    std::ifstream in(mountInfo);
    std::string line;
    while (std::getline(in, line)) {
        // id parent major:minor root mount-point options [optional fields] - type source ...
        std::istringstream fields(line);
        std::string id, parent, device, root, point;
        if (!(fields >> id >> parent >> device >> root >> point)) {
            continue;
        }
        std::string field;
        // The number of optional fields varies from line to line, so the lone dash is the one
        // reliable mark before the type. Without a dash the loop uses up the line, the next read
        // fails and the line is skipped.
        while (fields >> field && field != "-") {
        }
        std::string type, source;
        if (!(fields >> type >> source)) {
            continue;
        }
        point = unescapeMountField(point);
        if (!userMountPoint(point)) {
            continue;
        }
        unsigned major = 0;
        unsigned minor = 0;
        // A device of 8:17 gives major 8 and minor 17. Numbers that cannot be read become 0 and 0,
        // which volumeKind does not look up.
        if (const size_t colon = device.find(':'); colon != std::string::npos) {
            try {
                major = static_cast<unsigned>(std::stoul(device.substr(0, colon)));
                minor = static_cast<unsigned>(std::stoul(device.substr(colon + 1)));
            } catch (const std::exception&) {
                major = minor = 0;
            }
        }
        volumes.push_back({point, type, volumeKind(type, unescapeMountField(source), major, minor, sysRoot)});
    }
    // The sort must be stable: volumes with the same mount point keep their order in the mount
    // table, which the next loop relies on to let the later mount replace the earlier.
    std::stable_sort(volumes.begin(), volumes.end(), [](const Volume& a, const Volume& b) {
        return a.mountPoint < b.mountPoint;
    });
    // A point mounted over shows its last mount.
    std::vector<Volume> shown;
    for (Volume& volume : volumes) {
        if (!shown.empty() && shown.back().mountPoint == volume.mountPoint) {
            shown.back() = std::move(volume);
        } else {
            shown.push_back(std::move(volume));
        }
    }
    return shown;
}

} // namespace platform
