/*
 * Checks a button list through simulated mouse and key input as well as direct calls. ListForm
 * places the list on a form beside a default button and routes the events of both into one
 * Recorder, whose log shows what fired and in which order. The tests cover the layout of the grid,
 * moving the current button, holding and releasing buttons by mouse or Space, Enter, disabled
 * buttons and automatic sizing. Those that send input show the form first, since the list needs
 * the focus.
 */
#include "foundation/ButtonList.h"

#include "OwnedObject.h"
#include "WidgetInput.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/Form.h"

#include <QTimer>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Handlers append to one log in the order they are called, so a test can compare whole sequences
// and also prove that nothing fired. keyDown leaves the key unchanged.
struct Recorder : TObject {
    Log log;
    void click(TObject*) { log.push_back("click"); }
    void buttonClick(TObject*, int index) { log.push_back("button " + std::to_string(index)); }
    void defaultClick(TObject*) { log.push_back("default"); }
    void keyDown(TObject*, Word& key, TShiftState) {
        log.push_back("keydown " + std::to_string(key));
    }
};

// A borderless form with a button list of Count items in two columns of Rows buttons of
// 80 x 20, and a default button.
struct ListForm {
    Owned<TForm> form{TForm::Create(nullptr, TCreateNew{})};
    TButtonList* list = nullptr;
    TButton* ok = nullptr;
    Recorder recorder;

    explicit ListForm(int count = 30, int rows = 15) {
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 300, 400);
        // The form is the owner of the list and, below, of the default button, so it frees both;
        // the raw pointers here only refer to them.
        list = new TButtonList(form.get());
        list->SetParent(form.get());
        list->SetLeft(10);
        list->SetTop(10);
        // Set before the client size, because automatic sizing keeps whole buttons only: at the
        // initial height of 24, a client height of 300 would shrink to 288.
        list->SetButtonHeight(20);
        list->SetClientWidth(160);
        list->SetClientHeight(rows * 20);
        // A new list already holds eight items, which would otherwise come before the test's own.
        list->Items()->Clear();
        for (int i = 0; i < count; ++i) {
            list->Items()->Add("Command " + std::to_string(i));
        }
        list->OnClick = MethodOf<&Recorder::click>(&recorder);
        list->OnButtonClick = MethodOf<&Recorder::buttonClick>(&recorder);
        list->OnKeyDown = MethodOf<&Recorder::keyDown>(&recorder);
        ok = new TButton(form.get());
        ok->SetParent(form.get());
        ok->SetBounds(200, 360, 75, 25);
        ok->SetDefault(true);
        // Lets the default button end ShowModal with mrOk, which is how the Enter test sees that
        // the key reached the form.
        ok->SetModalResult(mrOk);
        ok->OnClick = MethodOf<&Recorder::defaultClick>(&recorder);
    }
    void show() {
        form->Show();
        // The focus can only be set once the form is visible.
        list->SetFocus();
    }
    /** The middle of a button in client coordinates. */
    TPoint middle(int index) const {
        const TRect r = list->ButtonRect(index);
        return Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    void clickButton(int index) {
        const TPoint p = middle(index);
        input::click(list, p.X, p.Y);
    }
};

TEST(ButtonList, StartsWithEightButtonsInTwoColumns) {
    Owned<TButtonList> list(new TButtonList(nullptr));
    // Two columns of 80 plus an edge of 2 on each side make 164; four rows of 24 plus the same
    // edge make 100.
    EXPECT_EQ(list->Width(), 164);
    EXPECT_EQ(list->Height(), 100);
    EXPECT_TRUE(list->TabStop());
    EXPECT_TRUE(list->AutoSize());
    EXPECT_EQ(list->BorderStyle(), bsSingle);
    EXPECT_EQ(list->ButtonWidth(), 80);
    EXPECT_EQ(list->ButtonHeight(), 24);
    EXPECT_EQ(list->Items()->Count(), 8);
    EXPECT_EQ(list->Items()->Get(0), "1");
    EXPECT_EQ(list->Items()->Get(7), "8");
    EXPECT_EQ(list->Columns(), 2);
    EXPECT_EQ(list->Rows(), 4);
    EXPECT_EQ(list->Current(), 0);
    // Four rows per column put index 5 in column 5 / 4 = 1 and row 5 % 4 = 1, hence left 80 and
    // top 24.
    EXPECT_EQ(list->ButtonRect(5), Rect(80, 24, 160, 48));
}

