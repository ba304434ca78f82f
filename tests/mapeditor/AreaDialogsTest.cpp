// Areas: the rectangle dragged between grid corners on the area picker's map, the picker's
// text and OK button, and the area dialog as the map tree panel opens it.

#include "MapEditorTestSupport.h"
#include "ModalDialog.h"
#include "OwnedObject.h"
#include "ViewerHost.h"
#include "WidgetInput.h"
#include "data/LD_MonGroup.h"
#include "mapeditor/AreaMaker.h"
#include "mapeditor/ED_Area.h"
#include "mapeditor/MapSetArea.h"
#include "media/LumeoSheet.h"
#include "vcl/core/AnsiText.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/Screenshot.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mapeditor_test;

namespace {

// Counts the view's change notifications. A test sets the count to 0 first and then sees how many
// its own mouse events caused.
struct ChangeCounter : TObject {
    int changes = 0;
    void changed(TObject*) { ++changes; }
};

class AreaMakerTest : public testing::Test {
protected:
    void SetUp() override {
        project.addRoot();
        project.addMap(0, 1, "MAP0001", 20, 15);
        project.tree.CurrentMapID = 1;
        project.map.LoadFromProject(1);
        // Connected before the map is opened, so a change reported by opening would be counted
        // too; a test that counts has to reset first.
        host.view->OnChange = MethodOf<&ChangeCounter::changed>(&counter);
        host.view->MapOpened();
    }

    /** A left-button drag on the map at 32 pixels per cell. */
    void drag(int fromX, int fromY, int toX, int toY) {
        TFormAreaMaker* view = host.view;
        input::press(view->PaintBox, fromX, fromY);
        input::move(view->PaintBox, toX, toY, true);
        input::release(view->PaintBox, toX, toY);
    }

    // Declared before the host, which is built on it and must be destroyed before it.
    TestProject project;
    ViewHost<TFormAreaMaker> host{project, 800, 600};
    ChangeCounter counter;
};

TEST_F(AreaMakerTest, ADragTakesTheCellsBetweenTwoGridCorners) {
    struct Case {
        // Mouse positions in pixels and the expected rectangle in cells. Its right and bottom
        // edges lie one past the last cell, so {1, 1, 4, 3} covers columns 1 to 3 and rows 1 to 2.
        int fromX, fromY, toX, toY;
        TRect area;
    };
    const Case cases[] = {
        {30, 34, 130, 100, {1, 1, 4, 3}},      // corners (1, 1) and (4, 3)
        {130, 100, 30, 34, {1, 1, 4, 3}},      // drawn backwards
        {66, 66, 70, 60, {0, 0, 0, 0}},        // back to the same corner: no area
        {66, 66, 66, 200, {0, 0, 0, 0}},       // one line of corners: no area
        {500, 100, 790, 590, {16, 3, 20, 15}}, // beyond the map: up to its last cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromX);
        // A position goes to the nearest grid corner, not to the cell under it: 30 / 32 rounds to
        // 1 and 130 / 32 to 4. For the last case 500 / 32 rounds to 16, while 790 and 590 would
        // give 25 and 18 and are held to the map's 20 and 15.
        drag(c.fromX, c.fromY, c.toX, c.toY);
        EXPECT_EQ(host.view->AreaRect, c.area);
        // The all-zero rectangle stands for no area, so the expected answer follows from the
        // table.
        EXPECT_EQ(host.view->HasArea(), c.area != TRect(0, 0, 0, 0));
        EXPECT_FALSE(host.view->DummyPaintBox->MouseCapture());
    }
}

TEST_F(AreaMakerTest, AnotherButtonDuringTheDragCancelsIt) {
    drag(30, 34, 130, 100);
    // The first drag has already raised notifications; only those from here on are to be counted.
    counter.changes = 0;
    input::press(host.view->PaintBox, 40, 40);
    input::move(host.view->PaintBox, 200, 200, true);
    // 40 / 32 rounds to corner 1 and 200 / 32 to corner 6. The new drag replaces the earlier
    // rectangle instead of extending it.
    EXPECT_EQ(host.view->AreaRect, TRect(1, 1, 6, 6));
    input::press(host.view->PaintBox, 200, 200, input::Button::Right);
    // Cancelling clears the area altogether; the rectangle from before the drag does not come
    // back.
    EXPECT_EQ(host.view->AreaRect, TRect(0, 0, 0, 0));
    // Both have to end with the drag, or later mouse moves and timer ticks would still act on it.
    // The capture is held by DummyPaintBox although the events are sent to PaintBox.
    EXPECT_FALSE(host.view->DummyPaintBox->MouseCapture());
    EXPECT_FALSE(host.view->AutoScrollTimer->Enabled());
    EXPECT_EQ(counter.changes, 3) << "press, move and cancel";
}

TEST_F(AreaMakerTest, TheAreaIsFramedOnTheMap) {
    drag(30, 34, 130, 100);
    // Lets pending paint events run, so that the picture shows the new frame.
    processEvents();
    const std::string shot = artefactFile("area-maker.png");
    SaveWindowImage(host.view->PaintBox, shot);
    TBitmap window;
    LoadImageFile(&window, shot);
    // The cursor frame's outer line runs along the area's top edge.
    EXPECT_NE(window.surface().colorAt(64, 32), window.surface().colorAt(64, 20));
}

// A map of 20 x 15 cells with an area below it, which has its own rectangle and one encounter with
// troop 2. Map 1 is loaded, as the dialogs take the open map along with the area.
class AreaDialogTest : public testing::Test {
protected:
    void SetUp() override {
        project.addRoot();
        project.addMap(0, 1, "MAP0001", 20, 15);
        area = project.addMap(1, 2, "AREA0002", 20, 15, mtArea);
        area->AreaRect = TRect(2, 3, 6, 8);
        project.tree.CurrentMapID = 1;
        project.map.LoadFromProject(1);
        // A global pointer to a member of this fixture. TearDown clears it, since the object goes
        // with the fixture and the pointer would dangle.
        VekMonGroup = &troops;
        troops.ResetCount(3);
        for (Integer id = 1; id <= 3; ++id) {
            troops.FindID(id)->Name = "Troop" + std::to_string(id);
        }
        static_cast<TVekEncountItem*>(area->Encounters.AppendItem())->TroopID = 2;
        owner->SetBounds(100, 100, 600, 500);
    }
    void TearDown() override { VekMonGroup = nullptr; }

