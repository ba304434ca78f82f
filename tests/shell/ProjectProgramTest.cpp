// Projects in the editor program run as a program of its own, with its extension library:
// a project shortcut given on the command line.

#include "ProgramFolder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

using namespace shell_testing;

void waitForFile(const std::string& Path) {
    for (int attempt = 0; attempt < 6000 && !fs::exists(Path); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(fs::exists(Path)) << Path;
}

/** Makes the project Quest in the program's base folder, as the new-project command does. */
void createQuest(ProgramFolder& Folder) {
    Lines lines;
    ASSERT_EQ(Folder.run(lines, "create:Quest;report;closeproject;close"), 0);
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    ASSERT_TRUE(hasLine(lines, "project|1|" + Folder.projectBase() + "Quest/")) << all;
    ASSERT_TRUE(linesStartingWith(lines, "error|").empty());
}

// A project's shortcut file opens it wherever the project lies; showing the project folder
// hands it to the desktop's opener (recorded here, not started).
TEST(ProjectPrograms, AShortcutOnTheCommandLineOpensItsProject) {
    ProgramFolder folder({.templates = true});
    createQuest(folder);
    std::ofstream(folder.projectBase() + "Quest/Quest.qlproj") << "Vornedit v1.00\r\n";
    fs::create_directories(folder.file("elsewhere"));
    fs::rename(folder.projectBase() + "Quest", folder.file("elsewhere/My Game"));

    fs::create_directories(folder.file("tools"));
    const std::string opener = folder.file("tools/xdg-open");
    const std::string record = folder.file("opened.txt");
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << record << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", (folder.file("tools") + ":" + path).c_str(), 1);
    const std::string output = folder.file("shortcut.txt");
    auto editor = folder.start(output, "report;explore;close",
                               {folder.file("elsewhere/My Game/Quest.qlproj")});
    const int exitCode = editor->wait();
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(exitCode, 0);
    const Lines lines = readLines(output);
    EXPECT_TRUE(hasLine(lines, "project|1|" + folder.file("elsewhere/My Game") + "/"));
    EXPECT_TRUE(linesStartingWith(lines, "box|").empty());
    waitForFile(record);
    const Lines opened = readLines(record);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(fs::path(opened[0]).lexically_normal(),
              fs::path(folder.file("elsewhere/My Game/")).lexically_normal());
}

} // namespace
