// Tile set graphics: the analysis of a chipset picture (autotile links, empty tiles), and every
// chip kind drawn at the place of the picture worked out by hand from the picture's layout,
// with animation frames, cell sizes, transparency, dimming and IDs outside the chip table.

#include "data/GR_ChipSet.h"

#include "GraphicsTestSupport.h"
#include "data/LD_ChipSet.h"
#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Bitmap.h"

#include <gtest/gtest.h>
#include <vector>

using namespace graphics_testing;

namespace {

// Blue is never a colour of the test pictures (their blue is 0).
constexpr uint16_t background = 0x001F;

/** A picture of the full chipset size with a few prepared cells, saved as ChipSet "tiles". */
class ChipSetGraphic : public ::testing::Test {
protected:
    void SetUp() override {
        // The cells must be prepared before the picture is saved, because the graphic reads the
        // file and not this bitmap. Lower tiles start at x = 192, so tile 1 is at 208; upper tiles
        // start at (288, 128), so tile 2 is at 288 + 2 * 16 = 320.
        picture = randomPicture(480, 256, 7);
        // Lower tile 1 (5001) and upper tile 2 (10002) are empty.
        fillPictureRect(*picture, Bounds(208, 0, 16, 16), 0);
        fillPictureRect(*picture, Bounds(320, 128, 16, 16), 0);
        // Autotile 7's second cell repeats autotile 8's first; autotile 9's its own first.
        copyPictureRect(*picture, 64, 128, Bounds(0, 192, 16, 16));
        // Autotile 9 starts at (48, 192), so its second cell is at 48 + 16 = 64 and becomes a copy
        // of the first one.
        copyPictureRect(*picture, 64, 192, Bounds(48, 192, 16, 16));
        savePicture(*picture, folders.projectFile("ChipSet", "tiles.bmp"));
        tileSet.ChipSetPicture = "tiles";
        // The board is larger than the biggest chip drawn (32 pixels), which leaves room to see
        // whether anything is painted outside the chip.
        board.SetSize(96, 96);
        fillBoard(board, background);
    }

    /** The graphic, made in or outside editor mode, showing tileSet. */
    std::unique_ptr<TVekChipSetGraphic> makeGraphic() {
        // A test that needs the dimmed picture must open its EditorModeScope before this call.
        // SetChipSet loads the picture named in tileSet, so a test that changes the name does so
        // beforehand or calls SetChipSet again.
        auto graphic = std::make_unique<TVekChipSetGraphic>();
        graphic->SetChipSet(&tileSet);
        return graphic;
    }

