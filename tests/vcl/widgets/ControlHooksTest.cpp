#include "TestForms.h"

#include <QWidget>

#include <algorithm>
#include <gtest/gtest.h>

// The points where the editor extension joins the class library: a control's resize, the
// showing update of windowed controls and a form's show notification. The extension performs
// the last two itself, so the class library must do nothing of them while a hook is set.

namespace {

EventLog& hookLog() {
    static EventLog log;
    return log;
}

std::string nameOf(TObject* object) {
    return static_cast<TComponent*>(object)->Name();
}

struct Listener : TObject {
    void resize(TObject* s) { hookLog().push_back("OnResize " + nameOf(s)); }
    void show(TObject* s) { hookLog().push_back("OnShow " + nameOf(s)); }
};

// Sets the hooks for one test and takes them away again.
struct HooksInPlace {
    explicit HooksInPlace(const ControlHooks& hooks) : saved(controlHooks()) {
        controlHooks() = hooks;
        hookLog().clear();
    }
    ~HooksInPlace() { controlHooks() = saved; }
    ControlHooks saved;
};

// What the extension does for a dialog it makes resizable: a sizable border and a maximize
// box before the window shows, then the update it stands in for.
void makeResizableThenShow(TWinControl* control) {
    hookLog().push_back("updateShowing " + control->Name());
    if (auto* form = dynamic_cast<TCustomForm*>(control);
        form != nullptr && form->BorderStyle() == bsDialog) {
        form->SetBorderIcons({biSystemMenu, biMaximize});
        form->SetBorderStyle(bsSizeable);
    }
    control->UpdateShowing();
}

void showThroughHook(TCustomForm* form) {
    hookLog().push_back("doShow " + form->Name());
    form->DoShow();
}

Owned<TForm> makeDialog(Listener& listener) {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    form->SetName("FormEDMap");
    form->SetBorderStyle(bsDialog);
    form->SetBounds(20, 20, 300, 200);
    form->OnShow = MethodOf<&Listener::show>(&listener);
    return form;
}

TEST(ControlHooks, TheResizeHookRunsAfterOnResizeAndOnlyForANewSize) {
    HooksInPlace hooks(
        {.controlResized = [](TControl* c) { hookLog().push_back("resized " + c->Name()); }});
    Listener listener;
    Owned<TForm> form = makeDialog(listener);
    auto* probe = new TProbeControl(form.get());
    probe->SetName("Probe");
    probe->SetParent(form.get());
    probe->OnResize = MethodOf<&Listener::resize>(&listener);
    hookLog().clear();
    probe->SetBounds(0, 0, 50, 20);
    probe->SetBounds(5, 5, 50, 20); // moved only
    probe->SetAlign(alClient);      // the parent's alignment resizes it
    EXPECT_EQ(hookLog(),
              (EventLog{"OnResize Probe", "resized Probe", "OnResize Probe", "resized Probe"}));
}

TEST(ControlHooks, TheShowingAndShowHooksPerformWhatTheyStandIn) {
    HooksInPlace hooks({.updateShowing = &makeResizableThenShow, .doShow = &showThroughHook});
    Listener listener;
    Owned<TForm> form = makeDialog(listener);
    form->Show();
    EXPECT_EQ(hookLog(),
              (EventLog{"updateShowing FormEDMap", "doShow FormEDMap", "OnShow FormEDMap"}));
    EXPECT_TRUE(form->Showing());
    // What the hook changed before the window showed holds for the shown window.
    EXPECT_EQ(form->BorderStyle(), bsSizeable);
    EXPECT_NE(form->widget()->minimumSize(), form->widget()->maximumSize());
}

TEST(ControlHooks, AHookThatDoesNotPerformLeavesTheFormUnshown) {
    HooksInPlace hooks(
        {.updateShowing = [](TWinControl* c) { hookLog().push_back("skip " + c->Name()); },
         .doShow = [](TCustomForm* f) { hookLog().push_back("no show " + f->Name()); }});
    Listener listener;
    Owned<TForm> form = makeDialog(listener);
    form->Show();
    EXPECT_FALSE(form->Showing());
    // Performing the update itself shows it; the show notification still goes to the hook.
    form->UpdateShowing();
    EXPECT_TRUE(form->Showing());
    EXPECT_EQ(hookLog().front(), "skip FormEDMap");
    EXPECT_EQ(hookLog().back(), "no show FormEDMap");
    EXPECT_EQ(std::count(hookLog().begin(), hookLog().end(), "OnShow FormEDMap"), 0);
}

} // namespace
