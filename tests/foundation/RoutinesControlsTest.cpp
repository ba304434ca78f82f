/*
 * Checks how SetControlsEnabled treats different kinds of control when it switches a list of them
 * off and on again. ControlGroup builds a shown form with one control of each kind and known
 * contents; the tests pass its list to the routine and compare colours, texts and choices.
 * Disabling throws some contents away, and the second test confirms that enabling doesn't bring
 * them back.
 */
#include "OwnedObject.h"
#include "foundation/DashBox.h"
#include "foundation/DialEdits.h"
#include "foundation/Routines.h"
#include "vcl/widgets/ComboBox.h"
#include "vcl/widgets/Edit.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/Label.h"
#include "vcl/widgets/ListBox.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// One control of every kind the rule tells apart, on a shown form.
struct ControlGroup {
    // Must stay the first member: the initialisers below call add, which uses the form as owner
    // and parent. The other members are plain pointers to controls the form owns.
    std::unique_ptr<TForm, Deleter> form{TForm::Create(nullptr, TCreateNew{})};
    TLabel* label = add<TLabel>();
    TComboBox* combo = add<TComboBox>();
    TListBox* list = add<TListBox>();
    TDialEdit* dial = add<TDialEdit>();
    TOverEdit* over = add<TOverEdit>();
    TDashBox* dash = add<TDashBox>();
    TEdit* edit = add<TEdit>();

    ControlGroup() {
        form->SetBounds(0, 0, 400, 400);
        label->SetCaption("Label");
        combo->Items()->Add("zero");
        combo->Items()->Add("one");
        combo->SetItemIndex(1);
        list->Items()->Add("item");
        list->SetItemIndex(0);
        dial->SetMaxValue(999);
        dial->SetValue(25);
        over->SetText("Slime");
        dash->SetText("Actor1");
        edit->SetText("plain");
        form->Show();
    }
    template <class T>
    T* add() {
        auto* control = new T(form.get());
        control->SetParent(form.get());
        // The new control is already counted, so the tops run 30, 60 and so on to 210, inside the
        // form's height of 400.
        control->SetTop(form->ControlCount() * 30);
        return control;
    }
    std::vector<TControl*> all() const { return {label, combo, list, dial, over, dash, edit}; }
};

TEST(SetControlsEnabled, DisablingGreysFieldsAndEmptiesChoicesAndTexts) {
    ControlGroup g;
    // Remembered beforehand, because the label is expected to keep whatever colour it had.
    const TColor labelColor = g.label->Color();
    SetControlsEnabled(false, g.all());
    for (TControl* control : g.all()) {
        EXPECT_FALSE(control->Enabled()) << control->ClassName();
    }
    // These five turn grey. The plain edit is left out because it keeps its window colour and
    // text, and the list box keeps its selection although it is greyed.
    for (TControl* control : std::vector<TControl*>{g.combo, g.list, g.dial, g.over, g.dash}) {
        EXPECT_EQ(control->Color(), clBtnFace) << control->ClassName();
    }
    EXPECT_EQ(g.label->Color(), labelColor);
    EXPECT_EQ(g.edit->Color(), clWindow);
    EXPECT_EQ(g.combo->ItemIndex(), -1);
    EXPECT_EQ(g.list->ItemIndex(), 0);
    EXPECT_EQ(g.dial->Text(), "");
    EXPECT_EQ(g.over->Text(), "");
    EXPECT_EQ(g.dash->Text(), "");
    EXPECT_EQ(g.edit->Text(), "plain");
    EXPECT_EQ(g.label->Caption(), "Label");
}

TEST(SetControlsEnabled, EnablingGivesTheColourBackButNoTextOrChoice) {
    ControlGroup g;
    SetControlsEnabled(false, g.all());
    SetControlsEnabled(true, g.all());
    for (TControl* control : g.all()) {
        EXPECT_TRUE(control->Enabled()) << control->ClassName();
    }
    for (TControl* control : std::vector<TControl*>{g.combo, g.list, g.dial, g.over, g.dash}) {
        EXPECT_EQ(control->Color(), clWindow) << control->ClassName();
    }
    EXPECT_EQ(g.combo->ItemIndex(), -1);
    EXPECT_EQ(g.dial->Text(), "");
    EXPECT_EQ(g.dial->Value(), 25); // the empty text is no number: the last valid value
    // Asked again after Value, to show that reading the number doesn't write 25 back into the
    // field.
    EXPECT_EQ(g.dial->Text(), "");
    EXPECT_EQ(g.over->Text(), "");
    EXPECT_EQ(g.dash->Text(), "");

    // Only the controls of the list change.
    SetControlsEnabled(false, {g.dial});
    EXPECT_FALSE(g.dial->Enabled());
    EXPECT_TRUE(g.dash->Enabled());
}

} // namespace
