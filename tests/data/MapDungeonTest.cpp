/*
 * Tests the dungeon generator of the map layers against drawn pictures, against the exact sequence
 * of random draws and against rules that must hold whatever the seed. ScriptedRandom feeds chosen
 * numbers and records the ranges asked for; letterChips and picture turn a generated layer into
 * rows of letters. A script is used up in call order, so its numbers must follow the generator:
 * anchor coordinates, then the shuffle, then the draws of the chosen mode. The tests of many seeds
 * call GenerateDungeon without a random source and set the global RandSeed beforehand.
 */
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/MapEditUtils.h"
#include "vcl/core/Random.h"

#include <queue>

#include <algorithm>
#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

/** Answers the numbers it was given, then a fixed one, and keeps the ranges asked for. */
class ScriptedRandom : public TDungeonRandom {
public:
    /** Past the script the answer is Fallback (or the range's last number, when smaller). */
    explicit ScriptedRandom(Integer Fallback = 0) : fallback_(Fallback) {}

    // The range is recorded before an answer is chosen, so ranges holds scripted and fallback
    // draws alike. The fallback is capped: with Fallback 1 and Range 1 the answer is 0.
    Integer Random(Integer Range) override {
        ranges.push_back(Range);
        if (numbers_.empty()) {
            return std::min(fallback_, Range - 1);
        }
        const Integer number = numbers_.front();
        numbers_.pop_front();
        // A number too large for its range means the script is out of step with the generator.
        // EXPECT_LT reports this, and the run goes on with the number as it is.
        EXPECT_LT(number, Range) << "the script answers within the range";
        return number;
    }
    // Appends, so a script can be put together in several calls and comes out in the order added.
    void add(std::initializer_list<Integer> numbers) {
        numbers_.insert(numbers_.end(), numbers.begin(), numbers.end());
    }
    // Tells the kinds of draw apart by their range alone, which works while the ranges differ: 18,
    // 12 and 5 for a map of 20 x 15 with five anchors.
    Integer count(Integer Range) const {
        return static_cast<Integer>(std::count(ranges.begin(), ranges.end(), Range));
    }

    std::vector<Integer> ranges;

private:
    Integer fallback_;
    std::deque<Integer> numbers_;
};

// Ordinary tiles, which keep their IDs when placed, so a dungeon reads as letters.
constexpr Integer ceiling = 5000;
constexpr Integer lowWall = 5001;
constexpr Integer highWall = 5002;
constexpr Integer floorA = 5003;
constexpr Integer floorB = 5004;
constexpr Integer floorC = 5005;

TDungeonChips letterChips() {
    TDungeonChips chips{};
    chips[0] = ceiling;
    chips[1] = lowWall;
    chips[2] = highWall;
    chips[3] = floorA;
    chips[4] = floorB;
    chips[5] = floorC;
    for (int i = 6; i < 18; ++i) {
        // Entries 6 to 17 are three blocks of four pieces in the order top left, top right, bottom
        // left, bottom right. Block A is 10007 to 10010.
        chips[static_cast<size_t>(i)] = 10001 + i; // obstacle blocks: 10007 ..
    }
    return chips;
}

char letterOf(Integer chip) {
    static const std::map<Integer, char> letters = {{ceiling, '#'}, {lowWall, 'w'}, {highWall, 'W'},
                                                    {floorA, '.'},  {floorB, 'b'},  {floorC, 'c'},
                                                    {10000, ' '},   {10007, '1'},   {10008, '2'},
                                                    {10009, '3'},   {10010, '4'}};
    // Just the pieces of block A have digits. An unlisted chip becomes '?', so an unexpected ID
    // stands out in a picture.
    const auto found = letters.find(chip);
    return found != letters.end() ? found->second : '?';
}

// One string per row, so a cell is found as [y][x].
std::vector<std::string> picture(const TVekMapLayer& layer) {
    std::vector<std::string> rows;
    for (Integer y = 0; y < layer.Height; ++y) {
        std::string row;
        for (Integer x = 0; x < layer.Width; ++x) {
            row += letterOf(layer.GetChip(x, y));
        }
        rows.push_back(row);
    }
    return rows;
}

