/*
 * Checks three small painted controls by running them on a host form and reading pixels back from
 * the screen canvas. The usual path is to place the control, show the form, force a Repaint, then
 * open a TControlCanvas and compare single pixels with shownColor of a system colour. GroupForm
 * packs that setup for the group box tests and works out the frame's row from the font, so the
 * pixel checks don't depend on a fixed text height.
 */
#include "HostForm.h"
#include "WidgetInput.h"
#include "foundation/FakeGroupBox.h"
#include "foundation/OpaquePaint.h"
#include "foundation/SpeedDivider.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/TextRenderer.h"
#include "vcl/widgets/ControlCanvas.h"
#include "vcl/widgets/Panel.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Receives the box's events. brushColor is read during the paint itself, so it records the brush
// the handler was handed; it stays clNone if no paint arrives.
struct Events : TObject {
    int paints = 0;
    int rightDoubleClicks = 0;
    TColor brushColor = clNone;
    void paint(TObject* Sender) {
        ++paints;
        brushColor = static_cast<TOpaquePaintBox*>(Sender)->Canvas()->Brush()->Color();
    }
    void rightDoubleClick(TObject*) { ++rightDoubleClicks; }
};

TEST(OpaquePaintBox, StartsOpaqueInTheWorkSpaceColour) {
    Owned<TOpaquePaintBox> box(TOpaquePaintBox::Create(nullptr));
    EXPECT_EQ(box->Width(), 105);
    EXPECT_EQ(box->Height(), 105);
    EXPECT_TRUE(box->Opaque());
    EXPECT_EQ(box->Color(), clAppWorkSpace);
    EXPECT_FALSE(box->ParentColor());
    EXPECT_EQ(box->ControlStyle(),
              (TControlStyle{csAcceptsControls, csClickEvents, csDoubleClicks}));
}

TEST(OpaquePaintBox, PaintsThroughOnPaintAndLeavesItsBackgroundWhileOpaque) {
    for (const bool opaque : {true, false}) {
        HostForm f;
        auto* box = f.add<TOpaquePaintBox>(10, 10, 60, 60);
        box->SetColor(clRed);
        box->SetOpaque(opaque);
        Events events;
        box->OnPaint = MethodOf<&Events::paint>(&events);
        f.form->Show();
        box->Repaint();
        EXPECT_GE(events.paints, 1);
        EXPECT_EQ(events.brushColor, clRed);
        TControlCanvas canvas(box);
        // The point is the middle of the 60 x 60 box. The comparison has to equal !opaque: red is
        // expected when opaque is false, and anything but red when it is true.
        EXPECT_EQ(canvas.Pixels(30, 30) == shownColor(clRed), !opaque) << opaque;
    }
}

