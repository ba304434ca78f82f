// Map-edit utilities: the pen block, the three-step undo ring, the per-cell index of events and
// start positions with its marker drawing (checked at pixels worked out by hand from the
// pictures' layouts), and the two frame routines.

#include "data/MapEditUtils.h"

#include "GraphicsTestSupport.h"
#include "data/LD_Map.h"
#include "media/LumeoBoard.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Canvas.h"

#include <gtest/gtest.h>

using namespace graphics_testing;

namespace {

// ---- pen block ----

TEST(CurrentChip, StartsEmptyAndKeepsChipsByColumnAndRow) {
    TVekCurrentChip pen;
    EXPECT_EQ(pen.Width, 0);
    EXPECT_EQ(pen.Height, 0);
    EXPECT_EQ(pen.GetChip(5, 5), 0);
    pen.SetChip(2, 5, 10007);
    pen.SetChip(5, 2, 4049);
    EXPECT_EQ(pen.GetChip(2, 5), 10007);
    EXPECT_EQ(pen.Chips[2][5], 10007);
    EXPECT_EQ(pen.GetChip(5, 2), 4049);
}

TEST(CurrentChip, CellsOutsideTheBlockFailTheAssertion) {
    TVekCurrentChip pen;
    for (auto [x, y] : {std::pair{6, 0}, {0, 6}, {-1, 0}, {0, -1}}) {
        EXPECT_THROW(pen.GetChip(x, y), EAssertionFailed) << x << ", " << y;
        EXPECT_THROW(pen.SetChip(x, y, 1), EAssertionFailed) << x << ", " << y;
    }
}

// ---- undo ring ----

/** A 4 x 3 map whose cells all hold Lower in the lower and Upper in the upper layer. */
void paint(TVekMap& map, Word lower, Word upper) {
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
    EXPECT_EQ(undo.Position, 0);
    EXPECT_EQ(undo.Count, 3);
    paint(map, 5009, 10009);
    for (Word step = 3; step >= 1; --step) {
        undo.Undo(&map);
        EXPECT_EQ(paintOf(map), Paint(5000 + step, 10000 + step));
    }
    EXPECT_EQ(undo.Count, 0);
    paint(map, 5009, 10009);
    undo.Undo(&map);
    EXPECT_EQ(paintOf(map), Paint(5009, 10009));
    EXPECT_EQ(undo.Position, 0);
}

TEST_F(UndoRing, AnUndoneStepIsOverwrittenByTheNextPush) {
    paint(map, 5001, 10001);
    undo.Push(&map);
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
    undo.Resize(2, 2);
    paint(map, 5001, 10001);
    undo.Push(&map);
    paint(map, 5002, 10002);
    undo.Undo(&map);
    EXPECT_EQ(map.LowerLayer.GetChip(1, 1), 5001);
    EXPECT_EQ(map.LowerLayer.GetChip(3, 2), 5002);
    EXPECT_EQ(map.UpperLayer.GetChip(2, 0), 10002);
}

// ---- frames ----

constexpr uint16_t background = 0x001F;
constexpr uint16_t white = 0xFFFF;
constexpr uint16_t lightYellow = 31 * 2048 + 63 * 32 + 16;
constexpr uint16_t darkGrey = 4 * 2048 + 8 * 32 + 4;

TEST(MapFrames, CursorFrameIsTwoPairsFourPixelsApart) {
    TLumeoBoard board;
    board.SetSize(20, 20);
    fillBoard(board, background);
    DrawCursorFrame(board.GetCanvas(), Rect(2, 2, 18, 18));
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
