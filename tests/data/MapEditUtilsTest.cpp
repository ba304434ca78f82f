// Map-edit utilities: the pen block, the three-step undo ring, the per-cell index of events and
// start positions with its marker drawing (checked at pixels worked out by hand from the
// pictures' layouts), and the two frame routines.

#include "data/MapEditUtils.h"

#include "GraphicsTestSupport.h"
#include "PictureResources_questloom_data.h"
#include "data/GR_CharSet.h"
#include "data/GR_ChipSet.h"
#include "data/LD_ChipSet.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/StartPos.h"
#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

#include <gtest/gtest.h>

using namespace graphics_testing;

namespace {

// Board pixels hold 5 bits of red, 6 of green and 5 of blue. 0x001F sets the five blue bits alone,
// so a pixel that no drawing has touched is easy to tell from white.
constexpr uint16_t background = 0x001F;
constexpr uint16_t white = 0xFFFF;

// ---- pen block ----

TEST(CurrentChip, StartsEmptyAndKeepsChipsByColumnAndRow) {
    TVekCurrentChip pen;
    EXPECT_EQ(pen.Width, 0);
    EXPECT_EQ(pen.Height, 0);
    EXPECT_EQ(pen.GetChip(5, 5), 0);
    // The two cells mirror each other, so an implementation that swapped column and row would
    // return 4049 where 10007 is expected. Reading Chips directly pins the storage order as well:
    // the column is the first index.
    pen.SetChip(2, 5, 10007);
    pen.SetChip(5, 2, 4049);
    EXPECT_EQ(pen.GetChip(2, 5), 10007);
    EXPECT_EQ(pen.Chips[2][5], 10007);
    EXPECT_EQ(pen.GetChip(5, 2), 4049);
}

TEST(CurrentChip, CellsOutsideTheBlockFailTheAssertion) {
    TVekCurrentChip pen;
    // The block is 6 x 6 with indexes 0 to 5. The four pairs step just past each edge, one axis at
    // a time, so a missing check on either axis shows up on its own.
    for (auto [x, y] : {std::pair{6, 0}, {0, 6}, {-1, 0}, {0, -1}}) {
        EXPECT_THROW(pen.GetChip(x, y), EAssertionFailed) << x << ", " << y;
        EXPECT_THROW(pen.SetChip(x, y, 1), EAssertionFailed) << x << ", " << y;
    }
}

// ---- undo ring ----

/** A 4 x 3 map whose cells all hold Lower in the lower and Upper in the upper layer. */
void paint(TVekMap& map, Word lower, Word upper) {
    // The loops run over the map's own size, not that of the undo layers, so a test can give the
    // undo ring smaller layers and still know what the remaining cells hold.
    for (Integer y = 0; y < map.Height; ++y) {
        for (Integer x = 0; x < map.Width; ++x) {
            map.LowerLayer.SetChip(x, y, lower);
            map.UpperLayer.SetChip(x, y, upper);
        }
    }
}

using Paint = std::pair<Integer, Integer>;

/** The lower and upper chip shared by every cell, or -1 when the cells differ. */
Paint paintOf(const TVekMap& map) {
    // Cell (0, 0) serves as the reference the others are compared with, so the map needs at least
    // one cell. The pair -1, -1 cannot be mistaken for a painted value, because the tests paint
    // chips from 5001 upwards.
    const Integer lower = map.LowerLayer.GetChip(0, 0);
    const Integer upper = map.UpperLayer.GetChip(0, 0);
    for (Integer y = 0; y < map.Height; ++y) {
        for (Integer x = 0; x < map.Width; ++x) {
            if (map.LowerLayer.GetChip(x, y) != lower || map.UpperLayer.GetChip(x, y) != upper) {
                return {-1, -1};
            }
        }
    }
    return {lower, upper};
}

// The fixture pairs a 4 x 3 map with an undo ring whose layers have the same size. Clear has to
// come before the sizes are set, since it gives the map its default 20 x 15 cells and would undo
// them.
class UndoRing : public ::testing::Test {
protected:
    void SetUp() override {
        map.Clear();
        map.SetWidth(4);
        map.SetHeight(3);
        undo.Resize(4, 3);
    }

