// The mark, smart and icon list boxes, the colour picker and the banner label.

#include "OwnedObject.h"
#include "TextOutRecorder.h"
#include "WidgetInput.h"
#include "foundation/ColorPicker.h"
#include "foundation/DeluxeLabel.h"
#include "foundation/IconListBox.h"
#include "foundation/MarkListBox.h"
#include "foundation/SmartListBox.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/widgets/ControlCanvas.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/Menu.h"

#include <QWidget>

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The handlers share one log, so a test can compare the whole sequence and catch a wrong order or
// an extra event as well as a missing one.
struct Recorder : TObject {
    Log log;
    void clickMark(TObject*) { log.push_back("mark"); }
    void click(TObject* sender) {
        log.push_back("click " + std::to_string(static_cast<TCustomListBox*>(sender)->ItemIndex()));
    }
    void mouseDown(TObject*, TMouseButton, TShiftState, int, int) { log.push_back("down"); }
    void mouseUp(TObject*, TMouseButton button, TShiftState, int, int) {
        // Only the right button gets an entry of its own; a left or middle release both read "up".
        log.push_back(button == mbRight ? "up right" : "up");
    }
};

// The form comes back hidden. Tests add their controls first and call Show themselves where they
// need a window on screen; the form owns those controls, so the tests never delete them.
Owned<TForm> makeForm() {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 300, 300);
    form->Font()->SetName("Verdana");
    form->Font()->SetHeight(-12);
    return form;
}

// List is the class under test. It needs a constructor that takes the owner, and the lines are
// added only after the list has its parent.
template <class List>
List* addList(TForm* form, std::initializer_list<const char*> lines) {
    auto* list = new List(form);
    list->SetParent(form);
    list->SetBounds(10, 10, 150, 150);
    for (const char* line : lines) {
        list->Items()->Add(line);
    }
    return list;
}

/** The middle of a line's text, and a point in its mark column. */
TPoint textOf(TCustomListBox* list, int index) {
    // The row gives only the height of the point; x is fixed at 60, which is to the right of the
    // mark column, so the same helper serves the lists with and without one.
    const TRect r = list->ItemRect(index);
    return Point(60, (r.Top + r.Bottom) / 2);
}
TPoint markOf(TCustomListBox* list, int index) {
    const TRect r = list->ItemRect(index);
    // Counted from the row's left edge. For a row that starts at x 0 this is x 12, one pixel past
    // the painted square (x 1 to 11), so the column reacts beside the square too.
    return Point(r.Left + 12, (r.Top + r.Bottom) / 2);
}

TEST(MarkListBox, AClickOnTheMarkColumnCyclesTheRank) {
    Owned<TForm> form = makeForm();
    auto* list = addList<TMarkListBox>(form.get(), {"Fire", "Ice", "Thunder"});
    Recorder recorder;
    list->OnClickMark = MethodOf<&Recorder::clickMark>(&recorder);
    list->OnMouseDown = MethodOf<&Recorder::mouseDown>(&recorder);
    form->Show();
    EXPECT_EQ(list->Mode(), mmRank);
    struct Step {
        input::Button button;
        int mark;
    };
    // Right goes one rank up, any other button one down, both wrapping.
    const Step steps[] = {{input::Button::Left, 4},  {input::Button::Left, 3},
                          {input::Button::Right, 4}, {input::Button::Right, 0},
                          {input::Button::Right, 1}, {input::Button::Middle, 0}};
    // Ranks run from 0 to 4 and each step builds on the one before. From 0, left wraps to 4 and
    // then goes to 3; right goes to 4, wraps to 0 and goes to 1; middle counts as "any other
    // button" and returns to 0.
    for (const Step& s : steps) {
        const TPoint p = markOf(list, 1);
        input::click(list, p.X, p.Y, s.button);
        EXPECT_EQ(list->GetMark(1), s.mark);
    }
    // Six clicks with two entries each, one for the mouse press and one for the changed mark.
    EXPECT_EQ(recorder.log.size(), 12u);
    EXPECT_EQ(recorder.log[0], "down"); // OnMouseDown first, then the mark
    EXPECT_EQ(recorder.log[1], "mark");

    // The text of a line leaves its mark alone.
    recorder.log.clear();
    const TPoint text = textOf(list, 1);
    input::click(list, text.X, text.Y);
    EXPECT_EQ(list->GetMark(1), 0);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(recorder.log, (Log{"down"}));
    EXPECT_EQ(list->GetMark(0), 0);
    EXPECT_EQ(list->GetMark(2), 0);
}

