/*
 * Tests the dash box, a text box with a button at its right end, for its defaults, mouse and
 * keyboard clicks, layout, height and painting. Most tests build a form with the box and an edit
 * that can take the focus away, send input to the box and compare the recorder's log of events.
 * Focus and the automatic height need the window, so the tests concerned with them show the form
 * first. Layout and painting are checked through bounds, recorded text and single pixels.
 */
#include "foundation/DashBox.h"

#include "ControlsTestForms.h"
#include "OwnedObject.h"
#include "TextOutRecorder.h"
#include "WidgetInput.h"
#include "vcl/graphics/TextRenderer.h"
#include "vcl/widgets/ControlCanvas.h"
#include "vcl/widgets/Edit.h"
#include "vcl/widgets/Form.h"

#include <QWidget>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

struct Recorder : TObject {
    Log log;
    void click(TObject*) { log.push_back("click"); }
    // The key comes by reference and is left as it is, so recording it does not alter what the box
    // does with it.
    void keyDown(TObject*, Word& key, TShiftState) {
        log.push_back("keydown " + std::to_string(key));
    }
};

// A borderless white form with one dash box (150 x 25, Verdana -12) and an edit.
struct DashForm {
    Owned<TForm> form{TForm::Create(nullptr, TCreateNew{})};
    TDashBox* box = nullptr;
    TEdit* other = nullptr;
    Recorder recorder;

    DashForm() {
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 300, 200);
        form->SetColor(clWhite);
        form->Font()->SetName("Verdana");
        form->Font()->SetHeight(-12);
        box = new TDashBox(form.get());
        box->SetParent(form.get());
        box->SetBounds(10, 10, 150, 25);
        // The events keep the recorder's address, so this struct has to stay where it was built
        // for as long as the box can fire.
        box->OnClick = MethodOf<&Recorder::click>(&recorder);
        box->OnKeyDown = MethodOf<&Recorder::keyDown>(&recorder);
        other = new TEdit(form.get());
        other->SetParent(form.get());
        other->SetBounds(10, 100, 100, 21);
    }
    /** The middle of the dash button in the box's client coordinates. */
    TPoint button() const {
        // With the button at (131, 0) to (146, 21) this gives (138, 10); the halves are rounded
        // down.
        const TControl* b = box->DashButton();
        return Point(b->Left() + b->Width() / 2, b->Top() + b->Height() / 2);
    }
};

TEST(DashBox, StartsWithItsDefaultsAndItsButton) {
    Owned<TDashBox> box(new TDashBox(nullptr));
    EXPECT_EQ(box->Width(), 121);
    EXPECT_EQ(box->Height(), 25);
    EXPECT_TRUE(box->TabStop());
    EXPECT_EQ(box->Color(), clWindow);
    EXPECT_FALSE(box->ParentColor());
    EXPECT_TRUE(box->AutoSize());
    EXPECT_EQ(box->BorderStyle(), bsSingle);
    EXPECT_FALSE(box->ControlStyle().Contains(csSetCaption));
    // Without csSetCaption a new name is not copied into the text, which therefore stays empty.
    box->SetName("DashBox1");
    EXPECT_EQ(box->Text(), "");
    ASSERT_NE(box->DashButton(), nullptr);
    EXPECT_EQ(box->DashButton()->Parent(), box.get());
    EXPECT_EQ(box->DashButton()->ControlStyle(), TControlStyle{csCaptureMouse});
    // An index past the slots of TCustomControl means the method is a virtual one added below that
    // class, which derived boxes can override.
    EXPECT_GE(TDashBox::classRecord()->virtualSlotIndex("DashButtonClick"),
              TCustomControl::classRecord()->virtualSlotCount());
}

TEST(DashBox, TheButtonClicksWhenReleasedOverIt) {
    DashForm f;
    f.form->Show();
    const TPoint at = f.button();
    // The input goes to the box at the button's place, and the box has to pass it on to the
    // button.
    input::click(f.box, at.X, at.Y);
    EXPECT_EQ(f.recorder.log, (Log{"click"}));
    EXPECT_TRUE(f.box->Focused());

    // Released outside: no click.
    f.recorder.log.clear();
    input::press(f.box, at.X, at.Y);
    EXPECT_TRUE(f.box->DashButton()->Pressed());
    // At 98 the pointer is well left of the button, which starts at 131. The last argument says
    // the mouse button is still held, so the move belongs to the press.
    input::move(f.box, at.X - 40, at.Y, true);
    EXPECT_FALSE(f.box->DashButton()->Pressed());
    input::release(f.box, at.X - 40, at.Y);
    EXPECT_TRUE(f.recorder.log.empty());

    // Back over the button before the release: a click.
    input::press(f.box, at.X, at.Y);
    input::move(f.box, at.X - 40, at.Y, true);
    input::move(f.box, at.X, at.Y + 1, true);
    EXPECT_TRUE(f.box->DashButton()->Pressed());
    // One pixel below the press: what counts is that the release is over the button, not that it
    // is at the same point.
    input::release(f.box, at.X, at.Y + 1);
    EXPECT_EQ(f.recorder.log, (Log{"click"}));
}

TEST(DashBox, ADoubleClickOnTheBoxClicksButASingleOneOnlyFocuses) {
    DashForm f;
    f.form->Show();
    f.other->SetFocus();
    input::click(f.box, 10, 5);
    EXPECT_TRUE(f.box->Focused());
    EXPECT_TRUE(f.recorder.log.empty());
    // A double click contains two presses, yet only one click may be logged.
    input::doubleClick(f.box, 10, 5);
    EXPECT_EQ(f.recorder.log, (Log{"click"}));
}

