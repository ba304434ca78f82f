/*
 * Exercises case-insensitive path lookup, folder creation, atomic file replacement and folder tree
 * removal on real files. Each test works inside its own TemporaryFolder: it lays out files, calls
 * the platform function, then reads the disk back through readFile, modeOf or entriesOf. The two
 * fixtures build their layout in SetUp, before the test body runs. Several checks depend on file
 * system rules such as case-sensitive names, permission bits and symbolic links.
 */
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

// The mask drops the file type bits that stat puts in the same field, so a regular file's 0100640
// comes back as 0640. stat follows links, so a link answers with its target's mode.
mode_t modeOf(const std::string& path) {
    struct stat info;
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Lists one level only, folders and links included. The iterator's order is unspecified, so
// sorting makes the result comparable with a fixed list. A temporary file left behind by a write
// would show up here.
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
        // This needs a case-sensitive file system; elsewhere the second write would replace the
        // first and the two names would be one file.
        writeFile(project + "/MAP0001.LMU", "second");
        // It sits beside the project folder, so "../outside.txt" names a file that exists, and
        // finding nothing proves a refusal rather than an absence.
        writeFile(folder / "outside.txt", "outside");
    }

    TemporaryFolder folder;
    // Built from folder, so it must stay declared after it: members are initialised in declaration
    // order.
    const std::string project = folder / "project";
};

// "map0001.lmu" equals neither file name exactly, so the smallest wins: 'A' (0x41) sorts before
// 'a' (0x61), which puts "MAP0001.LMU" ahead of "Map0001.lmu". "charset/../vorn_rt.ldb" would end
// inside the project if resolved, yet it is refused too, so any ".." step rules a name out.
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

// The current folder belongs to the whole process. Both answers are therefore stored and the
// previous folder restored before anything is compared.
TEST_F(CaseInsensitiveLookup, AnEmptyFolderIsTheCurrentFolderAndTheAnswerStaysRelative) {
    const fs::path previous = fs::current_path();
    fs::current_path(project);
    const auto found = findPathCaseInsensitive("", "charset/ACTOR1.PNG");
    const auto missing = findPathCaseInsensitive("", "charset/none.png");
    fs::current_path(previous);
    EXPECT_EQ(found, "CharSet/Actor1.png");
    EXPECT_EQ(missing, std::nullopt);
}

TEST(CreateFolders, MakesEveryMissingParent) {
    TemporaryFolder folder;
    EXPECT_TRUE(platform::createFolders(folder / "a/b/c"));
    EXPECT_TRUE(fs::is_directory(folder / "a/b/c"));
    // A folder that already exists counts as success, so callers need not check first. A plain
    // file at the path, or in place of a parent, gives false.
    EXPECT_TRUE(platform::createFolders(folder / "a/b/c"));
    writeFile(folder / "file", "x");
    EXPECT_FALSE(platform::createFolders(folder / "file"));
    EXPECT_FALSE(platform::createFolders(folder / "file/below"));
}

TEST(AtomicFileTest, ReplacesTheWholeFileAndKeepsItsMode) {
    TemporaryFolder folder;
    const std::string path = folder / "Vorn_RT.ini";
    // The old text is longer on purpose: writing over it in place without truncating would leave
    // its tail after "new".
    writeFile(path, "old content that is longer than the new one");
    // 0640 differs from the 0644 that a new file gets below, so the mode seen afterwards can only
    // have been carried over.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);

    platform::writeFileAtomically(path, "new");
    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_EQ(entriesOf(folder.path()), std::vector<std::string>{"Vorn_RT.ini"});

    // A new file gets the usual mode.
    const mode_t mask = umask(022);
    platform::writeFileAtomically(folder / "fresh", "x");
    // umask is process-wide, so it is put back before the check. Under 022 a file created with
    // 0666 ends as 0666 & ~022 = 0644.
    umask(mask);
    EXPECT_EQ(modeOf(folder / "fresh"), 0644u);
}

TEST(AtomicFileTest, AnExceptionBeforeCommitLeavesTheOldFile) {
    TemporaryFolder folder;
    const std::string path = folder / "Vorn_RT.ldb";
    writeFile(path, "old");
    // The throw leaves this block before commit, so the destructor of file is what has to discard
    // the partial data.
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
    // The target is relative and resolves against the link's own folder. Renaming a new file over
    // the link's path would turn the link into a regular file and leave "old" in the target.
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
        // FAIL keeps a call that raises nothing from passing, since the check on the message sits
        // in the handler.
        FAIL() << "no error";
    } catch (const FileSystemError& error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
}

// A tree with the entries removal must cope with; `outside` holds what must survive.
class FolderTreeRemoval : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(tree + "/sub/deeper");
        fs::create_directories(tree + "/.hidden/inner");
        fs::create_directories(outside + "/kept");
        writeFile(tree + "/plain.txt", "p");
        writeFile(tree + "/sub/readonly.txt", "r");
        // Deleting a file needs write permission on its folder, not on the file, so a read-only
        // file must not stop the removal.
        chmod((tree + "/sub/readonly.txt").c_str(), 0444);
        writeFile(tree + "/sub/deeper/file", "d");
        writeFile(tree + "/.hidden/inner/.dotfile", "h");
        writeFile(outside + "/kept/file", "k");
        writeFile(outside + "/single", "s");
        fs::create_symlink(outside + "/kept", tree + "/sub/link-to-folder");
        fs::create_symlink(outside + "/single", tree + "/link-to-file");
        fs::create_symlink(tree + "/missing", tree + "/dangling");
        // A folder its owner may neither list nor change.
        fs::create_directories(tree + "/locked/in");
        writeFile(tree + "/locked/in/file", "l");
        // This comes last because nothing could be created below the folder once its mode is 0.
        // Removal has to restore access before it can list the contents.
        chmod((tree + "/locked").c_str(), 0);
    }

    void TearDown() override {
        // Let the temporary folder go where removal was not asked for.
        chmod((tree + "/locked").c_str(), 0700);
    }

    void expectOutsideIntact() {
        EXPECT_EQ(readFile(outside + "/kept/file"), "k");
        EXPECT_EQ(readFile(outside + "/single"), "s");
        // chmod follows links, so a removal that changes modes on its way could alter this file
        // through link-to-file. The owner's write bit must still be set.
        EXPECT_EQ(modeOf(outside + "/single") & 0200, 0200u);
    }

    TemporaryFolder folder;
    const std::string tree = folder / "tree";
    const std::string outside = folder / "outside";
};

TEST_F(FolderTreeRemoval, RemovesEverythingButFollowsNoLink) {
    platform::removeFolderTree(tree + "/");
    // symlink_status looks at the path itself. Plain exists would follow a link and report a
    // dangling one as missing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
    expectOutsideIntact();
}

TEST_F(FolderTreeRemoval, APathThatIsALinkLosesOnlyTheLink) {
    const std::string link = folder / "link";
    fs::create_symlink(outside, link);
    // The link points at a folder full of files, so treating it as a folder would empty outside.
    platform::removeFolderTree(link);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    expectOutsideIntact();
}

TEST_F(FolderTreeRemoval, LeavesFilesAndMissingPathsAlone) {
    platform::removeFolderTree(tree + "/plain.txt");
    platform::removeFolderTree(folder / "missing");
    // An empty path, like a missing one, must return without raising; an exception would fail the
    // test.
    platform::removeFolderTree("");
    EXPECT_EQ(readFile(tree + "/plain.txt"), "p");
}

} // namespace
