/*
 * Drives the script list box with mouse, keys, scroll messages and repaints, and checks its
 * cursor, anchor, selected range and scroll position after each. The prefix of a line gives its
 * structure: two spaces make one indent level, "@>" starts a command, and other lines continue the
 * one above or close nothing by themselves. From that the list widens the cursor line, or the
 * stretch between anchor and cursor, to whole blocks. ListForm puts the list on a real form with a
 * second control to take the focus, and a recorder notes which events reach the handlers. Tests of
 * focus and input show the form first.
 */
#include "foundation/ScriptList.h"

#include "OwnedObject.h"
#include "TextOutRecorder.h"
#include "WidgetInput.h"
#include "vcl/core/AnsiText.h"
#include "vcl/widgets/ControlCanvas.h"
#include "vcl/widgets/Edit.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/Timer.h"

#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Range = std::pair<int, int>;

// A branch with one command in its body, its end, and the list's closing line.
const Lines branchScript = {
    "@>If Switch [0001] is ON", // 0: a branch at indent 0
    "  @>Message: Hello",       // 1: a command in its body
    "  @>",                     // 2: the body's closing line
    " : End",                   // 3: the branch's end, a continuation line
    "@>",                       // 4: the list's closing line
};

// Logs the events in the order they arrive, so a test can check both which handlers ran and their
// sequence.
struct Recorder : TObject {
    std::vector<std::string> log;
    void keyDown(TObject*, Word& key, TShiftState) {
        log.push_back("keydown " + std::to_string(key));
    }
    void mouseDown(TObject*, TMouseButton, TShiftState, int, int) { log.push_back("mousedown"); }
    void dblClick(TObject*) { log.push_back("dblclick"); }
};

// A borderless form with a script list (Verdana -12) and an edit to move the focus to.
struct ListForm {
    // The form owns the list and the edit and frees them with itself, so the two raw pointers
    // below must not be deleted.
    Owned<TForm> form{TForm::Create(nullptr, TCreateNew{})};
    TScriptListBox* list = nullptr;
    TEdit* other = nullptr;
    Recorder recorder;

    // The default height is too small for the long scripts and makes them scroll; tests that click
    // below the text pass a larger one.
    explicit ListForm(const Lines& lines, int height = 97) {
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 400, 400);
        // The list gets no font of its own and takes the form's, which its line height depends on.
        form->Font()->SetName("Verdana");
        form->Font()->SetHeight(-12);
        list = new TScriptListBox(form.get());
        list->SetParent(form.get());
        list->SetBounds(10, 10, 200, height);
        other = new TEdit(form.get());
        other->SetParent(form.get());
        other->SetBounds(10, 350, 100, 21);
        setLines(lines);
        list->OnKeyDown = MethodOf<&Recorder::keyDown>(&recorder);
        list->OnMouseDown = MethodOf<&Recorder::mouseDown>(&recorder);
        list->OnDblClick = MethodOf<&Recorder::dblClick>(&recorder);
    }
    void setLines(const Lines& lines) {
        // Clearing and adding count as one change, so the list works out its selection from the
        // finished lines and not from an empty or half-filled state.
        list->Items()->BeginUpdate();
        list->Items()->Clear();
        for (const std::string& line : lines) {
            list->Items()->Add(line);
        }
        list->Items()->EndUpdate();
    }
    void show() {
        // A control can take the focus only while it is visible, so the form has to be shown
        // first.
        form->Show();
        list->SetFocus();
    }
    /** The middle of a line in client coordinates. */
    int lineY(int index) const {
        return (index - list->TopIndex()) * list->LineHeight() + list->LineHeight() / 2;
    }
    // Both ends are inclusive, and -1 for both means that nothing is selected.
    Range selection() const { return {list->SelStart(), list->SelEnd()}; }
};

