// The editor program's start and end, each run as a program of its own: the three start-up
// refusals, the whole start-up to the main window and the orderly end, the end on an
// out-of-memory error, and the program itself as scripts/run starts it.

#include "ProgramFolder.h"
#include "ScratchFolder.h"
#include "ostrel/common/RegistryKey.h"
#include "ostrel/common/Versions.h"
#include "platform/Process.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace shell_testing;

TEST(Startup, EachRefusalShowsItsBoxAndEndsWithoutAWindow) {
    struct Case {
        const char* name;
        Companions with;
        bool smallScreen;
        const char* text;
    };
    // Each case spoils one condition and leaves the others at their defaults, so the box that
    // shows can come only from that condition.
    const Case cases[] = {
        {"a screen of 640 x 480", {}, true, "解析度小于 800x600。以高彩或更高的颜色开始。"},
        {"no Basekit", {.basekit = false}, false, "Questloom Basekit 尚未安装。"},
        {"no archiver library", {.archiver = false}, false, "找不到 Unlha32.dll。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder(c.with);
        std::string platform = "offscreen";
        // Qt's offscreen platform takes its screen layout from a JSON file named in the platform
        // string. The stream is a temporary, so the file is written and closed before the editor
        // starts.
        if (c.smallScreen) {
            std::ofstream(folder.file("screens.json"))
                << R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 640,)"
                   R"( "height": 480, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
            platform += ":configfile=" + folder.file("screens.json");
        }
        Lines lines;
        // A refusal still exits with 0. The "close" step is never reached, because it waits for a
        // main window.
        EXPECT_EQ(folder.run(lines, "close", platform), 0);
        // Comparing the whole list also proves that no second box followed.
        EXPECT_EQ(linesStartingWith(lines, "box|"),
                  (Lines{std::string("box|Questloom|") + c.text}));
        EXPECT_TRUE(linesStartingWith(lines, "window|").empty()) << "no window shows";
        EXPECT_TRUE(linesStartingWith(lines, "main|").empty());
        EXPECT_TRUE(hasLine(lines, "ended|0"));
    }
}

TEST(Startup, TheWholeStartShowsTheSplashAndTheMainWindowAndTheEndIsOrderly) {
    ProgramFolder folder;
    Lines lines;
    EXPECT_EQ(folder.run(lines, "close"), 0);
    EXPECT_TRUE(linesStartingWith(lines, "box|").empty());
    const Lines windows = linesStartingWith(lines, "window|");
    // The reporter prints a line for each top-level window that shows, so an unexpected dialog
    // would raise this count.
    EXPECT_EQ(windows.size(), 2u) << "the splash window and the main window";
    EXPECT_TRUE(hasLine(lines, "window|Questloom"));
    const Lines main = linesStartingWith(lines, "main|");
    ASSERT_EQ(main.size(), 1u);
    // A find from position 0 backwards is a test for a prefix: caption and width are fixed, the
    // height after them is left open.
    EXPECT_EQ(main[0].rfind("main|Questloom|800|", 0), 0u) << main[0];
    EXPECT_TRUE(hasLine(lines, "ended|0"));
    // The editor's own work folder went with its orderly end.
    EXPECT_TRUE(fs::is_directory(folder.workRoot()));
    // The root itself stays; only what the editor made inside it must be gone.
    EXPECT_TRUE(fs::is_empty(folder.workRoot()));
}

TEST(Startup, AnOutOfMemoryEndKeepsTheWorkFolderWithTheEditedMaps) {
    ProgramFolder folder;
    Lines lines;
    // Nothing closes the main window in this run: the handled bad_alloc alone has to end the
    // program, and with exit code 0.
    EXPECT_EQ(folder.run(lines, "outofmemory"), 0);
    EXPECT_EQ(linesStartingWith(lines, "box|"), (Lines{"box|Questloom|记忆体不足"}));
    EXPECT_TRUE(hasLine(lines, "ended|0"));
    const Lines copies = linesStartingWith(lines, "working copy|");
    ASSERT_EQ(copies.size(), 1u);
    // 13 is the length of "working copy|", so the path remains.
    const std::string copy = copies[0].substr(13);
    EXPECT_EQ(copy.rfind(folder.workRoot(), 0), 0u) << copy;
    // The program has ended by now, so finding the file shows that the end did not clear the work
    // folder.
    EXPECT_TRUE(fs::is_regular_file(copy));
}

// The program as scripts/run starts it, beside its Basekit, archiver and extension library:
// it starts through its loader and keeps its main window up until the user ends it.
TEST(Startup, TheProgramShowsItsMainWindowUntilItIsEnded) {
    testing_support::ScratchFolder scratch;
    for (const char* name : {"data", "config", "runtime", "documents"}) {
        fs::create_directories(scratch.file(name));
    }
    // The runtime folder must be open to its owner alone (mode 0700), as the XDG rules ask.
    fs::permissions(scratch.file("runtime"), fs::perms::owner_all);
    // Set in the test process itself, so the editor inherits these folders and the registry key
    // read further down is looked up under the same ones.
    setenv("XDG_DATA_HOME", scratch.file("data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", scratch.file("config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", scratch.file("runtime").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", scratch.file("documents").c_str(), 1);
    setenv("QUESTLOOM_TRACE", "1", 1);
    const std::string trace = scratch.file("trace.txt");
    // The shell takes the program as $0 and the trace file as $1, and sends standard error there.
    // Because of exec the editor replaces the shell, so running(), waitFor() and kill() act on the
    // editor itself.
    auto editor = platform::Process::start("/bin/sh",
                                           {"-c", "exec \"$0\" 2>\"$1\"", VORNEDIT_PROGRAM, trace});
    // The editor already has its copy of the environment; later children of this test program
    // start without the trace.
    unsetenv("QUESTLOOM_TRACE");
    Lines lines;
    // Waits at most 3000 x 20 ms, about a minute, and gives up early when the editor has ended.
    for (int attempt = 0; attempt < 3000 && !hasLine(lines, "Vornedit: the main window shows");
         ++attempt) {
        if (!editor->running()) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The file is read whole each time, so lines always holds the trace from its start.
        lines = readLines(trace);
    }
    ASSERT_TRUE(hasLine(lines, "Vornedit: the main window shows"));
    // An empty result means that the time ran out with the editor still running.
    EXPECT_FALSE(editor->waitFor(std::chrono::milliseconds(300)).has_value())
        << "the editor waits for its user";
    // A kill leaves no room for an orderly end, so the settings checked below must have been
    // stored during the start.
    editor->kill();
    bool classesModified = false;
    for (const std::string& line : lines) {
        // lines was last read when the main window was reported, so this message has to be in the
        // trace by then.
        classesModified =
            classesModified || line.find("Starting class modifications") != std::string::npos;
    }
    EXPECT_TRUE(classesModified);

    ostrel::RegistryKey key;
    key.Open(platform::RegistryRoot::CurrentUser, "Software\\Quorvane\\Vornedit", false);
    EXPECT_EQ(key.ReadText("ShowTitleFlag"), "1");
    // With no path set beforehand, the base folder is derived from the documents folder and kept
    // with its trailing slash.
    EXPECT_EQ(key.ReadText("ProjectBasePath"), scratch.file("documents") + "/Questloom/");
    EXPECT_EQ(key.ReadText("KnownVersion"), std::to_string(ostrel::MakeVersion(1, 0, 0, 0)));
    EXPECT_EQ(key.ReadText("BasekitPath"),
              fs::path(VORNEDIT_PROGRAM).parent_path().string() + "/Basekit")
        << "the Basekit beside the program was found and kept";
}

} // namespace
