/*
 * Checks how map layers store chips and how autotile shapes follow from neighbouring cells. Small
 * grids go in through layerOf, are resolved or edited, and are compared as chip numbers or read
 * back through rowsOf. The table tests pin the mapping between neighbour masks and shapes on which
 * the expected numbers of the later tests rest. In those numbers an autotile chip is its base plus
 * a shape, and shape 49 serves as a placeholder still to be resolved.
 */
#include "FixedAutotileLinks.h"
#include "data/LD_Map.h"
#include "data/MapEditUtils.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

using Rows = std::vector<std::vector<Integer>>;

/** A layer holding the rows (each row one y, left to right). */
TVekMapLayer layerOf(const Rows& rows, bool loopHorizontal = false, bool loopVertical = false) {
    TVekMapLayer layer;
    // The first row sets the width, so there must be at least one row and all rows should be
    // equally long. Resize has to precede SetChip, which ignores cells outside the layer.
    layer.Resize(static_cast<Integer>(rows.front().size()), static_cast<Integer>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            layer.SetChip(static_cast<Integer>(x), static_cast<Integer>(y), rows[y][x]);
        }
    }
    layer.LoopHorizontal = loopHorizontal;
    layer.LoopVertical = loopVertical;
    return layer;
}

// Reads only inside the layer, so the loop flags have no effect on the result.
Rows rowsOf(const TVekMapLayer& layer) {
    Rows rows(static_cast<size_t>(layer.Height));
    for (Integer y = 0; y < layer.Height; ++y) {
        for (Integer x = 0; x < layer.Width; ++x) {
            rows[static_cast<size_t>(y)].push_back(layer.GetChip(x, y));
        }
    }
    return rows;
}

// Chips below 3000 share an index per 1000, those from 3000 and from 4000 one per 50, and from
// 5000 on each chip has its own. So 4599 gives 6 + 599 / 50 = 17 and 5143 gives 18 + 143 = 161.
// The way back yields the first chip of the group: 17 becomes 4550, and the shape is lost.
TEST(ChipIndexTest, ConvertsEachRangeAndBackOnItsBases) {
    struct Case {
        Integer id;
        Integer index;
        Integer base;
    };
    const Case cases[] = {
        {0, 0, 0},
        {49, 0, 0},
        {1050, 1, 1000},
        {2999, 2, 2000},
        {3000, 3, 3000},
        {3099, 4, 3050},
        {3149, 5, 3100},
        {4000, 6, 4000},
        {4049, 6, 4000},
        {4599, 17, 4550},
        {5000, 18, 5000},
        {5143, 161, 5143},
        {10000, 5018, 10000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChipIdToIndex(c.id), c.index) << c.id;
        EXPECT_EQ(IndexToChipId(c.index), c.base) << c.id;
    }
    // Every negative chip gives -1, the value GetChip returns for a cell outside.
    EXPECT_EQ(ChipIdToIndex(-1), -1);
    EXPECT_EQ(ChipIdToIndex(-5000), -1);
}

TEST(AutotileTableTest, EveryCanonicalMaskGivesItsShapeBack) {
    // Getting each of the 47 shapes back also proves that no two of them share a mask.
    for (Integer shape = 0; shape <= 46; ++shape) {
        EXPECT_EQ(AutotileMaskShape[AutotileShapeMask[static_cast<size_t>(shape)]], shape) << shape;
    }
    // Shapes 47 and 49 have the empty mask, which belongs to shape 0, so they cannot be part of
    // the loop above. It also means that a placeholder brings no borders of its own into a
    // resolution.
    EXPECT_EQ(AutotileShapeMask[47], 0);
    EXPECT_EQ(AutotileShapeMask[49], 0);
}

TEST(AutotileTableTest, EdgesBringTheirCornersAlong) {
    // A set edge makes its two corners irrelevant: up alone gives the same shape as up with both
    // upper corners. Corners without an edge beside them do count, as in the last line, where two
    // opposite corners give shape 5.
    EXPECT_EQ(AutotileMaskShape[nbUp], 20);              // 35: up with both upper corners
    EXPECT_EQ(AutotileMaskShape[nbLeft | nbRight], 32);  // 95
    EXPECT_EQ(AutotileMaskShape[nbDown | nbUpLeft], 29); // 141
    EXPECT_EQ(AutotileMaskShape[0xFF], 46);
    EXPECT_EQ(AutotileMaskShape[nbDownRight | nbUpLeft], 5);
}

