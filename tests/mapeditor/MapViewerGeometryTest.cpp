// The map viewer's scroll and scale arithmetic: where the map lies in its frame, the cell and
// grid line under a pixel, the origin a stored scroll position gives at each scale (centred,
// then clamped), the stored position following the scroll bars, the invalidation of cells
// across the edges of a looping map and the automatic scrolling near the frame's edges.

#include "MapEditorTestSupport.h"
#include "ViewerHost.h"
#include "media/LumeoBoard.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/WindowPaint.h"

#include <gtest/gtest.h>

using namespace mapeditor_test;

namespace {

// Each test opens a sample map in a viewer whose frame has a known client size, then compares
// pixel results with numbers worked out by hand. openMap puts one map into the shared project,
// gives it a remembered scroll position and opens it at a scale; the view derives its origin,
// scroll bars and paint box from these. The view's host must exist before openMap is called and
// takes its data from the project, so a test changes the project and reads the result back from
// the view. Most tests build a new host for each case, so no origin carries over.
class MapViewerGeometry : public testing::Test {
protected:
    /** Map 1 of the given size, current, with its remembered scroll position. */
    void openMap(ViewHost<TFormMapViewer>& host, Integer width, Integer height, Integer storedX = 0,
                 Integer storedY = 0, Integer scale = 32) {
        // Tests call this once per case on the same project, so the tree is emptied first;
        // otherwise map 1 would be added again beside the one from the case before.
        project.tree.ClearTree();
        project.addRoot();
        TVekMapTreeItem* item = project.addMap(0, 1, "MAP0001", width, height);
        item->ScrollX = storedX;
        item->ScrollY = storedY;
        project.tree.CurrentMapID = 1;
        project.map.LoadFromProject(1);
        // The scale comes before MapOpened, so the origin checked afterwards is that of a map
        // opened at this scale.
        host.view->SetScale(scale);
        host.view->MapOpened();
    }

    TestProject project;
};

TEST_F(MapViewerGeometry, AMapSmallerThanTheFrameIsCentredAndALargerOneStartsAtTheCorner) {
    struct Case {
        Integer mapWidth, mapHeight, scale;
        int frameWidth, frameHeight;
        TRect paintBox;
        int horizontalRange, verticalRange;
    };
    // Centring halves the space left over: 20 cells at scale 32 are 640 pixels, and (800 - 640) /
    // 2 = 80. An odd remainder is cut, so (801 - 320) / 2 gives 240. Each axis stands alone: 100 x
    // 10 cells at scale 8 fill the width from 0 but are centred vertically at (480 - 80) / 2 =
    // 200.
    const Case cases[] = {
        {20, 15, 32, 800, 600, Bounds(80, 60, 640, 480), 640, 480},
        {20, 15, 4, 800, 600, Bounds(360, 270, 80, 60), 80, 60},
        {20, 15, 16, 801, 601, Bounds(240, 180, 320, 240), 320, 240},
        {100, 100, 32, 800, 600, Bounds(0, 0, 800, 600), 3200, 3200},
        {100, 10, 8, 640, 480, Bounds(0, 200, 640, 80), 800, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mapWidth << "x" << c.mapHeight << " at " << c.scale);
        ViewHost<TFormMapViewer> host(project, c.frameWidth, c.frameHeight);
        ASSERT_EQ(host.view->MapFrame->ClientWidth(), c.frameWidth);
        openMap(host, c.mapWidth, c.mapHeight, 0, 0, c.scale);
        EXPECT_EQ(host.view->PaintBox->BoundsRect(), c.paintBox);
        EXPECT_EQ(host.view->DummyPaintBox->BoundsRect(), c.paintBox);
        EXPECT_EQ(host.view->MapFrame->HorzScrollBar()->Range(), c.horizontalRange);
        EXPECT_EQ(host.view->MapFrame->VertScrollBar()->Range(), c.verticalRange);
        EXPECT_EQ(host.view->MapFrame->HorzScrollBar()->PageSize(), c.frameWidth);
        // The board may be larger than the view but must cover it, hence no test for equality.
        EXPECT_GE(host.view->FrontBoard->GetWidth(), host.view->ViewWidth());
        EXPECT_GE(host.view->FrontBoard->GetHeight(), host.view->ViewHeight());
    }
}

TEST_F(MapViewerGeometry, PixelsGiveTheCellAndTheGridLineUnderThem) {
    struct Case {
        Integer scale, origin, pixel, cell, corner;
    };
    const Case cases[] = {
        {32, 0, 0, 0, 0},     {32, 0, 31, 0, 1},  {32, 0, 32, 1, 1},   {32, 0, 15, 0, 0},
        {32, 0, 16, 0, 1},    {32, 0, -1, -1, 0}, {32, 0, -32, -1, 0}, {32, 0, -33, -1, 0},
        {32, 0, -65, -2, -1}, {32, 40, 0, 1, 1},  {16, 8, 7, 0, 1},    {16, 8, 8, 1, 1},
        {8, 100, 3, 12, 13},  {4, 10, 0, 2, 3},   {4, 10, -11, -1, 0}, {4, 10, -19, -2, -1},
    };
    ViewHost<TFormMapViewer> host(project, 400, 300);
    openMap(host, 100, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "scale " << c.scale << " origin " << c.origin << " pixel " << c.pixel);
        // Scale and origin are assigned directly, not through SetScale or the scroll bars, so one
        // view can serve all cases with the values as given.
        host.view->Scale = c.scale;
        host.view->OriginX = c.origin;
        host.view->OriginY = c.origin;
        TPoint cell;
        host.view->PixelToCell(c.pixel, c.pixel, cell);
        EXPECT_EQ(cell, Point(c.cell, c.cell));
        TPoint corner;
        host.view->PixelToCorner(c.pixel, c.pixel, corner);
        EXPECT_EQ(corner, Point(c.corner, c.corner));
    }
}

