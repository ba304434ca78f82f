// The map editor driven with the mouse and keys on its canvas: the cells the pen, rectangle,
// ellipse and fill tools cover, the autotile rule with Shift and Ctrl, picks, undo, the
// selection with its move and the tile clipboard, and the event layer's drags and keys.

#include "mapeditor/MapEditor.h"

#include "FixedAutotileLinks.h"
#include "MapEditorTestSupport.h"
#include "ViewerHost.h"
#include "WidgetInput.h"
#include "data/LD_MapTree.h"
#include "mapeditor/MapChipClipboard.h"
#include "platform/gui/Clipboard.h"
#include "vcl/core/GlobalMemory.h"
#include "vcl/widgets/Clipboard.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/Screenshot.h"

#include <QtCore/Qt>

#include <gtest/gtest.h>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace mapeditor_test;

namespace {

// Drives the map editor with mouse and key input and checks the chips, selection, undo count and
// events that result. openMap builds a map of plain ground, puts a new editor on it and sets the
// pen to ink; stroke sends a press, moves and a release to the canvas, and inked or GetChip reads
// the outcome. Selection tests send their own pixels, because a selection follows grid corners and
// not cell middles. The fill is also compared with fillByTheRule, a literal model run on a copy of
// the map. The event tests extend the same fixture with an event and a party start.
constexpr Integer ground = 5000;
constexpr Integer wall = 5020;
// Differs from ground and wall, so that inked() can tell the cells a tool wrote. All three are
// ordinary tiles, which have no shapes to resolve, so tests can compare their IDs exactly.
constexpr Integer ink = 5010;

class MapEditorTest : public testing::Test {
protected:
    void SetUp() override { openMap(20, 15); }

    // Can be called again within a test: the old editor is destroyed first, then the project and
    // map are set up anew, so a case starts with a new editor and both layers uniform. The pen
    // goes back to ink, so a test that needs another pen sets it after this call.
    void openMap(Integer width, Integer height) {
        host.reset();
        project.addRoot();
        project.addMap(0, 1, "MAP0001", width, height);
        project.tree.CurrentMapID = 1;
        project.map.LoadFromProject(1);
        for (Integer y = 0; y < height; ++y) {
            for (Integer x = 0; x < width; ++x) {
                project.map.LowerLayer.SetChip(x, y, ground);
                project.map.UpperLayer.SetChip(x, y, 10000);
            }
        }
        // The events that came with the map go, so that IDs and occupied cells are known to the
        // tests that add their own.
        project.map.Events.Clear();
        host = std::make_unique<ViewHost<TFormMapEditor>>(project, 640, 480);
        editor().MapOpened();
        editor().SetEditMode(TFormMapEditor::ModeLower);
        editor().SetTool(TFormMapEditor::ToolPen);
        setPen(ink);
    }

    TFormMapEditor& editor() { return *host->view; }
    TVekMap& map() { return project.map; }

    void setPen(Integer id) {
        TVekCurrentChip& block = editor().GetCurrentChip();
        block.Width = 1;
        block.Height = 1;
        block.SetChip(0, 0, id);
        editor().CurrentChipChanged();
    }

    // Half a cell is added so that the point is the cell's middle: at scale 32 and origin 320,
    // cell 17 lies at 17 * 32 - 320 + 16 = 240.
    int pixel(Integer cell, Integer origin) const {
        return cell * host->view->Scale - origin + host->view->Scale / 2;
    }
    int px(Integer cell) const { return pixel(cell, host->view->OriginX); }
    int py(Integer cell) const { return pixel(cell, host->view->OriginY); }

    /** A press at the first cell's middle, moves through the others and the release at the
     *  last, the canvas repainted after each step as the window system does. */
    void stroke(const std::vector<TPoint>& cells, input::Button button = input::Button::Left,
                bool shift = false) {
        // What the window system still has to deliver comes first, as in a running program.
        processEvents();
        TOpaquePaintBox* canvas = editor().PaintBox;
        // The mouse is where the input happens, so a move the canvas asks for comes from there.
        const auto point = [&](const TPoint& cell) {
            const TPoint at = Point(px(cell.X), py(cell.Y));
            input::placeCursor(canvas, at.X, at.Y);
            return at;
        };
        point(cells[0]);
        input::press(canvas, px(cells[0].X), py(cells[0].Y), button, shift);
        processEvents();
        if (button == input::Button::Right) {
            // The pick's delay passes; the cursor it refreshes is where the press was.
            editor().TriggerTimerTimer(editor().TriggerTimer);
            processEvents();
        }
        // One move is sent per listed cell and none between them, so a stroke from (12, 2) to (12,
        // 12) relies on the editor to join the two. Positions are worked out again at each step
        // because they depend on the current origin.
        for (size_t i = 1; i < cells.size(); ++i) {
            point(cells[i]);
            input::moveHolding(canvas, px(cells[i].X), py(cells[i].Y), button);
            processEvents();
        }
        input::release(canvas, px(cells.back().X), py(cells.back().Y), button, shift);
        processEvents();
    }

