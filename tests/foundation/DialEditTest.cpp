/*
 * Drives TDialEdit, a number edit with a dial and two spin buttons, and its text-selecting
 * relative TOverEdit through simulated keys, wheel, mouse and clipboard. DialForm supplies a live
 * form and a second edit to take the focus, while Recorder logs the events in the order they
 * arrive. Most checks turn on one distinction: the value is always within the bounds, but the text
 * may differ from it while the user is still typing. The text is brought into line when it reaches
 * the maximum length or when the edit loses the focus.
 */
#include "ControlsTestForms.h"
#include "OwnedObject.h"
#include "WidgetInput.h"
#include "foundation/DialEdits.h"
#include "platform/gui/Clipboard.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Clipboard.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/Timer.h"

#include <QTimer>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// What reaches the edit's events, with the text at that moment.
struct Recorder : TObject {
    Log log;
    void change(TObject* sender) {
        log.push_back("change " + static_cast<TControl*>(sender)->Text());
    }
    // The key comes by reference and is left as it was, so recording does not swallow the
    // keystroke.
    void keyDown(TObject*, Word& key, TShiftState) {
        log.push_back("keydown " + std::to_string(key));
    }
    void keyPress(TObject*, char& key) {
        // The cast keeps characters above 127 from being logged as negative numbers where char is
        // signed.
        log.push_back("keypress " + std::to_string(static_cast<unsigned char>(key)));
    }
};

// A borderless form with one dial edit (89 x 21) and a plain edit to move the focus to.
struct DialForm {
    Owned<TForm> form{TForm::Create(nullptr, TCreateNew{})};
    // Plain pointers, because both edits are created with the form as their owner and are freed
    // with it.
    TDialEdit* edit = nullptr;
    TEdit* other = nullptr;
    Recorder recorder;

    DialForm() {
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 300, 200);
        edit = new TDialEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 89, 21);
        other = new TEdit(form.get());
        other->SetParent(form.get());
        other->SetBounds(10, 100, 100, 21);
    }
    // Separate from the constructor so that a test can set its starting value first without
    // logging it. ArrowKeysStepByTheIncrement sets 10 before this call, and its log begins with
    // "change 13".
    void record() {
        edit->OnChange = MethodOf<&Recorder::change>(&recorder);
        edit->OnKeyDown = MethodOf<&Recorder::keyDown>(&recorder);
        edit->OnKeyPress = MethodOf<&Recorder::keyPress>(&recorder);
    }
    void showFocused() {
        // The form has to be visible before a control on it can take the focus.
        form->Show();
        edit->SetFocus();
    }
    /** The middle of a button in the edit's client coordinates. */
    static TPoint middleOf(const TControl* button) {
        // A button's Left and Top are relative to its parent, the edit, so the sum needs no
        // conversion. The up button at (59, 0, 75, 8) gives (67, 4).
        return Point(button->Left() + button->Width() / 2, button->Top() + button->Height() / 2);
    }
};

// Sends one key event per character. Digits and the minus sign carry their Qt key code, for
// example '7' gives Qt::Key_0 + 7; other characters go out with key 0 and only their text.
void typeText(TWinControl* control, const std::string& text) {
    for (const char c : text) {
        const int key = c >= '0' && c <= '9' ? Qt::Key_0 + (c - '0') : c == '-' ? Qt::Key_Minus : 0;
        input::key(control, key, std::string(1, c).c_str());
    }
}