TEST(ButtonList, ButtonsFillTheGridColumnByColumn) {
    ListForm f;
    EXPECT_EQ(f.list->Columns(), 2);
    EXPECT_EQ(f.list->Rows(), 15);
    EXPECT_EQ(f.list->ButtonRect(14), Rect(0, 280, 80, 300));
    EXPECT_EQ(f.list->ButtonRect(15), Rect(80, 0, 160, 20));
    EXPECT_EQ(f.list->ButtonAtPos(85, 5), 15);
    // Right and bottom edges are exclusive: x 79 still belongs to the first column, and 160 is
    // already outside the grid.
    EXPECT_EQ(f.list->ButtonAtPos(79, 299), 14);
    EXPECT_EQ(f.list->ButtonAtPos(-1, 5), -1);
    EXPECT_EQ(f.list->ButtonAtPos(160, 5), -1);

    // A partial column: cells past the last item hold no button.
    ListForm g(20, 15);
    // Column 1, row 4 is 15 + 4 = 19, the last item. One row further down would be 20, which lies
    // inside the grid but has no item.
    EXPECT_EQ(g.list->ButtonAtPos(85, 85), 19);
    EXPECT_EQ(g.list->ButtonAtPos(85, 105), -1);
}

TEST(ButtonList, ArrowKeysMoveWithinTheGridWithoutWrapping) {
    // 28 items leave the second column two short: it holds 15 to 27 only.
    ListForm f(28);
    f.show();
    struct Step {
        int key;
        int current;
    };
    f.list->SetCurrent(3);
    // Left and Right move by a whole column of 15, so 3 becomes 18; a second Right would need 33
    // and leaves the button where it is.
    const Step steps[] = {
        {Qt::Key_Right, 18}, {Qt::Key_Right, 18}, // the last column
        {Qt::Key_Left, 3},   {Qt::Key_Left, 3},   // the first column
        {Qt::Key_Up, 2},     {Qt::Key_Up, 1},     {Qt::Key_Up, 0}, {Qt::Key_Up, 0},
    };
    for (const Step& s : steps) {
        input::key(f.list, s.key);
        EXPECT_EQ(f.list->Current(), s.current);
    }
    f.list->SetCurrent(14);
    input::key(f.list, Qt::Key_Down); // the last row
    EXPECT_EQ(f.list->Current(), 14);
    input::key(f.list, Qt::Key_Right); // 29 holds no button
    EXPECT_EQ(f.list->Current(), 14);
    f.list->SetCurrent(27);
    input::key(f.list, Qt::Key_Down); // 28 holds no button
    EXPECT_EQ(f.list->Current(), 27);
    // Every key goes on to OnKeyDown; no key clicks.
    EXPECT_EQ(f.recorder.log.size(), 11u);
    // The handler receives the Windows virtual key code, 39 for the right arrow, and not Qt's key
    // value.
    EXPECT_EQ(f.recorder.log[0], "keydown 39");

    // SetCurrent ignores indexes outside the items.
    for (const int index : {-1, 28, 1000}) {
        f.list->SetCurrent(index);
        EXPECT_EQ(f.list->Current(), 27);
    }
}

