// Projects as the main window's commands make, open, rename, delete and close them, through
// the project manager and its dialogs, with the projects in the test's scratch folder.

#include "ModalDialogs.h"
#include "ShellTestSupport.h"
#include "WidgetInput.h"
#include "data/DataBaseObj.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/LD_System.h"
#include "foundation/DashBox.h"
#include "foundation/DialEdits.h"
#include "foundation/FolderView.h"
#include "foundation/HelperUtils.h"
#include "foundation/Routines.h"
#include "foundation/RuntimeData.h"
#include "platform/widgets/MessageBox.h"
#include "shell/ProjBasePath.h"
#include "shell/ProjManager.h"
#include "shell/ProjNew.h"
#include "shell/ProjOpen.h"
#include "shell/ProjRename.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/FileRoutines.h"
#include "vcl/widgets/ActionList.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/Edit.h"
#include "vcl/widgets/ListView.h"
#include "vcl/widgets/Screen.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using shell_testing::MainWindowTest;
using Names = std::vector<std::string>;

// The folders a new project must hold. The creation test looks for each of them, and the test with
// the blocked folder relies on Monster coming seventh.
const Names materialFolders = {"Backdrop",      "Battle",       "CharSet", "ChipSet", "FaceSet",
                               "GameOver",      "Monster",      "Movie",   "Music",   "Panorama",
                               "Picture",       "Sound",        "System",  "Title",   "Battle2",
                               "BattleCharSet", "BattleWeapon", "Frame",   "System2"};

void clickButton(TButton* Button) {
    input::click(Button, 5, 5);
}

// The program's strings hold ANSI text while the expectations here are UTF-8 literals, so text is
// converted before it is compared or joined to a path.
std::string utf8(const String& Text) {
    return utf8FromAnsi(Text);
}

/** The rows of the open dialog's list: folder name and game title. */
Names listRows(TListView* List) {
    // Joining the two columns, as in "Quest|龙之旅", lets one comparison check the texts, the number
    // of rows and their order.
    Names rows;
    for (int i = 0; i < List->Items()->Count(); ++i) {
        TListItem* item = List->Items()->Item(i);
        rows.push_back(utf8(item->Caption()) + "|" + utf8(item->SubItems()->Strings(0)));
    }
    return rows;
}

std::string registryOpenedFolder() {
    String name;
    GetOpenedProjectFolder(name);
    return utf8(name);
}

/** Whether the two files hold the same bytes (the runtime programs are large). */
bool sameContents(const std::string& A, const std::string& B) {
    std::ifstream a(A, std::ios::binary);
    std::ifstream b(B, std::ios::binary);
    // The sizes are asked only once both files have opened, because file_size throws for a missing
    // file. A file that cannot be opened counts as different.
    if (!a || !b || fs::file_size(A) != fs::file_size(B)) {
        return false;
    }
    std::vector<char> blockA(1 << 20);
    std::vector<char> blockB(1 << 20);
    while (a && b) {
        a.read(blockA.data(), static_cast<std::streamsize>(blockA.size()));
        b.read(blockB.data(), static_cast<std::streamsize>(blockB.size()));
        // Only gcount() bytes of a block are fresh; the rest is left from the read before. The
        // short read at the end sets the stream's fail state, which ends the loop after its bytes
        // are compared. A file of exactly 1048576 bytes takes a second read of 0 bytes, which
        // compares as equal.
        if (a.gcount() != b.gcount() ||
            !std::equal(blockA.begin(), blockA.begin() + a.gcount(), blockB.begin())) {
            return false;
        }
    }
    return true;
}

std::string currentFolder() {
    // The path comes without a closing slash, which is why the tests add one before comparing it
    // with base.
    return fs::current_path().string();
}

/** A folder of the base folder that looks like a project to the open dialog. */
void makeProjectLike(const std::string& Folder, const std::string& PlayerName,
                     const std::string& TitleUtf8 = "") {
    fs::create_directories(Folder);
    std::ofstream(Folder + "/" + PlayerName) << "player";
    // Without a title none is written, and the open dialog then lists the folder as "未命名".
    if (!TitleUtf8.empty()) {
        WriteGameTitle(ansiFromUtf8(Folder), ansiFromUtf8(TitleUtf8));
    }
}