TEST(DialEdit, StartsWithItsDefaultsAndThreeButtonsOfItsOwn) {
    DialForm f;
    TDialEdit* edit = f.edit;
    EXPECT_EQ(edit->Width(), 89);
    EXPECT_EQ(edit->Text(), "0");
    EXPECT_EQ(edit->MinValue(), 0);
    EXPECT_EQ(edit->MaxValue(), 100);
    EXPECT_EQ(edit->Increment(), 1);
    EXPECT_EQ(edit->MaxLength(), 0); // no limit before a bound is written
    EXPECT_TRUE(edit->AutoSelect());
    EXPECT_EQ(edit->Color(), clWindow);
    // The element type is spelled out because the buttons have different classes and share only
    // the TControl base here.
    for (TControl* button :
         std::vector<TControl*>{edit->DialButton(), edit->UpButton(), edit->DownButton()}) {
        EXPECT_EQ(button->Parent(), edit);
        EXPECT_EQ(button->Owner(), edit);
        EXPECT_EQ(button->Cursor(), crArrow);
    }
    EXPECT_EQ(edit->DialButton()->Width(), 10);
    EXPECT_EQ(edit->UpButton()->Width(), 16);
    EXPECT_EQ(edit->UpButton()->Direction(), sdUp);
    EXPECT_EQ(edit->DownButton()->Direction(), sdDown);
    EXPECT_EQ(f.form->ComponentCount(), 2); // the buttons belong to the edit, not the form

    // Dialling and stepping are slots after those of the edit's ancestors, in this order.
    const TClass record = TDialEdit::classRecord();
    // The ancestor's slot count is the first free index, so it is where the edit's own slots must
    // begin. Reordering or inserting virtual methods shifts these indices and breaks code that
    // overrides by slot.
    const int first = TCustomEdit::classRecord()->virtualSlotCount();
    EXPECT_EQ(record->virtualSlotIndex("BeginDial"), first);
    EXPECT_EQ(record->virtualSlotIndex("DialBy"), first + 1);
    EXPECT_EQ(record->virtualSlotIndex("StepUp"), first + 2);
    EXPECT_EQ(record->virtualSlotIndex("StepDown"), first + 3);
}

// The minus sign counts as a character: -999 needs four and 999 three, so the limit is 4. For
// -100000..5 the lower bound decides with 7.
TEST(DialEdit, TheMaximumLengthIsTheDigitsOfTheLongerBound) {
    struct Case {
        int minValue;
        int maxValue;
        int length;
    };
    for (const Case c : {Case{1, 999999, 6}, Case{-999, 999, 4}, Case{0, 100, 3},
                         Case{-100000, 5, 7}, Case{5, 5, 1}}) {
        DialForm f;
        f.edit->SetMinValue(c.minValue);
        f.edit->SetMaxValue(c.maxValue);
        SCOPED_TRACE(std::to_string(c.minValue) + ".." + std::to_string(c.maxValue));
        EXPECT_EQ(f.edit->MaxLength(), c.length);
        // The text follows the new range at once.
        EXPECT_EQ(f.edit->Text(), std::to_string(std::max(c.minValue, std::min(0, c.maxValue))));
    }
}

// Value and text are checked separately because they may disagree. "-30" has three of six
// characters, so the value is already clamped to -5 while the text still reads "-30"; "600000" is
// full and turns into "500000" at once. A leading blank or plus sign is accepted, a trailing blank
// or a hexadecimal prefix is not.
TEST(DialEdit, TextThatIsNoNumberLeavesTheLastValidValue) {
    struct Case {
        const char* text;
        int value;
        const char* shown; // the text afterwards
    };
    // -5..500000: six characters fill the edit, and a full text is normalised at once.
    const Case cases[] = {
        {"12", 12, "12"},   {"12a", 7, "12a"},       {"", 7, ""},
        {"-", 7, "-"},      {"-3", -3, "-3"},        {"-30", -5, "-30"},
        {" 42", 42, " 42"}, {"42 ", 7, "42 "},       {"+9", 9, "+9"},
        {"$10", 7, "$10"},  {"0x10", 7, "0x10"},     {"600000", 500000, "500000"},
        {"abcdef", 7, "7"}, {"99999999999", 7, "7"}, // beyond 32 bits
    };
    DialForm f;
    f.edit->SetMinValue(-5);
    f.edit->SetMaxValue(500000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Resets the last valid value, so a rejected text has to fall back to 7 and not to the
        // result of the case before.
        f.edit->SetValue(7);
        f.edit->SetText(c.text);
        EXPECT_EQ(f.edit->Value(), c.value);
        EXPECT_EQ(f.edit->Text(), c.shown);
    }
}

TEST(DialEdit, LeavingTheEditShowsTheValue) {
    DialForm f;
    f.edit->SetMinValue(1);
    f.edit->SetMaxValue(999999);
    f.showFocused();
    EXPECT_EQ(f.edit->SelLength(), 1); // entering selects all
    // The typed 0 replaces the selected "1". It lies below the minimum but fills only one of six
    // characters, so it stays visible until the focus moves away.
    typeText(f.edit, "0");
    EXPECT_EQ(f.edit->Text(), "0");
    f.other->SetFocus();
    EXPECT_EQ(f.edit->Text(), "1");

    f.edit->SetFocus();
    // Not a number, so the value remains 1, and leaving the edit puts that back in place of "12a".
    f.edit->SetText("12a");
    f.other->SetFocus();
    EXPECT_EQ(f.edit->Text(), "1");
}

