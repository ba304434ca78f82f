/*
 * Checks the shortcut file that is kept in a project folder and its entry in the desktop's list of
 * recent documents. Most tests call the update function on a scratch project and compare the
 * sorted folder listing, which shows both the new file and which older ones were swept. The recent
 * documents tests read the list back as text and count or search for entries, with the data folder
 * redirected so that the user's own list is untouched.
 */
#include "ostrel/ProjectShortcut.h"

#include "OstrelTestSupport.h"
#include "ScratchFolder.h"
#include "ostrel/FileUrls.h"
#include "ostrel/RecentDocuments.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Directory iteration has no fixed order, so the names are sorted. The order is by bytes, with
// upper case before lower: "Dawn.qlproj" precedes "vorn_rt.INI".
std::vector<std::string> filesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa".
size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

class ProjectShortcut : public ::testing::Test {
protected:
    void SetUp() override {
        useScratchFolders(scratch);
        fs::create_directories(project);
    }

    testing_support::ScratchFolder scratch;
    const std::string project = scratch.file("Project1");
    const Version editor = MakeVersion(1, 1, 2, 0);
};

TEST_F(ProjectShortcut, KeepsOneFileNamedAfterTheTitleThatHoldsTheEditorsVersion) {
    const std::string path = UpdateProjectShortcut(project, "My Game: Part 2", false, editor);
    // Each space and the colon become one underscore, hence the two in a row after "Game".
    EXPECT_EQ(path, project + "/My_Game__Part_2.qlproj");
    // Version 1, 1, 2, 0 is written as "v1.12", and this one line is the whole content.
    EXPECT_EQ(contentOf(path), "Vornedit v1.12\r\n");

    // A slash at the end of the folder makes no difference, and the shortcut of the former title
    // is removed.
    UpdateProjectShortcut(project + "/", "Sequel", false, editor);
    EXPECT_EQ(filesOf(project), (std::vector<std::string>{"Sequel.qlproj"}));

    // A title of the editor's own text (GBK) names the file in UTF-8.
    const std::string title = platform::encodeFromUtf8("冒险", platform::CodePage::Gbk);
    UpdateProjectShortcut(project, title, false, editor);
    EXPECT_EQ(filesOf(project), (std::vector<std::string>{"冒险.qlproj"}));

    // A title of replaced characters only leaves the extension.
    UpdateProjectShortcut(project, "::", false, editor);
    EXPECT_EQ(filesOf(project), (std::vector<std::string>{".qlproj"}));
}

TEST_F(ProjectShortcut, TakesTheGameTitleOfTheSettingsFileWhenNoneIsGiven) {
    UpdateProjectShortcut(project, "", false, editor);
    // Without a settings file there is no title to take, so the fixed name "Untitled" is used.
    EXPECT_EQ(filesOf(project), (std::vector<std::string>{"Untitled.qlproj"}));
    // The settings file is found in spite of its different case, and "Untitled.qlproj" gives way
    // to the title read from it.
    std::ofstream(project + "/vorn_rt.INI", std::ios::binary) << "[Vorn_RT]\r\nGameTitle=Dawn\r\n";
    UpdateProjectShortcut(project, "", false, editor);
    EXPECT_EQ(filesOf(project), (std::vector<std::string>{"Dawn.qlproj", "vorn_rt.INI"}));
}

TEST_F(ProjectShortcut, SweepsOnlyTheShortcutsTheEditorWrote) {
    std::ofstream(project + "/Old.qlproj", std::ios::binary) << "Vornedit v1.11\r\n";
    std::ofstream(project + "/OLDER.QLPROJ", std::ios::binary) << "Vornedit v???\r\n";
    std::ofstream(project + "/Notes.qlproj", std::ios::binary) << "my notes\r\nsecond line\r\n";
    std::ofstream(project + "/Plans.qlproj", std::ios::binary) << "Vornedit v1.12\r\nand more\r\n";
    std::ofstream(project + "/Old.txt", std::ios::binary) << "Vornedit v1.11\r\n";
    fs::create_directories(project + "/Folder.qlproj");
    fs::create_symlink(project + "/Old.txt", project + "/Link.qlproj");

    UpdateProjectShortcut(project, "New", false, editor);
    EXPECT_EQ(filesOf(project),
              (std::vector<std::string>{"Folder.qlproj", "Link.qlproj", "New.qlproj",
                                        "Notes.qlproj", "Old.txt", "Plans.qlproj"}));

    // A file of the user's under the shortcut's name is not overwritten.
    EXPECT_EQ(UpdateProjectShortcut(project, "Notes", false, editor), "");
    EXPECT_EQ(contentOf(project + "/Notes.qlproj"), "my notes\r\nsecond line\r\n");
}

TEST_F(ProjectShortcut, JoinsTheDesktopsRecentDocumentsOnce) {
    const std::string path = UpdateProjectShortcut(project, "Dawn", true, editor);
    std::string list = contentOf(RecentDocumentsFile());
    // The opening tag up to the closing quote of the address is counted, so a longer address that
    // merely begins the same does not match.
    EXPECT_EQ(count(list, "<bookmark href=\"" + FileUrl(path) + "\""), 1u) << list;
    UpdateProjectShortcut(project, "Dawn", true, editor);
    list = contentOf(RecentDocumentsFile());
    EXPECT_EQ(count(list, "<bookmark href=\"" + FileUrl(path) + "\""), 1u) << list;
    // A second end tag would mean that the list was appended to rather than edited.
    EXPECT_EQ(count(list, "</xbel>"), 1u);

    // The third argument decides whether the list is touched; with false it stays identical to the
    // byte.
    UpdateProjectShortcut(project, "Dusk", false, editor);
    EXPECT_EQ(contentOf(RecentDocumentsFile()), list) << "a rename adds nothing";
}

TEST(RecentDocuments, KeepTheOtherEntriesAndLeaveAListItCannotReadAlone) {
    testing_support::ScratchFolder scratch;
    useScratchFolders(scratch);
    // The stream below creates no folders, so the data folder has to exist before the list is
    // written.
    fs::create_directories(scratch.file("data"));
    const std::string other =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\">\n"
        "  <bookmark href=\"file:///home/a.txt\" added=\"x\">\n  </bookmark>\n</xbel>\n";
    std::ofstream(RecentDocumentsFile(), std::ios::binary) << other;
    EXPECT_TRUE(AddToRecentDocuments(scratch.file("b c.qlproj")));
    const std::string list = contentOf(RecentDocumentsFile());
    EXPECT_NE(list.find("<bookmark href=\"file:///home/a.txt\""), std::string::npos);
    EXPECT_NE(list.find("href=\"" + FileUrl(scratch.file("b c.qlproj")) + "\""), std::string::npos);
    // The space in "b c.qlproj" must be escaped in the address.
    EXPECT_NE(list.find("%20c.qlproj"), std::string::npos);

    // Opening the stream truncates the file, so this text replaces the valid list entirely.
    std::ofstream(RecentDocumentsFile(), std::ios::binary) << "not a list";
    // Content that is no list makes the call report failure, and the bytes stay as they were.
    EXPECT_FALSE(AddToRecentDocuments(scratch.file("d.qlproj")));
    EXPECT_EQ(contentOf(RecentDocumentsFile()), "not a list");
}

} // namespace