/** The folder's entries, sorted. */
Names entriesOf(const std::string& Folder) {
    Names names;
    for (const auto& entry : fs::directory_iterator(Folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator promises no order, so the names are sorted to make them comparable with
    // a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

/** The main window's own creation, with a look at the project folder when it ends. */
struct CreationWatcher : TObject {
    TFormVekMain* main = nullptr;
    Names seen;
    void create(TObject* Sender, const String& Title, bool& Accept) {
        // The look must come after the window's handler and before control returns to the project
        // manager, which deletes a failed project. It also needs the handler to report failure
        // through Accept: an exception would skip the next line and leave seen empty.
        main->CreateProjectFiles(Sender, Title, Accept);
        seen = entriesOf(utf8FromAnsi(ProjectFolder));
    }
};

class ProjectTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Kept with a closing slash, the way the dialogs and ProjectFolder spell folders, so that
        // base + "Quest/" compares directly.
        base = scratch.path() + "/";
    }

    /**
     * The new-project command with the folder name and title typed and OK clicked; a dialog
     * that stays open is cancelled. Answers the boxes shown (each answered OK).
     */
    std::vector<platform::MessageBoxRequest> newProject(const String& Name,
                                                        const std::string& TitleUtf8) {
        // The answers and the dialog's steps are both set up before the command runs, because the
        // command does not return until the modal dialog has closed. For the same reason the steps
        // may capture the parameters by reference.
        platform::ScriptedMessageBoxes boxes{platform::IDOK};
        whenShown<TFormProjectNew>([&](TFormProjectNew* dialog) {
            dialog->OverEdit1->SetText(Name);
            dialog->OverEdit2->SetText(ansiFromUtf8(TitleUtf8));
            clickButton(dialog->ButtonOk);
            // A result still at mrNone after OK means the dialog refused the input and stays open.
            // Without the Cancel its modal loop would never end and the test would hang.
            if (dialog->ModalResult() == mrNone) {
                clickButton(dialog->ButtonCancel);
            }
        });
        runAction(main->Action_ProjectNew);
        // Lets pending events run first, so that a release put off to the event loop has happened
        // before the dialog is looked for.
        processEvents();
        EXPECT_EQ(openDialog<TFormProjectNew>(), nullptr) << "freed";
        return boxes.shown();
    }

    std::string base;
};

TEST_F(ProjectTest, AProjectIsMadeClosedReopenedAtTheNextStartRenamedAndDeleted) {
    // New: the dialog proposes the first free "ProjectN" and the title "未命名".
    fs::create_directories(base + "Project1");
    // One project goes through its whole life here: made as Quest, reopened by a new window,
    // closed, renamed to Saga, opened again and deleted. Each stage starts from what the one
    // before left on disk and in the settings, so their order matters.
    whenShown<TFormProjectNew>([&](TFormProjectNew* dialog) {
        EXPECT_EQ(dialog->Owner(), main.get());
        EXPECT_EQ(utf8(dialog->Caption()), "创建项目");
        EXPECT_EQ(utf8(dialog->OverEdit1->Text()), "Project2");
        EXPECT_EQ(utf8(dialog->OverEdit2->Text()), "未命名");
        EXPECT_EQ(utf8(dialog->DashBox1->Text()), base);
        EXPECT_EQ(dialog->OverEdit1->MaxLength(), 40);
        dialog->OverEdit1->SetText("Quest");
        dialog->OverEdit2->SetText(ansiFromUtf8("龙之旅"));
        clickButton(dialog->ButtonOk);
    });
    runAction(main->Action_ProjectNew);
    const std::string folder = base + "Quest/";
    ASSERT_TRUE(main->ProjectManager->Opened);
    EXPECT_EQ(utf8(ProjectFolder), folder);
    EXPECT_EQ(utf8(main->ProjectManager->FolderName), "Quest");
    EXPECT_EQ(currentFolder(), base + "Quest");
    EXPECT_EQ(registryOpenedFolder(), "Quest");
    for (const std::string& name : materialFolders) {
        EXPECT_TRUE(fs::is_directory(folder + name)) << name;
    }
    String program;
    GetExeFolder(program);
    // The templates lie beside the program with ".dat" added: the project's Vorn_RT.exe must equal
    // Vorn_RT.exe.dat byte for byte.
    for (const char* name : {"Vorn_RT.exe", "Pavane.dll", "Vorn_RT.ldb"}) {
        EXPECT_TRUE(sameContents(folder + name, utf8(program) + name + ".dat")) << name;
    }
    String title;
    ReadGameTitle(ansiFromUtf8(folder), title);
    EXPECT_EQ(utf8(title), "龙之旅");
    EXPECT_EQ(VekSystem->FormatVersion, 2003);
    // The map tree: the root with the title and MAP0001, moved into the project, 100 x 100.
    {
        // A tree of its own is loaded from the project, so the checks see what was written to disk
        // and not what the main window holds in memory.
        TVekMapTree tree;
        tree.LoadFromFile();
        ASSERT_NE(tree.FindItem(0), nullptr);
        EXPECT_EQ(utf8(tree.FindItem(0)->Name), "龙之旅");
        TVekMapTreeItem* map = tree.FindItem(1);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->ItemType, mtMap);
        EXPECT_EQ(utf8(map->Name), "MAP0001");
        EXPECT_EQ(map->EncounterSteps, 25);
        EXPECT_EQ(map->MusicMode, 1);
        EXPECT_EQ(map->BackdropMode, 1);
        EXPECT_EQ(map->TeleportMode + map->EscapeMode + map->SaveMode, 3);
        EXPECT_EQ(tree.CurrentMapID, 1);
        TVekMap first(1);
        first.LoadFromProject(1);
        EXPECT_EQ(first.Width, 100);
        EXPECT_EQ(first.Height, 100);
    }
    EXPECT_TRUE(fs::is_regular_file(folder + "Map0001.lmu"));
    EXPECT_FALSE(main->MapsModified());
    // The actions' enabled states are brought up to date when the application is idle, so this has
    // to come before they are checked.
    Application->Idle();
    EXPECT_TRUE(main->Action_ProjectClose->Enabled());
    EXPECT_FALSE(main->Action_ProjectNew->Enabled());

    // Quitting with the project open keeps it for the next start, which opens it again.
    destroyMainWindow();
    EXPECT_EQ(registryOpenedFolder(), "Quest");
    // This global outlives the window. Emptying it makes sure that the folder found below was set
    // by the new window's reopening and is not left over.
    ProjectFolder.clear();
    main.reset(TFormVekMain::Create(nullptr));
    // The global has to follow the new window, since the old one is gone. The project is expected
    // to be open already, with no command given: creating the window reopens it.
    FormVekMain = main.get();
    ASSERT_TRUE(main->ProjectManager->Opened);
    EXPECT_EQ(utf8(ProjectFolder), folder);
    EXPECT_EQ(utf8(main->MapTitle), "MAP0001");

    // Close: nothing is asked (nothing changed), the next start opens nothing.
    {
        platform::ScriptedMessageBoxes boxes;
        runAction(main->Action_ProjectClose);
        EXPECT_TRUE(boxes.shown().empty());
    }
    EXPECT_FALSE(main->ProjectManager->Opened);
    EXPECT_EQ(utf8(ProjectFolder), "");
    EXPECT_EQ(currentFolder() + "/", base);
    EXPECT_EQ(registryOpenedFolder(), "");
    // A second restart shows that closing also cleared the remembered name: quitting with the
    // project open had kept it, and this window must start without a project.
    destroyMainWindow();
    main.reset(TFormVekMain::Create(nullptr));
    FormVekMain = main.get();
    EXPECT_FALSE(main->ProjectManager->Opened);

    // Rename folder and title in the open dialog; the list follows.
    whenShown<TFormProjectOpen>([&](TFormProjectOpen* dialog) {
        // Project1 is still in the base folder, but it holds no runtime program and so is not
        // listed.
        EXPECT_EQ(listRows(dialog->ListView1), (Names{"Quest|龙之旅"}));
        EXPECT_EQ(dialog->ListView1->Selected(), dialog->ListView1->Items()->Item(0));
        // Set up before the click on Rename, which returns only when the inner dialog has closed.
        // The list can therefore be read right after the click and must already show the new
        // names.
        whenShown<TFormProjectRename>([&](TFormProjectRename* rename) {
            EXPECT_EQ(utf8(rename->Caption()), "更改项目名称");
            EXPECT_EQ(utf8(rename->OverEdit1->Text()), "Quest");
            EXPECT_EQ(utf8(rename->OverEdit2->Text()), "龙之旅");
            rename->OverEdit1->SetText("Saga");
            rename->OverEdit2->SetText(ansiFromUtf8("龙之歌"));
            clickButton(rename->ButtonOk);
        });
        clickButton(dialog->ButtonRename);
        EXPECT_EQ(listRows(dialog->ListView1), (Names{"Saga|龙之歌"}));
        EXPECT_EQ(utf8(dialog->ListView1->Selected()->Caption()), "Saga");
        // Cancelling the open dialog does not take the rename back, as the checks on the disk
        // below show; it only means that no project is opened.
        clickButton(dialog->ButtonCancel);
    });
    runAction(main->Action_ProjectOpen);
    EXPECT_FALSE(main->ProjectManager->Opened);
    EXPECT_FALSE(fs::exists(base + "Quest"));
    String renamedTitle;
    ReadGameTitle(ansiFromUtf8(base + "Saga"), renamedTitle);
    EXPECT_EQ(utf8(renamedTitle), "龙之歌");

    // Open it by a double click, then close it and delete it from the open dialog.
    whenShown<TFormProjectOpen>([&](TFormProjectOpen* dialog) {
        TListView* list = dialog->ListView1;
        // The position is taken from the row itself and then moved 4 and 2 pixels inwards, so the
        // double click does not depend on the height of the list's header.
        const TRect row = list->Items()->Item(0)->DisplayRect(drBounds);
        input::doubleClick(list, row.Left + 4, row.Top + 2);
    });
    runAction(main->Action_ProjectOpen);
    ASSERT_TRUE(main->ProjectManager->Opened);
    EXPECT_EQ(utf8(ProjectFolder), base + "Saga/");
    runAction(main->Action_ProjectClose);

    // The answers are used up in order: the first Delete gets No and must leave the folder, the
    // second gets Yes and removes it.
    platform::ScriptedMessageBoxes boxes{platform::IDNO, platform::IDYES};
    whenShown<TFormProjectOpen>([&](TFormProjectOpen* dialog) {
        clickButton(dialog->ButtonDelete);
        EXPECT_TRUE(fs::exists(base + "Saga")) << "No keeps it";
        clickButton(dialog->ButtonDelete);
        EXPECT_TRUE(listRows(dialog->ListView1).empty());
        // The list is empty by now, so OK has nothing to open and must leave the dialog standing;
        // Cancel is then needed to end it.
        clickButton(dialog->ButtonOk);
        EXPECT_EQ(dialog->ModalResult(), mrNone) << "nothing chosen, nothing happens";
        clickButton(dialog->ButtonCancel);
    });
    runAction(main->Action_ProjectOpen);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].text,
              "项目 'Saga' 将被删除。\r删除的项目将无法再次浏览。\r你确定吗？");
    EXPECT_EQ(boxes.shown()[1].buttons, platform::MessageBoxButtons::YesNo);
    EXPECT_EQ(boxes.shown()[1].icon, platform::MessageBoxIcon::Warning);
    EXPECT_FALSE(fs::exists(base + "Saga"));
    EXPECT_FALSE(main->ProjectManager->Opened);
}

