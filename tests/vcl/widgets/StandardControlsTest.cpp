/*
 * Drives the plain input controls from code and by simulated keys and mouse, and checks their
 * state together with the order of the events they raise. Most tests build a borderless form, add
 * named controls to it, connect them to a listener and compare its log as one sequence, so an
 * extra event fails as surely as a missing one. Properties are often set before the form is shown
 * as well as after, because both paths must behave alike. Modal forms get their input from
 * zero-delay timers, as showing one blocks the test.
 */
#include "TestForms.h"
#include "platform/gui/Clipboard.h"
#include "vcl/core/AnsiText.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/CheckBox.h"
#include "vcl/widgets/ComboBox.h"
#include "vcl/widgets/Edit.h"
#include "vcl/widgets/ListBox.h"
#include "vcl/widgets/Memo.h"
#include "vcl/widgets/RadioButton.h"
#include "vcl/widgets/VirtualKeys.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Logs the events of the controls it listens to, by the sender's name.
struct Listener : TObject {
    void click(TObject* s) { log.push_back("click " + name(s)); }
    void change(TObject* s) { log.push_back("change " + name(s)); }
    void dblclick(TObject* s) { log.push_back("dblclick " + name(s)); }
    // The cast is unchecked, so a handler of this listener may be connected only to senders that
    // are components.
    static std::string name(TObject* s) { return static_cast<TComponent*>(s)->Name(); }
    EventLog log;
};

// The form becomes the owner as well as the parent, so tests keep plain pointers and delete
// nothing. The name is set first, which for some controls also sets the text; a test that counts
// changes connects its handler after this call.
template <class T>
T* make(TForm* form, const char* name, int x, int y, int w = 100, int h = 20) {
    auto* control = new T(form);
    control->SetName(name);
    control->SetBounds(x, y, w, h);
    control->SetParent(form);
    return control;
}

Owned<TForm> makeForm() {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 400, 300);
    return form;
}

TEST(StandardControls, CheckBoxesClickWhenCheckedChangesFromCodeOrByAClick) {
    Listener l;
    Owned<TForm> form = makeForm();
    auto* box = make<TCheckBox>(form.get(), "Box", 10, 10);
    box->OnClick = MethodOf<&Listener::click>(&l);
    box->SetChecked(true);
    box->SetChecked(true); // no change, no click
    form->Show();
    input::click(box, 3, 3);
    EXPECT_FALSE(box->Checked());
    box->SetAllowGrayed(true);
    input::click(box, 3, 3);
    EXPECT_EQ(box->State(), cbGrayed);
    // One click from the first SetChecked, one from the mouse turning the box off, and one from
    // the mouse taking it from unchecked to grayed.
    EXPECT_EQ(l.log, (EventLog{"click Box", "click Box", "click Box"}));
}

TEST(StandardControls, RadioButtonsClickOnlyWhenTheyBecomeChecked) {
    Listener l;
    Owned<TForm> form = makeForm();
    auto* a = make<TRadioButton>(form.get(), "A", 10, 10);
    auto* b = make<TRadioButton>(form.get(), "B", 10, 40);
    // Any windowed control can part the radio buttons into groups; here a probe is the second
    // parent.
    auto* other = make<TProbeControl>(form.get(), "Group", 200, 10, 150, 100);
    auto* c = new TRadioButton(form.get());
    c->SetName("C");
    c->SetParent(other);
    for (TRadioButton* r : {a, b, c}) {
        r->OnClick = MethodOf<&Listener::click>(&l);
    }
    a->SetChecked(true);
    c->SetChecked(true); // another parent: A stays checked
    b->SetChecked(true); // A goes off without a click
    EXPECT_FALSE(a->Checked());
    form->Show();
    input::click(b, 3, 3); // already checked: nothing
    input::click(a, 3, 3);
    EXPECT_TRUE(a->Checked());
    EXPECT_FALSE(b->Checked());
    EXPECT_TRUE(c->Checked());
    // The three calls from code give A, C and B, and the last mouse click gives A again. Neither
    // the click on the checked B nor a button going off adds an entry.
    EXPECT_EQ(l.log, (EventLog{"click A", "click C", "click B", "click A"}));
}

TEST(StandardControls, EditsChangeOnTextFromCodeAndFromTyping) {
    Listener l;
    Owned<TForm> form = makeForm();
    auto* edit = make<TEdit>(form.get(), "Edit", 10, 10);
    edit->OnChange = MethodOf<&Listener::change>(&l);
    edit->SetText("abc"); // before the window exists too
    form->Show();
    edit->SetText("abc"); // unchanged
    edit->SetText("xyz");
    // Puts the caret behind "xyz", so that the typed letter is appended.
    edit->SetSelStart(3);
    input::key(edit, Qt::Key_Q, "q");
    EXPECT_EQ(edit->Text(), "xyzq");
    // The entries stand for the first "abc", for "xyz" and for the typed letter; setting "abc" a
    // second time adds none.
    EXPECT_EQ(l.log, (EventLog{"change Edit", "change Edit", "change Edit"}));

    // MaxLength counts bytes: two double-byte characters fill four.
    edit->SetText(String());
    edit->SetMaxLength(4);
    input::key(edit, 0, "中");
    input::key(edit, 0, "文");
    input::key(edit, 0, "字");
    // The third character would need bytes five and six, so it is refused whole and not cut in
    // half. SelStart counts bytes too, hence 4 after two characters.
    EXPECT_EQ(edit->Text(), "中文"_ansi);
    EXPECT_EQ(edit->SelStart(), 4);
}

