/*
 * Checks the base form of the dialogs: what its resource gives it, how F1 clicks a component named
 * ButtonHelp, and when a context-menu request opens the form's popup menu. The F1 tests send the
 * key or execute the form's action directly, and read the result from click counters. The menu
 * tests share a fixture whose responder records the menus, so a test places the mouse, sends a
 * request and counts what was recorded.
 */
#include "foundation/VekBase.h"

#include "OwnedObject.h"
#include "VekBaseTestForms.h"
#include "vcl/core/Exceptions.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Screen.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>

namespace {

/** F1 pressed and released in the control's window. */
void pressF1(TWinControl* control) {
    // The window has to exist before widget() is used. sendEvent delivers before it returns, so
    // callers can read the click counters at once.
    control->HandleNeeded();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(control->widget(), &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(control->widget(), &up);
}

TEST(VekBase, TheFormComesFromItsResource) {
    Owned<TFormVekBase> form(TFormVekBase::Create(nullptr));
    EXPECT_EQ(form->ClientWidth(), 279);
    EXPECT_EQ(form->ClientHeight(), 181);
    EXPECT_EQ(form->Color(), clBtnFace);
    EXPECT_EQ(form->Font()->Name(), "Verdana");
    // A negative height is the character height in pixels: 12 pixels at 96 dots an inch are 12 *
    // 72 / 96 = 9 points, the size checked next.
    EXPECT_EQ(form->Font()->Height(), -12);
    EXPECT_EQ(form->Font()->Size(), 9);
    EXPECT_EQ(form->Font()->Charset(), GB2312_CHARSET);
    EXPECT_FALSE(form->Scaled());
    EXPECT_FALSE(form->AutoScroll());
    ASSERT_NE(form->ActionList0, nullptr);
    ASSERT_NE(form->ActionF1, nullptr);
    EXPECT_EQ(form->ActionF1->ActionList(), form->ActionList0);
    EXPECT_EQ(form->ActionF1->ShortCut(), 112);
    EXPECT_TRUE(form->ActionF1->OnExecute);
}

TEST(VekBase, F1ClicksAnEnabledHelpButton) {
    Owned<TFormHelpDialog> form(TFormHelpDialog::Create(nullptr));
    form->Show();
    pressF1(form->ButtonOk);
    EXPECT_EQ(form->helpClicks, 1);
    form->ActionF1->Execute();
    EXPECT_EQ(form->helpClicks, 2);

    // A disabled help button is not clicked.
    form->ButtonHelp->SetEnabled(false);
    pressF1(form->ButtonOk);
    form->ActionF1->Execute();
    EXPECT_EQ(form->helpClicks, 2);
}

TEST(VekBase, F1DoesNothingWithoutAHelpButton) {
    Owned<TFormPlainDialog> plain(TFormPlainDialog::Create(nullptr));
    EXPECT_NO_THROW(plain->ActionF1->Execute());

    // The name must match exactly.
    Owned<TFormOddHelpDialog> odd(TFormOddHelpDialog::Create(nullptr));
    int clicks = 0;
    struct Counter : TObject {
        int* clicks;
        void click(TObject*) { ++*clicks; }
    } counter;
    counter.clicks = &clicks;
    odd->buttonhelp->OnClick = MethodOf<&Counter::click>(&counter);
    odd->ActionF1->Execute();
    EXPECT_EQ(clicks, 0);
}

TEST(VekBase, AHelpButtonThatIsNoButtonIsAnInvalidCast) {
    Owned<TFormPlainDialog> form(TFormPlainDialog::Create(nullptr));
    // The panel gets the form as its owner, which lets a search by name among the form's
    // components find it.
    TPanel* panel = TPanel::Create(form.get());
    panel->SetName("ButtonHelp");
    EXPECT_THROW(form->ActionF1->Execute(), EInvalidCast);
}

// Context-menu requests on a form with a popup menu whose panels have none of their own.
class ContextMenu : public testing::Test {
protected:
    void SetUp() override {
        form.reset(TFormMenuDialog::Create(nullptr));
        form->SetBounds(40, 40, 300, 220);
        form->Show();
        // The lambda holds this, so it must not stay installed past the fixture; TearDown puts the
        // previous responder back.
        previous = SetPopupResponder([this](TPopupMenu* menu, TPoint) {
            popups.push_back(menu);
            return nullptr;
        });
    }
    void TearDown() override { SetPopupResponder(previous); }

    /** Puts the mouse cursor in the middle of the control. */
    void hover(TControl* control) {
        Mouse->SetCursorPos(control->ClientToScreen(Point(60, 60)));
        // A fatal assertion in a helper leaves only the helper: the calling test goes on after a
        // failure here.
        ASSERT_EQ(Mouse->CursorPos(), control->ClientToScreen(Point(60, 60)));
    }

    /** The context-menu key in the control's window. */
    void menuKey(TWinControl* control) {
        QWidget* widget = reinterpret_cast<QWidget*>(control->Handle());
        // The event carries the window's corner, not the mouse position, so the tests can tell
        // that the place of the mouse decides.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(0, 0),
                                widget->mapToGlobal(QPoint(0, 0)));
        QApplication::sendEvent(widget, &event);
    }

    /** The request the right mouse button makes when released over the control. */
    void rightClick(TWinControl* control) {
        const TPoint screen = control->ClientToScreen(Point(60, 60));
        // The mouse is not moved here, so callers hover first. The screen point travels packed, X
        // in the low word and Y in the high word.
        control->Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control->Handle()),
                         MAKELPARAM(screen.X, screen.Y));
    }

    Owned<TFormMenuDialog> form;
    std::vector<TPopupMenu*> popups;
    TPopupResponder previous;
};

TEST_F(ContextMenu, OpensForTheControlUnderTheMouse) {
    hover(form->PanelLeft);
    menuKey(form->PanelLeft);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], form->PopupMenu1);
    rightClick(form->PanelLeft);
    EXPECT_EQ(popups.size(), 2u);
}

TEST_F(ContextMenu, TheKeyOverAnotherControlOpensNothing) {
    hover(form->PanelRight);
    menuKey(form->PanelLeft);
    EXPECT_TRUE(popups.empty());
    // A request naming a window that is no control of the form opens nothing either.
    hover(form->PanelLeft);
    const TPoint screen = form->PanelLeft->ClientToScreen(Point(60, 60));
    // The mouse and the coordinates both lie on PanelLeft, so the position gives no cause to
    // refuse; the window is what is foreign.
    QWidget inner;
    const LRESULT answer = form->Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(&inner),
                                         MAKELPARAM(screen.X, screen.Y));
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(popups.empty());
}

} // namespace