    /** Rows of the lower layer over the rectangle: '#' for the ink, '.' for anything else. */
    std::vector<std::string> inked(const TRect& r) {
        std::vector<std::string> rows;
        for (Integer y = r.Top; y < r.Bottom; ++y) {
            std::string row;
            for (Integer x = r.Left; x < r.Right; ++x) {
                row += map().LowerLayer.GetChip(x, y) == ink ? '#' : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }

    TestProject project;
    std::unique_ptr<ViewHost<TFormMapEditor>> host;
};

TEST_F(MapEditorTest, TheRectangleAndEllipseToolsCoverTheCellsOfTheCanvasShapeRules) {
    struct Case {
        Byte tool;
        TPoint from;
        TPoint to;
        std::vector<std::string> cells; // over (2, 2) .. (10, 9)
    };
    // The drags start at different corners, since the covered area has to be the same whichever
    // way the mouse goes: (6, 5) to (3, 3) covers columns 3 to 6, which are characters 1 to 4 of a
    // row.
    const Case cases[] = {
        {TFormMapEditor::ToolRectangle, {3, 3}, {3, 3},
         {"........", ".#......", "........", "........", "........", "........", "........"}},
        {TFormMapEditor::ToolRectangle, {6, 5}, {3, 3},
         {"........", ".####...", ".####...", ".####...", "........", "........", "........"}},
        // Two cells wide or high: a rectangle.
        {TFormMapEditor::ToolEllipse, {3, 3}, {4, 7},
         {"........", ".##.....", ".##.....", ".##.....", ".##.....", ".##.....", "........"}},
        {TFormMapEditor::ToolEllipse, {2, 2}, {4, 4},
         {"###.....", "###.....", "###.....", "........", "........", "........", "........"}},
        {TFormMapEditor::ToolEllipse, {2, 2}, {5, 5},
         {".##.....", "####....", "####....", ".##.....", "........", "........", "........"}},
        {TFormMapEditor::ToolEllipse, {2, 2}, {6, 4},
         {".###....", "#####...", ".###....", "........", "........", "........", "........"}},
        {TFormMapEditor::ToolEllipse, {8, 6}, {2, 2},
         {".#####..", "#######.", "#######.", "#######.", ".#####..", "........", "........"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.tool) << " " << c.from.X << "," << c.from.Y
                                        << " -> " << c.to.X << "," << c.to.Y);
        openMap(20, 15);
        editor().SetTool(c.tool);
        stroke({c.from, c.to});
        EXPECT_EQ(inked(Rect(2, 2, 10, 9)), c.cells);
        // The press, moves and release of one drag make one undo step.
        EXPECT_EQ(editor().UndoManager->Count, 1);
        EXPECT_EQ(map().Modified, 1);
    }
}

TEST_F(MapEditorTest, ShrinkingARectangleGivesBackTheCellsItLeaves) {
    editor().SetTool(TFormMapEditor::ToolRectangle);
    // The wall lies under the rectangle while it reaches (8, 8), so it shows whether the cells
    // given back are the ones that were there and not just ground.
    map().LowerLayer.SetChip(7, 7, wall);
    stroke({{2, 2}, {8, 8}, {4, 4}});
    EXPECT_EQ(inked(Rect(1, 1, 10, 10)),
              (std::vector<std::string>{".........", ".###.....", ".###.....", ".###.....",
                                        ".........", ".........", ".........", ".........",
                                        "........."}));
    EXPECT_EQ(map().LowerLayer.GetChip(7, 7), wall);
    EXPECT_EQ(map().LowerLayer.GetChip(8, 8), ground);
}

TEST_F(MapEditorTest, TheFillToolCoversTheFourConnectedRegionAndNeverCrossesADiagonalGap) {
    const char* walls[] = {
        "......",
        ".WWW..",
        ".W..W.",
        ".W.W..",
        "..W...",
    };
    struct Case {
        TPoint start;
        std::vector<std::string> cells; // over (0, 0) .. (6, 5)
    };
    // From (2, 2) the region is three cells; (3, 2) touches the outside cell (4, 1) only by its
    // corner and must not leak into it. The last two starts lie in the same outer region and so
    // expect the same picture.
    const Case cases[] = {
        {{2, 2}, {"......", "......", "..##..", "..#...", "......"}},
        {{0, 0}, {"######", "#...##", "#....#", "#...##", "##.###"}},
        {{5, 4}, {"######", "#...##", "#....#", "#...##", "##.###"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.X << "," << c.start.Y);
        openMap(6, 5);
        for (Integer y = 0; y < 5; ++y) {
            for (Integer x = 0; x < 6; ++x) {
                if (walls[y][x] == 'W') {
                    map().LowerLayer.SetChip(x, y, wall);
                }
            }
        }
        editor().SetTool(TFormMapEditor::ToolFill);
        stroke({c.start});
        EXPECT_EQ(inked(Rect(0, 0, 6, 5)), c.cells);
    }
}

TEST_F(MapEditorTest, FillOnTheLowerLayerTakesEveryShapeOfAnAutotileKindAsOneTile) {
    for (Integer x = 3; x < 8; ++x) {
        // Columns 3 to 7 get 4000, 4007, 4014, 4000 and 4007, shapes of one kind. The 4050 put
        // beside them is the first chip of the next kind and has to stop the fill.
        map().LowerLayer.SetChip(x, 4, 4000 + (x % 3) * 7);
    }
    map().LowerLayer.SetChip(8, 4, 4050);
    editor().SetTool(TFormMapEditor::ToolFill);
    stroke({{5, 4}});
    EXPECT_EQ(inked(Rect(2, 4, 10, 5)), std::vector<std::string>{".#####.."});
    EXPECT_EQ(map().LowerLayer.GetChip(2, 4), ground);
}

TEST_F(MapEditorTest, FillOnTheUpperLayerFollowsEqualUpperTiles) {
    // The row crosses the whole map and cuts it in two, so (4, 7) holds the start's tile 10000 yet
    // must stay as it is.
    for (Integer x = 0; x < 20; ++x) {
        map().UpperLayer.SetChip(x, 6, 10005);
    }
    editor().SetEditMode(TFormMapEditor::ModeUpper);
    editor().SetTool(TFormMapEditor::ToolFill);
    setPen(10010);
    stroke({{1, 1}});
    EXPECT_EQ(map().UpperLayer.GetChip(19, 5), 10010);
    EXPECT_EQ(map().UpperLayer.GetChip(4, 6), 10005);
    EXPECT_EQ(map().UpperLayer.GetChip(4, 7), 10000);
    EXPECT_EQ(map().LowerLayer.GetChip(1, 1), ground) << "the lower layer stays";
}

// The fill tool against the cell-by-cell rule written out plainly below: on
// small named maps (diagonal gaps, regions touching or on both edges of looping
// maps, regions bounded by autotiles or by other upper tiles, fills that change
// nothing) and on random maps of every kind of chip, with pen blocks, Shift and
// Ctrl, looping axes and linked kinds, both layers come out the same, cell for
// cell.

/** What a fill reads besides the layers. */
struct FillInput {
    bool upperMode = false;
    bool shift = false;
    bool ctrl = false;
    /** The pen block, column by column as TVekCurrentChip holds it. */
    std::vector<std::vector<Integer>> block{{5001}};
    // The cell on which the block's column 0, row 0 lies; it may be off the map.
    TPoint anchor;
    TPoint start;
};

// In C++ the remainder takes the sign of the value, so a negative one is moved up by size: -1 with
// size 6 gives 5, where % alone gives -1. The size must be above zero.
Integer moduloOf(Integer value, Integer size) {
    const Integer r = value % size;
    return r < 0 ? r + size : r;
}

/**
 * The fill as the rule states it, one cell at a time: the 4-connected region of
 * the start's kind (lower) or chip (upper) on a mask; its cells classified as
 * interior (eight neighbours on the mask, read around the edges) or border;
 * column by column the new kind put in (lower layer); then column by column
 * PenAt at border cells and PutChip at interior cells.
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
        // The offsets from the anchor pick the block's column and row. With the 2 x 2 block {{251,
        // 2503}, {1780, 46}} and anchor (-1, -1), cell (0, 0) has offsets 1 and 1 and takes 46.
        return in.block[size_t(moduloOf(x - in.anchor.X, w))][size_t(moduloOf(y - in.anchor.Y, h))];
    };
    std::vector<int> mask(size_t(width * height), 0);
    // Every access wraps, on maps that do not loop as well. That is meant for the neighbour check
    // below; callers that must not cross an edge test the range themselves first.
    const auto at = [&](Integer x, Integer y) -> int& {
        return mask[size_t(moduloOf(x, width) + moduloOf(y, height) * width)];
    };
    const Integer wanted = key(in.start.X, in.start.Y);
    std::vector<TPoint> todo{in.start};
    at(in.start.X, in.start.Y) = 1;
    while (!todo.empty()) {
        const TPoint p = todo.back();
        todo.pop_back();
        for (const TPoint q :
             {Point(p.X - 1, p.Y), Point(p.X + 1, p.Y), Point(p.X, p.Y - 1), Point(p.X, p.Y + 1)}) {
            // The range test comes first because at() would wrap q. Growth stops at the edges even
            // when the map loops: from (1, 0) on the map that begins with w....w, only the four
            // ground cells of the top row are taken, not those of the bottom row.
            if (q.X >= 0 && q.Y >= 0 && q.X < width && q.Y < height && at(q.X, q.Y) == 0 &&
                key(q.X, q.Y) == wanted) {
                at(q.X, q.Y) = 1;
                todo.push_back(q);
            }
        }
    }
    // The third number goes to resolveAutotileChip as select. The corners have one bit each, and a
    // side has its two corners' bits and one more: left, 70 = 4 + 2 + 64; below, 35 = 2 + 1 + 32.
    // The cell itself is put with 255, all eight bits.
    const int neighbours[8][3] = {{-1, -1, 4}, {0, -1, 140}, {1, -1, 8}, {-1, 0, 70},
                                  {1, 0, 25},  {-1, 1, 2},   {0, 1, 35}, {1, 1, 1}};
    for (Integer x = 0; x < width; ++x) {
        for (Integer y = 0; y < height; ++y) {
            if (at(x, y) != 0) {
                bool inside = true;
                for (const auto& n : neighbours) {
                    inside = inside && at(x + n[0], y + n[1]) != 0;
                }
                at(x, y) = inside ? 2 : 1;
            }
        }
    }
    const auto wrapX = [&](Integer x) { return map.LoopsHorizontally() ? moduloOf(x, width) : x; };
    const auto wrapY = [&](Integer y) { return map.LoopsVertically() ? moduloOf(y, height) : y; };
    const auto putChip = [&](Integer x, Integer y, Integer select, Integer id) {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return;
        }
        if (in.upperMode) {
            upper.SetChip(x, y, id);
            return;
        }
        Integer result = id;
        // With Shift no neighbour is looked at. A placeholder such as 4149 becomes its group's
        // first chip, 4100, and an already shaped chip such as 4123 or a tile from 5000 up is put
        // unchanged.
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
        for (const auto& n : neighbours) {
            // The place written is wrapped on a looping axis, and off the map on another axis
            // putChip drops it; the chip itself is read at the unwrapped place. Since each put
            // changes the layer, the order of the eight neighbours is part of the rule.
            putChip(wrapX(x + n[0]), wrapY(y + n[1]), n[2], lower.GetChip(x + n[0], y + n[1]));
        }
    };
    if (!in.upperMode) {
        for (Integer x = 0; x < width; ++x) {
            for (Integer y = 0; y < height; ++y) {
                const Integer kind = ChipIdToIndex(penChip(x, y));
                // The new kind goes into the whole region first, so that the pass below resolves
                // each cell against its new neighbours, including those it has not reached yet. A
                // cell whose kind is already right is left alone.
                if (at(x, y) != 0 && kind != ChipIdToIndex(lower.GetChip(x, y))) {
                    lower.SetChip(x, y, IndexToChipId(kind) + 48);
                }
            }
        }
    }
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

/** Fills through the editor and by the rule from the same map; both layers must
 * agree. */
void expectFillByTheRule(TFormMapEditor& editorForm, TVekMap& mapOfEditor, const FillInput& in) {
    const auto editor = [&]() -> TFormMapEditor& { return editorForm; };
    const auto map = [&]() -> TVekMap& { return mapOfEditor; };
    // This copy holds just what the rule reads: both layers, the size, the scroll type and the
    // links, which are shared by pointer. A new input to the fill has to be copied here as well.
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
    // No mouse press comes before FloodFillAt here, so the layer backups, the pen's anchor and the
    // key states are filled in by hand.
    editor().BackupLower->Assign(&map().LowerLayer);
    editor().BackupUpper->Assign(&map().UpperLayer);
    editor().PenAnchor = in.anchor;
    editor().ShiftDown = in.shift ? 1 : 0;
    editor().CtrlDown = in.ctrl ? 1 : 0;
    editor().FloodFillAt(in.start);
    for (Integer y = 0; y < map().Height; ++y) {
        for (Integer x = 0; x < map().Width; ++x) {
            ASSERT_EQ(map().LowerLayer.GetChip(x, y), expected.LowerLayer.GetChip(x, y))
                << "lower " << x << ", " << y;
            ASSERT_EQ(map().UpperLayer.GetChip(x, y), expected.UpperLayer.GetChip(x, y))
                << "upper " << x << ", " << y;
        }
    }
}

TEST_F(MapEditorTest, TheFillToolFollowsTheCellByCellRuleOnNamedMaps) {
    // Letters name chips: . ground, G other ground, w an autotile wall, a another
    // autotile, s, S and e sea, d and D deep sea, u and v upper tiles (u
    // everywhere else).
    const std::map<char, Integer> lowerChips = {{'.', 5000}, {'G', 5003}, {'w', 4046}, {'a', 4417},
                                                {'s', 1017}, {'S', 19},   {'d', 2049}, {'D', 2503},
                                                {'e', 1238}, {'u', 5000}, {'v', 5000}};
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Byte scrollType;
        FillInput in;
        bool changesNothing;
    };
    // In the whole-map cases every cell is interior, because the mask is read around the edges
    // even where the map does not loop; each cell is then put once, without the pen's pass over
    // its neighbours. With a block of one row per autotile, such a cell still has another kind
    // above or below it.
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
        {"sea and deep sea on a looping map of 3 x 3 cells, all of them on an "
         "edge",
         {"DSe", "DeD", "eeD"},
         3,
         {false, false, false, {{251, 2503}, {1780, 46}}, {-1, -1}, {1, 2}},
         false},
        {"a whole map filled with an autotile, Ctrl held: its edges are borders",
         {"......", "......", "......", "......", "......"},
         0,
         {false, false, true, {{4049}}, {}, {2, 2}},
         false},
        {"a whole looping map filled with an autotile, Ctrl held: it has no edges",
         {"......", "......", "......", "......", "......"},
         3,
         {false, false, true, {{4049}}, {}, {2, 2}},
         false},
        {"a whole map filled with a block of two autotiles, one row each",
         {"......", "......", "......", "......", "......"},
         3,
         {false, false, false, {{4049, 4149}}, {}, {2, 2}},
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
                // at() throws for a letter missing from the table, so a typing slip in a map ends
                // the test instead of leaving a cell unset.
                map().LowerLayer.SetChip(x, y, lowerChips.at(letter));
                map().UpperLayer.SetChip(x, y, letter == 'v' ? 10005 : 10000);
            }
        }
        const std::vector<Word> lower = map().LowerLayer.Chips;
        const std::vector<Word> upper = map().UpperLayer.Chips;
        expectFillByTheRule(editor(), map(), c.in);
        if (c.changesNothing) {
            EXPECT_EQ(map().LowerLayer.Chips, lower);
            EXPECT_EQ(map().UpperLayer.Chips, upper);
        } else {
            EXPECT_NE(c.in.upperMode ? map().UpperLayer.Chips : map().LowerLayer.Chips,
                      c.in.upperMode ? upper : lower);
        }
    }
}

TEST_F(MapEditorTest, TheFillToolFollowsTheCellByCellRuleOnRandomMaps) {
    std::mt19937 random(2027);
    const auto pick = [&](unsigned n) { return Integer(random() % n); };
    // A chip of every family: water (with deep-water corners), animated tiles,
    // autotiles, each in a resolved shape or as a placeholder, and ordinary
    // tiles.
    const auto anyChip = [&]() -> Integer {
        const Integer shape = pick(4) == 0 ? 49 : pick(47);
        switch (pick(5)) {
        case 0:
            // Reaches from 0 to 2799: three ranges a thousand apart, with 16 groups of 50 chips
            // used in each.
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
    // Kind 7 joins kind 6 and tile 5002 (kind 20) joins kind 8; the stand-in of
    // 5002 does not.
    const FixedAutotileLinks links({{7, 6}, {6, 7}, {20, 8}});
    const TPoint sizes[] = {{3, 3}, {4, 3}, {3, 6}, {7, 5}, {12, 9}, {2, 5}, {1, 1}};
    // The size repeats every 7 rounds and the family every 3, so each of the 21 pairs comes up: 3
    // x 3 cells with family 0 in round 0, with family 1 in round 7 and with family 2 in round 14.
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
        // The condition draws a new bound at each check. Two entries are certain; family 0 stops
        // at 4 at the latest and the others at 6, and entries may be equal.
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
                chip = in.upperMode   ? 10000 + pick(3)
                       : pick(3) == 0 ? palette[size_t(pick(unsigned(palette.size())))]
                                      : familyChip();
            }
        }
        // The anchor ranges from -1, just off the map, to size - 2. An anchor of 1 or more leaves
        // cells at negative offsets, which moduloOf has to turn round.
        in.anchor = Point(pick(unsigned(size.X)) - 1, pick(unsigned(size.Y)) - 1);
        in.start = Point(pick(unsigned(size.X)), pick(unsigned(size.Y)));
        expectFillByTheRule(editor(), map(), in);
        // The map keeps a bare pointer to an object local to this test, so it is cleared each
        // round, also after a failed comparison, which returns from the helper only.
        map().AutotileLinks = nullptr;
    }
}

