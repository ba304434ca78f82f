/*
 * Exercises the check of a project's runtime files against the editor's templates, and the upgrade
 * that replaces them. Tests write small files with chosen version numbers into a scratch project
 * and install folder, script the answers to dialogs and message boxes, and run the real functions.
 * They then compare the questions shown, the returned flags, the ini entry and the files left on
 * disk. The upgrade tests build on the fixture of the check tests and look mainly at backups and
 * at restoring files after a failure.
 */
#include "OstrelTestSupport.h"
#include "ScratchFolder.h"
#include "VersionedFile.h"
#include "ostrel/RuntimeUpgrade.h"
#include "ostrel/common/IniValues.h"
#include "platform/widgets/MessageBox.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

// A file's version as a test names it: 0 no file, -1 a file without version.
using FileVersionRow = Version;
// Zero is free to mean an absent file because the files without a version use NoVersion instead.
constexpr Version none = 0;

Version v(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    return MakeVersion(a, b, c, d);
}

// Brings one file into the wanted state, whatever was there before, so table rows can reuse the
// same paths. The folder must already exist, since the stream does not create it.
void makeFile(const std::string& path, FileVersionRow version) {
    if (version == none) {
        fs::remove(path);
    } else if (version == NoVersion) {
        std::ofstream(path, std::ios::binary) << "no version here";
    } else {
        const auto bits = static_cast<uint64_t>(version);
        testing_support::writeVersionedFile(path, uint16_t(bits >> 48), uint16_t(bits >> 32),
                                            uint16_t(bits >> 16), uint16_t(bits));
    }
}

class RuntimeChecks : public ::testing::Test {
protected:
    void SetUp() override {
        // The folders are redirected before anything is created or checked, so the code under test
        // works inside the scratch folder.
        useScratchFolders(scratch);
        fs::create_directories(install.Folder);
        fs::create_directories(project);
    }
    // Reads the entry back from the project's ini file. The text "(none)" stands for a missing
    // file or entry, which keeps it apart from every stored number.
    std::string knownVersion() const {
        return ReadIniString("Vorn_RT", "KnownVersion", "(none)", project + "Vorn_RT.ini");
    }

    // Must stay declared before install and project: members are initialised in order of
    // declaration, and both take their paths from it. These folder paths end in a slash, so file
    // names are appended directly.
    testing_support::ScratchFolder scratch;
    EditorInstall install{scratch.file("editor/"), v(1, 1, 2, 0)};
    const std::string project = scratch.file("Project1/");
};