TEST(MarkListBox, CheckModeTogglesWithTheMouseAndSpace) {
    Owned<TForm> form = makeForm();
    auto* list = addList<TMarkListBox>(form.get(), {"Poison", "Blind", "Silence"});
    list->SetMode(mmCheck);
    Recorder recorder;
    list->OnClickMark = MethodOf<&Recorder::clickMark>(&recorder);
    form->Show();
    list->SetFocus();
    // In check mode the direction of the button no longer matters: left and right both toggle, and
    // the second click of each pair undoes the first, so the next button starts unchecked again.
    for (const input::Button button : {input::Button::Left, input::Button::Right}) {
        const TPoint p = markOf(list, 2);
        input::click(list, p.X, p.Y, button);
        EXPECT_TRUE(list->GetChecked(2));
        input::click(list, p.X, p.Y, button);
        EXPECT_FALSE(list->GetChecked(2));
    }
    list->SetItemIndex(0);
    input::key(list, Qt::Key_Space, " ");
    EXPECT_TRUE(list->GetChecked(0));
    // A check is stored as mark 1; both modes use the same number per line.
    EXPECT_EQ(list->GetMark(0), 1);
    input::key(list, Qt::Key_Space, " ");
    EXPECT_FALSE(list->GetChecked(0));
    // Four clicks and two key presses, each reported once: the keyboard raises OnClickMark just as
    // the mouse does.
    EXPECT_EQ(recorder.log.size(), 6u);

    // Space in rank mode goes one rank down, as a left click does.
    list->SetMode(mmRank);
    input::key(list, Qt::Key_Space, " ");
    // The unchecked line holds 0, so one rank down wraps to 4.
    EXPECT_EQ(list->GetMark(0), 4);
}

TEST(MarkListBox, MarksStayWithTheirPositions) {
    Owned<TForm> form = makeForm();
    auto* list = addList<TMarkListBox>(form.get(), {"A", "B", "C"});
    Recorder recorder;
    list->OnClickMark = MethodOf<&Recorder::clickMark>(&recorder);
    // Marks set here are 2, 3 and 1 for positions 0, 1 and 2 once the calls below are done. The
    // rest of the test follows those positions, not the strings.
    list->SetMark(1, 3);
    list->SetChecked(2, true);
    EXPECT_EQ(list->GetMark(2), 1);
    list->SetChecked(2, true); // already set: stays 1
    list->SetMark(0, 2);
    // Any mark other than 0 counts as checked, so checking a line of rank 2 changes nothing.
    // Writing 1 here would lose the rank.
    list->SetChecked(0, true); // checked already: the rank stays
    EXPECT_EQ(list->GetMark(0), 2);
    EXPECT_TRUE(recorder.log.empty()); // only the user's changes are reported

    // The strings move down by one but the marks do not: rank 3 belonged to "B" and now stands
    // beside "A". The list grows at its end, so the fresh 0 appears at position 3.
    list->Items()->Insert(0, "New");
    EXPECT_EQ(list->GetMark(1), 3);
    EXPECT_EQ(list->GetMark(3), 0); // a new position starts at 0
    // Two lines go from the top, yet the marks are cut from the end. Positions 0 and 1 keep 2 and
    // 3, and position 2 no longer exists, so reading it raises EListError.
    list->Items()->Delete(0);
    list->Items()->Delete(0);
    EXPECT_EQ(list->GetMark(1), 3);
    EXPECT_THROW(list->GetMark(2), EListError);
    EXPECT_THROW(list->SetMark(-1, 1), EListError);
    list->Items()->Add("Again");
    // Position 2 held 1 before it was cut off. Getting 0 shows that a removed mark is forgotten
    // and does not return with a new line.
    EXPECT_EQ(list->GetMark(2), 0);
}