// One call of resolveAutotileChip and its result. The chip to resolve is id, not what rows holds
// at (x, y), which is why many grids have a plain 0 there.
struct ResolveCase {
    const char* name;
    Rows rows;
    Integer x;
    Integer y;
    Integer id;
    Integer expected;
    // Neighbour bits to work out anew; the others are taken from the shape that id already has.
    Integer selectMask = 0xFF;
    // Applies to cells beyond an axis that does not loop.
    bool outsideIsBorder = false;
    // Maps a neighbour's kind to the kind it joins: {7, 6} lets a cell of kind 6 treat kind 7 as
    // its own, but not the reverse.
    std::map<Integer, Integer> links = {};
    bool loopHorizontal = false;
    bool loopVertical = false;
};

TEST(AutotileResolutionTest, ResolvesEachNeighbourhood) {
    constexpr Integer A = 4000; // autotile kind 6
    constexpr Integer B = 4050; // autotile kind 7
    constexpr Integer W = 0;    // water A
    constexpr Integer D = 2000; // deep water
    constexpr Integer T = 5000; // an ordinary lower tile
    constexpr Integer N = 3000; // an animated tile
    // Shape 46 has borders all round and shape 0 has none. For water, each deep or shallow corner
    // adds 50 times its bit: upper left 1, upper right 2, all four 15. Thus water B with a deep
    // upper-right corner is 1000 + 2 * 50 = 1100, and deep water amid shallow is 2000 + 15 * 50 =
    // 2750. Such a corner takes both adjoining edges and the diagonal; one or two shallow cells
    // among the three leave it unmarked.
    const ResolveCase cases[] = {
        {"placeholder among its own kind", {{A, A, A}, {A, 0, A}, {A, A, A}}, 1, 1, 4049, 4000},
        {"placeholder alone among ordinary tiles",
         {{T, T, T}, {T, 0, T}, {T, T, T}},
         1,
         1,
         4049,
         4046},
        {"ordinary tile above", {{T, T, T}, {A, 0, A}, {A, A, A}}, 1, 1, 4049, 4020},
        {"only a diagonal differs", {{A, A, T}, {A, 0, A}, {A, A, A}}, 1, 1, 4049, 4002},
        {"linked kind joins",
         {{B, B, B}, {B, 0, B}, {B, B, B}},
         1,
         1,
         4049,
         4000,
         0xFF,
         false,
         {{7, 6}}},
        {"unlinked kind is a border", {{B, B, B}, {B, 0, B}, {B, B, B}}, 1, 1, 4049, 4046},
        {"a link the other way does not join",
         {{B, B, B}, {B, 0, B}, {B, B, B}},
         1,
         1,
         4049,
         4046,
         0xFF,
         false,
         {{6, 7}}},
        {"autotile next to water has borders", {{W, W, W}, {W, 0, W}, {W, W, W}}, 1, 1, 4049, 4046},
        {"water next to an animated tile is joined",
         {{N, N, N}, {N, 0, N}, {N, N, N}},
         1,
         1,
         49,
         0},
        {"water beside an autotile", {{W, A, W}, {W, 0, W}, {W, W, W}}, 1, 1, 49, 20},
        {"water A with a deep-water upper-left corner",
         {{D, D, W}, {D, 0, W}, {W, W, W}},
         1,
         1,
         49,
         50},
        {"water B with a deep-water upper-right corner",
         {{W, D, D}, {W, 0, D}, {W, W, W}},
         1,
         1,
         1049,
         1100},
        {"a border on the diagonal keeps the corner shallow",
         {{A, D, W}, {D, 0, W}, {W, W, W}},
         1,
         1,
         49,
         1},
        {"deep water with shallow water in one corner",
         {{W, W, D}, {W, 0, D}, {D, D, D}},
         1,
         1,
         2049,
         2050},
        {"deep water counts the outside as shallow",
         {{0, D, D}, {D, D, D}, {D, D, D}},
         0,
         0,
         2049,
         2050},
        {"deep water in the middle of shallow water",
         {{W, W, W}, {W, 0, W}, {W, W, W}},
         1,
         1,
         2049,
         2750},
        {"outside is no border by default", {{0, A, A}, {A, A, A}, {A, A, A}}, 0, 0, 4049, 4000},
        {"outside is a border when asked",
         {{0, A, A}, {A, A, A}, {A, A, A}},
         0,
         0,
         4049,
         4034,
         0xFF,
         true},
        {"looping axis reads the far column",
         {{A, A, T}, {A, A, T}, {A, A, T}},
         0,
         1,
         4049,
         4016,
         0xFF,
         false,
         {},
         true},
        {"unselected bits keep the present shape",
         {{A, A, A}, {A, 0, A}, {A, A, A}},
         1,
         1,
         4046,
         4042,
         nbDown | nbDownLeft | nbDownRight},
        {"lower tile passes through", {{A, A, A}, {A, 0, A}, {A, A, A}}, 1, 1, 5010, 5010},
        {"upper tile passes through", {{T, T, T}, {T, 0, T}, {T, T, T}}, 1, 1, 10005, 10005},
    };
    for (const ResolveCase& c : cases) {
        const TVekMapLayer layer = layerOf(c.rows, c.loopHorizontal, c.loopVertical);
        const FixedAutotileLinks links(c.links);
        EXPECT_EQ(
            resolveAutotileChip(layer, c.x, c.y, c.id, c.selectMask, c.outsideIsBorder, &links),
            c.expected)
            << c.name;
    }
}

