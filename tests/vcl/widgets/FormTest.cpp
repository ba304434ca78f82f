/*
 * Follows forms through showing, modal loops, closing, delayed freeing, embedding and focus
 * changes, and compares the events they raise with expected logs. FormWatcher attaches itself to a
 * form, writes one entry per event and answers OnCloseQuery and OnClose from its fields. makeForm
 * returns a form without an owner, so it has to end through Owned, Release, caFree or delete.
 * ShowModal returns only when its loop ends, so whatever is to happen inside the loop is queued
 * beforehand. processEvents runs the queued work, including the freeing of released forms.
 */
#include "TestForms.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Screen.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <gtest/gtest.h>

namespace {

// Records a form's notifications by name.
struct FormWatcher : TObject {
    // The form calls back into this watcher until OnDestroy, so the watcher has to outlive it. The
    // tests declare the watcher first, which makes it the last to be destroyed.
    void watch(TCustomForm* form) {
        form->OnShow = MethodOf<&FormWatcher::show>(this);
        form->OnHide = MethodOf<&FormWatcher::hide>(this);
        form->OnActivate = MethodOf<&FormWatcher::activate>(this);
        form->OnDeactivate = MethodOf<&FormWatcher::deactivate>(this);
        form->OnDestroy = MethodOf<&FormWatcher::destroy>(this);
        form->OnCloseQuery = MethodOf<&FormWatcher::closeQuery>(this);
        form->OnClose = MethodOf<&FormWatcher::close>(this);
    }
    void show(TObject* s) { log.push_back("show " + name(s)); }
    void hide(TObject* s) { log.push_back("hide " + name(s)); }
    void activate(TObject* s) { log.push_back("activate " + name(s)); }
    void deactivate(TObject* s) { log.push_back("deactivate " + name(s)); }
    void destroy(TObject* s) { log.push_back("destroy " + name(s)); }
    void closeQuery(TObject* s, bool& CanClose) {
        log.push_back("closequery " + name(s));
        CanClose = allowClose;
        // Runs while the form is still inside its OnCloseQuery call, so a callback that wants
        // another try has to queue it.
        if (!CanClose && afterRefusal) {
            afterRefusal();
        }
    }
    void close(TObject* s, TCloseAction& Action) {
        log.push_back("close " + name(s));
        Action = closeAction;
    }
    // The cast needs a sender that is a component; here the senders are the watched forms.
    static std::string name(TObject* s) { return static_cast<TComponent*>(s)->Name(); }
    EventLog log;
    bool allowClose = true;
    // Empty unless a test sets it, and called after each refusal.
    std::function<void()> afterRefusal;
    TCloseAction closeAction = caHide;
};

TForm* makeForm(const char* name) {
    TForm* form = TForm::Create(nullptr, TCreateNew{});
    form->SetName(name);
    form->SetBounds(10, 10, 200, 150);
    return form;
}

TEST(Forms, ShowModalEndsWhenAHandlerSetsTheModalResultAndCloseQueryMayRefuse) {
    FormWatcher watcher;
    Owned<TForm> dialog(makeForm("Dialog"));
    auto* ok = new TProbeControl(dialog.get());
    ok->SetName("Ok");
    ok->SetParent(dialog.get());
    watcher.watch(dialog.get());
    watcher.allowClose = false;
    static struct Clicker : TObject {
        void click(TObject*) {
            // A result other than 0 asks the modal loop to end, but OnCloseQuery still has its say
            // first.
            form->SetModalResult(mrOk);
            ++clicks;
        }
        TForm* form = nullptr;
        int clicks = 0;
    } clicker;
    clicker.form = dialog.get();
    // The object is static and keeps its count when the test is repeated in one process, so the
    // count starts again here.
    clicker.clicks = 0;
    ok->OnClick = MethodOf<&Clicker::click>(&clicker);

    // The first click is refused by OnCloseQuery (the modal result goes back to 0); the
    // refusal queues the second click, which is let through.
    watcher.afterRefusal = [&] {
        // Permission is given before the second click is queued. A click made right here would run
        // inside the OnCloseQuery call that is still refusing.
        watcher.allowClose = true;
        QTimer::singleShot(0, [&] { input::click(ok, 1, 1); });
    };
    // The zero timer cannot fire before the loop started by ShowModal runs, so the click meets a
    // visible modal form.
    QTimer::singleShot(0, [&] { input::click(ok, 1, 1); });
    const int result = dialog->ShowModal();
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(clicker.clicks, 2);
    EXPECT_FALSE(dialog->Visible());
    // Two clicks give two closequery entries but a single close, since OnClose is reached only
    // once the query agrees.
    EXPECT_EQ(watcher.log,
              (EventLog{"show Dialog", "activate Dialog", "closequery Dialog", "closequery Dialog",
                        "close Dialog", "deactivate Dialog", "hide Dialog"}));
    // Shown modally again, Close gives Cancel.
    watcher.log.clear();
    QTimer::singleShot(0, [&] { dialog->Close(); });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    // A shown form cannot be made modal.
    dialog->Show();
    // The exception has to come before a modal loop starts, as nothing is queued here that would
    // end one.
    EXPECT_THROW(dialog->ShowModal(), EInvalidOperation);
}

TEST(Forms, ShowModalEndsAtOnceWhenTheIdleProcessingSetsTheModalResult) {
    Owned<TForm> dialog(makeForm("Dialog"));
    // The idle processing runs just before the loop waits for the next event: a result it sets
    // must end the loop without another event arriving.
    static struct IdleCloser : TObject {
        void idle(TObject*, bool& Done) {
            // The pointer is null until the timer sets it and is cleared after use, so the result
            // is set in a single idle run.
            if (form != nullptr) {
                form->SetModalResult(mrOk);
                form = nullptr;
            }
            // Done tells the application that idle work is finished and that it may wait for
            // events, which is the very moment under test.
            Done = true;
        }
        TForm* form = nullptr;
    } closer;
    bool stalled = false;
    // The timer only arms the idle handler. The result is set in the idle run that follows, when
    // no further event is due until the watchdog.
    QTimer::singleShot(50, [&] { closer.form = dialog.get(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] { stalled = true; });
    // If the loop did go to sleep, this timeout would wake it after 5 seconds, so the test fails
    // through stalled instead of hanging.
    watchdog.start(5000);
    Application->OnIdle = MethodOf<&IdleCloser::idle>(&closer);
    const int result = dialog->ShowModal();
    Application->OnIdle = nullptr;
    EXPECT_EQ(result, mrOk);
    // Only a loop that waited for the next event sees the watchdog fire.
    EXPECT_FALSE(stalled);
}

TEST(Forms, ReleaseFreesAfterTheMessagesAlreadyQueued) {
    FormWatcher watcher;
    // A raw pointer, because Release takes over the freeing; an Owned would delete the form a
    // second time.
    TForm* first = makeForm("First");
    watcher.watch(first);
    first->Show();
    first->Release();
    // The released form lives until the queue is handled, so a successor exists first.
    Owned<TForm> second(makeForm("Second"));
    watcher.watch(second.get());
    EXPECT_EQ(Screen->CustomFormCount(), 2);
    // Drops the entries made by showing, so what remains comes from handling the queue.
    watcher.log.clear();
    processEvents();
    EXPECT_EQ(watcher.log, (EventLog{"destroy First"}));
    EXPECT_EQ(Screen->CustomFormCount(), 1);
}

TEST(Forms, CloseHidesFreesOrKeepsAsOnCloseDecides) {
    FormWatcher watcher;
    Owned<TForm> kept(makeForm("Kept"));
    watcher.watch(kept.get());
    kept->Show();
    // The watcher allows the close in the query, so the form stays visible only because OnClose
    // answers caNone.
    watcher.closeAction = caNone;
    kept->Close();
    EXPECT_TRUE(kept->Visible());
    watcher.closeAction = caHide;
    kept->Close();
    EXPECT_FALSE(kept->Visible());

    TForm* freed = makeForm("Freed");
    watcher.watch(freed);
    freed->Show();
    watcher.closeAction = caFree;
    watcher.log.clear();
    freed->Close();
    // The form is gone once the queue has run, so freed must not be used after this line; the log
    // holds copies of its name.
    processEvents();
    EXPECT_EQ(watcher.log, (EventLog{"closequery Freed", "close Freed", "destroy Freed"}));
}

TEST(Forms, OnCreateFailuresGoToTheHandlerAndTheFormIsStillMade) {
    struct Catcher : TObject {
        // The text is copied, as the exception object need not live longer than this call.
        void onException(TObject*, Exception* E) { seen = E->Message(); }
        String seen;
    } catcher;
    Application->OnException = MethodOf<&Catcher::onException>(&catcher);
    struct Creator : TObject {
        static void create(TObject*, TObject*) { throw EConvertError("bad record"); }
    };
    const TClass cls =
        TClassRecord::createClass("TFormFailingCreate", TFormSample::classRecord(), 0, "X");
    // The new class has no resource of its own and takes its ancestor's. The handler is looked up
    // by name, starting at the new class, so this FormCreate runs for OnCreate.
    cls->addMethod("FormCreate", reinterpret_cast<TMethodCode>(&Creator::create),
                   &TNotifyEvent::signature());
    Owned<TObject> form(cls->Create(nullptr));
    Application->OnException = nullptr;
    EXPECT_NE(form, nullptr);
    EXPECT_EQ(catcher.seen, "bad record");
}

TEST(Forms, AnEmbeddedFormShowsWhenItsParentShows) {
    FormWatcher watcher;
    Owned<TForm> host(makeForm("Host"));
    auto* foundation = new TProbeControl(host.get());
    foundation->SetName("Foundation");
    foundation->SetParent(host.get());
    foundation->SetAlign(alClient);
    host->Show();
    // The host is already visible; hiding only the middle control leaves the page with a hidden
    // parent.
    foundation->Hide();

    TForm* page = makeForm("Page");
    page->SetBorderStyle(bsNone);
    watcher.watch(page);
    page->SetParent(foundation);
    page->SetAlign(alClient);
    page->Show();
    EXPECT_TRUE(watcher.log.empty()); // its parent is hidden
    foundation->Show();
    EXPECT_EQ(watcher.log, (EventLog{"show Page"}));
    // alClient replaces the bounds from makeForm with the whole client area of the parent.
    EXPECT_EQ(page->BoundsRect(), foundation->ClientRect());
    // The page is a form itself, yet the search goes on up to the outermost one.
    EXPECT_EQ(GetParentForm(page), host.get());
    // The page has no owner, so it is deleted by hand, while its parent still exists.
    delete page;
}

TEST(Forms, AFormWithAWindowOfItsOwnBecomesAChildWindowOfItsNewParent) {
    Owned<TForm> host(makeForm("Host"));
    host->Show();
    TForm* page = makeForm("Page");
    page->SetBorderStyle(bsNone);
    page->HandleNeeded(); // as a create handler that sizes the form's client area does
    ASSERT_TRUE(page->widget()->isWindow());
    page->SetParent(host.get());
    page->SetBounds(5, 6, 50, 40);
    page->Show();
    // The widget is asked for again instead of being kept from before SetParent, since a change of
    // parent may create a new one.
    ASSERT_NE(page->widget(), nullptr);
    EXPECT_FALSE(page->widget()->isWindow());
    EXPECT_EQ(page->widget()->parentWidget(), host->widget());
    EXPECT_TRUE(page->widget()->isVisible());
    // QRect takes a width and a height, and a child widget's geometry counts from its parent, not
    // from the screen.
    EXPECT_EQ(page->widget()->geometry(), QRect(5, 6, 50, 40));
    delete page;
}

TEST(Forms, TabMovesTheFocusInTabOrderWithEnterAndExit) {
    Owned<TForm> form(makeForm("Form"));
    auto* a = new TProbeControl(form.get());
    a->SetName("A");
    a->SetParent(form.get());
    auto* b = new TProbeControl(form.get());
    b->SetName("B");
    b->SetParent(form.get());
    auto* c = new TProbeControl(form.get());
    c->SetName("C");
    c->SetParent(form.get());
    // Created as A, B, C, the controls now stand as C, A, B. B is skipped by Tab, so going forward
    // leads from C to A and round to C again; going backward from C wraps to A.
    c->SetTabOrder(0);
    b->SetTabStop(false);
    struct Focus : TObject {
        void enter(TObject* s) { log.push_back("enter " + static_cast<TComponent*>(s)->Name()); }
        void exit(TObject* s) { log.push_back("exit " + static_cast<TComponent*>(s)->Name()); }
        EventLog log;
    } focus;
    for (TProbeControl* p : {a, b, c}) {
        p->OnEnter = MethodOf<&Focus::enter>(&focus);
        p->OnExit = MethodOf<&Focus::exit>(&focus);
    }
    form->Show();
    EXPECT_EQ(form->ActiveControl(), c); // the first in tab order
    input::key(c, Qt::Key_Tab);
    EXPECT_TRUE(a->Focused());
    input::key(a, Qt::Key_Tab);
    EXPECT_TRUE(c->Focused()); // B has no tab stop
    input::key(c, Qt::Key_Backtab, "", true);
    EXPECT_TRUE(a->Focused());
    EXPECT_EQ(focus.log,
              (EventLog{"enter C", "exit C", "enter A", "exit A", "enter C", "exit C", "enter A"}));
    // A missing tab stop keeps a control out of the Tab key's round but does not stop SetFocus;
    // being disabled does.
    b->SetFocus();
    EXPECT_TRUE(b->Focused());
    b->SetEnabled(false);
    EXPECT_THROW(b->SetFocus(), EInvalidOperation);
}

} // namespace