TEST(MarkListBox, MarksArePaintedInTheirColumn) {
    Owned<TForm> form = makeForm();
    auto* list = addList<TMarkListBox>(form.get(), {"Fire", "Ice"});
    list->SetMark(0, 0);
    list->SetMark(1, 4);
    form->Show();
    list->Repaint();
    TControlCanvas canvas(list);
    const int height = list->ItemHeight();
    // The mark square is 11 pixels high and centred in its row; a row of 16 pixels would put its
    // top at (16 - 11) / 2 = 2. The expected points below are all built from this value.
    const int top = (height - 11) / 2;
    // The square: framed in the shadow colour.
    EXPECT_EQ(canvas.Pixels(1, top), rgb(clBtnShadow));
    // The opposite corner: the square covers x 1 to 11 and y top to top + 10, frame included.
    EXPECT_EQ(canvas.Pixels(11, top + 10), rgb(clBtnShadow));
    EXPECT_EQ(canvas.Pixels(2, top + 1), rgb(clWindow));
    // "A" for rank 0: its crossbar; "E" for rank 4: its top bar.
    EXPECT_EQ(canvas.Pixels(1 + 2 + 3, top + 2 + 3), rgb(static_cast<TColor>(RGB(0, 0, 128))));
    EXPECT_EQ(canvas.Pixels(1 + 2 + 5, height + top + 2), rgb(static_cast<TColor>(RGB(0, 0, 128))));
    // The transparent parts leave the square white.
    EXPECT_EQ(canvas.Pixels(1 + 2, height + top + 2 + 7), rgb(clWindow));

    list->SetMode(mmCheck);
    list->SetChecked(0, false);
    list->Repaint();
    EXPECT_EQ(canvas.Pixels(1 + 2 + 3, top + 2 + 3), rgb(clWindow));         // no mark
    EXPECT_EQ(canvas.Pixels(1 + 2 + 1, height + top + 2 + 4), rgb(clBlack)); // the check

    // The line starts after the mark column.
    TextOutRecorder recorder;
    // The recorder was created just before, so it holds the text of this one repaint: two lines,
    // two outputs.
    list->Repaint();
    ASSERT_EQ(recorder.outputs.size(), 2u);
    EXPECT_EQ(recorder.outputs[0].text, "Fire");
    EXPECT_EQ(recorder.outputs[0].color, rgb(clWindowText));
}

TEST(SmartListBox, TheRightButtonSelectsOnPressAndOpensTheMenuOnRelease) {
    Owned<TForm> form = makeForm();
    auto* list = addList<TSmartListBox>(form.get(), {"0001:Hero", "0002:Slime", "0003:Bat"});
    auto* menu = new TPopupMenu(form.get());
    list->SetPopupMenu(menu);
    Recorder recorder;
    list->OnClick = MethodOf<&Recorder::click>(&recorder);
    list->OnMouseDown = MethodOf<&Recorder::mouseDown>(&recorder);
    list->OnMouseUp = MethodOf<&Recorder::mouseUp>(&recorder);
    std::vector<TPoint> popups;
    // The responder takes the place of a menu on screen: it notes where the menu would open and
    // returns nullptr, so no item is chosen. It also checks that the list has already given up the
    // mouse by then, as a menu needs the mouse for itself.
    const TPopupResponder previous = SetPopupResponder([&](TPopupMenu* shown, TPoint at) {
        EXPECT_EQ(shown, menu);
        EXPECT_EQ(shown->PopupComponent(), list);
        EXPECT_FALSE(list->MouseCapture());
        popups.push_back(at);
        return nullptr;
    });
    form->Show();
    list->SetItemIndex(0);

    const TPoint line = textOf(list, 1);
    // The press alone selects the line, takes the focus and captures the mouse. The capture is
    // what lets the list hear of the release even when that happens outside it.
    input::press(list, line.X, line.Y, input::Button::Right);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_TRUE(list->Focused());
    EXPECT_TRUE(list->MouseCapture());
    EXPECT_TRUE(list->RightButtonHeld());
    EXPECT_TRUE(popups.empty());
    input::release(list, line.X, line.Y, input::Button::Right);
    ASSERT_EQ(popups.size(), 1u);
    // The menu opens at the point of release, converted from the list's coordinates to the
    // screen's.
    EXPECT_EQ(popups[0], list->ClientToScreen(line));
    EXPECT_FALSE(list->RightButtonHeld());
    // OnClick comes from the press, not the release, so it stands before "up right".
    EXPECT_EQ(recorder.log, (Log{"down", "click 1", "up right"}));

    // On the selected line it clicks all the same; below the lines nothing stays selected.
    recorder.log.clear();
    input::click(list, line.X, line.Y, input::Button::Right);
    // At y 140 the point is inside the 150-pixel list but below its three lines. The selection
    // drops to -1, which is reported as a click, and the menu still opens: that makes the third
    // popup.
    input::click(list, line.X, 140, input::Button::Right);
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(recorder.log, (Log{"down", "click 1", "up right", "down", "click -1", "up right"}));
    EXPECT_EQ(popups.size(), 3u);

    // Released outside the list, or with a menu that does not pop up by itself: no menu.
    input::press(list, line.X, line.Y, input::Button::Right);
    // The list is 150 pixels wide, so x 200 is outside it. The count stays at 3 both here and with
    // AutoPopup off.
    input::release(list, 200, line.Y, input::Button::Right);
    menu->SetAutoPopup(false);
    input::click(list, line.X, line.Y, input::Button::Right);
    EXPECT_EQ(popups.size(), 3u);
    // The responder holds references to this test's locals, so it has to be replaced before they
    // go out of scope.
    SetPopupResponder(previous);
}