TEST_F(ProjectTest, TheNewProjectDialogRefusesNamesItCannotUseAndDeletesNothing) {
    // The subfolder makes an unwanted cleanup visible: if a refused creation emptied or removed
    // Taken, Maps would be missing afterwards.
    fs::create_directories(base + "Taken/Maps");
    struct Case {
        String name;
        const char* box;
    };
    // The first three names have no forbidden character but cannot become a new folder: one exists
    // already, one is empty and one is the parent folder. The others each contain a character that
    // is refused with a message of its own.
    const Case cases[] = {
        {"Taken", "无法创建项目文件夹。"},      {"", "无法创建项目文件夹。"},
        {"..", "无法创建项目文件夹。"},         {"a/b", "文件夹包含无效字符。"},
        {"a\\b", "文件夹包含无效字符。"},       {"say\"hi\"", "文件夹包含无效字符。"},
        {"two\nlines", "文件夹包含无效字符。"}, {"tab\there", "文件夹包含无效字符。"},
        {"a:b", "文件夹包含无效字符。"},        {"what?", "文件夹包含无效字符。"},
        {"a*", "文件夹包含无效字符。"},         {"<a>", "文件夹包含无效字符。"},
        {"a|b", "文件夹包含无效字符。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each call scripts its own boxes, so the count below belongs to this one name.
        const auto boxes = newProject(c.name, "x");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.box);
        EXPECT_EQ(boxes[0].icon, platform::MessageBoxIcon::Error);
        EXPECT_FALSE(main->ProjectManager->Opened);
        EXPECT_EQ(entriesOf(base), (Names{"Taken"})) << "nothing made, nothing deleted";
        EXPECT_EQ(entriesOf(base + "Taken"), (Names{"Maps"}));
    }
}

