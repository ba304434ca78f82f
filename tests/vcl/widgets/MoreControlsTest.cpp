/*
 * Drives buttons, timers, scroll bars, paint boxes, scroll boxes, lists and trees with simulated
 * mouse input and scroll messages, then checks their state and the events they raised. Tests that
 * check events bind a Listener's methods to the controls, and it writes each call into one log, so
 * both the number and the order of events can be compared. Each test builds its own form, and
 * those that depend on real layout or mouse input show it first.
 */
#include "TestForms.h"
#include "vcl/core/Conversions.h"
#include "vcl/widgets/Buttons.h"
#include "vcl/widgets/ListBox.h"
#include "vcl/widgets/ListView.h"
#include "vcl/widgets/PaintBox.h"
#include "vcl/widgets/Panel.h"
#include "vcl/widgets/ScrollBar.h"
#include "vcl/widgets/ScrollBox.h"
#include "vcl/widgets/Timer.h"
#include "vcl/widgets/TreeView.h"

#include <QElapsedTimer>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

struct Listener : TObject {
    void click(TObject* s) { log.push_back("click " + name(s)); }
    void change(TObject* s) { log.push_back("change " + name(s)); }
    void paint(TObject* s) { log.push_back("paint " + name(s)); }
    void timer(TObject*) { ++ticks; }
    // The position arrives by reference: the log keeps the value the bar proposes, and what is
    // left in pos afterwards is what the bar takes.
    void scroll(TObject*, TScrollCode code, int& pos) {
        log.push_back("scroll " + std::to_string(code) + " " + std::to_string(pos));
        if (code == scLineDown) {
            pos += 10; // the handler may move it further
        }
    }
    // The cast is unchecked, so these handlers may be bound to events of components only.
    static std::string name(TObject* s) { return static_cast<TComponent*>(s)->Name(); }
    EventLog log;
    int ticks = 0;
};

Owned<TForm> makeForm() {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 400, 300);
    return form;
}

template <class T>
T* make(TWinControl* parent, TComponent* owner, const char* name, int x, int y, int w, int h) {
    auto* control = new T(owner);
    control->SetName(name);
    control->SetBounds(x, y, w, h);
    control->SetParent(parent);
    return control;
}

TEST(SpeedButtons, GroupedOnesStayDownAndLetTheOthersUp) {
    // Declared before the form and so destroyed after it, which keeps the bound handlers valid
    // while the form and its controls are torn down.
    Listener l;
    Owned<TForm> form = makeForm();
    auto* a = make<TSpeedButton>(form.get(), form.get(), "A", 0, 0, 23, 22);
    auto* b = make<TSpeedButton>(form.get(), form.get(), "B", 30, 0, 23, 22);
    for (TSpeedButton* button : {a, b}) {
        // A shared group index other than 0 is what makes the two buttons exclude each other.
        button->SetGroupIndex(1);
        button->OnClick = MethodOf<&Listener::click>(&l);
    }
    a->SetDown(true);
    form->Show();
    input::click(form.get(), 40, 10); // B goes down, A comes up
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    input::click(form.get(), 40, 10); // the down one stays down without AllowAllUp
    EXPECT_TRUE(b->Down());
    b->SetAllowAllUp(true);
    // With AllowAllUp set, the same click that had no effect on the state before now lets the
    // button up and leaves the whole group up.
    input::click(form.get(), 40, 10);
    EXPECT_FALSE(b->Down());
    // Released outside: no click, no change.
    input::press(form.get(), 5, 5);
    input::move(form.get(), 200, 200, true);
    input::release(form.get(), 200, 200);
    EXPECT_FALSE(a->Down());
    // Three clicks on B give three entries: the second one raised OnClick although the button's
    // state did not change.
    EXPECT_EQ(l.log, (EventLog{"click B", "click B", "click B"}));
}

TEST(Timers, TickWhileEnabledOnTheEventLoop) {
    Listener l;
    Owned<TForm> form = makeForm();
    auto* timer = new TTimer(form.get());
    timer->SetInterval(10);
    timer->OnTimer = MethodOf<&Listener::timer>(&l);
    QElapsedTimer clock;
    clock.start();
    // qWait() runs the event loop, which the timer needs to tick. The five-second bound ends the
    // loop if no ticks come.
    while (l.ticks < 2 && clock.elapsed() < 5000) {
        QTest::qWait(5);
    }
    EXPECT_GE(l.ticks, 2);
    timer->SetEnabled(false);
    const int ticks = l.ticks;
    // Four intervals pass here, enough for a timer that was still running to show itself.
    QTest::qWait(40);
    EXPECT_EQ(l.ticks, ticks);
}