TEST(IconListBox, DrawsTheGlyphBeforeEveryLine) {
    Owned<TForm> form = makeForm();
    auto* list = addList<TIconListBox>(form.get(), {"Castle", "Town"});
    EXPECT_EQ(list->Style(), lbOwnerDrawFixed);
    EXPECT_EQ(list->ItemHeight(), 16);
    EXPECT_EQ(list->Glyph()->Width(), 14);
    EXPECT_TRUE(list->Glyph()->Transparent());

    TBitmap glyph;
    glyph.SetWidth(20);
    glyph.SetHeight(20);
    glyph.Canvas()->Brush()->SetColor(clFuchsia); // the bottom-left colour: transparent
    // Fuchsia fills everything that is not red or lime, the bottom-left corner included, so it
    // should vanish when the glyph is drawn.
    glyph.Canvas()->FillRect(Rect(0, 0, 20, 20));
    glyph.Canvas()->Brush()->SetColor(clRed);
    glyph.Canvas()->FillRect(Rect(2, 2, 12, 12));
    glyph.Canvas()->Brush()->SetColor(clLime);
    // A single pixel in the corner makes the exact drawing position visible: it is expected at (1,
    // 1) of the row, so the glyph has a margin of one pixel.
    glyph.Canvas()->FillRect(Rect(0, 0, 1, 1));
    list->SetGlyph(&glyph);
    // The list takes the 20 x 20 picture but its glyph keeps the 14 x 14 size it had at the start.
    EXPECT_EQ(list->Glyph()->Width(), 14);
    EXPECT_EQ(list->Glyph()->Height(), 14);
    EXPECT_TRUE(list->Glyph()->Transparent());

    form->Show();
    list->SetItemIndex(1);
    TextOutRecorder recorder;
    list->Repaint();
    TControlCanvas canvas(list);
    EXPECT_EQ(canvas.Pixels(1, 1), rgb(clLime));
    EXPECT_EQ(canvas.Pixels(6, 6), rgb(clRed));
    // Row y 14 is the glyph's last row (1 + 13). It was fuchsia in the source and now shows the
    // window colour behind it.
    EXPECT_EQ(canvas.Pixels(1, 14), rgb(clWindow));
    EXPECT_EQ(canvas.Pixels(40, 16 + 15), rgb(clHighlight));
    ASSERT_EQ(recorder.outputs.size(), 2u);
    EXPECT_EQ(recorder.outputs[1].text, "Town");
    EXPECT_EQ(recorder.outputs[1].color, rgb(clHighlightText));
    EXPECT_EQ(recorder.outputs[1].y - recorder.outputs[0].y, 16);
    // The text sits in the middle of its line.
    EXPECT_EQ(list->TextOffset(), (16 - list->Canvas()->TextHeight("A")) / 2);
}

