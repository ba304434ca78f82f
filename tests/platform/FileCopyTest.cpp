/*
 * Checks that copyFile leaves a full copy with the source's mode, or else returns false and leaves
 * the target as it was. Each test works in a temporary folder of its own and looks at what lies
 * there afterwards.
 */
#include "platform/FileCopy.h"

#include "PlatformTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using platform::copyFile;
using platform_test::readFile;
using platform_test::TemporaryFolder;
using platform_test::writeFile;

namespace fs = std::filesystem;

mode_t modeOf(const std::string& path) {
    struct stat info;
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky.
    return info.st_mode & 07777;
}

TEST(FileCopyTest, ReplacesTheTargetAndTakesTheSourcesMode) {
    TemporaryFolder folder;
    const std::string source = folder / "Vorn_RT.exe.dat";
    const std::string target = folder / "Vorn_RT.exe";
    // Larger than one buffer, so the copy loops.
    std::string bytes(200 * 1024, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        // i * 7 alone would repeat every 256 bytes. The slow term i / 251 makes the blocks differ,
        // so a block written twice or out of order would show.
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    }
    writeFile(source, bytes);
    ASSERT_EQ(chmod(source.c_str(), 0750), 0);
    writeFile(target, "an older player");
    // Differs from the source's 0750, so a kept old mode would be noticed.
    ASSERT_EQ(chmod(target.c_str(), 0600), 0);

    EXPECT_TRUE(copyFile(source, target));
    EXPECT_EQ(readFile(target), bytes);
    EXPECT_EQ(modeOf(target), 0750u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2)
        << "no temporary file is left beside the target";

    // A new target is made the same way.
    EXPECT_TRUE(copyFile(source, folder / "Pavane.dll"));
    EXPECT_EQ(readFile(folder / "Pavane.dll"), bytes);
    EXPECT_EQ(modeOf(folder / "Pavane.dll"), 0750u);
}

TEST(FileCopyTest, FailsWithoutTouchingTheTarget) {
    TemporaryFolder folder;
    writeFile(folder / "target", "kept");
    fs::create_directory(folder / "folder");
    writeFile(folder / "source", "new");

    EXPECT_FALSE(copyFile(folder / "missing", folder / "target"));
    EXPECT_FALSE(copyFile(folder / "folder", folder / "target"));
    EXPECT_EQ(readFile(folder / "target"), "kept");
    // A missing parent folder makes the copy fail; it is not created.
    EXPECT_FALSE(copyFile(folder / "source", folder / "no such folder/target"));
    EXPECT_FALSE(fs::exists(folder / "no such folder"));
}

} // namespace