TEST_F(ProjectTest, AFolderThatCannotBeMadeStopsTheRestAndTheProjectGoesAgain) {
    // A file named like the seventh folder ("Monster") keeps it from being made.
    fs::create_directories(base + "Broken");
    std::ofstream(base + "Broken/Monster") << "in the way";
    CreationWatcher watcher;
    watcher.main = main.get();
    // Takes the place of the window's own handler, which the watcher calls itself. The handler
    // refers to the local watcher, so the watcher has to live until the creation is over.
    main->ProjectManager->OnCreateProject = MethodOf<&CreationWatcher::create>(&watcher);
    // The process works inside the folder that is about to be deleted, so the last check can show
    // that the manager moves it back to the base folder.
    SetCurrentDir(ansiFromUtf8(scratch.path() + "/Broken"));
    // A try block is used because the text of the message is checked as well as the throw.
    try {
        main->ProjectManager->CreateProject("Broken", "x");
        ADD_FAILURE() << "the creation was not refused";
    } catch (const Exception& E) {
        EXPECT_EQ(utf8(E.Message()), "项目创建失败。");
    }
    // Six folders were made before the failure; the seventh entry is the file that was in the way.
    EXPECT_EQ(watcher.seen,
              (Names{"Backdrop", "Battle", "CharSet", "ChipSet", "FaceSet", "GameOver", "Monster"}))
        << "no later folder, no template";
    EXPECT_FALSE(fs::exists(base + "Broken")) << "the half-made project went";
    EXPECT_FALSE(main->ProjectManager->Opened);
    EXPECT_EQ(utf8(ProjectFolder), "");
    EXPECT_EQ(utf8(main->ProjectManager->FolderName), "");
    EXPECT_EQ(currentFolder() + "/", base);
}

