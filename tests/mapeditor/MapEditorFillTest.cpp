// The fill tool against the cell-by-cell rule written out plainly below: on small named maps
// (diagonal gaps, regions touching or wrapping over the edges, regions bounded by autotiles or
// by other upper tiles, fills that change nothing) and on random maps of every kind of chip,
// with pen blocks, Shift and Ctrl, looping axes and linked kinds, both layers come out the
// same, cell for cell.

#include "mapeditor/MapEditor.h"

#include "MapEditorTestSupport.h"
#include "ViewerHost.h"
#include "data/MapEditUtils.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace mapeditor_test;

namespace {

// Checks the map editor's flood fill against a slow, literal model of it and compares both layers.
// Each test opens a map, sets its chips cell by cell and passes a FillInput to
// expectFillByTheRule, which copies the map, lets fillByTheRule change the copy and FloodFillAt
// change the real one. The copy must be taken before the real fill, and openMap must run before
// editor() is used. One test walks a table of drawn maps and also checks whether the fill changed
// anything; the other draws 240 maps from a fixed seed. The class below answers link queries from
// a plain table.
class FixedLinks : public TAutotileLinkSource {
public:
    explicit FixedLinks(std::map<Integer, Integer> links) : links_(std::move(links)) {}
    // Links are looked up in one direction: with {20, 8} in the table, kind 20 gives 8, while kind
    // 8 gives -1, the answer for a kind without an entry.
    Integer GetAutotileLink(Integer Kind) const override {
        const auto found = links_.find(Kind);
        return found == links_.end() ? -1 : found->second;
    }

private:
    std::map<Integer, Integer> links_;
};

/** What a fill reads besides the layers. */
struct FillInput {
    bool upperMode = false;
    bool shift = false;
    bool ctrl = false;
    /** The pen block, column by column as TVekCurrentChip holds it. */
    std::vector<std::vector<Integer>> block{{5001}};
    TPoint anchor;
    TPoint start;
};

Integer modulo(Integer value, Integer size) {
    const Integer r = value % size;
    return r < 0 ? r + size : r;
}

/**
 * The fill as the rule states it, one cell at a time: the 4-connected region of the start's
 * kind (lower) or chip (upper) on a mask; its cells classified as interior (eight neighbours
 * on the mask, read around the edges) or border; column by column the new kind put in
 * (lower layer); then column by column PenAt at border cells and PutChip at interior cells.
 */
void fillByTheRule(TVekMap& map, const FillInput& in) {
    const Integer width = map.Width;
    const Integer height = map.Height;
    TVekMapLayer& lower = map.LowerLayer;
    TVekMapLayer& upper = map.UpperLayer;
    const TVekMapLayer before = in.upperMode ? upper : lower;
    const auto key = [&](Integer x, Integer y) {
        const Integer chip = before.GetChip(x, y);
        return in.upperMode ? chip : ChipIdToIndex(chip);
    };
    const auto penChip = [&](Integer x, Integer y) {
        const Integer w = Integer(in.block.size());
        const Integer h = Integer(in.block[0].size());
        if (w <= 1 && h <= 1) {
            return in.block[0][0];
        }
        // Block column 0, row 0 lies on the anchor and the pattern repeats both ways from there.
        // With a 2 x 2 block and anchor (1, 2), cell (0, 4) takes column modulo(-1, 2) = 1 and row
        // modulo(2, 2) = 0.
        return in.block[size_t(modulo(x - in.anchor.X, w))][size_t(modulo(y - in.anchor.Y, h))];
    };
    std::vector<int> mask(size_t(width * height), 0);
    // Holds 0 outside the region, later 1 for a border cell and 2 for an interior one. Coordinates
    // wrap here whether or not the map loops, so a neighbour beyond one edge is read from the
    // opposite edge.
    const auto at = [&](Integer x, Integer y) -> int& {
        return mask[size_t(modulo(x, width) + modulo(y, height) * width)];
    };
    const Integer wanted = key(in.start.X, in.start.Y);
    std::vector<TPoint> todo{in.start};
    at(in.start.X, in.start.Y) = 1;
    while (!todo.empty()) {
        const TPoint p = todo.back();
        todo.pop_back();
        for (const TPoint q :
             {Point(p.X - 1, p.Y), Point(p.X + 1, p.Y), Point(p.X, p.Y - 1), Point(p.X, p.Y + 1)}) {
            // The range test has to come before at(), which would wrap q to the far side. The
            // region therefore stops at the map's edges on looping maps too.
            if (q.X >= 0 && q.Y >= 0 && q.X < width && q.Y < height && at(q.X, q.Y) == 0 &&
                key(q.X, q.Y) == wanted) {
                at(q.X, q.Y) = 1;
                todo.push_back(q);
            }
        }
    }
    // Each row is an offset and the select value handed on for that neighbour. A side's value
    // holds the values of the two corners next to it plus one bit of its own: above, 140 = 4 + 8 +
    // 128; right, 25 = 8 + 1 + 16.
    const int neighbours[8][3] = {{-1, -1, 4}, {0, -1, 140}, {1, -1, 8}, {-1, 0, 70},
                                  {1, 0, 25},  {-1, 1, 2},   {0, 1, 35}, {1, 1, 1}};
    for (Integer x = 0; x < width; ++x) {
        for (Integer y = 0; y < height; ++y) {
            if (at(x, y) != 0) {
                bool inside = true;
                for (const auto& n : neighbours) {
                    // Cells already classified are 1 or 2, both nonzero, so the mask can be
                    // rewritten while later cells still read it. On a 1 x 1 map all eight
                    // neighbours are the cell itself, which makes it interior.
                    inside = inside && at(x + n[0], y + n[1]) != 0;
                }
                at(x, y) = inside ? 2 : 1;
            }
        }
    }
    const auto wrapX = [&](Integer x) { return map.LoopsHorizontally() ? modulo(x, width) : x; };
    const auto wrapY = [&](Integer y) { return map.LoopsVertically() ? modulo(y, height) : y; };
    const auto putChip = [&](Integer x, Integer y, Integer select, Integer id) {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return;
        }
        if (in.upperMode) {
            upper.SetChip(x, y, id);
            return;
        }
        Integer result = id;
        // Shift skips the resolving of shapes: only a placeholder, the last of its group of 50,
        // becomes the group's first chip, so 4049 is put as 4000 while 4046 stays 4046.
        if (in.shift) {
            if (result >= 0 && result < 5000 && result % 50 == 49) {
                result -= 49;
            }
        } else {
            result = resolveAutotileChip(lower, x, y, id, select, in.ctrl, map.AutotileLinks);
        }
        lower.SetChip(x, y, result);
    };
    const auto penAt = [&](Integer x, Integer y) {
        putChip(wrapX(x), wrapY(y), 255, penChip(x, y));
        if (in.upperMode) {
            return;
        }
        // Neighbours are put again with the chip they already hold, so that an autotile beside the
        // new cell can take another shape, also outside the region. This follows the cell's own
        // put because it reads the layer as that put left it.
        for (const auto& n : neighbours) {
            putChip(wrapX(x + n[0]), wrapY(y + n[1]), n[2], lower.GetChip(x + n[0], y + n[1]));
        }
    };
    // Every region cell gets its new kind before any shape is resolved; otherwise a cell in column
    // 0 would be resolved against the old kind in column 1, which the pass below reaches later.
    // Cells that already have the kind keep their chip.
    if (!in.upperMode) {
        for (Integer x = 0; x < width; ++x) {
            for (Integer y = 0; y < height; ++y) {
                const Integer kind = ChipIdToIndex(penChip(x, y));
                if (at(x, y) != 0 && kind != ChipIdToIndex(lower.GetChip(x, y))) {
                    lower.SetChip(x, y, IndexToChipId(kind) + 48);
                }
            }
        }
    }
    // The order counts: putChip resolves against the layer as earlier puts left it, and a border
    // cell's pen also rewrites its neighbours. Another order could give other shapes.
    for (Integer x = 0; x < width; ++x) {
        for (Integer y = 0; y < height; ++y) {
            if (at(x, y) == 1) {
                penAt(x, y);
            } else if (at(x, y) == 2) {
                putChip(x, y, 255, penChip(x, y));
            }
        }
    }
}

