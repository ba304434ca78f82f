// Dialogs from templates, driven by a dialog procedure as the system's dialog manager drives
// it: the messages it receives, the control messages it sends and the texts in its code page.

#include "platform/widgets/DialogBox.h"

#include "platform/widgets/DialogTemplate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace platform {
namespace {

// GROUP starts a new radio group, so 11 and 12 belong together, and 13 and 14. The ids 1 and 2 are
// the values of IDOK and IDCANCEL, which ties the two push buttons to Return and Escape. In the
// raw literal the backslashes of \" and \t reach the parser, which has to resolve them itself.
const char* const sample = R"(// A sample.
DIALOG 300 200 100
CAPTION "Sample \"dialog\""
FONT 9 "Sans"
GROUPBOX    10 "Group"        4  4 190 40
RADIOBUTTON 11 "One"         10 14  60 10 GROUP
RADIOBUTTON 12 "Two"         80 14  60 10
RADIOBUTTON 13 "Three"       10 28  60 10 GROUP
RADIOBUTTON 14 "Four"        80 28  60 10
CHECKBOX    15 "Check"       10 50  80 10 DISABLED
TRACKBAR    16 ""            10 62 100 20 TICKS
LABEL       17 "Tab\there"   120 50 70 10
DEFPUSHBUTTON 1 "OK"        90 82  50 14
PUSHBUTTON  2 "Cancel"     145 82  50 14
END
)";

TEST(DialogTemplateTest, ReadsTheTextForm) {
    const DialogTemplate dialog = DialogTemplate::parse(sample);
    EXPECT_EQ(dialog.Id, 300);
    EXPECT_EQ(dialog.Caption, "Sample \"dialog\"");
    EXPECT_EQ(dialog.FontFace, "Sans");
    EXPECT_EQ(dialog.Width, 200);
    // CAPTION and FONT fill fields of the dialog itself; only the ten statements that make a
    // control are counted.
    ASSERT_EQ(dialog.Controls.size(), 10u);
    const DialogControlTemplate* radio = dialog.control(13);
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->Kind, DialogControlKind::RadioButton);
    EXPECT_TRUE(radio->StartsGroup);
    EXPECT_EQ(radio->Y, 28);
    EXPECT_TRUE(dialog.control(15)->Disabled);
    EXPECT_TRUE(dialog.control(16)->Ticks);
    EXPECT_EQ(dialog.control(17)->Text, "Tab\there");
    EXPECT_EQ(dialog.control(1)->Kind, DialogControlKind::DefaultPushButton);
}

