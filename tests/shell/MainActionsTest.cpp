// What the main window's actions do: saving and reverting maps, the test-play options, help,
// the project folder and the about box; and errors that reach the message loop.

#include "ShellTestSupport.h"
#include "WidgetInput.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "foundation/RuntimeData.h"
#include "platform/SystemEntries.h"
#include "platform/widgets/MessageBox.h"
#include "shell/AboutBox.h"
#include "shell/Splash.h"
#include "shell/VorneditMain.h"
#include "vcl/core/AnsiText.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Icon.h"
#include "vcl/graphics/Picture.h"
#include "vcl/widgets/ActionList.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/PaintBox.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/Timer.h"

#include <QTimer>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using shell_testing::MainWindowTest;

// Reads the project's file into a map of its own instead of asking the editor's open map, so a
// change shows up here only once it has been saved.
int projectChip(int X, int Y) {
    TVekMap map(1);
    map.LoadFromProject(1);
    return map.LowerLayer.GetChip(X, Y);
}

// A save has to do three things together: put the edited chip into the project's file, clear the
// modified state and leave no working copy behind. The cursor must be back at its default as well.
TEST_F(MainWindowTest, SavingMovesTheEditedMapIntoTheProject) {
    openProject();
    editOpenMap();
    runAction(main->Action_MapSave);
    EXPECT_EQ(projectChip(3, 4), 5010);
    EXPECT_FALSE(main->MapsModified());
    EXPECT_FALSE(fs::exists(main->TempMapFolder + "/Map0001.lmu"));
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(MainWindowTest, RevertingAsksThenDropsTheWorkingCopies) {
    openProject();
    editOpenMap();
    // Saving first gives the project's file a known chip, 5010. The 5020 set next reaches only the
    // open map and the working copy, so the two numbers tell later which of them was read.
    runAction(main->Action_MapSave);
    main->Map->LowerLayer.SetChip(3, 4, 5020);
    main->Map->SaveToTemp(1);
    // The change is made by hand, so the tree entry has to be marked as well; the question and
    // MapsModified are then tested against a map that counts as changed.
    main->MapTree->FindItem(1)->Modified = 1;
    {
        // The block ends this set of scripted answers before the next one is made. After No
        // everything must be as it was, so the map still counts as modified.
        platform::ScriptedMessageBoxes boxes{platform::IDNO};
        runAction(main->Action_MapRevert);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, "您将失去所有未保存的更改\r你确定吗？");
        EXPECT_EQ(boxes.shown()[0].buttons, platform::MessageBoxButtons::YesNo);
        EXPECT_TRUE(main->MapsModified());
    }
    platform::ScriptedMessageBoxes boxes{platform::IDYES};
    runAction(main->Action_MapRevert);
    EXPECT_FALSE(main->MapsModified());
    EXPECT_FALSE(fs::exists(main->TempMapFolder + "/Map0001.lmu"));
    EXPECT_EQ(projectChip(3, 4), 5010);
    EXPECT_EQ(main->Map->LowerLayer.GetChip(3, 4), 5010) << "the open map is read afresh";
    EXPECT_EQ(utf8FromAnsi(main->MapTree->FindItem(0)->Name), "试作") << "the game title";
}

TEST_F(MainWindowTest, TheTestPlayOptionsToggleAndAreKeptWhenTheEditorEnds) {
    SetFullScreenFlag(true);
    SetShowTitleFlag(false);
    destroyMainWindow();
    // The new window starts with full screen on and the title off. Both are then toggled, which
    // swaps the pair, so an option stored under the other's flag would be noticed.
    main.reset(TFormVekMain::Create(nullptr));
    EXPECT_TRUE(main->Action_GameFullScreen->Checked());
    EXPECT_FALSE(main->Action_GameShowTitle->Checked());
    openProject();
    runAction(main->Action_GameFullScreen);
    runAction(main->Action_GameShowTitle);
    // Toggling changes the option and the action's check at once, while the stored flag keeps its
    // old value until the window is destroyed.
    EXPECT_FALSE(main->FullScreenOption);
    EXPECT_TRUE(main->ShowTitleOption);
    EXPECT_FALSE(main->Action_GameFullScreen->Checked());
    EXPECT_TRUE(main->Action_GameShowTitle->Checked());
    EXPECT_TRUE(GetFullScreenFlag()) << "stored only when the editor ends";
    destroyMainWindow();
    EXPECT_FALSE(GetFullScreenFlag());
    EXPECT_TRUE(GetShowTitleFlag());
}