    /** The picker opened from the area dialog. */
    static TFormMapSetArea* areaPicker() {
        // The picker is looked for among all open forms by type, so it is found whatever other
        // forms are open at the time.
        for (int i = 0; i < Screen->FormCount(); ++i) {
            if (auto* form = dynamic_cast<TFormMapSetArea*>(Screen->Forms(i))) {
                return form;
            }
        }
        return nullptr;
    }

    TestProject project;
    TVekMonGroup troops;
    TVekMapTreeItem* area = nullptr;
    Owned<TForm> owner{TForm::Create(nullptr, TCreateNew{})};
};

TEST_F(AreaDialogTest, ANewAreaProposedForTheWholeMapShowsItsCells) {
    // Registered before the call below, which does not return until the dialog closes; the steps
    // run while it is open.
    whenShown<TFormEDArea>([](TFormEDArea* dialog) {
        EXPECT_EQ(dialog->Caption(), "区域创建 - ID:0007"_ansi);
        EXPECT_EQ(dialog->OverEdit1->Text(), "AREA0007");
        // The text names the last cell, one less than the rectangle's right and bottom: {0, 0, 20,
        // 15} reads as (019,014).
        EXPECT_EQ(dialog->DashBox1->Text(), "(000,000) - (019,014)");
        EXPECT_EQ(dialog->ListView1->Items()->Count(), 1) << "only the row for adding";
        SaveWindowImage(dialog, artefactFile("area-dialog.png"));
        input::click(dialog->ButtonOk, 5, 5);
    });
    auto dialog = ChooseNewAreaProperties(owner.get(), project.tree, project.map, 7);
    ASSERT_NE(dialog, nullptr) << "OK is always possible";
    EXPECT_EQ(dialog->AreaRect, TRect(0, 0, 20, 15));
}

TEST_F(AreaDialogTest, OkTakesNameRectangleAndEncountersBack) {
    // Recognisable scroll positions on the parent map, so that a change left behind by the picker
    // would show at the end.
    project.tree.FindItem(1)->ScrollX = 48;
    project.tree.FindItem(1)->ScrollY = 80;
    // The timer fires in the event loop of the modal dialog opened below. Capturing by reference
    // works because that call returns before the locals go.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<TFormEDArea*>(Screen->ActiveForm());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Caption(), "区域设置 - ID:0002"_ansi);
        EXPECT_EQ(dialog->DashBox1->Text(), "(002,003) - (005,007)");
        EXPECT_EQ(dialog->ListView1->Items()->Item(0)->Caption(), "Troop2");
        dialog->OverEdit1->SetText("Cave");
        // The picker: a new rectangle, confirmed.
        QTimer::singleShot(0, [&] {
            TFormMapSetArea* picker = areaPicker();
            ASSERT_NE(picker, nullptr);
            EXPECT_EQ(picker->Label1->Caption(), "(002,003) - (005,007)");
            TFormAreaMaker* maker = picker->AreaMaker;
            // The picker draws 16 pixels per cell, half of the other view's scale. From 18 to 50
            // across gives corners 1 and 3, from 18 to 34 down gives 1 and 2, hence the rectangle
            // {1, 1, 3, 2}.
            EXPECT_EQ(maker->Scale, 16);
            input::press(maker->PaintBox, 18, 18);
            EXPECT_FALSE(picker->ButtonOk->Enabled()) << "no area while the drag starts";
            EXPECT_EQ(picker->Label1->Caption(), "");
            input::move(maker->PaintBox, 50, 34, true);
            input::release(maker->PaintBox, 50, 34);
            EXPECT_TRUE(picker->ButtonOk->Enabled());
            EXPECT_EQ(picker->Label1->Caption(), "(001,001) - (002,001)");
            SaveWindowImage(picker, artefactFile("area-picker.png"));
            input::click(picker->ButtonOk, 5, 5);
        });
        // This returns only after the picker has closed, so the picker's steps have to be queued
        // before it and the new text can be read right after it.
        input::doubleClick(dialog->DashBox1, 5, 5);
        EXPECT_EQ(dialog->DashBox1->Text(), "(001,001) - (002,001)");
        input::click(dialog->ButtonOk, 5, 5);
    });
    ASSERT_TRUE(EditAreaProperties(owner.get(), project.tree, *area, project.map));
    EXPECT_EQ(area->Name, "Cave");
    EXPECT_EQ(area->AreaRect, TRect(1, 1, 3, 2));
    // The encounter from the set-up comes back once, neither lost nor doubled by its way through
    // the dialog.
    EXPECT_EQ(area->Encounters.Count(), 1);
    EXPECT_TRUE(area->Modified);
    EXPECT_EQ(project.tree.FindItem(1)->ScrollX, 48) << "the picker's scrolling is put back";
    EXPECT_EQ(project.tree.FindItem(1)->ScrollY, 80);
}

