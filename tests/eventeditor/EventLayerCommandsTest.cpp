/*
 * Runs the event layer's commands against a small form that acts as their map view. Menu choices
 * and keys go to TEventLayerCommands, which calls back through TMapEventView, and the form records
 * those calls in order. EventsChanged also rebuilds the form's event map, so cell values read
 * afterwards show what a command did to the map and the tree. The fixture links form and commands
 * to each other and answers each popup menu with a choice set beforehand, so no menu waits for a
 * user. The menu states are also checked on their own, from cell values.
 */
#include "eventeditor/EventLayerCommands.h"

#include "FormResources_eventeditor_manager_tests.h"
#include "MapEventFixture.h"
#include "MapTestSupport.h"
#include "OwnedObject.h"
#include "PictureResources_questloom_data.h"
#include "data/MapEditUtils.h"
#include "eventeditor/EventManagerDialogs.h"
#include "eventeditor/MapEventClipboard.h"
#include "platform/gui/Clipboard.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/VirtualKeys.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A cell value that marks the party's start, where an ordinary event would give its ID.
constexpr Integer party = TVekEventManager::PartyStartID;

/**
 * The event layer of a map view as the map editor holds it: the event menu of its form, the
 * event map of the open map and the event cursor, with the calls the commands make recorded.
 */
class TFormEventLayerHost : public TForm, public TMapEventView {
    VCL_CLASS(TFormEventLayerHost, TForm)
public:
    using TForm::TForm;

    // Nothing here assigns these fields: creating the form fills them from its resource, by the
    // names published below.
    TPopupMenu* PopupMenu2 = nullptr;
    TMenuItem* Menu_Event_New = nullptr;
    TMenuItem* Menu_Event_Edit = nullptr;
    TMenuItem* Menu_Event_Cut = nullptr;
    TMenuItem* Menu_Event_Copy = nullptr;
    TMenuItem* Menu_Event_Paste = nullptr;
    TMenuItem* Menu_Event_Delete = nullptr;
    TMenuItem* Menu_Event_MoveEvent = nullptr;
    TMenuItem* Menu_SetPartyPosition = nullptr;
    TMenuItem* Menu_SetShipPosition = nullptr;

    void PopupMenu2Popup(TObject*) { commands->UpdateMenu(items()); }
    void Menu_Event_EditClick(TObject*) { commands->EditClick(); }
    void Menu_Event_CutClick(TObject*) { commands->CutClick(); }
    void Menu_Event_CopyClick(TObject*) { commands->CopyClick(); }
    void Menu_Event_PasteClick(TObject*) { commands->PasteClick(); }
    void Menu_Event_DeleteClick(TObject*) { commands->DeleteClick(); }
    void Menu_Event_MoveEventClick(TObject*) { commands->MoveEventClick(); }
    void Menu_SetPartyPositionClick(TObject*) { commands->SetPartyPositionClick(); }
    void Menu_SetShipPositionClick(TObject*) { commands->SetShipPositionClick(); }

    // The struct is filled by position, so this order must match the fields of TEventMenuItems; a
    // swap would compile and set the state of the wrong item.
    TEventMenuItems items() const {
        return {Menu_Event_New,       Menu_Event_Edit,       Menu_Event_Cut,
                Menu_Event_Copy,      Menu_Event_Paste,      Menu_Event_Delete,
                Menu_Event_MoveEvent, Menu_SetPartyPosition, Menu_SetShipPosition};
    }

    // TMapEventView
    Integer EventCellValue(Integer X, Integer Y) override { return eventMap.GetCell(X, Y); }
    // A negative X means there is no cursor, and the result is then false. Cell is written in both
    // cases, so callers must go by the result.
    bool EventCursorCell(TPoint& Cell) override {
        Cell = cursor;
        return cursor.X >= 0;
    }
    // Any value but 0 would do: the Enter test looks for 21 in a new event's first page and for 0
    // in an existing one.
    Integer EventPenTile() override { return 21; }
    void CancelMouseAction() override { calls.push_back("cancel"); }
    void RepaintNow() override { calls.push_back("repaint"); }
    // The map is rebuilt from the tree and map it already has. Without this, EventCellValue would
    // still give the values from before the command.
    void EventsChanged() override {
        eventMap.Build(eventMap.MapTree, eventMap.Map);
        calls.push_back("events");
    }
    void CursorMoved() override { calls.push_back("cursor"); }

