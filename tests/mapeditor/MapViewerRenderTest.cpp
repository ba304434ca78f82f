// What the map viewer shows: each cell's panorama piece, lower and upper chip and event mark,
// drawn into the front board and copied onto the paint box, against the same picture drawn
// cell by cell through the tile set graphic from the Basekit's tile sheets.

#include "MapEditorTestSupport.h"
#include "ViewerHost.h"
#include "data/GR_ChipSet.h"
#include "data/MapEditUtils.h"
#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/widgets/Screenshot.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

using namespace mapeditor_test;

namespace {

/**
 * The picture the viewer must show for its map, origin and scale, drawn cell by cell; with a
 * margin, on a board that much larger on every side, the view's picture in its middle.
 */
void drawExpected(TFormMapViewer& viewer, TLumeoBoard& expected, bool panorama, int margin = 0) {
    TVekMap& map = *viewer.Map;
    const int width = viewer.ViewWidth();
    const int height = viewer.ViewHeight();
    expected.SetSize(width + 2 * margin, height + 2 * margin);
    TVekChipSetGraphic& tiles = *map.ChipSetGraphic;
    TVekEventMap events;
    events.Build(viewer.MapTree, &map);
    for (Integer row = 0; row < map.Height; ++row) {
        for (Integer col = 0; col < map.Width; ++col) {
            int x = col * viewer.Scale - viewer.OriginX;
            int y = row * viewer.Scale - viewer.OriginY;
            if (x + viewer.Scale <= 0 || y + viewer.Scale <= 0 || x >= width || y >= height) {
                continue;
            }
            x += margin;
            y += margin;
            if (panorama) {
                expected.StretchDrawSheet(Bounds(x, y, viewer.Scale, viewer.Scale),
                                          viewer.PanoramaSheet, Bounds(col * 16, row * 16, 16, 16));
            }
            tiles.SetTransparent(panorama);
            tiles.DrawChip(&expected, x, y, viewer.Scale, false, map.LowerLayer.GetChip(col, row),
                           0);
            tiles.SetTransparent(true);
            tiles.DrawChip(&expected, x, y, viewer.Scale, false, map.UpperLayer.GetChip(col, row),
                           0);
            if (const Integer value = events.GetCell(col, row); value > 0) {
                events.DrawCell(&expected, x, y, viewer.Scale, value, true);
            }
        }
    }
}

class MapViewerPicture : public testing::Test {
protected:
    void SetUp() override {
        project.addRoot();
        project.addMap(0, 1, "MAP0001", 12, 9);
        project.tree.CurrentMapID = 1;
        project.tree.StartPositions.PartyMapID = 1;
        project.tree.StartPositions.PartyX = 4;
        project.tree.StartPositions.PartyY = 6;
        project.map.LoadFromProject(1);
    }