// Six writes give three notifications. A repeated 5 and a 100 after the clamped 500 leave the text
// alone; lowering the maximum to 50 pulls the value down and does notify, and raising it to 60
// does not bring the old value back.
TEST(DialEdit, OnChangeFiresWhenTheShownTextChanges) {
    DialForm f;
    f.record();
    f.edit->SetValue(5);
    f.edit->SetValue(5);
    f.edit->SetValue(500); // clamped to 100
    f.edit->SetValue(100);
    f.edit->SetMaxValue(50);
    f.edit->SetMaxValue(60); // the value stays 50
    EXPECT_EQ(f.recorder.log, (Log{"change 5", "change 100", "change 50"}));
}

TEST(DialEdit, AValueTypedToFullLengthIsClampedAsTheLastDigitArrives) {
    DialForm f;
    // A maximum of 500 sets the length limit to 3, so the third digit is the one that triggers the
    // clamping.
    f.edit->SetMaxValue(500);
    f.record();
    f.showFocused();
    // Entering selected the "0", so the first 9 replaces it and the log starts with "change 9".
    typeText(f.edit, "99");
    EXPECT_EQ(f.edit->Text(), "99");
    typeText(f.edit, "9");
    EXPECT_EQ(f.edit->Text(), "500");
    // The normalised text notifies inside the typed change's notification, then that one.
    EXPECT_EQ(f.recorder.log,
              (Log{"keydown 57", "keypress 57", "change 9", "keydown 57", "keypress 57",
                   "change 99", "keydown 57", "keypress 57", "change 500", "change 500"}));
    EXPECT_EQ(f.edit->SelStart(), 3); // the caret stays at the end
    EXPECT_EQ(f.edit->SelLength(), 0);
    EXPECT_TRUE(f.edit->AutoSelect());
}

// While no bound has been written the maximum length is 0 and each text counts as full. A lone "-"
// therefore becomes "0" immediately, whereas under -5..500000 it may stand until more is typed.
TEST(DialEdit, WithoutBoundsEveryChangeIsNormalised) {
    DialForm f;
    f.showFocused();
    typeText(f.edit, "-");
    EXPECT_EQ(f.edit->Text(), "0");
    typeText(f.edit, "7");
    EXPECT_EQ(f.edit->Text(), "7");
}

TEST(DialEdit, ArrowKeysStepByTheIncrement) {
    DialForm f;
    f.edit->SetIncrement(3);
    f.edit->SetValue(10);
    f.record();
    f.showFocused();
    input::key(f.edit, Qt::Key_Up);
    EXPECT_EQ(f.edit->Value(), 13);
    // A step selects the whole new text, here both digits of "13", so typing next would replace
    // it.
    EXPECT_EQ(f.edit->SelStart(), 0);
    EXPECT_EQ(f.edit->SelLength(), 2);
    input::key(f.edit, Qt::Key_Down);
    input::key(f.edit, Qt::Key_Down);
    EXPECT_EQ(f.edit->Value(), 7);
    f.edit->SetValue(99);
    // 99 + 3 would be 102, so the step ends at the maximum instead of being refused.
    input::key(f.edit, Qt::Key_Up);
    EXPECT_EQ(f.edit->Value(), 100);
    // The arrows are taken by the edit; other keys go on to OnKeyDown.
    input::key(f.edit, Qt::Key_Left);
    // Five arrow presses left no keydown entry. The only one is 37, the code of the left arrow.
    EXPECT_EQ(f.recorder.log,
              (Log{"change 13", "change 10", "change 7", "change 99", "change 100", "keydown 37"}));
}

