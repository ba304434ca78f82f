// Projects in the editor program run as a program of its own, with its extension library:
// two editors opening one project at once, and a project shortcut given on the command line.

#include "FakeDesktop.h"
#include "ProgramFolder.h"
#include "ostrel/common/RegistryKey.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

using namespace shell_testing;

constexpr const char* OpenElsewhere =
    "box|Questloom|This project is already open in another instance of Questloom!";

void waitForFile(const std::string& Path) {
    for (int attempt = 0; attempt < 6000 && !fs::exists(Path); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(fs::exists(Path)) << Path;
}

/** No project opens at the next start: each run below opens what it names. */
void forgetOpenedProject(const ProgramFolder& Folder) {
    Folder.useFoldersOfTheTest();
    ostrel::RegistryKey key;
    key.Open(platform::RegistryRoot::CurrentUser, "Software\\Quorvane\\Vornedit", false);
    key.WriteText("OpenedProjectFolder", "");
}

/** Makes the project Quest (and the others named) in the program's base folder, as the
 *  new-project command does. */
void createQuest(ProgramFolder& Folder, const std::string& Others = "") {
    Lines lines;
    ASSERT_EQ(Folder.run(lines, "create:Quest;report;closeproject;" + Others + "close"), 0);
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    ASSERT_TRUE(hasLine(lines, "project|1|" + Folder.projectBase() + "Quest/")) << all;
    ASSERT_TRUE(linesStartingWith(lines, "error|").empty());
}

// Both editors try at the same moment; the lock is on the folder itself, so a link to it
// (another spelling of the same project) is the same project. Each editor has had a project
// of its own open before, so the refusal is never taken for the quiet one of the start-up
// reopen.
TEST(ProjectPrograms, TwoEditorsOpeningOneProjectAtOnceOnlyOneGetsIt) {
    ProgramFolder folder({.templates = true});
    createQuest(folder, "create:first;closeproject;create:second;closeproject;");
    fs::create_directory_symlink(folder.projectBase() + "Quest", folder.projectBase() + "Link");
    int round = 0;
    for (const char* second : {"Quest", "Link"}) {
        SCOPED_TRACE(second);
        const std::string tag = std::to_string(++round);
        const std::string go = folder.file("go" + tag);
        const std::string end = folder.file("end" + tag);
        const auto editor = [&](const std::string& Name, const std::string& Project) {
            return folder.start(folder.file(Name + tag + ".txt"),
                                "open:" + Name + ";closeproject;wait:" + go + ";open:" + Project +
                                    ";report;touch:" + folder.file(Name + tag + ".done") +
                                    ";wait:" + end + ";close");
        };
        forgetOpenedProject(folder);
        auto firstEditor = editor("first", "Quest");
        auto secondEditor = editor("second", second);
        std::ofstream(go) << "";
        waitForFile(folder.file("first" + tag + ".done"));
        waitForFile(folder.file("second" + tag + ".done"));
        const Lines a = readLines(folder.file("first" + tag + ".txt"));
        const Lines b = readLines(folder.file("second" + tag + ".txt"));
        const bool firstGotIt = hasLine(a, "project|1|" + folder.projectBase() + "Quest/");
        const Lines& winner = firstGotIt ? a : b;
        const Lines& loser = firstGotIt ? b : a;
        EXPECT_EQ(linesStartingWith(winner, "project|1|").size(), 1u);
        EXPECT_TRUE(linesStartingWith(winner, "box|").empty());
        EXPECT_TRUE(hasLine(loser, "project|0|")) << "no trace of the refused project";
        EXPECT_TRUE(hasLine(loser, OpenElsewhere));
        std::ofstream(end) << "";
        EXPECT_EQ(firstEditor->wait(), 0);
        EXPECT_EQ(secondEditor->wait(), 0);
    }
    // Once the editors are gone, the project opens again.
    forgetOpenedProject(folder);
    Lines lines;
    EXPECT_EQ(folder.run(lines, "open:Link;report;closeproject;close"), 0);
    std::string all;
    for (const std::string& line : lines) {
        all += line + "\n";
    }
    EXPECT_TRUE(hasLine(lines, "project|1|" + folder.projectBase() + "Link/")) << all;
}

// A project's shortcut file opens it wherever the project lies; showing the project folder
// hands it to the desktop's opener (recorded here, not started).
TEST(ProjectPrograms, AShortcutOnTheCommandLineOpensItsProject) {
    ProgramFolder folder({.templates = true});
    createQuest(folder);
    Lines shortcuts;
    for (const auto& entry : fs::directory_iterator(folder.projectBase() + "Quest")) {
        if (entry.path().extension() == ".qlproj") {
            shortcuts.push_back(entry.path().filename().string());
        }
    }
    ASSERT_EQ(shortcuts, (Lines{"Quest.qlproj"})) << "the project keeps its shortcut";
    // The new project's shortcut went to the desktop's recently used documents.
    std::ifstream recent(folder.file("data") + "/recently-used.xbel");
    const std::string recentText((std::istreambuf_iterator<char>(recent)),
                                 std::istreambuf_iterator<char>());
    EXPECT_NE(recentText.find("Quest/Quest.qlproj"), std::string::npos) << recentText;
    fs::create_directories(folder.file("elsewhere"));
    fs::rename(folder.projectBase() + "Quest", folder.file("elsewhere/My Game"));

    const std::string output = folder.file("shortcut.txt");
    int exitCode = -1;
    std::vector<std::string> opened;
    {
        FakeDesktop desktop(folder.file("desktop"));
        auto editor = folder.start(output, "report;title;explore;closeproject;title;close",
                                   {folder.file("elsewhere/My Game/Quest.qlproj")});
        exitCode = editor->wait();
        opened = desktop.opened();
    }
    EXPECT_EQ(exitCode, 0);
    const Lines lines = readLines(output);
    EXPECT_TRUE(hasLine(lines, "project|1|" + folder.file("elsewhere/My Game") + "/"));
    EXPECT_TRUE(linesStartingWith(lines, "box|").empty());
    // The game title reaches the window titles while the project is open.
    EXPECT_EQ(linesStartingWith(lines, "title|"),
              (Lines{"title|Quest - Questloom|Quest - Questloom", "title|Questloom|Questloom"}));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(fs::path(opened[0]).lexically_normal(),
              fs::path(folder.file("elsewhere/My Game/")).lexically_normal());
}

} // namespace
