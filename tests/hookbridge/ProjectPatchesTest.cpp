/*
 * Checks how two template files reach a project folder and which entries are added to a pack list.
 * The fixture writes templates ending in ".dat" with contents marked 2, and tests that need older
 * copies write them marked 1, so the bytes show which version a file holds. Each test then
 * compares contents, spelling or mode after the copy.
 */
#include "hookbridge/ProjectPatches.h"

#include "ScratchFolder.h"
#include "vcl/core/StringList.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using testing_support::readFileBytes;
using testing_support::ScratchFolder;
using testing_support::writeFileBytes;

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// The mask drops the file type and keeps the permission, set-ID and sticky bits, so the result
// compares directly with 0755.
mode_t modeOf(const std::string& path) {
    struct stat info;
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

/** A program folder with both templates and a project folder, as the editor has them. */
class RuntimeFilesTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(program);
        fs::create_directories(project);
        writeFileBytes(program + "Vorn_RT.exe.dat", bytesOf("player 2"));
        // A newly written file is not executable by itself. The mode is set here so that the first
        // test can see it carried over to the copy.
        ASSERT_EQ(chmod((program + "Vorn_RT.exe.dat").c_str(), 0755), 0);
        writeFileBytes(program + "Pavane.dll.dat", bytesOf("library 2"));
    }

    // Declared first because both paths below are built from it. They end in a slash, since file
    // names are appended to them directly.
    ScratchFolder scratch;
    const std::string program = scratch.file("editor/");
    const std::string project = scratch.file("Project1/");
};

TEST_F(RuntimeFilesTest, ANewProjectReceivesBothFilesAndThePlayerStaysAProgram) {
    EXPECT_TRUE(CopyRuntimeFilesToProject(project, program));
    EXPECT_EQ(readFileBytes(project + "Vorn_RT.exe"), bytesOf("player 2"));
    EXPECT_EQ(readFileBytes(project + "Pavane.dll"), bytesOf("library 2"));
    EXPECT_EQ(modeOf(project + "Vorn_RT.exe"), 0755u);
}

TEST_F(RuntimeFilesTest, OlderCopiesAreOverwrittenInTheSpellingTheProjectUses) {
    // On a case-sensitive file system this is another name than Vorn_RT.exe. The copy has to find
    // it regardless of case, and the last check shows that no second file appeared beside it.
    writeFileBytes(project + "VORN_RT.EXE", bytesOf("player 1"));
    writeFileBytes(project + "Pavane.dll", bytesOf("library 1"));
    CopyRuntimeFilesToProject(project, program);
    EXPECT_EQ(readFileBytes(project + "VORN_RT.EXE"), bytesOf("player 2"));
    EXPECT_EQ(readFileBytes(project + "Pavane.dll"), bytesOf("library 2"));
    EXPECT_FALSE(fs::exists(project + "Vorn_RT.exe"));
}

TEST_F(RuntimeFilesTest, AMissingTemplateIsSilentAndTheOtherIsStillCopied) {
    fs::remove(program + "Vorn_RT.exe.dat");
    writeFileBytes(project + "Vorn_RT.exe", bytesOf("player 1"));
    EXPECT_FALSE(CopyRuntimeFilesToProject(project, program)) << "the caller learns of it";
    // With its template gone, the project's older player must stay as it was, neither emptied nor
    // deleted.
    EXPECT_EQ(readFileBytes(project + "Vorn_RT.exe"), bytesOf("player 1"));
    EXPECT_EQ(readFileBytes(project + "Pavane.dll"), bytesOf("library 2"));

    // Nor does a project folder that is not there raise.
    EXPECT_NO_THROW(CopyRuntimeFilesToProject(scratch.file("gone/"), program));
    EXPECT_FALSE(fs::exists(scratch.file("gone")));
}

TEST(PackExtraEntries, TheGameDiskCarriesTheRuntimeLibraryAfterSystem2) {
    TStringList list;
    for (const char* entry : {"Battle2", "BattleCharSet", "BattleWeapon", "Frame"}) {
        list.Add(entry);
    }
    // The call stands between the other additions because it appends at the current end: System2
    // and Pavane.dll follow Frame and precede Vorn_RT.exe.
    AddPackExtraEntries(&list);
    list.Add("Vorn_RT.exe");
    EXPECT_EQ(list.Text(), "Battle2\r\nBattleCharSet\r\nBattleWeapon\r\nFrame\r\nSystem2\r\n"
                           "Pavane.dll\r\nVorn_RT.exe\r\n");
}

} // namespace
