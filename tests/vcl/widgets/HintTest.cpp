/*
 * Tests the whole way of a hint: the mouse rests on a control, a timer fires, the control and
 * OnShowHint may refuse or change the hint, and a window shows it until time or input ends it.
 * HintForm supplies two controls with hints and routes OnShowHint to a ShowHintHandler, which
 * records what it was offered. HintSettings removes the pauses and later restores the
 * application's settings, which all tests share. After each simulated move, settle lets the timer
 * and the loop do their work before anything is checked. Further tests cover the hint window
 * alone, the two parts of a hint text and the hints of actions.
 */
#include "TestForms.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/ApplicationEvents.h"
#include "vcl/widgets/HintWindow.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/SystemMetrics.h"

#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <climits>
#include <gtest/gtest.h>

namespace {

// A hint window class of a program's own: its font and its painting.
class THintWindowProbe : public THintWindow {
    VCL_CLASS(THintWindowProbe, THintWindow)
public:
    explicit THintWindowProbe(TComponent* AOwner) : THintWindow(AOwner) {
        // Set in the constructor, so the font is already in place when the window measures its
        // first text.
        Canvas()->Font()->SetName("MS UI Gothic");
    }
    // Static because the application creates the window from its class record; the test resets the
    // count before it starts.
    static inline int paints = 0;

protected:
    void Paint() override {
        ++paints;
        THintWindow::Paint();
    }
};

// A control that refuses its hint through CM_HINTSHOW while asked to.
class THintRefuser : public TProbeControl {
    VCL_CLASS(THintRefuser, TProbeControl)
public:
    using TProbeControl::TProbeControl;
    bool refuse = false;

protected:
    // A result of 1 refuses the hint and 0 lets it go on to OnShowHint.
    void CMHintShow(TMessage& Message) { Message.Result = refuse ? 1 : 0; }
};

} // namespace

VCL_PUBLISH(THintWindowProbe, "HintTest") {}
VCL_PUBLISH(THintRefuser, "HintTest") {
    // Connects the message number with the method; without this entry CMHintShow would not be
    // called.
    VCL_MESSAGE(CM_HINTSHOW, CMHintShow);
}

namespace {

// Restores the application's hint settings a test changed.
struct HintSettings {
    // The tests declare this ahead of HintForm, so the form is destroyed first and the settings
    // are restored after it.
    HintSettings() {
        Application->SetHintPause(0);
        Application->SetHintShortPause(0);
    }
    ~HintSettings() {
        // Ends a running hint before the pauses and the window class change under it.
        Application->CancelHint();
        Application->SetShowHint(true);
        Application->SetHintPause(500);
        Application->SetHintShortPause(50);
        Application->SetHintHidePause(2500);
        Application->SetHintWindowClass(THintWindow::classRecord());
        Application->OnShowHint = nullptr;
        Application->OnHint = nullptr;
    }
};

// What OnShowHint saw, and what it does with the hint.
struct ShowHintHandler : TObject {
    void showHint(String& HintStr, bool& CanShow, THintInfo& HintInfo) {
        ++calls;
        // The values are recorded before anything is changed, so a test sees what the application
        // offered and not what the handler made of it.
        seen = HintInfo;
        seenStr = HintStr;
        if (replaceWith) {
            HintStr = replaceWith;
        }
        if (refuse) {
            CanShow = false;
        }
        // An area whose Right is 0 counts as not set, and the one offered by the application
        // stays.
        if (cursorRect.Right > 0) {
            HintInfo.CursorRect = cursorRect;
        }
        // Written on every call; 0 asks for no repeat.
        HintInfo.ReshowTimeout = reshow;
    }
    int calls = 0;
    THintInfo seen;
    String seenStr;
    const char* replaceWith = nullptr;
    bool refuse = false;
    TRect cursorRect;
    int reshow = 0;
};

struct HintForm {
    Owned<TForm> form{TForm::Create(nullptr, TCreateNew{})};
    THintRefuser* probe = nullptr;
    TProbeControl* other = nullptr;
    TApplicationEvents* events = nullptr;
    ShowHintHandler handler;

