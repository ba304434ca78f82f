#include "TestForms.h"
#include "vcl/widgets/CheckBox.h"
#include "vcl/widgets/RadioButton.h"

#include <gtest/gtest.h>

// What a double click does to the buttons the dialogs use: a radio button is checked by the
// first click and reports the double click (dialogs take it as OK); a check box takes both
// clicks and ends as it was.

namespace {

struct Listener : TObject {
    void click(TObject* s) { log.push_back("click " + static_cast<TComponent*>(s)->Name()); }
    void dblclick(TObject* s) { log.push_back("dblclick " + static_cast<TComponent*>(s)->Name()); }
    EventLog log;
};

TEST(ClickSequences, ADoubleClickChecksARadioButtonOnceAndTogglesACheckBoxTwice) {
    Listener l;
    Owned<TForm> form = makeBorderlessForm(300, 100);
    auto* radio = addControl<TRadioButton>(form.get(), "Radio", 10, 10, 120, 20);
    auto* check = addControl<TCheckBox>(form.get(), "Check", 10, 40, 120, 20);
    radio->OnClick = MethodOf<&Listener::click>(&l);
    radio->OnDblClick = MethodOf<&Listener::dblclick>(&l);
    check->OnClick = MethodOf<&Listener::click>(&l);
    form->Show();

    input::doubleClick(radio, 5, 5);
    EXPECT_TRUE(radio->Checked());
    input::doubleClick(radio, 5, 5); // already checked: the double click alone
    input::doubleClick(check, 5, 5);
    EXPECT_FALSE(check->Checked());
    EXPECT_EQ(l.log, (EventLog{"click Radio", "dblclick Radio", "dblclick Radio", "click Check",
                               "click Check"}));
}

} // namespace