TEST_F(ProjectTest, ATemplateThatCannotBeCopiedFailsTheCreation) {
    // A folder where the database goes: the copy of the template database fails.
    fs::create_directories(base + "NoData/Vorn_RT.ldb");
    // The window's own handler is at work here, and the failed copy must end in the same message
    // as the folder that could not be made.
    try {
        main->ProjectManager->CreateProject("NoData", "x");
        ADD_FAILURE() << "the creation was not refused";
    } catch (const Exception& E) {
        EXPECT_EQ(utf8(E.Message()), "项目创建失败。");
    }
    EXPECT_FALSE(fs::exists(base + "NoData"));
    EXPECT_FALSE(main->ProjectManager->Opened);
}

TEST_F(ProjectTest, AFailedCreationDeletesOnlyItsOwnFolderUnderTheBaseFolder) {
    // Names that are no folder of the base folder: the base folder, its parent and whatever
    // the process works in stay whole.
    fs::create_directories(base + "Keep/Vorn_RT.exe");
    fs::create_directories(scratch.path() + "/elsewhere/Keep");
    // Seen from this folder, ".." is the scratch folder and "../elsewhere" is the folder itself. A
    // name wrongly resolved against the working folder would therefore hit the files checked
    // below.
    SetCurrentDir(ansiFromUtf8(scratch.path() + "/elsewhere"));
    // With no handler to fill a project, any change on disk could only come from the manager
    // itself.
    main->ProjectManager->OnCreateProject = nullptr;
    // The empty name and "." stand for the base folder, ".." for its parent, "../elsewhere" leads
    // out of it and "/tmp" is absolute.
    for (const char* name : {"", ".", "..", "../elsewhere", "/tmp"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(main->ProjectManager->CreateProject(name, "x"), Exception);
        EXPECT_TRUE(fs::exists(base + "Keep/Vorn_RT.exe"));
        EXPECT_TRUE(fs::exists(scratch.path() + "/elsewhere/Keep"));
        EXPECT_EQ(utf8(ProjectFolder), "");
    }
}

TEST_F(ProjectTest, TheOpenListShowsOnlyFoldersHoldingTheRuntimeSortedByName) {
    // Three of these belong in the list: one has its runtime's name in another case and one has no
    // title. The others each miss one condition: a hidden folder, one without the runtime, one
    // with only a similar name inside, and a plain file.
    makeProjectLike(base + "Zeta", "Vorn_RT.exe", "最后");
    makeProjectLike(base + "alpha", "vorn_rt.EXE", "第一");
    makeProjectLike(base + "Mid", "Vorn_RT.exe");
    makeProjectLike(base + ".hidden", "Vorn_RT.exe", "x");
    makeProjectLike(base + "NoRuntime", "Vorn_RT.ldb", "x");
    fs::create_directories(base + "Folder/Vorn_RT.exe.old");
    std::ofstream(base + "Vorn_RT.exe") << "a file, not a project";
    whenShown<TFormProjectOpen>([&](TFormProjectOpen* dialog) {
        EXPECT_EQ(utf8(dialog->Caption()), "打开项目");
        // The order ignores case: by bytes, "Mid" and "Zeta" would come before "alpha".
        EXPECT_EQ(listRows(dialog->ListView1), (Names{"alpha|第一", "Mid|未命名", "Zeta|最后"}));
        EXPECT_EQ(utf8(dialog->ListView1->Selected()->Caption()), "alpha");
        EXPECT_EQ(dialog->ListView1->Column(0)->Width(), 88);
        // The second column takes whatever width the first leaves, so the two fill the list
        // exactly.
        EXPECT_EQ(dialog->ListView1->Column(0)->Width() + dialog->ListView1->Column(1)->Width(),
                  dialog->ListView1->ClientWidth());
        EXPECT_EQ(utf8(dialog->DashBox1->Text()), base);
        clickButton(dialog->ButtonCancel);
    });
    runAction(main->Action_ProjectOpen);
    EXPECT_FALSE(main->ProjectManager->Opened);
}

TEST_F(ProjectTest, RenamingOnlyTheTitleRenamesNothingAndATakenNameIsRefused) {
    makeProjectLike(base + "One", "Vorn_RT.exe", "甲");
    makeProjectLike(base + "Two", "Vorn_RT.exe", "乙");
    // Two answers for the two refusals; the third attempt must go through without a box.
    platform::ScriptedMessageBoxes boxes{platform::IDOK, platform::IDOK};
    whenShown<TFormProjectOpen>([&](TFormProjectOpen* dialog) {
        whenShown<TFormProjectRename>([&](TFormProjectRename* rename) {
            rename->OverEdit1->SetText("Two");
            clickButton(rename->ButtonOk);
            // A refusal leaves the dialog open, which is what lets all three attempts run in the
            // same one.
            EXPECT_EQ(rename->ModalResult(), mrNone);
            rename->OverEdit1->SetText("T/wo");
            clickButton(rename->ButtonOk);
            EXPECT_EQ(rename->ModalResult(), mrNone);
            // Back to the project's present name. Its folder exists, but it is the project's own
            // and must not count as taken, so the new title alone is stored.
            rename->OverEdit1->SetText("One");
            rename->OverEdit2->SetText(ansiFromUtf8("丙"));
            clickButton(rename->ButtonOk);
        });
        clickButton(dialog->ButtonRename);
        EXPECT_EQ(listRows(dialog->ListView1), (Names{"One|丙", "Two|乙"}));
        clickButton(dialog->ButtonCancel);
    });
    runAction(main->Action_ProjectOpen);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, "项目文件夹名称无法更改。");
    EXPECT_EQ(boxes.shown()[1].text, "文件夹包含无效字符。");
    EXPECT_EQ(entriesOf(base), (Names{"One", "Two"}));
    // Still only its runtime and its title file: the refused rename moved nothing of One into it.
    EXPECT_EQ(entriesOf(base + "Two"), (Names{"Vorn_RT.exe", "Vorn_RT.ini"})) << "untouched";
}

