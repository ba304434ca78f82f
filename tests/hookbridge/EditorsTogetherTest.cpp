#include "LoaderTestSupport.h"
#include "platform/Process.h"
#include "platform/widgets/MessageBox.h"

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

// Two editors that open one project at the same moment: the lock is taken before anything of
// the project is read, so exactly one of them has it; the other says so and stays without.
TEST(EditorsTogether, OpenAProjectInOnlyOneOfThemAtOnce) {
    LoaderFolder folder(OSTREL_LIBRARY);
    const std::string project = folder.folder() + "/Project1";
    fs::create_directories(project);
    std::ofstream(project + "/Vorn_RT.ini") << "[Vorn_RT]\r\nGameTitle=Dawn\r\n";
    const auto startEditor = [&](const std::string& name) {
        return folder.start(folder.folder() + "/" + name + ".out",
                            {"LOADER_CHILD_PROJECT=" + project,
                             "LOADER_CHILD_WAIT_FOR=" + folder.folder() + "/" + name + ".end"});
    };
    auto first = startEditor("first");
    auto second = startEditor("second");
    const auto firstLines = outputLines(folder.folder() + "/first.out", "project");
    const auto secondLines = outputLines(folder.folder() + "/second.out", "project");
    const std::string opened = valueOf(firstLines, "project") + valueOf(secondLines, "project");
    EXPECT_TRUE(opened == "10" || opened == "01") << opened;
    const auto& refused = opened == "10" ? secondLines : firstLines;
    EXPECT_TRUE(
        hasLine(refused, "box|Questloom|" +
                             std::to_string(static_cast<int>(platform::MessageBoxIcon::Warning)) +
                             "|none|This project is already open in another instance of "
                             "Questloom!"))
        << testing::PrintToString(refused);

    // Once the editor that has it ends, the project opens in the next one.
    std::ofstream(folder.folder() + (opened == "10" ? "/first.end" : "/second.end"));
    EXPECT_EQ((opened == "10" ? first : second)->wait(), 0);
    std::ofstream(folder.folder() + "/third.end");
    auto third = startEditor("third");
    EXPECT_EQ(valueOf(outputLines(folder.folder() + "/third.out", "project"), "project"), "1");
    EXPECT_EQ(third->wait(), 0);
    std::ofstream(folder.folder() + (opened == "10" ? "/second.end" : "/first.end"));
    EXPECT_EQ((opened == "10" ? second : first)->wait(), 0);
}

} // namespace
