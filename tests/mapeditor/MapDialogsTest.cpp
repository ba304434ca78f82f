// The small dialogs of the map editor: the map shift (direction, distance and its limits,
// remembered between uses), the vehicle chooser and the generator slot picker.

#include "MapEditorTestSupport.h"
#include "ModalDialog.h"
#include "OwnedObject.h"
#include "WidgetInput.h"
#include "data/LD_Event.h"
#include "mapeditor/MapShift.h"
#include "mapeditor/MapShipPos.h"
#include "mapeditor/SelMap.h"
#include "vcl/widgets/Screenshot.h"

#include <gtest/gtest.h>
#include <string>

using namespace mapeditor_test;

namespace {

// The dialog keeps its last direction and distance in static members, which outlive every form.
// They are set to known values around each test, so that the order of tests does not matter.
class MapShiftTest : public testing::Test {
protected:
    void SetUp() override {
        TFormMapShift::LastDirection = 0;
        TFormMapShift::LastDistance = 1;
    }
    void TearDown() override { SetUp(); }

    /** A shift dialog of a 20 x 15 map. */
    static Owned<TFormMapShift> dialog() {
        // The map's size is filled in before the dialog is shown, because the distance limits come
        // from it. The caller owns the form.
        Owned<TFormMapShift> form(TFormMapShift::Create(nullptr));
        form->MapWidth = 20;
        form->MapHeight = 15;
        return form;
    }
};

TEST_F(MapShiftTest, DirectionAndDistanceGiveTheOffsets) {
    struct Case {
        // The button counts from 1. The direction codes 8, 4, 6 and 2 lie as on a numeric keypad:
        // up, left, right and down.
        int button;
        int distance;
        Integer shiftX, shiftY, lastDirection, maximum;
    };
    const Case cases[] = {
        {1, 3, 0, -3, 8, 15},  // up
        {2, 5, -5, 0, 4, 20},  // left
        {3, 20, 20, 0, 6, 20}, // right, the whole width
        {4, 40, 0, 15, 2, 15}, // down, beyond the height: limited to it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each case gets a new form, though the remembered direction carries over from the case
        // before; the click below makes the choice independent of it.
        auto form = dialog();
        TRadioButton* buttons[] = {form->RadioButton1, form->RadioButton2, form->RadioButton3,
                                   form->RadioButton4};
        const int result = runModal(form.get(), [&] {
            input::click(buttons[c.button - 1], 4, 4);
            // Read after the click, as the limit follows the direction: the height 15 for up and
            // down, the width 20 for left and right. In the last case 40 is therefore cut to 15.
            EXPECT_EQ(form->DialEdit1->MaxValue(), c.maximum);
            form->DialEdit1->SetValue(c.distance);
            input::click(form->ButtonOk, 5, 5);
        });
        EXPECT_EQ(result, mrOk);
        EXPECT_EQ(form->ShiftX, c.shiftX);
        EXPECT_EQ(form->ShiftY, c.shiftY);
        EXPECT_EQ(TFormMapShift::LastDirection, c.lastDirection);
    }
}

TEST_F(MapShiftTest, TheLastShiftIsOfferedAgainButCancelRemembersNothing) {
    {
        // The first form is gone before the second is created, so what the second offers can only
        // come from the static members.
        auto form = dialog();
        runModal(form.get(), [&] {
            // A remembered direction of 0 is none of the four codes and leads to up, with the
            // height as its limit.
            EXPECT_TRUE(form->RadioButton1->Checked()) << "up at first";
            EXPECT_EQ(form->DialEdit1->Value(), 1);
            EXPECT_EQ(form->DialEdit1->MaxValue(), 15);
            input::click(form->RadioButton2, 4, 4);
            form->DialEdit1->SetValue(5);
            input::click(form->ButtonOk, 5, 5);
        });
        EXPECT_EQ(form->ShiftX, -5);
    }
    {
        auto form = dialog();
        runModal(form.get(), [&] {
            EXPECT_TRUE(form->RadioButton2->Checked());
            EXPECT_EQ(form->DialEdit1->Value(), 5);
            EXPECT_EQ(form->DialEdit1->MaxValue(), 20) << "left and right reach the width";
            SaveWindowImage(form.get(), artefactFile("map-shift.png"));
            // Direction and distance are both changed before Cancel, so that remembering either of
            // them would show in the checks below.
            input::click(form->RadioButton4, 4, 4);
            form->DialEdit1->SetValue(2);
            input::click(form->ButtonCancel, 5, 5);
        });
    }
    // Left and 5 come from the first dialog, which ended with OK; the cancelled down and 2 have
    // left no trace.
    EXPECT_EQ(TFormMapShift::LastDirection, 4);
    EXPECT_EQ(TFormMapShift::LastDistance, 5);
}

TEST(MapShipPos, EachVehicleGivesItsStartPositionKindAndADoubleClickIsOk) {
    // Kinds run from 1 to 3 in the order of the buttons, hence the index one lower.
    for (int kind = 1; kind <= 3; ++kind) {
        Owned<TFormMapShipPos> form(TFormMapShipPos::Create(nullptr));
        TRadioButton* buttons[] = {form->RadioButton1, form->RadioButton2, form->RadioButton3};
        const int result = runModal(form.get(), [&] {
            input::click(buttons[kind - 1], 4, 4);
            input::click(form->ButtonOk, 5, 5);
        });
        EXPECT_EQ(result, mrOk);
        EXPECT_EQ(form->VehicleKind, kind);
    }
    Owned<TFormMapShipPos> form(TFormMapShipPos::Create(nullptr));
    const int result = runModal(form.get(), [&] {
        SaveWindowImage(form.get(), artefactFile("map-ship-pos.png"));
        // The double click both selects the button and closes the dialog; ButtonOk is not touched.
        input::doubleClick(form->RadioButton2, 4, 4);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(form->VehicleKind, 2);
}

TEST(MapShipPos, CancelChoosesNoVehicle) {
    Owned<TForm> owner(TForm::Create(nullptr, TCreateNew{}));
    // A value that is no vehicle kind, so that any writing to it on Cancel would be noticed.
    Integer kind = -1;
    // Queued first, since ChooseVehicleKind blocks in the dialog's own event loop, where this then
    // runs.
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<TFormMapShipPos*>(Screen->ActiveForm());
        ASSERT_NE(dialog, nullptr);
        input::click(dialog->ButtonCancel, 5, 5);
    });
    EXPECT_FALSE(ChooseVehicleKind(owner.get(), kind));
    EXPECT_EQ(kind, -1);
}

class SelMapTest : public testing::Test {
protected:
    /** The picker of a slot, with the chosen cell (2, 3) and tile set 2. */
    Owned<TFormSelMap> picker(Integer slot) {
        Owned<TFormSelMap> form(TFormSelMap::Create(nullptr));
        // The record still belongs to the project's tile sets; the form only points to it, so the
        // project has to outlive the form.
        form->ChipSetRecord = static_cast<TVekChipSetItem*>(project.tileSets.FindID(2));
        form->Slot = slot;
        // A choice other than the first cell, so that a refused click can be told from one that
        // reset it.
        form->ChoiceX = 2;
        form->ChoiceY = 3;
        return form;
    }

