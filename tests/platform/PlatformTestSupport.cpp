/*
 * Gives platform tests a private place on disk and ways to look at results from outside. A
 * TemporaryFolder owns a uniquely named folder for as long as the object lives, and paths are
 * built below it. Files are read and written as exact bytes, while work done by other processes is
 * observed by polling for a file or by listing a process's descriptors in /proc.
 */
#include "PlatformTestSupport.h"

#include "platform/SpecialFolders.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>
#include <thread>

namespace platform_test {

TemporaryFolder::TemporaryFolder() {
    std::string pattern = platform::systemTempFolder() + "/platform-test.XXXXXX";
    // mkdtemp replaces the X characters inside pattern itself, so pattern holds the real path only
    // after the call.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder in " +
                                 platform::systemTempFolder());
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code error;
    // Owner rights come back first, since a test may have taken them from the folder; the error
    // code keeps the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // A file that cannot be opened reads as "", just like an empty one.
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

bool waitForFile(const std::string& path, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Existence is tested before the deadline, so a file already there counts even with a zero
    // timeout. It says nothing about finished contents.
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::vector<std::string> openFilesOf(int pid) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        // A descriptor may close between listing and reading its link; such an entry is skipped.
        const auto target = std::filesystem::read_symlink(entry.path(), error);
        if (!error) {
            files.push_back(target.string());
        }
    }
    return files;
}

} // namespace platform_test
