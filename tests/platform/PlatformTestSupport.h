#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace platform_test {

/** A fresh folder under the temporary folder, removed with everything in it at the end. */
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
/** True once the file exists; false when it has not appeared within the time. */
bool waitForFile(const std::string& path,
                 std::chrono::milliseconds timeout = std::chrono::seconds(30));

/** The files a running process has open (from /proc). */
std::vector<std::string> openFilesOf(int pid);

/** The helper program of these tests (PlatformTestChild.cpp). */
inline const char* const childProgram = PLATFORM_TEST_CHILD;

} // namespace platform_test