// Each bad template must throw a DialogTemplateError. Where the fault belongs to one line the
// message names it, counted from 1.
TEST(DialogTemplateTest, RefusesWhatItCannotRead) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "no DIALOG"},
        {"DIALOG 1 10 10\n", "END is missing"},
        {"CAPTION \"x\"\n", "line 1: the template must start with DIALOG"},
        {"DIALOG 1 10 x\nEND\n", "line 1: \"x\" is no number"},
        {"DIALOG 1 10 10\nBUTTON 3 \"a\" 1 1 1 1\nEND\n", "line 2: unknown statement BUTTON"},
        {"DIALOG 1 10 10\nLABEL 3 \"a 1 1 1 1\nEND\n", "line 2: a quoted text does not end"},
        {"DIALOG 1 10 10\nLABEL 3 \"a\" 1 1 1 1 TICKS\nEND\n", "line 2: unknown flag TICKS"},
        {"DIALOG 1 10 10\nLABEL 3 \"a\" 1 1 1 1\nLABEL 3 \"b\" 1 1 1 1\nEND\n",
         "line 3: the id 3 is used twice"},
        {"DIALOG 1 10 10\nEND\nLABEL 3 \"a\" 1 1 1 1\n", "line 3: nothing may follow END"},
        {"DIALOG 1 10 10\nCAPTION \"a\" more\nEND\n", "line 2: too many words"},
    };
    for (const auto& c : cases) {
        try {
            DialogTemplate::parse(c.text);
            // Reached only if parse returns without throwing.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const DialogTemplateError& error) {
            // The expected text need only be a part of the message, so the error may say more
            // around it.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

/** What the procedure received, and what a test does on the first message. */
struct Recorder {
    // One line of text for each message, in the order received.
    std::vector<std::string> Messages;
    // Its result becomes the procedure's answer to the dialog. When left empty, the procedure
    // answers 0, which means not handled.
    std::function<intptr_t(DialogWindow, uint32_t, uintptr_t, intptr_t)> Handle;
};
// The dialog procedure is a free function, so it finds the running test's record through this
// pointer. It must be set before a dialog is shown, since the procedure uses it unchecked, and the
// tests set it back to null because the record is a local of theirs.
Recorder* recorder = nullptr;

// Writes each message down as a short line and then passes it on to the test's Handle, if there is
// one.
intptr_t recordingProcedure(DialogWindow Dialog, uint32_t Message, uintptr_t WParam,
                            intptr_t LParam) {
    std::string line;
    switch (Message) {
    case WM_INITDIALOG:
        line = "init " + std::to_string(LParam);
        break;
    case WM_COMMAND:
        // The low word of WParam is the control's id, the high word its notification code, and
        // LParam the control's handle. Turning the handle back into an id shows that both name the
        // same control: a click on 11 gives "command 11 0 from 11".
        line = "command " + std::to_string(lowWord(WParam)) + " " +
               std::to_string(highWord(WParam)) + " from " +
               std::to_string(dialogItemId(reinterpret_cast<DialogWindow>(LParam)));
        break;
    case WM_HSCROLL:
        // The position is asked for while the message is being handled, so the line shows whether
        // the track bar had already moved when it reported.
        line =
            "scroll " + std::to_string(lowWord(WParam)) + " at " +
            std::to_string(sendMessage(reinterpret_cast<DialogWindow>(LParam), TBM_GETPOS, 0, 0));
        break;
    case WM_CLOSE:
        line = "close";
        break;
    default:
        line = "message " + std::to_string(Message);
        break;
    }
    // Recorded before Handle runs, so that a message caused from within Handle comes after this
    // one in the list.
    recorder->Messages.push_back(line);
    return recorder->Handle ? recorder->Handle(Dialog, Message, WParam, LParam) : 0;
}

/** Runs Action on the dialog once it shows. */
void whenShown(std::function<void(QWidget*)> Action) {
    // showModalDialog does not return until the dialog ends, so the action has to be queued before
    // the call and runs inside the dialog's event loop. If no modal widget is up when the timer
    // fires, the wait starts again.
    QTimer::singleShot(10, [Action] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr) {
            whenShown(Action);
            return;
        }
        Action(dialog);
    });
}

QWidget* control(QWidget* Dialog, int Id) {
    // The dialog gives each control's widget its id in decimal as the object name.
    return Dialog->findChild<QWidget*>(QString::number(Id));
}

void click(QWidget* Dialog, int Id) {
    QWidget* widget = control(Dialog, Id);
    // Six pixels from the left edge hits the mark of a radio button. The middle of a wide control
    // could miss, because Qt takes clicks on such a button only on its mark and text.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2));
}

bool checked(QWidget* Dialog, int Id) {
    // Only for ids of radio buttons, check boxes and push buttons: for other widgets the cast
    // gives null.
    return qobject_cast<QAbstractButton*>(control(Dialog, Id))->isChecked();
}

