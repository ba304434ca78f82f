/*
 * Checks that the editor's controls can be made from form resources by class name and that their
 * published values and events arrive. The tests register the classes first, because creating a
 * dialog looks them up. The dialogs' handlers write to a log in the form, so a test works a
 * control and then reads the log to see which event came and with what value. Since tests can be
 * run singly, each registers for itself, and registering has to bear being repeated.
 */
#include "ControlsTestForms.h"
#include "OwnedObject.h"
#include "foundation/FoundationClasses.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassRegistry.h"
#include "vcl/graphics/TextRenderer.h"
#include "vcl/widgets/Menu.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(ControlsForm, TheControlsAreRegisteredByNameInTheirUnits) {
    RegisterFoundationClasses();
    // A new control needs a row here with its class record and the unit it belongs to; two classes
    // can share a unit, as the first two do.
    const std::pair<TClass, const char*> classes[] = {
        {TDialEdit::classRecord(), "DialEdits"},
        {TOverEdit::classRecord(), "DialEdits"},
        {TDashBox::classRecord(), "DashBox"},
        {TScriptListBox::classRecord(), "ScriptList"},
        {TButtonList::classRecord(), "ButtonList"},
        {TSlider::classRecord(), "Slider"},
        {TMarkListBox::classRecord(), "MarkListBox"},
        {TSmartListBox::classRecord(), "SmartListBox"},
        {TIconListBox::classRecord(), "IconListBox"},
        {TColorPicker::classRecord(), "ColorPicker"},
        {TDeluxeLabel::classRecord(), "DeluxeLabel"},
    };
    for (const auto& [record, unit] : classes) {
        SCOPED_TRACE(record->ClassName());
        // The same record must come back, not merely one of the same name.
        EXPECT_EQ(GetClass(record->ClassName()), record);
        EXPECT_EQ(record->UnitName(), unit);
    }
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
    // The handler logs the edit's text, so "change 30" also proves that the text is already new
    // when the event fires, and the single entry that it fires once.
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
    // Called directly, without a mouse, so this tests only that the resource tied the box's click
    // to the form's handler.
    picture->DashButtonClick(picture->DashButton());
    // Only the last entry is looked at because the log still holds the change from above.
    EXPECT_EQ(form->log.back(), "pick");

    // A box without a field of its own is made by its registered class.
    auto* plain = dynamic_cast<TDashBox*>(form->FindComponent("DashPlain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->AutoSize());
    EXPECT_EQ(plain->BorderStyle(), bsNone);
    EXPECT_EQ(plain->Color(), clInfoBk);

    // The heights below need the window: a box with AutoSize fits itself to its font once the
    // window exists.
    form->Show();
    const int character = vcl::fontMetrics(picture->Font()->spec()).height;
    // The character height is measured rather than written down, as it depends on the font in use:
    // a height of 14 would give 22. The plain box has AutoSize off and keeps its 40.
    EXPECT_EQ(picture->Height(), character + 8);
    EXPECT_EQ(plain->Height(), 40);
    EXPECT_EQ(form->ClientWidth(), 279);
    EXPECT_EQ(form->ClientHeight(), 181);
}

TEST(ControlsForm, ListsSlidersAndButtonListsComeFromTheResource) {
    RegisterFoundationClasses();
    std::unique_ptr<TFormListsDialog, Deleter> form(TFormListsDialog::Create(nullptr));
    EXPECT_TRUE(form->log.empty()); // events are bound after the values are read

    TScriptListBox* script = form->ListScript;
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->Items()->Count(), 4);
    EXPECT_EQ(script->ItemIndex(), 0);
    EXPECT_EQ(script->SelStart(), 0);
    EXPECT_EQ(script->SelEnd(), 2);
    // Leaves "edit 0" in the log, which is checked with the later events at the end of the test.
    script->DblClick();

    // AutoSize waits for the reading to end, then fits whole buttons: 246 x 76 inside the
    // edge hold three columns of three rows.
    TButtonList* buttons = form->ButtonsCommands;
    EXPECT_EQ(buttons->Items()->Count(), 3);
    EXPECT_EQ(buttons->ButtonWidth(), 80);
    EXPECT_EQ(buttons->Columns(), 3);
    EXPECT_EQ(buttons->Rows(), 3);
    // Three columns of 80 and 4 for the edge make 244, so fitting takes 2 from the width.
    EXPECT_EQ(buttons->Width(), 244);
    EXPECT_EQ(buttons->Height(), 76);
    buttons->SetCurrent(2);
    // The event carries the current index, 2, the last of the three items.
    buttons->Click();

    TSlider* slider = form->SliderVolume;
    EXPECT_EQ(slider->Max(), 100);
    EXPECT_EQ(slider->Position(), 70);
    EXPECT_EQ(slider->PageSize(), 10);
    slider->SetPosition(75);

    EXPECT_EQ(form->ListRanks->Mode(), mmCheck);
    EXPECT_EQ(form->ListRanks->Items()->Get(1), "Blind");
    // Only the binding is tested. The event is not fired, so no "mark" may turn up in the log
    // below.
    EXPECT_TRUE(static_cast<bool>(form->ListRanks->OnClickMark));
    // Both sides are brought to the same base class, so that the comparison is one of object
    // identity.
    EXPECT_EQ(static_cast<TComponent*>(form->ListSwitches->PopupMenu()),
              form->FindComponent("PopupSwitches"));
    auto* files = dynamic_cast<TIconListBox*>(form->FindComponent("ListFiles"));
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->Items()->Get(0), "Castle");
    EXPECT_EQ(form->ComboColor->Items()->Count(), 2);
    EXPECT_EQ(form->ComboColor->Width(), 121);
    EXPECT_EQ(form->LabelTitle->Caption(), ansiFromUtf8("主角"));
    EXPECT_EQ(form->LabelTitle->Width(), 121);

    // The whole log is compared: the three actions in their order, and nothing from SetCurrent or
    // from reading the form.
    EXPECT_EQ(form->log, (std::vector<std::string>{"edit 0", "command 2", "volume 75"}));
}

} // namespace