/** Every line a command, then the closing line. */
Lines commands(int count) {
    // The result has count + 1 lines, so commands(40) has indexes 0 to 40 with the closing line at
    // 40. The scroll limits of 41 lines in the tests below come from this.
    Lines lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back("@>Command " + std::to_string(i));
    }
    lines.push_back("@>");
    return lines;
}

// Searches the Qt widget behind the control and returns null if it has no bar of that direction,
// so callers check the result before using it.
QScrollBar* scrollBar(TWinControl* control, Qt::Orientation orientation) {
    for (QScrollBar* bar : control->widget()->findChildren<QScrollBar*>()) {
        if (bar->orientation() == orientation) {
            return bar;
        }
    }
    return nullptr;
}

TEST(ScriptListBox, StartsWithItsDefaults) {
    Owned<TScriptListBox> list(new TScriptListBox(nullptr));
    EXPECT_EQ(list->Width(), 121);
    EXPECT_EQ(list->Height(), 97);
    EXPECT_TRUE(list->TabStop());
    EXPECT_EQ(list->Color(), clWindow);
    EXPECT_FALSE(list->ParentColor());
    // The comparison is exact, so any further style flag would fail here.
    EXPECT_EQ(list->ControlStyle(), (TControlStyle{csClickEvents, csDoubleClicks}));
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(list->Anchor(), -1);
    EXPECT_EQ(list->SelStart(), -1);
    EXPECT_EQ(list->SelEnd(), -1);
    EXPECT_EQ(list->ScrollTimer()->Interval(), 50u);
    EXPECT_FALSE(list->ScrollTimer()->Enabled());
}

TEST(ScriptListBox, LinesAreReadByTheirPrefixes) {
    // The indent is the number of leading spaces divided by two and rounded down: four spaces
    // before Else give 2, the single space before End gives 0. A lone "@" is no command, and
    // indexes outside the list, such as 8 and -1, read as indent 0 and no command.
    ListForm f({"@>Text", "  @>Nested", "    : Else", " : End", "    @>Deep", "  ", "", "@"});
    struct Case {
        int line;
        int indent;
        bool command;
    };
    for (const Case c : {Case{0, 0, true}, Case{1, 1, true}, Case{2, 2, false}, Case{3, 0, false},
                         Case{4, 2, true}, Case{5, 1, false}, Case{6, 0, false}, Case{7, 0, false},
                         Case{8, 0, false}, Case{-1, 0, false}}) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(f.list->LineIndent(c.line), c.indent);
        EXPECT_EQ(f.list->IsCommandLine(c.line), c.command);
    }
}

TEST(ScriptListBox, TheCursorSelectsWholeCommands) {
    const std::vector<std::pair<int, Range>> cases = {
        {0, {0, 3}},   // the branch with its body and its end
        {1, {1, 1}},   // a command inside it
        {2, {2, 2}},   // the body's closing line
        {3, {-1, -1}}, // a continuation line selects nothing
        {4, {4, 4}},   // the list's closing line, alone
    };
    ListForm f(branchScript);
    for (const auto& [line, range] : cases) {
        SCOPED_TRACE(line);
        f.list->SetItemIndex(line);
        EXPECT_EQ(f.list->ItemIndex(), line);
        EXPECT_EQ(f.list->Anchor(), line);
        EXPECT_EQ(f.selection(), range);
    }
}