TEST_F(MapViewerGeometry, AStoredScrollPositionIsCentredAtEveryScaleThenClamped) {
    // A 100 x 100 map in a 400 x 300 frame: half the frame is (200, 150).
    struct Case {
        Integer scale, storedX, storedY, originX, originY;
    };
    // Stored values are pixels at scale 32, and the point in the middle of the frame is what stays
    // put. At scale 16, (640 + 200) / 2 - 200 = 220. At scale 8 the vertical result is 470 / 4 -
    // 150 = -33, clamped to 0. The upper limit is map size less frame size: 3200 - 400 = 2800 at
    // scale 32.
    const Case cases[] = {
        {32, 640, 320, 640, 320},  {16, 640, 320, 220, 85},      {8, 640, 320, 10, 0},
        {4, 640, 320, 0, 0},       {32, 3000, 3000, 2800, 2900}, {8, 3000, 3000, 400, 500},
        {16, 1001, 999, 400, 424}, {32, -100, -5, 0, 0},         {4, 3200, 3200, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "scale " << c.scale << " stored " << c.storedX << ", " << c.storedY);
        ViewHost<TFormMapViewer> host(project, 400, 300);
        openMap(host, 100, 100, c.storedX, c.storedY, c.scale);
        EXPECT_EQ(host.view->OriginX, c.originX);
        EXPECT_EQ(host.view->OriginY, c.originY);
        EXPECT_EQ(host.view->MapFrame->HorzScrollBar()->Position(), c.originX);
        EXPECT_EQ(host.view->MapFrame->VertScrollBar()->Position(), c.originY);
    }
}

TEST_F(MapViewerGeometry, KeepingTheScrollPositionReopensAtTheBars) {
    ViewHost<TFormMapViewer> host(project, 400, 300);
    openMap(host, 100, 100, 640, 320);
    host.view->MapFrame->ScrollBy(48, 16);
    // The stored X now disagrees with the bar, so an opening from the stored position would give 0
    // instead of 640 + 48 = 688.
    project.tree.GetCurrentMap()->ScrollX = 0;
    host.view->KeepScrollPosition = 1;
    host.view->MapOpened();
    EXPECT_EQ(host.view->OriginX, 688);
    EXPECT_EQ(host.view->OriginY, 336);
}

struct ScaleEvents : TObject {
    int changes = 0;
    void changed(TObject*) { ++changes; }
};

TEST_F(MapViewerGeometry, ChangingTheScaleCentresTheStoredPositionAndTellsTheHost) {
    struct Case {
        Integer scale, originX, originY;
    };
    // Stored (1000, 600) in a 400 x 300 frame on a 100 x 100 map.
    const Case cases[] = {{16, 400, 225}, {8, 100, 37}, {4, 0, 0}, {32, 1000, 600}};
    ViewHost<TFormMapViewer> host(project, 400, 300);
    openMap(host, 100, 100, 1000, 600);
    ScaleEvents events;
    // Attached after openMap, whose own SetScale call must not be counted.
    host.view->OnScaleChange = MethodOf<&ScaleEvents::changed>(&events);
    int expectedChanges = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        host.view->SetScale(c.scale);
        EXPECT_EQ(events.changes, ++expectedChanges);
        EXPECT_EQ(host.view->Scale, c.scale);
        EXPECT_EQ(host.view->OriginX, c.originX);
        EXPECT_EQ(host.view->OriginY, c.originY);
        EXPECT_EQ(host.view->MapFrame->HorzScrollBar()->Range(), 100 * c.scale);
    }
    host.view->SetScale(32);
    EXPECT_EQ(events.changes, expectedChanges) << "the same scale changes nothing";
}

