// Which actions the main window offers with no project and with one open, and the edit mode,
// scale and tool a project opens in.

#include "ShellTestSupport.h"
#include "WidgetInput.h"
#include "foundation/MenuButton.h"
#include "foundation/Routines.h"
#include "foundation/RuntimeData.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/IniFile.h"
#include "vcl/widgets/ActionList.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/StatusBar.h"

#include <Qt>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using shell_testing::MainWindowTest;
using Names = std::vector<std::string>;

// The names of the actions (without "Action_") in list order that have the state asked for.
Names actionsWhere(TFormVekMain* Main, bool (TCustomAction::*State)() const) {
    // State is a pointer to a const member function, so one walk over the list serves both the
    // enabled and the checked state. The names keep the order of the action list, which the tests'
    // comparisons depend on.
    Names names;
    for (int i = 0; i < Main->ActionList->ActionCount(); ++i) {
        auto* action = static_cast<TAction*>(Main->ActionList->Actions(i));
        if ((action->*State)()) {
            // Dropping seven characters takes off "Action_", so Action_MapSave is listed as
            // MapSave. An action in this list whose name lacks that prefix would come out cut in
            // the wrong place.
            names.push_back(action->Name().substr(7));
        }
    }
    return names;
}

// The actions the enable rules leave enabled once the application was idle.
Names enabledActions(TFormVekMain* Main) {
    // The pass has to come before the states are read, so that what a test has just done, such as
    // opening or closing a project, is already reflected in them.
    Application->Idle();
    return actionsWhere(Main, &TCustomAction::Enabled);
}

// No idle pass is run here, unlike in enabledActions, so a test that calls this straight after a
// command reads the checks as that command left them.
Names checkedActions(TFormVekMain* Main) {
    return actionsWhere(Main, &TCustomAction::Checked);
}

TEST_F(MainWindowTest, WithNoProjectOnlyNewOpenExitHelpAndAboutAreOffered) {
    // Names is a vector, so the comparison is exact: an extra action, a missing one or a different
    // order in the action list fails it. The call also runs the idle pass that the button and menu
    // checks below rely on.
    EXPECT_EQ(enabledActions(main.get()),
              (Names{"ProjectNew", "ProjectOpen", "Exit", "HelpContents", "HelpAbout"}));
    // The buttons and menu entries show their actions' state.
    auto* undo = static_cast<TMenuButton*>(main->FindComponent("MenuButton22"));
    auto* pen = static_cast<TMenuButton*>(main->FindComponent("MenuButton25"));
    auto* projectNew = static_cast<TMenuButton*>(main->FindComponent("MenuButton1"));
    EXPECT_FALSE(undo->Enabled());
    EXPECT_FALSE(pen->Enabled());
    EXPECT_TRUE(projectNew->Enabled());
    EXPECT_FALSE(static_cast<TMenuItem*>(main->FindComponent("Menu_MapSave"))->Enabled());
    EXPECT_TRUE(static_cast<TMenuItem*>(main->FindComponent("Menu_HelpAbout"))->Enabled());
}

TEST_F(MainWindowTest, AnOpenProjectOffersItsCommandsAndSavingOnceAMapChanged) {
    openProject();
    // New and open are not in this list, since they are offered only while no project is open.
    // MapSave and MapRevert wait for a changed map, and MapToolUndo is absent both here and after
    // the edit below.
    const Names open{"ProjectClose",   "ProjectPack",     "ShowInExplorer", "Exit",
                     "MapModeLayer1",  "MapModeLayer2",   "MapModeEvent",   "MapScale1",
                     "MapScale2",      "MapScale3",       "MapScale4",      "ToolDataBase",
                     "ToolMaterial",   "ToolSelectMusic", "ToolFind",       "GameTestPlay",
                     "GameFullScreen", "GameShowTitle",   "HelpContents",   "HelpAbout",
                     "MapToolSelect",  "MapToolZoom",     "MapToolPen",     "MapToolRect",
                     "MapToolEllipse", "MapToolSeedFill"};
    EXPECT_EQ(enabledActions(main.get()), open);
    // A project opens in the lower layer at full scale with the pen; the full-screen option
    // is on by default.
    EXPECT_EQ(checkedActions(main.get()),
              (Names{"MapModeLayer1", "MapScale1", "GameFullScreen", "MapToolPen"}));

    editOpenMap();
    Names modified = open;
    // Position 4 lies just after Exit and before MapModeLayer1, which is where the two actions
    // stand in the action list.
    modified.insert(modified.begin() + 4, {"MapSave", "MapRevert"});
    EXPECT_EQ(enabledActions(main.get()), modified);

    // Closing the project takes everything back.
    main->ProjectManager->CloseProject();
    EXPECT_EQ(enabledActions(main.get()),
              (Names{"ProjectNew", "ProjectOpen", "Exit", "HelpContents", "HelpAbout"}));
}

