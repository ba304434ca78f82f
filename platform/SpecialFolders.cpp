/*
 * Works out the user's and the program's folders from environment variables, the account entry and
 * /proc. Nothing is cached or created: each call reads its sources again, so a changed variable
 * shows at once. The XDG folders fall back to a path under homeFolder, and runtimeFolder falls
 * back to systemTempFolder.
 */
#include "platform/SpecialFolders.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace platform {
namespace {

// Stops at one character, so "/" survives while "/home/a//" becomes "/home/a".
std::string withoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// An XDG variable counts only when it holds an absolute path.
std::string xdgFolder(const char* variable, const char* homeRelativeDefault) {
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') {
        return withoutTrailingSeparator(value);
    }
    return homeFolder() + "/" + homeRelativeDefault;
}

} // namespace

std::string homeFolder() {
    // An empty HOME counts as unset and leads to the account entry.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return withoutTrailingSeparator(home);
    }
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return withoutTrailingSeparator(entry->pw_dir);
    }
    return "/";
}

std::string programFolder() {
    std::error_code error;
    // The error_code overload reports failure without throwing; the working folder then stands in.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return withoutTrailingSeparator(std::filesystem::current_path().string());
    }
    return withoutTrailingSeparator(exe.parent_path().string());
}

std::string programFile() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // Empty when the link cannot be read, so callers must check for that.
    return error ? std::string() : exe.string();
}

std::string appDataFolder() {
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}

std::string configFolder() {
    return xdgFolder("XDG_CONFIG_HOME", ".config");
}

std::string documentsFolder() {
    return xdgFolder("XDG_DOCUMENTS_DIR", "Documents");
}

std::string startMenuFolder() {
    return appDataFolder() + "/applications";
}

std::string systemTempFolder() {
    if (const char* value = std::getenv("TMPDIR"); value != nullptr && value[0] == '/') {
        return withoutTrailingSeparator(value);
    }
    return "/tmp";
}

std::string runtimeFolder() {
    // A relative value is ignored, just as an unset one is.
    if (const char* value = std::getenv("XDG_RUNTIME_DIR"); value != nullptr && value[0] == '/') {
        return withoutTrailingSeparator(value);
    }
    return systemTempFolder();
}

} // namespace platform
