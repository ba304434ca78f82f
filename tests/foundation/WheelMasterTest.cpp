/*
 * Tests scrolling a frame by the distance of the mouse from a starting mark. The step calculation
 * is checked alone first, as a plain function of the offset and the allowed directions. The other
 * tests build a form with a frame and a wheel master, place the mouse, start, and then drive the
 * repeat timer by hand, reading scroll positions and the screen cursor after each tick. The last
 * ones check which input ends the scrolling and that OnScrolled then fires exactly once.
 */
#include "foundation/WheelMaster.h"

#include "HostForm.h"
#include "WidgetInput.h"
#include "foundation/ScrollFrame.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/Timer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(WheelMaster, StepsGrowWithTheDistanceAlongTheDirectionOfTheMouse) {
    struct Case {
        int dx, dy;
        bool horz, vert;
        TWheelStep expected;
    };
    // The steps are rounded: at 20 pixels straight down 1.2 ^ 12 = 8.92 gives 9. At (20, 20) the
    // distance is 28.28, so 1.2 ^ 20.28 is about 40.3, and its share on each axis, 40.3 * 0.707 =
    // 28.5, gives 29. With one way allowed, only the offset on that axis counts: (30, 5) is 5
    // pixels away vertically and stays still.
    const Case cases[] = {
        // Both ways: 1.2 ^ (distance - 8) along the direction, the cursor by octant.
        {0, 20, true, true, {0, 9, crWheelSouth}},
        {0, -20, true, true, {0, -9, crWheelNorth}},
        {-20, 0, true, true, {-9, 0, crWheelWest}},
        {20, 0, true, true, {9, 0, crWheelEast}},
        {20, 20, true, true, {29, 29, crWheelSouthEast}},
        {-20, -20, true, true, {-29, -29, crWheelNorthWest}},
        {20, -20, true, true, {29, -29, crWheelNorthEast}},
        {-20, 20, true, true, {-29, 29, crWheelSouthWest}},
        {9, 0, true, true, {1, 0, crWheelEast}},
        {8, 0, true, true, {0, 0, crWheelAll}}, // within 8 pixels nothing moves
        {3, -4, true, true, {0, 0, crWheelAll}},
        // One way only: the other axis never moves, nothing within 8 pixels along it.
        {0, 20, false, true, {0, 9, crWheelSouth}},
        {30, 5, false, true, {0, 0, crWheelVertical}},
        {5, -8, false, true, {0, 0, crWheelVertical}},
        {20, 0, true, false, {9, 0, crWheelEast}},
        {-20, 0, true, false, {-9, 0, crWheelWest}},
        {0, 40, true, false, {0, 0, crWheelHorizontal}},
    };
    for (const Case& c : cases) {
        const TWheelStep step = WheelStepAt(c.dx, c.dy, c.horz, c.vert);
        EXPECT_EQ(step.DX, c.expected.DX) << c.dx << "," << c.dy;
        EXPECT_EQ(step.DY, c.expected.DY) << c.dx << "," << c.dy;
        EXPECT_EQ(step.Cursor, c.expected.Cursor) << c.dx << "," << c.dy;
    }
}

TEST(WheelMaster, AFarMouseGivesALargeButFiniteStep) {
    // 1.2 ^ 4992 is beyond the range of a double, so the step has to be capped before it becomes
    // an integer; the cap is the largest signed 16-bit value.
    const TWheelStep step = WheelStepAt(0, 5000, true, true);
    EXPECT_EQ(step.DX, 0);
    EXPECT_EQ(step.DY, 32767);
    EXPECT_EQ(step.Cursor, crWheelSouth);
}

struct Events : TObject {
    int scrolled = 0;
    void onScrolled(TObject*) { ++scrolled; }
};

struct WheelForm : HostForm {
    TScrollFrame* frame = add<TScrollFrame>(20, 20, 200, 150);
    TWheelMaster* wheel = TWheelMaster::Create(form.get());
    Events events;
    int& scrolled = events.scrolled;