    // Not owned. The fixture sets it once both objects exist, so no menu handler may run before
    // that.
    TEventLayerCommands* commands = nullptr;
    TVekEventMap eventMap;
    TPoint cursor{-1, -1};
    std::vector<std::string> calls;
};

// The published names tie the form resource to this class: components are stored in the fields and
// events find their handlers through them. A renamed member must be renamed in the resource as
// well.
VCL_PUBLISH(TFormEventLayerHost, "EventLayerCommandsTest") {
    VCL_FIELD(PopupMenu2);
    VCL_FIELD(Menu_Event_New);
    VCL_FIELD(Menu_Event_Edit);
    VCL_FIELD(Menu_Event_Cut);
    VCL_FIELD(Menu_Event_Copy);
    VCL_FIELD(Menu_Event_Paste);
    VCL_FIELD(Menu_Event_Delete);
    VCL_FIELD(Menu_Event_MoveEvent);
    VCL_FIELD(Menu_SetPartyPosition);
    VCL_FIELD(Menu_SetShipPosition);
    VCL_METHOD(PopupMenu2Popup);
    VCL_METHOD(Menu_Event_EditClick);
    VCL_METHOD(Menu_Event_CutClick);
    VCL_METHOD(Menu_Event_CopyClick);
    VCL_METHOD(Menu_Event_PasteClick);
    VCL_METHOD(Menu_Event_DeleteClick);
    VCL_METHOD(Menu_Event_MoveEventClick);
    VCL_METHOD(Menu_SetPartyPositionClick);
    VCL_METHOD(Menu_SetShipPositionClick);
}

class GuiEnvironment : public testing::Environment {
public:
    // The resources are registered before any test creates a form, since a form is built from
    // them.
    void SetUp() override {
        registerFormResources_eventeditor_manager_tests();
        registerPictureResources_questloom_data();
        Application->Initialize();
    }
    void TearDown() override { DoneApplication(); }
};

// The variable exists for its initialiser, which registers the environment before the tests run.
// GoogleTest takes ownership and deletes the object.
const testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new GuiEnvironment);

