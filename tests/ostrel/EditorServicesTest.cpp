/*
 * Exercises what the library does for the editor around the open project: folder captions, the
 * paste warning, opening the project folder, reading the game title, and passing on a change of
 * the map's events. Message boxes are answered from a script and the desktop is a fake, so nothing
 * waits for a user. ProjectFolder, the extension slot and the main form are shared by the whole
 * process, so they are cleared or put back after use.
 */
#include "FakeDesktop.h"
#include "OstrelTestSupport.h"
#include "ScratchFolder.h"
#include "foundation/RuntimeData.h"
#include "hookbridge/ExtensionSlots.h"
#include "hookbridge/FormPatches.h"
#include "ostrel/EditorAccess.h"
#include "ostrel/ProjectFolderServices.h"
#include "platform/widgets/MessageBox.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/StringList.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Form.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace ostrel;

namespace {

class EditorServices : public ::testing::Test {
protected:
    void SetUp() override { useTestHost(); }
    // A folder left set here would reach the next test, and the title test starts by expecting an
    // empty one.
    void TearDown() override { ProjectFolder.clear(); }
    testing_support::ScratchFolder scratch;
};

TEST_F(EditorServices, CutsTheCaptionOffAMaterialFolderEntry) {
    struct Case {
        String entry;
        String folder;
    };
    // The cut falls at the first blank: an entry without one stays whole, and a leading blank
    // leaves nothing.
    const Case cases[] = {
        {"Battle2 战斗动画2"_ansi, "Battle2"},
        {"Battle2", "Battle2"},
        {" leading", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The cut works in place through the pointer, so it gets a copy of the constant case.
        String text = c.entry;
        CutFolderCaption(&text);
        EXPECT_EQ(text, c.folder);
    }
}

TEST_F(EditorServices, AsksBeforePastingCommandsOfTheOtherKind) {
    // The answers are used up in order: Yes makes the first call true, No makes the second false.
    platform::ScriptedMessageBoxes boxes({platform::IDYES, platform::IDNO});
    EXPECT_TRUE(AskScriptPaste());
    EXPECT_FALSE(AskScriptPaste());
    ASSERT_EQ(boxes.shown().size(), 2u);
    const platform::MessageBoxRequest& box = boxes.shown()[0];
    EXPECT_EQ(box.caption, "Questloom");
    EXPECT_EQ(box.buttons, platform::MessageBoxButtons::YesNo);
    EXPECT_EQ(box.icon, platform::MessageBoxIcon::Warning);
    // A search backwards from position 0 can match at the very start alone, so this tests the
    // prefix.
    EXPECT_EQ(box.text.rfind("Warning: You are trying to paste event commands", 0), 0u);
    EXPECT_NE(box.text.find("Are you sure?\r\n\r\nChoose \"Yes\" to ignore this warning and copy "
                            "all data.\r\nChoose \"No\" to remove all unsupported event "
                            "commands from the pasted event script."),
              std::string::npos);
}

TEST_F(EditorServices, OpensTheProjectFolderOrSaysWhyNot) {
    FakeDesktop desktop(scratch.path());
    {
        // ProjectFolder is still empty here, which makes the opening fail. The inner block ends
        // this script before the next one is set up.
        platform::ScriptedMessageBoxes boxes({platform::IDOK});
        ShowProjectFolder();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text,
                  "Opening project folder failed!\r\nNo such file or directory");
        EXPECT_EQ(boxes.shown()[0].icon, platform::MessageBoxIcon::Warning);
    }
    ProjectFolder = ansiFromUtf8(scratch.path() + "/");
    // No answer is scripted, since a successful opening must show no box.
    platform::ScriptedMessageBoxes none;
    ShowProjectFolder();
    EXPECT_EQ(desktop.opened(), (std::vector<std::string>{scratch.path() + "/"}));
    EXPECT_TRUE(none.shown().empty());
}

TEST_F(EditorServices, ReadsTheOpenProjectsGameTitle) {
    EXPECT_EQ(GetProjectFolder(), "");
    EXPECT_EQ(GetProjectGameTitle(), "");
    ProjectFolder = ansiFromUtf8(scratch.path() + "/");
    EXPECT_EQ(GetProjectFolder(), scratch.path() + "/");
    // A project without its ini file is called Untitled, whereas no project at all gives an empty
    // title.
    EXPECT_EQ(GetProjectGameTitle(), "Untitled");
    // The four title bytes are not valid UTF-8, so a conversion on the way would change them and
    // fail the comparison below.
    std::ofstream(scratch.file("vorn_rt.INI")) << "[Vorn_RT]\r\nGameTitle=\xd3\xce\xcf\xb7\r\n";
    EXPECT_EQ(GetProjectGameTitle(), "\xd3\xce\xcf\xb7") << "the title's own bytes";

    SetProductTitles("\xd3\xce\xcf\xb7");
    EXPECT_EQ(Application->Title(), "\xd3\xce\xcf\xb7");
    EXPECT_EQ(GetMainFormHandle(), 0u);
    EXPECT_EQ(GetEditorVersion(), NoVersion) << "the test program carries no version";
}

// The material manager reads a clicked folder entry through the library.
TEST_F(EditorServices, TheMaterialManagerOpensTheFolderOfAnEntry) {
    ExtensionSlots.MaterialBaseGetRealFolderName = &CutFolderCaption;
    TStringList list;
    list.Add("Battle2 战斗动画2"_ansi);
    list.Add("Music");
    String text;
    GetMaterialFolderItem(&list, 0, text);
    EXPECT_EQ(text, "Battle2");
    GetMaterialFolderItem(&list, 1, text);
    EXPECT_EQ(text, "Music");
    ExtensionSlots.MaterialBaseGetRealFolderName = nullptr;
}

/** The map editor's published handler, as the hook calls it. */
class TMapEditorWatcher : public TObject {
    VCL_CLASS(TMapEditorWatcher, TObject)
public:
    std::vector<std::string> log;
    // A wrong Sender is logged with a question mark, so the final comparison checks both the order
    // of the calls and what they were given.
    void EventsChanged(TObject* Sender) { log.push_back(Sender == this ? "events" : "events ?"); }
};

/** The main window's published handler of the status bar. */
class TStatusWindow : public TForm {
    VCL_CLASS(TStatusWindow, TForm)
public:
    TStatusWindow() : TForm(nullptr, TCreateNew{}) {}
    TMapEditorWatcher* mapEditor = nullptr;
    void MapCursorMoved(TObject* Sender) {
        mapEditor->log.push_back(Sender == mapEditor ? "status" : "status ?");
    }
};

// Publishing makes a method findable by its name at run time. The hook needs that, because it
// cannot know classes declared inside this test.
VCL_PUBLISH(TMapEditorWatcher, "EditorServicesTest") {
    VCL_METHOD(EventsChanged);
}
VCL_PUBLISH(TStatusWindow, "EditorServicesTest") {
    VCL_METHOD(MapCursorMoved);
}

TEST_F(EditorServices, AChangeOfTheMapsEventsReachesTheStatusBar) {
    TMapEditorWatcher mapEditor;
    auto* mainWindow = new TStatusWindow;
    mainWindow->mapEditor = &mapEditor;
    TCustomForm* savedMain = Application->MainForm();
    Application->SetMainForm(mainWindow);
    // The nullptr given here does not become the Sender: both handlers must receive the map
    // editor, its own first and the main window's after it.
    MapEventsChangedHook (&mapEditor)(nullptr);
    // The former main form goes back before the delete, so that Application does not keep a
    // pointer to a freed window.
    Application->SetMainForm(savedMain);
    delete mainWindow;
    EXPECT_EQ(mapEditor.log, (std::vector<std::string>{"events", "status"}));
}

} // namespace