    MaterialFolders folders;
    std::unique_ptr<TBitmap> picture;
    TVekChipSetItem tileSet{1};
    TLumeoBoard board;
};

TEST_F(ChipSetGraphic, LoadsThePictureOfTheTileSet) {
    auto graphic = makeGraphic();
    EXPECT_EQ(graphic->ChipSet, &tileSet);
    EXPECT_EQ(graphic->PictureName, "tiles");
    const TLumeoSheet& sheet = *graphic->Picture();
    ASSERT_EQ(sheet.Width(), 480);
    ASSERT_EQ(sheet.Height(), 256);
    // Row 5, column 7 of a sheet 480 wide is at 5 * 480 + 7 = 2407.
    EXPECT_EQ(sheet.Pixels()[5 * 480 + 7], picture->ScanLine(5)[7]);
    EXPECT_EQ(graphic->DimmedPicture(), nullptr) << "made only in editor mode";
}

TEST_F(ChipSetGraphic, LinksAutotilesWhoseSecondCellRepeatsAFirstCell) {
    auto graphic = makeGraphic();
    EXPECT_EQ(graphic->GetAutotileLink(7), 8);
    EXPECT_EQ(graphic->GetAutotileLink(9), 9) << "the search includes the kind itself";
    // Autotile kinds run from 6 to 17. Those without a matching cell give -1, the same answer as a
    // kind outside 0 to 17.
    for (int kind : {6, 8, 10, 17}) {
        EXPECT_EQ(graphic->GetAutotileLink(kind), -1) << kind;
    }
    for (int kind : {0, 2, 3, 5}) {
        EXPECT_EQ(graphic->GetAutotileLink(kind), 0) << "water and animated tiles: " << kind;
    }
    EXPECT_EQ(graphic->GetAutotileLink(-1), -1);
    EXPECT_EQ(graphic->GetAutotileLink(18), -1);
}

TEST_F(ChipSetGraphic, MarksEmptyTiles) {
    auto graphic = makeGraphic();
    // The first 18 entries of LowerChips stand for the water, animated and autotile kinds, and the
    // 144 lower tiles follow. Chip 5001 is therefore entry 18 + 1 = 19, the cell cleared in SetUp.
    for (int index = 18; index < 162; ++index) {
        EXPECT_EQ(graphic->LowerChips[size_t(index)].Empty, index == 19) << index;
    }
    // Upper tiles have a table of their own that starts at 0, so chip 10002 is entry 2.
    for (int index = 0; index < 144; ++index) {
        EXPECT_EQ(graphic->UpperChips[size_t(index)].Empty, index == 2) << index;
    }
    // Positions count in units of 8 pixels: (46, 14) is pixel (368, 112), the cell of chip 5143,
    // and (58, 30) is (464, 240), the cell of chip 10143.
    EXPECT_EQ(graphic->LowerChips[161].Position, (TChipPosition{46, 14}));
    EXPECT_EQ(graphic->UpperChips[143].Position, (TChipPosition{58, 30}));
}

/** Where the four quarters of a chip come from (pixel positions of 8 x 8 pieces). */
struct QuarterCase {
    const char* name;
    int chipID;
    std::array<TPoint, 4> quarters; // top-left, top-right, bottom-left, bottom-right
};

TEST_F(ChipSetGraphic, ComposesWaterAndAutotilesFromQuarters) {
    // Below 5000 an ID is the start of its kind + 50 * deep corners + shape. The corner bits are 1
    // up-left, 2 up-right, 4 down-left and 8 down-right, so 50 * 10 sets both right corners and
    // takes (8, 80) and (8, 88). Shape 34, up and left, mixes rows: the outer corner from row 0,
    // the top edge from row 2, the left edge from row 1 and the centre from row 4. Shape 49 is the
    // placeholder, which shows the first cell of its kind.
    const QuarterCase cases[] = {
        // Water A (base 0, 0): rows 0 outer corners, 1 side edges, 2 top and bottom edges,
        // 3 inner corners, 4 centre.
        {"water A, no border", 0, {{{0, 64}, {8, 64}, {0, 72}, {8, 72}}}},
        {"water A, all borders", 46, {{{0, 0}, {8, 0}, {0, 8}, {8, 8}}}},
        {"water A, left border", 16, {{{0, 16}, {8, 64}, {0, 24}, {8, 72}}}},
        {"water A, up-left corner only", 1, {{{0, 48}, {8, 64}, {0, 72}, {8, 72}}}},
        {"water A, left and right", 32, {{{0, 16}, {8, 16}, {0, 24}, {8, 24}}}},
        {"water A, up and down", 33, {{{0, 32}, {8, 32}, {0, 40}, {8, 40}}}},
        {"water A, up and left", 34, {{{0, 0}, {8, 32}, {0, 24}, {8, 72}}}},
        {"water A, down border", 28, {{{0, 64}, {8, 64}, {0, 40}, {8, 40}}}},
        {"water A, centre shape 47", 47, {{{0, 64}, {8, 64}, {0, 72}, {8, 72}}}},
        {"water A placeholder", 49, {{{0, 0}, {8, 0}, {0, 8}, {8, 8}}}},
        {"water A, deep corner up-left", 50, {{{0, 80}, {8, 64}, {0, 72}, {8, 72}}}},
        {"water A, deep corners right", 50 * 10, {{{0, 64}, {8, 80}, {0, 72}, {8, 88}}}},
        // Water B takes edge pieces six units right, the centre and corners of water A.
        {"water B, left border", 1016, {{{48, 16}, {8, 64}, {48, 24}, {8, 72}}}},
        {"water B placeholder", 1049, {{{48, 0}, {56, 0}, {48, 8}, {56, 8}}}},
        {"water B, deep corner down-left", 1000 + 50 * 4, {{{0, 64}, {8, 64}, {0, 88}, {8, 72}}}},
        // Deep water: water A's edges, corners from row 6, centre row 7.
        {"deep water, no border", 2000, {{{0, 112}, {8, 112}, {0, 120}, {8, 120}}}},
        {"deep water, all deep corners", 2000 + 50 * 15, {{{0, 96}, {8, 96}, {0, 104}, {8, 104}}}},
        {"deep water placeholder", 2049, {{{0, 96}, {8, 96}, {0, 104}, {8, 104}}}},
        // Autotile 6 (base 0, 128): inner corners at 32..47 of the first row, the 3 x 3 grid
        // of cells below.
        {"autotile, no border", 4000, {{{16, 160}, {24, 160}, {16, 168}, {24, 168}}}},
        {"autotile, all borders", 4046, {{{0, 144}, {40, 144}, {0, 184}, {40, 184}}}},
        {"autotile, up-left corner", 4001, {{{32, 128}, {24, 160}, {16, 168}, {24, 168}}}},
        {"autotile, left border", 4016, {{{0, 160}, {8, 160}, {0, 168}, {8, 168}}}},
        {"autotile, up and right", 4036, {{{32, 144}, {40, 144}, {32, 152}, {40, 152}}}},
        {"autotile, down border", 4028, {{{16, 176}, {24, 176}, {16, 184}, {24, 184}}}},
        {"autotile centre shape 48", 4048, {{{16, 160}, {24, 160}, {16, 168}, {24, 168}}}},
        {"autotile placeholder", 4049, {{{0, 128}, {8, 128}, {0, 136}, {8, 136}}}},
        {"last autotile (base 144, 192)", 4550, {{{160, 224}, {168, 224}, {160, 232}, {168, 232}}}},
    };
    auto graphic = makeGraphic();
    const TLumeoSheet& sheet = *graphic->Picture();
    for (const QuarterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The sizes cover stretching (32), plain copying (16) and shrinking (8 and 4). They are
        // even, so the four quarters fill the chip exactly.
        for (int size : {32, 16, 8, 4}) {
            SCOPED_TRACE(size);
            fillBoard(board, background);
            // The uneven place (3, 5) would reveal swapped coordinates or an offset that is left
            // out.
            graphic->DrawChip(&board, 3, 5, size, false, c.chipID, 0);
            const int half = size / 2;
            // Bit 0 of i selects the column and bit 1 the row. For size 32, quarter 2 lies at x =
            // 3 and y = 5 + 16 = 21.
            for (int i = 0; i < 4; ++i) {
                const TPoint q = c.quarters[size_t(i)];
                EXPECT_TRUE(showsSheet(board,
                                       Bounds(3 + (i & 1) * half, 5 + (i >> 1) * half, half, half),
                                       sheet, Bounds(q.X, q.Y, 8, 8)))
                    << "quarter " << i;
            }
            // Rect takes the right and bottom edges, whereas Bounds takes width and height. These
            // two strips, right of the chip and below it, must keep the background.
            EXPECT_TRUE(boardHolds(board, Rect(3 + size, 0, 96, 96), background));
            EXPECT_TRUE(boardHolds(board, Rect(0, 5 + size, 96, 96), background));
        }
    }
}

TEST_F(ChipSetGraphic, AlignedQuartersAreDrawnAsOneCell) {
    // Size 6 shows the difference: one cell is stretched 16 -> 6, quarters 8 -> 3 each.
    auto graphic = makeGraphic();
    // The quarters of shape 0 lie side by side in the picture and form the whole cell at (0, 64),
    // so they are drawn in one go.
    graphic->DrawChip(&board, 0, 0, 6, false, 0, 0);
    EXPECT_TRUE(showsSheet(board, Bounds(0, 0, 6, 6), *graphic->Picture(), Bounds(0, 64, 16, 16)));
    fillBoard(board, background);
    // Shape 16 takes its left quarters from the edge row at y = 16 and its right ones from the
    // centre at y = 64. They no longer form one cell, so each 8 x 8 piece is stretched to 3 x 3 by
    // itself.
    graphic->DrawChip(&board, 0, 0, 6, false, 16, 0);
    EXPECT_TRUE(showsSheet(board, Bounds(3, 0, 3, 3), *graphic->Picture(), Bounds(8, 64, 8, 8)));
}

struct FrameCase {
    const char* name;
    int order; // 0 "1-2-3-2", 1 "1-2-3"
    int speed; // 0 slow, 1 fast
    int chipID;
    // Water changes its frame every 24 counts when slow and every 12 when fast, and repeats after
    // four steps (1-2-3-2) or three (1-2-3). Animated tiles change every 6 counts and repeat after
    // four frames, whatever the order and speed.
    int counter;
    TPoint cell; // the 16 x 16 cell drawn
};

TEST_F(ChipSetGraphic, AnimatesWaterAndAnimatedTiles) {
    // Water frames lie side by side, 16 pixels apart: slow counter 48 is step 48 / 24 = 2, so x =
    // 32. At counter 72 the step is 3, which shows the second frame in 1-2-3-2 but wraps to the
    // first in 1-2-3. Frames of animated tiles lie below each other from y = 64: chip 3100 at
    // counter 18 is step 3, so y = 64 + 48 = 112. The shapes used here have quarters that form a
    // whole cell, so one comparison covers the chip.
    const FrameCase cases[] = {
        {"water, 1-2-3-2 slow, counter 0", 0, 0, 0, 0, {0, 64}},
        {"counter 23 is still the first frame", 0, 0, 0, 23, {0, 64}},
        {"counter 24: second frame", 0, 0, 0, 24, {16, 64}},
        {"counter 48: third frame", 0, 0, 0, 48, {32, 64}},
        {"counter 72: second frame again", 0, 0, 0, 72, {16, 64}},
        {"counter 96: first frame", 0, 0, 0, 96, {0, 64}},
        {"1-2-3: counter 72 is the first frame", 1, 0, 0, 72, {0, 64}},
        {"1-2-3: counter 48", 1, 0, 0, 48, {32, 64}},
        {"fast: counter 12", 0, 1, 0, 12, {16, 64}},
        {"fast 1-2-3: counter 36", 1, 1, 0, 36, {0, 64}},
        {"deep water frames too", 0, 0, 2000, 48, {32, 112}},
        {"water B frames its edges", 0, 0, 1032, 24, {64, 16}},
        {"animated tile 3000", 0, 0, 3000, 0, {48, 64}},
        {"its shape part is not used", 0, 0, 3010, 0, {48, 64}},
        {"animated tile 3050, second frame", 0, 0, 3050, 6, {64, 80}},
        {"animated tile 3100, fourth frame", 0, 0, 3100, 18, {80, 112}},
        {"animated frames wrap after four", 0, 0, 3100, 24, {80, 64}},
        {"animated tiles ignore the order", 1, 1, 3000, 12, {48, 96}},
        {"autotiles do not animate", 0, 0, 4000, 24, {16, 160}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        tileSet.AnimationOrder = c.order;
        tileSet.AnimationSpeed = c.speed;
        auto graphic = makeGraphic();
        // The board is shared by all cases, so the chip of the previous case is wiped first.
        fillBoard(board, background);
        graphic->DrawChip(&board, 0, 0, 32, false, c.chipID, c.counter);
        EXPECT_TRUE(showsSheet(board, Bounds(0, 0, 32, 32), *graphic->Picture(),
                               Bounds(c.cell.X, c.cell.Y, 16, 16)));
    }
}

TEST_F(ChipSetGraphic, DrawsLowerAndUpperTiles) {
    // Tiles are laid out six to a row in two blocks per layer. Lower tiles 0 to 95 start at (192,
    // 0) and 96 to 143 at (288, 0); upper tiles 0 to 47 start at (288, 128) and 48 to 143 at (384,
    // 0). For chip 5143, 143 - 96 = 47 is row 7, column 5, which gives (288 + 80, 112).
    const std::pair<int, TPoint> cases[] = {
        {5000, {192, 0}},
        {5005, {272, 0}},
        {5006, {192, 16}},
        {5095, {272, 240}},
        {5096, {288, 0}},
        {5143, {368, 112}},
        {10000, {288, 128}},
        {10047, {368, 240}},
        {10048, {384, 0}},
        {10143, {464, 240}},
        // Upper tile indexes beyond the last are taken as the last.
        {10144, {464, 240}},
        {19999, {464, 240}},
    };
    auto graphic = makeGraphic();
    for (const auto& [chipID, cell] : cases) {
        SCOPED_TRACE(chipID);
        for (int size : {32, 16, 4}) {
            fillBoard(board, background);
            graphic->DrawChip(&board, 2, 1, size, false, chipID, 0);
            EXPECT_TRUE(showsSheet(board, Bounds(2, 1, size, size), *graphic->Picture(),
                                   Bounds(cell.X, cell.Y, 16, 16)))
                << size;
        }
    }
}

TEST_F(ChipSetGraphic, IdsOutsideTheChipTableDrawNothing) {
    auto graphic = makeGraphic();
    // These IDs lie at the edges of the gaps: three animated tiles end at 3149, twelve autotiles
    // at 4599 and the lower tiles at 5143. Upper IDs up to 19999 still draw the last tile, so only
    // 20000 and above draw nothing there.
    for (int chipID : {3150, 3999, 4600, 4999, 5144, 9999, 20000, 65535}) {
        graphic->DrawChip(&board, 0, 0, 32, false, chipID, 0);
        EXPECT_TRUE(boardHolds(board, background)) << chipID;
    }
}

TEST_F(ChipSetGraphic, EmptyTilesVanishOnlyWhenTransparent) {
    auto graphic = makeGraphic();
    graphic->SetTransparent(true);
    EXPECT_TRUE(graphic->Picture()->Transparent);
    graphic->DrawChip(&board, 0, 0, 16, false, 5001, 0);
    graphic->DrawChip(&board, 0, 0, 16, false, 10002, 0);
    EXPECT_TRUE(boardHolds(board, background));
    // Without transparency the same empty tile is painted as a solid block in the colour of
    // palette entry 0.
    graphic->SetTransparent(false);
    graphic->DrawChip(&board, 0, 0, 16, false, 5001, 0);
    EXPECT_TRUE(boardHolds(board, Bounds(0, 0, 16, 16), graphic->Picture()->Colors[0]));
    EXPECT_EQ(graphic->Picture()->Colors[0], 0) << "palette entry 0 of the picture is black";
}

TEST_F(ChipSetGraphic, DimLevelSetsTheOpacity) {
    auto graphic = makeGraphic();
    graphic->SetDimLevel(2);
    EXPECT_EQ(graphic->Picture()->Opacity, 195);
    // On a black board the background adds nothing to the blend, so only the picture's share has
    // to be worked out.
    fillBoard(board, 0);
    graphic->DrawChip(&board, 0, 0, 16, false, 5000, 0);
    // Opacity 195 over black: (196 * S) div 256 per channel.
    const Byte index = graphic->Picture()->Pixels()[192];
    const uint16_t colour = graphic->Picture()->Colors[index];
    // Colours have 5 bits of red, 6 of green and 5 of blue. Each channel is scaled by itself and
    // rounded down: a full red of 31 becomes 31 * 196 / 256 = 23.
    const int red = (colour >> 11) * 196 / 256;
    const int green = ((colour >> 5) & 63) * 196 / 256;
    // Multiplying by 2048 and 32 moves red and green back to bits 11 and 5. Blue is left out
    // because the test pictures have none.
    EXPECT_EQ(boardPixel(board, 0, 0), red * 2048 + green * 32);
    graphic->SetDimLevel(0);
    EXPECT_EQ(graphic->Picture()->Opacity, 255);
}

TEST_F(ChipSetGraphic, EditorModeDrawsTheDimmedPicture) {
    // Editor mode has to be on before the graphic is made, or there would be no dimmed picture to
    // test.
    EditorModeScope editor(true);
    auto graphic = makeGraphic();
    TLumeoSheet* dimmed = graphic->DimmedPicture();
    ASSERT_NE(dimmed, nullptr);
    EXPECT_EQ(dimmed->ColorControl1()->ToneRed, 90);
    EXPECT_EQ(dimmed->ColorControl1()->ToneGreen, 90);
    EXPECT_EQ(dimmed->ColorControl1()->ToneBlue, 90);
    EXPECT_EQ(dimmed->ColorControl1()->Saturation, 60);
    // The two sheets have separate palettes, so toning the dimmed one leaves the normal picture's
    // colours alone.
    EXPECT_NE(dimmed->Colors, graphic->Picture()->Colors);
    graphic->DrawChip(&board, 0, 0, 16, true, 5000, 0);
    EXPECT_TRUE(showsSheet(board, Bounds(0, 0, 16, 16), *dimmed, Bounds(192, 0, 16, 16)));
    graphic->DrawChip(&board, 0, 0, 16, false, 5000, 0);
    EXPECT_TRUE(
        showsSheet(board, Bounds(0, 0, 16, 16), *graphic->Picture(), Bounds(192, 0, 16, 16)));
    // Dim level and transparency must reach the dimmed sheet as well, or the two pictures would be
    // blended differently. The opacity falls by 30 per level here: 255, 225, 195.
    graphic->SetDimLevel(1);
    graphic->SetTransparent(true);
    EXPECT_EQ(dimmed->Opacity, 225);
    EXPECT_TRUE(dimmed->Transparent);
}

TEST_F(ChipSetGraphic, OutsideEditorModeDimmedDrawsThePicture) {
    auto graphic = makeGraphic();
    // Asking for the dimmed picture when none exists falls back to the normal one.
    graphic->DrawChip(&board, 0, 0, 16, true, 5000, 0);
    EXPECT_TRUE(
        showsSheet(board, Bounds(0, 0, 16, 16), *graphic->Picture(), Bounds(192, 0, 16, 16)));
}

TEST_F(ChipSetGraphic, WithoutATileSetNothingIsDrawn) {
    TVekChipSetGraphic graphic;
    // The picture is loaded directly, so an untouched board can only come from the tile set that
    // was never assigned. The IDs take one chip each from water, animated tiles, autotiles, lower
    // and upper tiles.
    graphic.LoadPictureFile(folders.projectFile("ChipSet", "tiles.bmp"));
    for (int chipID : {0, 3000, 4000, 5000, 10000}) {
        graphic.DrawChip(&board, 0, 0, 16, false, chipID, 0);
    }
    EXPECT_TRUE(boardHolds(board, background));
}

TEST_F(ChipSetGraphic, AssertsANonNegativeId) {
    auto graphic = makeGraphic();
    // A negative ID raises, whereas an ID that is too large is passed over silently.
    EXPECT_THROW(graphic->DrawChip(&board, 0, 0, 16, false, -1, 0), EAssertionFailed);
}

TEST_F(ChipSetGraphic, TheSameNameIsNotLoadedAgain) {
    auto graphic = makeGraphic();
    // The changed pixel serves as a mark: loading the file again would overwrite it.
    graphic->Picture()->Pixels()[0] = 0;
    graphic->SetChipSetName("tiles");
    EXPECT_EQ(graphic->Picture()->Pixels()[0], 0);
    EXPECT_THROW(graphic->SetChipSetName("other"), EFOpenError);
    // The new name is kept even though its picture could not be opened.
    EXPECT_EQ(graphic->PictureName, "other");
}

TEST_F(ChipSetGraphic, AMissingPictureRaisesOutsideEditorMode) {
    tileSet.ChipSetPicture = "missing";
    // Made here and not by makeGraphic, where the exception would destroy the graphic before its
    // name could be read.
    TVekChipSetGraphic graphic;
    EXPECT_THROW(graphic.SetChipSet(&tileSet), EFOpenError);
    EXPECT_EQ(graphic.PictureName, "missing");
}

TEST_F(ChipSetGraphic, AMissingPictureInEditorModeLeavesClearedSheets) {
    EditorModeScope editor(true);
    // A valid picture is loaded first, so the later checks show that the failed load clears the
    // old pixels and marks the tiles as empty.
    auto graphic = makeGraphic();
    graphic->SetTransparent(true);
    tileSet.ChipSetPicture = "missing";
    // The same tile set is passed again. The changed name inside it is what makes the graphic load
    // anew.
    graphic->SetChipSet(&tileSet);
    EXPECT_TRUE(graphic->Picture()->IsRectEmpty(graphic->Picture()->GetBounds()));
    EXPECT_TRUE(graphic->DimmedPicture()->IsRectEmpty(graphic->Picture()->GetBounds()));
    for (size_t index = 18; index < graphic->LowerChips.size(); ++index) {
        EXPECT_TRUE(graphic->LowerChips[index].Empty) << index;
    }
    // The first and last tile of each layer.
    for (int chipID : {5000, 5143, 10000, 10143}) {
        graphic->DrawChip(&board, 0, 0, 16, false, chipID, 0);
    }
    EXPECT_TRUE(boardHolds(board, background)) << "empty tiles of a transparent picture";
}

TEST_F(ChipSetGraphic, ClearForgetsTheTileSet) {
    auto graphic = makeGraphic();
    graphic->Clear();
    EXPECT_EQ(graphic->ChipSet, nullptr);
    EXPECT_EQ(graphic->PictureName, "");
    EXPECT_TRUE(graphic->Picture()->IsRectEmpty(graphic->Picture()->GetBounds()));
    // A null tile set is accepted and leaves the picture name empty.
    graphic->SetChipSet(nullptr);
    EXPECT_EQ(graphic->PictureName, "");
}

TEST_F(ChipSetGraphic, FindsPicturesInBasekitAndIgnoresLetterCase) {
    savePicture(*randomPicture(480, 256, 99), folders.basekitFile("ChipSet", "Shared.png"));
    tileSet.ChipSetPicture = "shared";
    auto graphic = makeGraphic();
    // A cleared sheet holds only zeros, so a first pixel other than 0 shows that a picture was
    // loaded. The next check rules out that it was tiles.bmp.
    EXPECT_NE(graphic->Picture()->Pixels()[0], 0);
    EXPECT_NE(graphic->Picture()->Pixels()[0], picture->ScanLine(0)[0]);
}

} // namespace