TEST(ScriptListBox, ShiftWidensTheRangeToWholeBlocksAtItsShallowestIndent) {
    const Lines script = {
        "@>Before",               // 0
        "@>If Switch is ON",      // 1
        "  @>If Variable is 3",   // 2
        "    @>Message: Inner",   // 3
        "    @>",                 // 4
        "   : End",               // 5
        "  @>",                   // 6
        " : Else",                // 7
        "  @>Message: Otherwise", // 8
        "  @>",                   // 9
        " : End",                 // 10
        "@>After",                // 11
        "@>",                     // 12
    };
    struct Case {
        int from;
        int to;
        Range range;
    };
    const Case cases[] = {
        {3, 8, {1, 10}},  // from inside the branch: the whole branch
        {8, 3, {1, 10}},  // the same upwards
        {2, 3, {2, 5}},   // the inner branch
        {0, 11, {0, 11}}, // three commands
        {3, 12, {1, 11}}, // the closing line is dropped from a range
        {5, 6, {6, 6}},   // from an end line: the command after it
        {12, 12, {12, 12}},
    };
    ListForm f(script, 300);
    f.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        // The plain click sets the anchor and the press with Shift then moves only the cursor.
        // Each case releases the button, so the next does not begin in the middle of a drag.
        input::click(f.list, 20, f.lineY(c.from));
        input::press(f.list, 20, f.lineY(c.to), input::Button::Left, true);
        input::release(f.list, 20, f.lineY(c.to));
        EXPECT_EQ(f.list->ItemIndex(), c.to);
        EXPECT_EQ(f.list->Anchor(), c.from);
        EXPECT_EQ(f.selection(), c.range);
    }

    // The five-line script: Shift from the command in the branch to the closing line.
    f.setLines(branchScript);
    input::click(f.list, 20, f.lineY(1));
    input::press(f.list, 20, f.lineY(4), input::Button::Left, true);
    input::release(f.list, 20, f.lineY(4));
    EXPECT_EQ(f.selection(), Range(0, 3));
}

TEST(ScriptListBox, SettingTheCursorWhereItIsKeepsTheSelection) {
    ListForm f(branchScript);
    f.list->SetItemIndex(1);
    // The event editors restore a selection after rebuilding the lines.
    f.list->SetSelStart(0);
    f.list->SetSelEnd(3);
    EXPECT_EQ(f.list->Anchor(), 0);
    f.list->SetItemIndex(1);
    EXPECT_EQ(f.selection(), Range(0, 3));
    // On the last line the rule runs again.
    f.list->SetItemIndex(4);
    f.list->SetSelStart(2);
    f.list->SetItemIndex(4);
    EXPECT_EQ(f.selection(), Range(4, 4));
    // Beyond the ends the cursor stops at them.
    f.list->SetItemIndex(99);
    EXPECT_EQ(f.list->ItemIndex(), 4);
    EXPECT_EQ(f.list->Anchor(), 99);
    f.list->SetItemIndex(-7);
    EXPECT_EQ(f.list->ItemIndex(), 0);
    EXPECT_EQ(f.selection(), Range(0, 3));
}

TEST(ScriptListBox, ChangingTheLinesRecomputesTheSelection) {
    ListForm f(branchScript);
    f.list->SetItemIndex(0);
    // The new line falls inside the branch, so its end moves from 3 to 4 although nothing sets the
    // cursor.
    f.list->Items()->Insert(2, "  @>Message: More");
    EXPECT_EQ(f.list->ItemIndex(), 0);
    EXPECT_EQ(f.selection(), Range(0, 4));
    f.setLines({"@>"});
    EXPECT_EQ(f.list->ItemIndex(), 0);
    EXPECT_EQ(f.selection(), Range(0, 0));
    // The cursor stays at 0 even without any lines, so ItemIndex alone does not prove that a line
    // exists.
    f.list->Items()->Clear();
    EXPECT_EQ(f.list->ItemIndex(), 0);
    EXPECT_EQ(f.selection(), Range(-1, -1));
}

TEST(ScriptListBox, AClickBelowTheLastLinePutsTheCursorOnIt) {
    ListForm f(branchScript, 200);
    f.show();
    input::click(f.list, 20, f.list->ClientHeight() - 2);
    EXPECT_EQ(f.list->ItemIndex(), 4);
    EXPECT_EQ(f.list->Anchor(), 5);
    EXPECT_EQ(f.selection(), Range(4, 4));
}