TEST(ScrollBars, ScrollAsksTheHandlerAndChangeFollowsEveryMove) {
    Listener l;
    Owned<TForm> form = makeForm();
    auto* bar = make<TScrollBar>(form.get(), form.get(), "Bar", 0, 0, 200, 16);
    bar->SetParams(0, 0, 100);
    bar->OnChange = MethodOf<&Listener::change>(&l);
    bar->OnScroll = MethodOf<&Listener::scroll>(&l);
    bar->SetPosition(5); // from code: OnChange only
    bar->SetSmallChange(1);
    // The line step proposes 5 + 1 = 6, which the log records. The handler adds 10, so the bar
    // ends at 16.
    bar->Perform(CN_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(bar->Position(), 16);
    // For a thumb request the high word carries the position. The handler leaves 40 as it is,
    // because it adds 10 for scLineDown alone.
    bar->Perform(CN_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40), 0);
    EXPECT_EQ(bar->Position(), 40);
    // OnScroll comes before OnChange in each request, since the handler may still alter the
    // position. The first entry has no scroll before it because it came from SetPosition().
    EXPECT_EQ(l.log,
              (EventLog{"change Bar", "scroll 1 6", "change Bar", "scroll 5 40", "change Bar"}));
}

TEST(PaintBoxes, PaintThroughOnPaintWhenInvalidated) {
    Listener l;
    Owned<TForm> form = makeForm();
    auto* box = new TPaintBox(form.get());
    box->SetName("Box");
    box->SetBounds(10, 10, 50, 50);
    box->SetParent(form.get());
    box->OnPaint = MethodOf<&Listener::paint>(&l);
    form->Show();
    form->Update();
    // Showing the form may already have painted the box, so the log is emptied to count just the
    // paint that Invalidate() causes.
    l.log.clear();
    box->Invalidate();
    box->Update();
    EXPECT_EQ(l.log, (EventLog{"paint Box"}));
    // Nothing invalid: no paint.
    form->Update();
    EXPECT_EQ(l.log.size(), 1U);
}

TEST(ScrollBoxes, ScrollChildrenIntoView) {
    Owned<TForm> form = makeForm();
    auto* box = make<TScrollBox>(form.get(), form.get(), "Box", 0, 0, 200, 100);
    // The panel spans y 300 to 320 in a box 100 high, so it starts out of sight and forces a
    // vertical range.
    auto* far = make<TPanel>(box, form.get(), "Far", 10, 300, 50, 20);
    form->Show();
    // The range comes from the children (Range itself stays as designed).
    EXPECT_TRUE(box->scrollBarVisible(SB_VERT));
    EXPECT_EQ(box->VertScrollBar()->Range(), 0);
    box->ScrollInView(far);
    EXPECT_GT(box->VertScrollBar()->Position(), 0);
    // Top() is measured from the scrolled origin, so a panel in view lies between 0 and the client
    // height.
    EXPECT_GE(far->Top(), 0);
    EXPECT_LE(far->Top() + far->Height(), box->ClientHeight());
}

// A request of the control's own scroll bar, as the bar sends it.
void scrollRequest(TWinControl* control, Cardinal message, int code, int pos = 0) {
    // The low word holds the request code and the high word the thumb position, which matters for
    // the two thumb codes.
    control->Perform(message, MAKEWPARAM(code, pos), 0);
}