    TVekMap map{1};
    TVekMapEditUndoManager undo;
};

TEST_F(UndoRing, ThreePushesComeBackInReverseAndAFourthUndoDoesNothing) {
    for (Word step = 1; step <= 3; ++step) {
        paint(map, Word(5000 + step), Word(10000 + step));
        undo.Push(&map);
    }
    // Position counts modulo the three steps of the ring, so it is back at 0 after three pushes.
    // It is Count, not Position, that tells a full ring from an empty one: both have Position 0
    // here, with Count 3 and 0.
    EXPECT_EQ(undo.Position, 0);
    EXPECT_EQ(undo.Count, 3);
    // The map is repainted with chips that no step holds, so the first undo has to change the
    // cells to pass. Without this the map would still show step 3.
    paint(map, 5009, 10009);
    for (Word step = 3; step >= 1; --step) {
        undo.Undo(&map);
        EXPECT_EQ(paintOf(map), Paint(5000 + step, 10000 + step));
    }
    EXPECT_EQ(undo.Count, 0);
    // With Count at 0 the call must leave both the map and Position alone. Fresh paint is needed
    // to see that, because the cells would otherwise equal step 1 whether or not it was restored
    // again.
    paint(map, 5009, 10009);
    undo.Undo(&map);
    EXPECT_EQ(paintOf(map), Paint(5009, 10009));
    EXPECT_EQ(undo.Position, 0);
}

TEST_F(UndoRing, AnUndoneStepIsOverwrittenByTheNextPush) {
    paint(map, 5001, 10001);
    undo.Push(&map);
    // Undo takes the step off the ring, so the next push brings Count to 1 and not 2. The chips
    // 5001 and 10001 can then no longer be reached, which the second undo at the end confirms.
    undo.Undo(&map);
    paint(map, 5002, 10002);
    undo.Push(&map);
    EXPECT_EQ(undo.Count, 1);
    paint(map, 5009, 10009);
    undo.Undo(&map);
    EXPECT_EQ(paintOf(map), Paint(5002, 10002));
    undo.Undo(&map);
    EXPECT_EQ(paintOf(map), Paint(5002, 10002)) << "no second step";
}

TEST_F(UndoRing, KeepsTheNewestThreeSteps) {
    for (Word step = 1; step <= 5; ++step) {
        paint(map, Word(5000 + step), Word(10000 + step));
        undo.Push(&map);
    }
    // Five pushes leave Position at 5 mod 3 = 2 while Count stops at 3. Steps 4 and 5 have
    // replaced steps 1 and 2, so the undos give 5, 4 and 3, passing the point where the ring
    // wraps.
    EXPECT_EQ(undo.Position, 2);
    EXPECT_EQ(undo.Count, 3);
    for (Word step = 5; step >= 3; --step) {
        undo.Undo(&map);
        EXPECT_EQ(paintOf(map), Paint(5000 + step, 10000 + step));
    }
    undo.Undo(&map);
    EXPECT_EQ(paintOf(map).first, 5003);
}

TEST_F(UndoRing, PushLayersStoresTheGivenLayersOverTheMapSize) {
    TVekMapLayer lower;
    TVekMapLayer upper;
    // The given layers are larger than the map, and their unset cells read 0. The undo therefore
    // brings back 0 at lower (0, 0), where the map had been painted 5001 in the meantime, and the
    // chip at (5, 5) has no cell to go to.
    lower.Resize(6, 6);
    upper.Resize(6, 6);
    lower.SetChip(3, 2, 5077);
    upper.SetChip(0, 0, 10077);
    upper.SetChip(5, 5, 10099); // outside the map's 4 x 3
    undo.PushLayers(&map, &lower, &upper);
    paint(map, 5001, 10001);
    undo.Undo(&map);
    EXPECT_EQ(map.LowerLayer.GetChip(3, 2), 5077);
    EXPECT_EQ(map.LowerLayer.GetChip(0, 0), 0);
    EXPECT_EQ(map.UpperLayer.GetChip(0, 0), 10077);
    EXPECT_EQ(map.UpperLayer.GetChip(3, 2), 0);
}

TEST_F(UndoRing, UndoLayersSmallerThanTheMapLeaveTheRestAlone) {
    // Only columns and rows 0 and 1 fit in the undo layers. After the undo, cell (1, 1) is back at
    // 5001, while (3, 2) and (2, 0) keep the later paint because nothing was stored for them.
    undo.Resize(2, 2);
    paint(map, 5001, 10001);
    undo.Push(&map);
    paint(map, 5002, 10002);
    undo.Undo(&map);
    EXPECT_EQ(map.LowerLayer.GetChip(1, 1), 5001);
    EXPECT_EQ(map.LowerLayer.GetChip(3, 2), 5002);
    EXPECT_EQ(map.UpperLayer.GetChip(2, 0), 10002);
}

// ---- event index ----

class EventIndex : public ::testing::Test {
protected:
    void SetUp() override {
        registerPictureResources_questloom_data();
        map.Clear();
        map.SetWidth(10);
        map.SetHeight(8);
        // The tree's current map and the map's own ID are both 3, so start positions with map ID 3
        // count as lying on this map and those with another ID do not.
        tree.CurrentMapID = 3;
    }