    TestProject project;
};

TEST_F(MapViewerPicture, EachScaleShowsTheMapAsTheTileSheetsDrawIt) {
    ViewHost<TFormMapViewer> host(project, 420, 320);
    TFormMapViewer& viewer = *host.view;
    viewer.MapOpened();
    for (const Integer scale : {32, 16, 8, 4}) {
        SCOPED_TRACE(scale);
        viewer.SetScale(scale);
        TLumeoBoard expected;
        drawExpected(viewer, expected, false);
        EXPECT_TRUE(
            sameBoards(*viewer.FrontBoard, expected, viewer.ViewWidth(), viewer.ViewHeight()));
        saveBoard(*viewer.FrontBoard, viewer.ViewWidth(), viewer.ViewHeight(),
                  artefactFile("map-viewer-" + std::to_string(scale) + ".png"));
    }
}

TEST_F(MapViewerPicture, ACellBesideTheBoardWithAChipPastTheTableLeavesTheBoard) {
    // Chips past the table show only the canvas colour; a cell that lies wholly beside the
    // board, left, right, above or below, must not write a pixel.
    ViewHost<TFormMapViewer> host(project, 64, 64);
    TFormMapViewer& viewer = *host.view;
    viewer.MapOpened();
    viewer.SetScale(32);
    ASSERT_EQ(viewer.OriginX, 0);
    ASSERT_EQ(viewer.OriginY, 0);
    for (const auto& [col, row] : {std::pair{5, 0}, std::pair{0, 5}, std::pair{7, 7}}) {
        project.map.LowerLayer.SetChip(col, row, 65535);
    }
    std::vector<uint16_t> before;
    for (int y = 0; y < viewer.ViewHeight(); ++y) {
        for (int x = 0; x < viewer.ViewWidth(); ++x) {
            before.push_back(boardPixel(*viewer.FrontBoard, x, y));
        }
    }
    for (const auto& [col, row] : {std::pair{5, 0}, std::pair{0, 5}, std::pair{7, 7}}) {
        SCOPED_TRACE(testing::Message() << col << "," << row);
        viewer.DrawCell(col, row);
    }
    size_t at = 0;
    for (int y = 0; y < viewer.ViewHeight(); ++y) {
        for (int x = 0; x < viewer.ViewWidth(); ++x, ++at) {
            ASSERT_EQ(boardPixel(*viewer.FrontBoard, x, y), before[at]) << x << "," << y;
        }
    }
}

TEST_F(MapViewerPicture, TheWindowShowsTheFrontBoard) {
    ViewHost<TFormMapViewer> host(project, 420, 320);
    TFormMapViewer& viewer = *host.view;
    viewer.MapOpened();
    const std::string shot = artefactFile("map-viewer-window.png");
    SaveWindowImage(host.host.get(), shot);
    TBitmap window;
    LoadImageFile(&window, shot);
    const TPoint corner = viewer.PaintBox->ClientToScreen(Point(0, 0));
    const TPoint hostCorner = host.host->ClientToScreen(Point(0, 0));
    const int left = corner.X - hostCorner.X;
    const int top = corner.Y - hostCorner.Y;
    const auto as565 = [](TColorRef c) {
        return (GetRValue(c) >> 3) << 11 | (GetGValue(c) >> 2) << 5 | GetBValue(c) >> 3;
    };
    int differences = 0;
    for (int y = 0; y < viewer.ViewHeight(); ++y) {
        for (int x = 0; x < viewer.ViewWidth(); ++x) {
            const TColorRef shown = window.surface().colorAt(left + x, top + y);
            const TColorRef drawn = viewer.FrontBoard->Bitmap()->surface().colorAt(x, y);
            differences += as565(shown) != as565(drawn) ? 1 : 0;
        }
    }
    EXPECT_EQ(differences, 0);
}

/** Map 2, of the given size, added to the project, made the current map and opened in a view
 *  whose frame has the given client size. */
std::unique_ptr<ViewHost<TFormMapViewer>> openSecondMap(TestProject& project, Integer width,
                                                        Integer height, int frameWidth,
                                                        int frameHeight) {
    project.addMap(0, 2, "MAP0002", width, height);
    project.tree.CurrentMapID = 2;
    project.map.LoadFromProject(2);
    auto host = std::make_unique<ViewHost<TFormMapViewer>>(project, frameWidth, frameHeight);
    host->view->MapOpened();
    return host;
}

/**
 * At each scale: the view moved by Start and painted, then moved by each of Moves in turn and
 * painted again, Check called after every move.
 */
void scrollThrough(TFormMapViewer& viewer, std::initializer_list<Integer> scales, TPoint start,
                   const std::vector<TPoint>& moves, const std::function<void()>& check) {
    for (const Integer scale : scales) {
        viewer.SetScale(scale);
        viewer.MapFrame->ScrollBy(start.X, start.Y);
        viewer.PaintBox->Repaint();
        for (const TPoint& move : moves) {
            SCOPED_TRACE(testing::Message()
                         << "scale " << scale << " by " << move.X << ", " << move.Y);
            viewer.MapFrame->ScrollBy(move.X, move.Y);
            viewer.PaintBox->Repaint();
            check();
            if (testing::Test::HasFatalFailure()) {
                return;
            }
        }
    }
}

TEST_F(MapViewerPicture, ScrollingDrawsWhatARedrawWouldShow) {
    // A 60 x 40 map in a 400 x 300 frame: every move shifts the picture and draws the strips
    // it uncovered.
    const auto host = openSecondMap(project, 60, 40, 400, 300);
    TFormMapViewer& viewer = *host->view;
    const std::vector<TPoint> moves = {Point(16, 0),       Point(0, 16),  Point(-48, 32),
                                       Point(5, -3),       Point(16, 16), Point(500, 420),
                                       Point(-1000, -1000)};
    scrollThrough(viewer, {32, 16, 8}, Point(200, 100), moves, [&] {
        EXPECT_EQ(viewer.DrawnOriginX, viewer.OriginX);
        EXPECT_EQ(viewer.DrawnOriginY, viewer.OriginY);
        TLumeoBoard expected;
        drawExpected(viewer, expected, false);
        ASSERT_TRUE(
            sameBoards(*viewer.FrontBoard, expected, viewer.ViewWidth(), viewer.ViewHeight()));
    });
}

TEST_F(MapViewerPicture, ScrollingThenRepaintingAtEachScaleShowsWhatAFullRepaintShows) {
    // A frame of no whole number of cells at any scale, so that cells lie half on the board
    // at every edge, over a map larger than it at each scale; single steps, moves of several
    // cells and moves along both axes, each followed by a paint of the window.
    const auto host = openSecondMap(project, 130, 100, 403, 301);
    TFormMapViewer& viewer = *host->view;
    const std::vector<TPoint> moves = {Point(1, 0),  Point(0, 1),   Point(-1, 0),
                                       Point(0, -1), Point(7, 3),   Point(-29, 41),
                                       Point(64, 0), Point(0, -96), Point(-3, -5)};
    scrollThrough(viewer, {32, 16, 8, 4}, Point(150, 110), moves, [&] {
        TLumeoBoard scrolled;
        scrolled.SetSize(viewer.ViewWidth(), viewer.ViewHeight());
        scrolled.CopyBoardRect(0, 0, viewer.FrontBoard,
                               Rect(0, 0, viewer.ViewWidth(), viewer.ViewHeight()));
        viewer.RedrawView();
        ASSERT_TRUE(
            sameBoards(scrolled, *viewer.FrontBoard, viewer.ViewWidth(), viewer.ViewHeight()));
        // The cells the view's edges cut show the part of the whole cell that lies in the
        // view, wherever the cut falls.
        TLumeoBoard wholeCells;
        drawExpected(viewer, wholeCells, false, viewer.Scale);
        TLumeoBoard expected;
        expected.SetSize(viewer.ViewWidth(), viewer.ViewHeight());
        expected.CopyBoardRect(
            0, 0, &wholeCells,
            Bounds(viewer.Scale, viewer.Scale, viewer.ViewWidth(), viewer.ViewHeight()));
        ASSERT_TRUE(sameBoards(scrolled, expected, viewer.ViewWidth(), viewer.ViewHeight()));
    });
}

TEST_F(MapViewerPicture, AnotherTileSetShowsOnTheNextRedraw) {
    ViewHost<TFormMapViewer> host(project, 420, 320);
    TFormMapViewer& viewer = *host.view;
    viewer.MapOpened();
    project.map.ChipSetID = 2;
    project.map.LoadChipSet();
    viewer.RedrawView();
    TLumeoBoard expected;
    drawExpected(viewer, expected, false);
    EXPECT_TRUE(sameBoards(*viewer.FrontBoard, expected, viewer.ViewWidth(), viewer.ViewHeight()));
}

/** A 320 x 240 picture of bands of colours, none of them the tile set's. */
void savePanorama(const std::string& path, int width, int height) {
    TBitmap picture;
    picture.SetPixelFormat(pf8bit);
    picture.SetWidth(width);
    picture.SetHeight(height);
    std::vector<TPaletteEntry> palette(256);
    for (size_t i = 0; i < palette.size(); ++i) {
        palette[i] = {uint8_t(255 - i / 2), uint8_t(i), uint8_t(200), 0};
    }
    picture.SetPalette(palette);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.ScanLine(y)[x] = Byte(1 + (x / 7 + y / 5) % 255);
        }
    }
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SaveImageFile(&picture, path);
}

