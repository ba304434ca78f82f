#include "LoaderTestSupport.h"
#include "platform/Process.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Editors run side by side, each on its own work folder; the folders of editors that
// ended without their orderly end go at the next start.
TEST(EditorsTogether, KeepTheirOwnWorkFoldersAndSweepTheDeadOnes) {
    LoaderFolder folder(OSTREL_LIBRARY);
    const auto startEditor = [&](const std::string& name) {
        return folder.start(folder.folder() + "/" + name + ".out",
                            {"LOADER_CHILD_WAIT_FOR=" + folder.folder() + "/" + name + ".end"});
    };
    const auto workFolderOf = [&](const std::string& name) {
        return valueOf(outputLines(folder.folder() + "/" + name + ".out", "work folder"),
                       "work folder");
    };
    fs::create_directories(folder.workRoot());
    std::ofstream(folder.workRoot() + "ABCDEF") << "a file, not a work folder";

    auto first = startEditor("first");
    auto second = startEditor("second");
    const std::string firstFolder = workFolderOf("first");
    const std::string secondFolder = workFolderOf("second");
    ASSERT_FALSE(firstFolder.empty());
    ASSERT_FALSE(secondFolder.empty());
    EXPECT_NE(firstFolder, secondFolder);
    EXPECT_TRUE(fs::is_directory(firstFolder));
    EXPECT_TRUE(fs::is_directory(secondFolder));

    first->kill(); // no orderly end: its folder stays behind
    EXPECT_TRUE(fs::is_directory(firstFolder));
    auto third = startEditor("third");
    const std::string thirdFolder = workFolderOf("third");
    ASSERT_FALSE(thirdFolder.empty());
    EXPECT_FALSE(fs::exists(firstFolder)) << "the dead editor's folder went at the next start";
    EXPECT_TRUE(fs::is_directory(secondFolder)) << "a live editor's folder stays";
    EXPECT_TRUE(fs::exists(folder.workRoot() + "ABCDEF"));

    std::ofstream(folder.folder() + "/second.end");
    EXPECT_EQ(second->wait(), 0);
    EXPECT_FALSE(fs::exists(secondFolder)) << "an orderly end deletes its own folder";
    EXPECT_TRUE(fs::is_directory(thirdFolder));
    std::ofstream(folder.folder() + "/third.end");
    EXPECT_EQ(third->wait(), 0);
    EXPECT_FALSE(fs::exists(thirdFolder));
}

} // namespace