    TVekEventItem* addEvent(Integer id, Integer x, Integer y) {
        // ItemByID hands back an item even for an ID the cleared map does not hold yet, so no
        // separate call is needed to add the event.
        auto* event = static_cast<TVekEventItem*>(map.Events.ItemByID(id));
        event->X = x;
        event->Y = y;
        return event;
    }

    TVekMap map{3};
    TVekMapTree tree;
};

TEST_F(EventIndex, AssertsBeforeTheFirstBuild) {
    TVekEventMap index;
    // Before Build there is no map to measure a cell against, so the call asserts. Once the index
    // is built, a cell outside the map gives -1 instead.
    EXPECT_THROW(index.GetCell(0, 0), EAssertionFailed);
}

TEST_F(EventIndex, PutsEachEventOnItsCell) {
    addEvent(1, 2, 3);
    addEvent(2, 9, 7);
    addEvent(7, 2, 3);  // a later event on the same cell wins
    addEvent(4, 10, 0); // outside after the map was made smaller
    addEvent(5, 0, -1);
    TVekEventMap index;
    index.Build(&tree, &map);
    EXPECT_EQ(index.MapTree, &tree);
    EXPECT_EQ(index.Map, &map);
    EXPECT_EQ(index.Cells.size(), 80u);
    EXPECT_EQ(index.GetCell(2, 3), 7);
    EXPECT_EQ(index.GetCell(9, 7), 2);
    EXPECT_EQ(index.GetCell(0, 0), 0);
    // Five events were added, but 1 and 7 share a cell and 4 and 5 lie outside the 10 x 8 map. Two
    // cells are taken, which leaves 80 - 2 = 78 at 0, the value for an empty cell.
    EXPECT_EQ(std::count(index.Cells.begin(), index.Cells.end(), 0), 78);
    // Each axis has to be checked by itself. With cells counted row by row, (10, 0) would give
    // index 10, which is inside the 80 cells but belongs to (0, 1).
    EXPECT_EQ(index.GetCell(10, 0), -1);
    EXPECT_EQ(index.GetCell(0, -1), -1);
    EXPECT_EQ(index.GetCell(-1, 7), -1);
    EXPECT_EQ(index.GetCell(0, 8), -1);
}

TEST_F(EventIndex, LeavesOutIDsACellCannotName) {
    // IDs a damaged file may hold: truncated to 16 bits or taken for a start marker they
    // would make the cell draw another event or a ship.
    addEvent(0, 1, 1);
    addEvent(-3, 2, 1);
    addEvent(60001, 3, 1);
    // Cut to 16 bits, 65537 becomes 1 and would name event 1. 60001 is already the first start
    // marker, so 60000 is the highest event ID a cell can hold, and 0 is not usable because it
    // means empty.
    addEvent(65537, 4, 1);
    addEvent(60000, 5, 1);
    TVekEventMap index;
    index.Build(&tree, &map);
    EXPECT_EQ(index.GetCell(1, 1), 0);
    EXPECT_EQ(index.GetCell(2, 1), 0);
    EXPECT_EQ(index.GetCell(3, 1), 0);
    EXPECT_EQ(index.GetCell(4, 1), 0);
    EXPECT_EQ(index.GetCell(5, 1), 60000);
}

TEST_F(EventIndex, StartPositionsOnTheCurrentMapCoverEvents) {
    addEvent(1, 4, 4);
    addEvent(2, 5, 5);
    TVekMapStartPosition& starts = tree.StartPositions;
    // Each entry is a map ID with a column and a row, in the order of kinds 0 to 3. Kind 2 lies on
    // map 2, and kind 3 lies one column past the last one, 9, so neither may leave a mark.
    const struct { Integer mapID, x, y; } places[] = {{3, 4, 4}, {3, 1, 0}, {2, 5, 5}, {3, 10, 1}};
    for (Integer kind = 0; kind < 4; ++kind) {
        starts.SetMapID(kind, places[kind].mapID);
        starts.SetX(kind, places[kind].x);
        starts.SetY(kind, places[kind].y);
    }
    TVekEventMap index;
    index.Build(&tree, &map);
    EXPECT_EQ(index.GetCell(4, 4), 60001) << "the party start over event 1";
    EXPECT_EQ(index.GetCell(1, 0), 60002);
    EXPECT_EQ(index.GetCell(5, 5), 2) << "the big ship starts on another map";
    EXPECT_EQ(std::count(index.Cells.begin(), index.Cells.end(), 60004), 0)
        << "the airship lies outside the map";

    // Only the map ID and column of kind 2 change, so its row stays 5 and the marker lands on (7,
    // 5). Kind 3 likewise keeps row 1. The index holds a snapshot, so Build must run again before
    // the moves show.
    starts.SetX(2, 7);
    starts.SetMapID(2, 3);
    starts.SetMapID(3, 3);
    starts.SetX(3, 9);
    index.Build(&tree, &map);
    EXPECT_EQ(index.GetCell(7, 5), 60003);
    EXPECT_EQ(index.GetCell(9, 1), 60004);
    EXPECT_EQ(index.GetCell(5, 5), 2);
}

TEST_F(EventIndex, RebuildingFollowsTheMapSize) {
    TVekEventMap index;
    index.Build(&tree, &map);
    map.SetWidth(3);
    map.SetHeight(2);
    addEvent(1, 2, 1);
    index.Build(&tree, &map);
    // The second Build replaces the 80 cells with 3 x 2 = 6. Column 3, valid for the first size,
    // must now read as outside.
    EXPECT_EQ(index.Cells.size(), 6u);
    EXPECT_EQ(index.GetCell(2, 1), 1);
    EXPECT_EQ(index.GetCell(3, 1), -1);
}

// ---- markers ----

// Palette entry 0 of the test tile set picture: 64, 128, 192.
constexpr uint16_t tileBackground = 8 * 2048 + 32 * 32 + 24;

// The fixture gives the map a tile set and a character set made of random pixels, written to disk
// and loaded by name, and a 64 x 64 board to draw on. Random pixels make a wrong source rectangle
// show up as a mismatch. Tests pass event IDs straight to DrawCell, so the events' own positions
// play no part.
class EventMarkers : public EventIndex {
protected:
    void SetUp() override {
        EventIndex::SetUp();
        auto tiles = randomPicture(480, 256, 11);
        std::vector<TPaletteEntry> palette = tiles->Palette();
        // The palette is a local copy, so the new entry 0 takes effect only when it is set back.
        palette[0] = {64, 128, 192, 0};
        tiles->SetPalette(palette);
        // Upper tile 3 (x 336, y 128): its left half is index 0.
        fillPictureRect(*tiles, Bounds(336, 128, 8, 16), 0);
        // Both pictures have to be on disk before the map's graphics are told to load them by
        // name.
        savePicture(*tiles, folders.projectFile("ChipSet", "tiles.bmp"));
        savePicture(*randomPicture(288, 256, 12), folders.projectFile("CharSet", "people.bmp"));
        tileSet.ChipSetPicture = "tiles";
        map.ChipSetGraphic->SetChipSet(&tileSet);
        map.CharSetGraphic->LoadCharSet("people");
        board.SetSize(64, 64);
        fillBoard(board, background);
    }

