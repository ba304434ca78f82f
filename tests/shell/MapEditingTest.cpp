// The map editor as a user drives it through the main window: tiles from the palette drawn
// with every tool on both layers, undo, events pasted and the party placed on the event
// layer, the status bar naming what lies under the cursor, and the map saved, closed and
// reopened as it was drawn.

#include "ShellTestSupport.h"
#include "WidgetInput.h"
#include "data/LD_ChipSet.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "eventeditor/EventManager.h"
#include "mapeditor/ChipSelector.h"
#include "mapeditor/MapEditor.h"
#include "vcl/core/AnsiText.h"
#include "vcl/widgets/ActionList.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/Screenshot.h"
#include "vcl/widgets/StatusBar.h"

#include <QtCore/Qt>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using shell_testing::MainWindowTest;

class MapEditingTest : public MainWindowTest {
protected:
    TFormMapEditor& editor() { return *main->MapEditor; }

    TPoint at(TPoint cell) {
        return Point(cell.X * editor().Scale - editor().OriginX + editor().Scale / 2,
                     cell.Y * editor().Scale - editor().OriginY + editor().Scale / 2);
    }

    /** Presses at the first cell, moves through the others and releases at the last. */
    void drag(const std::vector<TPoint>& cells, input::Button button = input::Button::Left) {
        // What the window system still has to deliver comes first, as in a running program.
        processEvents();
        TOpaquePaintBox* canvas = editor().PaintBox;
        const auto point = [&](TPoint cell) {
            const TPoint p = at(cell);
            input::placeCursor(canvas, p.X, p.Y);
            return p;
        };
        TPoint p = point(cells[0]);
        input::press(canvas, p.X, p.Y, button);
        processEvents();
        for (size_t i = 1; i < cells.size(); ++i) {
            p = point(cells[i]);
            input::moveHolding(canvas, p.X, p.Y, button);
            processEvents();
        }
        input::release(canvas, p.X, p.Y, button);
        processEvents();
    }

    /** Clicks the first palette cell of the page whose chip passes the test; its chip. */
    Integer choosePaletteTile(bool (*wanted)(Word)) {
        TFormChipSelector& palette = *main->ChipSelector;
        for (Integer row = 0; row < 48; ++row) {
            for (Integer col = 0; col < 6; ++col) {
                const Word chip = palette.CellToChipId(col, row);
                if (wanted(chip)) {
                    input::click(palette.PaintBox, col * 32 + 16, row * 32 + 16);
                    processEvents();
                    return chip;
                }
            }
        }
        ADD_FAILURE() << "no such tile on the palette";
        return -1;
    }

    void key(int qtKey, const char* text = "", bool ctrl = false) {
        input::key(editor().MapFrame, qtKey, text, false, ctrl);
        processEvents();
    }

    String statusCell() { return main->StatusBar->Panels()->Items(2)->Text(); }
};

/** An event copied from another map: the clipboard's block of format 563. */
void copyEventFromAnotherMap() {
    TVekMap other(2);
    other.Clear();
    auto* event = static_cast<TVekEventItem*>(other.Events.ItemByID(1));
    event->Name = "Gate";
    event->X = 1;
    event->Y = 1;
    TVekMapTree tree;
    TVekEventManager manager(nullptr);
    manager.Map = &other;
    manager.MapTree = &tree;
    manager.CopyAt(1, 1);
}

