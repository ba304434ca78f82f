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

} // namespace

std::optional<std::string> driveRoot(const std::string& path) {
    std::error_code error;
    fs::path current = fs::absolute(path.empty() ? fs::path(".") : fs::path(path), error);
    if (error) {
        return std::nullopt;
    }
    current = current.lexically_normal();
    struct stat info;
    while (stat(current.c_str(), &info) != 0) {
        const fs::path parent = current.parent_path();
        if (parent == current || parent.empty()) {
            return std::nullopt;
        }
        current = parent;
    }
    current = fs::canonical(current, error);
    if (error || stat(current.c_str(), &info) != 0) {
        return std::nullopt;
    }
    const dev_t device = info.st_dev;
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
    std::ostringstream name;
    name << major(info.st_dev) << ':' << minor(info.st_dev);
    const fs::path device = fs::path(sysRoot) / "dev" / "block" / name.str();
    // A partition keeps the removable flag on its disk, one level up.
    std::error_code error;
    const fs::path disk = fs::exists(device / "partition", error) ? device / ".." : device;
    const auto removable = readNumber(disk / "removable");
    const auto sectors = readNumber(device / "size");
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
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

bool folderIsEmpty(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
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

} // namespace platform
