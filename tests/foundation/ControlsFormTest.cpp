#include "ControlsTestForms.h"
#include "OwnedObject.h"
#include "foundation/FoundationClasses.h"
#include "vcl/core/ClassRegistry.h"
#include "vcl/graphics/TextRenderer.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(ControlsForm, TheControlsAreRegisteredByName) {
    RegisterFoundationClasses();
    EXPECT_EQ(GetClass("TDialEdit"), TDialEdit::classRecord());
    EXPECT_EQ(GetClass("TOverEdit"), TOverEdit::classRecord());
    EXPECT_EQ(GetClass("TDashBox"), TDashBox::classRecord());
    EXPECT_EQ(TDialEdit::classRecord()->UnitName(), "DialEdits");
    EXPECT_EQ(TDashBox::classRecord()->UnitName(), "DashBox");
}

TEST(ControlsForm, PublishedPropertiesAndEventsComeFromTheResource) {
    RegisterFoundationClasses();
    std::unique_ptr<TFormControlsDialog, Deleter> form(TFormControlsDialog::Create(nullptr));

    TDialEdit* count = form->EditCount;
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->MinValue(), 1);
    EXPECT_EQ(count->MaxValue(), 999999);
    EXPECT_EQ(count->Increment(), 5);
    EXPECT_EQ(count->Value(), 25);
    EXPECT_EQ(count->Text(), "25");
    EXPECT_EQ(count->MaxLength(), 6);
    EXPECT_TRUE(form->log.empty()); // OnChange is read after Value
    count->SetValue(30);
    EXPECT_EQ(form->log, (std::vector<std::string>{"change 30"}));

    TDialEdit* flat = form->EditFlat;
    EXPECT_FALSE(flat->Ctl3D());
    EXPECT_FALSE(flat->AutoSelect());
    EXPECT_EQ(flat->MaxLength(), 4);
    EXPECT_EQ(flat->Value(), -12);
    EXPECT_EQ(flat->Increment(), 1);
    EXPECT_EQ(flat->DialButton()->BoundsRect(), Rect(108, 0, 118, 19));

    EXPECT_EQ(form->EditName->Text(), "Slime");

    TDashBox* picture = form->DashPicture;
    EXPECT_EQ(picture->Text(), "Actor&1");
    picture->DashButtonClick(picture->DashButton());
    EXPECT_EQ(form->log.back(), "pick");

    // A box without a field of its own is made by its registered class.
    auto* plain = dynamic_cast<TDashBox*>(form->FindComponent("DashPlain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->AutoSize());
    EXPECT_EQ(plain->BorderStyle(), bsNone);
    EXPECT_EQ(plain->Color(), clInfoBk);

    form->Show();
    const int character = vcl::fontMetrics(picture->Font()->spec()).height;
    EXPECT_EQ(picture->Height(), character + 8);
    EXPECT_EQ(plain->Height(), 40);
    EXPECT_EQ(form->ClientWidth(), 279);
    EXPECT_EQ(form->ClientHeight(), 181);
}

} // namespace