TEST_F(ProjectTest, ARefusedOpenLeavesNoTraceOfTheProject) {
    makeProjectLike(base + "Quest", "Vorn_RT.exe");
    // A name is stored beforehand so that an untouched setting can be told from one that was
    // cleared or overwritten with Quest.
    SetOpenedProjectFolder("Earlier");
    // Refuses in both ways open to a handler, by clearing Accept or by throwing, and notes the
    // project folder that was set while it ran.
    struct Refuser : TObject {
        bool raise = false;
        std::string folderSeen;
        void open(TObject*, bool& Accept) {
            folderSeen = utf8FromAnsi(ProjectFolder);
            if (raise) {
                throw Exception("damaged");
            }
            Accept = false;
        }
    } refuser;
    main->ProjectManager->OnOpenProject = MethodOf<&Refuser::open>(&refuser);
    for (const bool raise : {false, true}) {
        SCOPED_TRACE(raise);
        refuser.raise = raise;
        // An exception from the handler reaches the caller, while a cleared Accept ends the call
        // quietly; the state left behind must be the same.
        if (raise) {
            EXPECT_THROW(main->ProjectManager->OpenProject("quest"), Exception);
        } else {
            main->ProjectManager->OpenProject("quest");
        }
        // The request was for "quest", yet the folder is set with the spelling found on disk.
        EXPECT_EQ(refuser.folderSeen, base + "Quest/") << "found ignoring case";
        EXPECT_FALSE(main->ProjectManager->Opened);
        EXPECT_EQ(utf8(ProjectFolder), "");
        EXPECT_EQ(utf8(main->ProjectManager->FolderName), "");
        EXPECT_EQ(currentFolder() + "/", base);
        EXPECT_EQ(registryOpenedFolder(), "Earlier");
    }
}