class MapEditorFill : public testing::Test {
protected:
    void openMap(Integer width, Integer height) {
        host.reset();
        project.addRoot();
        project.addMap(0, 1, "MAP0001", width, height);
        project.tree.CurrentMapID = 1;
        project.map.LoadFromProject(1);
        project.map.Events.Clear();
        host = std::make_unique<ViewHost<TFormMapEditor>>(project, 320, 240);
        editor().MapOpened();
    }

    TFormMapEditor& editor() { return *host->view; }
    TVekMap& map() { return project.map; }

    /** Fills through the editor and by the rule from the same map; both layers must agree. */
    void expectFillByTheRule(const FillInput& in) {
        // Copied by hand, field by field: anything else the rule comes to read from the map has to
        // be added here, or it would work from different input.
        TVekMap expected{0};
        expected.LowerLayer.Assign(&map().LowerLayer);
        expected.UpperLayer.Assign(&map().UpperLayer);
        expected.Width = map().Width;
        expected.Height = map().Height;
        expected.ScrollType = map().ScrollType;
        expected.AutotileLinks = map().AutotileLinks;
        fillByTheRule(expected, in);

        editor().SetEditMode(in.upperMode ? TFormMapEditor::ModeUpper : TFormMapEditor::ModeLower);
        editor().SetTool(TFormMapEditor::ToolFill);
        TVekCurrentChip& block = editor().GetCurrentChip();
        block.Width = Integer(in.block.size());
        block.Height = Integer(in.block[0].size());
        for (Integer x = 0; x < block.Width; ++x) {
            for (Integer y = 0; y < block.Height; ++y) {
                block.SetChip(x, y, in.block[size_t(x)][size_t(y)]);
            }
        }
        editor().CurrentChipChanged();
        // FloodFillAt is called directly, with no mouse press before it, so the layer backups, the
        // anchor and the key states are set by hand.
        editor().BackupLower->Assign(&map().LowerLayer);
        editor().BackupUpper->Assign(&map().UpperLayer);
        editor().PenAnchor = in.anchor;
        editor().ShiftDown = in.shift ? 1 : 0;
        editor().CtrlDown = in.ctrl ? 1 : 0;
        editor().FloodFillAt(in.start);
        for (Integer y = 0; y < map().Height; ++y) {
            for (Integer x = 0; x < map().Width; ++x) {
                // A failed ASSERT leaves only this helper: each map reports its first wrong cell
                // and the calling test goes on with the next map.
                ASSERT_EQ(map().LowerLayer.GetChip(x, y), expected.LowerLayer.GetChip(x, y))
                    << "lower " << x << ", " << y;
                ASSERT_EQ(map().UpperLayer.GetChip(x, y), expected.UpperLayer.GetChip(x, y))
                    << "upper " << x << ", " << y;
            }
        }
    }

