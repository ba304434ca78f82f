/*
 * Checks drawing and scroll bar behaviour on a borderless white form by reading back pixels,
 * client widths and a count of resize events. Without a border, client coordinates start at the
 * form's corner, which keeps the expected positions simple.
 */
#include "TestForms.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/widgets/ControlCanvas.h"
#include "vcl/widgets/PaintBox.h"
#include "vcl/widgets/Panel.h"

#include <gtest/gtest.h>

namespace {

struct ResizeCounter : TObject {
    int resizes = 0;
    void resized(TObject*) { ++resizes; }
};

Owned<TForm> shownForm() {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 300, 200);
    form->SetColor(clWhite);
    return form;
}

TEST(ControlCanvas, AWindowlessControlsFirstDrawingLandsOnTheControl) {
    Owned<TForm> form = shownForm();
    auto* box = TPaintBox::Create(form.get());
    box->SetParent(form.get());
    box->SetBounds(40, 30, 50, 50);
    form->Show();
    form->Repaint();
    // Nothing has drawn on the box's canvas yet.
    box->Canvas()->Brush()->SetColor(clRed);
    box->Canvas()->FillRect(Rect(0, 0, 10, 10));
    TControlCanvas canvas(form.get());
    // The box sits at 40,30, so form pixel 45,35 is box pixel 5,5, inside the red 10 by 10 square.
    // Pixel 5,5 of the form would turn red if the box's offset were ignored.
    EXPECT_EQ(canvas.Pixels(45, 35), static_cast<TColor>(ColorToRGB(clRed)));
    EXPECT_EQ(canvas.Pixels(5, 5), static_cast<TColor>(ColorToRGB(clWhite)));
}

TEST(WindowScrollBars, ShowingABarThatShowsAlreadyChangesNothing) {
    Owned<TForm> form = shownForm();
    auto* panel = TPanel::Create(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(10, 10, 150, 100);
    panel->SetWindowScrollBars(true, true);
    form->Show();
    ResizeCounter counter;
    panel->OnResize = MethodOf<&ResizeCounter::resized>(&counter);
    // Taken with both bars showing; hiding the vertical one must widen the client area, and
    // showing it again must give back exactly this width.
    const int width = panel->ClientWidth();
    panel->ShowScrollBar(SB_VERT, true);
    panel->ShowScrollBar(SB_BOTH, true);
    EXPECT_EQ(counter.resizes, 0);
    panel->ShowScrollBar(SB_VERT, false);
    EXPECT_EQ(counter.resizes, 1);
    EXPECT_GT(panel->ClientWidth(), width);
    panel->ShowScrollBar(SB_VERT, true);
    EXPECT_EQ(counter.resizes, 2);
    EXPECT_EQ(panel->ClientWidth(), width);
}

} // namespace
