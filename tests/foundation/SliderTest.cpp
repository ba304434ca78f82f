/*
 * Drives a slider through its properties, through simulated mouse and key input and through pixels
 * read back from its canvas. SliderForm sets range, page and position before it attaches OnChange,
 * so a log holds only what the test itself causes. Tests that need input or drawing call show
 * first, which also focuses the slider. The expected coordinates rest on the width of 121, where
 * the middle of the thumb travels from x 4 to x 116. Blinking is stepped by calling the timer's
 * handler directly.
 */
#include "foundation/Slider.h"

#include "OwnedObject.h"
#include "TextOutRecorder.h"
#include "WidgetInput.h"
#include "vcl/widgets/ControlCanvas.h"
#include "vcl/widgets/Edit.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/Timer.h"

#include <QWidget>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

struct Recorder : TObject {
    Log log;
    // The cast is unchecked, so this handler may be attached to sliders only. It reads the
    // position during the event, which shows that the new value is already in place by then.
    void change(TObject* sender) {
        log.push_back("change " + std::to_string(static_cast<TSlider*>(sender)->Position()));
    }
};

// A borderless form with a slider of 121 x 25 (a span of 112 pixels) and an edit.
struct SliderForm {
    Owned<TForm> form{TForm::Create(nullptr, TCreateNew{})};
    TSlider* slider = nullptr;
    TEdit* other = nullptr;
    Recorder recorder;

    SliderForm(int min, int max, int pageSize, int position) {
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 300, 200);
        slider = new TSlider(form.get());
        slider->SetParent(form.get());
        slider->SetBounds(10, 10, 121, 25);
        // The range must come before the position, because SetPosition clamps to the current
        // limits. Under the default range of 0 to 10, a position of 50 would be cut to 10 and stay
        // there when Max rises.
        slider->SetMin(min);
        slider->SetMax(max);
        slider->SetPageSize(pageSize);
        slider->SetPosition(position);
        slider->OnChange = MethodOf<&Recorder::change>(&recorder);
        other = new TEdit(form.get());
        other->SetParent(form.get());
        other->SetBounds(10, 100, 100, 21);
    }
    // Focus follows Show, since a control on a hidden form cannot hold it.
    void show() {
        form->Show();
        slider->SetFocus();
    }
};

TEST(Slider, StartsWithItsDefaults) {
    Owned<TSlider> slider(new TSlider(nullptr));
    EXPECT_EQ(slider->Width(), 121);
    EXPECT_EQ(slider->Height(), 25);
    EXPECT_TRUE(slider->TabStop());
    EXPECT_EQ(slider->Min(), 0);
    EXPECT_EQ(slider->Max(), 10);
    EXPECT_EQ(slider->Position(), 0);
    EXPECT_EQ(slider->PageSize(), 1);
    EXPECT_EQ(slider->BlinkTimer()->Interval(), 200u);
    EXPECT_TRUE(slider->BlinkTimer()->Enabled());
    // A page of 0 is not kept, so the keys and clicks that step by the page still have a distance
    // to move.
    slider->SetPageSize(0);
    EXPECT_EQ(slider->PageSize(), 1);
}

TEST(Slider, PositionIsClampedAndReportsEveryChange) {
    SliderForm f(0, 100, 10, 50);
    // Writing the current value is silent. 120 is cut to 100 and -3 is raised to 0, so four writes
    // leave three entries.
    f.slider->SetPosition(50);
    f.slider->SetPosition(120);
    f.slider->SetPosition(-3);
    f.slider->SetPosition(7);
    EXPECT_EQ(f.recorder.log, (Log{"change 100", "change 0", "change 7"}));

    // A new range leaves the position until it is next set.
    f.recorder.log.clear();
    f.slider->SetMax(5);
    // Min is now above Max. The slider has to bear this state without moving or reporting, as
    // range and position are changed by separate calls.
    f.slider->SetMin(6);
    EXPECT_EQ(f.slider->Position(), 7);
    EXPECT_TRUE(f.recorder.log.empty());
    f.slider->SetMin(0);
    // The position is already 7, yet this write must move it to 5. Clamping therefore has to come
    // before the comparison with the current value.
    f.slider->SetPosition(7);
    EXPECT_EQ(f.slider->Position(), 5);
    EXPECT_EQ(f.recorder.log, (Log{"change 5"}));
}

