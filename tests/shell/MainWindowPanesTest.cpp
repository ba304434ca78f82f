// The three panes in the main window with a project open: the map tree panel shows the tree
// and opens maps into the canvas and the palette, the mode and scale actions drive them, the
// palette's selection becomes the pen block and a picked block its palette cell. A picture of
// the window with a map drawn is kept as artefacts/main-window-map.png.

#include "ShellTestSupport.h"
#include "WidgetInput.h"
#include "data/LD_ChipSet.h"
#include "data/LD_Event.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/views/MapTreeNodes.h"
#include "mapeditor/ChipSelector.h"
#include "mapeditor/MapTreeView.h"
#include "mapeditor/MapEditor.h"
#include "platform/widgets/MessageBox.h"
#include "shell/MainUnit.h"
#include "vcl/widgets/ActionList.h"
#include "vcl/widgets/Application.h"

#include <QImage>
#include <QWidget>

#include <filesystem>

namespace {

using shell_testing::MainWindowTest;

/** A second map, 60 x 40 of the Basekit's field tiles with events on it, under MAP0001. */
class MainWindowPanesTest : public MainWindowTest {
protected:
    // The order matters. The second map is a local that is gone when SetUp returns, so it is
    // written to the project first. Then the tree gets its item and is saved, and the view is
    // rebuilt, because node() searches the view's nodes and not MapTree.
    void SetUp() override {
        MainWindowTest::SetUp();
        openProject();
        static_cast<TVekChipSetItem*>(VekChipSet->ItemByID(1))->ChipSetPicture = "Field";
        TVekMap second(2);
        second.Clear();
        second.ChipSetID = 1;
        second.SetWidth(60);
        second.SetHeight(40);
        for (Integer y = 0; y < 40; ++y) {
            for (Integer x = 0; x < 60; ++x) {
                // Blocks of 6 x 5 cells whose x / 6 + y / 5 is a multiple of 4 get 4000, 4050 or
                // 4100, the others 5000 to 5005. Cell (0, 0) has n = 0 and gets 4000; cell (7, 0)
                // has n = 49 and gets 5000 + 1 = 5001.
                const Integer n = x * 7 + y * 13;
                second.LowerLayer.SetChip(
                    x, y, (x / 6 + y / 5) % 4 == 0 ? 4049 + (n % 3) * 50 - 49 : 5000 + n % 6);
                // Row 0 and column 0 have a product of 0 and stay without upper tiles. Cell (1, 3)
                // gives 3 with n = 46, so it gets 10000 + 6.
                if ((x * y) % 11 == 3) {
                    second.UpperLayer.SetChip(x, y, 10000 + n % 40);
                }
            }
        }
        for (Integer id = 1; id <= 6; ++id) {
            auto* event = static_cast<TVekEventItem*>(second.Events.ItemByID(id));
            event->X = id * 3;
            event->Y = id * 2;
        }
        second.SaveToProject(2);
        TVekMapTreeItem* item = main->MapTree->AddMap(1, 2);
        item->ItemType = mtMap;
        item->Name = "Meadow";
        main->MapTree->FindItem(0)->Modified = 1;
        main->MapTreePanel->SaveAll();
        main->MapTreePanel->RebuildTree();
        processEvents();
    }