TEST_F(ProjectTest, AProjectThatCannotBeReadIsNotOpenAndKeepsNoData) {
    makeProjectLike(base + "Quest", "Vorn_RT.exe");
    // The window's own handler stays in place here, so the failure comes from really reading a
    // damaged file.
    std::ofstream(base + "Quest/Vorn_RT.lmt") << "no map tree";
    EXPECT_THROW(main->ProjectManager->OpenProject("Quest"), Exception);
    EXPECT_FALSE(main->ProjectManager->Opened);
    EXPECT_EQ(utf8(ProjectFolder), "");
    // Brings the actions up to date: with the failed project gone, opening must be on offer and
    // closing must not.
    Application->Idle();
    EXPECT_FALSE(main->Action_ProjectClose->Enabled());
    EXPECT_TRUE(main->Action_ProjectOpen->Enabled());
}

TEST_F(ProjectTest, TheBaseFolderDialogTakesAnExistingAbsoluteFolder) {
    fs::create_directories(scratch.path() + "/games/more");
    whenShown<TFormProjectNew>([&](TFormProjectNew* dialog) {
        whenShown<TFormProjectBasePath>([&](TFormProjectBasePath* chooser) {
            EXPECT_EQ(utf8(chooser->Caption()), "项目路径");
            EXPECT_EQ(utf8(chooser->Edit1->Text()), scratch.path()) << "the tree's folder";
            EXPECT_TRUE(chooser->ButtonOk->Enabled());
            // None of these may be accepted: "games" exists in the scratch folder but is a
            // relative name, the second is absolute but does not exist, and the last is empty.
            for (const std::string& text :
                 {std::string("games"), scratch.path() + "/none", std::string("")}) {
                chooser->Edit1->SetText(ansiFromUtf8(text));
                EXPECT_FALSE(chooser->ButtonOk->Enabled()) << text;
            }
            // The ".." is resolved when the folder is taken: "games/more/.." becomes "games/" in
            // the box and in the stored setting.
            chooser->Edit1->SetText(ansiFromUtf8(scratch.path() + "/games/more/.."));
            EXPECT_TRUE(chooser->ButtonOk->Enabled());
            clickButton(chooser->ButtonOk);
        });
        input::doubleClick(dialog->DashBox1, 5, 5);
        EXPECT_EQ(utf8(dialog->DashBox1->Text()), scratch.path() + "/games/");
        clickButton(dialog->ButtonOk);
    });
    runAction(main->Action_ProjectNew);
    String stored;
    GetProjectBasePath(stored);
    EXPECT_EQ(utf8(stored), scratch.path() + "/games/");
    ASSERT_TRUE(main->ProjectManager->Opened);
    // The proposed name was left as it stood, so Project1 must be made under the newly chosen base
    // folder and not under the old one.
    EXPECT_EQ(utf8(ProjectFolder), scratch.path() + "/games/Project1/");
}