TEST_F(RuntimeChecks, AskWhatTheProjectsRuntimeCallsFor) {
    // One row describes the files before the check, the scripted answers and everything the check
    // should leave behind. Rows are filled by position, so a new field must be added to all of
    // them at the same place.
    struct Case {
        const char* name;
        FileVersionRow player, library, playerTemplate, libraryTemplate;
        Version known; // 0: no KnownVersion
        // Dialog answers as the rows use them: 1 upgrades, 0 declines for now and 2 declines this
        // version for good. Only 1 and 2 write the offered version to KnownVersion; after 0 the
        // entry stays as it was.
        std::vector<intptr_t> dialogAnswers;
        std::vector<int> boxAnswers;
        // Expected.
        std::vector<std::string> boxes; // the start of each text
        // Compared as a whole list, so an unexpected extra dialog fails the row just as a missing
        // one does.
        std::vector<ScriptedHost::Shown> dialogs;
        bool cancelled;
        // Independent of cancelled: a project of a newer editor that the user opens anyway has
        // cancelled false and skipShortcut true.
        bool skipShortcut;
        const char* knownAfter;
        Version playerAfter;
    };
    // One step above the editor's own version, 1.1.2.0. The up-to-date row has this version in
    // project and templates and gets no warning, so being newer than the editor alone does not
    // cause one.
    const Version latest = v(1, 1, 2, 1);
    const Version older = v(1, 1, 0, 0);
    const std::string oldloom = "This project was created using Oldloom.";
    const std::string newer = "This project was created using a newer version";
    const std::string basekit = "This project was created using a version of Questloom which";
    const auto upgrade = [](Version from, Version to) {
        return ScriptedHost::Shown{1100, from, to};
    };
    const Case cases[] = {
        {"up to date",
         latest,
         latest,
         latest,
         latest,
         0,
         {},
         {},
         {},
         {},
         false,
         false,
         "(none)",
         latest},
        {"of the older product",
         NoVersion,
         none,
         latest,
         latest,
         0,
         {},
         {platform::IDOK},
         {oldloom},
         {},
         false,
         true,
         "(none)",
         NoVersion},
        {"of the older product, cancelled",
         none,
         none,
         latest,
         latest,
         0,
         {},
         {platform::IDCANCEL},
         {oldloom},
         {},
         true,
         true,
         "(none)",
         none},
        {"of a newer editor",
         v(1, 2, 0, 0),
         v(1, 2, 0, 0),
         v(1, 1, 2, 0),
         v(1, 1, 2, 0),
         0,
         {},
         {platform::IDOK},
         {newer},
         {},
         false,
         true,
         "(none)",
         v(1, 2, 0, 0)},
        {"of a newer editor, cancelled",
         v(1, 2, 0, 0),
         none,
         v(1, 1, 0, 0),
         none,
         0,
         {},
         {platform::IDCANCEL},
         {newer},
         {},
         true,
         true,
         "(none)",
         v(1, 2, 0, 0)},
        {"newer than the editor, older than its templates",
         v(1, 2, 0, 0),
         v(1, 2, 0, 0),
         v(1, 3, 0, 0),
         v(1, 3, 0, 0),
         0,
         {0},
         {},
         {},
         {upgrade(v(1, 2, 0, 0), v(1, 3, 0, 0))},
         false,
         false,
         "(none)",
         v(1, 2, 0, 0)},
        {"outdated, upgraded",
         older,
         older,
         latest,
         v(1, 1, 2, 0),
         0,
         {1},
         {},
         {},
         {upgrade(older, latest)},
         false,
         false,
         "281479271809025",
         latest},
        {"outdated, declined for now",
         older,
         older,
         latest,
         latest,
         0,
         {0},
         {},
         {},
         {upgrade(older, latest)},
         false,
         false,
         "(none)",
         older},
        {"outdated, declined for this version",
         older,
         older,
         latest,
         latest,
         0,
         {2},
         {},
         {},
         {upgrade(older, latest)},
         false,
         false,
         "281479271809025",
         older},
        {"outdated, answered before",
         older,
         older,
         latest,
         latest,
         latest,
         {},
         {},
         {},
         {},
         false,
         false,
         "281479271809025",
         older},
        {"outdated, an older offer answered",
         older,
         older,
         latest,
         latest,
         v(1, 1, 2, 0),
         {0},
         {},
         {},
         {upgrade(older, latest)},
         false,
         false,
         "281479271809024",
         older},
        {"without the library, up to date",
         latest,
         none,
         latest,
         latest,
         0,
         {},
         {platform::IDOK},
         {basekit},
         {},
         false,
         false,
         "(none)",
         latest},
        {"without the library, declined",
         v(1, 0, 9, 1),
         none,
         latest,
         latest,
         0,
         {0},
         {platform::IDCANCEL},
         {basekit},
         {upgrade(v(1, 0, 9, 1), latest)},
         true,
         true,
         "(none)",
         v(1, 0, 9, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeFile(project + "Vorn_RT.exe", c.player);
        makeFile(project + "Pavane.dll", c.library);
        makeFile(install.Folder + "Vorn_RT.exe.dat", c.playerTemplate);
        makeFile(install.Folder + "Pavane.dll.dat", c.libraryTemplate);
        // Removed for each row, since an answer stored by the previous row would silence the next
        // offer.
        fs::remove(project + "Vorn_RT.ini");
        // Rows with 0 get no ini file at all, so their expected "(none)" also proves that the
        // check wrote nothing.
        if (c.known != 0) {
            std::ofstream(project + "Vorn_RT.ini", std::ios::binary)
                << "[Vorn_RT]\r\nKnownVersion=" << c.known << "\r\n";
        }
        // Host and boxes are built anew for each row, so neither unused answers nor recorded
        // questions carry over.
        ScriptedHost host;
        host.answers = c.dialogAnswers;
        platform::ScriptedMessageBoxes boxes;
        for (const int answer : c.boxAnswers) {
            boxes.addAnswer(answer);
        }

        const RuntimeCheck check = CheckProjectRuntime(project, install);

        EXPECT_EQ(check.Cancelled, c.cancelled);
        EXPECT_EQ(check.SkipShortcut, c.skipShortcut);
        EXPECT_EQ(host.shown, c.dialogs);
        // An ASSERT, because the loop below indexes shown() by the expected count. A mismatch ends
        // the whole test, and the later rows do not run.
        ASSERT_EQ(boxes.shown().size(), c.boxes.size());
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            // Only the start is compared, since the rest of a text can name versions that differ
            // between rows. The full wording is checked in a test of its own.
            EXPECT_EQ(boxes.shown()[i].text.substr(0, c.boxes[i].size()), c.boxes[i]);
            EXPECT_EQ(boxes.shown()[i].caption, "Questloom");
            EXPECT_EQ(boxes.shown()[i].buttons, platform::MessageBoxButtons::OkCancel);
            EXPECT_EQ(boxes.shown()[i].icon, platform::MessageBoxIcon::Warning);
        }
        EXPECT_EQ(knownVersion(), c.knownAfter);
        // GetFileVersion answers NoVersion for a missing file too, so the expected none is
        // translated first. This line therefore cannot tell an absent player from one without a
        // version.
        EXPECT_EQ(GetFileVersion(project + "Vorn_RT.exe"),
                  c.playerAfter == none ? NoVersion : c.playerAfter);
    }
}

TEST_F(RuntimeChecks, NameTheVersionsInTheirWarnings) {
    makeFile(project + "Vorn_RT.exe", v(1, 2, 0, 0));
    makeFile(project + "Pavane.dll", v(1, 2, 0, 1));
    ScriptedHost host;
    platform::ScriptedMessageBoxes boxes{platform::IDOK};
    CheckProjectRuntime(project, install);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "This project was created using a newer version of Questloom (v1.20a). Some "
              "features may not be supported by this version. Editing it in the current version "
              "of Questloom (v1.12) might corrupt data!");
}