// The neighbours above and to the left are of kind 7 and become borders, while right and below lie
// outside and do not, which gives shape 34.
TEST(AutotileResolutionTest, NoLinkSourceReadsEveryKindAsUnlinked) {
    const TVekMapLayer layer = layerOf({{4050, 4050}, {4050, 0}});
    EXPECT_EQ(resolveAutotileChip(layer, 1, 1, 4049, 0xFF, false, nullptr), 4000 + 34);
}

TEST(MapLayerTest, GetChipWrapsOnlyOnLoopingAxes) {
    TVekMapLayer layer;
    // The tests rely on Reset giving a layer of 20 by 15 cells, so (19, 0) ends the first row and
    // (3, 14) lies in the last.
    layer.DefaultChip = 5000;
    layer.Reset();
    layer.SetChip(19, 0, 5007);
    layer.SetChip(3, 14, 5003);
    EXPECT_EQ(layer.GetChip(-1, 0), -1);
    EXPECT_EQ(layer.GetChip(20, 0), -1);
    EXPECT_EQ(layer.GetChip(3, -1), -1);
    layer.LoopHorizontal = 1;
    EXPECT_EQ(layer.GetChip(-1, 0), 5007);
    // Wrapping must work over several widths and for negative values: -41 + 3 * 20 = 19, and 39 -
    // 20 = 19.
    EXPECT_EQ(layer.GetChip(-41, 0), 5007);
    EXPECT_EQ(layer.GetChip(39, 0), 5007);
    EXPECT_EQ(layer.GetChip(3, -1), -1);
    layer.LoopVertical = 1;
    // Both axes wrap on their own: 23 - 20 = 3 and -16 + 2 * 15 = 14.
    EXPECT_EQ(layer.GetChip(23, -16), 5003);
}

TEST(MapLayerTest, SetChipOutsideChangesNothingEvenWhenLooping) {
    TVekMapLayer layer;
    layer.Reset();
    layer.LoopHorizontal = 1;
    layer.LoopVertical = 1;
    // The whole array is compared, so a write that wrapped or ran into a neighbouring row would
    // show: (20, 3) taken as a plain offset would hit (0, 4).
    const std::vector<Word> before = layer.Chips;
    layer.SetChip(-1, 0, 5001);
    layer.SetChip(20, 3, 5001);
    layer.SetChip(0, 15, 5001);
    EXPECT_EQ(layer.Chips, before);
}