// The value 0 is an empty cell, 7 and 5000 are events, and the party's start and 60004 are start
// positions. The clipboard matters only on an empty cell, where it enables Paste; an occupied cell
// refuses Paste even with a full clipboard. A start position can be cut, copied and deleted like
// an event, but its Edit item is shown disabled.
TEST(EventMenuStateTest, ItemStatesFollowWhatStandsOnTheCell) {
    struct Case {
        Integer value;
        bool clipboard;
        TEventMenuState state;
    };
    //                  new    edit  editOn  cut    copy   paste  del    move   party  ship
    const Case cases[] = {
        {0, false, {true, false, true, false, false, false, false, true, true, true}},
        {0, true, {true, false, true, false, false, true, false, true, true, true}},
        {7, true, {false, true, true, true, true, false, true, false, false, false}},
        {5000, false, {false, true, true, true, true, false, true, false, false, false}},
        {party, true, {false, true, false, true, true, false, true, false, false, false}},
        {60004, false, {false, true, false, true, true, false, true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.clipboard);
        EXPECT_EQ(EventMenuState(c.value, c.clipboard), c.state);
    }
}

class EventLayerCommandsTest : public testing::Test, protected MapEventFixture {
protected:
    EventLayerCommandsTest() {
        // The clipboard outlives a test, and an event left on it would enable Paste where the menu
        // test expects it disabled.
        platform::clearClipboard();
        form.reset(TFormEventLayerHost::Create(nullptr));
        commands = std::make_unique<TEventLayerCommands>(Manager, *form);
        // Form and commands need each other: the commands are built on the form, which then gets
        // its pointer back.
        form->commands = commands.get();
        commands->MapOpened(&Tree, &Map);
        form->eventMap.Build(&Tree, &Map);
        // The responder stands for the user and returns the preset choice at once. It captures
        // this, so it must be taken out before the fixture goes.
        previous = SetPopupResponder([this](TPopupMenu*, TPoint) { return choice; });
    }
    ~EventLayerCommandsTest() override {
        SetPopupResponder(std::move(previous));
        // The bound functions are global too, and the editor's one refers to local variables of
        // its test, which are gone by now.
        BindMapEventEditor(nullptr);
        BindVehicleChooser(nullptr);
    }

    /** Opens the menu at the cell and chooses Item (none: closes it); the states are set as
     *  it opens. */
    void popupAt(Integer x, Integer y, TMenuItem* Item = nullptr) {
        // Set before the menu opens, because the item states are worked out from the cell under
        // the cursor at that moment.
        form->cursor = {x, y};
        choice = Item;
        form->PopupMenu2->Popup(0, 0);
    }

    TPopupResponder previous;
    TMenuItem* choice = nullptr;

    ScopedEditorMode editorMode;
    // Declared before the commands, so that these, which use the form, are destroyed first.
    Owned<TFormEventLayerHost> form;
    std::unique_ptr<TEventLayerCommands> commands;
};

TEST_F(EventLayerCommandsTest, TheMenuShowsNewOrEditAsTheDefaultItem) {
    popupAt(0, 0);
    EXPECT_TRUE(form->Menu_Event_New->Visible());
    EXPECT_TRUE(form->Menu_Event_New->Default());
    EXPECT_FALSE(form->Menu_Event_Edit->Visible());
    EXPECT_FALSE(form->Menu_Event_Paste->Enabled()) << "nothing on the clipboard";
    EXPECT_TRUE(form->Menu_SetShipPosition->Enabled());

    // The fixture's party starts at (1, 1), while (0, 0) is empty.
    popupAt(1, 1);
    EXPECT_FALSE(form->Menu_Event_New->Visible());
    EXPECT_TRUE(form->Menu_Event_Edit->Visible());
    EXPECT_TRUE(form->Menu_Event_Edit->Default());
    EXPECT_FALSE(form->Menu_Event_Edit->Enabled()) << "the party's start";
    EXPECT_TRUE(form->Menu_Event_Delete->Enabled());
    EXPECT_FALSE(form->Menu_Event_MoveEvent->Enabled());

    // A start position can be copied although it cannot be edited, and the copy is enough to
    // enable Paste on the empty cell.
    popupAt(1, 1, form->Menu_Event_Copy);
    popupAt(0, 0);
    EXPECT_TRUE(form->Menu_Event_Paste->Enabled());
}

TEST_F(EventLayerCommandsTest, KeysRunTheEnabledItemsAtTheCursor) {
    // Event 3 stands at (6, 5).
    form->cursor = {6, 5};
    commands->HandleKey('C', TShiftState{ssCtrl}, form->items());
    EXPECT_TRUE(platform::clipboardHasFormat(cfMapEvent));

    form->cursor = {9, 9};
    form->calls.clear();
    commands->HandleKey('V', TShiftState{ssCtrl}, form->items());
    // The pasted event takes the free ID 1 and not the 3 of its source, which stays on the map.
    ASSERT_NE(event(1), nullptr);
    EXPECT_EQ(event(1)->X, 9);
    // A key first cancels the mouse action and repaints, and only then runs the command, which
    // reports the changed events and the moved cursor. The paste is expected to report the cursor
    // twice.
    EXPECT_EQ(form->calls,
              (std::vector<std::string>{"cancel", "repaint", "events", "cursor", "cursor"}));
    EXPECT_EQ(form->EventCellValue(9, 9), 1) << "the event map follows";

    commands->HandleKey('V', TShiftState{ssCtrl}, form->items());
    EXPECT_EQ(Map.Events.Count(), 4) << "paste is disabled on an occupied cell";
    commands->HandleKey('V', TShiftState{}, form->items());
    commands->HandleKey(VK_DELETE, TShiftState{}, form->items());
    EXPECT_EQ(event(1), nullptr);

    form->cursor = {8, 8};
    // The big ship starts at (8, 8). Cutting a start position removes no event but sets its map ID
    // to 0.
    commands->HandleKey('X', TShiftState{ssCtrl}, form->items());
    EXPECT_EQ(Tree.StartPositions.BigShipMapID, 0);
    // Without a cursor the key must stop before its first step: not even "cancel" is recorded.
    form->cursor = {-1, -1};
    form->calls.clear();
    commands->HandleKey(VK_DELETE, TShiftState{}, form->items());
    EXPECT_TRUE(form->calls.empty()) << "no cursor, no command";
}

TEST_F(EventLayerCommandsTest, EnterEditsAnEventOrMakesOneButNotOnAStartPosition) {
    std::vector<Integer> edited;
    std::vector<Integer> tiles;
    // A window without a form that notes what it was given. It writes to the test's vectors by
    // reference, because each window is gone once its edit ends.
    struct Window : TMapEventEditorWindow {
        std::vector<Integer>& edited;
        std::vector<Integer>& tiles;
        TVekEventItem copy{0};
        Integer id = 0;
        Window(std::vector<Integer>& e, std::vector<Integer>& t) : edited(e), tiles(t) {}
        TCustomForm* Form() override { return nullptr; }
        void SetContext(TVekMapTree*, TVekMap*, Integer ID) override { id = ID; }
        // The commands work on the window's own item. For a new event they must have put the pen's
        // tile into it before ShowModal, where it is read.
        TVekEventItem* EventItem() override { return &copy; }
        void SetApplyEnabled(bool) override {}
        void SetOnApply(TNotifyEvent) override {}
        int ShowModal() override {
            edited.push_back(id);
            tiles.push_back(copy.Pages.GetItem(0)->CharSetIndex);
            return 2;
        }
    };
    BindMapEventEditor([&](TComponent*) { return std::make_unique<Window>(edited, tiles); });
    // An event, an empty cell and the party's start. The last opens no window, so two entries are
    // expected: event 3 with tile 0, then the new event with the free ID 1 and the pen's tile 21.
    for (TPoint cell : {TPoint{6, 5}, TPoint{0, 0}, TPoint{1, 1}}) {
        form->cursor = cell;
        commands->HandleKey(VK_RETURN, TShiftState{}, form->items());
    }
    EXPECT_EQ(edited, (std::vector<Integer>{3, 1}));
    EXPECT_EQ(tiles, (std::vector<Integer>{0, 21}));
}

TEST_F(EventLayerCommandsTest, StartPositionCommandsOnlyRepaintBeforeTheyRun) {
    // The chooser answers 2, which the check of the cell below shows to be the big ship.
    BindVehicleChooser([](TComponent*) { return 2; });
    form->calls.clear();
    popupAt(3, 3, form->Menu_SetShipPosition);
    // No "cancel" here, unlike a command run by a key: the start position items only repaint
    // before they change anything.
    EXPECT_EQ(form->calls, (std::vector<std::string>{"repaint", "events", "cursor"}));
    EXPECT_EQ(form->EventCellValue(3, 3), TVekEventManager::BigShipStartID);

    form->calls.clear();
    popupAt(3, 4, form->Menu_SetPartyPosition);
    EXPECT_EQ(form->calls, (std::vector<std::string>{"repaint", "events", "cursor"}));
    EXPECT_EQ(form->EventCellValue(3, 4), party);
    EXPECT_EQ(Tree.StartPositions.PartyX, 3);

    form->calls.clear();
    // The same cell again: it now holds the party's start, so the item is disabled as the menu
    // opens and choosing it runs nothing.
    popupAt(3, 4, form->Menu_SetPartyPosition);
    EXPECT_TRUE(form->calls.empty()) << "disabled on an occupied cell";
}

} // namespace