/** A map of the size with every generator switch off. */
void plainMap(TVekMap& map, Integer width, Integer height) {
    map.Clear();
    map.SetWidth(width);
    map.SetHeight(height);
    map.GeneratorSurround = 0;
    map.GeneratorUseHighWall = 0;
    map.GeneratorUseFloorB = 0;
    map.GeneratorUseFloorC = 0;
    map.GeneratorUseObstacleB = 0;
    map.GeneratorUseObstacleC = 0;
}

TEST(DungeonTest, PassagesBetweenScriptedAnchorsMakeTheWholeMapAsDrawn) {
    TVekMap map(5);
    plainMap(map, 20, 15);
    map.GeneratorUseFloorB = 1;
    map.GeneratorUseFloorC = 1;
    ScriptedRandom random;
    // Five anchors, X = Random(18) + 1 and Y = Random(12) + 2: (3, 3), (10, 3), (10, 10),
    // (16, 10), (16, 6); the shuffle leaves them in place.
    random.add({2, 1, 9, 1, 9, 8, 15, 8, 15, 4});
    random.add({0, 1, 2, 3, 4});
    // Every pair shares a row or a column: no choice of form, and each cell of the 17
    // horizontal run cells draws 0 (no branch).
    for (int i = 0; i < 17; ++i) {
        random.add({0});
    }
    // The first two floor cells, row by row, become floor B and floor C.
    random.add({1, 4});
    map.LowerLayer.GenerateDungeon(false, 0, -1, -1, &map.Events, nullptr, letterChips(), random);
    // Around each anchor lies a 3 x 3 patch of floor, and the passages between them are one cell
    // wide. Ceiling directly above floor becomes low wall. At (15, 8) and (17, 8) a single row
    // separates the patches of the last two anchors, and it becomes floor.
    const std::vector<std::string> expected = {
        "####################", //
        "##www####www########", //
        "##bc.wwww...########", //
        "##..........########", //
        "##...####...###www##", //
        "##########.####...##", //
        "##########.####...##", //
        "##########.####...##", //
        "#########w.w###...##", //
        "#########...www...##", //
        "#########.........##", //
        "#########...###...##", //
        "####################", //
        "####################", //
        "####################", //
    };
    EXPECT_EQ(picture(map.LowerLayer), expected);
    // The draws: the anchors, the shuffle, the runs, then one per floor cell.
    std::vector<Integer> ranges;
    // 18 is the width less 2 and 12 the height less 3.
    for (int i = 0; i < 5; ++i) {
        ranges.insert(ranges.end(), {18, 12});
    }
    ranges.insert(ranges.end(), 5, 5);
    // The picture has 59 floor cells. The two that close the one-row gap at (15, 8) and (17, 8)
    // draw nothing, which leaves 57.
    ranges.insert(ranges.end(), 17 + 57, 16);
    EXPECT_EQ(random.ranges, ranges);
}

TEST(DungeonTest, HighWallsFillGapsOfOneAndTwoCellsAndSurroundClearsTheEdge) {
    TVekMap map(5);
    plainMap(map, 20, 15);
    map.GeneratorUseHighWall = 1;
    map.GeneratorSurround = 1;
    ScriptedRandom random;
    // Anchors (3, 3), (10, 3), (10, 7), (16, 7), (16, 12): between the floors around the
    // second and third anchor one row of ceiling is left (x 9 and 11), between those around
    // the fourth and fifth two rows (x 15 and 17).
    random.add({2, 1, 9, 1, 9, 5, 15, 5, 15, 10});
    random.add({0, 1, 2, 3, 4});
    // The script ends with the shuffle. Later draws get the fallback 0, so the passages do not
    // branch.
    map.LowerLayer.GenerateDungeon(false, 0, -1, -1, &map.Events, nullptr, letterChips(), random);
    // A high wall stands on each low wall, so a full wall takes two rows. The single row at y 5
    // and the two rows at y 9 and 10 are too low for a wall with ceiling above it and turn into
    // floor.
    const std::vector<std::string> expected = {
        "##WWW####WWW########", //
        "##wwwWWWWwww########", //
        "##...wwww...########", //
        "##..........########", //
        "##...####...###WWW##", //
        "#########...WWWwww##", //
        "#########...www...##", //
        "#########.........##", //
        "#########...###...##", //
        "###############...##", //
        "###############...##", //
        "###############...##", //
        "###############...##", //
        "###############...##", //
        "####################", //
    };
    EXPECT_EQ(picture(map.LowerLayer), expected);
}

