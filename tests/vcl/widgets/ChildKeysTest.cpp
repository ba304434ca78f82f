#include "TestForms.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Edit.h"
#include "vcl/widgets/VirtualKeys.h"

#include <Qt>

#include <gtest/gtest.h>

// CM_CHILDKEY: a container sees every key that reaches a focused control inside it before that
// control does, and may take it (as the map editor takes Ctrl+Z in every mode and the arrows in
// event mode from whichever child has the focus).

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

} // namespace

VCL_PUBLISH(TFormKeyHost, "ChildKeysTest") {
    VCL_MESSAGE(CM_CHILDKEY, CMChildKey);
}

namespace {

TEST(ChildKeys, AnEmbeddedFormSeesItsFocusedChildsKeysFirstAndMayTakeThem) {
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

} // namespace