TEST(ButtonList, AButtonClicksOnlyWhenReleasedOverIt) {
    ListForm f;
    f.show();
    f.clickButton(17);
    EXPECT_EQ(f.list->Current(), 17);
    // Both events fire for a single click, OnClick before OnButtonClick.
    EXPECT_EQ(f.recorder.log, (Log{"click", "button 17"}));
    EXPECT_EQ(f.list->ButtonState(17), btnNormal);

    // Pressed, moved off and released: no click.
    f.recorder.log.clear();
    const TPoint at = f.middle(4);
    const TPoint off = f.middle(20);
    input::press(f.list, at.X, at.Y);
    EXPECT_EQ(f.list->Current(), 4);
    EXPECT_EQ(f.list->ButtonState(4), btnPushed);
    // The capture keeps mouse moves and the release coming to the list after the pointer has left
    // the button.
    EXPECT_TRUE(f.list->MouseCapture());
    input::move(f.list, off.X, off.Y, true);
    EXPECT_EQ(f.list->ButtonState(4), btnNormal);
    EXPECT_EQ(f.list->Current(), 4); // the press keeps its button
    input::release(f.list, off.X, off.Y);
    EXPECT_TRUE(f.recorder.log.empty());
    EXPECT_FALSE(f.list->MouseCapture());

    // Back over it before the release: a click.
    input::press(f.list, at.X, at.Y);
    input::move(f.list, off.X, off.Y, true);
    // Three pixels from the middle is still inside the 80 wide button, so it is pushed again.
    input::move(f.list, at.X + 3, at.Y, true);
    EXPECT_EQ(f.list->ButtonState(4), btnPushed);
    input::release(f.list, at.X + 3, at.Y);
    EXPECT_EQ(f.recorder.log, (Log{"click", "button 4"}));

    // Other buttons do nothing; cancel mode releases a held button.
    f.recorder.log.clear();
    input::click(f.list, at.X, at.Y, input::Button::Right);
    input::press(f.list, at.X, at.Y);
    // Cancelling drops both the held button and the capture, so the release that follows finds
    // nothing to click.
    f.list->Perform(WM_CANCELMODE, 0, 0);
    EXPECT_EQ(f.list->ButtonState(4), btnNormal);
    EXPECT_FALSE(f.list->MouseCapture());
    input::release(f.list, at.X, at.Y);
    EXPECT_TRUE(f.recorder.log.empty());
}

TEST(ButtonList, SpaceHoldsTheCurrentButtonAndClicksOnRelease) {
    ListForm f;
    f.show();
    f.list->SetCurrent(6);
    input::keyDown(f.list, Qt::Key_Space, " ");
    EXPECT_EQ(f.list->ButtonState(6), btnPushed);
    input::keyDown(f.list, Qt::Key_Space, " ", true); // the repeats change nothing
    input::keyDown(f.list, Qt::Key_Down);             // nor do arrows while it is held
    EXPECT_EQ(f.list->Current(), 6);
    // Searches for "click" because the log is not empty at this point: the key presses have left
    // entries of their own.
    EXPECT_TRUE(std::find(f.recorder.log.begin(), f.recorder.log.end(), "click") ==
                f.recorder.log.end());
    input::keyUp(f.list, Qt::Key_Space, " ");
    EXPECT_EQ(f.list->ButtonState(6), btnNormal);
    EXPECT_EQ(f.recorder.log.back(), "button 6");

    // A press elsewhere while Space holds a button works on the held one, unpushed.
    f.recorder.log.clear();
    input::keyDown(f.list, Qt::Key_Space, " ");
    const TPoint other = f.middle(20);
    // The mouse does not take over from Space: button 6 only pops up while the press is elsewhere,
    // and button 20 is neither pushed nor made current.
    input::press(f.list, other.X, other.Y);
    EXPECT_EQ(f.list->Current(), 6);
    EXPECT_EQ(f.list->ButtonState(6), btnNormal);
    EXPECT_EQ(f.list->ButtonState(20), btnNormal);
    input::release(f.list, other.X, other.Y);
    EXPECT_EQ(f.list->ButtonState(6), btnPushed); // Space still holds it
    input::keyUp(f.list, Qt::Key_Space, " ");
    // Just one click results, from letting go of Space; the mouse release in between added
    // nothing.
    EXPECT_EQ(f.recorder.log, (Log{"keydown 32", "click", "button 6"}));
}

TEST(ButtonList, EnterClicksTheCurrentButtonElseTheDefaultButton) {
    ListForm f;
    f.list->SetCurrent(9);
    // ShowModal blocks until the form closes, so the input has to be queued beforehand and runs
    // inside the modal loop.
    QTimer::singleShot(0, [&] {
        f.list->SetFocus();
        input::key(f.list, Qt::Key_Return, "\r");
        // The list uses up this Enter: the default button has not fired and the form is still
        // open. Enter also leaves no keydown entry, unlike Space and the arrows.
        EXPECT_EQ(f.recorder.log, (Log{"click", "button 9"}));
        // Disabled: Enter goes to the form and its default button closes it.
        f.list->SetButtonEnabled(9, false);
        input::key(f.list, Qt::Key_Return, "\r");
    });
    EXPECT_EQ(f.form->ShowModal(), mrOk);
    EXPECT_EQ(f.recorder.log, (Log{"click", "button 9", "default"}));
}

