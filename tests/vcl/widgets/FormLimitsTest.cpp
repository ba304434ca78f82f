#include "TestForms.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/Screen.h"

#include <QWidget>

#include <gtest/gtest.h>

// A form's size limits (its WM_GETMINMAXINFO answer and its Constraints) and its modal result
// outside a modal showing.

namespace {

class TFormWithMinimum : public TForm {
    VCL_CLASS(TFormWithMinimum, TForm)
public:
    using TForm::TForm;
    void WMGetMinMaxInfo(TWMGetMinMaxInfo& Message) {
        Message.MinMaxInfo->ptMinTrackSize = Point(360, 280);
    }
};

} // namespace

VCL_PUBLISH(TFormWithMinimum, "FormLimitsTest") {
    VCL_MESSAGE(WM_GETMINMAXINFO, WMGetMinMaxInfo);
}

namespace {

// The window system resizes the shown window as a user's drag of its frame does.
void dragFrameTo(TCustomForm* form, int clientWidth, int clientHeight) {
    form->widget()->resize(clientWidth, clientHeight);
    processEvents();
}

TEST(FormLimits, TheUserCannotMakeAFormSmallerThanItsMinimumTrackSize) {
    Owned<TFormWithMinimum> form(TFormWithMinimum::Create(nullptr, TCreateNew{}));
    form->SetBounds(0, 0, 400, 320);
    form->Show();
    dragFrameTo(form.get(), 100, 80);
    EXPECT_EQ(form->Width(), 360);
    EXPECT_EQ(form->Height(), 280);
    // Growing is free.
    dragFrameTo(form.get(), 500, 420);
    EXPECT_EQ(form->ClientWidth(), 500);
    EXPECT_EQ(form->ClientHeight(), 420);
}

TEST(FormLimits, ConstraintsBoundCodeAndTheUser) {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    form->SetBounds(0, 0, 400, 300);
    form->Constraints()->SetMinWidth(300);
    form->Constraints()->SetMinHeight(250);
    form->Constraints()->SetMaxWidth(600);
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {200, 100, 300, 250}, // below both minimums
        {700, 500, 600, 500}, // above the maximum width; no maximum height
        {450, 260, 450, 260}, // inside
    };
    for (const Case& c : cases) {
        form->SetBounds(0, 0, c.width, c.height);
        EXPECT_EQ(form->Width(), c.expectedWidth) << c.width;
        EXPECT_EQ(form->Height(), c.expectedHeight) << c.height;
    }
    form->Show();
    dragFrameTo(form.get(), 50, 50);
    EXPECT_EQ(form->Width(), 300);
    EXPECT_EQ(form->Height(), 250);
    // A new minimum moves a form that is smaller.
    form->Constraints()->SetMinWidth(350);
    EXPECT_EQ(form->Width(), 350);
}

TEST(FormLimits, AModalResultOutsideShowModalIsAPlainValue) {
    Owned<TForm> form = makeBorderlessForm(200, 100);
    auto* ok = addControl<TButton>(form.get(), "ButtonOk", 10, 10, 80, 25);
    ok->SetModalResult(mrOk);
    form->Show();
    input::click(ok, 5, 5);
    form->SetModalResult(mrOk);
    processEvents();
    // The form stays as it was and keeps the value for whoever reads it.
    EXPECT_TRUE(form->Visible());
    EXPECT_TRUE(form->Showing());
    EXPECT_EQ(form->ModalResult(), mrOk);
}

} // namespace

namespace {

TEST(FormLimits, CodeResizesAShownFormWithAFixedBorder) {
    for (const TFormBorderStyle border : {bsSingle, bsDialog, bsToolWindow, bsSizeable}) {
        Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
        form->SetBorderStyle(border);
        form->SetBounds(10, 10, 300, 200);
        form->Show();
        processEvents();
        form->SetBounds(10, 10, 500, 400);
        processEvents();
        EXPECT_EQ(form->Width(), 500) << border;
        EXPECT_EQ(form->Height(), 400) << border;
        const TRect inset = form->BorderInsets();
        EXPECT_EQ(form->widget()->width(), 500 - inset.Left - inset.Right) << border;
        EXPECT_EQ(form->widget()->height(), 400 - inset.Top - inset.Bottom) << border;
    }
}

} // namespace