TEST(ScriptListBox, ARightClickKeepsTheSelectionItFallsIn) {
    ListForm f(branchScript, 200);
    f.show();
    // The focus is moved away first, to show that a right click brings it back to the list.
    f.other->SetFocus();
    input::click(f.list, 20, f.lineY(0), input::Button::Right);
    EXPECT_TRUE(f.list->Focused());
    EXPECT_EQ(f.selection(), Range(0, 3));
    EXPECT_EQ(GetCaptureControl(), nullptr); // only the left button captures
    input::click(f.list, 20, f.lineY(2), input::Button::Right);
    EXPECT_EQ(f.list->ItemIndex(), 0);
    EXPECT_EQ(f.selection(), Range(0, 3));
    input::click(f.list, 20, f.lineY(4), input::Button::Right);
    EXPECT_EQ(f.list->ItemIndex(), 4);
    EXPECT_EQ(f.selection(), Range(4, 4));
}

TEST(ScriptListBox, DraggingMovesTheCursorAndTheTimerScrollsBeyondTheEdges) {
    ListForm f(commands(40));
    f.show();
    const int height = f.list->LineHeight();
    const int visible = f.list->VisibleLines();
    ASSERT_GE(visible, 3);
    f.list->SetTopIndex(10);
    // The button stays down until the release near the end, which keeps the capture and the timer
    // active for all the steps between.
    input::press(f.list, 20, f.lineY(11));
    EXPECT_EQ(f.list->ItemIndex(), 11);
    EXPECT_TRUE(f.list->MouseCapture());
    TTimer* timer = f.list->ScrollTimer();
    EXPECT_TRUE(timer->Enabled());
    input::move(f.list, 150, f.lineY(12), true);
    EXPECT_EQ(f.list->ItemIndex(), 12);
    EXPECT_EQ(f.list->Anchor(), 12); // without Shift the anchor moves along

    // The ticks are driven here, with the cursor above and below the list.
    const auto tickAt = [&](int y) {
        // A tick takes the mouse position from the screen and not from a message, so the client
        // point has to be converted.
        Mouse->SetCursorPos(f.list->ClientToScreen(Point(20, y)));
        timer->OnTimer(timer);
    };
    // One pixel above the list scrolls by one line, from 10 to 9, and a full line further by two,
    // from 9 to 7. The cursor follows to the top line.
    tickAt(-1);
    EXPECT_EQ(f.list->TopIndex(), 9);
    EXPECT_EQ(f.list->ItemIndex(), 9);
    tickAt(-height - 1);
    EXPECT_EQ(f.list->TopIndex(), 7);
    EXPECT_EQ(f.list->ItemIndex(), 7);
    // The first pixel below the last full line scrolls down by one and a line further by two, so
    // the top goes from 7 to 8 and then 10. The cursor follows to the last visible line.
    tickAt(visible * height);
    EXPECT_EQ(f.list->TopIndex(), 8);
    EXPECT_EQ(f.list->ItemIndex(), 8 + visible - 1);
    tickAt((visible + 1) * height);
    EXPECT_EQ(f.list->TopIndex(), 10);
    EXPECT_EQ(f.list->ItemIndex(), 10 + visible - 1);
    tickAt(height); // inside: nothing scrolls
    EXPECT_EQ(f.list->TopIndex(), 10);

    // Keys do nothing of their own while the mouse is held, but still reach OnKeyDown.
    f.recorder.log.clear();
    input::key(f.list, Qt::Key_Home);
    EXPECT_EQ(f.list->ItemIndex(), 10 + visible - 1);
    EXPECT_EQ(f.recorder.log, (std::vector<std::string>{"keydown 36"}));

    // Letting go ends the capture and the timer, after which the same key moves the cursor again.
    input::release(f.list, 20, f.lineY(12));
    EXPECT_FALSE(f.list->MouseCapture());
    EXPECT_FALSE(timer->Enabled());
    input::key(f.list, Qt::Key_Home);
    EXPECT_EQ(f.list->ItemIndex(), 0);
}

