/*
 * Drives a small tool button with simulated mouse input, window messages and an action, then
 * checks its state, its events and the pixels it leaves on the form. All tests but the first build
 * a ButtonForm, which shows three buttons with shared pictures and logs their events. Mouse input
 * goes to the form in form coordinates, and the form passes it to the button under that point;
 * Perform skips this and speaks to a button directly, in its own coordinates. While a ButtonForm
 * lives it also replaces the popup responder, so a drop-down menu is recorded, not opened.
 */
#include "foundation/MenuButton.h"

#include "HostForm.h"
#include "WidgetInput.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/ActionList.h"
#include "vcl/widgets/ControlCanvas.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Events : TObject {
    std::vector<std::string> log;
    void click(TObject*) { log.push_back("click"); }
    void dblClick(TObject*) { log.push_back("dblclick"); }
};

// Three buttons on a form: plain, flat, and one with a drop-down menu; 16 x 16 pictures.
struct ButtonForm : HostForm {
    TImageList* images = TImageList::Create(form.get());
    // The gaps between the buttons matter to the tests: they cover x 10 to 32, 40 to 62 and 70 to
    // 92, so input at x 15, 45 or 75 with y 15 hits exactly one of them.
    TMenuButton* button = add<TMenuButton>(10, 10, 23, 22);
    TMenuButton* flat = add<TMenuButton>(40, 10, 23, 22);
    TMenuButton* dropdown = add<TMenuButton>(70, 10, 23, 22);
    TPopupMenu* menu = TPopupMenu::Create(form.get());
    Events events;
    std::vector<TPoint> popups;
    // The responder found at the start, kept so that the destructor can put it back.
    TPopupResponder previous;

    ButtonForm() {
        // With the form in the button face colour, a flat button without an edge cannot be told
        // from its surroundings, which the drawing test relies on.
        form->SetColor(clBtnFace);
        TBitmap picture;
        // Twice the width of a picture: the list cuts the bitmap into index 0 with a blue square
        // and index 1 with a red one.
        picture.SetWidth(32);
        picture.SetHeight(16);
        picture.Canvas()->Brush()->SetColor(clFuchsia);
        picture.Canvas()->FillRect(Rect(0, 0, 32, 16));
        picture.Canvas()->Brush()->SetColor(clBlue);
        picture.Canvas()->FillRect(Rect(2, 2, 14, 14));
        picture.Canvas()->Brush()->SetColor(clRed);
        picture.Canvas()->FillRect(Rect(18, 2, 30, 14));
        images->AddMasked(&picture, clDefault);
        for (TMenuButton* b : {button, flat, dropdown}) {
            b->SetImages(images);
            b->SetImageIndex(0);
            b->OnClick = MethodOf<&Events::click>(&events);
            b->OnDblClick = MethodOf<&Events::dblClick>(&events);
        }
        flat->SetFlat(true);
        dropdown->SetDropdownMenu(menu);
        previous = SetPopupResponder([this](TPopupMenu* m, TPoint at) -> TMenuItem* {
            EXPECT_EQ(m, menu);
            // Nothing is chosen from the menu; the handler notes the point and returns at once, so
            // the press that opened it carries on without waiting.
            popups.push_back(at);
            return nullptr;
        });
        form->Show();
    }
    // The responder captures this fixture, so it must not outlive it.
    ~ButtonForm() { SetPopupResponder(previous); }
    TColor pixel(TControl* control, int x, int y) {
        // The button's pixels are read from the form's canvas, so its position is added: (11, 11)
        // of the first button is (21, 21) on the form.
        TControlCanvas canvas(form.get());
        return canvas.Pixels(control->Left() + x, control->Top() + y);
    }
};

TEST(MenuButton, StartsAsAToolButton) {
    Owned<TMenuButton> button(TMenuButton::Create(nullptr));
    EXPECT_EQ(button->Width(), 23);
    EXPECT_EQ(button->Height(), 22);
    EXPECT_EQ(button->Color(), clBtnFace);
    EXPECT_TRUE(button->ParentFont());
    // The whole set is compared, so csOpaque is known to be absent here. Turning Transparent off
    // below is what adds it.
    EXPECT_EQ(button->ControlStyle(), (TControlStyle{csCaptureMouse, csDoubleClicks}));
    EXPECT_EQ(button->ImageIndex(), -1);
    EXPECT_FALSE(button->Down());
    EXPECT_FALSE(button->Flat());
    EXPECT_TRUE(button->Transparent());
    button->SetTransparent(false);
    EXPECT_TRUE(button->ControlStyle().Contains(csOpaque));
}

TEST(MenuButton, ClicksWhenReleasedOverItAndShowsPressedMeanwhile) {
    ButtonForm f;
    input::press(f.form.get(), 15, 15);
    EXPECT_EQ(f.button->State(), mbsDown);
    // The last argument says the button is still held. The pressed look follows the pointer out
    // and back in, and only where the release happens decides about the click.
    input::move(f.form.get(), 100, 100, true);
    EXPECT_EQ(f.button->State(), mbsUp);
    input::move(f.form.get(), 16, 16, true);
    EXPECT_EQ(f.button->State(), mbsDown);
    input::release(f.form.get(), 16, 16);
    EXPECT_EQ(f.button->State(), mbsUp);
    EXPECT_EQ(f.events.log, (std::vector<std::string>{"click"}));
    // Released elsewhere: no click.
    input::press(f.form.get(), 15, 15);
    input::release(f.form.get(), 200, 100);
    EXPECT_EQ(f.events.log.size(), 1u);
}

