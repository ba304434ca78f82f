/*
 * Checks the life of an editor's work folder: drawing a free instance name, making the folder,
 * deleting it, and clearing away what ended editors left. Setting up stores the name, the held
 * mutex and the path in the shared module state, and deleting reads the path from there. The
 * fixture therefore resets that state around each test and moves the application data into a
 * scratch folder.
 */
#include "ostrel/WorkFolder.h"

#include "OstrelTestSupport.h"
#include "ScratchFolder.h"
#include "ostrel/ModuleState.h"
#include "platform/NamedMutex.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

class WorkFolder : public ::testing::Test {
protected:
    void SetUp() override {
        useScratchFolders(scratch);
        useTestHost();
        State().InstanceMutex.reset();
        State().InstanceID.clear();
        State().WorkFolder.clear();
    }
    void TearDown() override {
        // A folder and a mutex left over from one test would otherwise still stand in the shared
        // state when the next begins.
        DeleteWorkFolder();
        State().InstanceMutex.reset();
    }

    testing_support::ScratchFolder scratch;
};

TEST_F(WorkFolder, LiesUnderTheApplicationDataAndIsDeletedOnce) {
    std::mt19937 random(7);
    EXPECT_FALSE(SetUpWorkFolder(random)) << "no work folders were made before";
    const std::string folder = State().WorkFolder;
    EXPECT_EQ(folder, WorkFolderRoot() + State().InstanceID);
    EXPECT_EQ(WorkFolderRoot(), scratch.file("data") + "/Quorvane/Questloom/WorkingDirectory/");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(platform::NamedMutex::isHeld("Vornedit_" + State().InstanceID));
    std::ofstream(folder + "/scratch.txt") << "working copy";

    DeleteWorkFolder();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(State().WorkFolder.empty());
    // The folder is made again by hand, but the stored path is already empty, so the second delete
    // has nothing to go by.
    fs::create_directories(folder);
    DeleteWorkFolder();
    EXPECT_TRUE(fs::exists(folder)) << "a second call does nothing";
}

TEST_F(WorkFolder, DrawsAgainWhileALiveEditorHoldsTheName) {
    std::mt19937 random(1234);
    // A copy of the generator yields the same numbers, so the test learns the first name that
    // SetUpWorkFolder will draw and can occupy it beforehand.
    std::mt19937 sameSeed = random;
    const std::string taken = DrawInstanceID(sameSeed);
    platform::NamedMutex other(InstanceMutexName(taken));
    ASSERT_TRUE(other.owned());

    const auto lines = traceLinesOf([&] { SetUpWorkFolder(random); });
    EXPECT_NE(State().InstanceID, taken);
    // The copy has drawn once already, so this is its second name.
    EXPECT_EQ(State().InstanceID, DrawInstanceID(sameSeed)) << "the next number drawn";
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Ostrel: instance " + taken + " is taken, drawing again"}));
}

TEST_F(WorkFolder, RemovesOnlyTheFoldersOfEndedEditors) {
    const std::string root = WorkFolderRoot();
    fs::create_directories(root + "0A0A0A/Vorn_TEMP");
    fs::create_directories(root + "1B1B1B");
    fs::create_directories(scratch.file("outside"));
    std::ofstream(scratch.file("outside/keep.txt")) << "not ours";
    // Removing dead folders must not follow this link, or the file outside the root would be lost.
    fs::create_directory_symlink(scratch.file("outside"), root + "2C2C2C");
    std::ofstream(root + "3D3D3D") << "a file, not a folder";
    // Holding the mutex marks 1B1B1B as the folder of a running editor.
    platform::NamedMutex live(InstanceMutexName("1B1B1B"));

    RemoveDeadWorkFolders();
    EXPECT_FALSE(fs::exists(root + "0A0A0A"));
    EXPECT_TRUE(fs::is_directory(root + "1B1B1B"));
    EXPECT_TRUE(fs::exists(root + "3D3D3D"));
    EXPECT_TRUE(fs::exists(scratch.file("outside/keep.txt")));
    EXPECT_FALSE(platform::NamedMutex::isHeld(InstanceMutexName("0A0A0A")))
        << "the name is free again once its folder is gone";

    std::mt19937 random(99);
    EXPECT_TRUE(SetUpWorkFolder(random)) << "work folders were made before this run";
}

TEST_F(WorkFolder, CopiesAsMuchOfItsPathAsTheBufferTakes) {
    State().WorkFolder = std::string(60, 'w');
    char buffer[8] = "xxxxxxx";
    // The result is the full need of 60 characters plus the zero, however small the buffer; size 4
    // takes three characters and a zero, and index 4 stays as it was.
    EXPECT_EQ(CopyWorkFolder(4, buffer), 61u);
    EXPECT_EQ(std::string(buffer), "www");
    EXPECT_EQ(buffer[4], 'x');
    EXPECT_EQ(CopyWorkFolder(0, buffer), 61u);
    EXPECT_EQ(std::string(buffer), "www") << "nothing is written into no buffer";
    std::string whole(61, 'x');
    EXPECT_EQ(CopyWorkFolder(61, whole.data()), 61u);
    EXPECT_EQ(whole, std::string(60, 'w') + '\0');
    // The path is made up, so it must be gone before TearDown calls DeleteWorkFolder.
    State().WorkFolder.clear();
}

} // namespace
