/*
 * Runs DeleteFolderTree on real files inside a scratch folder and checks both what disappears and
 * what must survive. The fixture rebuilds the same tree before each test: a folder to delete, and
 * beside it a second tree reachable only through a link. Message boxes are scripted, so a test can
 * also prove whether the user was told something.
 */
#include "FoundationTestSupport.h"
#include "ScratchFolder.h"
#include "foundation/HelperUtils.h"
#include "platform/widgets/MessageBox.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using foundation_test::makeFolder;
using foundation_test::readText;
using foundation_test::writeText;
using testing_support::ScratchFolder;

namespace fs = std::filesystem;

class DeleteFolderTreeTest : public testing::Test {
protected:
    void SetUp() override {
        makeFolder(temp + "/Vorn_TEMP/BattleTest");
        makeFolder(temp + "/Vorn_TEMP/.git/objects");
        makeFolder(outside + "/Project1/Map");
        writeText(temp + "/Vorn_TEMP/Map0001.lmu", "map");
        writeText(temp + "/Vorn_TEMP/BattleTest/Vorn_RT.ldb", "db");
        // Mode 0444 removes write permission, so the deletion meets a read-only file on its way
        // down.
        chmod((temp + "/Vorn_TEMP/BattleTest/Vorn_RT.ldb").c_str(), 0444);
        writeText(temp + "/Vorn_TEMP/.git/objects/ab", "object");
        writeText(outside + "/Project1/Map/Map0001.lmu", "project map");
        // The link leads out of the doomed folder. A deletion that walked through it would take
        // Project1/Map/Map0001.lmu along.
        fs::create_symlink(outside + "/Project1", temp + "/Vorn_TEMP/GameDisk");
    }

    // Must stay ahead of the two paths: members are initialised in declaration order, and both
    // call folder.file.
    ScratchFolder folder;
    const std::string temp = folder.file("work");
    const std::string outside = folder.file("projects");
};

TEST_F(DeleteFolderTreeTest, DeletesReadOnlyFilesAndDotFoldersButNotWhatALinkNames) {
    platform::ScriptedMessageBoxes boxes;
    DeleteFolderTree(temp + "/Vorn_TEMP");
    EXPECT_TRUE(boxes.shown().empty());
    // symlink_status does not follow links, so even a dangling link left at this path would count
    // as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp + "/Vorn_TEMP")));
    EXPECT_TRUE(fs::is_directory(temp));
    EXPECT_EQ(readText(outside + "/Project1/Map/Map0001.lmu"), "project map");
}

TEST_F(DeleteFolderTreeTest, TheEmptyPathAndTheRootDeleteNothingAndSayWhy) {
    // Relative paths now start in temp, so an empty path mistaken for the current folder would
    // destroy Map0001.lmu, which the last check reads.
    foundation_test::CurrentFolder current(temp);
    for (const char* path : {"", "/", "//", "."}) {
        SCOPED_TRACE(path);
        platform::ScriptedMessageBoxes boxes({platform::IDOK});
        if (std::string(path) == ".") {
            // The current folder is the root here.
            foundation_test::CurrentFolder root("/");
            DeleteFolderTree(path);
        } else {
            DeleteFolderTree(path);
        }
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, "內部錯誤 - 阻止了刪除整個硬碟的嘗試。請報告此錯誤！");
        EXPECT_EQ(boxes.shown()[0].caption, "Questloom");
        EXPECT_EQ(boxes.shown()[0].icon, platform::MessageBoxIcon::Error);
        EXPECT_EQ(boxes.shown()[0].buttons, platform::MessageBoxButtons::Ok);
    }
    EXPECT_EQ(readText(temp + "/Vorn_TEMP/Map0001.lmu"), "map");
}

TEST_F(DeleteFolderTreeTest, AFileOrAMissingFolderIsLeftAlone) {
    platform::ScriptedMessageBoxes boxes;
    DeleteFolderTree(temp + "/Vorn_TEMP/Map0001.lmu");
    DeleteFolderTree(temp + "/missing");
    EXPECT_EQ(readText(temp + "/Vorn_TEMP/Map0001.lmu"), "map");
    EXPECT_TRUE(boxes.shown().empty());
}

} // namespace