    // Finds a map's node by the ID of the tree item its Data points to. An ID without a node gives
    // nullptr, and the tests select the result directly, so the ID must be one that is in the
    // tree.
    TTreeNode* node(Integer id) const {
        TTreeNodes* nodes = main->MapTreePanel->TreeView1->Items();
        for (int i = 0; i < nodes->Count(); ++i) {
            if (static_cast<TVekMapTreeItem*>(nodes->Item(i)->Data())->ID == id) {
                return nodes->Item(i);
            }
        }
        return nullptr;
    }
    TRect paletteSelection() const {
        TRect r;
        main->ChipSelector->GetSelection(r);
        return r;
    }
};

TEST_F(MainWindowPanesTest, ThePanesSitInTheirPanelsAndShowTheOpenMap) {
    EXPECT_EQ(main->MapEditor->Parent(), main.get());
    EXPECT_EQ(main->MapEditor->Align(), alClient);
    EXPECT_EQ(main->ChipSelector->Parent(), main->Panel3);
    EXPECT_EQ(main->MapTreePanel->Parent(), main->Panel2);
    for (TWinControl* pane :
         {static_cast<TWinControl*>(main->MapEditor), static_cast<TWinControl*>(main->ChipSelector),
          static_cast<TWinControl*>(main->MapTreePanel)}) {
        // The Qt widgets must nest as the controls do; Parent() alone does not prove where a pane
        // is drawn.
        EXPECT_EQ(pane->widget()->parentWidget(), pane->Parent()->widget());
    }
    // The palette's page fits its pane without a horizontal scroll bar.
    EXPECT_GE(main->ChipSelector->ScrollFrame1->ClientWidth(), 192);
    EXPECT_EQ(main->MapTreePanel->EditorViewWidth, main->MapEditor->MapFrame->ClientWidth());
    EXPECT_EQ(main->MapTreePanel->EditorViewHeight, main->MapEditor->MapFrame->ClientHeight());

    EXPECT_EQ(main->MapTreePanel->TreeView1->Items()->Count(), 3);
    EXPECT_EQ(main->MapTreePanel->TreeView1->Selected(), node(1));
    EXPECT_EQ(main->ChipSelector->Mode, 0);
    EXPECT_EQ(main->ChipSelector->PaintBox->Height(), 27 * 32);

    // Selecting the node is enough to open the map: the size, the title and the canvas checked
    // below all follow from it.
    node(2)->SetSelected(true);
    processEvents();
    EXPECT_EQ(main->Map->Width, 60);
    EXPECT_EQ(main->MapTitle, "Meadow");
    // The scroll range spans the whole map, 60 cells of 32 pixels = 1920, while the paint box
    // takes its width from ViewWidth().
    EXPECT_EQ(main->MapEditor->MapFrame->HorzScrollBar()->Range(), 60 * 32);
    EXPECT_EQ(main->MapEditor->PaintBox->Width(), main->MapEditor->ViewWidth());
}

TEST_F(MainWindowPanesTest, TheModeAndScaleActionsDriveThePanesAndTheCanvasScaleChecksItsAction) {
    runAction(main->Action_MapModeLayer2);
    EXPECT_EQ(main->ChipSelector->Mode, 1);
    runAction(main->Action_MapScale3);
    EXPECT_EQ(main->MapEditor->Scale, 8);

    struct Case {
        Integer scale;
        TAction* checked;
    };
    const Case cases[] = {{32, main->Action_MapScale1},
                          {16, main->Action_MapScale2},
                          {8, main->Action_MapScale3},
                          {4, main->Action_MapScale4}};
    // Now the other direction: the scale is set on the canvas, not through an action, and exactly
    // one of the four actions must end up checked. For 8 that is Action_MapScale3.
    for (const Case& c : cases) {
        main->MapEditor->SetScale(c.scale);
        for (TAction* action : {main->Action_MapScale1, main->Action_MapScale2,
                                main->Action_MapScale3, main->Action_MapScale4}) {
            EXPECT_EQ(action->Checked(), action == c.checked) << c.scale;
        }
    }
}

TEST_F(MainWindowPanesTest, ThePaletteFillsThePenAndAPickedTileSelectsItsCell) {
    // Pixel (42, 138) lies in column 42 / 32 = 1 and row 138 / 32 = 4; the extra 10 keeps the
    // click off the cell's edge.
    input::click(main->ChipSelector->PaintBox, 1 * 32 + 10, 4 * 32 + 10);
    // A reference to the window's own pen, so the checks below see each change and the writes
    // below reach the handlers.
    TVekCurrentChip& pen = main->CurrentChip();
    EXPECT_EQ(pen.Width, 1);
    EXPECT_EQ(pen.Height, 1);
    EXPECT_EQ(pen.GetChip(0, 0), 5007);

    // The right and bottom edges are exclusive: columns 0 to 2 and rows 0 to 1 make a pen of 3 x
    // 2, whose last chip is at (2, 1).
    main->ChipSelector->SetSelection(Rect(0, 0, 3, 2));
    main->PaletteSelected(main->ChipSelector);
    EXPECT_EQ(pen.Width, 3);
    EXPECT_EQ(pen.Height, 2);
    EXPECT_EQ(pen.GetChip(2, 1), 4149);

    pen.Width = 1;
    pen.Height = 1;
    pen.SetChip(0, 0, 2031);
    main->ChipPicked(main->MapEditor);
    EXPECT_EQ(paletteSelection(), Rect(2, 0, 3, 1));
    // A pen wider than one cell has no single palette cell to show, so the selection is cleared to
    // -1 on all sides.
    pen.Width = 2;
    main->ChipPicked(main->MapEditor);
    EXPECT_EQ(paletteSelection(), Rect(-1, -1, -1, -1));
    // No selection leaves the pen as it was.
    main->PaletteSelected(main->ChipSelector);
    EXPECT_EQ(pen.Width, 2);
}

TEST_F(MainWindowPanesTest, ScrollingTheCanvasIsKeptWithTheMapAndSavedWithTheTree) {
    node(2)->SetSelected(true);
    processEvents();
    // At 32 pixels a cell this is three cells right and two down. The checks compare with the
    // canvas's origin instead of these numbers, and the one for more than 0 rules out a scroll
    // that did nothing.
    main->MapEditor->MapFrame->ScrollBy(96, 64);
    const TVekMapTreeItem* item = main->MapTree->FindItem(2);
    EXPECT_EQ(item->ScrollX, main->MapEditor->OriginX);
    EXPECT_EQ(item->ScrollY, main->MapEditor->OriginY);
    EXPECT_GT(item->ScrollX, 0);

    // Reopened, the map comes back where it was left.
    node(1)->SetSelected(true);
    node(2)->SetSelected(true);
    EXPECT_EQ(main->MapEditor->OriginX, item->ScrollX);
    EXPECT_EQ(main->MapEditor->OriginY, item->ScrollY);
}

TEST_F(MainWindowPanesTest, ClosingTheProjectEmptiesThePanes) {
    main->FreeProjectData(main.get());
    EXPECT_EQ(main->MapTreePanel->TreeView1->Items()->Count(), 0);
    // With no project the palette has a mode of its own, unlike the 0 and 1 it has for the two
    // tile layers.
    EXPECT_EQ(main->ChipSelector->Mode, 3);
    EXPECT_EQ(main->ChipSelector->PaintBox->Width(), 0);
    EXPECT_EQ(main->MapEditor->PaintBox->Width(), 0);
}

TEST_F(MainWindowPanesTest, APictureOfTheWindowWithAMapOpen) {
    node(2)->SetSelected(true);
    runAction(main->Action_MapScale2);
    main->MapEditor->MapFrame->ScrollBy(64, 32);
    input::click(main->ChipSelector->PaintBox, 2 * 32 + 10, 3 * 32 + 10);
    processEvents();
    // Idle work may change the look of the controls, so events are processed once more before the
    // window is grabbed.
    Application->Idle();
    processEvents();
    QWidget* window = main->widget();
    const QImage picture = window->grab().toImage();
    std::filesystem::create_directories(QUESTLOOM_ARTEFACT_DIR);
    ASSERT_TRUE(picture.save(QString::fromUtf8(QUESTLOOM_ARTEFACT_DIR) +
                             QStringLiteral("/main-window-map.png")));

    // The canvas shows the map's tiles (the grass of the field tile set), not an empty board.
    QWidget* canvas = main->MapEditor->PaintBox->widget();
    // The picture is of the whole window, so the canvas's centre is first mapped to window
    // coordinates. Comparing the colour channels leaves the exact shade of the grass open.
    const QColor shown = picture.pixelColor(
        canvas->mapTo(window, QPoint(canvas->width() / 2, canvas->height() / 2)));
    EXPECT_GT(shown.green(), shown.red());
    EXPECT_GT(shown.green(), shown.blue());
    // The palette shows its tiles in its pane.
    QWidget* page = main->ChipSelector->PaintBox->widget();
    // Point (48, 48) is the centre of palette cell (1, 1); it must differ from the bare corner of
    // Panel1, which stands for the background.
    EXPECT_NE(picture.pixelColor(page->mapTo(window, QPoint(48, 48))),
              picture.pixelColor(main->Panel1->widget()->mapTo(window, QPoint(1, 1))));
}

} // namespace
