/*
 * Walks a hero over a small map and checks where he may go and how he is drawn on the way.
 * canMove() decides from tile flags, map edges and events; step() uses such a decision to start a
 * cell and then carries the Walker through it pixel by pixel. The walker reads the map anew at
 * each question, since the tests change chips and scroll type after building it.
 */
#include "outside/vorn_rt/MapWalker.h"

#include "data/LD_ChipSet.h"
#include "data/LD_Map.h"

#include <gtest/gtest.h>

namespace vornrt {
namespace {

constexpr Integer open = 5000;   // lower tile 0
constexpr Integer closed = 5001; // lower tile 1
constexpr Integer oneWay =
    5002; // lower tile 2: may be left only downwards, entered only from below
constexpr Integer starUpper = 10000;
constexpr Integer wallUpper = 10001;
constexpr Integer bridgeUpper = 10002; // passable up and down only

/** A 5 x 5 map of open ground with tile set flags for the chips above. */
class MapWalkerTest : public testing::Test {
protected:
    MapWalkerTest() : map_(1), tiles_(1) {
        map_.SetWidth(5);
        map_.SetHeight(5);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                map_.LowerLayer.SetChip(x, y, open);
                map_.UpperLayer.SetChip(x, y, starUpper);
            }
        }
        // Lower chip 5000 + n uses flag entry 18 + n, upper chip 10000 + n uses entry n. The low
        // four bits open the four sides, 0x01 the bottom and 0x08 the top, so 0x09 is a bridge
        // running up and down. The extra 0x10 of upper tile 0 hands the decision to the lower
        // tile.
        tiles_.SetLowerFlags(18, 0x0F);
        tiles_.SetLowerFlags(19, 0x00);
        tiles_.SetLowerFlags(20, 0x01 | 0x20);
        tiles_.SetUpperFlags(0, 0x1F);
        tiles_.SetUpperFlags(1, 0x00);
        tiles_.SetUpperFlags(2, 0x09);
    }

    // Relies on a new event coming with its first page, whose Layer is the level compared with the
    // hero's.
    TVekEventItem* addEvent(int X, int Y, Byte Level) {
        auto* event = static_cast<TVekEventItem*>(map_.Events.AppendItem());
        event->X = X;
        event->Y = Y;
        event->Pages.GetItem(0)->Layer = Level;
        return event;
    }

    TVekMap map_;
    TVekChipSetItem tiles_;
};

TEST_F(MapWalkerTest, AMoveNeedsTheCellLeftAndTheCellEnteredToAllowIt) {
    const struct {
        const char* what;
        Integer lowerFrom, upperFrom, lowerTo, upperTo;
        int facing;
        bool moves;
    } cases[] = {
        {"open ground", open, starUpper, open, starUpper, DirectionRight, true},
        {"into a closed tile", open, starUpper, closed, starUpper, DirectionRight, false},
        {"out of a closed tile", closed, starUpper, open, starUpper, DirectionRight, false},
        {"a one-way tile left downwards", oneWay, starUpper, open, starUpper, DirectionDown, true},
        {"a one-way tile left sideways", oneWay, starUpper, open, starUpper, DirectionLeft, false},
        {"a one-way tile entered from below", open, starUpper, oneWay, starUpper, DirectionUp,
         true},
        {"a one-way tile entered from above", open, starUpper, oneWay, starUpper, DirectionDown,
         false},
        {"a starred upper tile leaves it to the lower", open, starUpper, closed, starUpper,
         DirectionUp, false},
        {"an upper wall over open ground", open, starUpper, open, wallUpper, DirectionLeft, false},
        {"an upper bridge over a closed tile, along it", open, starUpper, closed, bridgeUpper,
         DirectionDown, true},
        {"an upper bridge over a closed tile, across it", open, starUpper, closed, bridgeUpper,
         DirectionRight, false},
    };
    const MapWalker walker(map_, &tiles_);
    for (const auto& c : cases) {
        // Each comparison counts as 0 or 1, so facing right gives column 3 and facing down gives
        // row 3; rows grow downwards. A move up into the one-way tile passes because it enters
        // through that tile's open bottom side.
        const int toX = 2 + (c.facing == DirectionRight) - (c.facing == DirectionLeft);
        const int toY = 2 + (c.facing == DirectionDown) - (c.facing == DirectionUp);
        map_.LowerLayer.SetChip(2, 2, c.lowerFrom);
        map_.UpperLayer.SetChip(2, 2, c.upperFrom);
        map_.LowerLayer.SetChip(toX, toY, c.lowerTo);
        map_.UpperLayer.SetChip(toX, toY, c.upperTo);
        EXPECT_EQ(walker.canMove(2, 2, c.facing), c.moves) << c.what;
        // Puts the neighbour back to open ground, as the next case may use another one. The middle
        // cell is overwritten by every case anyway.
        map_.LowerLayer.SetChip(toX, toY, open);
        map_.UpperLayer.SetChip(toX, toY, starUpper);
    }
}