TEST(DialEdit, EnterAndEscapeReachTheDialogsButtonsWithoutBreakingTheLine) {
    Owned<TFormControlsDialog> form(TFormControlsDialog::Create(nullptr));
    Recorder recorder;
    form->EditCount->OnKeyDown = MethodOf<&Recorder::keyDown>(&recorder);
    form->EditCount->OnKeyPress = MethodOf<&Recorder::keyPress>(&recorder);
    // ShowModal blocks until the dialog closes, so the key is queued beforehand and delivered by
    // the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        form->EditCount->SetFocus();
        input::key(form->EditCount, Qt::Key_Return, "\r");
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    // Closing with Enter must leave the text as it was, without a line break or a lost selection.
    EXPECT_EQ(form->EditCount->Text(), "25");
    QTimer::singleShot(0, [&] { input::key(form->EditCount, Qt::Key_Escape, "\x1b"); });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    // Neither key reached the edit's own key events; Escape's character passes on.
    EXPECT_EQ(recorder.log, (Log{"keypress 27"}));
    EXPECT_EQ(form->EditCount->Text(), "25");
}

// Only the direction of a message counts, not its size: -240 steps once, just as -120 does, and
// even 30 makes a full step. With an increment of 2 the value runs 12, 10, 8, 10.
TEST(DialEdit, TheWheelStepsOncePerMessage) {
    DialForm f;
    f.edit->SetIncrement(2);
    f.edit->SetValue(10);
    f.showFocused();
    input::wheel(f.edit, 120);
    EXPECT_EQ(f.edit->Value(), 12);
    input::wheel(f.edit, -120);
    input::wheel(f.edit, -240);
    EXPECT_EQ(f.edit->Value(), 8);
    input::wheel(f.edit, 30);
    EXPECT_EQ(f.edit->Value(), 10);
    EXPECT_EQ(f.edit->SelLength(), 2);
}

// A tab ends the pasted text as a line end does: "7\t8" leaves "7".
TEST(DialEdit, PastingTakesTheClipboardTextUpToItsFirstLineEnd) {
    struct Case {
        const char* clipboard;
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"12\r\n34", "12", 12},
        {"7\t8", "7", 7},
        {"3\n", "3", 3},
        {"ab", "ab", 0}, // pasted letters make the text invalid: the last valid value
        {"123456789", "123456", 123456}, // cut to the maximum length, then normalised
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipboard);
        // A new form for each case puts the last valid value back to 0, which is what "ab" has to
        // fall back to.
        DialForm f;
        f.edit->SetMaxValue(999999);
        // Focusing selects the "0", so the paste replaces it instead of adding to it.
        f.showFocused();
        Clipboard()->SetAsText(c.clipboard);
        // The last argument holds Ctrl down, and \x16 is the control character that Ctrl+V
        // produces.
        input::key(f.edit, Qt::Key_V, "\x16", false, true);
        EXPECT_EQ(f.edit->Text(), c.text);
        EXPECT_EQ(f.edit->Value(), c.value);
    }

    // Without text on the clipboard nothing is pasted.
    DialForm f;
    f.showFocused();
    Clipboard()->Clear();
    // The "0" is selected at this point, so an empty paste must not delete the selection either.
    f.edit->PasteFromClipboard();
    EXPECT_EQ(f.edit->Text(), "0");
}

TEST(DialEdit, SpinButtonsStepAtOnceThenRepeatAfter400AndEvery100Milliseconds) {
    DialForm f;
    f.edit->SetIncrement(5);
    f.edit->SetValue(50);
    f.form->Show();
    TSpinButton* up = f.edit->UpButton();
    const TPoint at = DialForm::middleOf(up);
    // Mouse input is sent to the edit in its client coordinates, and the button under the point
    // reacts. The press alone already steps, from 50 to 55, and gives the edit the focus.
    input::press(f.edit, at.X, at.Y);
    EXPECT_EQ(f.edit->Value(), 55);
    EXPECT_TRUE(up->Pressed());
    EXPECT_TRUE(f.edit->Focused());
    // The repeat timer exists only while the button is held, so it is fetched after the press, and
    // the pointer is not used again after the release.
    TTimer* timer = up->RepeatTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->Enabled());
    EXPECT_EQ(timer->Interval(), 400u);
    // The ticks are driven here, not by the clock.
    timer->SetEnabled(false);
    // Calling the handler directly makes one tick. The first tick steps and shortens the interval
    // from 400 to 100; later ticks keep it there.
    timer->OnTimer(timer);
    EXPECT_EQ(f.edit->Value(), 60);
    EXPECT_EQ(timer->Interval(), 100u);
    timer->OnTimer(timer);
    EXPECT_EQ(f.edit->Value(), 65);
    EXPECT_EQ(timer->Interval(), 100u);
    input::release(f.edit, at.X, at.Y);
    EXPECT_FALSE(up->Pressed());
    EXPECT_EQ(up->RepeatTimer(), nullptr);

    TSpinButton* down = f.edit->DownButton();
    const TPoint below = DialForm::middleOf(down);
    // A short click is one step, 65 to 60, because no tick comes between press and release.
    input::click(f.edit, below.X, below.Y);
    EXPECT_EQ(f.edit->Value(), 60);
    EXPECT_EQ(down->RepeatTimer(), nullptr);

    // Another button ends the press without a step.
    input::press(f.edit, at.X, at.Y, input::Button::Right);
    EXPECT_FALSE(up->Pressed());
    EXPECT_EQ(up->RepeatTimer(), nullptr);
    input::release(f.edit, at.X, at.Y, input::Button::Right);
    EXPECT_EQ(f.edit->Value(), 60);
}