TEST(ScriptListBox, ADoubleClickReportsItselfWithoutMovingTheCursorAgain) {
    ListForm f(branchScript, 200);
    f.show();
    input::doubleClick(f.list, 20, f.lineY(1));
    EXPECT_EQ(f.list->ItemIndex(), 1);
    // The second press arrives as the double click alone, so the log has only one mousedown. It
    // must not start a drag either, hence no capture and no timer afterwards.
    EXPECT_EQ(f.recorder.log, (std::vector<std::string>{"mousedown", "dblclick"}));
    EXPECT_FALSE(f.list->MouseCapture());
    EXPECT_FALSE(f.list->ScrollTimer()->Enabled());
}

TEST(ScriptListBox, KeysMoveByCommandsAndHalfPages) {
    const Lines script = {
        "@>Message: One", // 0
        " : Two",         // 1
        " : Three",       // 2
        "@>Wait",         // 3
        "@>If",           // 4
        "  @>",           // 5
        " : End",         // 6
        "@>",             // 7
    };
    ListForm f(script, 200);
    f.show();
    f.list->SetItemIndex(0);
    // Returns the cursor after the key, so each expectation below continues from the line before
    // it.
    const auto press = [&](int key) {
        input::key(f.list, key);
        return f.list->ItemIndex();
    };
    EXPECT_EQ(press(Qt::Key_Down), 3);
    EXPECT_EQ(press(Qt::Key_Down), 4);
    EXPECT_EQ(press(Qt::Key_Down), 5);
    EXPECT_EQ(press(Qt::Key_Down), 7);
    EXPECT_EQ(press(Qt::Key_Down), 7);
    EXPECT_EQ(press(Qt::Key_Up), 5);
    EXPECT_EQ(press(Qt::Key_Up), 4);
    EXPECT_EQ(press(Qt::Key_Up), 3);
    EXPECT_EQ(press(Qt::Key_Up), 0);
    EXPECT_EQ(press(Qt::Key_Up), 0);
    EXPECT_EQ(press(Qt::Key_End), 7);
    EXPECT_EQ(press(Qt::Key_Home), 0);

    // Shift keeps the anchor.
    input::key(f.list, Qt::Key_Down, "", true);
    input::key(f.list, Qt::Key_Down, "", true);
    EXPECT_EQ(f.list->ItemIndex(), 4);
    EXPECT_EQ(f.list->Anchor(), 0);
    EXPECT_EQ(f.selection(), Range(0, 6));

    // A command half a page further is passed over: Page Down goes half a page, then on to
    // the next command.
    ListForm g(commands(60));
    g.show();
    const int half = g.list->VisibleLines() / 2;
    ASSERT_GE(half, 1);
    g.list->SetItemIndex(0);
    input::key(g.list, Qt::Key_PageDown);
    EXPECT_EQ(g.list->ItemIndex(), half + 1);
    input::key(g.list, Qt::Key_PageDown);
    EXPECT_EQ(g.list->ItemIndex(), 2 * half + 2);
    input::key(g.list, Qt::Key_PageUp);
    EXPECT_EQ(g.list->ItemIndex(), half + 1);
    input::key(g.list, Qt::Key_PageUp);
    EXPECT_EQ(g.list->ItemIndex(), 0);
    g.list->SetItemIndex(60);
    input::key(g.list, Qt::Key_PageDown);
    EXPECT_EQ(g.list->ItemIndex(), 60);
}

TEST(ScriptListBox, TheCursorIsScrolledIntoView) {
    ListForm f(commands(40));
    const int visible = f.list->VisibleLines();
    f.list->SetItemIndex(20);
    EXPECT_EQ(f.list->TopIndex(), 20 - visible + 1);
    f.list->SetItemIndex(3);
    EXPECT_EQ(f.list->TopIndex(), 3);
    // The top is limited so that the last page stays full, which for 41 lines is 41 - visible.
    f.list->SetTopIndex(1000);
    EXPECT_EQ(f.list->TopIndex(), 41 - visible);
    f.list->SetTopIndex(-4);
    EXPECT_EQ(f.list->TopIndex(), 0);
}