TEST(ButtonList, ADisabledButtonCanBeCurrentButNeverClicks) {
    ListForm f;
    f.show();
    f.list->SetButtonEnabled(1, false);
    EXPECT_EQ(f.list->ButtonState(1), btnDisabled);
    f.clickButton(1);
    // The mouse cannot make a disabled button current, but the Down key below can.
    EXPECT_EQ(f.list->Current(), 0);
    EXPECT_FALSE(f.list->MouseCapture());
    input::key(f.list, Qt::Key_Down);
    EXPECT_EQ(f.list->Current(), 1);
    input::key(f.list, Qt::Key_Space, " ");
    // Space reaches the key handler as usual and simply starts no click.
    EXPECT_EQ(f.recorder.log, (Log{"keydown 40", "keydown 32"}));
    f.list->SetButtonEnabled(1, true);
    f.clickButton(1);
    EXPECT_EQ(f.recorder.log.back(), "button 1");
    // Indexes outside the items are passed over.
    f.list->SetButtonEnabled(30, false);
    f.list->SetButtonEnabled(-1, false);
    EXPECT_EQ(f.list->ButtonState(30), btnNormal);
}

TEST(ButtonList, StatesStayWithTheirPositionsWhenTheItemsChange) {
    ListForm f(4, 15);
    f.list->SetButtonEnabled(2, false);
    f.list->Items()->Add("New");
    EXPECT_EQ(f.list->ButtonState(2), btnDisabled);
    EXPECT_EQ(f.list->ButtonState(4), btnNormal);
    // The items move up by one but the disabled mark stays at index 2, which now belongs to the
    // item that was at 3.
    f.list->Items()->Delete(0);
    EXPECT_EQ(f.list->ButtonState(2), btnDisabled);
    EXPECT_EQ(f.list->ButtonState(3), btnNormal);
    EXPECT_EQ(f.list->ButtonState(4), btnNormal); // no button there any more
}

TEST(ButtonList, AutoSizeFitsTheClientAreaToWholeButtons) {
    ListForm f;
    f.list->SetBounds(10, 10, 250, 107);
    // 246 x 103 inside the edge: three columns of five rows.
    EXPECT_EQ(f.list->Columns(), 3);
    EXPECT_EQ(f.list->Rows(), 5);
    // The 6 pixels left over in width and 3 in height are cut off: 3 * 80 = 240 and 5 * 20 = 100.
    EXPECT_EQ(f.list->ClientWidth(), 240);
    EXPECT_EQ(f.list->ClientHeight(), 100);
    f.list->SetButtonWidth(100);
    // Wider buttons refit the current area: 240 holds two of 100, so the width shrinks to 200.
    EXPECT_EQ(f.list->ClientWidth(), 200);
    f.list->SetButtonWidth(0); // not taken
    EXPECT_EQ(f.list->ButtonWidth(), 100);
    f.list->SetBounds(10, 10, 20, 20);
    // Only 16 x 16 remains inside the edge, less than one button. Automatic sizing never goes
    // below one column and one row, so the client area grows to 100 x 20.
    EXPECT_EQ(f.list->Columns(), 1);
    EXPECT_EQ(f.list->Rows(), 1);
    EXPECT_EQ(f.list->ClientWidth(), 100);
    EXPECT_EQ(f.list->ClientHeight(), 20);

    f.list->SetAutoSize(false);
    f.list->SetBounds(10, 10, 250, 107);
    // Without automatic sizing the spare 46 pixels stay in the client area, and only the whole
    // columns count.
    EXPECT_EQ(f.list->Columns(), 2);
    EXPECT_EQ(f.list->Rows(), 5);
    EXPECT_EQ(f.list->ClientWidth(), 246);
    f.list->SetBounds(10, 10, 50, 10);
    // 46 pixels hold no button of 100, and here the grid may become empty; the rectangle and hit
    // test must then answer with an empty rectangle and -1.
    EXPECT_EQ(f.list->Columns(), 0);
    EXPECT_EQ(f.list->ButtonRect(0), TRect{});
    EXPECT_EQ(f.list->ButtonAtPos(1, 1), -1);
}

} // namespace