struct AnchorCase {
    const char* what;
    Integer width;
    Integer height;
    Integer events;
    Integer anchors;
};

// The extra anchors come from the sum of both sides: 60 + 50 = 110 gives one although neither side
// reaches 100, so the third case has 3 + 5 + 1 = 9. For 500 x 500 it is 5 + 10 = 15.
TEST(DungeonTest, AnchorsAreTheEventsPlusFivePlusOnePerHundredCellsOfWidthAndHeight) {
    const AnchorCase cases[] = {
        {"20 x 15, no events", 20, 15, 0, 5},
        {"500 x 500, no events", 500, 500, 0, 15},
        {"60 x 50, three events", 60, 50, 3, 9},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.what);
        TVekMap map(1);
        plainMap(map, c.width, c.height);
        for (Integer id = 1; id <= c.events; ++id) {
            auto* event = static_cast<TVekEventItem*>(map.Events.ItemByID(id));
            event->X = id;
            event->Y = id;
        }
        ScriptedRandom random;
        // For passages the upper layer needs no draws beyond the anchors and the shuffle, so the
        // total below can be exact. The lower layer would go on to draw for its passages.
        map.UpperLayer.GenerateDungeon(true, 0, -1, -1, &map.Events, nullptr, letterChips(),
                                       random);
        // An event supplies its own position, so just the remaining anchors cost two draws each.
        const Integer drawn = c.anchors - c.events;
        EXPECT_EQ(random.count(c.width - 2), drawn);
        EXPECT_EQ(random.count(c.height - 3), drawn);
        EXPECT_EQ(random.count(c.anchors), c.anchors) << "the shuffle";
        EXPECT_EQ(static_cast<Integer>(random.ranges.size()), 2 * drawn + c.anchors);
    }
}