    WheelForm(int horzRange, int vertRange) {
        // Ranges are set before positions because a position is held within its range: with a
        // range of 50 and a page of 100, asking for 200 leaves the bar at 0.
        frame->HorzScrollBar()->SetRange(horzRange);
        frame->HorzScrollBar()->SetPageSize(100);
        frame->VertScrollBar()->SetRange(vertRange);
        frame->VertScrollBar()->SetPageSize(100);
        frame->HorzScrollBar()->SetPosition(200);
        frame->VertScrollBar()->SetPosition(200);
        wheel->OnScrolled = MethodOf<&Events::onScrolled>(&events);
        form->Show();
    }
    /** Puts the mouse at a point of the frame and starts there. */
    void startAt(int x, int y) {
        // StartScroll is given no point and takes the start from the mouse, so the cursor has to
        // be in place first.
        Mouse->SetCursorPos(frame->ClientToScreen(Point(x, y)));
        wheel->StartScroll(frame);
    }
    /** The mouse that far from the mark, then one tick and its posted scroll messages. */
    void tickAt(int dx, int dy) {
        const TPoint origin = wheel->Origin();
        Mouse->SetCursorPos(Point(origin.X + dx, origin.Y + dy));
        TTimer* timer = wheel->RepeatTimer();
        // Calling the handler directly makes the tick independent of the timer's interval. The
        // scroll messages are only posted by it, so the positions change once processEvents has
        // run.
        timer->OnTimer(timer);
        processEvents();
    }
    int horz() const { return frame->HorzScrollBar()->Position(); }
    int vert() const { return frame->VertScrollBar()->Position(); }
};

TEST(WheelMaster, LoadsItsCursorsIntoTheScreensSlots) {
    WheelForm f(1000, 1000);
    for (int slot = crWheelAll; slot <= crWheelSouthEast; ++slot) {
        EXPECT_NE(Screen->Cursors(slot), nullptr) << slot;
    }
}

TEST(WheelMaster, AFrameThatCannotMoveIsNotScrolled) {
    // A range of 50 is less than the page of 100 on both axes, which leaves nothing to scroll.
    WheelForm f(50, 50);
    f.startAt(50, 50);
    EXPECT_FALSE(f.wheel->IsScrolling());
    EXPECT_FALSE(f.wheel->MarkWindow()->Visible());
    EXPECT_EQ(f.scrolled, 0);
}

TEST(WheelMaster, ScrollsAFrameBothWaysAndShowsTheMarkAtTheStart) {
    WheelForm f(1000, 1000);
    f.startAt(60, 70);
    ASSERT_TRUE(f.wheel->IsScrolling());
    EXPECT_TRUE(f.wheel->CanScrollHorz());
    EXPECT_TRUE(f.wheel->CanScrollVert());
    // The probing leaves the frame where it was.
    EXPECT_EQ(f.horz(), 200);
    EXPECT_EQ(f.vert(), 200);
    TWheelMasterWindow* mark = f.wheel->MarkWindow();
    EXPECT_EQ(mark->Parent(), f.form.get());
    EXPECT_TRUE(mark->Visible());
    // In the form's coordinates the start is 20 + 2 + 60 = 82 across and 20 + 2 + 70 = 92 down.
    // The mark reaches from 79 to 86 and from 89 to 96, which makes it 7 pixels square with the
    // start in its middle pixel.
    EXPECT_EQ(mark->BoundsRect(), Rect(20 + 2 + 60 - 3, 20 + 2 + 70 - 3, 20 + 2 + 60 + 4,
                                       20 + 2 + 70 + 4));
    EXPECT_TRUE(mark->MouseCapture());
    EXPECT_EQ(Screen->Cursor(), crWheelAll);

    f.tickAt(0, 20);
    EXPECT_EQ(f.horz(), 200);
    EXPECT_EQ(f.vert(), 209);
    EXPECT_EQ(Screen->Cursor(), crWheelSouth);
    // Each axis moves by -29: 200 becomes 171 and 209 becomes 180.
    f.tickAt(-20, -20);
    EXPECT_EQ(f.horz(), 171);
    EXPECT_EQ(f.vert(), 180);
    EXPECT_EQ(Screen->Cursor(), crWheelNorthWest);
    // Near the mark nothing moves.
    f.tickAt(4, 4);
    EXPECT_EQ(f.horz(), 171);
    EXPECT_EQ(f.vert(), 180);
    EXPECT_EQ(Screen->Cursor(), crWheelAll);
}

