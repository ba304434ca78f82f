// The tile palette: its cells to chip IDs and back on each page, the selection a press or a
// drag makes, the pen block a selection gives and the cell a picked tile selects.

#include "mapeditor/ChipSelector.h"

#include "MapEditorTestSupport.h"
#include "OwnedObject.h"
#include "WidgetInput.h"
#include "data/MapEditUtils.h"
#include "vcl/widgets/Form.h"

#include <gtest/gtest.h>
#include <vector>

using namespace mapeditor_test;

namespace {

struct PaletteEvents : TObject {
    int selections = 0;
    void selected(TObject*) { ++selections; }
};

class ChipSelectorTest : public testing::Test {
protected:
    void SetUp() override {
        project.addRoot();
        project.addMap(0, 1, "MAP0001");
        project.map.LoadFromProject(1);
        host->SetBorderStyle(bsNone);
        host->SetBounds(0, 0, 240, 400);
        palette = TFormChipSelector::Create(host.get());
        palette->SetParent(host.get());
        palette->SetAlign(alClient);
        palette->Map = &project.map;
        palette->OnSelect = MethodOf<&PaletteEvents::selected>(&events);
        palette->Show();
        host->Show();
        palette->SetMode(0);
        events.selections = 0;
    }

    /** A press at a cell's middle, a move to another cell once the press was held, and the
     *  release there. */
    void drag(TPoint from, TPoint to) {
        const auto middle = [](Integer cell) { return cell * 32 + 16; };
        input::press(palette->PaintBox, middle(from.X), middle(from.Y));
        palette->Timer1Timer(palette->Timer1);
        input::move(palette->PaintBox, middle(to.X), middle(to.Y), true);
        input::release(palette->PaintBox, middle(to.X), middle(to.Y));
    }

    TRect selection() const {
        TRect r;
        palette->GetSelection(r);
        return r;
    }