TEST_F(MapEditorTest, APenBlockRepeatsItsPatternFromWhereTheStrokeBegan) {
    TVekCurrentChip& block = editor().GetCurrentChip();
    block.Width = 2;
    block.Height = 2;
    block.SetChip(0, 0, 5001);
    block.SetChip(1, 0, 5002);
    block.SetChip(0, 1, 5003);
    block.SetChip(1, 1, 5004);
    editor().CurrentChipChanged();
    // The 2 x 2 pen ends at column 3 and so covers columns 3 and 4. Counted from the start at
    // column 0, column 3 takes block column 1 and column 4 block column 0; a pattern laid from the
    // pen's own position would give the reverse.
    stroke({{0, 0}, {3, 0}});
    const Integer expected[2][5] = {{5001, 5002, 5001, 5002, 5001}, {5003, 5004, 5003, 5004, 5003}};
    for (Integer y = 0; y < 2; ++y) {
        for (Integer x = 0; x < 5; ++x) {
            EXPECT_EQ(map().LowerLayer.GetChip(x, y), expected[y][x]) << x << "," << y;
        }
    }
    EXPECT_EQ(map().LowerLayer.GetChip(5, 0), ground);
}

TEST_F(MapEditorTest, ThePenResolvesAutotilesUnlessShiftIsHeldAndCtrlMakesTheEdgeABorder) {
    setPen(4049);
    stroke({{5, 5}, {7, 5}});
    // Integer division by 50 drops the shape: any chip from 4000 to 4049 gives 80.
    EXPECT_EQ(map().LowerLayer.GetChip(5, 5) / 50, 80);
    EXPECT_NE(map().LowerLayer.GetChip(6, 5), 4000) << "a line has borders above and below";
    const Integer middle = map().LowerLayer.GetChip(6, 5);

    // With Shift: the base shape, and the neighbour keeps its shape.
    const Integer beside = map().LowerLayer.GetChip(7, 5);
    input::keyDown(editor().MapFrame, Qt::Key_Shift);
    stroke({{8, 5}}, input::Button::Left, true);
    input::keyUp(editor().MapFrame, Qt::Key_Shift);
    EXPECT_EQ(map().LowerLayer.GetChip(8, 5), 4000);
    EXPECT_EQ(map().LowerLayer.GetChip(6, 5), middle);
    EXPECT_EQ(map().LowerLayer.GetChip(7, 5), beside);

    // With Ctrl the map's edge is a border; without, it is not.
    openMap(20, 15);
    setPen(4049);
    for (Integer y = 0; y < 15; ++y) {
        map().LowerLayer.SetChip(0, y, 4000);
    }
    stroke({{0, 5}});
    const Integer plain = map().LowerLayer.GetChip(0, 5);
    editor().CtrlDown = 1;
    // The same cell is put again with 4049 and all eight select bits; only Ctrl differs from the
    // stroke, so a changed shape is due to the map's edge.
    editor().PutChip(0, 5, true, true, 255, 4049);
    EXPECT_NE(map().LowerLayer.GetChip(0, 5), plain);
    // The index is the shape, the chip less 4000, the first ID of its kind; bit 16 in that shape's
    // mask marks a border at the left.
    EXPECT_EQ(AutotileShapeMask[size_t(map().LowerLayer.GetChip(0, 5) - 4000)] & 16, 16)
        << "its left is a border";
}