TEST(ScrollRequests, MoveTheFirstShownRowOfListsAndTrees) {
    Owned<TForm> form = makeForm();
    auto* list = make<TListBox>(form.get(), form.get(), "List", 0, 0, 150, 100);
    auto* tree = make<TTreeView>(form.get(), form.get(), "Tree", 200, 0, 150, 100);
    for (int i = 0; i < 40; ++i) {
        list->Items()->Add(IntToStr(i));
        tree->Items()->Add(nullptr, IntToStr(i));
    }
    form->Show();
    struct Target {
        TWinControl* control;
        std::function<int()> top;
        int page;
    };
    // Built after the form is shown, because the page sizes come from the controls' real client
    // areas. The top row is a function, so it is read afresh after every step.
    const std::vector<Target> targets{
        {list, [&] { return list->TopIndex(); }, list->ClientHeight() / list->ItemHeight()},
        {tree, [&] { return tree->TopItem()->AbsoluteIndex(); }, tree->VisibleCount()},
    };
    for (const Target& target : targets) {
        SCOPED_TRACE(target.control->Name());
        ASSERT_GT(target.page, 1);
        // The largest top row still fills the page: with 6 rows shown, 40 - 6 = 34.
        const int last = 40 - target.page;
        struct Step {
            int code;
            int pos;
            int top;
        };
        // The steps run in order and each starts from the row where the last one ended. With a
        // page of 6 the top rows are 1, 7, 6, 7, 7, 34, 34, 3, 0, 34, 0. The second line down
        // stops at the end, and the page up from 3 stops at 0 instead of going negative.
        const Step steps[] = {
            {SB_LINEDOWN, 0, 1},
            {SB_PAGEDOWN, 0, 1 + target.page},
            {SB_LINEUP, 0, target.page},
            {SB_THUMBTRACK, 7, 7},
            {SB_ENDSCROLL, 0, 7},
            {SB_BOTTOM, 0, last},
            {SB_LINEDOWN, 0, last},
            {SB_THUMBPOSITION, 3, 3},
            {SB_PAGEUP, 0, 0},
            {SB_BOTTOM, 0, last},
            {SB_TOP, 0, 0},
        };
        for (const Step& step : steps) {
            scrollRequest(target.control, WM_VSCROLL, step.code, step.pos);
            EXPECT_EQ(target.top(), step.top) << "code " << step.code;
        }
    }
}

TEST(ScrollRequests, AScrollBoxFollowsTheDraggedThumbOnlyWithTracking) {
    Owned<TForm> form = makeForm();
    auto* box = make<TScrollBox>(form.get(), form.get(), "Box", 0, 0, 200, 100);
    make<TPanel>(box, form.get(), "Far", 10, 300, 50, 20);
    form->Show();
    TControlScrollBar* bar = box->VertScrollBar();
    // Without tracking, a drag in progress leaves the position at 0, and the final thumb position
    // is what moves the box.
    bar->SetTracking(false);
    scrollRequest(box, WM_VSCROLL, SB_THUMBTRACK, 50);
    EXPECT_EQ(bar->Position(), 0);
    scrollRequest(box, WM_VSCROLL, SB_THUMBPOSITION, 50);
    EXPECT_EQ(bar->Position(), 50);
    bar->SetTracking(true);
    scrollRequest(box, WM_VSCROLL, SB_THUMBTRACK, 60);
    EXPECT_EQ(bar->Position(), 60);
    // Position 60 is less than a page from the start, so the step up is cut off at 0. That makes
    // the next line step equal to exactly one increment.
    scrollRequest(box, WM_VSCROLL, SB_PAGEUP);
    EXPECT_EQ(bar->Position(), 0);
    scrollRequest(box, WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(bar->Position(), bar->Increment());
}

TEST(ListViews, ARightClickSelectsTheItemBeforeThePopupOpens) {
    Owned<TForm> form = makeForm();
    auto* list = make<TListView>(form.get(), form.get(), "List", 0, 0, 200, 150);
    list->SetViewStyle(vsReport);
    list->SetRowSelect(true);
    list->Columns()->Add()->SetWidth(150);
    for (const char* caption : {"one", "two"}) {
        list->Items()->Add()->SetCaption(caption);
    }
    auto* menu = new TPopupMenu(form.get());
    list->SetPopupMenu(menu);
    form->Show();
    std::vector<std::string> seen;
    // The responder takes the place of the open menu and notes the selection at that moment.
    // Returning nullptr chooses no item.
    TPopupResponder previous = SetPopupResponder([&](TPopupMenu*, TPoint) -> TMenuItem* {
        seen.push_back(list->Selected() != nullptr ? list->Selected()->Caption() : "nil");
        return nullptr;
    });
    // The row's place is asked from the list, since the header and row height decide where the
    // second item lies.
    const TRect second = list->Items()->Item(1)->DisplayRect(drBounds);
    input::click(list, 20, second.Top + 2, input::Button::Right);
    // The lambda refers to local variables, so the earlier responder has to be back before they go
    // out of scope.
    SetPopupResponder(previous);
    // A single "two" shows that the popup was asked for once and that the selection had already
    // moved by then.
    EXPECT_EQ(seen, (std::vector<std::string>{"two"}));
}

} // namespace