// The value is the one at the press plus the increment for each pixel upwards. Sideways movement
// is ignored.
TEST(DialEdit, DraggingTheDialMovesTheValueByThePixelsFromThePress) {
    DialForm f;
    f.edit->SetIncrement(5);
    f.edit->SetValue(10);
    f.form->Show();
    TDialButton* dial = f.edit->DialButton();
    const TPoint at = DialForm::middleOf(dial);
    input::press(f.edit, at.X, at.Y);
    EXPECT_TRUE(dial->Pressed());
    EXPECT_EQ(Screen->Cursor(), crVSplit);
    input::move(f.edit, at.X, at.Y - 30, true);
    EXPECT_EQ(f.edit->Value(), 100); // 10 + 30 x 5, clamped
    input::move(f.edit, at.X + 40, at.Y - 2, true);
    // Two pixels above the press give 10 + 2 x 5 = 20, although the value had just been 100.
    // Counting from the previous mouse position would give another result.
    EXPECT_EQ(f.edit->Value(), 20);
    input::move(f.edit, at.X, at.Y + 4, true);
    EXPECT_EQ(f.edit->Value(), 0); // -10, clamped
    EXPECT_EQ(f.edit->SelLength(), 1);
    input::release(f.edit, at.X, at.Y + 4);
    EXPECT_FALSE(dial->Pressed());
    EXPECT_EQ(Screen->Cursor(), crDefault);
    // After the release a move must neither change the value nor bring back the dragging cursor.
    input::move(f.edit, at.X, at.Y - 10);
    EXPECT_EQ(f.edit->Value(), 0);
}

TEST(DialEdit, TheButtonsFillTheRightEdgeOfTheClientArea) {
    DialForm f;
    TDialEdit* edit = f.edit;
    // 89 x 21 with a sunken edge: a client area of 85 x 17.
    EXPECT_EQ(edit->DialButton()->BoundsRect(), Rect(75, 0, 85, 17));
    EXPECT_EQ(edit->UpButton()->BoundsRect(), Rect(59, 0, 75, 8));
    EXPECT_EQ(edit->DownButton()->BoundsRect(), Rect(59, 8, 75, 17));
    edit->SetBounds(10, 10, 120, 30);
    EXPECT_EQ(edit->DialButton()->BoundsRect(), Rect(106, 0, 116, 26));
    EXPECT_EQ(edit->UpButton()->BoundsRect(), Rect(90, 0, 106, 13));
    EXPECT_EQ(edit->DownButton()->BoundsRect(), Rect(90, 13, 106, 26));
    // Without the sunken edge the border is one pixel a side, so the client area grows to 118 x 28
    // and the buttons must move although the bounds did not change.
    edit->SetCtl3D(false);
    EXPECT_EQ(edit->DialButton()->BoundsRect(), Rect(108, 0, 118, 28));
    f.form->Show();
    EXPECT_EQ(edit->DialButton()->BoundsRect(), Rect(108, 0, 118, 28));
}

