/*
 * Drives the project hooks as the project manager would, with a published window class standing in
 * for the editor's main window. A test sets the global ProjectFolder, calls a hook, and then
 * checks the window's recorded calls, the files in the project folder and the named mutex that
 * marks the project as open. A refused or failed load empties ProjectFolder, so it has to be set
 * again before the next attempt. Dialogs and message boxes are answered from scripts, and their
 * counts show whether the user was asked.
 */
#include "ostrel/ProjectHooks.h"

#include "OstrelTestSupport.h"
#include "OwnedObject.h"
#include "ScratchFolder.h"
#include "VersionedFile.h"
#include "foundation/RuntimeData.h"
#include "ostrel/EditorSettings.h"
#include "ostrel/ModuleState.h"
#include "ostrel/common/IniValues.h"
#include "ostrel/common/RegistryKey.h"
#include "platform/NamedMutex.h"
#include "platform/widgets/MessageBox.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Exceptions.h"
#include "vcl/widgets/Application.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace ostrel;
namespace fs = std::filesystem;

namespace {

/** The main window's project operations, as the library calls them back. */
class TProjectWindow : public TObject {
    VCL_CLASS(TProjectWindow, TObject)
public:
    std::vector<std::string> calls;
    bool acceptLoad = true;
    bool acceptCreate = true;
    bool failLoad = false;

    void CreateProjectFiles(TObject* Sender, const String& Title, bool& Accept) {
        // A sender other than the manager adds " ?" to the record, so the comparison of calls also
        // checks who was passed as Sender.
        calls.push_back("create " + utf8FromAnsi(Title) + (Sender == manager ? "" : " ?"));
        Accept = acceptCreate;
    }
    void LoadProjectData(TObject*, bool& Accept) {
        calls.push_back("load");
        // Throws before Accept is assigned, so the caller gets no answer from the window, just the
        // exception.
        if (failLoad) {
            throw Exception("damaged");
        }
        Accept = acceptLoad;
    }
    void FreeProjectData(TObject*) { calls.push_back("free"); }

    TObject* manager = nullptr;
};

// Publishes the three handlers by name, so the hooks can find them on a window whose C++ type they
// do not know.
VCL_PUBLISH(TProjectWindow, "ProjectHooksTest") {
    VCL_METHOD(CreateProjectFiles);
    VCL_METHOD(LoadProjectData);
    VCL_METHOD(FreeProjectData);
}

// Gives each test a project folder with a title in its settings file, a window, a manager and a
// scripted host. Member order matters: the project path and the installation are built from the
// scratch folder, which must therefore be declared first.
class ProjectHooks : public ::testing::Test {
protected:
    void SetUp() override {
        useScratchFolders(scratch);
        fs::create_directories(project);
        std::ofstream(project + "/Vorn_RT.ini", std::ios::binary)
            << "[Vorn_RT]\r\nGameTitle=Dawn\r\n";
        window->manager = manager.get();
        // The state is global to the process, so values left by an earlier test are reset before
        // the project is opened.
        State().FirstProjectLoad = false;
        State().CommandLineProjectFolder.clear();
        open();
    }
    void TearDown() override {
        // Gives up the lock of a project the test left open, so that the next test starts without
        // one.
        State().ProjectMutex.reset();
        ProjectFolder.clear();
    }
    /** What the project manager does before its open event. */
    void open() { ProjectFolder = ansiFromUtf8(project + "/"); }
    // Accept starts as false, so a true result can come only from the hook having set it. An
    // exception from the window passes through to the test.
    bool load() {
        bool accept = false;
        OnLoadProject(window.get(), manager.get(), &accept, install);
        return accept;
    }

