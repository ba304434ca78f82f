/*
 * Drives the application, screen and clipboard objects through their public calls and checks the
 * effect at the far side: a replaced help handler, an event log, Qt's override cursor or the
 * platform clipboard text. Application, Screen and Clipboard() outlive a single test, so the tests
 * put back the help handler, help file, idle handler and cursor they change. Input and posted
 * messages travel through real forms and come back as logged events.
 */
#include "TestForms.h"
#include "platform/SystemEntries.h"
#include "platform/gui/Clipboard.h"
#include "vcl/core/AnsiText.h"
#include "vcl/widgets/ApplicationEvents.h"
#include "vcl/widgets/Clipboard.h"
#include "vcl/widgets/Screen.h"

#include <QApplication>
#include <QCursor>

#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(Application, HelpGoesThroughThePlatformsHelpEntry) {
    std::vector<std::string> requests;
    // The handler captures requests by reference, so the previous one has to go back before this
    // test's locals die.
    platform::HelpHandler previous = platform::setHelpHandler(
        [&](void*, const std::string& file, unsigned command, uintptr_t data) {
            requests.push_back(file + " " + std::to_string(command) + " " + std::to_string(data));
            return true;
        });
    Application->SetHelpFile("编辑器.hlp"_ansi);
    EXPECT_TRUE(Application->HelpContext(177));
    EXPECT_TRUE(Application->HelpCommand(platform::HelpFinder, 0));
    platform::setHelpHandler(previous);
    Application->SetHelpFile(String());
    // Each entry is file, command and data: HelpContext(177) arrives as command 1 with 177, while
    // HelpCommand passes its own command, 11, and data 0 through unchanged.
    EXPECT_EQ(requests, (std::vector<std::string>{"编辑器.hlp 1 177", "编辑器.hlp 11 0"}));
}

TEST(Application, HintsAreTheLongPartOfTheHintUnderTheMouse) {
    Owned<TFormSample> form(TFormSample::Create(nullptr));
    struct Hints : TObject {
        void hint(TObject*) { seen.push_back(Application->Hint()); }
        std::vector<String> seen;
    } hints;
    auto* events = new TApplicationEvents(form.get());
    events->OnHint = MethodOf<&Hints::hint>(&hints);
    form->Show();
    input::move(form->Inner, 2, 2);
    input::move(form->Probe1, 2, 2);
    // Leaving the hinted control for Probe1 raises OnHint as well, with an empty text, so a
    // listener can clear what it showed.
    EXPECT_EQ(hints.seen, (std::vector<String>{"long hint", ""}));
    EXPECT_EQ(GetShortHint("short|long"), "short");
    EXPECT_EQ(GetLongHint("no bar"), "no bar");
}

TEST(Application, HandleMessageDeliversPostedMessagesAndIdleRunsOnIdle) {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    auto* probe = new TProbeControl(form.get());
    probe->SetName("Probe");
    probe->SetParent(form.get());
    EventLog log;
    probe->log = &log;
    form->Show();
    // PostMessage just queues the message, hence the empty log until HandleMessage takes it from
    // the queue and delivers it.
    PostMessage(probe->Handle(), WM_LBUTTONDOWN, 0, MAKELPARAM(1, 2));
    EXPECT_TRUE(log.empty());
    Application->HandleMessage();
    EXPECT_EQ(log, (EventLog{"Probe down left 1,2"}));

    // A local class cannot use the enclosing function's automatic variables, so the counter is
    // static, and it is reset for repeated runs in one process.
    static int idles = 0;
    idles = 0;
    struct Idler : TObject {
        void idle(TObject*, bool& Done) {
            ++idles;
            // Done is false on the first call and true on the second. A total of 2 shows that Idle
            // calls the handler once and does not loop until Done.
            Done = idles > 1;
        }
    } idler;
    Application->OnIdle = MethodOf<&Idler::idle>(&idler);
    Application->Idle();
    Application->Idle();
    // idler is a local, so the application must not keep a handler bound to it.
    Application->OnIdle = nullptr;
    EXPECT_EQ(idles, 2);
}

TEST(Screen, CursorIsOneValueThatRestoresExactly) {
    ASSERT_EQ(Screen->Cursor(), crDefault);
    const TCursor saved = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    Screen->SetCursor(crHourGlass);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    {
        // A nested save and restore, as handlers do.
        const TCursor inner = Screen->Cursor();
        Screen->SetCursor(crHourGlass);
        Screen->SetCursor(inner);
    }
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Screen->SetCursor(saved);
    // Qt keeps override cursors on a stack. A null here means the repeated SetCursor calls left no
    // extra entry behind, so one restore is enough.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_GT(Screen->Width(), 0);
    EXPECT_GT(Screen->WorkAreaHeight(), 0);
}

TEST(Screen, TracksFormsAndTheActiveOne) {
    Owned<TForm> first(TForm::Create(nullptr, TCreateNew{}));
    first->SetName("First");
    Owned<TForm> second(TForm::Create(nullptr, TCreateNew{}));
    second->SetName("Second");
    first->Show();
    EXPECT_EQ(Screen->ActiveForm(), first.get());
    second->Show();
    EXPECT_EQ(Screen->ActiveForm(), second.get());
    second->Hide();
    EXPECT_EQ(Screen->ActiveForm(), first.get());
    // The lookup ignores case: the form is named Second.
    EXPECT_EQ(Screen->findGlobalComponent("SECOND"), second.get());
}

TEST(Clipboard, PrivateFormatsKeepTheirBytesAndTextIsAnsi) {
    // The length is given because the record holds zero bytes: 8 of header and 5 of text make 13.
    // The literal is split since a hex escape would otherwise swallow the letters a to e as
    // further digits.
    const std::string record("\x05\x00\x00\x00\x01\x00\x00\x00"
                             "abcde",
                             13);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, record.size());
    std::memcpy(GlobalLock(block), record.data(), record.size());
    GlobalUnlock(block);
    // Between Open and Close the setters add to one another, so format 574 and the text end up on
    // the clipboard together.
    Clipboard()->Open();
    Clipboard()->SetAsHandle(574, block);
    Clipboard()->SetAsText("英雄"_ansi);
    Clipboard()->Close();
    // Both went on together; other programs see the text as Unicode.
    EXPECT_TRUE(Clipboard()->HasFormat(574));
    EXPECT_TRUE(Clipboard()->HasFormat(CF_TEXT));
    EXPECT_FALSE(Clipboard()->HasFormat(575));
    EXPECT_EQ(platform::clipboardText(), "英雄");
    HGLOBAL read = Clipboard()->GetAsHandle(574);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(read)), GlobalSize(read)), record);
    EXPECT_EQ(Clipboard()->AsText(), "英雄"_ansi);
    // A setter outside Open replaces everything.
    Clipboard()->SetAsText("x");
    EXPECT_FALSE(Clipboard()->HasFormat(574));
    HGLOBAL text = Clipboard()->GetAsHandle(CF_TEXT);
    // One character and its terminating zero.
    EXPECT_EQ(GlobalSize(text), 2u);
    EXPECT_EQ(Clipboard()->GetAsHandle(575), nullptr);
}

} // namespace
