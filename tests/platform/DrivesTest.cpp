#include "platform/Drives.h"

#include "PlatformTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

using platform_test::TemporaryFolder;
using platform_test::writeFile;

namespace fs = std::filesystem;

dev_t deviceOf(const std::string& path) {
    struct stat info;
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_dev;
}

TEST(DriveRoot, IsTheMountPointHoldingThePathOrItsNearestParent) {
    TemporaryFolder folder;
    const auto root = platform::driveRoot(folder.path());
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(deviceOf(*root), deviceOf(folder.path()));
    const std::string canonical = fs::canonical(folder.path()).string();
    EXPECT_EQ(canonical.rfind(*root == "/" ? "/" : *root + "/", 0), 0u) << *root;
    if (*root != "/") {
        EXPECT_NE(deviceOf(fs::path(*root).parent_path().string()), deviceOf(*root));
    }
    // A folder not made yet lies on the drive of its parent.
    EXPECT_EQ(platform::driveRoot(folder / "not/made/yet"), root);
    EXPECT_EQ(platform::driveRoot("/"), "/");
}

// A stand-in for the kernel's device tree, describing the device of `folder`.
class FakeDeviceTree : public testing::Test {
protected:
    void describe(const std::string& removable, const std::string& sectors, bool partition) {
        fs::remove_all(sys);
        const dev_t device = deviceOf(folder.path());
        const std::string name =
            std::to_string(major(device)) + ":" + std::to_string(minor(device));
        fs::create_directories(sys + "/dev/block");
        const std::string disk = sys + "/devices/disk";
        const std::string node = partition ? disk + "/disk1" : disk;
        fs::create_directories(node);
        writeFile(disk + "/removable", removable + "\n");
        writeFile(node + "/size", sectors + "\n");
        if (partition) {
            writeFile(node + "/partition", "1\n");
        }
        fs::create_symlink(node, sys + "/dev/block/" + name);
    }

    TemporaryFolder folder;
    TemporaryFolder sysFolder;
    const std::string sys = sysFolder / "sys";
};

TEST_F(FakeDeviceTree, AFloppyIsARemovableDeviceOfAtMostTwoPointEightyEightMegabytes) {
    const struct {
        const char* removable;
        const char* sectors;
        bool partition;
        bool floppy;
    } rows[] = {
        {"1", "2880", false, true},  // 1.44 MB
        {"1", "5760", false, true},  // 2.88 MB
        {"1", "5761", false, false}, // larger: a memory stick
        {"0", "2880", false, false}, // a fixed disk
        {"1", "2880", true, true},   // a partition of a removable disk
        {"0", "2880", true, false},  {"1", "junk", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.removable) + " " + row.sectors +
                     (row.partition ? " partition" : ""));
        describe(row.removable, row.sectors, row.partition);
        EXPECT_EQ(platform::isFloppyDrive(folder.path(), sys), row.floppy);
    }
    EXPECT_FALSE(platform::isFloppyDrive(folder / "missing", sys));
    EXPECT_FALSE(platform::isFloppyDrive(folder.path(), sysFolder / "nothing-here"));
}

TEST(MountPoints, AreReadFromTheMountTableSortedAndUnescaped) {
    TemporaryFolder folder;
    writeFile(folder / "mountinfo",
              "36 35 98:0 / /mnt/usb rw,noatime master:1 - ext3 /dev/root rw\n"
              "22 1 0:20 / /media/my\\040floppy rw - vfat /dev/fd0 rw\n"
              "23 1 0:21 / / rw - ext4 /dev/sda1 rw\n"
              "24 1 0:22 / /mnt/usb rw - tmpfs tmpfs rw\n"
              "broken\n");
    const std::vector<std::string> expected{"/", "/media/my floppy", "/mnt/usb"};
    EXPECT_EQ(platform::mountPoints(folder / "mountinfo"), expected);
    EXPECT_TRUE(platform::mountPoints(folder / "missing").empty());
    // This process's own table holds the root.
    const auto own = platform::mountPoints();
    EXPECT_NE(std::find(own.begin(), own.end(), "/"), own.end());
}

TEST(FolderIsEmpty, CountsEveryEntryButTheFolderLinks) {
    TemporaryFolder folder;
    EXPECT_TRUE(platform::folderIsEmpty(folder.path()));
    writeFile(folder / ".hidden", "");
    EXPECT_FALSE(platform::folderIsEmpty(folder.path()));
    EXPECT_FALSE(platform::folderIsEmpty(folder / "missing"));
}

} // namespace