TEST(ScriptListBox, TheVerticalBarIsDisabledWhileAllLinesFit) {
    ListForm f(commands(40), 200);
    f.show();
    f.list->SetTopIndex(12);
    QScrollBar* bar = scrollBar(f.list, Qt::Vertical);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isEnabled());
    TScrollInfo info;
    // The mask names the fields to be filled in; the others are not to be relied on.
    info.fMask = SIF_RANGE | SIF_PAGE;
    f.list->GetScrollInfo(SB_VERT, info);
    // The range ends at the last index, not at the count of 41. With the page size, this lets the
    // thumb reach 41 - visible.
    EXPECT_EQ(info.nMax, 40);
    EXPECT_EQ(info.nPage, static_cast<Cardinal>(f.list->VisibleLines()));

    // Five lines fit, so the old top of 12 falls back to 0 and the bar stays in place, only
    // disabled.
    f.setLines(branchScript);
    EXPECT_EQ(f.list->TopIndex(), 0);
    EXPECT_TRUE(f.list->scrollBarVisible(SB_VERT));
    EXPECT_FALSE(bar->isEnabled());

    // Scroll requests move by lines and pages and stop at the ends.
    f.setLines(commands(40));
    const int visible = f.list->VisibleLines();
    f.list->Perform(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(f.list->TopIndex(), 1);
    f.list->Perform(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(f.list->TopIndex(), 1 + visible);
    // The request code goes in the low word and the thumb position in the high word.
    f.list->Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 30), 0);
    EXPECT_EQ(f.list->TopIndex(), std::min(30, 41 - visible));
    f.list->Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5000), 0);
    EXPECT_EQ(f.list->TopIndex(), 41 - visible);
    f.list->Perform(WM_VSCROLL, SB_PAGEUP, 0);
    f.list->Perform(WM_VSCROLL, SB_PAGEUP, 0);
    f.list->Perform(WM_VSCROLL, SB_PAGEUP, 0);
    f.list->Perform(WM_VSCROLL, SB_PAGEUP, 0);
    f.list->Perform(WM_VSCROLL, SB_LINEUP, 0);
    // Four pages and one line up from 41 - visible give 41 - 5 * visible - 1, held at 0 when the
    // list is tall enough to run past the start.
    EXPECT_EQ(f.list->TopIndex(), std::max(0, 41 - 5 * visible - 1));
}

TEST(ScriptListBox, TheHorizontalOffsetStaysIn0To1500InStepsOf4) {
    ListForm f(branchScript);
    f.show();
    TScrollInfo info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    f.list->GetScrollInfo(SB_HORZ, info);
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 1500);
    EXPECT_EQ(info.nPage, static_cast<Cardinal>(f.list->ClientWidth()));
    EXPECT_TRUE(f.list->scrollBarVisible(SB_HORZ));

    struct Step {
        int code;
        int position;
        int offset;
    };
    // The steps build on each other, so their order matters. A line step is 20 and a page step
    // 300: 20 + 300 = 320, and 1496 + 300 stops at 1500. Thumb positions round down to a multiple
    // of 4, so 1499 gives 1496 and 7 gives 4. The end of scrolling changes nothing.
    const Step steps[] = {
        {SB_LINERIGHT, 0, 20},    {SB_PAGERIGHT, 0, 320},  {SB_THUMBTRACK, 1499, 1496},
        {SB_PAGERIGHT, 0, 1500},  {SB_LINERIGHT, 0, 1500}, {SB_LINELEFT, 0, 1480},
        {SB_THUMBPOSITION, 7, 4}, {SB_PAGELEFT, 0, 0},     {SB_LINELEFT, 0, 0},
        {SB_THUMBTRACK, 3, 0},    {SB_THUMBTRACK, 22, 20}, {SB_ENDSCROLL, 0, 20},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.code) + " " + std::to_string(s.position));
        f.list->Perform(WM_HSCROLL, MAKEWPARAM(s.code, s.position), 0);
        EXPECT_EQ(f.list->HorzOffset(), s.offset);
    }
    // Left and Right scroll by a line step too.
    input::key(f.list, Qt::Key_Right);
    EXPECT_EQ(f.list->HorzOffset(), 40);
    input::key(f.list, Qt::Key_Left);
    input::key(f.list, Qt::Key_Left);
    // The offset goes from 40 to 20 to 0, and this third press shows that it stays there.
    input::key(f.list, Qt::Key_Left);
    EXPECT_EQ(f.list->HorzOffset(), 0);
}