TEST_F(MapEditorTest, APickTakesAtMostSixBySixCellsAndNormalisesLowerShapes) {
    // Each pair is a chip and what the pick should turn it into: shaped chips go to the last of
    // their group of 50, as 4123 to 4149, while the ordinary tile 5020 stays.
    const Integer chips[][2] = {{1017, 1049}, {4123, 4149}, {3061, 3099}, {5020, 5020}};
    for (Integer i = 0; i < 4; ++i) {
        map().LowerLayer.SetChip(5 + i, 2, chips[i][0]);
    }
    stroke({{5, 5}, {19, 2}}, input::Button::Right);
    const TVekCurrentChip& block = editor().GetCurrentChip();
    EXPECT_EQ(block.Width, 6);
    EXPECT_EQ(block.Height, 4);
    // The drag ends at column 19, row 2. Held to six columns, the pick covers columns 5 to 10 and
    // rows 2 to 5, so its end lies at column 5, row 0 of the block.
    EXPECT_EQ(editor().HotSpot, Point(5, 0));
    for (Integer i = 0; i < 4; ++i) {
        EXPECT_EQ(block.GetChip(i, 0), chips[i][1]) << chips[i][0];
    }
    // With Shift held they stay as they are.
    stroke({{5, 2}, {8, 2}}, input::Button::Right, true);
    for (Integer i = 0; i < 4; ++i) {
        EXPECT_EQ(editor().GetCurrentChip().GetChip(i, 0), chips[i][0]);
    }
}