TEST(StandardControls, EditClipboardKeysArriveAsMessages) {
    Owned<TForm> form = makeForm();
    auto* edit = make<TEdit>(form.get(), "Edit", 10, 10);
    struct Paste : TObject {
        static void handler(TObject* self, void*) {
            static_cast<TEdit*>(self)->SetSelText("pasted");
        }
    };
    // A class made at run time takes its own handler for WM_PASTE. The handler ignores the
    // clipboard and inserts a fixed word, so finding that word proves that the key came through
    // the message.
    const TClass cls = TClassRecord::createClass("TEditPasteProbe", TEdit::classRecord(), 0, "X");
    cls->addMessageHandler(WM_PASTE, &Paste::handler);
    auto* probe = static_cast<TEdit*>(cls->Create(form.get()));
    probe->SetParent(form.get());
    form->Show();
    platform::setClipboardText("one\ntwo");
    input::key(probe, Qt::Key_V, "\x16", false, true);
    EXPECT_EQ(probe->Text(), "pasted");
    input::key(edit, Qt::Key_V, "\x16", false, true);
    EXPECT_EQ(edit->Text(), "one"); // a one-line edit takes the first line
}

TEST(StandardControls, ComboBoxesChangeOnlyWhenTheUserChooses) {
    Listener l;
    Owned<TForm> form = makeForm();
    auto* combo = make<TComboBox>(form.get(), "Combo", 10, 10);
    combo->SetStyle(csDropDownList);
    combo->Items()->Add("zero");
    combo->Items()->Add("one");
    combo->Items()->Add("two");
    combo->OnChange = MethodOf<&Listener::change>(&l);
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Text(), "one");
    form->Show();
    // Moves back to item 0 with the handler connected, which must stay silent; the Down key then
    // has an item to move to.
    combo->SetItemIndex(0);
    EXPECT_TRUE(l.log.empty());
    input::key(combo, Qt::Key_Down);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "one");
    EXPECT_EQ(l.log, (EventLog{"change Combo"}));
    combo->SetDropDownCount(12);
    EXPECT_EQ(combo->DropDownCount(), 12);
}

TEST(StandardControls, ListBoxesClickOnKeysAndMouseButNotOnItemIndexFromCode) {
    Listener l;
    Owned<TForm> form = makeForm();
    auto* list = make<TListBox>(form.get(), "List", 10, 10, 150, 100);
    for (const char* item : {"alpha", "beta", "gamma", "delta"}) {
        list->Items()->Add(item);
    }
    list->OnClick = MethodOf<&Listener::click>(&l);
    list->OnDblClick = MethodOf<&Listener::dblclick>(&l);
    list->SetItemIndex(1);
    form->Show();
    list->SetItemIndex(2);
    EXPECT_TRUE(l.log.empty());

    input::key(list, Qt::Key_Down);
    EXPECT_EQ(list->ItemIndex(), 3);
    input::key(list, Qt::Key_Home);
    EXPECT_EQ(list->ItemIndex(), 0);
    // A key-down posted to the list moves it as a real key does.
    PostMessage(list->Handle(), WM_KEYDOWN, VK_DOWN, 0);
    // PostMessage only queues the key, so the queue has to run before the index is checked.
    processEvents();
    EXPECT_EQ(list->ItemIndex(), 1);
    // Asking for the rectangle keeps the click in the third row whatever height the font gives the
    // rows.
    const TRect third = list->ItemRect(2);
    input::click(list, 5, third.Top + 2);
    EXPECT_EQ(list->ItemIndex(), 2);
    input::key(list, Qt::Key_G, "g"); // the first item starting with the letter
    EXPECT_EQ(list->ItemIndex(), 2);
    input::key(list, Qt::Key_D, "d"); // at once after it: "gd", which no item starts with
    EXPECT_EQ(list->ItemIndex(), 2);
    // Down, Home, the posted key and the mouse move the selection and give four clicks. The fifth
    // comes from the letter keys, although the index stays at 2.
    EXPECT_EQ(l.log,
              (EventLog{"click List", "click List", "click List", "click List", "click List"}));
    l.log.clear();
    input::doubleClick(list, 5, third.Top + 2);
    // The first press and release make a click, and the second pair makes the double click
    // followed by another click.
    EXPECT_EQ(l.log, (EventLog{"click List", "dblclick List", "click List"}));
}