TEST(Slider, PositionsMapOntoTheSpanBetweenTheThumbHalves) {
    struct Case {
        int min;
        int max;
        int value;
        int x;
    };
    // The result is 4 + (value - min) x 112 / (max - min), with halves rounded to the even number.
    // At 0..224 the value 1 gives 0.5, rounded to 0 and so x 4, while 3 gives 1.5, rounded to 2
    // and so x 6. An empty or reversed range yields 4.
    const Case cases[] = {
        {0, 100, 0, 4},   {0, 100, 100, 116}, {0, 100, 50, 60},   {0, 100, 10, 15},
        {-50, 50, 0, 60}, {0, 7, 1, 20},      {0, 224, 1, 4},     {0, 224, 3, 6},
        {5, 5, 5, 4},     {9, 2, 5, 4},       {0, 100, 200, 228}, // outside the range: beyond
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " at " +
                     std::to_string(c.value));
        SliderForm f(c.min, c.max, 1, c.min);
        EXPECT_EQ(f.slider->PositionToX(c.value), c.x);
    }
    SliderForm f(0, 100, 10, 50);
    // The middle is at 60, so the thumb covers x 56 to 64; the right edge of 65 is exclusive.
    EXPECT_EQ(f.slider->ThumbRect(), Rect(56, 0, 65, 18));
}

TEST(Slider, AClickBesideTheThumbMovesByAPageOncePerPress) {
    SliderForm f(0, 100, 10, 50);
    f.show();
    input::click(f.slider, 20, 8);
    EXPECT_EQ(f.slider->Position(), 40);
    input::click(f.slider, 110, 8);
    EXPECT_EQ(f.slider->Position(), 50);
    // The thumb (x 56..64 at 50) grown by two pixels takes the press.
    input::click(f.slider, 54, 8);
    input::click(f.slider, 66, 8);
    EXPECT_EQ(f.slider->Position(), 50);
    // The first pixel beyond the grown thumb, which ends at 66, so the press counts as beside it
    // and adds a page.
    input::click(f.slider, 67, 8);
    EXPECT_EQ(f.slider->Position(), 60);
    // At 60 the thumb's middle stands at x 71. Only the horizontal side decides the direction, so
    // a press in the bottom row still steps back to 50.
    input::click(f.slider, 20, 24); // below the thumb's reach, left of it all the same
    EXPECT_EQ(f.slider->Position(), 50);
    EXPECT_EQ(f.recorder.log, (Log{"change 40", "change 50", "change 60", "change 50"}));
    EXPECT_TRUE(f.slider->Focused());
}

TEST(Slider, DraggingTheThumbFollowsTheMouse) {
    SliderForm f(0, 100, 10, 50);
    f.show();
    // The middle is at 60, so the grip is 1 pixel off. The drag keeps that offset, otherwise the
    // thumb would jump as soon as the mouse moved.
    input::press(f.slider, 61, 8); // one pixel right of the thumb's middle
    EXPECT_TRUE(f.slider->Dragging());
    EXPECT_TRUE(f.slider->ThumbLit());
    // The y of 30 lies below the slider, which is 25 high; a drag goes on outside it and follows x
    // alone.
    input::move(f.slider, 33, 30, true);
    EXPECT_EQ(f.slider->Position(), 25); // (33 - 1 - 4) x 100 / 112
    input::move(f.slider, 500, 8, true);
    EXPECT_EQ(f.slider->Position(), 100);
    input::move(f.slider, -80, 8, true);
    EXPECT_EQ(f.slider->Position(), 0);
    input::release(f.slider, -80, 8);
    EXPECT_FALSE(f.slider->Dragging());
    input::move(f.slider, 100, 8);
    EXPECT_EQ(f.slider->Position(), 0);

    // With Min = Max the thumb sits at x 4 and does not move.
    SliderForm g(3, 3, 1, 3);
    g.show();
    EXPECT_EQ(g.slider->ThumbRect(), Rect(0, 0, 9, 18));
    // The press does take the thumb, but a range without width has no other position to offer, so
    // nothing is reported.
    input::press(g.slider, 4, 8);
    input::move(g.slider, 90, 8, true);
    input::release(g.slider, 90, 8);
    EXPECT_EQ(g.slider->Position(), 3);
    EXPECT_TRUE(g.recorder.log.empty());
}

