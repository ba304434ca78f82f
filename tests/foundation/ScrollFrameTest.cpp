/*
 * Tests a scrolling frame by comparing its bar objects with the scroll info the window reports and
 * with the Qt scroll bars beneath. Apart from the defaults test, each test builds a FrameForm,
 * which wires a Counter to the frame's events and shows the form. That setup and the later writes
 * to the bars can fire events as well, so tests that count them reset the counter just before the
 * action they measure. Input arrives as property writes, as scroll messages or through the Qt bar,
 * and has to end in the same clamped position.
 */
#include "foundation/ScrollFrame.h"

#include "HostForm.h"
#include "WidgetInput.h"
#include "vcl/widgets/ControlCanvas.h"

#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Counter : TObject {
    int changes = 0;
    int resizes = 0;
    int paints = 0;
    void change(TObject*) { ++changes; }
    void resize(TObject*) { ++resizes; }
    void paint(TObject*) { ++paints; }
};

struct FrameForm : HostForm {
    TScrollFrame* frame = add<TScrollFrame>(10, 10, 200, 150);
    Counter counter;

    FrameForm() {
        frame->OnChange = MethodOf<&Counter::change>(&counter);
        frame->OnResize = MethodOf<&Counter::resize>(&counter);
        frame->OnPaint = MethodOf<&Counter::paint>(&counter);
        form->Show();
    }
    // The mask must be set before the call, since it names the fields GetScrollInfo is asked to
    // fill.
    TScrollInfo barInfo(int bar) const {
        TScrollInfo info;
        info.fMask = SIF_ALL;
        frame->GetScrollInfo(bar, info);
        return info;
    }
    // Packs the code into the low word and the position into the high word, as scroll messages
    // carry them. Only 16 bits of pos get through, so 65536 would arrive as 0.
    void scroll(Cardinal msg, int code, int pos = 0) {
        frame->Perform(msg, MAKEWPARAM(code, pos), 0);
    }
};

TEST(ScrollFrame, StartsWithItsDefaults) {
    Owned<TScrollFrame> frame(TScrollFrame::Create(nullptr));
    EXPECT_EQ(frame->Width(), 185);
    EXPECT_EQ(frame->Height(), 129);
    EXPECT_EQ(frame->BorderStyle(), bsSingle);
    EXPECT_FALSE(frame->Opaque());
    EXPECT_EQ(frame->ControlStyle(),
              (TControlStyle{csAcceptsControls, csClickEvents, csDoubleClicks}));
    for (TScrollFrameBar* bar : {frame->HorzScrollBar(), frame->VertScrollBar()}) {
        EXPECT_EQ(bar->Increment(), 8);
        EXPECT_EQ(bar->Range(), 0);
        EXPECT_EQ(bar->PageSize(), 0);
        EXPECT_EQ(bar->Position(), 0);
        EXPECT_TRUE(bar->Visible());
    }
    EXPECT_EQ(frame->HorzScrollBar()->Kind(), sbHorizontal);
    EXPECT_EQ(frame->VertScrollBar()->Kind(), sbVertical);
}

TEST(ScrollFrame, EveryWriteClampsThePositionAndFiresOnChange) {
    struct Case {
        int range, page, position;
        int expected;
    };
    const Case cases[] = {
        {100, 150, 30, 0},  // the page covers the range
        {1000, 100, 950, 900}, // beyond Range - PageSize
        {1000, 100, -20, 0},   // below 0
        {1000, 100, 400, 400}, // inside
        {-5, -10, 7, 0},       // range and page raised to 0
    };
    for (const Case& c : cases) {
        FrameForm f;
        TScrollFrameBar* bar = f.frame->HorzScrollBar();
        // Wiring and showing the form may already have fired OnChange, so the count of writes
        // starts from here.
        f.counter.changes = 0;
        bar->SetRange(c.range);
        bar->SetPageSize(c.page);
        // The position goes last because the limit comes from the other two: with range 1000 and
        // page 100, 950 is cut to 900. Written first, it would meet a range of 0.
        bar->SetPosition(c.position);
        EXPECT_EQ(bar->Position(), c.expected) << c.range << " " << c.page << " " << c.position;
        EXPECT_GE(bar->Range(), 0);
        EXPECT_GE(bar->PageSize(), 0);
        // One event for each of the three writes, even where the value was clamped or raised to 0.
        EXPECT_EQ(f.counter.changes, 3);
        // Writing the value it already has fires again.
        bar->SetPosition(bar->Position());
        // A bar is visible by default, so this also repeats a current value. Together with the
        // write above it takes the count from 3 to 5.
        bar->SetVisible(true);
        EXPECT_EQ(f.counter.changes, 5);
        // Increment only steps; writing it applies nothing.
        bar->SetIncrement(16);
        EXPECT_EQ(f.counter.changes, 5);
    }
}