TEST(DungeonTest, EventsAtTheEdgeVehiclesAndTheExtraCellAnchorTheDungeon) {
    TVekMap map(4);
    plainMap(map, 20, 15);
    // Opposite corners of the map. Each anchor is moved one cell inwards, to (1, 1) and (18, 13).
    const Integer corners[2][2] = {{0, 0}, {19, 14}};
    for (Integer id = 1; id <= 2; ++id) {
        auto* event = static_cast<TVekEventItem*>(map.Events.ItemByID(id));
        event->X = corners[id - 1][0];
        event->Y = corners[id - 1][1];
    }
    TVekMapTree tree;
    tree.StartPositions.SetMapID(0, 4); // the party start adds no anchor
    tree.StartPositions.SetX(0, 12);
    tree.StartPositions.SetY(0, 12);
    tree.StartPositions.SetMapID(2, 4); // the big ship replaces anchor events + 2
    tree.StartPositions.SetX(2, 7);
    tree.StartPositions.SetY(2, 7);
    tree.StartPositions.SetMapID(3, 9); // an airship on another map is no anchor
    tree.StartPositions.SetX(3, 17);
    tree.StartPositions.SetY(3, 2);
    ScriptedRandom random;
    // 7 anchors: the two events, then five drawn ones at (1, 2); the extra cell replaces
    // anchor 2 and the big ship anchor 4. The shuffle keeps them in place.
    random.add({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    random.add({0, 1, 2, 3, 4, 5, 6});
    // 5 and 9 are the extra cell; the other tests pass -1, -1 and get no such anchor.
    map.LowerLayer.GenerateDungeon(false, 0, 5, 9, &map.Events, &tree, letterChips(), random);
    EXPECT_EQ(random.count(7), 7);
    for (const auto& [x, y] :
         std::vector<std::pair<Integer, Integer>>{{1, 1}, {18, 13}, {5, 9}, {7, 7}, {1, 2}}) {
        EXPECT_NE(letterOf(map.LowerLayer.GetChip(x, y)), '#') << x << ", " << y;
    }
    // The cell of the airship on map 9 and the party start both stay ceiling, so neither became an
    // anchor.
    EXPECT_EQ(letterOf(map.LowerLayer.GetChip(17, 2)), '#');
    EXPECT_EQ(letterOf(map.LowerLayer.GetChip(12, 12)), '#');
}

TEST(DungeonTest, AnchorsOutsideTheLayerAreMovedOntoIt) {
    TVekMap map(4);
    plainMap(map, 20, 15);
    auto* event = static_cast<TVekEventItem*>(map.Events.ItemByID(1));
    event->X = 250; // left outside when the map was made smaller
    event->Y = -40;
    TVekMapTree tree;
    tree.StartPositions.SetMapID(1, 4);
    tree.StartPositions.SetX(1, 70000);
    tree.StartPositions.SetY(1, 70000);
    for (Integer mode = 0; mode <= 3; ++mode) {
        SCOPED_TRACE(mode);
        ScriptedRandom random;
        map.LowerLayer.GenerateDungeon(false, mode, -1, -1, &map.Events, &tree, letterChips(),
                                       random);
        map.UpperLayer.GenerateDungeon(true, mode, -1, -1, &map.Events, &tree, letterChips(),
                                       random);
        // 20 * 15 = 300 cells: the layer has kept its size. The event at (250, -40) must open the
        // top right corner and the vehicle at (70000, 70000) the bottom right one, in each of the
        // four modes.
        EXPECT_EQ(map.LowerLayer.Chips.size(), 300u);
        EXPECT_NE(letterOf(map.LowerLayer.GetChip(19, 0)), '#');
        EXPECT_NE(letterOf(map.LowerLayer.GetChip(19, 14)), '#');
    }
}

TEST(DungeonTest, ObstaclesDrawOneNumberPerCellWhileBlocksBAndCAreOff) {
    TVekMap map(1);
    plainMap(map, 20, 15);
    for (bool others : {false, true}) {
        SCOPED_TRACE(others);
        map.GeneratorUseObstacleB = others;
        map.GeneratorUseObstacleC = others;
        ScriptedRandom random(1); // past the script, no block is drawn
        // Anchors at (10, 10); the first candidate cell (1, 1) draws block A.
        random.add({9, 8, 9, 8, 9, 8, 9, 8, 9, 8});
        random.add({0, 1, 2, 3, 4});
        random.add({0});
        map.UpperLayer.GenerateDungeon(true, 3, -1, -1, &map.Events, nullptr, letterChips(),
                                       random);
        // x runs from 1 to 17 and y from 1 to 12, which leaves room for a block of 2 x 2 inside
        // the edge: 17 * 12 = 204 cells.
        const Integer candidates = (20 - 3) * (15 - 3 - 1 + 1);
        // Range 32 belongs to block A, 64 and 128 to the other two. A block that is switched off
        // makes no draws at all, so the switches change which number each later cell receives.
        EXPECT_EQ(random.count(32), candidates);
        EXPECT_EQ(random.count(64), others ? candidates : 0);
        EXPECT_EQ(random.count(128), others ? candidates : 0);
        EXPECT_EQ(picture(map.UpperLayer)[1].substr(0, 4), " 12 ");
        EXPECT_EQ(picture(map.UpperLayer)[2].substr(0, 4), " 34 ");
        EXPECT_EQ(picture(map.UpperLayer)[3], std::string(20, ' '));
    }
}

TEST(DungeonTest, AnEmptyPartOfABlockNeedsNoFreeCellAndLeavesItAlone) {
    TVekMap map(1);
    plainMap(map, 20, 15);
    TDungeonChips chips = letterChips();
    chips[7] = 10000; // block A has no top-right piece
    ScriptedRandom random(1);
    random.add({9, 8, 9, 8, 9, 8, 9, 8, 9, 8});
    random.add({0, 1, 2, 3, 4});
    // Block A at (2, 1); then at (1, 2), whose empty top-right part lies on the first
    // block's bottom-left piece at (2, 2).
    random.add({1, 0});
    // These 15 cells finish the row y = 1 without a block. The count must be exact for the next 0
    // to fall on (1, 2).
    for (int x = 3; x <= 17; ++x) {
        random.add({1});
    }
    random.add({0});
    map.UpperLayer.GenerateDungeon(true, 3, -1, -1, &map.Events, nullptr, chips, random);
    EXPECT_EQ(picture(map.UpperLayer)[1].substr(0, 4), "  1 ");
    // Cell (2, 2) still shows the 3 of the first block. Writing the empty part would have blanked
    // it, and treating the cell as taken would have kept the second block away.
    EXPECT_EQ(picture(map.UpperLayer)[2].substr(0, 4), " 134");
    EXPECT_EQ(picture(map.UpperLayer)[3].substr(0, 4), " 34 ");
}

TEST(DungeonTest, TheUpperLayerOfPassagesRoomsAndMazesIsClearedToItsDefaultChip) {
    for (Integer mode = 0; mode <= 2; ++mode) {
        TVekMap map(1);
        plainMap(map, 30, 20);
        // A chip from before the call; it would show as '?' if it survived.
        map.UpperLayer.SetChip(4, 4, 10050);
        RandSeed = 77;
        map.UpperLayer.GenerateDungeon(true, mode, -1, -1, &map.Events, nullptr, letterChips());
        EXPECT_EQ(picture(map.UpperLayer), std::vector<std::string>(20, std::string(30, ' ')));
    }
}

// ---- what every dungeon keeps ----

struct Settings {
    const char* what;
    Integer mode;
    Byte surround;
    Byte highWall;
    // 0, or 1 in the settings named wide.
    Integer passageWidth;
    Integer width;
    Integer height;
};

/** The anchor an event gives (Part of the preparation): off the edge by one cell. */
std::pair<Integer, Integer> anchorOf(const TVekEventItem* event, Integer width, Integer height) {
    // For a width of 20, x 19 becomes 18 and x 5 stays 5. This repeats the generator's own rule,
    // so a change there has to be made here too.
    const Integer x = event->X == 0 ? 1 : event->X == width - 1 ? width - 2 : event->X;
    const Integer y = event->Y == 0 ? 1 : event->Y == height - 1 ? height - 2 : event->Y;
    return {x, y};
}

bool isFloor(Integer chip) {
    // Enough for plain floor tiles; an autotile floor would have to be compared through
    // ChipIdToIndex.
    return chip == floorA || chip == floorB || chip == floorC;
}

TEST(DungeonTest, EveryDungeonKeepsItsEventsReachableAndUsesOnlyTheChosenChips) {
    const Settings table[] = {
        {"passages", 0, 0, 0, 0, 20, 15},         {"passages, surround", 0, 1, 1, 0, 37, 23},
        {"wide passages", 0, 1, 0, 1, 41, 30},    {"rooms", 1, 0, 0, 0, 20, 15},
        {"rooms, surround", 1, 1, 1, 0, 45, 31},  {"maze", 2, 0, 0, 0, 20, 15},
        {"maze, high walls", 2, 1, 1, 0, 50, 40}, {"wide maze", 2, 1, 0, 1, 33, 27},
        {"obstacles", 3, 0, 0, 0, 20, 15},        {"obstacles, surround", 3, 1, 1, 0, 40, 30},
    };
    TDungeonChips chips = letterChips();
    // An autotile ceiling (placeholder 4049), so that the shapes are worked out as placed.
    chips[0] = 4049;
    for (const Settings& s : table) {
        // Twelve seeds for each of the ten settings make 120 maps.
        for (Integer seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(std::string(s.what) + ", seed " + std::to_string(seed));
            TVekMap map(3);
            map.Clear();
            map.SetWidth(s.width);
            map.SetHeight(s.height);
            map.GeneratorMode = s.mode;
            map.GeneratorSurround = s.surround;
            map.GeneratorUseHighWall = s.highWall;
            map.GeneratorPassageWidth = s.passageWidth;
            map.GeneratorRoomWidth = 6;
            map.GeneratorRoomHeight = 4;
            // The event positions and both layers draw from this seed, so the setting and seed
            // named in the trace are enough to repeat a failing case.
            RandSeed = seed * 7919;
            // 0 to 3 events. Seeds 4, 8 and 12 give none, and then just the chip and edge checks
            // apply.
            const Integer events = seed % 4;
            for (Integer id = 1; id <= events; ++id) {
                auto* event = static_cast<TVekEventItem*>(map.Events.ItemByID(id));
                event->X = ::Random(s.width);
                event->Y = ::Random(s.height);
            }
            // Both calls draw on from the same running seed, so the layers share the anchors of
            // the events but need not share the drawn ones.
            map.UpperLayer.GenerateDungeon(true, s.mode, -1, -1, &map.Events, nullptr, chips);
            map.LowerLayer.GenerateDungeon(false, s.mode, -1, -1, &map.Events, nullptr, chips);

            // The shapes of an autotile share one index, so a ceiling placed as 4049 and then
            // given its shape still matches 4000.
            const std::set<Integer> lowerKinds = {ChipIdToIndex(4000),     ChipIdToIndex(lowWall),
                                                  ChipIdToIndex(highWall), ChipIdToIndex(floorA),
                                                  ChipIdToIndex(floorB),   ChipIdToIndex(floorC)};
            for (Integer y = 0; y < s.height; ++y) {
                for (Integer x = 0; x < s.width; ++x) {
                    ASSERT_TRUE(lowerKinds.contains(ChipIdToIndex(map.LowerLayer.GetChip(x, y))))
                        << x << ", " << y << ": " << map.LowerLayer.GetChip(x, y);
                    const Integer upper = map.UpperLayer.GetChip(x, y);
                    ASSERT_TRUE(upper == 10000 || (s.mode == 3 && upper >= 10007 && upper <= 10018))
                        << x << ", " << y << ": " << upper;
                    const bool edge = x == 0 || y == 0 || x == s.width - 1 || y == s.height - 1;
                    // With surround on, the outermost cells may hold ceiling or wall but no floor.
                    if (s.surround && edge) {
                        ASSERT_FALSE(isFloor(map.LowerLayer.GetChip(x, y))) << x << ", " << y;
                    }
                }
            }
            // Every event's anchor is floor, free of obstacles, and reachable from the first.
            std::vector<std::pair<Integer, Integer>> anchors;
            for (Integer i = 0; i < events; ++i) {
                anchors.push_back(anchorOf(map.Events.GetItem(i), s.width, s.height));
            }
            if (anchors.empty()) {
                continue;
            }
            // A flood fill over floor in four directions, without diagonals. reached is also the
            // visited mark: insert reports false for a cell it already holds, so each cell is
            // queued once.
            std::set<std::pair<Integer, Integer>> reached = {anchors[0]};
            std::queue<std::pair<Integer, Integer>> open;
            open.push(anchors[0]);
            while (!open.empty()) {
                const auto [x, y] = open.front();
                open.pop();
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const std::pair<Integer, Integer> next{x + dx, y + dy};
                    // Beside a floor cell on the border, next lies outside the layer. The search
                    // ends because no floor chip comes back from there.
                    if (isFloor(map.LowerLayer.GetChip(next.first, next.second)) &&
                        reached.insert(next).second) {
                        open.push(next);
                    }
                }
            }
            for (const auto& anchor : anchors) {
                EXPECT_TRUE(isFloor(map.LowerLayer.GetChip(anchor.first, anchor.second)));
                // 10000 is the empty chip of the upper layer, so no obstacle stands on the event's
                // anchor.
                EXPECT_EQ(map.UpperLayer.GetChip(anchor.first, anchor.second), 10000);
                EXPECT_TRUE(reached.contains(anchor)) << anchor.first << ", " << anchor.second;
            }
        }
    }
}

TEST(DungeonTest, TheSameSeedMakesTheSameDungeon) {
    std::vector<std::vector<std::string>> made;
    // Seed 5 twice, then 6. A new map each time leaves the seed as the one difference between the
    // runs.
    for (Integer seed : {5, 5, 6}) {
        TVekMap map(1);
        plainMap(map, 30, 20);
        RandSeed = seed;
        map.LowerLayer.GenerateDungeon(false, 2, -1, -1, &map.Events, nullptr, letterChips());
        made.push_back(picture(map.LowerLayer));
    }
    EXPECT_EQ(made[0], made[1]);
    EXPECT_NE(made[0], made[2]);
}

} // namespace