TEST(StandardControls, ListBoxGeometryFollowsTheItems) {
    Owned<TForm> form = makeForm();
    // The height is 74: five rows of 14 pixels and 4 pixels to spare.
    auto* list = make<TListBox>(form.get(), "List", 0, 0, 100, 4 + 5 * 14);
    list->SetStyle(lbOwnerDrawFixed);
    list->SetItemHeight(14);
    for (int i = 0; i < 10; ++i) {
        list->Items()->Add("item " + std::to_string(i));
    }
    EXPECT_EQ(list->visibleItems(), 5);
    EXPECT_EQ(list->ItemRect(0), Rect(0, 0, list->ClientWidth(), 14));
    // With rows of 14 pixels, y = 30 falls in row 30 / 14 = 2.
    EXPECT_EQ(list->ItemAtPos(Point(3, 30), true), 2);
    list->SetTopIndex(8); // the last page starts at 5
    EXPECT_EQ(list->TopIndex(), 5);
    EXPECT_EQ(list->ItemAtPos(Point(3, 1), true), 5);
    list->Items()->Delete(0);
    // Nine items are left, so the last page now starts at 9 - 5 = 4 and the top index is pulled
    // back with it.
    EXPECT_EQ(list->TopIndex(), 4);
    list->SetItemIndex(9);
    EXPECT_EQ(list->ItemIndex(), -1); // beyond the last item
    list->SetItemIndex(3);
    list->Items()->Insert(0, "new");
    // The insertion goes in above the selected item, and the selection follows its item from 3 to
    // 4.
    EXPECT_EQ(list->ItemIndex(), 4);
    EXPECT_TRUE(list->scrollBarVisible(SB_VERT));
}

TEST(StandardControls, ButtonsGiveTheirModalResultBeforeOnClickWhichMayRefuse) {
    Owned<TForm> form = makeForm();
    auto* edit = make<TEdit>(form.get(), "Edit", 10, 10);
    auto* ok = make<TButton>(form.get(), "Ok", 10, 50);
    ok->SetCaption("确定(&O)"_ansi);
    ok->SetModalResult(mrOk);
    ok->SetDefault(true);
    auto* cancel = make<TButton>(form.get(), "Cancel", 100, 50);
    cancel->SetModalResult(mrCancel);
    cancel->SetCancel(true);
    // Notes the modal result found when the click arrives, then refuses once by putting it back to
    // mrNone. Being static, the object keeps its fields between runs, so the test sets form and
    // refuse again before use.
    static struct Refuser : TObject {
        void click(TObject*) {
            seen = form->ModalResult();
            if (refuse) {
                form->SetModalResult(mrNone);
            }
            refuse = false;
        }
        TForm* form = nullptr;
        TModalResult seen = 0;
        bool refuse = true;
    } refuser;
    refuser.form = form.get();
    refuser.refuse = true;
    ok->OnClick = MethodOf<&Refuser::click>(&refuser);

    // Enter in the edit presses the default button; the first press is refused.
    QTimer::singleShot(0, [&] {
        // Runs inside the modal loop: ShowModal does not return until the form closes, so the
        // input has to be queued before the call.
        edit->SetFocus();
        input::key(edit, Qt::Key_Return, "\r");
        EXPECT_EQ(refuser.seen, mrOk);
        EXPECT_TRUE(form->Visible());
        // The handler has cleared refuse by now, so mrOk stands and closes the form.
        input::key(edit, Qt::Key_Return, "\r");
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    // Escape presses the cancel button; the access key presses its button.
    QTimer::singleShot(0, [&] { input::key(edit, Qt::Key_Escape, "\x1b"); });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    // The access key is the O after the ampersand in the caption. The handler no longer refuses,
    // so one press is enough.
    QTimer::singleShot(0, [&] { input::key(edit, Qt::Key_O, "o", false, false, true); });
    EXPECT_EQ(form->ShowModal(), mrOk);
}

TEST(StandardControls, MemoLinesAreTheTextSplitAtLineEnds) {
    Owned<TForm> form = makeForm();
    auto* memo = make<TMemo>(form.get(), "Memo", 10, 10, 200, 100);
    EXPECT_EQ(memo->Text(), "Memo"); // a named control shows its name, as in the designer
    memo->Clear();
    memo->Lines()->Add("first");
    memo->Lines()->Add("second");
    EXPECT_EQ(memo->Text(), "first\r\nsecond\r\n");
    // The text ends with a line end, but the empty piece after it does not count as a line.
    EXPECT_EQ(memo->Lines()->Count(), 2);
    memo->Lines()->Delete(0);
    EXPECT_EQ(memo->Text(), "second\r\n");
    form->Show();
    memo->SetSelStart(memo->Text().size());
    input::key(memo, Qt::Key_X, "x");
    EXPECT_EQ(memo->Lines()->Get(1), "x");
    EXPECT_EQ(memo->Text(), "second\r\nx");
    // "second" and its line end take 8 characters, so the caret stands at 9 after the typed x.
    EXPECT_EQ(memo->SelStart(), 9);
}

} // namespace