TEST_F(MapEditorTest, UndoRestoresTheCellsExactlyForThreeStrokes) {
    const std::vector<Word> lower0 = map().LowerLayer.Chips;
    setPen(4049);
    stroke({{2, 2}, {6, 2}});
    const std::vector<Word> lower1 = map().LowerLayer.Chips;
    editor().SetTool(TFormMapEditor::ToolRectangle);
    // The rectangle runs over part of the first line, so autotiles next to it can change shape
    // too. Undo has to bring those back as well, which is why whole layers are compared and not
    // just the cells drawn on.
    stroke({{4, 1}, {8, 6}});
    const std::vector<Word> lower2 = map().LowerLayer.Chips;
    editor().SetTool(TFormMapEditor::ToolFill);
    setPen(ink);
    stroke({{15, 12}});
    EXPECT_EQ(editor().UndoManager->Count, 3);
    editor().Undo();
    EXPECT_EQ(map().LowerLayer.Chips, lower2);
    editor().Undo();
    EXPECT_EQ(map().LowerLayer.Chips, lower1);
    editor().Undo();
    EXPECT_EQ(map().LowerLayer.Chips, lower0);
    editor().Undo();
    EXPECT_EQ(map().LowerLayer.Chips, lower0) << "a fourth undo does nothing";
}