TEST_F(AreaDialogTest, CancelChangesNothingAndCancellingThePickerKeepsTheRectangle) {
    project.tree.FindItem(1)->ScrollX = 48;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<TFormEDArea*>(Screen->ActiveForm());
        ASSERT_NE(dialog, nullptr);
        dialog->OverEdit1->SetText("Cave");
        QTimer::singleShot(0, [&] {
            TFormMapSetArea* picker = areaPicker();
            ASSERT_NE(picker, nullptr);
            // Sets a valid rectangle without the mouse, so that Cancel has a real change to
            // discard.
            picker->AreaMaker->SetAreaRect(TRect(1, 1, 3, 2));
            input::click(picker->ButtonCancel, 5, 5);
        });
        input::doubleClick(dialog->DashBox1, 5, 5);
        // Checked while the area dialog is still open: cancelling the picker alone must already
        // leave rectangle and scrolling as they were.
        EXPECT_EQ(dialog->AreaRect, TRect(2, 3, 6, 8));
        EXPECT_EQ(project.tree.FindItem(1)->ScrollX, 48);
        input::click(dialog->ButtonCancel, 5, 5);
    });
    EXPECT_FALSE(EditAreaProperties(owner.get(), project.tree, *area, project.map));
    EXPECT_EQ(area->Name, "AREA0002");
    EXPECT_EQ(area->AreaRect, TRect(2, 3, 6, 8));
    // A cancelled dialog must not mark the area as changed, even though its name box was edited.
    EXPECT_FALSE(area->Modified);
}

} // namespace