TEST(WheelMaster, AVerticalFrameNeverMovesSideways) {
    WheelForm f(50, 1000);
    f.startAt(60, 70);
    ASSERT_TRUE(f.wheel->IsScrolling());
    EXPECT_FALSE(f.wheel->CanScrollHorz());
    EXPECT_TRUE(f.wheel->CanScrollVert());
    f.tickAt(5, 5);
    EXPECT_EQ(Screen->Cursor(), crWheelVertical);
    EXPECT_EQ(f.vert(), 200);
    f.tickAt(40, 30);
    EXPECT_EQ(f.horz(), 0);
    EXPECT_GT(f.vert(), 200);
    EXPECT_EQ(Screen->Cursor(), crWheelSouth);
    // Up past the start: the frame stops at 0 rather than wrapping.
    f.tickAt(0, -60);
    // The tick before moved down by 1.2 ^ 22, about 55, to near 255. This one asks for 1.2 ^ 52
    // upwards, over 13000, far more than is left.
    EXPECT_EQ(f.vert(), 0);
    EXPECT_EQ(f.horz(), 0);
}

TEST(WheelMaster, AClickOnTheSpotKeepsScrollingAndTheNextStopsIt) {
    WheelForm f(1000, 1000);
    Screen->SetCursor(crDefault);
    f.startAt(60, 70);
    TWheelMasterWindow* mark = f.wheel->MarkWindow();
    // The release of the starting click, over the mark.
    input::release(mark, 3, 3, input::Button::Middle);
    EXPECT_TRUE(f.wheel->IsScrolling());
    EXPECT_EQ(f.scrolled, 0);
    input::press(mark, 3, 3, input::Button::Middle);
    EXPECT_FALSE(f.wheel->IsScrolling());
    EXPECT_EQ(f.scrolled, 1);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_FALSE(mark->Visible());
    EXPECT_EQ(mark->Parent(), nullptr);
    EXPECT_FALSE(mark->MouseCapture());
}

TEST(WheelMaster, StopsOnAKeyTheWheelAndAReleaseFarFromTheMark) {
    enum class Stop { Key, Wheel, FarRelease, NearRelease, Modifier };
    for (const Stop stop : {Stop::Key, Stop::Wheel, Stop::FarRelease, Stop::NearRelease,
                            Stop::Modifier}) {
        WheelForm f(1000, 1000);
        f.startAt(60, 70);
        TWheelMasterWindow* mark = f.wheel->MarkWindow();
        switch (stop) {
        case Stop::Key:
            input::key(mark, Qt::Key_A, "a");
            break;
        case Stop::Wheel:
            input::wheel(mark, 120);
            break;
        case Stop::FarRelease:
            // Together with the near release this pins the limit: 13 pixels from the mark's middle
            // stops the scrolling, 12 does not.
            input::release(mark, 3 + 13, 3, input::Button::Left);
            break;
        case Stop::NearRelease:
            input::release(mark, 3 + 12, 3, input::Button::Left);
            break;
        case Stop::Modifier: {
            // A move with Shift held, then the next tick.
            QWidget* widget = mark->widget();
            QMouseEvent move(QEvent::MouseMove, QPointF(3, 40), widget->mapToGlobal(QPointF(3, 40)),
                             Qt::NoButton, Qt::NoButton, Qt::ShiftModifier);
            // The move alone does not stop anything; the modifier takes effect when the timer next
            // ticks.
            QApplication::sendEvent(widget, &move);
            EXPECT_TRUE(f.wheel->IsScrolling());
            TTimer* timer = f.wheel->RepeatTimer();
            timer->OnTimer(timer);
            break;
        }
        }
        const bool stopped = stop != Stop::NearRelease;
        EXPECT_EQ(f.wheel->IsScrolling(), !stopped) << int(stop);
        EXPECT_EQ(f.scrolled, stopped ? 1 : 0) << int(stop);
    }
}

} // namespace