TEST_F(MainWindowTest, HelpOpensTheContentsOfTheProgramsHelpFile) {
    struct Request {
        std::string file;
        unsigned command = 0;
        // Starts at 1 because 0 is the value expected from the call: a handler that was never
        // reached could not pass the check by accident.
        uintptr_t data = 1;
    } request;
    const auto previous = platform::setHelpHandler(
        [&](void*, const std::string& file, unsigned command, uintptr_t data) {
            request = {file, command, data};
            return true;
        });
    runAction(main->Action_HelpContents);
    // The handler refers to the local request, so the previous one is put back before this test
    // returns.
    platform::setHelpHandler(previous);
    EXPECT_EQ(request.command, platform::HelpFinder);
    EXPECT_EQ(request.data, 0u);
    // Only the file name is compared, as the folder depends on where the test program lies.
    EXPECT_EQ(fs::path(request.file).filename(), "shell_tests.hlp");
}

TEST_F(MainWindowTest, ShowingTheProjectFolderGoesToTheExtensionLibrary) {
    // Static storage lets the lambda count without capturing anything, and only a lambda without
    // captures converts to a plain function pointer.
    static int calls = 0;
    SetShowInExplorerEntry([] { ++calls; });
    openProject();
    runAction(main->Action_ShowInExplorer);
    // With no entry set the action must do nothing, so the second run leaves the count at 1.
    SetShowInExplorerEntry(nullptr);
    runAction(main->Action_ShowInExplorer);
    EXPECT_EQ(calls, 1);
}

TEST_F(MainWindowTest, TheAboutBoxShowsTheSplashPictureAndClosesWithOk) {
    FormSplash = TFormSplash::Create(nullptr);
    FormSplash->Show();
    EXPECT_EQ(FormSplash->ClientWidth(), 512);
    EXPECT_EQ(FormSplash->ClientHeight(), 256);
    EXPECT_EQ(FormSplash->ImageSplash->Picture()->Width(), 512);
    EXPECT_EQ(FormSplash->Timer1->Interval(), 2500u);
    // The handler is called directly, which spares the test the timer's 2500 milliseconds.
    FormSplash->Timer1Timer(FormSplash->Timer1);
    EXPECT_FALSE(FormSplash->Visible()) << "the timer hides the splash window";

    bool checked = false;
    // This is queued before the action runs because runAction does not return until the about box
    // is closed. The callback runs inside the box's own message loop and its last step, the click
    // on OK, ends that loop.
    QTimer::singleShot(0, [&] {
        auto* box = dynamic_cast<TFormAboutBox*>(Screen->ActiveCustomForm());
        ASSERT_NE(box, nullptr);
        // A failed ASSERT leaves only the lambda, not the test. The flag shows the test afterwards
        // that the box was found and its checks were reached.
        checked = true;
        EXPECT_EQ(utf8FromAnsi(box->Caption()), "Questloom Ver 1.12");
        EXPECT_EQ(box->ClientWidth(), 513);
        EXPECT_EQ(box->ClientHeight(), 388);
        EXPECT_EQ(box->ImageSplash->Picture()->Width(), 512);
        EXPECT_EQ(box->ImageSplash->Picture()->Height(), 256);
        EXPECT_EQ(box->ImageIcon->Picture()->Width(), 32);
        EXPECT_EQ(box->Owner(), main.get());
        input::click(box->ButtonOk, 10, 10);
    });
    runAction(main->Action_HelpAbout);
    EXPECT_TRUE(checked);
    delete FormSplash;
    FormSplash = nullptr;
}

TEST_F(MainWindowTest, AnErrorReachingTheMessageLoopIsShownAndTheEditorGoesOn) {
    platform::ScriptedMessageBoxes boxes{platform::IDOK};
    try {
        throw EFOpenError("无法打开文件 Map0009.lmu"_ansi);
    } catch (...) {
        // Only the sender is passed, so the error has to be the one being handled at this moment;
        // the call belongs inside the catch block.
        Application->HandleException(main.get());
    }
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "无法打开文件 Map0009.lmu");
    EXPECT_EQ(boxes.shown()[0].icon, platform::MessageBoxIcon::Error);
    EXPECT_FALSE(Application->Terminated());
    EXPECT_FALSE(KeepWorkFolderAtExit());
}

TEST(StartupChecks, TheDisplayNeedsHighColourAnd800By600) {
    // Colour depth is planes times bits and must reach 16: 2 planes of 8 bits pass, 1 plane of 15
    // does not. Width and height are each tested at the limit and one pixel below it, so 799 x 600
    // and 800 x 599 both fail.
    struct Case {
        int planes, bits, width, height;
        bool enough;
    };
    const Case cases[] = {
        {1, 16, 800, 600, true},   {2, 8, 1024, 768, true},  {1, 15, 1024, 768, false},
        {1, 8, 1920, 1080, false}, {1, 32, 799, 600, false}, {1, 32, 800, 599, false},
        {1, 24, 1280, 1024, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayIsSufficient(c.planes, c.bits, c.width, c.height), c.enough)
            << c.planes << " x " << c.bits << " bits, " << c.width << " x " << c.height;
    }
    // The tests' offscreen screen is good enough, and their program has its Basekit and its
    // archiver library beside it.
    EXPECT_EQ(StartupRefusal(), nullptr);
}

} // namespace
