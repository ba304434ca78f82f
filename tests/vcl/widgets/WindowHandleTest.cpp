#include "TestForms.h"
#include "vcl/core/ClassRecord.h"
#include "vcl/widgets/ListBox.h"
#include "vcl/widgets/ListView.h"
#include "vcl/widgets/Panel.h"
#include "vcl/widgets/WindowPaint.h"
#include "vcl/widgets/WindowProperties.h"

#include <gtest/gtest.h>

namespace {

TProbeControl* addProbe(TForm* form) {
    return addControl<TProbeControl>(form, "Probe", 10, 10, 120, 100);
}

TEST(WindowPaint, ThePendingRectangleIsReadDroppedAndNarrowed) {
    Owned<TForm> form = makeBorderlessForm(300, 200);
    TProbeControl* probe = addProbe(form.get());
    form->Show();
    processEvents();
    const HWND wnd = probe->Handle();
    TRect pending{1, 1, 1, 1};
    EXPECT_FALSE(GetUpdateRect(wnd, &pending, false));
    EXPECT_EQ(pending, TRect{});

    // Two rows invalid: the rectangle around both is pending until the window paints.
    const TRect row1 = Rect(0, 14, 120, 28);
    const TRect row4 = Rect(0, 56, 120, 70);
    InvalidateRect(wnd, &row1, false);
    InvalidateRect(wnd, &row4, false);
    ASSERT_TRUE(GetUpdateRect(wnd, &pending, false));
    EXPECT_EQ(pending, Rect(0, 14, 120, 70));
    // Dropping the whole client area leaves nothing to paint, and nothing is painted.
    const int before = probe->paints;
    ValidateRect(wnd, nullptr);
    EXPECT_FALSE(GetUpdateRect(wnd, nullptr, false));
    processEvents();
    EXPECT_EQ(probe->paints, before);
    // Invalidating one row again paints only once, when asked.
    InvalidateRect(wnd, &row4, false);
    ASSERT_TRUE(GetUpdateRect(wnd, &pending, false));
    EXPECT_EQ(pending, row4);
    EXPECT_TRUE(UpdateWindow(wnd));
    EXPECT_FALSE(GetUpdateRect(wnd, nullptr, false));
    EXPECT_EQ(probe->paints, before + 1);
    // A nil rectangle is the whole client area; the event loop paints what is pending.
    InvalidateRect(wnd, nullptr, true);
    ASSERT_TRUE(GetUpdateRect(wnd, &pending, false));
    EXPECT_EQ(pending, probe->ClientRect());
    processEvents();
    EXPECT_FALSE(GetUpdateRect(wnd, nullptr, false));
    EXPECT_EQ(probe->paints, before + 2);
    // No window, nothing to do.
    EXPECT_FALSE(InvalidateRect(nullptr, nullptr, true));
    EXPECT_FALSE(GetUpdateRect(nullptr, &pending, false));
}

TEST(WindowClasses, AWindowsClassNameIsItsControlsClassName) {
    Owned<TForm> form = makeBorderlessForm(300, 200);
    const TClass madeAtRunTime =
        TClassRecord::createClass("TScrollFrameX", TProbeControl::classRecord(), 0, "X");
    struct Case {
        const char* expected;
        TWinControl* control;
    };
    const Case cases[] = {
        {"TForm", form.get()},
        {"TListView", new TListView(form.get())},
        {"TListBox", new TListBox(form.get())},
        {"TPanel", new TPanel(form.get())},
        {"TProbeControl", new TProbeControl(form.get())},
        {"TScrollFrameX", static_cast<TWinControl*>(madeAtRunTime->Create(form.get()))},
    };
    for (const Case& c : cases) {
        if (c.control != form.get()) {
            c.control->SetParent(form.get());
        }
        EXPECT_EQ(GetClassName(c.control->Handle()), c.expected);
    }
    EXPECT_EQ(GetClassName(nullptr), "");
}

TEST(WindowClasses, NamedValuesStayWithTheWindow) {
    Owned<TForm> form = makeBorderlessForm(300, 200);
    TProbeControl* probe = addProbe(form.get());
    const HWND wnd = probe->Handle();
    EXPECT_EQ(GetProp(wnd, "MerelDRInit"), 0);
    EXPECT_TRUE(SetProp(wnd, "MerelDRInit", 1));
    EXPECT_TRUE(SetProp(wnd, "MerelLastWidth", 640));
    // Names compare without case; a value may be replaced.
    EXPECT_EQ(GetProp(wnd, "merelDRinit"), 1);
    EXPECT_TRUE(SetProp(wnd, "MerelLastWidth", -12));
    EXPECT_EQ(GetProp(wnd, "MerelLastWidth"), -12);
    // Another window has its own.
    EXPECT_EQ(GetProp(form->Handle(), "MerelDRInit"), 0);
    EXPECT_EQ(RemoveProp(wnd, "MerelDRInit"), 1);
    EXPECT_EQ(GetProp(wnd, "MerelDRInit"), 0);
    EXPECT_EQ(RemoveProp(wnd, "MerelDRInit"), 0);
    EXPECT_FALSE(SetProp(nullptr, "MerelDRInit", 1));
    // A window made anew has none.
    probe->RecreateWnd();
    EXPECT_EQ(GetProp(probe->Handle(), "MerelLastWidth"), 0);
}

} // namespace