    /** An event whose page 1 shows a character or, with an empty name, a tile. */
    TVekEventPageItem* addEventPage(Integer eventID, Integer pageID, const String& charSet,
                                    Integer index) {
        TVekEventItem* event = addEvent(eventID, 0, 0);
        if (pageID != 1) {
            // Clearing first leaves the event with the requested page alone, which is how a test
            // gets an event without page 1.
            event->Pages.Clear();
        }
        auto* page = static_cast<TVekEventPageItem*>(event->Pages.ItemByID(pageID));
        page->CharSetName = charSet;
        page->CharSetIndex = index;
        return page;
    }

    /** A white box with its top-left at (x, y) and sides `side`, on the background. */
    ::testing::AssertionResult showsWhiteBox(int x, int y, int side) {
        // Three corners must be white, and the pixels diagonally outside two of them must be
        // untouched, which fixes both position and size. For (14, 24) and side 23 the far corner
        // is (36, 46) and (37, 47) is background. What fills the box is left to the caller.
        for (auto [px, py, colour] : {std::tuple{x, y, white},
                                      {x + side - 1, y + side - 1, white},
                                      {x + side - 1, y, white},
                                      {x - 1, y - 1, background},
                                      {x + side, y + side, background}}) {
            if (boardPixel(board, px, py) != colour) {
                return ::testing::AssertionFailure()
                       << "pixel (" << px << ", " << py << ") is " << boardPixel(board, px, py);
            }
        }
        return ::testing::AssertionSuccess();
    }