TEST_F(MapEditorTest, TheStrokesDrawOnTheCanvasAtEveryScale) {
    for (const Integer scale : {32, 16, 8, 4}) {
        SCOPED_TRACE(scale);
        openMap(20, 15);
        editor().SetScale(scale);
        editor().SetTool(TFormMapEditor::ToolEllipse);
        stroke({{1, 1}, {9, 7}});
        editor().SetTool(TFormMapEditor::ToolPen);
        stroke({{12, 2}, {12, 12}});
        EXPECT_EQ(map().LowerLayer.GetChip(5, 4), ink);
        EXPECT_EQ(map().LowerLayer.GetChip(12, 10), ink);
        EXPECT_EQ(map().LowerLayer.GetChip(1, 1), ground);
    }
    saveBoard(*editor().FrontBoard, editor().ViewWidth(), editor().ViewHeight(),
              artefactFile("map-editor-scale4.png"));
}

/** The block of format 562 on the clipboard, or empty. */
std::string clipboardChips() {
    HGLOBAL handle = Clipboard()->GetAsHandle(cfMapChips);
    if (handle == nullptr) {
        return {};
    }
    // Built with a length because the data holds zero bytes, at which a plain C string would end.
    // The handle stays with the clipboard and is not freed here.
    std::string bytes(static_cast<const char*>(GlobalLock(handle)), GlobalSize(handle));
    GlobalUnlock(handle);
    return bytes;
}

void putClipboardChips(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    // The block is filled and unlocked before it is handed over; from here on the clipboard has
    // the handle, so it is not freed here.
    Clipboard()->SetAsHandle(cfMapChips, block);
}

TEST_F(MapEditorTest, CopyingASelectionPutsItsCellsColumnByColumnOnTheClipboard) {
    for (Integer x = 0; x < 3; ++x) {
        for (Integer y = 0; y < 2; ++y) {
            // The chips count up down each column, 5000 and 5001 in the first, 5002 and 5003 in
            // the second, so a block written row by row would differ.
            map().LowerLayer.SetChip(4 + x, 3 + y, 5000 + x * 2 + y);
            map().UpperLayer.SetChip(4 + x, 3 + y, 10000 + x * 2 + y);
        }
    }
    editor().SetTool(TFormMapEditor::ToolSelect);
    // A drag between the grid corners (4, 3) and (7, 5).
    TOpaquePaintBox* canvas = editor().PaintBox;
    processEvents();
    // The points lie two pixels inside the area: (130, 98) is nearest to the grid corner (4, 3),
    // and (222, 158) to (7, 5). The middle of a cell, which stroke() uses, would be equally far
    // from four corners.
    input::placeCursor(canvas, 4 * 32 + 2, 3 * 32 + 2);
    input::press(canvas, 4 * 32 + 2, 3 * 32 + 2);
    processEvents();
    input::placeCursor(canvas, 7 * 32 - 2, 5 * 32 - 2);
    input::moveHolding(canvas, 7 * 32 - 2, 5 * 32 - 2, input::Button::Left);
    processEvents();
    input::release(canvas, 7 * 32 - 2, 5 * 32 - 2);
    processEvents();
    EXPECT_EQ(editor().Selection, Rect(4, 3, 7, 5));
    EXPECT_TRUE(editor().SelectArea->Visible());
    editor().PopupMenu1Popup(editor().PopupMenu1);
    editor().Menu_MapChips_Copy->Click();
    const std::string block = clipboardChips();
    // Four bytes of header and 3 x 2 cells of four bytes each: 4 + 6 * 4 = 28.
    ASSERT_EQ(block.size(), 28u);
    // The values have 16 bits, low byte first: width 3, height 2, then the lower and upper chip of
    // each cell. 0x88, 0x13 is 0x1388 = 5000 and 0x10, 0x27 is 0x2710 = 10000.
    const unsigned char expected[28] = {3, 0, 2, 0,
                                        0x88, 0x13, 0x10, 0x27, 0x89, 0x13, 0x11, 0x27,
                                        0x8A, 0x13, 0x12, 0x27, 0x8B, 0x13, 0x13, 0x27,
                                        0x8C, 0x13, 0x14, 0x27, 0x8D, 0x13, 0x15, 0x27};
    EXPECT_EQ(block, std::string(reinterpret_cast<const char*>(expected), 28));
    EXPECT_FALSE(editor().HasSelection()) << "copy by menu ends the selection";
}

TEST_F(MapEditorTest, APasteIsCentredInTheViewAndKeepsCellsBeyondTheEdgeInTheBlock) {
    openMap(40, 20);
    editor().SetTool(TFormMapEditor::ToolSelect);
    editor().MapFrame->HorzScrollBar()->SetPosition(320);
    processEvents();
    // Ten cells of 32 pixels are scrolled away, so a paste that ignored the scroll position would
    // land in other columns.
    ASSERT_EQ(editor().OriginX, 320);
    TVekMapLayer lower;
    TVekMapLayer upper;
    lower.Resize(7, 5);
    upper.Resize(7, 5);
    for (Integer i = 0; i < 35; ++i) {
        // Every cell has its own number, so the first and last entries, 5001 and 10035, show where
        // both ends of the block landed.
        lower.Chips[size_t(i)] = Word(5001 + i);
        upper.Chips[size_t(i)] = Word(10001 + i);
    }
    putClipboardChips(encodeMapChipBlock(lower, upper));
    editor().PopupMenu1Popup(editor().PopupMenu1);
    ASSERT_TRUE(editor().Menu_MapChips_Paste->Enabled());
    editor().Menu_MapChips_Paste->Click();
    EXPECT_EQ(editor().Selection, Rect(17, 5, 24, 10));
    EXPECT_EQ(map().LowerLayer.GetChip(17, 5), 5001);
    EXPECT_EQ(map().UpperLayer.GetChip(23, 9), 10035);
    EXPECT_EQ(editor().UndoManager->Count, 1);

    // Moved beyond the edge, the cells there stay in the block and come back with it.
    processEvents();
    TPaintBox* area = editor().SelectArea;
    // The area moves with the selection, so the same mouse point has other client coordinates
    // after each move. The grip is kept in screen coordinates and turned back into the area's own
    // each time.
    const TPoint grip = area->ClientToScreen(Point(16, 16));
    const auto moveTo = [&](Integer dx) {
        const TPoint at = area->ScreenToClient(Point(grip.X + dx * 32, grip.Y));
        editor().SelectAreaMouseMove(area, {}, at.X, at.Y);
        processEvents();
    };
    editor().SelectAreaMouseDown(area, mbLeft, {}, 16, 16);
    // The block now covers columns 37 to 43 of a map 40 wide, so four of its columns lie off the
    // map, among them the one that holds 10035. The ground at the old place has to be back.
    moveTo(20);
    EXPECT_EQ(editor().Selection, Rect(37, 5, 44, 10));
    EXPECT_EQ(map().LowerLayer.GetChip(37, 5), 5001);
    EXPECT_EQ(map().LowerLayer.GetChip(20, 5), ground);
    moveTo(0);
    editor().SelectAreaMouseUp(area, mbLeft, {}, 16, 16);
    EXPECT_EQ(editor().Selection, Rect(17, 5, 24, 10));
    EXPECT_EQ(map().UpperLayer.GetChip(23, 9), 10035);
    EXPECT_EQ(map().LowerLayer.GetChip(37, 5), ground);
}

