#include "TestForms.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/Edit.h"
#include "vcl/widgets/VirtualKeys.h"

#include <Qt>

#include <gtest/gtest.h>

// How keys find their way: CM_CHILDKEY lets a container sees every key that reaches a focused
// control inside it before that control does, and may take it (as the map editor takes Ctrl+Z in
// every mode and the arrows in event mode from whichever child has the focus); the arrows go to the
// control only when it asks for them (WM_GETDLGCODE), else they move the focus as dialog keys.

namespace {

class TFormKeyHost : public TForm {
    VCL_CLASS(TFormKeyHost, TForm)
public:
    using TForm::TForm;
    EventLog log;
    bool takeArrows = false;
    void CMChildKey(TCMChildKey& Message) {
        log.push_back("childkey " + std::to_string(Message.CharCode) + " from " +
                      Message.Sender->Name());
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        const bool arrow = Message.CharCode >= VK_LEFT && Message.CharCode <= VK_DOWN;
        if ((ctrl && Message.CharCode == 'Z') || (arrow && takeArrows)) {
            log.push_back("taken");
            Message.Result = 1;
            return;
        }
        dispatchFrom(TForm::classRecord(), &Message);
    }
    void editKeyDown(TObject*, Word& Key, TShiftState) {
        log.push_back("edit keydown " + std::to_string(Key));
    }
};

// A control that handles the arrow keys itself, as a slider or a button list does.
class TArrowTaker : public TProbeControl {
    VCL_CLASS(TArrowTaker, TProbeControl)
public:
    using TProbeControl::TProbeControl;
    LRESULT dialogCode() const override { return DLGC_WANTARROWS; }
};

} // namespace

VCL_PUBLISH(TFormKeyHost, "KeyRoutingTest") {
    VCL_MESSAGE(CM_CHILDKEY, CMChildKey);
}
VCL_PUBLISH(TArrowTaker, "KeyRoutingTest") {}

namespace {

TEST(KeyRouting, AnEmbeddedFormSeesItsFocusedChildsKeysFirstAndMayTakeThem) {
    Owned<TForm> window(TForm::Create(nullptr, TCreateNew{}));
    window->SetBounds(0, 0, 400, 300);
    auto* host = TFormKeyHost::Create(window.get(), TCreateNew{});
    host->SetName("MapEditor");
    host->SetBorderStyle(bsNone);
    host->SetParent(window.get());
    host->SetAlign(alClient);
    auto* edit = new TEdit(host);
    edit->SetName("Edit1");
    edit->SetParent(host);
    edit->OnKeyDown = MethodOf<&TFormKeyHost::editKeyDown>(host);
    host->Show();
    window->Show();
    edit->SetFocus();

    struct Case {
        int qtKey;
        const char* text;
        bool ctrl;
        bool arrowsTaken;
        EventLog expected;
    };
    const Case cases[] = {
        {Qt::Key_Z, "\x1a", true, false, {"childkey 90 from Edit1", "taken"}},
        {Qt::Key_A, "a", false, false, {"childkey 65 from Edit1", "edit keydown 65"}},
        {Qt::Key_Left, "", false, false, {"childkey 37 from Edit1", "edit keydown 37"}},
        {Qt::Key_Left, "", false, true, {"childkey 37 from Edit1", "taken"}},
    };
    for (const Case& c : cases) {
        host->log.clear();
        host->takeArrows = c.arrowsTaken;
        input::key(edit, c.qtKey, c.text, false, c.ctrl);
        EXPECT_EQ(host->log, c.expected) << c.text << " " << c.arrowsTaken;
    }
    // A key the host took never reached the edit's text.
    EXPECT_EQ(edit->Text(), "a");
}

TEST(KeyRouting, ArrowsReachOnlyControlsThatAskForThemAndOtherwiseMoveTheFocus) {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    form->SetBounds(0, 0, 300, 200);
    struct Listener : TObject {
        void keyDown(TObject* Sender, Word& Key, TShiftState) {
            log.push_back(static_cast<TComponent*>(Sender)->Name() + " " + std::to_string(Key));
        }
        EventLog log;
    } listener;
    TWinControl* controls[3];
    const char* names[] = {"Button1", "Slider", "Button2"};
    for (int i = 0; i < 3; ++i) {
        TWinControl* c = i == 1 ? static_cast<TWinControl*>(new TArrowTaker(form.get()))
                                : new TButton(form.get());
        c->SetName(names[i]);
        c->SetBounds(10, 10 + 40 * i, 80, 25);
        c->SetParent(form.get());
        c->OnKeyDown = MethodOf<&Listener::keyDown>(&listener);
        controls[i] = c;
    }
    form->Show();
    controls[0]->SetFocus();
    struct Case {
        int qtKey;
        const char* focusedAfter;
    };
    const Case cases[] = {
        {Qt::Key_Down, "Slider"}, // the button does not take arrows: the focus moves on
        {Qt::Key_Down, "Slider"}, // the slider takes them
        {Qt::Key_Left, "Slider"}, {Qt::Key_Tab, "Button2"}, // Tab is a dialog key for it
        {Qt::Key_Up, "Slider"},                             // back
    };
    for (const Case& c : cases) {
        input::key(static_cast<TWinControl*>(form->ActiveControl()), c.qtKey);
        ASSERT_NE(form->ActiveControl(), nullptr);
        EXPECT_EQ(form->ActiveControl()->Name(), c.focusedAfter) << c.qtKey;
    }
    // Keys taken as dialog keys never reach OnKeyDown.
    EXPECT_EQ(listener.log, (EventLog{"Slider 40", "Slider 37"}));
}

} // namespace