TEST_F(MapEditingTest, AMapDrawnWithEveryToolWithPastedEventsIsSavedAndReopensAsDrawn) {
    openProject();
    // The tile set shows the Basekit's field tiles, as after a visit to the database.
    static_cast<TVekChipSetItem*>(VekChipSet->ItemByID(1))->ChipSetPicture = "Field";
    main->Map->ChipSetID = 1;
    main->Map->LoadChipSet();
    main->ChipSelector->MapChanged();
    editor().RefreshView();
    runAction(main->Action_MapModeLayer1);
    EXPECT_EQ(editor().EditMode, TFormMapEditor::ModeLower);

    const Integer brick = choosePaletteTile([](Word chip) { return chip >= 5000 && chip < 5143; });
    EXPECT_EQ(editor().GetCurrentChip().GetChip(0, 0), brick);
    runAction(main->Action_MapToolPen);
    input::move(editor().PaintBox, at({3, 4}).X, at({3, 4}).Y);
    EXPECT_EQ(utf8FromAnsi(statusCell()), "MAP0001 (003, 004)");
    drag({{1, 1}, {4, 1}});
    for (Integer x = 1; x <= 4; ++x) {
        EXPECT_EQ(main->Map->LowerLayer.GetChip(x, 1), brick) << x;
    }
    EXPECT_NE(main->Map->LowerLayer.GetChip(0, 0), brick);
    runAction(main->Action_MapToolRect);
    drag({{1, 3}, {4, 5}});
    runAction(main->Action_MapToolEllipse);
    drag({{6, 3}, {10, 7}});
    const Integer stone = choosePaletteTile([](Word chip) { return chip >= 5010 && chip < 5143; });
    runAction(main->Action_MapToolSeedFill);
    drag({{15, 12}});
    EXPECT_EQ(main->Map->LowerLayer.GetChip(19, 0), stone);
    EXPECT_EQ(main->Map->LowerLayer.GetChip(8, 5), brick) << "the ellipse keeps the fill out";

    // Zoom out and in again, then copy a block with the select tool and paste it.
    runAction(main->Action_MapToolZoom);
    drag({{4, 4}}, input::Button::Right);
    EXPECT_EQ(editor().Scale, 16);
    EXPECT_TRUE(main->Action_MapScale2->Checked());
    drag({{4, 4}});
    EXPECT_EQ(editor().Scale, 32);
    runAction(main->Action_MapToolSelect);
    // From the grid corner (1, 1) to (3, 2): the press and the moves near the corners.
    {
        TOpaquePaintBox* canvas = editor().PaintBox;
        const TPoint from = Point(1 * 32 + 2 - editor().OriginX, 1 * 32 + 2 - editor().OriginY);
        const TPoint to = Point(3 * 32 - 2 - editor().OriginX, 2 * 32 - 2 - editor().OriginY);
        input::placeCursor(canvas, from.X, from.Y);
        input::press(canvas, from.X, from.Y);
        processEvents();
        input::placeCursor(canvas, to.X, to.Y);
        input::moveHolding(canvas, to.X, to.Y, input::Button::Left);
        processEvents();
        input::release(canvas, to.X, to.Y);
        processEvents();
    }
    EXPECT_EQ(editor().Selection, Rect(1, 1, 3, 2));
    key(Qt::Key_C, "c", true);
    key(Qt::Key_V, "v", true);
    const TRect pasted = editor().Selection;
    EXPECT_EQ(pasted.Right - pasted.Left, 2);
    EXPECT_EQ(main->Map->LowerLayer.GetChip(pasted.Left, pasted.Top), brick);

    // The upper layer, and an undo that gives back exactly what was there.
    runAction(main->Action_MapModeLayer2);
    const Integer tree = choosePaletteTile([](Word chip) { return chip > 10000; });
    runAction(main->Action_MapToolPen);
    const std::vector<Word> lowerBefore = main->Map->LowerLayer.Chips;
    const std::vector<Word> upperBefore = main->Map->UpperLayer.Chips;
    drag({{12, 1}, {12, 4}});
    EXPECT_EQ(editor().GetCurrentChip().GetChip(0, 0), tree);
    for (Integer y = 1; y <= 4; ++y) {
        EXPECT_EQ(main->Map->UpperLayer.GetChip(12, y), tree) << y;
    }
    Application->Idle();
    ASSERT_TRUE(main->Action_MapToolUndo->Enabled());
    runAction(main->Action_MapToolUndo);
    EXPECT_EQ(main->Map->LowerLayer.Chips, lowerBefore);
    EXPECT_EQ(main->Map->UpperLayer.Chips, upperBefore);
    drag({{12, 1}, {12, 4}});

    // Events: two pasted, the party placed through the event menu.
    runAction(main->Action_MapModeEvent);
    copyEventFromAnotherMap();
    drag({{2, 8}});
    key(Qt::Key_V, "v", true);
    drag({{5, 9}});
    key(Qt::Key_V, "v", true);
    drag({{2, 8}});
    EXPECT_EQ(utf8FromAnsi(statusCell()), "MAP0001 (002, 008) Gate");
    TPopupResponder previous = SetPopupResponder(
        [&](TPopupMenu* menu, TPoint) -> TMenuItem* {
            EXPECT_EQ(menu, editor().PopupMenu2);
            return editor().Menu_SetPartyPosition->Enabled() ? editor().Menu_SetPartyPosition
                                                              : nullptr;
        });
    drag({{7, 9}}, input::Button::Right);
    SetPopupResponder(previous);
    EXPECT_EQ(utf8FromAnsi(statusCell()), "MAP0001 (007, 009) 玩家");
    processEvents();
    SaveWindowImage(main.get(), ansiFromUtf8(std::string(QUESTLOOM_ARTEFACT_DIR) +
                                             "/main-window-map-editor.png"));

    const std::vector<Word> lower = main->Map->LowerLayer.Chips;
    const std::vector<Word> upper = main->Map->UpperLayer.Chips;
    runAction(main->Action_MapSave);
    EXPECT_FALSE(main->MapsModified());
    runAction(main->Action_ProjectClose);
    ASSERT_FALSE(main->IsProjectOpen());
    main->ProjectManager->OpenProject("Project1");
    ASSERT_TRUE(main->IsProjectOpen());

    TVekMap saved(1);
    saved.LoadFromProject(1);
    EXPECT_EQ(saved.LowerLayer.Chips, lower);
    EXPECT_EQ(saved.UpperLayer.Chips, upper);
    EXPECT_EQ(main->Map->LowerLayer.Chips, lower);
    ASSERT_EQ(saved.Events.Count(), 2);
    const TVekEventItem* first = saved.Events.FindItem(1);
    const TVekEventItem* second = saved.Events.FindItem(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Point(first->X, first->Y), Point(2, 8));
    EXPECT_EQ(Point(second->X, second->Y), Point(5, 9));
    EXPECT_EQ(first->Name, "Gate");
    const TVekMapStartPosition& start = main->MapTree->StartPositions;
    EXPECT_EQ(start.PartyMapID, 1);
    EXPECT_EQ(Point(start.PartyX, start.PartyY), Point(7, 9));
    EXPECT_EQ(editor().EditMode, TFormMapEditor::ModeEvents) << "the mode the project was left in";
}

TEST_F(MapEditingTest, ARightDoubleClickOnTheCanvasSwitchesTheLayerAndItsModeActionFollows) {
    openProject();
    runAction(main->Action_MapModeLayer1);
    runAction(main->Action_MapToolPen);
    processEvents();
    input::doubleClick(editor().PaintBox, at({2, 2}).X, at({2, 2}).Y, input::Button::Right);
    processEvents();
    EXPECT_EQ(editor().EditMode, TFormMapEditor::ModeUpper);
    EXPECT_TRUE(main->Action_MapModeLayer2->Checked());
    EXPECT_FALSE(main->Action_MapModeLayer1->Checked());
    EXPECT_EQ(main->ChipSelector->Mode, 1);
    // The second press of the double click picks on the new layer: its tile is the pen.
    EXPECT_EQ(editor().GetCurrentChip().GetChip(0, 0), main->Map->UpperLayer.GetChip(2, 2));
    EXPECT_EQ(utf8FromAnsi(main->StatusBar->Panels()->Items(1)->Text()), "上层元件");
}

} // namespace