TEST(MapLayerTest, ResizeKeepsTheCommonCellsAndFillsTheRest) {
    TVekMapLayer layer;
    layer.DefaultChip = 10000;
    layer.Reset();
    ASSERT_EQ(layer.Chips.size(), 300u);
    layer.SetChip(0, 0, 10001);
    layer.SetChip(19, 14, 10002);
    // A wider layer moves the cells in the array: (19, 14) goes from offset 299 to 14 * 30 + 19 =
    // 439. Copying the array as one block would misplace every row but the first.
    layer.Resize(30, 20);
    EXPECT_EQ(layer.Width, 30);
    EXPECT_EQ(layer.Height, 20);
    EXPECT_EQ(layer.GetChip(0, 0), 10001);
    EXPECT_EQ(layer.GetChip(19, 14), 10002);
    EXPECT_EQ(layer.GetChip(20, 14), 10000);
    EXPECT_EQ(layer.GetChip(29, 19), 10000);
    layer.SetChip(25, 18, 10003);
    layer.Resize(19, 15);
    EXPECT_EQ(layer.GetChip(0, 0), 10001);
    EXPECT_EQ(layer.GetChip(19, 14), -1);
    // Shrinking discards the cells cut off, so growing again brings the default chip and not the
    // 10003 set before.
    layer.Resize(30, 20);
    EXPECT_EQ(layer.GetChip(25, 18), 10000);
    // A negative width counts as 0, which leaves no cells whatever the height.
    layer.Resize(-3, 4);
    EXPECT_EQ(layer.Width, 0);
    EXPECT_TRUE(layer.Chips.empty());
}

TEST(MapLayerTest, AssignCopiesSizeChipsFlagsAndDefault) {
    TVekMapLayer source = layerOf({{1, 2, 3}, {4, 5, 6}}, true, false);
    source.DefaultChip = 10000;
    TVekMapLayer copy;
    // Gives the target 300 cells of its own first, so Assign has to replace an existing size and
    // not just fill an empty layer.
    copy.Reset();
    copy.Assign(&source);
    EXPECT_EQ(rowsOf(copy), (Rows{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(copy.LoopHorizontal, 1);
    EXPECT_EQ(copy.LoopVertical, 0);
    EXPECT_EQ(copy.DefaultChip, 10000);
}

TEST(MapLayerTest, PlacePenChipRefreshesTheNeighboursTowardsTheCentre) {
    constexpr Integer T = 5000;
    TVekMapLayer layer = layerOf({{T, T, T, T}, {T, T, T, T}, {T, T, T, T}});
    layer.PenChip = 4049;
    layer.PlacePenChip(1, 1);
    EXPECT_EQ(rowsOf(layer), (Rows{{T, T, T, T}, {T, 4046, T, T}, {T, T, T, T}}));
    layer.PlacePenChip(2, 1);
    // The new cell joins its left neighbour and has borders above, right and below (45). The older
    // cell loses its right border and turns from 46 into 43.
    EXPECT_EQ(rowsOf(layer), (Rows{{T, T, T, T}, {T, 4043, 4045, T}, {T, T, T, T}}));
    layer.PenChip = 5003;
    layer.PlacePenChip(2, 1);
    // An ordinary chip is placed unchanged, but its neighbours are still refreshed, so the
    // autotile on the left gets its right border back.
    EXPECT_EQ(rowsOf(layer), (Rows{{T, T, T, T}, {T, 4046, 5003, T}, {T, T, T, T}}));
}

TEST(MapLayerTest, PlacePenChipWrapsOnLoopingAxesAndSkipsTheOutside) {
    constexpr Integer T = 5000;
    TVekMapLayer layer = layerOf({{T, T, 4046}, {T, T, T}}, true, false);
    layer.PenChip = 4049;
    layer.PlacePenChip(-3, 0); // wraps to (0, 0), whose left neighbour is (2, 0)
    // (0, 0) joins (2, 0) across the edge and has borders to the right and below, shape 38; above
    // is outside. (2, 0) is refreshed only towards the new cell, so it keeps the upper border of
    // its old shape 46 and becomes 43, although a full resolution would find no border above.
    EXPECT_EQ(rowsOf(layer), (Rows{{4038, T, 4043}, {T, T, T}}));
    layer.PlacePenChip(1, 5); // outside the non-looping vertical axis
    EXPECT_EQ(rowsOf(layer), (Rows{{4038, T, 4043}, {T, T, T}}));
}

} // namespace