TEST_F(MapEditorTest, AForeignShortOrHugeTileBlockIsIgnoredWhole) {
    const std::vector<Word> before = map().LowerLayer.Chips;
    editor().SetTool(TFormMapEditor::ToolSelect);
    // Lengths are given because the blocks contain zero bytes. In the last one 0x01F5 is 501
    // columns by 1 row and all its cells are there, so it has to be turned down for its size
    // alone.
    const std::string blocks[] = {
        std::string("\x02\x00", 2),                         // shorter than its header
        std::string("\x02\x00\x02\x00\x01\x02\x03\x04", 8), // 4 cells announced, 1 there
        std::string("\xFF\xFF\xFF\xFF", 4),                 // 65535 x 65535, no cells
        std::string("\xF5\x01\x01\x00", 4) + std::string(4 * 501, '\x01'), // 501 wide
    };
    for (const std::string& block : blocks) {
        SCOPED_TRACE(block.size());
        EXPECT_FALSE(decodeMapChipBlock(block));
        putClipboardChips(block);
        editor().PasteSelection();
        EXPECT_FALSE(editor().HasSelection());
        EXPECT_EQ(editor().UndoManager->Count, 0);
        EXPECT_EQ(map().LowerLayer.Chips, before);
    }
    // A whole block with bytes after its cells reads; the rest is ignored.
    const std::string longer("\x01\x00\x01\x00\x11\x14\x10\x27zz", 10);
    const auto whole = decodeMapChipBlock(longer);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->lower(0, 0), 5137);
    EXPECT_EQ(whole->upper(0, 0), 10000);
}

TEST_F(MapEditorTest, MovingALiftedBlockLeavesTheBaseTileAndOneUndoStep) {
    map().LowerLayer.SetChip(3, 3, ink);
    map().UpperLayer.SetChip(3, 3, 10007);
    setPen(4123); // the palette's lower tile: its base 4100 is left behind
    editor().SetTool(TFormMapEditor::ToolSelect);
    TOpaquePaintBox* canvas = editor().PaintBox;
    processEvents();
    input::placeCursor(canvas, 3 * 32 + 2, 3 * 32 + 2);
    // A drag inside one cell, from near its upper left corner to near its lower right, selects
    // just that cell.
    input::press(canvas, 3 * 32 + 2, 3 * 32 + 2);
    processEvents();
    input::placeCursor(canvas, 4 * 32 - 2, 4 * 32 - 2);
    input::moveHolding(canvas, 4 * 32 - 2, 4 * 32 - 2, input::Button::Left);
    processEvents();
    input::release(canvas, 4 * 32 - 2, 4 * 32 - 2);
    processEvents();
    ASSERT_EQ(editor().Selection, Rect(3, 3, 4, 4));
    ASSERT_EQ(editor().SelectionLifted, 1);

    TPaintBox* area = editor().SelectArea;
    input::press(canvas, 3 * 32 + 16, 3 * 32 + 16);
    EXPECT_EQ(editor().MovingSelection, 1);
    // The coordinates are the area's own, whose corner is at cell (3, 3): from the grip at (16,
    // 16) this is two cells right and one down, to (5, 4).
    editor().SelectAreaMouseMove(area, {}, 16 + 2 * 32, 16 + 32);
    input::release(canvas, 5 * 32 + 16, 4 * 32 + 16);
    processEvents();
    EXPECT_EQ(editor().Selection, Rect(5, 4, 6, 5));
    EXPECT_EQ(map().LowerLayer.GetChip(5, 4), ink);
    EXPECT_EQ(map().UpperLayer.GetChip(5, 4), 10007);
    EXPECT_EQ(map().LowerLayer.GetChip(3, 3), 4100);
    EXPECT_EQ(map().UpperLayer.GetChip(3, 3), 10000);
    // Emptying the old place and filling the new one count as one step, so a single Undo puts both
    // cells back.
    EXPECT_EQ(editor().UndoManager->Count, 1);
    editor().Undo();
    EXPECT_EQ(map().LowerLayer.GetChip(3, 3), ink);
    EXPECT_EQ(map().LowerLayer.GetChip(5, 4), ground);
}

