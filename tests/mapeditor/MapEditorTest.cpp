// The map editor driven with the mouse and keys on its canvas: the cells the pen, rectangle,
// ellipse and fill tools cover, the autotile rule with Shift and Ctrl, picks, undo, the
// selection with its move and the tile clipboard, and the event layer's drags and keys.

#include "mapeditor/MapEditor.h"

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
#include <string>
#include <vector>

using namespace mapeditor_test;

namespace {

constexpr Integer ground = 5000;
constexpr Integer wall = 5020;
constexpr Integer ink = 5010;

class MapEditorTest : public testing::Test {
protected:
    void SetUp() override { openMap(20, 15); }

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
        EXPECT_EQ(editor().UndoManager->Count, 1);
        EXPECT_EQ(map().Modified, 1);
    }
}

TEST_F(MapEditorTest, ShrinkingARectangleGivesBackTheCellsItLeaves) {
    editor().SetTool(TFormMapEditor::ToolRectangle);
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
        map().LowerLayer.SetChip(x, 4, 4000 + (x % 3) * 7);
    }
    map().LowerLayer.SetChip(8, 4, 4050);
    editor().SetTool(TFormMapEditor::ToolFill);
    stroke({{5, 4}});
    EXPECT_EQ(inked(Rect(2, 4, 10, 5)), std::vector<std::string>{".#####.."});
    EXPECT_EQ(map().LowerLayer.GetChip(2, 4), ground);
}

TEST_F(MapEditorTest, FillOnTheUpperLayerFollowsEqualUpperTiles) {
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

TEST_F(MapEditorTest, APenBlockRepeatsItsPatternFromWhereTheStrokeBegan) {
    TVekCurrentChip& block = editor().GetCurrentChip();
    block.Width = 2;
    block.Height = 2;
    block.SetChip(0, 0, 5001);
    block.SetChip(1, 0, 5002);
    block.SetChip(0, 1, 5003);
    block.SetChip(1, 1, 5004);
    editor().CurrentChipChanged();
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
    editor().PutChip(0, 5, true, true, 255, 4049);
    EXPECT_NE(map().LowerLayer.GetChip(0, 5), plain);
    EXPECT_EQ(AutotileShapeMask[size_t(map().LowerLayer.GetChip(0, 5) - 4000)] & 16, 16)
        << "its left is a border";
}

TEST_F(MapEditorTest, APickTakesAtMostSixBySixCellsAndNormalisesLowerShapes) {
    const Integer chips[][2] = {{1017, 1049}, {4123, 4149}, {3061, 3099}, {5020, 5020}};
    for (Integer i = 0; i < 4; ++i) {
        map().LowerLayer.SetChip(5 + i, 2, chips[i][0]);
    }
    stroke({{5, 5}, {19, 2}}, input::Button::Right);
    const TVekCurrentChip& block = editor().GetCurrentChip();
    EXPECT_EQ(block.Width, 6);
    EXPECT_EQ(block.Height, 4);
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
    std::string bytes(static_cast<const char*>(GlobalLock(handle)), GlobalSize(handle));
    GlobalUnlock(handle);
    return bytes;
}

void putClipboardChips(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    Clipboard()->SetAsHandle(cfMapChips, block);
}

TEST_F(MapEditorTest, CopyingASelectionPutsItsCellsColumnByColumnOnTheClipboard) {
    for (Integer x = 0; x < 3; ++x) {
        for (Integer y = 0; y < 2; ++y) {
            map().LowerLayer.SetChip(4 + x, 3 + y, 5000 + x * 2 + y);
            map().UpperLayer.SetChip(4 + x, 3 + y, 10000 + x * 2 + y);
        }
    }
    editor().SetTool(TFormMapEditor::ToolSelect);
    // A drag between the grid corners (4, 3) and (7, 5).
    TOpaquePaintBox* canvas = editor().PaintBox;
    processEvents();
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
    ASSERT_EQ(block.size(), 28u);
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
    ASSERT_EQ(editor().OriginX, 320);
    TVekMapLayer lower;
    TVekMapLayer upper;
    lower.Resize(7, 5);
    upper.Resize(7, 5);
    for (Integer i = 0; i < 35; ++i) {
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
    const TPoint grip = area->ClientToScreen(Point(16, 16));
    const auto moveTo = [&](Integer dx) {
        const TPoint at = area->ScreenToClient(Point(grip.X + dx * 32, grip.Y));
        editor().SelectAreaMouseMove(area, {}, at.X, at.Y);
        processEvents();
    };
    editor().SelectAreaMouseDown(area, mbLeft, {}, 16, 16);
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
    editor().SelectAreaMouseMove(area, {}, 16 + 2 * 32, 16 + 32);
    input::release(canvas, 5 * 32 + 16, 4 * 32 + 16);
    processEvents();
    EXPECT_EQ(editor().Selection, Rect(5, 4, 6, 5));
    EXPECT_EQ(map().LowerLayer.GetChip(5, 4), ink);
    EXPECT_EQ(map().UpperLayer.GetChip(5, 4), 10007);
    EXPECT_EQ(map().LowerLayer.GetChip(3, 3), 4100);
    EXPECT_EQ(map().UpperLayer.GetChip(3, 3), 10000);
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
        MapEditorTest::SetUp();
        auto* event = static_cast<TVekEventItem*>(map().Events.ItemByID(1));
        event->X = 6;
        event->Y = 6;
        project.tree.StartPositions.PartyMapID = 1;
        project.tree.StartPositions.PartyX = 2;
        project.tree.StartPositions.PartyY = 3;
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
    EXPECT_EQ(editor().CursorRect.Left, -1) << "no event cursor yet";
    stroke({{6, 6}});
    input::key(editor().MapFrame, Qt::Key_C, "c", false, true);
    input::key(editor().MapFrame, Qt::Key_Right);
    EXPECT_EQ(editor().CursorRect, Bounds(7, 6, 1, 1));
    input::key(editor().MapFrame, Qt::Key_V, "v", false, true);
    ASSERT_EQ(editor().EventCellValue(7, 6), 2) << "the copy pasted under the next free ID";
    input::key(editor().MapFrame, Qt::Key_Delete);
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
    EXPECT_EQ(boardPixel(*editor().FrontBoard, 31, 10), 0) << "the grid's column";
    EXPECT_EQ(boardPixel(*editor().FrontBoard, 10, 31), 0) << "the grid's row";
}

} // namespace
