#include "platform/FileSystem.h"

#include "PlatformTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using platform::AtomicFile;
using platform::FileSystemError;
using platform::findPathCaseInsensitive;
using platform_test::readFile;
using platform_test::TemporaryFolder;
using platform_test::writeFile;

namespace fs = std::filesystem;

mode_t modeOf(const std::string& path) {
    struct stat info;
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class CaseInsensitiveLookup : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(project + "/CharSet");
        writeFile(project + "/Vorn_RT.ldb", "db");
        writeFile(project + "/CharSet/Actor1.png", "png");
        // Two names that differ only in case, as a project copied from elsewhere may hold.
        writeFile(project + "/Map0001.lmu", "first");
        writeFile(project + "/MAP0001.LMU", "second");
        writeFile(folder / "outside.txt", "outside");
    }

    TemporaryFolder folder;
    const std::string project = folder / "project";
};

TEST_F(CaseInsensitiveLookup, AnswersTheNameAsItIsOnDisk) {
    const struct {
        const char* asked;
        const char* found; // relative to the folder; nullptr when nothing is found
    } rows[] = {
        {"vorn_rt.ldb", "Vorn_RT.ldb"},
        {"VORN_RT.LDB", "Vorn_RT.ldb"},
        {"charset/ACTOR1.PNG", "CharSet/Actor1.png"},
        {"CHARSET\\actor1.png", "CharSet/Actor1.png"},
        {"./charset//actor1.png", "CharSet/Actor1.png"},
        {"charset", "CharSet"},
        // An exact match wins; otherwise the smallest name, whatever order the folder has.
        {"Map0001.lmu", "Map0001.lmu"},
        {"MAP0001.LMU", "MAP0001.LMU"},
        {"map0001.lmu", "MAP0001.LMU"},
        {"Missing.lmu", nullptr},
        {"charset/missing.png", nullptr},
        {"vorn_rt.ldb/x", nullptr},
        {"", nullptr},
        // Names never climb out of the folder.
        {"../outside.txt", nullptr},
        {"charset/../vorn_rt.ldb", nullptr},
        {"..", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.asked);
        const auto found = findPathCaseInsensitive(project, row.asked);
        if (row.found == nullptr) {
            EXPECT_EQ(found, std::nullopt);
        } else {
            EXPECT_EQ(found, project + "/" + row.found);
        }
    }
    // A trailing separator on the folder changes nothing.
    EXPECT_EQ(findPathCaseInsensitive(project + "/", "VORN_RT.LDB"), project + "/Vorn_RT.ldb");
}

TEST(CreateFolders, MakesEveryMissingParent) {
    TemporaryFolder folder;
    EXPECT_TRUE(platform::createFolders(folder / "a/b/c"));
    EXPECT_TRUE(fs::is_directory(folder / "a/b/c"));
    EXPECT_TRUE(platform::createFolders(folder / "a/b/c"));
    writeFile(folder / "file", "x");
    EXPECT_FALSE(platform::createFolders(folder / "file"));
    EXPECT_FALSE(platform::createFolders(folder / "file/below"));
}

TEST(AtomicFileTest, ReplacesTheWholeFileAndKeepsItsMode) {
    TemporaryFolder folder;
    const std::string path = folder / "Vorn_RT.ini";
    writeFile(path, "old content that is longer than the new one");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);

    platform::writeFileAtomically(path, "new");
    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"Vorn_RT.ini"});

    // A new file gets the usual mode.
    const mode_t mask = umask(022);
    platform::writeFileAtomically(folder / "fresh", "x");
    umask(mask);
    EXPECT_EQ(modeOf(folder / "fresh"), 0644u);
}

TEST(AtomicFileTest, AnExceptionBeforeCommitLeavesTheOldFile) {
    TemporaryFolder folder;
    const std::string path = folder / "Vorn_RT.ldb";
    writeFile(path, "old");
    try {
        AtomicFile file(path);
        file.write("half of the new ");
        throw std::runtime_error("failed while writing");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"Vorn_RT.ldb"})
        << "the unfinished file is removed";

    // Nothing is written until commit; a commit cannot be repeated.
    AtomicFile file(path);
    file.write("new");
    EXPECT_EQ(readFile(path), "old");
    file.commit();
    EXPECT_EQ(readFile(path), "new");
    EXPECT_THROW(file.write("more"), FileSystemError);
    EXPECT_THROW(file.commit(), FileSystemError);
}

TEST(AtomicFileTest, ALinkStaysALinkToTheReplacedFile) {
    TemporaryFolder folder;
    writeFile(folder / "target", "old");
    fs::create_symlink("target", folder / "link");
    platform::writeFileAtomically(folder / "link", "new");
    EXPECT_TRUE(fs::is_symlink(folder / "link"));
    EXPECT_EQ(readFile(folder / "target"), "new");
}

TEST(AtomicFileTest, AFileInAMissingFolderRaisesNamingIt) {
    TemporaryFolder folder;
    const std::string path = folder / "missing/file";
    try {
        platform::writeFileAtomically(path, "x");
        FAIL() << "no error";
    } catch (const FileSystemError& error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
}

} // namespace