TEST(OpaquePaintBox, ARightDoubleClickFiresOnRightDblClick) {
    HostForm f;
    auto* box = f.add<TOpaquePaintBox>(10, 10, 60, 60);
    Events events;
    box->OnRightDblClick = MethodOf<&Events::rightDoubleClick>(&events);
    f.form->Show();
    input::click(box, 5, 5, input::Button::Right);
    EXPECT_EQ(events.rightDoubleClicks, 0);
    // The double click is sent as a window message, because the single right click before it must
    // leave the count at 0.
    box->Perform(WM_RBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(events.rightDoubleClicks, 1);
}

// A group box of 150 x 60 at (10, 10) on a white form, in the form's font.
struct GroupForm : HostForm {
    // Set up after the HostForm base and before the constructor body, so the box is already on the
    // form when Show runs.
    TFakeGroupBox* box = add<TFakeGroupBox>(10, 10, 150, 60);
    int lineY = 0; // where the top of the frame runs

    GroupForm() {
        form->SetColor(clWhite);
        form->Show();
        const int textHeight = vcl::fontMetrics(box->Font()->spec()).height;
        // Puts the line at half the text height, rounded down: a height of 13 gives row 6.
        lineY = (textHeight - 1) / 2;
    }
    TColor pixel(int x, int y) {
        TControlCanvas canvas(box);
        return canvas.Pixels(x, y);
    }
};

TEST(FakeGroupBox, IsAPanelThatDoesNotTakeItsNameAsCaption) {
    GroupForm f;
    EXPECT_FALSE(f.box->ControlStyle().Contains(csSetCaption));
    EXPECT_EQ(f.box->Color(), clBtnFace);
    EXPECT_EQ(f.box->BevelWidth(), 1);
    f.box->SetName("Group1");
    EXPECT_EQ(f.box->Caption(), "");
}

TEST(FakeGroupBox, AnEmptyCaptionShowsTheWholeEtchedFrame) {
    GroupForm f;
    f.box->Repaint();
    for (const int x : {0, 5, 8, 20, 60, 140}) {
        // The added 1 steps past column 0, which belongs to the frame's left edge. The columns
        // read on both sides of pixel 8 show that an empty caption leaves no gap.
        EXPECT_EQ(f.pixel(x + 1, f.lineY), shownColor(clBtnShadow)) << x;
        EXPECT_EQ(f.pixel(x + 1, f.lineY + 1), shownColor(clBtnHighlight)) << x;
    }
    EXPECT_EQ(f.pixel(0, f.lineY + 20), shownColor(clBtnShadow));
    EXPECT_EQ(f.pixel(149, f.lineY + 20), shownColor(clBtnHighlight));
    EXPECT_EQ(f.pixel(75, 59), shownColor(clBtnHighlight));
    EXPECT_EQ(f.pixel(75, 30), shownColor(clBtnFace));
    // Above the frame line: the box's colour, not the form's.
    EXPECT_EQ(f.pixel(75, 0), shownColor(clBtnFace));
}

TEST(FakeGroupBox, TheCaptionCoversTheFrameLineFromEightPixels) {
    GroupForm f;
    f.box->SetCaption("WWWW");
    f.box->Repaint();
    EXPECT_EQ(f.pixel(4, f.lineY), shownColor(clBtnShadow));
    // Under the text the line is gone: the text has an opaque background.
    bool lineUnderText = false;
    // Reads the highlight row under the text; a single highlight pixel in columns 9 to 19 is
    // enough to set the flag.
    for (int x = 9; x < 20; ++x) {
        lineUnderText = lineUnderText || f.pixel(x, f.lineY + 1) == shownColor(clBtnHighlight);
    }
    EXPECT_FALSE(lineUnderText);
    EXPECT_EQ(f.pixel(140, f.lineY), shownColor(clBtnShadow));
}

TEST(FakeGroupBox, ADisabledCaptionIsEmbossedAndEnablingRepaints) {
    GroupForm f;
    f.box->SetCaption("WWWW");
    f.box->Repaint();
    // Gathers the distinct colours in the caption's corner, columns 8 to 39 and rows 0 to 13, so
    // the test needn't know the glyph shapes.
    const auto colours = [&] {
        std::set<TColor> seen;
        for (int x = 8; x < 40; ++x) {
            for (int y = 0; y < 14; ++y) {
                seen.insert(f.pixel(x, y));
            }
        }
        return seen;
    };
    EXPECT_TRUE(colours().count(shownColor(clWindowText)));
    f.box->SetEnabled(false);
    TRect pending;
    // Has to come before the Repaint below: it shows that SetEnabled alone marked the area for
    // redrawing.
    EXPECT_TRUE(f.form->pendingUpdate(pending));
    f.box->Repaint();
    const auto disabled = colours();
    EXPECT_FALSE(disabled.count(shownColor(clWindowText)));
    EXPECT_TRUE(disabled.count(shownColor(clBtnShadow)));
    EXPECT_TRUE(disabled.count(shownColor(clBtnHighlight)));
}

TEST(FakeGroupBox, AlignsChildrenInsideItsBevel) {
    GroupForm f;
    auto* inner = TPanel::Create(f.form.get());
    inner->SetParent(f.box);
    inner->SetAlign(alClient);
    EXPECT_EQ(inner->BoundsRect(), Rect(1, 1, 149, 59));
}

TEST(SpeedDivider, IsAnEtchedLineInTheMiddle) {
    HostForm f;
    f.form->SetColor(clWhite);
    auto* divider = f.add<TSpeedDivider>(10, 10, 8, 30);
    f.form->Show();
    // This second divider gets no parent; it serves only to read the default bounds.
    EXPECT_EQ(TSpeedDivider::Create(f.form.get())->BoundsRect(), Rect(0, 0, 8, 50));
    divider->Repaint();
    TControlCanvas canvas(f.form.get());
    // The rows are the first, a middle and the last of the divider, which covers 10 to 39. Columns
    // 3 and 4 of its 8 hold the line, and the white form shows beside them.
    for (const int y : {10, 25, 39}) {
        EXPECT_EQ(canvas.Pixels(10 + 3, y), shownColor(clBtnShadow));
        EXPECT_EQ(canvas.Pixels(10 + 4, y), shownColor(clBtnHighlight));
        EXPECT_EQ(canvas.Pixels(10 + 2, y), shownColor(clWhite));
        EXPECT_EQ(canvas.Pixels(10 + 5, y), shownColor(clWhite));
    }
}

} // namespace
