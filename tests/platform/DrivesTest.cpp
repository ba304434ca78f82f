/*
 * Checks how paths and mount tables become drives: the mount point that holds a path, whether its
 * device is a floppy, and which volumes a user gets to see, with their kinds. The root of a drive
 * is tested on the real file system and cross-checked with stat. The rest mostly reads a mount
 * table and a device tree that the tests write into temporary folders and pass in by path. In that
 * tree a link named major:minor leads to the folder of a device, as under /sys/dev/block.
 */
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

// Paths on the same mounted file system share this number, which is how the tests tell drives
// apart.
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
    // The temporary path may run through symbolic links, while a mount point is compared by its
    // real path.
    const std::string canonical = fs::canonical(folder.path()).string();
    // The added slash stops /mnt/a from passing as the parent of /mnt/ab; "/" already ends in one.
    // With position 0, rfind matches at the start only.
    EXPECT_EQ(canonical.rfind(*root == "/" ? "/" : *root + "/", 0), 0u) << *root;
    if (*root != "/") {
        // The folder above a mount point lies on another device, so the root found is not merely
        // some folder inside the drive.
        EXPECT_NE(deviceOf(fs::path(*root).parent_path().string()), deviceOf(*root));
    }
    // A folder not made yet lies on the drive of its parent.
    EXPECT_EQ(platform::driveRoot(folder / "not/made/yet"), root);
    EXPECT_EQ(platform::driveRoot("/"), "/");
}

// A stand-in for the kernel's device tree, describing the device of `folder`.
class FakeDeviceTree : public testing::Test {
protected:
    // Builds the tree anew for each row. The old one has to go first, since creating a symbolic
    // link that already exists fails.
    void describe(const std::string& removable, const std::string& sectors, bool partition) {
        fs::remove_all(sys);
        const dev_t device = deviceOf(folder.path());
        const std::string name =
            std::to_string(major(device)) + ":" + std::to_string(minor(device));
        fs::create_directories(sys + "/dev/block");
        const std::string disk = sys + "/devices/disk";
        // A partition's folder lies inside that of its disk. It has a size of its own, but
        // "removable" is written for the disk only, so the code under test must look one level up.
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
    // Must stay below sysFolder: members are initialised in the order of their declaration.
    const std::string sys = sysFolder / "sys";
};

// Sizes are in sectors of 512 bytes, so 5760 sectors are 2880 KiB. That limit is inclusive, and
// 5761 is already too large.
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
    // A missing path or device tree counts as no floppy and is not an error.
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
    // The mount point is the fifth field, where \040 stands for a blank. /mnt/usb is mounted twice
    // but listed once, and the line "broken" is skipped.
    const std::vector<std::string> expected{"/", "/media/my floppy", "/mnt/usb"};
    EXPECT_EQ(platform::mountPoints(folder / "mountinfo"), expected);
    EXPECT_TRUE(platform::mountPoints(folder / "missing").empty());
    // This process's own table holds the root.
    const auto own = platform::mountPoints();
    EXPECT_NE(std::find(own.begin(), own.end(), "/"), own.end());
}

TEST(UserVolumes, AreTheMountsUnderTheUsersPlacesWithTheirKinds) {
    TemporaryFolder folder;
    const std::string sys = folder / "sys";
    // Device 8:17 is a partition of a removable disk, 8:1 one of a fixed disk.
    for (const auto& [name, removable] : {std::pair{"8:17", "1"}, std::pair{"8:1", "0"}}) {
        // The link leads to the partition, and the "removable" file lies in the disk's folder
        // above it.
        const std::string disk = sys + "/devices/" + name + "-disk";
        fs::create_directories(disk + "/part");
        writeFile(disk + "/removable", std::string(removable) + "\n");
        writeFile(disk + "/part/partition", "1\n");
        fs::create_directories(sys + "/dev/block");
        fs::create_symlink(disk + "/part", sys + "/dev/block/" + name);
    }
    writeFile(folder / "mountinfo",
              "23 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
              "30 23 8:17 / /media/alice/STICK rw - vfat /dev/sdb1 rw\n"
              "31 23 8:2 / /mnt/data rw - ext4 /dev/sda2 rw\n"
              "32 23 11:0 / /run/media/alice/CD\\040ROM ro - iso9660 /dev/sr0 ro\n"
              "33 23 0:50 / /mnt/share rw - nfs4 server:/share rw\n"
              "34 23 0:51 / /mnt/scratch rw - tmpfs tmpfs rw\n"
              "35 23 0:52 / /mnt/odd rw - fuse.unheard thing rw\n"
              "36 23 0:53 / /mnt rw - tmpfs tmpfs rw\n"
              "37 23 0:23 / /proc rw - proc proc rw\n"
              "38 33 0:54 / /mnt/share rw - tmpfs tmpfs rw\n");
    // The mounts at /, /mnt and /proc are not volumes of the user and must be missing from the
    // result. Device 8:2 has no entry in the tree and still counts as fixed.
    const auto volumes = platform::userVolumes(folder / "mountinfo", sys);
    std::vector<std::pair<std::string, platform::VolumeKind>> seen;
    for (const platform::Volume& v : volumes) {
        seen.emplace_back(v.mountPoint, v.kind);
    }
    using K = platform::VolumeKind;
    const std::vector<std::pair<std::string, platform::VolumeKind>> expected{
        {"/media/alice/STICK", K::Removable}, {"/mnt/data", K::Fixed},
        {"/mnt/odd", K::Unknown},             {"/mnt/scratch", K::RamDisk},
        {"/mnt/share", K::RamDisk}, // mounted over: the last mount counts
        {"/run/media/alice/CD ROM", K::CdRom},
    };
    EXPECT_EQ(seen, expected);
    // The only network mount in the table is hidden by the tmpfs mounted over it, so the remote
    // kind is checked directly.
    EXPECT_EQ(platform::volumeKind("cifs", "//host/share", 0, 60), K::Remote);
}

TEST(FolderIsEmpty, CountsEveryEntryButTheFolderLinks) {
    TemporaryFolder folder;
    EXPECT_TRUE(platform::folderIsEmpty(folder.path()));
    writeFile(folder / ".hidden", "");
    // A hidden file counts even when it has no content.
    EXPECT_FALSE(platform::folderIsEmpty(folder.path()));
    // A folder that does not exist is not reported as empty.
    EXPECT_FALSE(platform::folderIsEmpty(folder / "missing"));
}

} // namespace