TEST_F(MapEditorTest, ARightClickDuringTheFirstMoveOfALiftedBlockPutsTheMapBack) {
    map().LowerLayer.SetChip(3, 3, ink);
    editor().SetTool(TFormMapEditor::ToolSelect);
    TOpaquePaintBox* canvas = editor().PaintBox;
    processEvents();
    input::placeCursor(canvas, 3 * 32 + 2, 3 * 32 + 2);
    input::press(canvas, 3 * 32 + 2, 3 * 32 + 2);
    processEvents();
    input::placeCursor(canvas, 4 * 32 - 2, 4 * 32 - 2);
    input::moveHolding(canvas, 4 * 32 - 2, 4 * 32 - 2, input::Button::Left);
    processEvents();
    input::release(canvas, 4 * 32 - 2, 4 * 32 - 2);
    processEvents();
    ASSERT_EQ(editor().SelectionLifted, 1);
    const std::vector<Word> before = map().LowerLayer.Chips;

    // The first move, then the right button while the left one still holds the block.
    input::press(canvas, 3 * 32 + 16, 3 * 32 + 16);
    editor().SelectAreaMouseMove(editor().SelectArea, {}, 16 + 2 * 32, 16);
    processEvents();
    // Shows that the move took effect; without it the comparison below would also pass with
    // nothing to put back.
    EXPECT_EQ(map().LowerLayer.GetChip(5, 3), ink);
    input::press(canvas, 5 * 32 + 16, 3 * 32 + 16, input::Button::Right);
    processEvents();
    EXPECT_EQ(map().LowerLayer.Chips, before);
    EXPECT_FALSE(editor().HasSelection());
    EXPECT_EQ(editor().MovingSelection, 0);
    EXPECT_EQ(editor().UndoManager->Count, 1) << "the state from before the move, stored again";
}

TEST_F(MapEditorTest, ClearAfterSelectAllLeavesTheBaseTileAndAnEmptyUpperLayer) {
    setPen(4073);
    editor().SetTool(TFormMapEditor::ToolSelect);
    input::key(editor().MapFrame, Qt::Key_A, "a", false, true);
    EXPECT_EQ(editor().Selection, Rect(0, 0, 20, 15));
    input::key(editor().MapFrame, Qt::Key_Delete);
    EXPECT_FALSE(editor().HasSelection());
    for (const Word chip : map().LowerLayer.Chips) {
        // 4073 is shape 23 of the kind that begins at 4050. ASSERT stops at the first wrong cell
        // instead of reporting up to 300.
        ASSERT_EQ(chip, 4050);
    }
    for (const Word chip : map().UpperLayer.Chips) {
        ASSERT_EQ(chip, 10000);
    }
    input::key(editor().MapFrame, Qt::Key_Z, "z", false, true);
    EXPECT_EQ(map().LowerLayer.GetChip(7, 7), ground);
}

class MapEditorEvents : public MapEditorTest {
protected:
    void SetUp() override {
        // Has to come first: openMap, called in it, loads the map and clears its events, which
        // would take away the event added next.
        MapEditorTest::SetUp();
        auto* event = static_cast<TVekEventItem*>(map().Events.ItemByID(1));
        event->X = 6;
        event->Y = 6;
        project.tree.StartPositions.PartyMapID = 1;
        project.tree.StartPositions.PartyX = 2;
        project.tree.StartPositions.PartyY = 3;
        // The map was opened in the editor before the event and the party start were put in, so it
        // is opened again for the editor to take them in.
        editor().MapOpened();
        editor().SetEditMode(TFormMapEditor::ModeEvents);
    }
};

TEST_F(MapEditorEvents, DraggingThePartyStartOntoAnEmptyCellMovesItAndOntoAnEventDoesNot) {
    stroke({{2, 3}, {4, 5}});
    EXPECT_EQ(project.tree.StartPositions.PartyX, 4);
    EXPECT_EQ(project.tree.StartPositions.PartyY, 5);
    EXPECT_EQ(editor().CursorRect, Bounds(4, 5, 1, 1));
    EXPECT_EQ(editor().EventCellValue(4, 5), TVekEventMap::PartyStart);
    // The target holds event 1, so the party start stays at (4, 5) and the event keeps its cell.
    stroke({{4, 5}, {6, 6}});
    EXPECT_EQ(project.tree.StartPositions.PartyX, 4);
    EXPECT_EQ(editor().EventCellValue(6, 6), 1);
    stroke({{6, 6}, {9, 2}});
    EXPECT_EQ(map().Events.FindItem(1)->X, 9);
    EXPECT_EQ(map().Events.FindItem(1)->Y, 2);
    EXPECT_EQ(map().Modified, 1);
}

TEST_F(MapEditorEvents, KeysWorkOnlyOnceACellWasClicked) {
    input::key(editor().MapFrame, Qt::Key_Right);
    // Left is still -1 because no cell has been chosen, so the arrow key had nothing to move.
    EXPECT_EQ(editor().CursorRect.Left, -1) << "no event cursor yet";
    stroke({{6, 6}});
    input::key(editor().MapFrame, Qt::Key_C, "c", false, true);
    // The copy was taken at (6, 6); the cursor goes one cell right so that the paste meets an
    // empty cell.
    input::key(editor().MapFrame, Qt::Key_Right);
    EXPECT_EQ(editor().CursorRect, Bounds(7, 6, 1, 1));
    input::key(editor().MapFrame, Qt::Key_V, "v", false, true);
    ASSERT_EQ(editor().EventCellValue(7, 6), 2) << "the copy pasted under the next free ID";
    input::key(editor().MapFrame, Qt::Key_Delete);
    // 0 is the value of a cell without an event or start position.
    EXPECT_EQ(editor().EventCellValue(7, 6), 0);
    // Enter on a start position does nothing.
    stroke({{2, 3}});
    input::key(editor().MapFrame, Qt::Key_Return);
    EXPECT_EQ(editor().EventCellValue(2, 3), TVekEventMap::PartyStart);
}

TEST_F(MapEditorEvents, TheEventLayerShowsAGridAndTheCursor) {
    stroke({{6, 6}});
    processEvents();
    saveBoard(*editor().FrontBoard, editor().ViewWidth(), editor().ViewHeight(),
              artefactFile("map-editor-events.png"));
    // At scale 32 the first cell covers pixels 0 to 31, so its last column and last row carry the
    // grid. The cursor, at cell (6, 6), does not touch these pixels.
    EXPECT_EQ(boardPixel(*editor().FrontBoard, 31, 10), 0) << "the grid's column";
    EXPECT_EQ(boardPixel(*editor().FrontBoard, 10, 31), 0) << "the grid's row";
}

} // namespace
