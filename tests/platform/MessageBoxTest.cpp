/*
 * Checks message boxes from their MB_ flags to the returned button id. The flags are first
 * translated on their own into a MessageBoxRequest, then showMessageBox is answered by a
 * ScriptedMessageBoxes object, and finally a real QMessageBox is clicked from a timer. A script
 * takes over showMessageBox for its own lifetime, so the real box appears only when none is alive.
 */
#include "platform/widgets/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(MessageBox, StyleFlagsGiveButtonsIconAndDefault) {
    struct Row {
        unsigned flags;
        MessageBoxButtons buttons;
        MessageBoxIcon icon;
        int defaultButton;
    };
    // defaultButton counts from zero, so MB_DEFBUTTON2 becomes 1 and MB_DEFBUTTON3 becomes 2;
    // without such a flag it is 0.
    const Row rows[] = {
        {MB_OK, MessageBoxButtons::Ok, MessageBoxIcon::None, 0},
        {MB_OK | MB_ICONERROR, MessageBoxButtons::Ok, MessageBoxIcon::Error, 0},
        {MB_OKCANCEL | MB_ICONINFORMATION, MessageBoxButtons::OkCancel, MessageBoxIcon::Information,
         0},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, MessageBoxButtons::YesNo,
         MessageBoxIcon::Question, 1},
        {MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON3, MessageBoxButtons::YesNoCancel,
         MessageBoxIcon::Warning, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.flags);
        const auto request = MessageBoxRequest::fromFlags("text", "caption", row.flags);
        EXPECT_EQ(request.buttons, row.buttons);
        EXPECT_EQ(request.icon, row.icon);
        EXPECT_EQ(request.defaultButton, row.defaultButton);
    }
}

TEST(MessageBox, ScriptedAnswersAreGivenInOrderAndEveryBoxIsRecorded) {
    ScriptedMessageBoxes boxes{IDYES, IDCANCEL};
    EXPECT_EQ(showMessageBox("要保存吗？", "Questloom", MB_YESNOCANCEL | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(showMessageBox("second", "Questloom", MB_OKCANCEL), IDCANCEL);

    // An assertion rather than an expectation, because the lines below index both elements.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, "要保存吗？");
    EXPECT_EQ(boxes.shown()[0].caption, "Questloom");
    EXPECT_EQ(boxes.shown()[0].icon, MessageBoxIcon::Question);
    EXPECT_EQ(boxes.shown()[1].buttons, MessageBoxButtons::OkCancel);
    EXPECT_EQ(boxes.pendingAnswers(), 0u);
}

TEST(MessageBox, ABoxBeyondTheScriptIsAnError) {
    ScriptedMessageBoxes boxes{IDOK};
    showMessageBox("expected", "c", MB_OK);
    // The single answer is used up. Raising here keeps a test from hanging on a box that nobody
    // would click.
    EXPECT_THROW(showMessageBox("not expected", "c", MB_OK), std::logic_error);
}

TEST(MessageBox, ScriptsNestAndRestoreTheOuterResponder) {
    ScriptedMessageBoxes outer{IDNO};
    {
        ScriptedMessageBoxes inner{IDYES};
        EXPECT_EQ(showMessageBox("inner", "c", MB_YESNO), IDYES);
    }
    EXPECT_EQ(showMessageBox("outer", "c", MB_YESNO), IDNO);
    // The box answered by inner is not in this record, so each script keeps only its own.
    EXPECT_EQ(outer.shown().size(), 1u);
}

// The real box, shown on the offscreen platform and answered by clicking its buttons.
int answerRealBox(unsigned flags, QMessageBox::StandardButton click) {
    // showMessageBox blocks until the box is answered, so the click is scheduled beforehand. The
    // zero timer fires once the box's event loop runs. click must be one of the buttons that flags
    // request, since QMessageBox::button returns null for others.
    QTimer::singleShot(0, [click] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                box->button(click)->click();
            }
        }
    });
    return showMessageBox("real box", "caption", flags);
}

TEST(MessageBox, TheRealBoxAnswersTheClickedButtonsId) {
    EXPECT_EQ(answerRealBox(MB_YESNOCANCEL, QMessageBox::No), IDNO);
    EXPECT_EQ(answerRealBox(MB_OKCANCEL | MB_ICONERROR, QMessageBox::Ok), IDOK);
    // The default is the second button, No, while Yes is clicked, so the answer cannot come from
    // the default.
    EXPECT_EQ(answerRealBox(MB_YESNO | MB_DEFBUTTON2, QMessageBox::Yes), IDYES);
}

} // namespace