/**
 * Tile set 3: the Basekit's "Field" whose first lower tile (5000) has a checkerboard of
 * transparent pixels, saved in the project.
 */
void addTileSetWithHoles(TestProject& project) {
    TBitmap picture;
    LoadImageFile(&picture, basekitFolder() + "/ChipSet/Field.png");
    // The first lower tile is the 16 x 16 cell at (192, 0).
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if ((x / 4 + y / 4) % 2 == 0) {
                picture.ScanLine(y)[192 + x] = 0;
            }
        }
    }
    std::filesystem::create_directories(project.projectFile("ChipSet"));
    SaveImageFile(&picture, project.projectFile("ChipSet/Holes.bmp"));
    static_cast<TVekChipSetItem*>(project.tileSets.ItemByID(3))->ChipSetPicture = "Holes";
}

TEST_F(MapViewerPicture, APanoramaOfTheMapsSizeShowsUnderItsCells) {
    savePanorama(project.projectFile("Panorama/Sky.bmp"), 320, 240);
    addTileSetWithHoles(project);
    struct Case {
        Integer width;
        Byte horizontalLoop, verticalLoop;
        bool underCells;
    };
    const Case cases[] = {
        {20, 0, 0, true}, {21, 0, 0, false}, {20, 1, 0, false}, {20, 0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << " wide, loops " << int(c.horizontalLoop) << int(c.verticalLoop));
        TVekMap& map = project.map;
        fillSampleMap(map, c.width, 15, 3);
        map.LoadChipSet();
        for (Integer y = 0; y < 15; y += 2) {
            for (Integer x = 0; x < c.width; ++x) {
                map.LowerLayer.SetChip(x, y, 5000);
            }
        }
        map.PanoramaEnabled = 1;
        map.PanoramaName = "Sky";
        map.PanoramaHorizontalLoop = c.horizontalLoop;
        map.PanoramaVerticalLoop = c.verticalLoop;
        ViewHost<TFormMapViewer> host(project, 700, 500);
        TFormMapViewer& viewer = *host.view;
        viewer.MapOpened();
        ASSERT_EQ(viewer.PanoramaSheet->Width(), 320);
        TLumeoBoard expected;
        drawExpected(viewer, expected, c.underCells);
        EXPECT_TRUE(
            sameBoards(*viewer.FrontBoard, expected, viewer.ViewWidth(), viewer.ViewHeight()));
        TLumeoBoard withoutPanorama;
        drawExpected(viewer, withoutPanorama, false);
        EXPECT_EQ(
            bool(sameBoards(expected, withoutPanorama, viewer.ViewWidth(), viewer.ViewHeight())),
            !c.underCells)
            << "the panorama shows through the tile's transparent pixels";
        if (c.width == 20 && c.horizontalLoop == 0 && c.verticalLoop == 0) {
            saveBoard(*viewer.FrontBoard, viewer.ViewWidth(), viewer.ViewHeight(),
                      artefactFile("map-viewer-panorama.png"));
        }
    }
}

TEST_F(MapViewerPicture, AMissingPanoramaLeavesNone) {
    savePanorama(project.projectFile("Panorama/Sky.bmp"), 320, 240);
    project.map.PanoramaEnabled = 1;
    project.map.PanoramaName = "Sky";
    ViewHost<TFormMapViewer> host(project, 420, 320);
    host.view->MapOpened();
    ASSERT_EQ(host.view->PanoramaSheet->Width(), 320);
    project.map.PanoramaName = "Nowhere";
    host.view->MapOpened();
    EXPECT_EQ(host.view->PanoramaSheet->Width(), 0);
    EXPECT_EQ(host.view->PanoramaSheet->Height(), 0);
}

} // namespace