    testing_support::ScratchFolder scratch;
    const std::string project = scratch.file("Project1");
    EditorInstall install{scratch.file("editor/"), MakeVersion(1, 1, 2, 0)};
    Owned<TProjectWindow> window{new TProjectWindow};
    Owned<TObject> manager{new TObject};
    ScriptedHost host;
};

TEST_F(ProjectHooks, AnOpenedProjectGetsItsShortcutTitlesAndLock) {
    EXPECT_TRUE(load());
    EXPECT_EQ(window->calls, (std::vector<std::string>{"load"}));
    EXPECT_TRUE(fs::exists(project + "/Dawn.qlproj"));
    EXPECT_EQ(Application->Title(), "Dawn - Questloom");
    EXPECT_EQ(ProjectFolder, ansiFromUtf8(project + "/"));
    EXPECT_TRUE(platform::NamedMutex::isHeld(ProjectMutexName(project)));

    OnFreeProject(window.get(), manager.get());
    EXPECT_EQ(window->calls, (std::vector<std::string>{"load", "free"}));
    EXPECT_EQ(Application->Title(), "Questloom");
    EXPECT_FALSE(platform::NamedMutex::isHeld(ProjectMutexName(project)));
}

TEST_F(ProjectHooks, AProjectOpenElsewhereIsRefusedBeforeAnythingIsRead) {
    // Holding the mutex under the project's name plays the part of the other editor instance.
    platform::NamedMutex otherEditor(ProjectMutexName(project));
    ASSERT_TRUE(otherEditor.owned());
    platform::ScriptedMessageBoxes boxes{platform::IDOK};
    EXPECT_FALSE(load());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "This project is already open in another instance of Questloom!");
    EXPECT_EQ(boxes.shown()[0].icon, platform::MessageBoxIcon::Warning);
    EXPECT_TRUE(window->calls.empty());
    EXPECT_TRUE(ProjectFolder.empty()) << "no trace of the refused project";
    EXPECT_FALSE(fs::exists(project + "/Dawn.qlproj"));

    // Another spelling of the folder, through a link, is the same project.
    fs::create_directory_symlink(project, scratch.file("Link"));
    // The path now differs in its link, its "/." part and its trailing slash, yet must lead to the
    // same mutex name. It is assigned anew because the refused load cleared it.
    ProjectFolder = ansiFromUtf8(scratch.file("Link") + "/./");
    boxes.addAnswer(platform::IDOK);
    EXPECT_FALSE(load());
    EXPECT_EQ(boxes.shown().size(), 2u);
}

TEST_F(ProjectHooks, TheStartUpReopenOfTheLastProjectIsRefusedQuietly) {
    RegistryKey key;
    key.Open(platform::RegistryRoot::CurrentUser, EditorSettingsKey, true);
    // Base path and folder name together give the project's path, which makes it the last opened
    // project that the editor would reopen at start-up.
    key.WriteText("ProjectBasePath", scratch.path() + "/");
    key.WriteText("OpenedProjectFolder", "Project1");
    platform::NamedMutex otherEditor(ProjectMutexName(project));
    platform::ScriptedMessageBoxes boxes{platform::IDOK};

    State().FirstProjectLoad = true;
    // The first load alone does not silence the warning: a folder named on the command line was
    // asked for by the user, so the box appears.
    State().CommandLineProjectFolder = project;
    EXPECT_FALSE(load());
    EXPECT_EQ(boxes.shown().size(), 1u) << "a project of the command line is named";

    // The flag is raised again because the next load must count as the first one too. With no
    // command line folder, the same refusal adds no box and the count stays at 1.
    State().FirstProjectLoad = true;
    State().CommandLineProjectFolder.clear();
    open();
    EXPECT_FALSE(load());
    EXPECT_EQ(boxes.shown().size(), 1u) << "the start-up reopen is quiet";
    EXPECT_FALSE(State().FirstProjectLoad);
    open();
    boxes.addAnswer(platform::IDOK);
    EXPECT_FALSE(load());
    EXPECT_EQ(boxes.shown().size(), 2u) << "only the first open is quiet";
}

TEST_F(ProjectHooks, ARefusedOrFailedLoadReleasesEverything) {
    // The window is asked and says no, so the lock taken before the call has to be released and no
    // shortcut may be written.
    window->acceptLoad = false;
    EXPECT_FALSE(load());
    EXPECT_TRUE(ProjectFolder.empty());
    EXPECT_FALSE(platform::NamedMutex::isHeld(ProjectMutexName(project)));
    EXPECT_FALSE(fs::exists(project + "/Dawn.qlproj"));

    // The exception takes another way out of the hook than a refusal does, but must leave the same
    // state: no folder and no lock.
    window->failLoad = true;
    open();
    EXPECT_THROW(load(), Exception) << "the editor's exception reaches the project manager";
    EXPECT_TRUE(ProjectFolder.empty());
    EXPECT_FALSE(platform::NamedMutex::isHeld(ProjectMutexName(project)));
}

