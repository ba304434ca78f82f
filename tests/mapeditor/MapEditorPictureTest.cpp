// What the map editor shows in each of its ways of drawing, at each scale: the lower and upper
// chips (the layer not being edited dimmed while a drawing tool is chosen), the event layer's
// grid and the marks of events and start positions, against the same picture drawn cell by
// cell through the tile set graphic from the Basekit's tile sheets.

#include "MapEditorTestSupport.h"
#include "ViewerHost.h"
#include "data/GR_ChipSet.h"
#include "data/LD_Event.h"
#include "data/MapEditUtils.h"
#include "mapeditor/MapEditor.h"
#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

using namespace mapeditor_test;

namespace {

/** A way of drawing: the edit mode and tool, and what the editor then shows. */
struct EditorLook {
    const char* name;
    Byte mode;
    Byte tool;
    /** The layer drawn from the dimmed picture, and the opacity it is drawn with. */
    bool dimLower;
    bool dimUpper;
    int dimmedOpacity;
    bool grid;
};

const EditorLook editorLooks[] = {
    {"lower layer, upper dimmed", TFormMapEditor::ModeLower, TFormMapEditor::ToolPen, false, true,
     160, false},
    {"upper layer, lower dimmed", TFormMapEditor::ModeUpper, TFormMapEditor::ToolFill, true, false,
     255, false},
    {"lower layer, select tool", TFormMapEditor::ModeLower, TFormMapEditor::ToolSelect, false,
     false, 255, false},
    {"event layer", TFormMapEditor::ModeEvents, TFormMapEditor::ToolPen, false, false, 255, true},
    {"no edit mode", TFormMapEditor::ModeNone, TFormMapEditor::ToolPen, false, false, 255, false},
};

/** The picture the editor must show for its map, origin, scale and look, drawn cell by cell. */
void drawExpected(TFormMapEditor& editor, const EditorLook& look, TLumeoBoard& expected) {
    TVekMap& map = *editor.Map;
    const int width = editor.ViewWidth();
    const int height = editor.ViewHeight();
    const Integer scale = editor.Scale;
    expected.SetSize(width, height);
    TVekChipSetGraphic& tiles = *map.ChipSetGraphic;
    ASSERT_NE(tiles.DimmedPicture(), nullptr);
    TLumeoSheet& dimmed = *tiles.DimmedPicture();
    TVekEventMap events;
    events.Build(editor.MapTree, &map);
    for (Integer row = 0; row < map.Height; ++row) {
        for (Integer col = 0; col < map.Width; ++col) {
            const int x = col * scale - editor.OriginX;
            const int y = row * scale - editor.OriginY;
            if (x + scale <= 0 || y + scale <= 0 || x >= width || y >= height) {
                continue;
            }
            dimmed.Opacity = look.dimmedOpacity;
            tiles.SetTransparent(false);
            tiles.DrawChip(&expected, x, y, scale, look.dimLower, map.LowerLayer.GetChip(col, row),
                           0);
            tiles.SetTransparent(true);
            tiles.DrawChip(&expected, x, y, scale, look.dimUpper, map.UpperLayer.GetChip(col, row),
                           0);
            dimmed.Opacity = 255;
            if (look.grid) {
                for (int i = 0; i < scale; ++i) {
                    const int along[2][2] = {{x + i, y + scale - 1}, {x + scale - 1, y + i}};
                    for (const auto& p : along) {
                        if (p[0] >= 0 && p[0] < width && p[1] >= 0 && p[1] < height) {
                            std::memset(expected.ScanLine(p[1]) + p[0] * 2, 0, 2);
                        }
                    }
                }
            }
            if (const Integer value = events.GetCell(col, row); value > 0) {
                events.DrawCell(&expected, x, y, scale, value, !look.grid);
            }
        }
    }
}

class MapEditorPicture : public testing::Test {
protected:
    void SetUp() override {
        project.addRoot();
        project.addMap(0, 1, "MAP0001", 70, 50);
        project.tree.CurrentMapID = 1;
        project.tree.StartPositions.PartyMapID = 1;
        project.tree.StartPositions.PartyX = 9;
        project.tree.StartPositions.PartyY = 6;
        project.tree.StartPositions.SmallShipMapID = 1;
        project.tree.StartPositions.SmallShipX = 12;
        project.tree.StartPositions.SmallShipY = 7;
        map.LoadFromProject(1);
        // Events shown by a character, by a tile and by neither, among those of the sample.
        const auto pageOf = [&](Integer id) {
            auto* event = static_cast<TVekEventItem*>(map.Events.ItemByID(id));
            return static_cast<TVekEventPageItem*>(event->Pages.ItemByID(1));
        };
        pageOf(1)->CharSetName = "Heroes";
        pageOf(2)->CharSetIndex = 7;
        pageOf(3)->CharSetName = "Heroes";
        pageOf(3)->CharSetIndex = 2;
        map.LoadCharSets();
        // A frame of no whole number of cells at any scale, moved off the map's corner, so that
        // cells lie half on the board at every edge.
        host = std::make_unique<ViewHost<TFormMapEditor>>(project, 403, 301);
        editor().Map = &map;
        editor().MapOpened();
    }

    TFormMapEditor& editor() { return *host->view; }

    TestProject project;
    /** Made in editor mode, so that its tile set has the dimmed picture. */
    TVekMap map{1};
    std::unique_ptr<ViewHost<TFormMapEditor>> host;
};

TEST_F(MapEditorPicture, EachModeAndScaleShowsWhatDrawingCellByCellShows) {
    for (const EditorLook& look : editorLooks) {
        for (const Integer scale : {32, 16, 8, 4}) {
            SCOPED_TRACE(testing::Message() << look.name << " at " << scale);
            editor().SetEditMode(look.mode);
            editor().SetTool(look.tool);
            editor().SetScale(scale);
            editor().MapFrame->HorzScrollBar()->SetPosition(scale * 3 + 5);
            editor().MapFrame->VertScrollBar()->SetPosition(scale * 2 + 3);
            editor().PaintBox->Repaint();
            const int width = editor().ViewWidth();
            const int height = editor().ViewHeight();
            TLumeoBoard expected;
            drawExpected(editor(), look, expected);
            ASSERT_FALSE(HasFatalFailure());

            // A full repaint.
            editor().RefreshView();
            ASSERT_TRUE(sameBoards(*editor().FrontBoard, expected, width, height));

            // The editor's own cell-by-cell drawing over a board of another colour.
            for (int y = 0; y < height; ++y) {
                std::memset(editor().FrontBoard->ScanLine(y), 0x5A, size_t(width) * 2);
            }
            TPoint first;
            TPoint last;
            editor().PixelToCell(0, 0, first);
            editor().PixelToCell(width - 1, height - 1, last);
            for (Integer row = first.Y; row <= last.Y; ++row) {
                for (Integer col = first.X; col <= last.X; ++col) {
                    editor().DrawCell(col, row);
                }
            }
            ASSERT_TRUE(sameBoards(*editor().FrontBoard, expected, width, height));

            // A scroll by a step along both axes: the shifted picture and the uncovered strips.
            editor().MapFrame->ScrollBy(7, 5);
            editor().PaintBox->Repaint();
            drawExpected(editor(), look, expected);
            ASSERT_TRUE(sameBoards(*editor().FrontBoard, expected, width, height));
            if (scale == 16) {
                saveBoard(*editor().FrontBoard, width, height,
                          artefactFile(std::string("map-editor-") + std::to_string(look.mode) +
                                       "-" + std::to_string(look.tool) + ".png"));
            }
        }
    }
}

} // namespace
