/*
 * Makes handlers throw on four routes, a timer, a paint, a posted key and a typed key, and checks
 * what reaches Application->OnException. Thrower plays both parts: its event handlers count the
 * run and throw, and caught logs the message together with the sender. The log and the count are
 * cleared before each case.
 */
#include "TestForms.h"
#include "vcl/core/Exceptions.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Edit.h"
#include "vcl/widgets/Timer.h"
#include "vcl/widgets/VirtualKeys.h"

#include <QElapsedTimer>
#include <Qt>

#include <gtest/gtest.h>

// Every way an event handler is run from the message loop hands an exception that leaves it to
// the application's handler, and the loop goes on.

namespace {

struct Thrower : TObject {
    void notify(TObject* Sender) { fail(Sender); }
    void key(TObject* Sender, Word&, TShiftState) { fail(Sender); }
    void fail(TObject* Sender) {
        ++runs;
        // The name in the message comes from the event's sender, and caught adds the sender given
        // to OnException, so "failed in Timer1 / Timer1" proves that both are the same component.
        throw Exception("failed in " + static_cast<TComponent*>(Sender)->Name());
    }
    void caught(TObject* Sender, Exception* E) {
        log.push_back(E->Message() + " / " + static_cast<TComponent*>(Sender)->Name());
    }
    EventLog log;
    int runs = 0;
};

TEST(HandlerExceptions, TimersPaintsPostedMessagesAndKeysReachTheApplicationsHandler) {
    Thrower thrower;
    Application->OnException = MethodOf<&Thrower::caught>(&thrower);
    Owned<TForm> form = makeBorderlessForm(200, 100);
    form->SetName("Form1");
    auto* edit = addControl<TEdit>(form.get(), "Edit1", 10, 10, 100, 20);
    auto* timer = new TTimer(form.get());
    timer->SetName("Timer1");
    timer->SetEnabled(false);
    timer->SetInterval(1);
    timer->OnTimer = MethodOf<&Thrower::notify>(&thrower);
    form->Show();
    edit->SetFocus();

    struct Case {
        const char* source;
        std::function<void()> provoke;
        const char* caught;
    };
    const Case cases[] = {
        {"timer",
         [&] {
             timer->SetEnabled(true);
             QElapsedTimer waited;
             waited.start();
             // Waits for a second tick, but at most 2 seconds, so a timer that stopped after its
             // first exception fails the test instead of blocking it.
             while (thrower.runs < 2 && waited.elapsed() < 2000) {
                 processEvents();
             }
             timer->SetEnabled(false);
             EXPECT_GE(thrower.runs, 2); // it went on ticking after its first failure
         },
         "failed in Timer1 / Timer1"},
        {"paint",
         [&] {
             form->OnPaint = MethodOf<&Thrower::notify>(&thrower);
             // Repaint draws before it returns, so the handler can be taken off right after it.
             form->Repaint();
             form->OnPaint = nullptr;
         },
         "failed in Form1 / Form1"},
        {"posted key",
         [&] {
             // The handler is left in place for the typed key, so that case has to come after this
             // one.
             edit->OnKeyDown = MethodOf<&Thrower::key>(&thrower);
             PostMessage(edit->Handle(), WM_KEYDOWN, VK_DOWN, 0);
             processEvents();
         },
         "failed in Edit1 / Edit1"},
        {"typed key", [&] { input::key(edit, Qt::Key_A, "a"); }, "failed in Edit1 / Edit1"},
    };
    for (const Case& c : cases) {
        thrower.log.clear();
        thrower.runs = 0;
        c.provoke();
        // An empty log has to end the test here, because front() needs an entry. Only the first is
        // compared, as the timer may log several.
        ASSERT_FALSE(thrower.log.empty()) << c.source;
        EXPECT_EQ(thrower.log.front(), c.caught) << c.source;
    }
    // The loop goes on: the next key reaches the edit.
    edit->OnKeyDown = nullptr;
    edit->SetText("");
    input::key(edit, Qt::Key_B, "b");
    EXPECT_EQ(edit->Text(), "b");
    Application->OnException = nullptr;
}

} // namespace