TEST_F(ProjectHooks, RunTheRuntimeChecksOnlyForAProjectWithADatabase) {
    // An outdated runtime: the upgrade is offered once the project has its database.
    fs::create_directories(install.Folder);
    testing_support::writeVersionedFile(install.Folder + "Vorn_RT.exe.dat", 1, 1, 2, 1);
    testing_support::writeVersionedFile(project + "/Vorn_RT.exe", 1, 1, 0, 0);
    testing_support::writeVersionedFile(project + "/Pavane.dll", 1, 1, 0, 0);
    EXPECT_TRUE(load());
    EXPECT_TRUE(host.shown.empty());
    OnFreeProject(window.get(), manager.get());

    // The upper-case name checks that the database is found whatever its case.
    std::ofstream(project + "/VORN_RT.LDB") << "database";
    host.answers = {2};
    open();
    EXPECT_TRUE(load());
    EXPECT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(ReadIniString("Vorn_RT", "KnownVersion", "0", project + "/Vorn_RT.ini"),
              std::to_string(MakeVersion(1, 1, 2, 1)));
    OnFreeProject(window.get(), manager.get());

    // Answered for this version: asked again only while Shift is held.
    open();
    EXPECT_TRUE(load());
    // The count is unchanged and the single answer is used up, so a repeated offer would also fail
    // inside the scripted host.
    EXPECT_EQ(host.shown.size(), 1u);
    OnFreeProject(window.get(), manager.get());
    host.shift = true;
    host.answers = {0};
    open();
    EXPECT_TRUE(load());
    EXPECT_EQ(host.shown.size(), 2u);
    // "0" is also the default passed here, so this holds whether the key was deleted or set to 0.
    EXPECT_EQ(ReadIniString("Vorn_RT", "KnownVersion", "0", project + "/Vorn_RT.ini"), "0");
    OnFreeProject(window.get(), manager.get());
}

TEST_F(ProjectHooks, ACancelledCheckLeavesTheProjectClosed) {
    // Here the project has a database but no runtime files, and the check asks through a message
    // box rather than a dialog of the host.
    std::ofstream(project + "/Vorn_RT.ldb") << "database";
    platform::ScriptedMessageBoxes boxes{platform::IDCANCEL};
    EXPECT_FALSE(load());
    ASSERT_EQ(boxes.shown().size(), 1u) << "a project of the older product";
    // The check runs before the window is called, so cancelling leaves nothing loaded that would
    // have to be freed.
    EXPECT_TRUE(window->calls.empty());
    EXPECT_TRUE(ProjectFolder.empty());
    EXPECT_FALSE(platform::NamedMutex::isHeld(ProjectMutexName(project)));

    // With OK the same project loads, but it still gets no shortcut.
    boxes.addAnswer(platform::IDOK);
    open();
    EXPECT_TRUE(load());
    EXPECT_FALSE(fs::exists(project + "/Dawn.qlproj"))
        << "no shortcut in a project of another product";
}

TEST_F(ProjectHooks, ACreatedProjectGetsItsShortcutAndARenameMovesIt) {
    bool accept = true;
    // The title is passed in the editor's ANSI text, while the recorded call and the file name are
    // compared in UTF-8.
    OnCreateProject(window.get(), manager.get(), ansiFromUtf8("晨曦").c_str(), &accept, install);
    EXPECT_TRUE(accept);
    EXPECT_EQ(window->calls, (std::vector<std::string>{"create 晨曦"}));
    EXPECT_TRUE(fs::exists(project + "/晨曦.qlproj"));

    // A rename gets the folder as an argument and replaces the old shortcut, so one file remains.
    OnRenameProject(project, "Dusk", install);
    EXPECT_FALSE(fs::exists(project + "/晨曦.qlproj"));
    EXPECT_TRUE(fs::exists(project + "/Dusk.qlproj"));
}

TEST_F(ProjectHooks, ARefusedCreationWritesNoShortcut) {
    // The folder of that name exists already and is not the new project's.
    window->acceptCreate = false;
    // Starts as true, so the false checked below must have come from the window's refusal.
    bool accept = true;
    OnCreateProject(window.get(), manager.get(), "Dawn", &accept, install);
    EXPECT_FALSE(accept);
    EXPECT_FALSE(fs::exists(project + "/Dawn.qlproj"));
    // Nor does a creation that left no project folder write one anywhere else.
    ProjectFolder.clear();
    window->acceptCreate = true;
    const fs::path current = fs::current_path();
    // With an empty ProjectFolder a relative file name would end up in the current folder. Moving
    // that into the scratch folder makes such a file detectable; the old folder is restored before
    // the check so that later tests are unaffected.
    fs::current_path(scratch.path());
    OnCreateProject(window.get(), manager.get(), "Dawn", &accept, install);
    fs::current_path(current);
    EXPECT_FALSE(fs::exists(scratch.file("Dawn.qlproj")));
}

} // namespace