TEST(MenuButton, ALatchedButtonStaysLatchedAndClicksOnlyWhenReleasedOverIt) {
    ButtonForm f;
    f.button->SetDown(true);
    EXPECT_EQ(f.button->State(), mbsExclusive);
    input::press(f.form.get(), 15, 15);
    // A press leaves the latched state as it is, whereas an unlatched button would go to mbsDown.
    EXPECT_EQ(f.button->State(), mbsExclusive);
    input::move(f.form.get(), 150, 100, true);
    input::release(f.form.get(), 150, 100);
    EXPECT_TRUE(f.button->Down());
    EXPECT_EQ(f.button->State(), mbsExclusive);
    EXPECT_TRUE(f.events.log.empty());
    // Down is for the owner to change: a click leaves it.
    input::click(f.form.get(), 15, 15);
    EXPECT_TRUE(f.button->Down());
    EXPECT_EQ(f.events.log, (std::vector<std::string>{"click"}));
}

TEST(MenuButton, ADropDownMenuOpensBelowTheButtonOnThePress) {
    ButtonForm f;
    input::press(f.form.get(), 75, 15);
    ASSERT_EQ(f.popups.size(), 1u);
    // The button is 22 pixels high, so (0, 22) is the point just below its bottom-left corner.
    EXPECT_EQ(f.popups[0], f.dropdown->ClientToScreen(Point(0, 22)));
    EXPECT_EQ(f.menu->PopupComponent(), f.dropdown);
    // By the time the press returns the button is up again and has let go of the mouse. That is
    // why the release that follows neither clicks nor opens the menu a second time.
    EXPECT_EQ(f.dropdown->State(), mbsUp);
    EXPECT_FALSE(f.dropdown->MouseCapture());
    input::release(f.form.get(), 75, 15);
    EXPECT_EQ(f.popups.size(), 1u);
    EXPECT_TRUE(f.events.log.empty());
}

TEST(MenuButton, ADoubleClickCountsOnlyWhileDown) {
    ButtonForm f;
    // On a button that is not latched the double-click message works as another press: OnDblClick
    // stays silent and the release gives a plain click.
    f.button->Perform(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
    f.button->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(f.events.log, (std::vector<std::string>{"click"}));
    f.events.log.clear();
    f.button->SetDown(true);
    f.button->Perform(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
    // Latched, the message itself raises OnDblClick; no release is needed.
    EXPECT_EQ(f.events.log, (std::vector<std::string>{"dblclick"}));
}

TEST(MenuButton, FollowsItsActionsCheckedStateAndPicture) {
    ButtonForm f;
    auto* action = TAction::Create(f.form.get());
    action->SetImageIndex(1);
    f.button->SetImageIndex(-1);
    f.button->SetAction(action);
    // The button's own index was set to -1 first, so the 1 can only come from the action. Later
    // changes to the action reach the button as well, without assigning it again.
    EXPECT_EQ(f.button->ImageIndex(), 1);
    EXPECT_FALSE(f.button->Down());
    action->SetChecked(true);
    EXPECT_TRUE(f.button->Down());
    action->SetChecked(false);
    EXPECT_FALSE(f.button->Down());
    action->SetImageIndex(0);
    EXPECT_EQ(f.button->ImageIndex(), 0);
}

TEST(MenuButton, IsDrawnForItsState) {
    ButtonForm f;
    const TColor face = shownColor(clBtnFace);
    const TColor highlight = shownColor(clBtnHighlight);
    // Up: raised frame, the picture centred.
    f.button->Repaint();
    EXPECT_EQ(f.pixel(f.button, 1, 1), highlight);
    EXPECT_EQ(f.pixel(f.button, 11, 11), shownColor(clBlue));
    // Latched: the picture one pixel down and right, the face dithered.
    f.button->SetDown(true);
    EXPECT_EQ(f.pixel(f.button, 11 + 6, 11), shownColor(clBlue));
    // A dithered face is a chequerboard: diagonal neighbours match, while pixels side by side
    // differ.
    EXPECT_EQ(f.pixel(f.button, 5, 4), f.pixel(f.button, 6, 5));
    EXPECT_NE(f.pixel(f.button, 5, 4), f.pixel(f.button, 6, 4));
    // A flat button shows no edge until the mouse is over it.
    f.flat->Repaint();
    EXPECT_EQ(f.pixel(f.flat, 0, 0), face);
    // The message stands for the mouse arriving, so the test needs no real pointer.
    f.flat->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_TRUE(f.flat->MouseInControl());
    EXPECT_EQ(f.pixel(f.flat, 0, 0), highlight);
    f.flat->Perform(CM_MOUSELEAVE, 0, 0);
    f.form->Repaint();
    EXPECT_EQ(f.pixel(f.flat, 0, 0), face);
    // Disabled: the picture embossed, no pressed state left.
    input::press(f.form.get(), 45, 15);
    // Disabled in the middle of a press: the state must become mbsDisabled and not stay down until
    // the release.
    f.flat->SetEnabled(false);
    EXPECT_EQ(f.flat->State(), mbsDisabled);
    EXPECT_NE(f.pixel(f.flat, 11, 11), shownColor(clBlue));
}

} // namespace