TEST_F(MapViewerGeometry, TheStoredPositionFollowsTheScrollBarsInPixelsAtScale32) {
    struct Case {
        Integer scale;
        int dx, dy;
        Integer storedX, storedY;
    };
    // The stored value is the bar position times 32 / scale: 30 at scale 8 is stored as 120, and 5
    // at scale 4 as 40.
    const Case cases[] = {
        {32, 100, 50, 100, 50},
        {16, 100, 50, 200, 100},
        {8, 30, 3, 120, 12},
        {4, 5, 1, 40, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        ViewHost<TFormMapViewer> host(project, 400, 300);
        // With 200 cells a side the map is 800 pixels wide even at scale 4, so both bars have room
        // to move in a 400 x 300 frame.
        openMap(host, 200, 200, 0, 0, c.scale);
        host.view->MapFrame->HorzScrollBar()->SetPosition(c.dx);
        host.view->MapFrame->VertScrollBar()->SetPosition(c.dy);
        EXPECT_EQ(host.view->OriginX, c.dx);
        EXPECT_EQ(host.view->OriginY, c.dy);
        EXPECT_EQ(project.tree.GetCurrentMap()->ScrollX, c.storedX);
        EXPECT_EQ(project.tree.GetCurrentMap()->ScrollY, c.storedY);
    }
}

TEST_F(MapViewerGeometry, CellsAcrossTheEdgeOfALoopingMapAreInvalidatedOnTheOtherSideToo) {
    // A 20 x 15 map at scale 32 fills a 640 x 480 view; cells (-1, -1) to (1, 1) reach over
    // the top-left corner.
    struct Case {
        Byte scrollType;
        TRect pending;
    };
    // The right and bottom of the cell rectangle are exclusive, so without looping just cell (0,
    // 0) is left. Type 2 wraps column -1 to 19 and type 1 wraps row -1 to 14. GetUpdateRect
    // returns the bounding box of all pending areas, so the two squares at x 0 and x 608 read as
    // one strip 640 wide.
    const Case cases[] = {
        {0, Rect(0, 0, 32, 32)},
        {2, Rect(0, 0, 640, 32)},
        {1, Rect(0, 0, 32, 480)},
        {3, Rect(0, 0, 640, 480)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.scrollType));
        ViewHost<TFormMapViewer> host(project, 640, 480);
        openMap(host, 20, 15);
        project.map.SetScrollType(c.scrollType);
        HWND canvas = host.view->PaintBox->Handle();
        // Paints whatever opening the map left pending; otherwise that area would be mixed into
        // the rectangle read below.
        host.view->PaintBox->Update();
        ASSERT_FALSE(GetUpdateRect(canvas, nullptr, false));
        host.view->InvalidateCellsWrapped(Rect(-1, -1, 1, 1));
        TRect pending;
        ASSERT_TRUE(GetUpdateRect(canvas, &pending, false));
        EXPECT_EQ(pending, c.pending);
    }
}

TEST_F(MapViewerGeometry, NearAnEdgeTheViewScrollsByAboutTheOvershootEveryTick) {
    // A 100 x 100 map in a 400 x 300 frame, scrolled into the middle.
    struct Case {
        TPoint cursor;
        int dx, dy;
    };
    // Scrolling starts 16 pixels inside the frame and is limited to 40 per tick. A cursor at x 4
    // gives 4 - 16 = -12, while -100 would give -116 and is held at -40. At y 290 the overshoot
    // past 284 is 6; at x 395 it is 11 past 384, but the view moves by 10.
    const Case cases[] = {
        {Point(4, 150), -12, 0},  {Point(-100, 150), -40, 0}, {Point(200, 150), 0, 0},
        {Point(395, 150), 10, 0}, {Point(500, 150), 40, 0},   {Point(200, 0), 0, -16},
        {Point(200, 290), 0, 6},  {Point(0, 0), -16, -16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cursor.X << ", " << c.cursor.Y);
        ViewHost<TFormMapViewer> host(project, 400, 300);
        // An origin of 1000 lies far from both limits, so clamping can't shorten the largest step.
        openMap(host, 100, 100, 1000, 1000);
        const Integer x = host.view->OriginX;
        const Integer y = host.view->OriginY;
        Mouse->SetCursorPos(host.view->PaintBox->ClientToScreen(c.cursor));
        // Calling the handler directly gives one tick without waiting for the timer; the cursor
        // has to be placed first, since the step depends on it.
        host.view->AutoScrollTimerTimer(nullptr);
        EXPECT_EQ(host.view->OriginX - x, c.dx);
        EXPECT_EQ(host.view->OriginY - y, c.dy);
    }
}

} // namespace