    MaterialFolders folders;
    TVekChipSetItem tileSet{1};
    TLumeoBoard board;
};

TEST_F(EventMarkers, StartPositionsDrawTheirMarkerAtEachSize) {
    TVekEventMap index;
    index.Build(&tree, &map);
    const int sizes[] = {32, 16, 8, 4};
    for (size_t s = 0; s < 4; ++s) {
        for (Integer kind = 0; kind < 4; ++kind) {
            SCOPED_TRACE(testing::Message() << "size " << sizes[s] << ", kind " << kind);
            fillBoard(board, background);
            // Cell values from 60001 name the start markers, and each strip holds them side by
            // side in the order of the kinds. At size 16, kind 2 comes from column 16 * 2 = 32 of
            // Sheets[1].
            index.DrawCell(&board, 3, 2, sizes[s], 60001 + kind, false);
            const TLumeoSheet& strip = *index.Marks->Sheets[s];
            EXPECT_TRUE(showsSheet(board, Bounds(3, 2, sizes[s], sizes[s]), strip,
                                   Bounds(sizes[s] * kind, 0, sizes[s], sizes[s]), background));
        }
    }
}

TEST_F(EventMarkers, SmallOrDimmedEventsDrawTheGeneralMarker) {
    addEventPage(1, 1, "people", 0);
    TVekEventMap index;
    index.Build(&tree, &map);
    index.DrawCell(&board, 0, 0, 8, 1, false);
    // The general event marker comes fifth in the strip, after the four start markers: 4 * 8 = 32
    // at size 8 and 4 * 4 = 16 at size 4.
    EXPECT_TRUE(showsSheet(board, Bounds(0, 0, 8, 8), *index.Marks->Sheets[2], Bounds(32, 0, 8, 8),
                           background));
    index.DrawCell(&board, 0, 8, 4, 1, false);
    EXPECT_TRUE(showsSheet(board, Bounds(0, 8, 4, 4), *index.Marks->Sheets[3], Bounds(16, 0, 4, 4),
                           background));
    fillBoard(board, 0);
    // At size 16 an event that is not dimmed would show its character, so the last argument alone
    // brings up the marker here. Black underneath makes the blend easy to work out: half of 31 is
    // 15 and half of 63 is 31, rounded down.
    index.DrawCell(&board, 0, 0, 16, 1, true);
    EXPECT_EQ(index.Marks->Sheets[1]->Opacity, 128);
    // The exclamation mark's white at opacity 128 over black.
    EXPECT_EQ(boardPixel(board, 7, 2), 15 * 2048 + 31 * 32 + 15);
    fillBoard(board, 0);
    index.DrawCell(&board, 0, 0, 16, 60002, true);
    EXPECT_EQ(boardPixel(board, 8, 2), 15 * 2048 + 31 * 32 + 15) << "the small ship's sail";
}

TEST_F(EventMarkers, ACharacterEventShowsPartOfItsFrame) {
    TVekEventPageItem* page = addEventPage(1, 1, "people", 5);
    page->Pattern = 2;
    page->Direction = 3;
    TVekEventMap index;
    index.Build(&tree, &map);
    const TLumeoSheet& people = *map.CharSetGraphic->GetSheet(0);

    // Character 5 (column 1, row 1), pattern 2, direction 3: the frame's cell starts at
    // (72 + 48, 128 + 96).
    index.DrawCell(&board, 10, 20, 32, 1, false);
    // At size 32 the box starts 4 pixels inside the cell and the picture fills the 21 x 21 pixels
    // within its border. The source is offset by (1, 6) from the frame's corner at (120, 224),
    // giving (121, 230).
    EXPECT_TRUE(showsWhiteBox(14, 24, 23));
    EXPECT_TRUE(showsSheet(board, Bounds(15, 25, 21, 21), people, Bounds(121, 230, 21, 21)));

    fillBoard(board, background);
    page->Direction = 7; // counts as direction 0
    index.DrawCell(&board, 10, 20, 16, 1, false);
    EXPECT_TRUE(showsWhiteBox(11, 21, 13));
    // At size 16 the box starts 1 pixel inside the cell and 11 x 11 pixels of the frame show,
    // offset by (6, 9). With direction 0 the frame starts at (120, 128), hence (126, 137).
    EXPECT_TRUE(showsSheet(board, Bounds(12, 22, 11, 11), people, Bounds(126, 137, 11, 11)));
}

TEST_F(EventMarkers, ATileEventShowsAnUpperTileOnTheTileSetsBackground) {
    addEventPage(1, 1, "", 3);
    TVekEventMap index;
    index.Build(&tree, &map);
    // The dim level is set to show that it does not carry over into event tiles. DrawCell leaves
    // the shared sheet transparent and at opacity 255.
    map.ChipSetGraphic->SetDimLevel(3);
    const TLumeoSheet& tiles = *map.ChipSetGraphic->Picture();

    index.DrawCell(&board, 0, 0, 32, 1, false);
    EXPECT_TRUE(tiles.Transparent);
    EXPECT_EQ(tiles.Opacity, 255);
    EXPECT_TRUE(showsWhiteBox(4, 4, 23));
    // The box's inside begins at row 5 but the tile at row 8, so this band of three rows shows the
    // fill alone.
    EXPECT_TRUE(boardHolds(board, Bounds(5, 5, 21, 3), tileBackground));
    // Upper tile 3 at 16 pixels from (8, 8); its transparent left half shows the background.
    EXPECT_TRUE(
        showsSheet(board, Bounds(8, 8, 16, 16), tiles, Bounds(336, 128, 16, 16), tileBackground));
    EXPECT_EQ(boardPixel(board, 8, 8), tileBackground);

    fillBoard(board, background);
    index.DrawCell(&board, 16, 16, 16, 1, false);
    EXPECT_TRUE(showsWhiteBox(17, 17, 13));
    // The 11 x 11 centre of the tile drawn on the scratch board, from (2, 2).
    EXPECT_TRUE(
        showsSheet(board, Bounds(18, 18, 11, 11), tiles, Bounds(338, 130, 11, 11), tileBackground));
    EXPECT_EQ(boardPixel(board, 18, 18), tileBackground);
}

TEST_F(EventMarkers, AnEventWithoutPageOneDrawsWithItsFirstPage) {
    // Page 4 is the event's only page, so looking up page 1 by its ID finds nothing and the
    // drawing has to use the first page in the list.
    TVekEventPageItem* page = addEventPage(1, 4, "people", 0);
    page->Pattern = 0;
    page->Direction = 0;
    TVekEventMap index;
    index.Build(&tree, &map);
    index.DrawCell(&board, 0, 0, 32, 1, false);
    EXPECT_TRUE(showsWhiteBox(4, 4, 23));
    EXPECT_TRUE(showsSheet(board, Bounds(5, 5, 21, 21), *map.CharSetGraphic->GetSheet(0),
                           Bounds(1, 6, 21, 21)));
}

TEST_F(EventMarkers, WhatCannotBeShownLeavesTheWhiteBox) {
    addEventPage(1, 1, "stranger", 0); // not in the cache
    addEventPage(2, 1, "", -20000);    // no tile
    addEventPage(3, 1, "", 2147483647);
    TVekEventItem* noPages = addEvent(4, 0, 0);
    noPages->Pages.Clear();
    // The extreme values would overflow 32 bits if the frame's position were simply multiplied
    // out. The lowest integer is written as a subtraction because 2147483648 does not fit an int
    // literal.
    addEventPage(5, 1, "people", 2147483647)->Pattern = 2147483647; // off the sheet
    addEventPage(6, 1, "people", -2147483647 - 1)->Pattern = -2147483647 - 1;
    TVekEventMap index;
    index.Build(&tree, &map);
    for (Integer event : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(event);
        fillBoard(board, background);
        index.DrawCell(&board, 0, 0, 32, event, false);
        EXPECT_TRUE(showsWhiteBox(4, 4, 23));
        // Tile events fill the box with the tile set's background before the tile is looked at, so
        // a tile that does not exist still leaves that colour. A missing character or page leaves
        // plain white.
        const bool tile = event == 2 || event == 3;
        EXPECT_EQ(boardPixel(board, 15, 15), tile ? tileBackground : white);
    }
}

TEST_F(EventMarkers, AMissingEventFailsTheAssertion) {
    TVekEventMap index;
    index.Build(&tree, &map);
    // Event 12 was never added. An ID the map does not know is treated as a caller's mistake,
    // unlike an event whose picture is missing.
    EXPECT_THROW(index.DrawCell(&board, 0, 0, 16, 12, false), EAssertionFailed);
}

// ---- frames ----

constexpr uint16_t lightYellow = 31 * 2048 + 63 * 32 + 16;
// The same grey level, 32, in each channel: 32 / 8 = 4 for the 5-bit channels and 32 / 4 = 8 for
// green.
constexpr uint16_t darkGrey = 4 * 2048 + 8 * 32 + 4;

TEST(MapFrames, CursorFrameIsTwoPairsFourPixelsApart) {
    TLumeoBoard board;
    board.SetSize(20, 20);
    fillBoard(board, background);
    DrawCursorFrame(board.GetCanvas(), Rect(2, 2, 18, 18));
    // The rectangle's right and bottom edges are exclusive, so the frame covers pixels 2 to 17.
    // Counted inwards, ring 0 is yellow, ring 1 grey, rings 2 and 3 untouched, ring 4 yellow and
    // ring 5 grey. Pixel 13 is 17 - 4, which puts it in the inner yellow ring.
    const struct {
        int x, y;
        uint16_t colour;
    } pixels[] = {{2, 2, lightYellow},  {17, 17, lightYellow}, {17, 9, lightYellow},
                  {3, 3, darkGrey},     {16, 10, darkGrey},    {4, 4, background},
                  {5, 5, background},   {6, 6, lightYellow},   {13, 13, lightYellow},
                  {7, 7, darkGrey},     {12, 9, darkGrey},     {8, 8, background},
                  {11, 11, background}, {1, 1, background},    {18, 18, background}};
    for (const auto& p : pixels) {
        EXPECT_EQ(boardPixel(board, p.x, p.y), p.colour) << p.x << ", " << p.y;
    }
}

TEST(MapFrames, MarkerFrameIsFourNestedFrames) {
    TLumeoBoard board;
    board.SetSize(12, 12);
    fillBoard(board, background);
    DrawMarkerFrame(board.GetCanvas(), Rect(0, 0, 10, 10));
    // From the outside in, the rings are grey, white, white and grey, and the middle stays
    // untouched. Pixel (2, 7) lies in ring 2 from both sides, since 9 - 7 = 2, and (6, 6) in ring
    // 3.
    const struct {
        int x, y;
        uint16_t colour;
    } pixels[] = {{0, 0, darkGrey},   {9, 5, darkGrey},    {1, 1, white},    {8, 8, white},
                  {2, 7, white},      {3, 3, darkGrey},    {6, 6, darkGrey}, {4, 4, background},
                  {5, 5, background}, {10, 10, background}};
    for (const auto& p : pixels) {
        EXPECT_EQ(boardPixel(board, p.x, p.y), p.colour) << p.x << ", " << p.y;
    }
}

} // namespace