    TestProject project;
};

TEST_F(SelMapTest, AClickChoosesTheCellUnderItExceptABlockInTheLastColumn) {
    struct Case {
        // Here a position gives the cell it lies in, rounded down at 32 pixels per cell: 170 is in
        // column 5, 159 just still in column 4, and 70 in row 2.
        Integer slot;
        int x, y;
        Integer choiceX, choiceY;
    };
    const Case cases[] = {
        {3, 170, 40, 5, 1}, // a floor slot takes the last column
        {7, 170, 40, 2, 3}, // an obstacle block may not start there: nothing changes
        {7, 159, 70, 4, 2},
        {0, 5, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        auto form = picker(c.slot);
        const int result = runModal(form.get(), [&] {
            // 768 pixels are 24 rows of tiles and 864 are 27; slots from 6 upwards show the
            // shorter page.
            EXPECT_EQ(form->PaintBox1->Height(), c.slot >= 6 ? 768 : 864);
            input::click(form->ScrollFrame1, c.x, c.y);
            input::click(form->ButtonOk, 5, 5);
        });
        EXPECT_EQ(result, mrOk);
        EXPECT_EQ(form->ChoiceX, c.choiceX);
        EXPECT_EQ(form->ChoiceY, c.choiceY);
    }
}

TEST_F(SelMapTest, ADoubleClickIsOkAndCancelKeepsTheChoice) {
    auto form = picker(6);
    int result = runModal(form.get(), [&] {
        input::click(form->ScrollFrame1, 40, 40);
        SaveWindowImage(form.get(), artefactFile("sel-map.png"));
        input::click(form->ButtonCancel, 5, 5);
    });
    EXPECT_EQ(result, mrCancel);
    // The assignment replaces the cancelled form with a new one that starts again from cell (2,
    // 3).
    form = picker(6);
    result = runModal(form.get(), [&] { input::doubleClick(form->ScrollFrame1, 100, 70); });
    EXPECT_EQ(result, mrOk);
    // 100 / 32 and 70 / 32 round down to 3 and 2, so the double click chose the cell before it
    // closed the picker.
    EXPECT_EQ(form->ChoiceX, 3);
    EXPECT_EQ(form->ChoiceY, 2);
}

} // namespace

namespace {

TEST(ShiftMap, LayersEventsAndStartPositionsWrapAroundTheEdges) {
    TestProject project;
    project.addRoot();
    project.addMap(0, 1, "MAP0001", 20, 15);
    project.tree.CurrentMapID = 1;
    project.map.LoadFromProject(1);
    // Leaves the event added next as the only one on the map.
    project.map.Events.Clear();
    auto* event = static_cast<TVekEventItem*>(project.map.Events.AppendItem());
    event->X = 2;
    event->Y = 14;
    TVekMapStartPosition& starts = project.tree.StartPositions;
    // Both positions have the same coordinates and differ only in their map, so the second shows
    // whether the shift looks at the map ID.
    starts.SetMapID(0, 1), starts.SetX(0, 19), starts.SetY(0, 0);
    starts.SetMapID(1, 2), starts.SetX(1, 19), starts.SetY(1, 0); // another map's
    // Read before the shift, because afterwards these cells hold other tiles.
    const Word corner = static_cast<Word>(project.map.LowerLayer.GetChip(0, 0));
    const Word fifth = static_cast<Word>(project.map.LowerLayer.GetChip(5, 3));
    Owned<TForm> owner(TForm::Create(nullptr, TCreateNew{}));
    TFormMapShift::LastDirection = 0;
    whenShown<TFormMapShift>([](TFormMapShift* dialog) {
        input::click(dialog->RadioButton2, 4, 4); // left
        dialog->DialEdit1->SetValue(5);
        input::click(dialog->ButtonOk, 5, 5);
    });
    ASSERT_TRUE(ShiftMap(owner.get(), project.tree, project.map));
    // This test has no fixture to restore the static members, so it puts back their defaults
    // itself for the next dialog and for other tests.
    TFormMapShift::LastDirection = 0;
    TFormMapShift::LastDistance = 1;
    // Five to the left on 20 columns takes x to (x + 15) mod 20: 0 becomes 15, 5 becomes 0, the
    // event's 2 becomes 17 and the start position's 19 becomes 14. Rows stay.
    EXPECT_EQ(project.map.LowerLayer.GetChip(15, 0), corner) << "the left columns wrap right";
    EXPECT_EQ(project.map.LowerLayer.GetChip(0, 3), fifth);
    EXPECT_EQ(event->X, 17);
    EXPECT_EQ(event->Y, 14);
    EXPECT_EQ(starts.GetX(0), 14);
    EXPECT_EQ(starts.GetX(1), 19);

    whenShown<TFormMapShift>(
        [](TFormMapShift* dialog) { input::click(dialog->ButtonCancel, 5, 5); });
    // Cancel has to report false and leave the event at 17, where the first shift put it.
    EXPECT_FALSE(ShiftMap(owner.get(), project.tree, project.map));
    EXPECT_EQ(event->X, 17);
}

} // namespace