TEST(ColorPicker, ItemsAreSwatchesOfTheirColourValues) {
    Owned<TForm> form = makeForm();
    auto* picker = new TColorPicker(form.get());
    picker->SetParent(form.get());
    EXPECT_EQ(picker->Width(), 121);
    EXPECT_EQ(picker->Height(), 20);
    EXPECT_TRUE(picker->TabStop());
    EXPECT_EQ(picker->Style(), csOwnerDrawFixed);
    EXPECT_EQ(picker->ItemHeight(), 14);
    // Items are colour numbers written in decimal. RGB keeps red in the lowest byte, so this line
    // reads "255". The next one is not a number and tests the fallback.
    picker->Items()->Add(std::to_string(RGB(255, 0, 0)));
    picker->Items()->Add("teal");

    TBitmap bitmap;
    bitmap.SetWidth(64);
    bitmap.SetHeight(20);
    const auto draw = [&](int index, const TRect& rect, TOwnerDrawState state) {
        // Drawing goes straight to the bitmap's handle, so the picker never has to be shown and
        // the pixels can be read back directly.
        picker->drawItem(index, rect, state, bitmap.Canvas()->Handle());
        return bitmap.Canvas();
    };
    const TRect line = Rect(0, 0, 60, 14);
    TCanvas* c = draw(0, line, {});
    EXPECT_EQ(c->Pixels(1, 1), rgb(clWindow));
    // From the outside in: two pixels of background, a one-pixel black frame, then the colour. For
    // the 60 x 14 line the frame runs from (2, 2) to (57, 11), which the two points at the far
    // corner confirm.
    EXPECT_EQ(c->Pixels(2, 2), rgb(clBlack));
    EXPECT_EQ(c->Pixels(3, 3), rgb(clRed));
    EXPECT_EQ(c->Pixels(57, 11), rgb(clBlack));
    EXPECT_EQ(c->Pixels(58, 12), rgb(clWindow));
    c = draw(1, line, {odSelected});
    // Selection changes only the background around the swatch.
    EXPECT_EQ(c->Pixels(1, 1), rgb(clHighlight));
    EXPECT_EQ(c->Pixels(3, 3), rgb(clBlack)); // no number: black
    // The box's own field, which starts at x 3, is one pixel larger all round.
    c = draw(0, picker->selectionFieldRect(), {odComboBoxEdit});
    EXPECT_EQ(picker->selectionFieldRect().Left, 3);
    EXPECT_EQ(c->Pixels(4, 4), rgb(clBlack));
    EXPECT_EQ(c->Pixels(5, 5), rgb(clRed));
}

TEST(DeluxeLabel, DrawsTheCaptionSmoothedOnTheBannerBlue) {
    Owned<TForm> form = makeForm();
    auto* label = new TDeluxeLabel(form.get());
    label->SetParent(form.get());
    EXPECT_EQ(label->Width(), 121);
    EXPECT_EQ(label->Height(), 21);
    EXPECT_FALSE(label->AutoSize());
    label->SetLeft(10);
    label->SetTop(10);
    label->SetCaption("Hero");
    form->Show();
    TControlCanvas canvas(label);
    const auto columnHasCaption = [&](int x) {
        // The first and last of the label's 21 rows are left out, since the edge there differs
        // from the banner blue and would count as caption in every column.
        for (int y = 1; y < 20; ++y) {
            if (canvas.Pixels(x, y) != static_cast<TColor>(RGB(42, 101, 181))) {
                return true;
            }
        }
        return false;
    };
    const auto paint = [&](const char* caption) {
        label->SetCaption(caption);
        // The form is repainted, not just the label, so the new caption is on screen before the
        // canvas is read.
        form->Repaint();
    };

    paint("Hero");
    // A thin sunken edge round the banner.
    EXPECT_EQ(canvas.Pixels(0, 0), rgb(clBtnShadow));
    EXPECT_EQ(canvas.Pixels(120, 20), rgb(clBtnHighlight));
    // Inside, only the five levels from the banner blue to white, the greys among them.
    const std::set<TColor> levels = {
        static_cast<TColor>(RGB(42, 101, 181)), static_cast<TColor>(RGB(128, 128, 128)),
        static_cast<TColor>(RGB(160, 160, 164)), static_cast<TColor>(RGB(192, 192, 192)),
        static_cast<TColor>(RGB(255, 255, 255))};
    std::set<TColor> seen;
    for (int y = 1; y < 20; ++y) {
        for (int x = 1; x < 120; ++x) {
            seen.insert(canvas.Pixels(x, y));
        }
    }
    // Equality checks both directions: no pixel inside the edge has a sixth colour, and each of
    // the five levels really occurs. Plain text without smoothing would lack the greys.
    EXPECT_EQ(seen, levels);
    // Centred: a short caption leaves both sides blue.
    EXPECT_FALSE(columnHasCaption(1));
    // Columns 1 and 119 are the outermost ones inside the edge of the 121-pixel label.
    EXPECT_FALSE(columnHasCaption(119));
    EXPECT_TRUE(columnHasCaption(60));

    // Too wide a caption is cut at both sides.
    paint("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
    EXPECT_TRUE(columnHasCaption(1));
    EXPECT_TRUE(columnHasCaption(119));

    // The caption goes through the text output, in the editor's pixel font.
    TextOutRecorder recorder;
    paint("Hero");
    ASSERT_EQ(recorder.outputs.size(), 1u);
    EXPECT_EQ(recorder.outputs[0].text, "Hero");
    // The label's top is at 10 on the form, yet the text is reported at 0, so this position is not
    // counted from the form.
    EXPECT_EQ(recorder.outputs[0].y, 0);
}

} // namespace