mode_t modeOf(const std::string& path) {
    struct stat info;
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type bits, so a regular file with mode 0100755 compares equal to
    // 0755.
    return info.st_mode & 07777;
}

class RuntimeUpgrade : public RuntimeChecks {
protected:
    void SetUp() override {
        // Must come first, because the base creates the folders that makeFile writes into.
        RuntimeChecks::SetUp();
        makeFile(install.Folder + "Vorn_RT.exe.dat", v(1, 1, 2, 1));
        // A file written through a stream is not executable, so the mode is set here for the
        // upgrade to carry over to the project's player.
        fs::permissions(install.Folder + "Vorn_RT.exe.dat", fs::perms(0755));
        makeFile(install.Folder + "Pavane.dll.dat", v(1, 1, 2, 1));
        makeFile(project + "Vorn_RT.exe", v(1, 1, 0, 0));
        makeFile(project + "Pavane.dll", v(1, 1, 0, 0));
    }
    ScriptedHost host;
};

TEST_F(RuntimeUpgrade, KeepsTheReplacedFilesAsBackups) {
    std::ofstream(project + "Vorn_RT.exe.old") << "an older backup";
    platform::ScriptedMessageBoxes boxes;
    EXPECT_TRUE(UpgradeProjectRuntime(project, install));
    EXPECT_EQ(GetFileVersion(project + "Vorn_RT.exe"), v(1, 1, 2, 1));
    EXPECT_EQ(GetFileVersion(project + "Pavane.dll"), v(1, 1, 2, 1));
    EXPECT_EQ(GetFileVersion(project + "Vorn_RT.exe.old"), v(1, 1, 0, 0));
    EXPECT_EQ(GetFileVersion(project + "Pavane.dll.old"), v(1, 1, 0, 0));
    EXPECT_EQ(modeOf(project + "Vorn_RT.exe"), 0755u) << "the player stays a program";
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(RuntimeUpgrade, FollowsTheProjectsSpellingOfItsFiles) {
    // The player is found regardless of case. The new file and its backup both take the name found
    // on disk, so no second player appears beside it under the usual spelling.
    fs::rename(project + "Vorn_RT.exe", project + "VORN_RT.EXE");
    EXPECT_TRUE(UpgradeProjectRuntime(project, install));
    EXPECT_EQ(GetFileVersion(project + "VORN_RT.EXE"), v(1, 1, 2, 1));
    EXPECT_EQ(GetFileVersion(project + "VORN_RT.EXE.old"), v(1, 1, 0, 0));
    EXPECT_FALSE(fs::exists(project + "Vorn_RT.exe"));
}

TEST_F(RuntimeUpgrade, AFailedCopyBringsBackTheFilesAsTheyWere) {
    // With one template gone only one of the two copies can succeed. The upgrade must still count
    // as failed as a whole and restore both files, leaving no backups behind.
    fs::remove(install.Folder + "Pavane.dll.dat");
    platform::ScriptedMessageBoxes boxes{platform::IDOK};
    EXPECT_FALSE(UpgradeProjectRuntime(project, install));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "Conversion failed!");
    EXPECT_EQ(boxes.shown()[0].icon, platform::MessageBoxIcon::Error);
    EXPECT_EQ(GetFileVersion(project + "Vorn_RT.exe"), v(1, 1, 0, 0));
    EXPECT_EQ(GetFileVersion(project + "Pavane.dll"), v(1, 1, 0, 0));
    EXPECT_FALSE(fs::exists(project + "Vorn_RT.exe.old"));
    EXPECT_FALSE(fs::exists(project + "Pavane.dll.old"));

    // A project without the library gets none from a failed upgrade.
    fs::remove(project + "Pavane.dll");
    // The first run used up the single scripted answer, and the second failure shows its box
    // again.
    boxes.addAnswer(platform::IDOK);
    EXPECT_FALSE(UpgradeProjectRuntime(project, install));
    EXPECT_EQ(GetFileVersion(project + "Vorn_RT.exe"), v(1, 1, 0, 0));
    EXPECT_FALSE(fs::exists(project + "Pavane.dll"));
}