TEST(DashBox, SpaceClicksOnEveryKeyDownAndOtherKeysDoNot) {
    DashForm f;
    f.form->Show();
    f.box->SetFocus();
    input::key(f.box, Qt::Key_Space, " ");
    // The last argument marks a repeat of a held key; each repeat clicks again.
    input::keyDown(f.box, Qt::Key_Space, " ", true);
    input::keyDown(f.box, Qt::Key_Space, " ", true);
    input::key(f.box, Qt::Key_A, "a");
    input::key(f.box, Qt::Key_Down); // the box keeps the arrow keys
    // The click stands before its key entry, so the box acts on the space before it calls
    // OnKeyDown. The numbers are virtual key codes: 32 space, 65 A, 40 arrow down.
    EXPECT_EQ(f.recorder.log, (Log{"click", "keydown 32", "click", "keydown 32", "click",
                                   "keydown 32", "keydown 65", "keydown 40"}));
    EXPECT_TRUE(f.box->Focused());

    // Not while the mouse is captured (the dash button held).
    f.recorder.log.clear();
    const TPoint at = f.button();
    input::press(f.box, at.X, at.Y);
    input::key(f.box, Qt::Key_Space, " ");
    // The key is still reported, only the click is held back.
    EXPECT_EQ(f.recorder.log, (Log{"keydown 32"}));
    // Letting go outside the button ends the capture without a click.
    input::release(f.box, at.X - 40, at.Y);
}

TEST(DashBox, TheButtonFillsTheRightEdge) {
    DashForm f;
    // 150 x 25 with a sunken edge: a client area of 146 x 21.
    EXPECT_EQ(f.box->DashButton()->BoundsRect(), Rect(131, 0, 146, 21));
    // Has to be off before the new bounds, or the height of 40 could give way to the font's.
    f.box->SetAutoSize(false);
    f.box->SetBounds(10, 10, 200, 40);
    EXPECT_EQ(f.box->DashButton()->BoundsRect(), Rect(181, 0, 196, 36));
    f.box->SetBorderStyle(bsNone);
    // Without the edge the client area is the whole 200 x 40, so the button moves to 200 - 15 =
    // 185.
    EXPECT_EQ(f.box->DashButton()->BoundsRect(), Rect(185, 0, 200, 40));
    EXPECT_EQ(f.box->Height(), 40);
}

TEST(DashBox, AutoSizeFixesTheHeightToTheFont) {
    DashForm f;
    const int character = vcl::fontMetrics(f.box->Font()->spec()).height;
    f.form->Show(); // the rule runs once the window exists
    EXPECT_EQ(f.box->Height(), character + 8);
    EXPECT_TRUE(f.box->ControlStyle().Contains(csFixedHeight));
    EXPECT_EQ(f.box->ControlStyle(), (TControlStyle{csDoubleClicks, csFixedHeight}));
    f.box->SetCtl3D(false);
    // The flat edge needs 2 less than the sunken one.
    EXPECT_EQ(f.box->Height(), character + 6);
    f.box->SetBorderStyle(bsNone);
    // Without a border the height is free although AutoSize is still on, so the 50 set next stays.
    EXPECT_FALSE(f.box->ControlStyle().Contains(csFixedHeight));
    f.box->SetHeight(50);
    EXPECT_EQ(f.box->Height(), 50);
    f.box->SetBorderStyle(bsSingle);
    // Bringing the border back applies the rule at once and replaces the 50; it is + 6 because
    // Ctl3D is still off.
    EXPECT_EQ(f.box->Height(), character + 6);
    f.box->SetAutoSize(false);
    f.box->SetHeight(50);
    EXPECT_EQ(f.box->Height(), 50);
}

TEST(DashBox, TheTextIsPaintedAsItStandsInTheColourOfTheState) {
    DashForm f;
    f.box->SetText("Actor&1");
    f.form->Show();
    f.other->SetFocus();
    // The recorder lives for one repaint only, so each call returns just the texts of that
    // painting. Repaint draws before it returns, while the recorder is still listening.
    const auto paintedTexts = [&] {
        TextOutRecorder recorder;
        f.box->Repaint();
        return recorder.outputs;
    };
    auto outputs = paintedTexts();
    // The text has to go out in one piece, with the ampersand in it.
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].text, "Actor&1");
    EXPECT_EQ(outputs[0].color, rgb(clWindowText));
    TControlCanvas canvas(f.box);
    const TPoint at = f.button();
    EXPECT_EQ(canvas.Pixels(1, 1), rgb(clWindow));
    EXPECT_EQ(canvas.Pixels(at.X, at.Y), rgb(clBtnText)); // the middle dot

    f.box->SetFocus();
    outputs = paintedTexts();
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].color, rgb(clHighlightText));
    // This point lies right of the short text and left of the button at 131, so it shows the bare
    // background.
    EXPECT_EQ(canvas.Pixels(120, 10), rgb(clHighlight));

    // The focus leaves first, so that the grey comes from the disabled state alone.
    f.other->SetFocus();
    f.box->SetEnabled(false);
    outputs = paintedTexts();
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].color, rgb(clGrayText));
    EXPECT_EQ(canvas.Pixels(at.X, at.Y), rgb(clGrayText));

    // Every change of the text repaints the box.
    TRect pending;
    // Clears what is still waiting to be painted; only then does a pending update prove that the
    // new text caused it.
    f.box->Repaint();
    f.box->SetText("Slime");
    EXPECT_TRUE(f.box->pendingUpdate(pending));
}

} // namespace
