/*
 * Checks that keys, mouse clicks and idle time reach menu items and actions, and in which order
 * their handlers run. Each test on menus or actions builds or creates a form, shows it, sends
 * simulated input with input::key and input::click or calls Application->Idle, and then compares a
 * log or the state of the controls. Handlers are bound to an object by its address with MethodOf,
 * so these objects must live as long as events can arrive. The last test converts shortcuts to
 * text and back without a form.
 */
#include "TestForms.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/Edit.h"
#include "vcl/widgets/ShortCuts.h"
#include "vcl/widgets/VirtualKeys.h"

#include <Qt>

#include <gtest/gtest.h>

namespace {

struct Log : TObject {
    // The sender must be a TComponent, as the cast does not check it.
    void note(TObject* s) { entries.push_back(static_cast<TComponent*>(s)->Name()); }
    void popup(TObject*) { entries.push_back("popup"); }
    EventLog entries;
};

// The name also serves as caption and is what Log::note records on a click. OnClick keeps the
// address of `log`, which must therefore outlive the item.
TMenuItem* addItem(TMenu* menu, TComponent* owner, const char* name, TShortCut shortCut, Log& log) {
    auto* item = new TMenuItem(owner);
    item->SetName(name);
    item->SetCaption(name);
    item->SetShortCut(shortCut);
    item->OnClick = MethodOf<&Log::note>(&log);
    menu->Items()->Add(item);
    return item;
}

// Expected course: Ctrl+X in edit runs OnPopup and then the hidden Cut, Ctrl+V runs OnPopup but
// not the disabled Paste, and Ctrl+X in the other edit runs neither. That leaves popup, Cut,
// popup.
TEST(Menus, PopupShortcutsWorkWhileTheirControlHasTheFocusHiddenItemsIncluded) {
    Log log;
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    auto* other = new TEdit(form.get());
    other->SetParent(form.get());
    auto* menu = new TPopupMenu(form.get());
    menu->OnPopup = MethodOf<&Log::popup>(&log);
    edit->SetPopupMenu(menu);
    TMenuItem* cut = addItem(menu, form.get(), "Cut", ShortCut('X', {ssCtrl}), log);
    cut->SetVisible(false);
    TMenuItem* paste = addItem(menu, form.get(), "Paste", ShortCut('V', {ssCtrl}), log);
    paste->SetEnabled(false);
    form->Show();

    // The text is the control character that Ctrl+X produces: X is letter 24, 0x18.
    input::key(edit, Qt::Key_X, "\x18", false, true);
    // A disabled item's shortcut is taken (and does nothing): no paste into the edit.
    input::key(edit, Qt::Key_V, "\x16", false, true);
    // Another control's keys do not reach the menu.
    input::key(other, Qt::Key_X, "\x18", false, true);
    EXPECT_EQ(log.entries, (EventLog{"popup", "Cut", "popup"}));
}

TEST(Menus, TheEnabledStateSetInOnPopupHoldsForTheShortcut) {
    Log log;
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    auto* menu = new TPopupMenu(form.get());
    edit->SetPopupMenu(menu);
    TMenuItem* paste = addItem(menu, form.get(), "Paste", ShortCut('V', {ssCtrl}), log);
    paste->SetEnabled(false);
    // Static because a member function of a local class cannot use the enclosing function's
    // automatic variables. It is assigned separately, since a static is initialised only on the
    // first run.
    static TMenuItem* enabling = nullptr;
    enabling = paste;
    struct Enabler : TObject {
        void popup(TObject*) { enabling->SetEnabled(true); }
    } enabler;
    // Takes the place of the logging handler, so the log holds only the click. The item is
    // disabled until this handler runs, so OnPopup must come before the check of the enabled
    // state.
    menu->OnPopup = MethodOf<&Enabler::popup>(&enabler);
    form->Show();
    input::key(edit, Qt::Key_V, "\x16", false, true);
    EXPECT_EQ(log.entries, (EventLog{"Paste"}));
}

TEST(Menus, ARightClickRunsThePressesHandlersBeforeThePopupOpens) {
    Log log;
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    form->SetBorderStyle(bsNone);
    auto* probe = new TProbeControl(form.get());
    probe->SetName("Probe");
    probe->SetBounds(10, 10, 100, 100);
    probe->SetParent(form.get());
    EventLog events;
    probe->log = &events;
    auto* menu = new TPopupMenu(form.get());
    probe->SetPopupMenu(menu);
    TMenuItem* item = addItem(menu, form.get(), "Open", scNone, log);
    form->Show();
    // Answers for the user instead of an open menu: the returned item counts as chosen, and its
    // OnClick writes "Open" to `log`. The order of events goes to the separate `events`.
    TPopupResponder previous = SetPopupResponder([&](TPopupMenu* shown, TPoint) {
        events.push_back(std::string("popup for ") +
                         static_cast<TComponent*>(shown->PopupComponent())->Name());
        return item;
    });
    input::click(probe, 5, 5, input::Button::Right);
    // The responder refers to locals of this test, so the previous one has to be put back before
    // they go.
    SetPopupResponder(previous);
    // The menu opens while the release is handled, before OnMouseUp, as the system's default
    // handling of the release asks for it.
    EXPECT_EQ(events, (EventLog{"Probe down right 5,5", "popup for Probe", "Probe up right"}));
    EXPECT_EQ(log.entries, (EventLog{"Open"}));
}

TEST(Actions, ShortcutsRunEnabledActionsAndTheirStateReachesTheirClients) {
    Owned<TFormSample> form(TFormSample::Create(nullptr));
    form->Show();
    input::key(form->Probe1, Qt::Key_F1);
    EXPECT_EQ(form->log.back(), "F1");

    // A disabled action lets the key go on.
    form->ActionF1->SetEnabled(false);
    form->log.clear();
    input::key(form->Probe1, Qt::Key_F1);
    EXPECT_TRUE(form->log.empty());

    // Clients show the action's caption, enabled and checked state while theirs was its.
    auto* item = new TMenuItem(form.get());
    form->PopupMenu1->Items()->Add(item);
    item->SetAction(form->ActionF1);
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    button->SetAction(form->ActionF1);
    // Set after the clients were linked, so the checks below show that later changes are passed on
    // and not only the state at linking.
    form->ActionF1->SetCaption("Help");
    form->ActionF1->SetEnabled(true);
    form->ActionF1->SetChecked(true);
    EXPECT_EQ(item->Caption(), "Help");
    EXPECT_TRUE(item->Enabled());
    EXPECT_TRUE(item->Checked());
    EXPECT_EQ(button->Caption(), "Help");
    EXPECT_TRUE(button->Enabled());
    item->Click(); // runs the action
    button->Click();
    // The log was cleared above and the disabled action added nothing, so the two entries come
    // from the two clicks.
    EXPECT_EQ(form->log, (EventLog{"F1", "F1"}));
}

TEST(Actions, TheIdleTimeUpdateRunsOnUpdateOfTheActionsOfShownControls) {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    auto* list = new TActionList(form.get());
    auto* action = new TAction(form.get());
    action->SetActionList(list);
    // Static so that the local class can read it. The test sets it again before the first Idle,
    // because the value survives a repeated run.
    static int projectOpen = 0;
    struct Rules : TObject {
        void update(TObject* s) { static_cast<TAction*>(s)->SetEnabled(projectOpen != 0); }
    } rules;
    action->OnUpdate = MethodOf<&Rules::update>(&rules);
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    button->SetAction(action);
    form->Show();
    projectOpen = 0;
    Application->Idle();
    EXPECT_FALSE(button->Enabled());
    projectOpen = 1;
    Application->Idle();
    EXPECT_TRUE(button->Enabled());
    // A hidden form is left alone.
    form->Hide();
    // An update would now disable the button, so its staying enabled shows that OnUpdate did not
    // run for the hidden form.
    projectOpen = 0;
    Application->Idle();
    EXPECT_TRUE(button->Enabled());
}

TEST(ShortCuts, TextsAndKeysRoundTrip) {
    struct Case {
        TShortCut shortCut;
        const char* text;
    };
    // Texts name Shift before Ctrl and then the key, whatever the set's order. The bare 112 is a
    // key code without modifiers.
    for (const Case& c : {Case{ShortCut('C', {ssCtrl}), "Ctrl+C"}, Case{112, "F1"},
                          Case{ShortCut(VK_DELETE, {ssShift}), "Shift+Del"},
                          Case{ShortCut(VK_TAB, {ssShift, ssCtrl}), "Shift+Ctrl+Tab"},
                          Case{ShortCut(VK_RETURN, {}), "Enter"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShortCutToText(c.shortCut), c.text);
        EXPECT_EQ(TextToShortCut(c.text), c.shortCut);
    }
    // Reading is more lenient than writing: case and the order of the modifiers do not matter. An
    // unknown modifier makes the whole text scNone.
    EXPECT_EQ(TextToShortCut("ctrl+shift+tab"), ShortCut(VK_TAB, {ssShift, ssCtrl}));
    EXPECT_EQ(TextToShortCut("Hyper+Q"), scNone);
}

} // namespace