TEST_F(MapWalkerTest, TheEdgeStopsUnlessTheMapLoops) {
    const MapWalker walker(map_, &tiles_);
    EXPECT_FALSE(walker.canMove(0, 2, DirectionLeft));
    EXPECT_FALSE(walker.canMove(2, 4, DirectionDown));
    // Scroll type 2 joins the left and right edges but not top and bottom, so the way down stays
    // shut.
    map_.SetScrollType(2);
    EXPECT_TRUE(walker.canMove(0, 2, DirectionLeft));
    EXPECT_FALSE(walker.canMove(2, 4, DirectionDown));

    Walker hero;
    hero.X = 0;
    hero.Y = 2;
    walker.step(hero, DirectionLeft);
    EXPECT_EQ(hero.X, 4);
    EXPECT_EQ(hero.pixelX(), 4 * 16 + 16); // coming in from beyond the right edge
}

TEST_F(MapWalkerTest, OnlyEventsOnTheHerosLevelBlockTheWay) {
    // The three events stand right, below and left of the hero on levels 0, 2 and 1; level 1 is
    // his own.
    addEvent(3, 2, 0);
    addEvent(2, 3, 2);
    addEvent(1, 2, 1);
    const MapWalker walker(map_, &tiles_);
    EXPECT_TRUE(walker.canMove(2, 2, DirectionRight));
    EXPECT_TRUE(walker.canMove(2, 2, DirectionDown));
    EXPECT_FALSE(walker.canMove(2, 2, DirectionLeft));
}

TEST_F(MapWalkerTest, AWalkTakesSixteenStepsACellAndGoesStraightOn) {
    const MapWalker walker(map_, &tiles_);
    Walker hero;
    hero.X = 0;
    hero.Y = 0;
    // The first step moves the hero's cell at once but not his picture: X is 1 with 16 pixels
    // remaining, hence 1 * 16 - 16 = 0. Each later step takes one pixel off the remainder.
    walker.step(hero, DirectionRight);
    EXPECT_EQ(hero.X, 1);
    EXPECT_EQ(hero.Facing, DirectionRight);
    EXPECT_EQ(hero.pixelX(), 0);
    std::vector<int> patterns;
    for (int i = 1; i <= 16; ++i) {
        walker.step(hero, DirectionRight);
        EXPECT_EQ(hero.pixelX(), i) << "step " << i;
        patterns.push_back(hero.pattern());
    }
    // Arriving with the key held starts the next cell in the same step.
    EXPECT_EQ(hero.X, 2);
    EXPECT_EQ(hero.Remaining, 16);
    // The pattern changes halfway through a cell, at 8 pixels remaining, and again on the
    // sixteenth step, which already belongs to the next cell.
    EXPECT_EQ(patterns, (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 0}));

    // A direction of -1 means no key is held. The cell already begun is still walked to its end,
    // from pixel 16 to 32; the step after that shows the resting pattern 1.
    for (int i = 0; i < 16; ++i) {
        walker.step(hero, -1);
    }
    EXPECT_EQ(hero.pixelX(), 32);
    walker.step(hero, -1);
    EXPECT_EQ(hero.pattern(), 1);
}

TEST_F(MapWalkerTest, ABlockedWalkerOnlyTurns) {
    map_.LowerLayer.SetChip(1, 0, closed);
    const MapWalker walker(map_, &tiles_);
    Walker hero;
    // Depends on a new Walker starting in cell 0, 0. The refused move still changes the facing,
    // and no remaining pixels means no walk was begun.
    walker.step(hero, DirectionRight);
    EXPECT_EQ(hero.X, 0);
    EXPECT_EQ(hero.Facing, DirectionRight);
    EXPECT_EQ(hero.Remaining, 0);
    EXPECT_EQ(hero.pattern(), 1);
}

} // namespace
} // namespace vornrt