    TestProject project;
    Owned<TForm> host{TForm::Create(nullptr, TCreateNew{})};
    TFormChipSelector* palette = nullptr;
    PaletteEvents events;
};

TEST_F(ChipSelectorTest, CellsGiveTheirChipIdsAndIdsTheirCells) {
    struct Case {
        Integer mode;
        TPoint cell;
        Word id;
    };
    // Water, deep water, the animated tiles, the autotiles (unresolved), the ordinary tiles.
    const Case cells[] = {{0, {0, 0}, 49},    {0, {1, 0}, 1049},   {0, {2, 0}, 2049},
                          {0, {3, 0}, 3000},  {0, {5, 0}, 3100},   {0, {0, 1}, 4049},
                          {0, {5, 2}, 4599},  {0, {0, 3}, 5000},   {0, {5, 26}, 5143},
                          {1, {0, 0}, 10000}, {1, {5, 23}, 10143}, {2, {1, 2}, 10013}};
    for (const Case& c : cells) {
        palette->SetMode(c.mode);
        EXPECT_EQ(palette->CellToChipId(c.cell.X, c.cell.Y), c.id)
            << "mode " << c.mode << " cell " << c.cell.X << "," << c.cell.Y;
    }
    // Every shape of a water or an animated tile finds its cell; a resolved autotile has none.
    const Case ids[] = {{0, {1, 0}, 1017},  {0, {2, 0}, 2000},   {0, {4, 0}, 3050},
                        {0, {0, 1}, 4049},  {0, {-1, -1}, 4023}, {0, {1, 4}, 5007},
                        {0, {5, 26}, 5143}, {1, {3, 2}, 10015},  {2, {5, 23}, 10143}};
    for (const Case& c : ids) {
        palette->SetMode(c.mode);
        TPoint cell;
        palette->ChipIdToCell(c.id, cell);
        EXPECT_EQ(cell, c.cell) << "mode " << c.mode << " id " << c.id;
    }
}

TEST_F(ChipSelectorTest, APressSelectsOneCellAndADragABlockOfAtMostSixRows) {
    input::click(palette->PaintBox, 2 * 32 + 5, 3 * 32 + 5);
    EXPECT_EQ(selection(), Rect(2, 3, 3, 4));
    EXPECT_EQ(events.selections, 1);

    // Rows beyond five of the anchor's are not reached.
    palette->ScrollFrame1->VertScrollBar()->SetPosition(0);
    drag({4, 10}, {0, 11});
    EXPECT_EQ(selection(), Rect(0, 10, 5, 12));
    palette->ModeStates[0].Selection = Rect(0, 0, 1, 1);
    palette->Dragging = 0;
    input::press(palette->PaintBox, 4 * 32 + 16, 10 * 32 + 16);
    palette->Timer1Timer(palette->Timer1);
    palette->DummyPaintBoxMouseMove(palette->DummyPaintBox, TShiftState(), 16, 20 * 32 + 16);
    palette->EndMouseAction();
    EXPECT_EQ(selection(), Rect(0, 10, 5, 16));

    // The event page always selects a single cell.
    palette->SetMode(2);
    drag({1, 1}, {3, 4});
    EXPECT_EQ(selection(), Rect(1, 1, 2, 2));
}

TEST_F(ChipSelectorTest, AnotherButtonDuringADragPutsTheSelectionBack) {
    input::click(palette->PaintBox, 16, 16);
    events.selections = 0;
    input::press(palette->PaintBox, 3 * 32 + 16, 5 * 32 + 16);
    input::press(palette->PaintBox, 3 * 32 + 16, 5 * 32 + 16, input::Button::Right);
    EXPECT_EQ(selection(), Rect(0, 0, 1, 1));
    EXPECT_EQ(palette->Dragging, 0);
    EXPECT_EQ(events.selections, 0);
}

TEST_F(ChipSelectorTest, TheSelectionBecomesThePenBlockAndAPickedTileItsCell) {
    palette->SetSelection(Rect(1, 3, 3, 5));
    TVekCurrentChip block;
    palette->GetSelectedChips(block);
    EXPECT_EQ(block.Width, 2);
    EXPECT_EQ(block.Height, 2);
    EXPECT_EQ(block.GetChip(0, 0), 5001);
    EXPECT_EQ(block.GetChip(1, 0), 5002);
    EXPECT_EQ(block.GetChip(0, 1), 5007);
    EXPECT_EQ(block.GetChip(1, 1), 5008);

    // No selection leaves the pen as it was.
    palette->SetSelection(Rect(-1, -1, -1, -1));
    palette->GetSelectedChips(block);
    EXPECT_EQ(block.Width, 2);

    struct Pick {
        Integer width, height;
        Word id;
        TRect selected;
    };
    const Pick picks[] = {
        {1, 1, 1020, Rect(1, 0, 2, 1)},     // a shape of water B: its water's cell
        {1, 1, 5008, Rect(2, 4, 3, 5)},     // an ordinary tile
        {1, 1, 4023, Rect(-1, -1, -1, -1)}, // a resolved autotile is no palette entry
        {2, 1, 5008, Rect(-1, -1, -1, -1)}, // a block of more than one tile
    };
    for (const Pick& p : picks) {
        TVekCurrentChip picked;
        picked.Width = p.width;
        picked.Height = p.height;
        picked.SetChip(0, 0, p.id);
        picked.SetChip(1, 0, p.id);
        palette->SelectChips(picked);
        EXPECT_EQ(selection(), p.selected) << p.id;
    }
}

TEST_F(ChipSelectorTest, WithoutAMapThePaletteShowsNothingAndIgnoresClicks) {
    project.map.Unload();
    palette->MapChanged();
    EXPECT_EQ(palette->PaintBox->Width(), 0);
    EXPECT_EQ(palette->PaintBox->Height(), 0);
    input::click(palette->Background, 20, 20);
    EXPECT_EQ(events.selections, 0);
    EXPECT_EQ(palette->Dragging, 0);
}

TEST_F(ChipSelectorTest, EachModeKeepsItsSelectionAndTheModeSwitchIsReported) {
    palette->SetSelection(Rect(2, 2, 3, 3));
    palette->SetMode(1);
    EXPECT_EQ(events.selections, 1);
    EXPECT_EQ(selection(), Rect(0, 0, 1, 1));
    EXPECT_EQ(palette->PaintBox->Height(), 24 * 32);
    palette->SetMode(1);
    EXPECT_EQ(events.selections, 1);
    palette->SetMode(0);
    EXPECT_EQ(selection(), Rect(2, 2, 3, 3));
    EXPECT_EQ(palette->PaintBox->Height(), 27 * 32);
}

} // namespace
