// What happens when the editor is about to close: the save question's three answers, what is
// written whatever the answer, and a save that fails.

#include "ShellTestSupport.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "foundation/Routines.h"
#include "foundation/RuntimeData.h"
#include "media/Sonvex.h"
#include "platform/widgets/MessageBox.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/IniFile.h"
#include "vcl/widgets/ActionList.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using shell_testing::MainWindowTest;

class CloseQueryTest : public MainWindowTest {
protected:
    std::string projectFile(const std::string& Name) const { return projectFolder() + Name; }
    std::string workingCopy() const { return main->TempMapFolder + "/Map0001.lmu"; }
    /** The chip at (3, 4) of the lower layer in the project's file of MAP0001. */
    int savedChip() const {
        TVekMap map(1);
        map.LoadFromProject(1);
        return map.LowerLayer.GetChip(3, 4);
    }
    int settingsValue(const char* Name) const {
        TIniFile ini(ProjectFolder + ProjectSettingsFileName);
        return ini.ReadInteger(ProjectSettingsSection, Name, -1);
    }
    bool audioEngineLives() const { return SonvexStopSounds() != 0; }
    /** The close as the window's close box asks it. */
    bool mayClose() {
        bool canClose = false;
        main->FormCloseQuery(main.get(), canClose);
        return canClose;
    }
};

TEST_F(CloseQueryTest, WithNoProjectOpenNothingIsAskedOrWritten) {
    platform::ScriptedMessageBoxes boxes;
    EXPECT_TRUE(mayClose());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(fs::exists("Vorn_RT.ini")) << "no settings file in the current folder";
    EXPECT_FALSE(audioEngineLives()) << "the engine goes once the close is accepted";
}

TEST_F(CloseQueryTest, TheSaveQuestionSavesDiscardsOrKeepsTheEditorOpen) {
    struct Case {
        const char* name;
        int answer;
        bool closes;
        bool saved;
    };
    const Case cases[] = {
        {"Yes", platform::IDYES, true, true},
        {"No", platform::IDNO, true, false},
        {"Cancel", platform::IDCANCEL, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        openProject();
        // The editor was left in the upper layer at a quarter of the scale.
        runAction(main->Action_MapModeLayer2);
        runAction(main->Action_MapScale3);
        editOpenMap();
        const auto treeWritten = fs::last_write_time(projectFile("Vorn_RT.lmt"));

        platform::ScriptedMessageBoxes boxes{c.answer};
        EXPECT_EQ(mayClose(), c.closes);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, "您确定要保存吗？");
        EXPECT_EQ(boxes.shown()[0].caption, "Questloom");
        EXPECT_EQ(boxes.shown()[0].buttons, platform::MessageBoxButtons::YesNoCancel);
        EXPECT_EQ(boxes.shown()[0].icon, platform::MessageBoxIcon::Warning);

        EXPECT_EQ(savedChip() == 5010, c.saved);
        EXPECT_EQ(main->MapsModified(), !c.saved);
        if (!c.saved) {
            EXPECT_EQ(fs::last_write_time(projectFile("Vorn_RT.lmt")), treeWritten)
                << "the map tree file is not written";
        }
        EXPECT_EQ(audioEngineLives(), !c.closes);
        // Whatever the answer, the mode and the scale are kept for the next opening.
        EXPECT_EQ(settingsValue("MapEditMode"), 1);
        EXPECT_EQ(settingsValue("MapEditZoom"), 2);
    }
}

TEST_F(CloseQueryTest, WithNothingChangedTheTreeIsWrittenWithoutAQuestion) {
    openProject();
    runAction(main->Action_MapModeEvent);
    main->MapTree->FindItem(1)->Expanded = 1;
    platform::ScriptedMessageBoxes boxes;
    EXPECT_TRUE(mayClose());
    EXPECT_TRUE(boxes.shown().empty());
    TVekMapTree tree;
    tree.LoadFromFile();
    EXPECT_EQ(tree.FindItem(1)->Expanded, 1);
    EXPECT_EQ(settingsValue("MapEditMode"), 2);
    EXPECT_EQ(settingsValue("MapEditZoom"), 0);
}

// A project folder the map cannot be written to (here the map's file is a folder): the save
// fails, the editor says why and stays open, and the working copy stays where it is.
TEST_F(CloseQueryTest, ASaveThatFailsKeepsTheEditorOpenAndTheWorkingCopy) {
    openProject();
    editOpenMap();
    fs::remove(projectFile("Map0001.lmu"));
    fs::create_directory(projectFile("Map0001.lmu"));

    platform::ScriptedMessageBoxes boxes{platform::IDYES, platform::IDOK};
    EXPECT_FALSE(mayClose());
    ASSERT_EQ(boxes.shown().size(), 2u);
    const std::string& said = boxes.shown()[1].text;
    EXPECT_EQ(said.rfind("地图资料无法保存，编辑器将保持开启。\r", 0), 0u) << said;
    EXPECT_NE(said.find("Map0001.lmu"), std::string::npos) << said;
    EXPECT_EQ(boxes.shown()[1].icon, platform::MessageBoxIcon::Error);
    EXPECT_TRUE(main->MapsModified());
    EXPECT_TRUE(fs::is_regular_file(workingCopy()));
    EXPECT_TRUE(audioEngineLives());

    // Ending the editor now would lose nothing: once the folder is writable again, Yes saves.
    fs::remove(projectFile("Map0001.lmu"));
    platform::ScriptedMessageBoxes again{platform::IDYES};
    EXPECT_TRUE(mayClose());
    EXPECT_EQ(savedChip(), 5010);
    EXPECT_FALSE(fs::exists(workingCopy()));
}

// The settings file alone may fail without keeping the editor open.
TEST_F(CloseQueryTest, ASettingsFileThatCannotBeWrittenDoesNotStopTheClose) {
    openProject();
    editOpenMap();
    fs::remove(projectFile("Vorn_RT.ini"));
    fs::create_directory(projectFile("Vorn_RT.ini"));
    platform::ScriptedMessageBoxes boxes{platform::IDYES};
    EXPECT_TRUE(mayClose());
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(savedChip(), 5010);
}

TEST_F(CloseQueryTest, TheExitCommandClosesTheWindowThroughTheQuestion) {
    openProject();
    editOpenMap();
    main->Show();
    {
        platform::ScriptedMessageBoxes boxes{platform::IDCANCEL};
        runAction(main->Action_Exit);
        EXPECT_TRUE(main->Visible());
    }
    platform::ScriptedMessageBoxes boxes{platform::IDNO};
    runAction(main->Action_Exit);
    EXPECT_FALSE(main->Visible());
    // The map's changes were discarded: the next start finds the project's own file.
    EXPECT_NE(savedChip(), 5010);
}

// The work folder's Vorn_TEMP starts empty and goes with the main window.
TEST_F(CloseQueryTest, TheMapWorkFolderLivesAsLongAsTheMainWindow) {
    const std::string temp = main->TempMapFolder;
    EXPECT_EQ(temp, shell_testing::workFolder() + "Vorn_TEMP");
    EXPECT_TRUE(fs::is_directory(temp));
    EXPECT_TRUE(fs::is_empty(temp));
    openProject();
    editOpenMap();
    main->Map->SaveToTemp(1);
    destroyMainWindow();
    EXPECT_FALSE(fs::exists(temp));
}

} // namespace