TEST(ScrollFrame, TheWindowBarShowsTheValuesAndIsDisabledWhileThePageCoversTheRange) {
    FrameForm f;
    TScrollFrameBar* bar = f.frame->VertScrollBar();
    bar->SetRange(1000);
    bar->SetPageSize(100);
    bar->SetPosition(300);
    TScrollInfo info = f.barInfo(SB_VERT);
    EXPECT_EQ(info.nMin, 0);
    // The maximum is inclusive, so a range of 1000 runs from 0 to 999. With a page of 100 the last
    // position a thumb can reach is 999 - 100 + 1 = 900, the same limit the bar object applies.
    EXPECT_EQ(info.nMax, 999);
    EXPECT_EQ(info.nPage, 100u);
    EXPECT_EQ(info.nPos, 300);
    EXPECT_TRUE(f.frame->scrollBarVisible(SB_VERT));
    // The lambda allows a return straight out of the loop and yields null when no vertical bar
    // exists. The pointer is kept, so the later check looks at the same Qt bar after its values
    // change.
    auto* qtBar = [&] {
        for (QScrollBar* b : f.frame->widget()->findChildren<QScrollBar*>()) {
            if (b->orientation() == Qt::Vertical) {
                return b;
            }
        }
        return static_cast<QScrollBar*>(nullptr);
    }();
    ASSERT_NE(qtBar, nullptr);
    EXPECT_TRUE(qtBar->isEnabled());

    // With the page still at 100, this already leaves 0 as the only position, down from 300. The
    // page of 150 then puts Range - PageSize at -50, and the position must stay at 0 instead of
    // following it.
    bar->SetRange(100);
    bar->SetPageSize(150);
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_TRUE(f.frame->scrollBarVisible(SB_VERT));
    EXPECT_FALSE(qtBar->isEnabled());

    // Hiding the bar gives its room to the client area.
    const int width = f.frame->ClientWidth();
    bar->SetVisible(false);
    EXPECT_FALSE(f.frame->scrollBarVisible(SB_VERT));
    EXPECT_GT(f.frame->ClientWidth(), width);
}

TEST(ScrollFrame, ScrollMessagesMoveByIncrementPageOrThumbAndFireOnChange) {
    FrameForm f;
    TScrollFrameBar* bar = f.frame->HorzScrollBar();
    bar->SetRange(1000);
    bar->SetPageSize(100);
    struct Step {
        int code, pos;
        int expected;
        int changes; // the applied bar and the message itself
    };
    // The steps run in order on one bar, so each expected value builds on the one before: 8 + 100
    // = 108 for a page, 950 cut to 900 for the thumb, then 900 - 8 = 892. SB_ENDSCROLL and SB_TOP
    // move nothing, so only the message's own event is counted.
    const Step steps[] = {
        {SB_LINERIGHT, 0, 8, 2},   {SB_LINERIGHT, 0, 16, 2}, {SB_LINELEFT, 0, 8, 2},
        {SB_PAGERIGHT, 0, 108, 2}, {SB_PAGELEFT, 0, 8, 2},   {SB_THUMBTRACK, 500, 500, 2},
        {SB_THUMBPOSITION, 950, 900, 2}, {SB_ENDSCROLL, 0, 900, 1}, {SB_LINELEFT, 0, 892, 2},
        {SB_TOP, 0, 892, 1},
    };
    for (const Step& s : steps) {
        f.counter.changes = 0;
        f.scroll(WM_HSCROLL, s.code, s.pos);
        EXPECT_EQ(bar->Position(), s.expected) << "code " << s.code;
        EXPECT_EQ(f.counter.changes, s.changes) << "code " << s.code;
    }
    EXPECT_EQ(f.frame->VertScrollBar()->Position(), 0);

    bar->SetIncrement(16);
    f.scroll(WM_HSCROLL, SB_LINELEFT);
    EXPECT_EQ(bar->Position(), 876);
    // A thumb position above the positive 16-bit range is taken as it stands.
    bar->SetRange(70000);
    // 40000 read as a signed 16-bit number would be -25536 and end at 0. The range is raised first
    // because the old limit of 900 would cut the value; the new one is 70000 - 100 = 69900.
    f.scroll(WM_HSCROLL, SB_THUMBTRACK, 40000);
    EXPECT_EQ(bar->Position(), 40000);
}