    HintForm() {
        form->SetName("HintForm");
        form->SetBounds(100, 100, 300, 200);
        // The controls take this setting from the form unless they are given their own.
        form->SetShowHint(true);
        probe = new THintRefuser(form.get());
        probe->SetName("Probe");
        probe->SetParent(form.get());
        // The probe covers 10 to 110 across and 10 to 50 down, the other control the same width
        // from 100 to 140. The point (250, 150) lies on neither and serves as bare form.
        probe->SetBounds(10, 10, 100, 40);
        probe->SetHint("Short text|The long text");
        other = new TProbeControl(form.get());
        other->SetName("Other");
        other->SetParent(form.get());
        other->SetBounds(10, 100, 100, 40);
        other->SetHint("Other hint");
        // The form owns this component, so the route to the handler goes away with the form.
        events = new TApplicationEvents(form.get());
        events->OnShowHint = MethodOf<&ShowHintHandler::showHint>(&handler);
        form->Show();
    }
};

bool hintShowing() {
    // There may be no hint window at all yet, so the pointer is checked first.
    return Application->hintWindow() != nullptr && Application->hintWindow()->hintShowing();
}

// The hint timer runs with no pause; the loop delivers it.
void settle() {
    // Several short rounds, because one turn of the loop may only start a timer that a later turn
    // delivers.
    for (int i = 0; i < 3; ++i) {
        processEvents();
        QTest::qWait(1);
    }
}

TEST(Hints, TheShortPartShowsBelowTheCursorInAWindowOfTheHintWindowClass) {
    HintSettings settings;
    HintForm f;
    Application->SetHintWindowClass(THintWindowProbe::classRecord());
    Application->SetHintHidePause(INT_MAX);
    THintWindowProbe::paints = 0;
    // The window has to show this text, while seenStr keeps the control's own short part.
    f.handler.replaceWith = "Shown text";
    input::move(f.probe, 20, 15);
    settle();
    ASSERT_TRUE(hintShowing());
    THintWindow* hint = Application->hintWindow();
    EXPECT_EQ(hint->ClassType(), THintWindowProbe::classRecord());
    EXPECT_EQ(hint->Caption(), "Shown text");
    EXPECT_EQ(hint->Color(), Application->HintColor());
    EXPECT_GT(THintWindowProbe::paints, 0);

    // What OnShowHint was told.
    EXPECT_EQ(f.handler.seenStr, "Short text");
    EXPECT_EQ(f.handler.seen.HintControl, f.probe);
    // Unless the handler narrows it, the hint holds for the whole client area of the control.
    EXPECT_EQ(f.handler.seen.CursorRect, f.probe->ClientRect());
    EXPECT_EQ(f.handler.seen.CursorPos, Point(20, 15));
    EXPECT_EQ(f.handler.seen.HideTimeout, INT_MAX);
    EXPECT_EQ(f.handler.seen.HintWindowClass, THintWindowProbe::classRecord());
    EXPECT_EQ(f.handler.seen.HintMaxWidth, Screen->Width());
    const TPoint cursor = f.probe->ClientToScreen(Point(20, 15));
    // The hint starts at the cursor's column and one cursor height below it, so the pointer does
    // not cover the text.
    EXPECT_EQ(f.handler.seen.HintPos, Point(cursor.X, cursor.Y + GetCursorHeightMargin()));
    EXPECT_EQ(GetCursorHeightMargin(), GetSystemMetrics(SM_CYCURSOR));

    // Where and how big: the text's extent and the margins, below the cursor.
    const TRect extent = hint->CalcHintRect(Screen->Width(), "Shown text", nullptr);
    // The shown window is 4 pixels higher than the rectangle CalcHintRect returns; the width stays
    // the same.
    EXPECT_EQ(hint->BoundsRect(), Bounds(cursor.X, cursor.Y + GetCursorHeightMargin(),
                                         extent.Width(), extent.Height() + 4));
    // The hint window never hides by itself with the largest hide pause.
    settle();
    EXPECT_TRUE(hintShowing());
    // Moving inside the control keeps the hint; the other control gets its own.
    input::move(f.probe, 30, 20);
    settle();
    // The point (30, 20) is still inside the area of the shown hint, so OnShowHint is not asked
    // again.
    EXPECT_EQ(f.handler.calls, 1);
    // With no replacement the next hint keeps the text of its own control.
    f.handler.replaceWith = nullptr;
    input::move(f.other, 5, 5);
    settle();
    EXPECT_EQ(f.handler.calls, 2);
    EXPECT_EQ(hint->Caption(), "Other hint");
    EXPECT_EQ(Application->Hint(), "Other hint");
}

TEST(Hints, NoHintShowsWhereNothingAllowsIt) {
    struct Case {
        const char* name;
        std::function<void(HintForm&)> arrange;
    };
    const Case cases[] = {
        {"the control and its form show no hints",
         [](HintForm& f) {
             // Both steps are needed: the form turns hints off, and the probe follows its form
             // instead of a value of its own.
             f.form->SetShowHint(false);
             f.probe->SetParentShowHint(true);
         }},
        {"the application shows no hints", [](HintForm&) { Application->SetShowHint(false); }},
        {"OnShowHint refuses", [](HintForm& f) { f.handler.refuse = true; }},
        {"the control refuses CM_HINTSHOW", [](HintForm& f) { f.probe->refuse = true; }},
        {"the hint is empty", [](HintForm& f) { f.probe->SetHint(""); }},
        {"a control holds the mouse capture", [](HintForm& f) { f.other->SetMouseCapture(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each round, so a refusal or a switched-off application does not carry over
        // into the next case.
        HintSettings settings;
        HintForm f;
        c.arrange(f);
        input::move(f.probe, 20, 15);
        settle();
        EXPECT_FALSE(hintShowing());
        // Gives back the capture that the last case took, before the form is destroyed.
        f.other->SetMouseCapture(false);
    }
}

TEST(Hints, AShownHintEndsAfterTheHidePauseOrOnInput) {
    struct Case {
        const char* name;
        int hidePause;
        std::function<void(HintForm&)> act;
        bool showing;
    };
    const Case cases[] = {
        {"no hide pause", 0, [](HintForm&) {}, false},
        {"the largest hide pause", INT_MAX, [](HintForm&) {}, true},
        {"a key", INT_MAX, [](HintForm& f) { input::key(f.probe, Qt::Key_A, "a"); }, false},
        {"a click", INT_MAX, [](HintForm& f) { input::click(f.probe, 20, 15); }, false},
        {"the wheel", INT_MAX, [](HintForm& f) { input::wheel(f.probe, 120); }, false},
        {"HideHint", INT_MAX, [](HintForm&) { Application->HideHint(); }, false},
        {"leaving the control's window", INT_MAX,
         [](HintForm& f) {
             // The event is sent straight to the widget, as a simulated move inside the form would
             // not take the pointer out of its window.
             QEvent leave(QEvent::Leave);
             QApplication::sendEvent(f.probe->widget(), &leave);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HintSettings settings;
        HintForm f;
        Application->SetHintHidePause(c.hidePause);
        input::move(f.probe, 20, 15);
        processEvents();
        QTest::qWait(1);
        processEvents();
        // With a pause of 0 the hint may already be gone, so its presence is only required in the
        // other cases. There it proves that the action ended the hint and not that none was shown.
        if (c.hidePause > 0) {
            ASSERT_TRUE(hintShowing());
        }
        c.act(f);
        settle();
        EXPECT_EQ(hintShowing(), c.showing);
    }
}

TEST(Hints, OnShowHintSetsTheAreaTheHintHoldsAndAskesAgainAfterTheReshowTime) {
    HintSettings settings;
    HintForm f;
    Application->SetHintHidePause(INT_MAX);
    // One hint per half of the control, as lists give one per line.
    f.handler.cursorRect = Rect(0, 0, 100, 20);
    input::move(f.probe, 20, 5);
    settle();
    ASSERT_TRUE(hintShowing());
    input::move(f.probe, 25, 10);
    settle();
    EXPECT_EQ(f.handler.calls, 1);
    input::move(f.probe, 25, 30);
    settle();
    EXPECT_EQ(f.handler.calls, 2);
    EXPECT_EQ(f.handler.seen.CursorPos, Point(25, 30));

    f.handler.reshow = 1;
    // Another point outside the area brings a call that takes the new reshow time of 1
    // millisecond. From then on the calls repeat without any movement, so the count passes 4.
    input::move(f.probe, 25, 35);
    settle();
    QTest::qWait(20);
    settle();
    EXPECT_GT(f.handler.calls, 4);
    EXPECT_TRUE(hintShowing());
}

TEST(Hints, TheHintWindowClassMustBeAHintWindow) {
    HintSettings settings;
    EXPECT_THROW(Application->SetHintWindowClass(TForm::classRecord()), EInvalidCast);
    EXPECT_THROW(Application->SetHintWindowClass(nullptr), EInvalidCast);
    // The refused calls leave the earlier class in place.
    EXPECT_EQ(Application->HintWindowClass(), THintWindow::classRecord());
}

TEST(Hints, AHintWindowIsATipThatTakesNoInputAndSizesToItsText) {
    Owned<THintWindow> hint(new THintWindow(nullptr));
    const TRect one = hint->CalcHintRect(400, "Two words", nullptr);
    // The rectangle starts at 0, 0 and adds 6 pixels to the width of the text and 2 to its height.
    EXPECT_EQ(one, Rect(0, 0, hint->Canvas()->TextWidth("Two words") + 6,
                        hint->Canvas()->TextHeight("Two words") + 2));
    // Lines break to the width.
    const TRect two = hint->CalcHintRect(hint->Canvas()->TextWidth("Two") + 2, "Two Two", nullptr);
    // The width given holds one word, so the text takes two lines, while the 2 extra pixels are
    // added once.
    EXPECT_EQ(two.Height(), 2 * hint->Canvas()->TextHeight("Two") + 2);

    // Shown at the rectangle, kept inside the screen.
    hint->ActivateHint(Bounds(10, 20, one.Width(), one.Height()), "Two words");
    // ActivateHint adds 4 to the height it is given, as with a hint shown by the application.
    EXPECT_EQ(hint->BoundsRect(), Bounds(10, 20, one.Width(), one.Height() + 4));
    hint->ActivateHint(Bounds(Screen->Width() - 5, Screen->Height() - 5, 50, 20), "Two words");
    // The window asked for is 50 by 20 and becomes 50 by 24, so it is moved back until its right
    // and bottom edges meet those of the screen.
    EXPECT_EQ(hint->BoundsRect(), Bounds(Screen->Width() - 50, Screen->Height() - 24, 50, 24));
    QWidget* window = hint->widget();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowType(), Qt::ToolTip);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Together with the next two flags this keeps the focus and the mouse with the form below, so
    // a hint that appears does not disturb the control it belongs to.
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(hint->ClientInsets(), (TRect{1, 1, 1, 1}));

    // The text on the hint colour inside a raised edge.
    processEvents();
    const QImage image = window->grab().toImage();
    // Three pixels in from the corner is inside the one-pixel edge and clear of the text.
    const QColor background = image.pixelColor(image.width() - 3, image.height() - 3);
    EXPECT_EQ(ColorToRGB(clInfoBk), RGB(background.red(), background.green(), background.blue()));
    // A raised edge is light at the top left and dark at the bottom right, so the two corners must
    // differ.
    EXPECT_NE(image.pixelColor(0, 0), image.pixelColor(image.width() - 1, image.height() - 1));
    bool text = false;
    // Starts 3 pixels in so that the edge is not taken for text, and stops at the first pixel that
    // differs from the background.
    for (int x = 3; x < image.width() - 3 && !text; ++x) {
        for (int y = 3; y < image.height() - 3 && !text; ++y) {
            text = image.pixelColor(x, y) != background;
        }
    }
    EXPECT_TRUE(text);

    // A new caption outside ActivateHint sizes it to the text.
    hint->SetCaption("Wide caption text");
    // The same 6 pixels as in CalcHintRect, without the extra that ActivateHint adds to the
    // height.
    EXPECT_EQ(hint->Width(), hint->Canvas()->TextWidth("Wide caption text") + 6);
    // Destroys the window, so the widget pointer taken above is no longer valid after this line.
    hint->ReleaseHandle();
    EXPECT_FALSE(hint->HandleAllocated());
    EXPECT_FALSE(hint->hintShowing());
}

TEST(Hints, TheShortPartIsBeforeTheBarAndTheLongPartAfterIt) {
    struct Case {
        const char* hint;
        const char* shortPart;
        const char* longPart;
    };
    // The first bar divides the text, so "a|b|c" gives "a" and "b|c". Without a bar both parts are
    // the whole text, and a bar at either end leaves that side empty.
    const Case cases[] = {
        {"Open|Open a project", "Open", "Open a project"},
        {"No bar", "No bar", "No bar"},
        {"|Only long", "", "Only long"},
        {"Only short|", "Only short", ""},
        {"a|b|c", "a", "b|c"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        EXPECT_EQ(GetShortHint(c.hint), c.shortPart);
        EXPECT_EQ(GetLongHint(c.hint), c.longPart);
    }
}

TEST(Hints, ActionHintsReachOnHintFromControlsAndMenuItems) {
    HintSettings settings;
    HintForm f;
    struct Hints : TObject {
        void hint(TObject*) { seen.push_back(Application->Hint()); }
        std::vector<String> seen;
    } hints;
    f.events->OnHint = MethodOf<&Hints::hint>(&hints);
    auto* list = new TActionList(f.form.get());
    auto* action = new TAction(f.form.get());
    action->SetActionList(list);
    action->SetCaption("Save");
    action->SetHint("Save|Save the project");
    // Replaces the control's "Other hint" with the hint of the action, which the menu item gets in
    // the same way.
    f.other->SetAction(action);
    auto* menu = new TMainMenu(f.form.get());
    auto* file = new TMenuItem(f.form.get());
    file->SetCaption("File");
    menu->Items()->Add(file);
    auto* save = new TMenuItem(f.form.get());
    save->SetAction(action);
    file->Add(save);
    f.form->SetMenu(menu);
    EXPECT_EQ(save->Hint(), "Save|Save the project");

    input::move(f.other, 5, 5);
    // Bare form without a hint, which gives the first empty entry.
    input::move(f.form.get(), 250, 150);
    QMenuBar* bar = f.form->widget()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QAction* fileAction = bar->actions().at(0);
    // The menu is opened through the real menu bar, so the hint has to travel from the Qt menu
    // back to the menu item.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileAction).center());
    QMenu* popup = fileAction->menu();
    ASSERT_TRUE(popup->isVisible());
    // Opening by mouse need not select an item; the Down key moves to Save and so publishes its
    // hint.
    QTest::keyClick(popup, Qt::Key_Down);
    processEvents();
    popup->close();
    // Leaving the program's windows leaves no hint.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f.form->widget(), &leave);
    // The entries are the long part from the control, nothing over the bare form, the long part
    // again from the menu item, and nothing once the menu is closed and the pointer has left.
    EXPECT_EQ(hints.seen, (std::vector<String>{"Save the project", "", "Save the project", ""}));
}

} // namespace