    TestProject project;
    // Declared after project, so it is destroyed first and the editor does not outlive the project
    // it was made with.
    std::unique_ptr<ViewHost<TFormMapEditor>> host;
};

TEST_F(MapEditorFill, NamedMapsComeOutAsTheRuleSays) {
    // Letters name chips: . ground, G other ground, w an autotile wall, a another autotile,
    // s, S and e sea, d and D deep sea, u and v upper tiles (u everywhere else).
    const std::map<char, Integer> lowerChips = {{'.', 5000}, {'G', 5003}, {'w', 4046}, {'a', 4417},
                                                {'s', 1017}, {'S', 19},   {'d', 2049}, {'D', 2503},
                                                {'e', 1238}, {'u', 5000}, {'v', 5000}};
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Byte scrollType;
        // The cases fill this by position: upperMode, shift, ctrl, block, anchor, start. A field
        // inserted in FillInput would shift the values after it.
        FillInput in;
        bool changesNothing;
    };
    const Case cases[] = {
        {"a diagonal gap in a wall is not crossed",
         {"..w...", "...w..", "....w.", "w....w", ".w...."},
         0,
         {false, false, false, {{4049}}, {}, {0, 0}},
         false},
        {"a region touching every edge, autotile pen",
         {"......", ".wwww.", ".w..w.", ".wwww.", "......"},
         0,
         {false, false, false, {{4049}}, {}, {0, 0}},
         false},
        {"a region on both edges of a looping map",
         {"w....w", "wwGGww", "GGGGGG", "wwGGww", "w....w"},
         3,
         {false, false, false, {{4049}}, {}, {1, 0}},
         false},
        {"water bounded by autotile walls, Ctrl held",
         {"wwwwww", "wsssdw", "wsddsw", "wsssaw", "wwwwww"},
         0,
         {false, false, true, {{4049}}, {}, {2, 2}},
         false},
        {"water filled with deep water",
         {"ssssss", "sGGGss", "sGssss", "ssssdd", "ssssdd"},
         0,
         {false, false, false, {{2049}}, {}, {0, 0}},
         false},
        {"an autotile region filled with a tile, Shift held",
         {"aaaaaa", "aawaaa", "aaaaaa", "..aaaa", "...aaa"},
         2,
         {false, true, false, {{5002}}, {}, {3, 3}},
         false},
        {"a pen block repeats from its anchor",
         {"......", "..ww..", "..ww..", "......", "......"},
         0,
         {false, false, false, {{4049, 5001}, {5002, 1049}}, {1, 2}, {0, 4}},
         false},
        {"sea and deep sea on a looping map of 3 x 3 cells, all of them on an edge",
         {"DSe", "DeD", "eeD"},
         3,
         {false, false, false, {{251, 2503}, {1780, 46}}, {-1, -1}, {1, 2}},
         false},
        {"a fill with the chip already there changes nothing",
         {"......", ".GGG..", ".G.G..", ".GGG..", "......"},
         0,
         {false, false, false, {{5000}}, {}, {5, 4}},
         true},
        {"an upper region bounded by other upper tiles",
         {"uuuvuu", "uuvuuu", "uvuuvv", "vuuuvu", "uuuuvu"},
         1,
         {true, false, false, {{10007}}, {}, {5, 4}},
         false},
        {"an upper fill with the tile already there changes nothing",
         {"uuuvuu", "uuvuuu", "uvuuvv", "vuuuvu", "uuuuvu"},
         0,
         {true, false, false, {{10000}}, {}, {0, 0}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Integer height = Integer(c.rows.size());
        const Integer width = Integer(c.rows[0].size());
        openMap(width, height);
        map().SetScrollType(c.scrollType);
        for (Integer y = 0; y < height; ++y) {
            for (Integer x = 0; x < width; ++x) {
                const char letter = c.rows[size_t(y)][size_t(x)];
                map().LowerLayer.SetChip(x, y, lowerChips.at(letter));
                map().UpperLayer.SetChip(x, y, letter == 'v' ? 10005 : 10000);
            }
        }
        const std::vector<Word> lower = map().LowerLayer.Chips;
        const std::vector<Word> upper = map().UpperLayer.Chips;
        expectFillByTheRule(c.in);
        // Agreement alone would also hold if neither side did anything, so each case states
        // whether the edited layer should change.
        if (c.changesNothing) {
            EXPECT_EQ(map().LowerLayer.Chips, lower);
            EXPECT_EQ(map().UpperLayer.Chips, upper);
        } else {
            EXPECT_NE(c.in.upperMode ? map().UpperLayer.Chips : map().LowerLayer.Chips,
                      c.in.upperMode ? upper : lower);
        }
    }
}

TEST_F(MapEditorFill, RandomMapsComeOutAsTheRuleSays) {
    std::mt19937 random(2027);
    // The seed is fixed, so the generator gives the same numbers on each run. An added or removed
    // pick shifts the draws after it, and n must not be 0.
    const auto pick = [&](unsigned n) { return Integer(random() % n); };
    // A chip of every family: water (with deep-water corners), animated tiles, autotiles, each in
    // a resolved shape or as a placeholder, and ordinary tiles.
    const auto anyChip = [&]() -> Integer {
        const Integer shape = pick(4) == 0 ? 49 : pick(47);
        switch (pick(5)) {
        case 0:
            return pick(3) * 1000 + 50 * pick(16) + shape;
        case 1:
            return 3000 + 50 * pick(3) + shape;
        case 2:
        case 3:
            return 4000 + 50 * pick(12) + shape;
        default:
            return 5000 + pick(4);
        }
    };
    // Shallow and deep water, whose corners follow the deep water beside them.
    const auto waterChip = [&]() -> Integer {
        return pick(4) == 0 ? 5000 + pick(2) : pick(3) * 1000 + 50 * pick(16) + pick(47);
    };
    // Kinds 6, 7 and 8 and tiles 5000 and 5002, with links below.
    const auto linkedChip = [&]() -> Integer {
        return pick(3) == 0 ? 5000 + 2 * pick(2) : 4000 + 50 * pick(3) + pick(47);
    };
    // Kind 7 joins kind 6 and tile 5002 (kind 20) joins kind 8; the stand-in of 5002 does not.
    const FixedLinks links({{7, 6}, {6, 7}, {20, 8}});
    const TPoint sizes[] = {{3, 3}, {4, 3}, {3, 6}, {7, 5}, {12, 9}, {2, 5}, {1, 1}};
    // Seven sizes and three families have no common factor, so the rounds run through all 21 pairs
    // of size and family, each at least 11 times in 240 rounds.
    for (int round = 0; round < 240; ++round) {
        const TPoint size = sizes[size_t(round) % std::size(sizes)];
        const int family = round % 3;
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << size.X << " x " << size.Y);
        openMap(size.X, size.Y);
        map().SetScrollType(pick(4));
        if (family == 2) {
            map().AutotileLinks = &links;
        }
        const auto familyChip = [&] {
            return family == 0 ? anyChip() : family == 1 ? waterChip() : linkedChip();
        };
        // A few chips per map, so that regions grow large.
        std::vector<Integer> palette;
        // The bound is drawn anew at each check, so the palette ends up with 2 to 4 entries for
        // family 0 and 2 to 6 for the others; entries may repeat.
        for (int i = 0; i < 2 + pick(family == 0 ? 3 : 5); ++i) {
            palette.push_back(familyChip());
        }
        for (Integer y = 0; y < size.Y; ++y) {
            for (Integer x = 0; x < size.X; ++x) {
                map().LowerLayer.SetChip(x, y, palette[size_t(pick(unsigned(palette.size())))]);
                map().UpperLayer.SetChip(x, y, 10000 + pick(2));
            }
        }
        FillInput in;
        in.upperMode = pick(6) == 0;
        in.shift = pick(5) == 0;
        in.ctrl = pick(3) == 0;
        const Integer blockWidth = pick(3) == 0 ? 1 + pick(3) : 1;
        const Integer blockHeight = blockWidth > 1 || pick(4) == 0 ? 1 + pick(3) : 1;
        in.block.assign(size_t(blockWidth), std::vector<Integer>(size_t(blockHeight)));
        for (auto& column : in.block) {
            for (Integer& chip : column) {
                // Upper pens go up to 10002, a tile these maps do not hold; about a third of the
                // lower chips come from the palette, so some fills meet their own kind.
                chip = in.upperMode   ? 10000 + pick(3)
                       : pick(3) == 0 ? palette[size_t(pick(unsigned(palette.size())))]
                                      : familyChip();
            }
        }
        in.anchor = Point(pick(unsigned(size.X)) - 1, pick(unsigned(size.Y)) - 1);
        in.start = Point(pick(unsigned(size.X)), pick(unsigned(size.Y)));
        expectFillByTheRule(in);
        // The links object is local to this test while the map belongs to the fixture, so the
        // pointer is taken out before it can dangle or reach a round of another family.
        map().AutotileLinks = nullptr;
    }
}

} // namespace