TEST(DialogBoxTest, TheProcedureSeesInitCommandsAndTheResultOfEndDialog) {
    Recorder record;
    recorder = &record;
    // Kept beyond the dialog's life to check below that its handle no longer finds anything.
    DialogWindow seen = nullptr;
    record.Handle = [&](DialogWindow Dialog, uint32_t Message, uintptr_t WParam, intptr_t) {
        if (Message == WM_INITDIALOG) {
            seen = Dialog;
            // Checks 12 out of the group running from 11 to 12.
            checkRadioButton(Dialog, 11, 12, 12);
            checkDialogButton(Dialog, 15, BST_CHECKED);
        }
        if (Message == WM_COMMAND && lowWord(WParam) == IDOK) {
            endDialog(Dialog, 42);
        }
        return intptr_t(1);
    };
    whenShown([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Sample \"dialog\"");
        EXPECT_TRUE(checked(dialog, 12));
        EXPECT_TRUE(checked(dialog, 15));
        // DISABLED keeps the user from the check box, yet the procedure could still check it.
        EXPECT_FALSE(control(dialog, 15)->isEnabled());
        click(dialog, 11);
        click(dialog, 14);
        // Radio buttons choose within their group only.
        EXPECT_TRUE(checked(dialog, 11));
        EXPECT_FALSE(checked(dialog, 12));
        EXPECT_TRUE(checked(dialog, 14));
        // Return presses the default push button, which arrives as the command of control 1 and
        // ends the dialog with 42.
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    const intptr_t result = showModalDialog(sample, CodePage::Gbk, {}, &recordingProcedure, 7);
    EXPECT_EQ(result, 42);
    // The 7 is the last argument of showModalDialog, handed over as LParam. The checks set during
    // WM_INITDIALOG leave no commands in the list; only the user's clicks and the key do.
    EXPECT_EQ(record.Messages,
              (std::vector<std::string>{"init 7", "command 11 0 from 11", "command 14 0 from 14",
                                        "command 1 0 from 1"}));
    EXPECT_EQ(dialogItem(seen, 11), nullptr) << "handles end with the dialog";
    recorder = nullptr;
}

TEST(DialogBoxTest, EscapeAndClosingSendCancelUnlessTheProcedureTakesTheClose) {
    for (const bool takeClose : {false, true}) {
        Recorder record;
        recorder = &record;
        record.Handle = [&](DialogWindow Dialog, uint32_t Message, uintptr_t WParam, intptr_t) {
            // Ending the dialog and answering 1 takes the close, so no cancel command follows.
            if (Message == WM_CLOSE && takeClose) {
                endDialog(Dialog, 5);
                return intptr_t(1);
            }
            // With the close left unhandled, the dialog turns it into the command of the cancel
            // button, and the result is 3 instead of 5.
            if (Message == WM_COMMAND && lowWord(WParam) == IDCANCEL) {
                endDialog(Dialog, 3);
                return intptr_t(1);
            }
            return intptr_t(0);
        };
        whenShown([](QWidget* dialog) { dialog->close(); });
        EXPECT_EQ(showModalDialog(sample, CodePage::Gbk, {}, &recordingProcedure, 0),
                  takeClose ? 5 : 3);
        const std::vector<std::string> closing =
            takeClose ? std::vector<std::string>{"init 0", "close"}
                      : std::vector<std::string>{"init 0", "close", "command 2 0 from 2"};
        EXPECT_EQ(record.Messages, closing);

        // The same record serves a second dialog, so the lines of the first must go.
        record.Messages.clear();
        whenShown([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        // Escape sends the cancel command directly, without WM_CLOSE, so the result is 3 in both
        // rounds.
        EXPECT_EQ(showModalDialog(sample, CodePage::Gbk, {}, &recordingProcedure, 0), 3);
        EXPECT_EQ(record.Messages, (std::vector<std::string>{"init 0", "command 2 0 from 2"}));
    }
    recorder = nullptr;
}

TEST(DialogBoxTest, UnhandledCancelLeavesTheDialogOpen) {
    Recorder record;
    recorder = &record;
    int escapes = 0;
    // Cancel is not acted on here: it is endDialog that closes the dialog, not the command itself.
    record.Handle = [&](DialogWindow Dialog, uint32_t Message, uintptr_t WParam, intptr_t) {
        if (Message == WM_COMMAND && lowWord(WParam) == IDOK) {
            endDialog(Dialog, 1);
        }
        return intptr_t(0);
    };
    whenShown([&](QWidget* dialog) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        // Counts only if the dialog is still open after Escape. The check for 1 at the end also
        // proves that this action ran.
        escapes += dialog->isVisible() ? 1 : 0;
        // Without this click the dialog would stay open and showModalDialog would not return.
        click(dialog, 1);
    });
    EXPECT_EQ(showModalDialog(sample, CodePage::Gbk, {}, &recordingProcedure, 0), 1);
    EXPECT_EQ(escapes, 1);
    recorder = nullptr;
}

TEST(DialogBoxTest, AnEndInInitDialogNeverShowsTheDialogAndTheOwnerIsDisabledMeanwhile) {
    Recorder record;
    recorder = &record;
    // No action is queued in this test, because the dialog must end before it ever shows.
    record.Handle = [](DialogWindow Dialog, uint32_t Message, uintptr_t, intptr_t) {
        if (Message == WM_INITDIALOG) {
            endDialog(Dialog, 9);
        }
        return intptr_t(1);
    };
    std::vector<bool> owner;
    DialogOwner dialogOwner;
    dialogOwner.Enable = [&](bool On) { owner.push_back(On); };
    EXPECT_EQ(showModalDialog(sample, CodePage::Gbk, dialogOwner, &recordingProcedure, 0), 9);
    // The owner is disabled once and enabled again once, even though the dialog was never seen.
    EXPECT_EQ(owner, (std::vector<bool>{false, true}));
    // The template lacks END. The failure comes back as -1 and not as an exception.
    EXPECT_EQ(showModalDialog("DIALOG 1 10 10\n", CodePage::Gbk, {}, &recordingProcedure, 0), -1)
        << "a template that cannot be read";
    recorder = nullptr;
}

TEST(DialogBoxTest, TrackBarsAnswerTheirMessagesAndReportTheirMoves) {
    Recorder record;
    recorder = &record;
    record.Handle = [](DialogWindow Dialog, uint32_t Message, uintptr_t WParam, intptr_t) {
        if (Message == WM_COMMAND && lowWord(WParam) == IDCANCEL) {
            endDialog(Dialog, 0);
        }
        if (Message == WM_INITDIALOG) {
            // makeLParam packs the minimum 0 into the low word and the maximum 1000 into the high
            // word. The range comes before the positions because they are clamped to it.
            sendDialogItemMessage(Dialog, 16, TBM_SETRANGE, 1, makeLParam(0, 1000));
            sendDialogItemMessage(Dialog, 16, TBM_SETLINESIZE, 0, 50);
            sendDialogItemMessage(Dialog, 16, TBM_SETTICFREQ, 100, 0);
            // Beyond the range on purpose: 2000 becomes 1000.
            sendDialogItemMessage(Dialog, 16, TBM_SETPOS, 1, 2000);
            EXPECT_EQ(sendDialogItemMessage(Dialog, 16, TBM_GETPOS, 0, 0), 1000) << "clamped";
            // The starting point for the key presses below. Positions set by message are not
            // reported as scrolls, so the first recorded one belongs to the first key.
            sendDialogItemMessage(Dialog, 16, TBM_SETPOS, 1, 300);
        }
        return intptr_t(0);
    };
    whenShown([](QWidget* dialog) {
        auto* slider = qobject_cast<QSlider*>(control(dialog, 16));
        EXPECT_EQ(slider->maximum(), 1000);
        EXPECT_EQ(slider->tickInterval(), 100);
        // The keys move the slider from 300 by the line size of 50: right to 350, left to 300,
        // left to 250. Home then goes to 0 and Page Down to 200.
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right);
        QTest::keyClick(slider, Qt::Key_Left);
        QTest::keyClick(slider, Qt::Key_Left);
        QTest::keyClick(slider, Qt::Key_Home);
        QTest::keyClick(slider, Qt::Key_PageDown);
        // The procedure leaves the close unhandled, so it comes back as IDCANCEL, which ends the
        // dialog.
        dialog->close();
    });
    showModalDialog(sample, CodePage::Gbk, {}, &recordingProcedure, 0);
    // WM_INITDIALOG and five scrolls make six. The size is a lower bound because the messages of
    // closing follow, and it is asserted since the checks below index into the list.
    ASSERT_GE(record.Messages.size(), 6u);
    // The position the procedure reads is the new one.
    EXPECT_EQ(std::vector<std::string>(record.Messages.begin() + 1, record.Messages.begin() + 5),
              (std::vector<std::string>{"scroll 1 at 350", "scroll 0 at 300", "scroll 0 at 250",
                                        "scroll 6 at 0"}));
    // Page Down moves a fifth of the range on.
    EXPECT_EQ(record.Messages[5], "scroll 3 at 200");
    recorder = nullptr;
}

TEST(DialogBoxTest, TextsCrossTheLayerInTheDialogsCodePage) {
    Recorder record;
    recorder = &record;
    std::string label;
    std::string caption;
    record.Handle = [&](DialogWindow Dialog, uint32_t Message, uintptr_t, intptr_t) {
        if (Message == WM_INITDIALOG) {
            // "音量" in Big5.
            setDialogItemText(Dialog, 17, "\xAD\xB5\xB6\x71");
            // The procedure must get back the same Big5 bytes it set, although the widgets hold
            // Unicode text.
            label = dialogItemText(Dialog, 17);
            caption = windowText(Dialog);
            char buffer[4];
            // The size counts the closing NUL, so a buffer of 4 takes 3 bytes of text. The cut
            // goes by bytes and not by characters: the second character loses its trail byte 0x71.
            EXPECT_EQ(sendDialogItemMessage(Dialog, 17, WM_GETTEXT, sizeof buffer,
                                            reinterpret_cast<intptr_t>(buffer)),
                      3);
            EXPECT_EQ(std::string(buffer), "\xAD\xB5\xB6");
            endDialog(Dialog, 0);
        }
        return intptr_t(1);
    };
    // The template itself is Big5: "遊戲" as the caption.
    const std::string big5 = "DIALOG 1 40 20\nCAPTION \"\xB9\x43\xC0\xB8\"\n"
                             "LABEL 17 \"x\" 1 1 30 10\nEND\n";
    showModalDialog(big5, CodePage::Big5, {}, &recordingProcedure, 0);
    EXPECT_EQ(label, "\xAD\xB5\xB6\x71");
    EXPECT_EQ(caption, "\xB9\x43\xC0\xB8");
    recorder = nullptr;
}

} // namespace
} // namespace platform