TEST(Slider, KeysStepByThePage) {
    SliderForm f(0, 100, 10, 50);
    f.show();
    struct Step {
        int key;
        int position;
    };
    // The steps run in order from 50, each starting where the last one ended. Arrow keys move by
    // the page of 10 just as the page keys do, and Home leaves the position alone.
    const Step steps[] = {
        {Qt::Key_PageUp, 40}, {Qt::Key_Left, 30}, {Qt::Key_Up, 20},   {Qt::Key_PageDown, 30},
        {Qt::Key_Right, 40},  {Qt::Key_Down, 50}, {Qt::Key_Home, 50},
    };
    for (const Step& s : steps) {
        input::key(f.slider, s.key);
        EXPECT_EQ(f.slider->Position(), s.position);
    }
    // Not while the mouse holds the thumb.
    input::press(f.slider, 60, 8);
    input::key(f.slider, Qt::Key_Right);
    EXPECT_EQ(f.slider->Position(), 50);
    input::release(f.slider, 60, 8);

    // Steps stop at the ends of the integer range instead of wrapping round.
    SliderForm g(-2147483647 - 1, 2147483647, 2000000000, 2147483000);
    g.show();
    input::key(g.slider, Qt::Key_Right);
    EXPECT_EQ(g.slider->Position(), 2147483647);
    g.slider->SetPosition(-2147483000);
    input::key(g.slider, Qt::Key_Left);
    EXPECT_EQ(g.slider->Position(), -2147483647 - 1);
}

TEST(Slider, TicksMarkBothEndsAndEveryPage) {
    SliderForm f(0, 100, 10, 0);
    f.show();
    // Stopping the timer and moving the focus away keeps the thumb from lighting up while pixels
    // are compared.
    f.slider->BlinkTimer()->SetEnabled(false);
    f.other->SetFocus();
    f.slider->Repaint();
    TControlCanvas canvas(f.slider);
    const TColor black = rgb(clBlack);
    for (int value = 0; value <= 100; value += 10) {
        SCOPED_TRACE(value);
        const int x = f.slider->PositionToX(value);
        const bool end = value == 0 || value == 100;
        // Row 18 is the first below the thumb and stays clear. Ticks fill rows 19 to 21, and only
        // the two end ticks reach row 22.
        EXPECT_EQ(canvas.Pixels(x, 18) == black, false);
        EXPECT_EQ(canvas.Pixels(x, 19), black);
        EXPECT_EQ(canvas.Pixels(x, 21), black);
        EXPECT_EQ(canvas.Pixels(x, 22) == black, end);
        EXPECT_EQ(canvas.Pixels(x, 23) == black, false);
        EXPECT_NE(canvas.Pixels(x + 1, 20), black);
    }
    // The track: sunken, white inside while enabled, the face while disabled.
    EXPECT_EQ(canvas.Pixels(100, 7), rgb(clWindow));
    EXPECT_EQ(canvas.Pixels(100, 2), rgb(clBtnShadow));
    f.slider->SetEnabled(false);
    f.slider->Repaint();
    EXPECT_EQ(canvas.Pixels(100, 7), rgb(clBtnFace));

    // More steps than pixels: every column between the ends has a tick.
    SliderForm g(0, 1000000, 1, 0);
    g.show();
    g.slider->Repaint();
    TControlCanvas many(g.slider);
    // The end ticks stand at x 4 and x 116, so this covers the columns strictly between them.
    for (int x = 5; x < 116; ++x) {
        EXPECT_EQ(many.Pixels(x, 20), black);
    }
}

TEST(Slider, AFocusedThumbBlinks) {
    SliderForm f(0, 10, 1, 5);
    f.show();
    TTimer* timer = f.slider->BlinkTimer();
    // From here the light changes only when the test calls the handler, not with the passing of
    // time.
    timer->SetEnabled(false);
    TControlCanvas canvas(f.slider);
    const TPoint face = Point(f.slider->PositionToX(5), 6);
    f.slider->Repaint();
    EXPECT_FALSE(f.slider->ThumbLit());
    EXPECT_EQ(canvas.Pixels(face.X, face.Y), rgb(clBtnFace));
    timer->OnTimer(timer);
    EXPECT_TRUE(f.slider->ThumbLit());
    f.slider->Repaint();
    EXPECT_NE(canvas.Pixels(face.X, face.Y), rgb(clBtnFace));
    timer->OnTimer(timer);
    EXPECT_FALSE(f.slider->ThumbLit());
    timer->OnTimer(timer);
    f.other->SetFocus(); // losing the focus puts the light out
    EXPECT_FALSE(f.slider->ThumbLit());
    // A tick without the focus must leave the light out, or the thumb would go on blinking after
    // the user has left.
    timer->OnTimer(timer);
    EXPECT_FALSE(f.slider->ThumbLit());
}

} // namespace
