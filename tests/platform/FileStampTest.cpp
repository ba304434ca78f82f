/*
 * Checks that a file's stamp, made of size, modification time in nanoseconds and inode, tells two
 * states of a path apart, whether taken by path or from an open descriptor.
 */
#include "platform/FileStamp.h"

#include "PlatformTestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::fileStamp;
using platform::fileStampOf;
using platform_test::TemporaryFolder;
using platform_test::writeFile;

void setModified(const std::string& path, const timespec& time) {
    // The first entry is the access time, the second the modification time.
    const timespec times[2] = {time, time};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(FileStampTest, NamesSizeTimesAndTheFileItself) {
    TemporaryFolder folder;
    const std::string path = folder / "Vorn_RT.ldb";
    writeFile(path, "12345");
    setModified(path, {1700000000, 123456789});

    const auto stamp = fileStamp(path);
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->size, 5);
    // 1700000000 seconds times 1000000000, plus the 123456789 nanoseconds.
    EXPECT_EQ(stamp->modifiedNs, 1700000000123456789);
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(stamp->inode, static_cast<uint64_t>(info.st_ino));

    const int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(fileStampOf(fd), stamp);
    close(fd);

    EXPECT_FALSE(fileStamp(folder / "missing"));
    // A descriptor that is not open gives no stamp, just like a missing file.
    EXPECT_FALSE(fileStampOf(-1));
}

TEST(FileStampTest, ATimeOneNanosecondApartOrAReplacedFileDiffers) {
    TemporaryFolder folder;
    const std::string path = folder / "Vorn_RT.ldb";
    writeFile(path, "12345");
    setModified(path, {1700000000, 500});
    const auto before = fileStamp(path);

    setModified(path, {1700000000, 501});
    EXPECT_NE(fileStamp(path), before);

    // The same size and modification time in another file put in its place.
    writeFile(folder / "new", "54321");
    setModified(folder / "new", {1700000000, 500});
    // Both files exist until the rename, so their inodes differ. With size and time made equal,
    // only the inode can tell the new file from the old.
    ASSERT_EQ(rename((folder / "new").c_str(), path.c_str()), 0);
    const auto replaced = fileStamp(path);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->size, before->size);
    EXPECT_EQ(replaced->modifiedNs, before->modifiedNs);
    EXPECT_NE(replaced, before);
}

} // namespace
