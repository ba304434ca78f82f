#include "FakeDesktop.h"
#include "LoaderTestSupport.h"
#include "hookbridge/StartupLoader.h"
#include "platform/widgets/MessageBox.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::string box(platform::MessageBoxIcon icon, const std::string& text) {
    return "box|Questloom|" + std::to_string(static_cast<int>(icon)) + "|none|" + text;
}

TEST(StartupLoader, StopsTheEditorBeforeItRunsWhenTheLibraryIsUnusable) {
    struct Case {
        const char* name;
        std::string library;
        std::vector<std::string> environment;
        std::string shown;
    };
    const Case cases[] = {
        {"no library", "", {}, box(platform::MessageBoxIcon::Warning, MissingLibraryText)},
        {"a library lacking the last name",
         BROKEN_OSTREL_LACKING,
         {},
         box(platform::MessageBoxIcon::Warning, UnusableLibraryText)},
        {"a library refusing to start",
         BROKEN_OSTREL_REFUSING,
         {},
         box(platform::MessageBoxIcon::Warning, UnusableLibraryText)},
        {"the refusing start-up mode",
         OSTREL_LIBRARY,
         {"LOADER_CHILD_MODE=1"},
         box(platform::MessageBoxIcon::Error,
             "The required file \"Ostrel.dll\" is not valid! You might need to reinstall "
             "Questloom. (*)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoaderFolder folder(c.library);
        std::vector<std::string> lines;
        EXPECT_EQ(folder.run(lines, c.environment), 1);
        EXPECT_TRUE(hasLine(lines, c.shown)) << testing::PrintToString(lines);
        EXPECT_FALSE(hasLine(lines, "editor initialised"));
    }
}

TEST(StartupLoader, KeepsTheTextsOfItsBoxes) {
    EXPECT_EQ(std::string(MissingLibraryText),
              "找不到必要檔案「Ostrel.dll」！你可能需要重新安裝 Questloom。" +
                  std::string(29, ' '));
    EXPECT_EQ(std::string(UnusableLibraryText),
              "必要檔案「Ostrel.dll」為無效！你可能需要重新安裝 Questloom。" +
                  std::string(23, ' '));
}

TEST(StartupLoader, StopsTheEditorWhenItsWorkFolderCannotBeMade) {
    LoaderFolder folder(OSTREL_LIBRARY);
    const std::string blocked = folder.folder() + "/blocked";
    std::ofstream(blocked) << "a file where the application data should be";
    std::vector<std::string> lines;
    EXPECT_EQ(folder.run(lines, {"XDG_DATA_HOME=" + blocked}), 1);
    const std::string shown = valueOf(lines, "box");
    EXPECT_EQ(shown.rfind("Questloom|" +
                              std::to_string(static_cast<int>(platform::MessageBoxIcon::Error)) +
                              "|none|The work folder \"" + blocked +
                              "/Quorvane/Questloom/WorkingDirectory/",
                          0),
              0u)
        << shown;
    EXPECT_NE(shown.find("Questloom cannot start without it."), std::string::npos);
    EXPECT_FALSE(hasLine(lines, "editor initialised"));
}

TEST(StartupLoader, HandsTheEditorOverToItsLibrary) {
    LoaderFolder folder(OSTREL_LIBRARY);
    std::vector<std::string> lines;
    ASSERT_EQ(folder.run(lines), 0) << testing::PrintToString(lines);
    EXPECT_EQ(valueOf(lines, "box"), "") << "no box at a good start";
    EXPECT_TRUE(hasLine(lines, "editor initialised"));
    EXPECT_TRUE(hasLine(lines, "ended"));

    // The editor's temporary folder is its own work folder, gone at the program's end.
    const std::string workFolder = valueOf(lines, "work folder");
    ASSERT_EQ(workFolder.size(), folder.workRoot().size() + 7) << workFolder;
    EXPECT_EQ(workFolder.rfind(folder.workRoot(), 0), 0u);
    EXPECT_EQ(workFolder.back(), '/');
    EXPECT_TRUE(fs::is_directory(folder.workRoot()));
    EXPECT_FALSE(fs::exists(workFolder));

    // Canvas text still reaches the screen through the library's text output.
    EXPECT_GT(std::stoi(valueOf(lines, "ink")), 10);

    // The class library asks the library for a class's module: a class its script made
    // belongs to the program, whose resource the form reads; another class made at run time
    // has none (the class library alone would answer its nearest C++ class's, the program).
    EXPECT_EQ(valueOf(lines, "class lookup"), "program|none|Made");
}

// The editor's help command reaches the library through the system's help entry, and the
// library shows the manual beside the program, the HTML book of vornedit.hlp, in the
// desktop's browser (recorded here, not started).
TEST(StartupLoader, RoutesTheHelpToTheManualInTheDesktopsBrowser) {
    LoaderFolder folder(OSTREL_LIBRARY);
    fs::copy_file(QUESTLOOM_EDITOR_MANUAL, folder.folder() + "/vornedit.html");
    FakeDesktop desktop(folder.folder() + "/desktop");
    std::vector<std::string> lines;
    ASSERT_EQ(folder.run(lines, {"LOADER_CHILD_HELP=" + folder.folder() + "/vornedit.hlp"}), 0)
        << testing::PrintToString(lines);
    EXPECT_EQ(valueOf(lines, "help"), "1");
    EXPECT_EQ(desktop.opened(),
              (std::vector<std::string>{"file://" + folder.folder() + "/vornedit.html"}));
}

} // namespace