/** Saves a picture of the dialog as it shows now to the build's artefacts. */
void savePicture(TForm* Dialog, const char* Name) {
    // Lets pending layout and painting finish, so that the picture shows the dialog complete.
    processEvents();
    fs::create_directories(QUESTLOOM_ARTEFACT_DIR);
    const std::string file = std::string(QUESTLOOM_ARTEFACT_DIR) + "/" + Name;
    EXPECT_TRUE(Dialog->widget()->grab().toImage().save(QString::fromStdString(file))) << file;
}

// Pictures of the four dialogs as a user sees them, for a person to look at.
TEST_F(ProjectTest, PicturesOfTheProjectDialogs) {
    makeProjectLike(base + "Dragon", "Vorn_RT.exe", "龙之旅");
    makeProjectLike(base + "Castle", "Vorn_RT.exe", "城堡");
    // Has no title, so the picture of the list also shows the title used in its place.
    makeProjectLike(base + "Forest", "Vorn_RT.exe");
    whenShown<TFormProjectNew>([&](TFormProjectNew* dialog) {
        savePicture(dialog, "project-new.png");
        whenShown<TFormProjectBasePath>([&](TFormProjectBasePath* chooser) {
            savePicture(chooser, "project-base-folder.png");
            // Each dialog is cancelled from the innermost outwards, so the pictures are taken
            // without making, renaming or opening a project.
            clickButton(chooser->ButtonCancel);
        });
        input::doubleClick(dialog->DashBox1, 5, 5);
        clickButton(dialog->ButtonCancel);
    });
    runAction(main->Action_ProjectNew);
    whenShown<TFormProjectOpen>([&](TFormProjectOpen* dialog) {
        savePicture(dialog, "project-open.png");
        whenShown<TFormProjectRename>([&](TFormProjectRename* rename) {
            savePicture(rename, "project-rename.png");
            clickButton(rename->ButtonCancel);
        });
        clickButton(dialog->ButtonRename);
        clickButton(dialog->ButtonCancel);
    });
    runAction(main->Action_ProjectOpen);
}

} // namespace