TEST(ScrollFrame, TheUsersBarReachesTheFrameAsScrollMessages) {
    FrameForm f;
    TScrollFrameBar* bar = f.frame->VertScrollBar();
    bar->SetRange(500);
    bar->SetPageSize(50);
    bar->SetIncrement(16);
    QScrollBar* qtBar = nullptr;
    for (QScrollBar* b : f.frame->widget()->findChildren<QScrollBar*>()) {
        if (b->orientation() == Qt::Vertical) {
            qtBar = b;
        }
    }
    ASSERT_NE(qtBar, nullptr);
    f.counter.changes = 0;
    // Performs the step as a user's click on the arrow would, so the frame hears of it from the Qt
    // bar. The step of 16 shows that the increment reached that bar.
    qtBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->Position(), 16);
    EXPECT_EQ(qtBar->value(), 16);
    // A lower bound, because one action on the Qt bar may reach the frame as more than one
    // message.
    EXPECT_GE(f.counter.changes, 2);
    qtBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // 16 plus the page of 50.
    EXPECT_EQ(bar->Position(), 66);
}

TEST(ScrollFrame, ScrollByMovesBothBars) {
    FrameForm f;
    f.frame->HorzScrollBar()->SetRange(300);
    f.frame->VertScrollBar()->SetRange(300);
    f.counter.changes = 0;
    f.frame->ScrollBy(40, 500);
    EXPECT_EQ(f.frame->HorzScrollBar()->Position(), 40);
    // No page is set, so the limit is the full range: 0 + 500 is cut to 300.
    EXPECT_EQ(f.frame->VertScrollBar()->Position(), 300);
    EXPECT_EQ(f.counter.changes, 2);
}

TEST(ScrollFrame, ReportsSizeChangesAndPaints) {
    FrameForm f;
    f.counter.resizes = 0;
    f.frame->SetBounds(10, 10, 250, 150);
    EXPECT_GE(f.counter.resizes, 1);
    f.counter.paints = 0;
    f.frame->Repaint();
    EXPECT_EQ(f.counter.paints, 1);
}

// An owner that sizes the pages to the client area on every resize, as the map views do.
struct PageSizer : TObject {
    TScrollFrame* frame = nullptr;
    int resizes = 0;
    // Writes to the frame from inside its own resize event. If applying a page size changes the
    // client area, this handler is entered again before it has finished.
    void resized(TObject*) {
        ++resizes;
        frame->HorzScrollBar()->SetPageSize(frame->ClientWidth());
        frame->VertScrollBar()->SetPageSize(frame->ClientHeight());
    }
};

TEST(ScrollFrame, AnOwnerMaySetThePagesInOnResize) {
    FrameForm f;
    PageSizer sizer;
    sizer.frame = f.frame;
    f.frame->OnResize = MethodOf<&PageSizer::resized>(&sizer);
    f.frame->HorzScrollBar()->SetRange(150);
    f.frame->VertScrollBar()->SetRange(2000);
    f.frame->SetBounds(10, 10, 300, 200);
    // Counts the resizes since the handler was attached, those caused by the range writes
    // included. The small bound shows that page and client size settle instead of setting each
    // other off without end.
    EXPECT_LE(sizer.resizes, 3);
    EXPECT_EQ(f.frame->HorzScrollBar()->PageSize(), f.frame->ClientWidth());
    EXPECT_EQ(f.frame->VertScrollBar()->PageSize(), f.frame->ClientHeight());
}

TEST(ScrollFrame, AnOpaqueFrameLeavesItsBackgroundToItsOwner) {
    for (const bool opaque : {false, true}) {
        FrameForm f;
        f.frame->SetColor(clRed);
        f.frame->SetOpaque(opaque);
        f.frame->Invalidate();
        f.frame->Repaint();
        TControlCanvas canvas(f.frame);
        // Both sides are truth values: the pixel must be red when the frame is not opaque and must
        // not be red when it is.
        EXPECT_EQ(canvas.Pixels(20, 20) == shownColor(clRed), !opaque) << opaque;
    }
}

TEST(ScrollFrame, ANewBorderRemakesTheWindowAndAppliesTheBarsAgain) {
    FrameForm f;
    f.frame->HorzScrollBar()->SetRange(1000);
    f.frame->HorzScrollBar()->SetPageSize(100);
    f.frame->HorzScrollBar()->SetPosition(250);
    const int width = f.frame->ClientWidth();
    f.counter.changes = 0;
    f.frame->SetBorderStyle(bsNone);
    EXPECT_TRUE(f.frame->HandleAllocated());
    // The sunken border takes 2 pixels on each side, so dropping it gains 4 in width. The flat
    // border further down takes 1 on each side, hence width + 2 there.
    EXPECT_EQ(f.frame->ClientWidth(), width + 4);
    // One event for each bar as it is applied to the new window. The position of 250 has to come
    // through from the bar object, since the old window is gone.
    EXPECT_EQ(f.counter.changes, 2);
    EXPECT_EQ(f.barInfo(SB_HORZ).nPos, 250);
    f.frame->SetBorderStyle(bsSingle);
    f.frame->SetCtl3D(false);
    EXPECT_EQ(f.frame->ClientWidth(), width + 2);
}

} // namespace