TEST(ScriptListBox, LinesArePaintedThroughTheTextOutputInTheirColours) {
    // The list holds text in the code page, so the literal is converted from UTF-8 before it is
    // added and compared.
    const std::string comment = ansiFromUtf8("@> 注释:    keep this");
    ListForm f({"@>Message: Hi", comment, "  @>Wait", "@>"}, 200);
    f.list->SetItemIndex(0);
    f.show();
    // Each call uses a new recorder, so the result holds the text of one repaint and nothing from
    // an earlier one.
    const auto painted = [&] {
        TextOutRecorder recorder;
        f.list->Repaint();
        return recorder.outputs;
    };
    auto outputs = painted();
    ASSERT_EQ(outputs.size(), 4u);
    EXPECT_EQ(outputs[0].text, "@>Message: Hi");
    EXPECT_EQ(outputs[0].color, rgb(clHighlightText)); // selected, with the focus
    EXPECT_EQ(outputs[1].text, comment);
    EXPECT_EQ(outputs[1].color, rgb(clGreen));
    EXPECT_EQ(outputs[2].color, rgb(clBlack));
    // The leading spaces are painted as part of the text, so an indented line starts at the same x
    // as the others.
    EXPECT_EQ(outputs[2].x, outputs[0].x);
    EXPECT_EQ(outputs[2].y - outputs[0].y, 2 * f.list->LineHeight());
    const int textX = outputs[0].x;

    // Without the focus the selection is not shown.
    f.other->SetFocus();
    outputs = painted();
    ASSERT_EQ(outputs.size(), 4u);
    EXPECT_EQ(outputs[0].color, rgb(clBlack));

    // The row colours come from the handler the editor extension installs.
    struct Striped {
        static TColor color(Integer row, TColor color) { return row % 2 == 1 ? clYellow : color; }
    };
    // The handler is shared and not tied to this list, so the previous one is kept and put back
    // before the test ends.
    const TScriptListRowColorFunc previous = SetScriptListRowColorHandler(&Striped::color);
    f.list->Repaint();
    TControlCanvas canvas(f.list);
    const int height = f.list->LineHeight();
    EXPECT_EQ(canvas.Pixels(150, height / 2), rgb(clWindow));
    EXPECT_EQ(canvas.Pixels(150, height + height / 2), rgb(clYellow));
    SetScriptListRowColorHandler(previous);
    // With the earlier handler restored, the colour passed in comes back unchanged even for an odd
    // row.
    EXPECT_EQ(ScriptListRowColor(1, clWindow), clWindow);

    // Scrolled sideways the text moves left and the rows stay filled to the right edge.
    f.list->SetFocus();
    // 400 is a multiple of 4, so the offset is taken unrounded and the text moves by exactly that
    // much.
    f.list->Perform(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 400), 0);
    outputs = painted();
    ASSERT_FALSE(outputs.empty());
    EXPECT_EQ(outputs[0].x, textX - 400);
    EXPECT_EQ(canvas.Pixels(f.list->ClientWidth() - 3, height / 2), rgb(clHighlight));
}

} // namespace