TEST_F(MainWindowTest, TheEventModeTakesTheDrawingToolsAwayAndTheKeysSwitchModes) {
    openProject();
    main->SetFocus();
    input::key(main.get(), Qt::Key_F7);
    EXPECT_EQ(checkedActions(main.get()),
              (Names{"MapModeEvent", "MapScale1", "GameFullScreen", "MapToolPen"}));
    const Names enabled = enabledActions(main.get());
    // The pen is still checked in the list above although it must not be enabled here: the event
    // mode takes the tools away without forgetting which one was chosen.
    for (const char* tool : {"MapToolUndo", "MapToolSelect", "MapToolZoom", "MapToolPen",
                             "MapToolRect", "MapToolEllipse", "MapToolSeedFill"}) {
        EXPECT_EQ(std::find(enabled.begin(), enabled.end(), tool), enabled.end()) << tool;
    }
    EXPECT_EQ(main->MapEditMode(), 2);

    input::key(main.get(), Qt::Key_F6);
    EXPECT_EQ(main->MapEditMode(), 1);
    const Names upper = enabledActions(main.get());
    EXPECT_NE(std::find(upper.begin(), upper.end(), "MapToolRect"), upper.end());
    input::key(main.get(), Qt::Key_F5);
    EXPECT_EQ(main->MapEditMode(), 0);
}

TEST_F(MainWindowTest, AProjectOpensInTheModeAndScaleItWasLeftIn) {
    openProject();
    // The fields mode and zoom are what the settings file holds, the rest is what opening must
    // make of it. The scale halves with each zoom step: 32, 16, 8, 4. The last row, 7 and -1, is
    // out of range on both values and must open like 0 and 0.
    struct Case {
        int mode;
        int zoom;
        const char* modeAction;
        const char* scaleAction;
        const char* modeName;
        int scale;
    };
    const Case cases[] = {
        {0, 0, "MapModeLayer1", "MapScale1", "下层元件", 32},
        {1, 1, "MapModeLayer2", "MapScale2", "上层元件", 16},
        {2, 2, "MapModeEvent", "MapScale3", "事件编辑", 8},
        {0, 3, "MapModeLayer1", "MapScale4", "下层元件", 4},
        {7, -1, "MapModeLayer1", "MapScale1", "下层元件", 32},
    };
    for (const Case& c : cases) {
        // Both values go into one number for the failure message: mode 2 with zoom 2 is traced as
        // 22, mode 7 with zoom -1 as 69.
        SCOPED_TRACE(c.mode * 10 + c.zoom);
        main->ProjectManager->CloseProject();
        {
            // The block ends the TIniFile before the project is opened again, so both values are
            // in place when the project's settings are read.
            TIniFile ini(projectFolder() + ProjectSettingsFileName);
            ini.WriteInteger(ProjectSettingsSection, "MapEditMode", c.mode);
            ini.WriteInteger(ProjectSettingsSection, "MapEditZoom", c.zoom);
        }
        main->ProjectManager->OpenProject("Project1");
        EXPECT_TRUE(main->ProjectManager->Opened);
        EXPECT_EQ(checkedActions(main.get()),
                  (Names{c.modeAction, c.scaleAction, "GameFullScreen", "MapToolPen"}));
        EXPECT_EQ(utf8FromAnsi(main->StatusBar->Panels()->Items(1)->Text()), c.modeName);
        EXPECT_EQ(main->MapScale(), c.scale);
    }
}

} // namespace