TEST(DialEdit, AClickIntoTheTextFocusesAndSelectsAll) {
    DialForm f;
    f.edit->SetValue(42);
    f.form->Show();
    // Puts the focus elsewhere, so that the click is what enters the edit.
    f.other->SetFocus();
    input::click(f.edit, 4, 4);
    EXPECT_TRUE(f.edit->Focused());
    EXPECT_EQ(f.edit->SelStart(), 0);
    EXPECT_EQ(f.edit->SelLength(), 2);
    // Once focused, a click places the caret.
    input::click(f.edit, 4, 4);
    EXPECT_EQ(f.edit->SelLength(), 0);
}

// Counts the steps it is asked for, and steps by ten.
class TTenStepEdit : public TDialEdit {
    VCL_CLASS(TTenStepEdit, TDialEdit)
public:
    using TDialEdit::TDialEdit;
    int steps = 0;

protected:
    // Replaces the whole step, so the increment plays no part. Going through SetValue keeps the
    // clamping and the notification.
    void DoStepUp() override {
        ++steps;
        SetValue(Value() + 10);
    }
};

VCL_PUBLISH(TTenStepEdit, "DialEditTest") {}

TEST(DialEdit, DescendantsAndClassesMadeAtRunTimeChangeStepping) {
    DialForm f;
    auto* edit = new TTenStepEdit(f.form.get());
    edit->SetParent(f.form.get());
    edit->SetBounds(10, 40, 89, 21);
    f.form->Show();
    const TPoint up = DialForm::middleOf(edit->UpButton());
    input::click(edit, up.X, up.Y);
    // One click must reach the override exactly once. A value of 10 also shows that the edit's own
    // step of 1 was not added.
    EXPECT_EQ(edit->steps, 1);
    EXPECT_EQ(edit->Value(), 10);

    // A class made at run time overrides the slot with code of its own.
    static int runtimeSteps = 0;
    struct Runtime {
        // Takes the object as an ordinary parameter, since the slot is filled with a plain
        // function and not with a method.
        static void stepDown(TObject*) { ++runtimeSteps; }
    };
    const TClass cls =
        TClassRecord::createClass("TRuntimeDialEdit", TDialEdit::classRecord(), 0, "DialEditTest");
    // Finding the slot by name keeps this independent of its index. A name missing from the class
    // record would leave nothing to override.
    cls->overrideVirtualSlot(cls->virtualSlotIndex("StepDown"),
                             reinterpret_cast<TMethodCode>(&Runtime::stepDown));
    auto* runtime = static_cast<TDialEdit*>(cls->Create(f.form.get()));
    runtime->SetParent(f.form.get());
    runtime->SetValue(50);
    const TPoint down = DialForm::middleOf(runtime->DownButton());
    input::click(runtime, down.X, down.Y);
    EXPECT_EQ(runtimeSteps, 1);
    // The replacement only counts, so the value stays at 50 and proves that the original step was
    // skipped.
    EXPECT_EQ(runtime->Value(), 50);
    runtime->StepUp(); // not overridden: the edit's own step
    EXPECT_EQ(runtime->Value(), 51);
}

TEST(OverEdit, SelectsItsWholeTextWhenEnteredOrChanged) {
    DialForm f;
    auto* edit = new TOverEdit(f.form.get());
    edit->SetParent(f.form.get());
    edit->SetBounds(10, 60, 100, 21);
    edit->SetName("EditName");
    EXPECT_EQ(edit->Text(), ""); // its name does not become its text
    edit->SetText("Slime");
    f.form->Show();
    // The edit must be without the focus here; a click into a focused edit places the caret
    // instead of selecting.
    f.other->SetFocus();
    input::click(edit, 4, 4);
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(edit->SelLength(), 5);
    input::click(edit, 4, 4);
    EXPECT_EQ(edit->SelLength(), 0);
    // Assigning text while the edit has the focus selects it anew, all three characters of "Bat".
    edit->SetText("Bat");
    EXPECT_EQ(edit->SelStart(), 0);
    EXPECT_EQ(edit->SelLength(), 3);
    // Typing is not a change from code: the caret stays where the text goes on.
    edit->SetSelStart(3);
    input::key(edit, Qt::Key_S, "s");
    EXPECT_EQ(edit->Text(), "Bats");
    EXPECT_EQ(edit->SelStart(), 4);
    EXPECT_EQ(edit->SelLength(), 0);
}

} // namespace