TEST_F(RuntimeUpgrade, NeverDeletesAFileItCouldNotPutAside) {
    // The library's backup name is taken by a folder that cannot go, so the library stays
    // where it is: the only copy of it.
    fs::create_directories(project + "Pavane.dll.old/kept");
    platform::ScriptedMessageBoxes boxes{platform::IDOK};
    EXPECT_FALSE(UpgradeProjectRuntime(project, install));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(GetFileVersion(project + "Pavane.dll"), v(1, 1, 0, 0));
    EXPECT_EQ(GetFileVersion(project + "Vorn_RT.exe"), v(1, 1, 0, 0));
    EXPECT_FALSE(fs::exists(project + "Vorn_RT.exe.old"));
    EXPECT_TRUE(fs::is_directory(project + "Pavane.dll.old/kept"));
}

TEST_F(RuntimeUpgrade, KeepsTheBackupOfAFileTheProjectLacks) {
    // The project lost its library; its backup is the only copy there is.
    fs::remove(project + "Pavane.dll");
    makeFile(project + "Pavane.dll.old", v(1, 1, 0, 0));
    // With no library to put aside, the existing backup must not be cleared. The upgrade still
    // succeeds and installs the library from its template.
    EXPECT_TRUE(UpgradeProjectRuntime(project, install));
    EXPECT_EQ(GetFileVersion(project + "Pavane.dll"), v(1, 1, 2, 1));
    EXPECT_EQ(GetFileVersion(project + "Pavane.dll.old"), v(1, 1, 0, 0));
}

} // namespace
