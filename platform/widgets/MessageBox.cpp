/*
 * Answers message box requests either through an installed responder or with a real QMessageBox.
 * The flag-based showMessageBox first turns its flags into a MessageBoxRequest, so both overloads
 * end at the same choice between the two. ScriptedMessageBoxes is a responder that records
 * requests and plays back a list of answers, and it puts the earlier responder back when
 * destroyed. The responder is one per process.
 */
#include "platform/widgets/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include <stdexcept>
#include <utility>

namespace platform {
namespace {

MessageBoxResponder& responderSlot() {
    static MessageBoxResponder slot;
    return slot;
}

struct ButtonChoice {
    QMessageBox::StandardButton button;
    int answer;
};

// The order matters: defaultButton is a position in this list.
std::vector<ButtonChoice> buttonsOf(MessageBoxButtons buttons) {
    switch (buttons) {
    case MessageBoxButtons::Ok:
        return {{QMessageBox::Ok, IDOK}};
    case MessageBoxButtons::OkCancel:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MessageBoxButtons::YesNo:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MessageBoxButtons::YesNoCancel:
        return {
            {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    }
    // Reached only for a value outside the enumeration.
    return {{QMessageBox::Ok, IDOK}};
}

QMessageBox::Icon qtIcon(MessageBoxIcon icon) {
    switch (icon) {
    case MessageBoxIcon::Error:
        return QMessageBox::Critical;
    case MessageBoxIcon::Warning:
    case MessageBoxIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageBoxIcon::Information:
        return QMessageBox::Information;
    case MessageBoxIcon::Question:
        return QMessageBox::Question;
    case MessageBoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Closing the box without a button answers what Escape would: Cancel where there is
// one, No for a Yes/No box, OK for a lone OK.
int closeAnswer(MessageBoxButtons buttons) {
    switch (buttons) {
    case MessageBoxButtons::Ok:
        return IDOK;
    case MessageBoxButtons::YesNo:
        return IDNO;
    case MessageBoxButtons::OkCancel:
    case MessageBoxButtons::YesNoCancel:
        break;
    }
    return IDCANCEL;
}

// Blocks until the box is closed, then maps the clicked Qt button back to its id. Without a
// QApplication it throws, as no widget could be shown.
int showQtMessageBox(const MessageBoxRequest& request) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        throw std::logic_error("message boxes need a running Qt application: " + request.text);
    }
    QMessageBox box(qtIcon(request.icon), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), QMessageBox::NoButton, request.owner);
    // Otherwise Qt could take text that looks like markup, such as a file name, for rich text.
    box.setTextFormat(Qt::PlainText);
    const auto choices = buttonsOf(request.buttons);
    for (size_t i = 0; i < choices.size(); ++i) {
        QPushButton* button = box.addButton(choices[i].button);
        // A position past the last button matches nothing, and the choice of default is left to
        // Qt.
        if (static_cast<int>(i) == request.defaultButton) {
            box.setDefaultButton(button);
        }
    }
    box.exec();
    // If no button was clicked, none of the choices match and closeAnswer decides.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& choice : choices) {
        if (choice.button == clicked) {
            return choice.answer;
        }
    }
    return closeAnswer(request.buttons);
}

} // namespace

// Each hex digit of the flags is read separately. MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2
// is 0x123: 3 selects the buttons, 0x20 the icon, and 0x100 >> 8 gives position 1, the No button.
MessageBoxRequest MessageBoxRequest::fromFlags(std::string text, std::string caption,
                                               unsigned flags, QWidget* owner) {
    MessageBoxRequest request;
    request.text = std::move(text);
    request.caption = std::move(caption);
    request.owner = owner;
    switch (flags & 0xF) {
    case MB_OKCANCEL:
        request.buttons = MessageBoxButtons::OkCancel;
        break;
    case MB_YESNOCANCEL:
        request.buttons = MessageBoxButtons::YesNoCancel;
        break;
    case MB_YESNO:
        request.buttons = MessageBoxButtons::YesNo;
        break;
    // MB_OK and any button set not listed here become a lone OK.
    default:
        request.buttons = MessageBoxButtons::Ok;
        break;
    }
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        request.icon = MessageBoxIcon::Error;
        break;
    case MB_ICONQUESTION:
        request.icon = MessageBoxIcon::Question;
        break;
    // MB_ICONEXCLAMATION has the same value, so flags never produce MessageBoxIcon::Exclamation.
    case MB_ICONWARNING:
        request.icon = MessageBoxIcon::Warning;
        break;
    case MB_ICONINFORMATION:
        request.icon = MessageBoxIcon::Information;
        break;
    default:
        request.icon = MessageBoxIcon::None;
        break;
    }
    request.defaultButton = static_cast<int>((flags & 0xF00) >> 8);
    return request;
}

int showMessageBox(const MessageBoxRequest& request) {
    // Asked first, so with a responder installed no Qt application is needed.
    if (const auto& responder = responderSlot()) {
        return responder(request);
    }
    return showQtMessageBox(request);
}

int showMessageBox(const std::string& text, const std::string& caption, unsigned flags,
                   QWidget* owner) {
    return showMessageBox(MessageBoxRequest::fromFlags(text, caption, flags, owner));
}

MessageBoxResponder setMessageBoxResponder(MessageBoxResponder responder) {
    return std::exchange(responderSlot(), std::move(responder));
}

// The responder captures this, so the object must stay in place while installed; that is why it
// cannot be copied.
ScriptedMessageBoxes::ScriptedMessageBoxes(std::initializer_list<int> answers) : answers_(answers) {
    previous_ = setMessageBoxResponder([this](const MessageBoxRequest& request) {
        shown_.push_back(request);
        // The request is recorded before this check, so an unexpected box still appears in
        // shown().
        if (next_ >= answers_.size()) {
            throw std::logic_error("unexpected message box: " + request.text);
        }
        return answers_[next_++];
    });
}

// Scripts can be nested as long as they are destroyed in reverse order of creation.
ScriptedMessageBoxes::~ScriptedMessageBoxes() {
    setMessageBoxResponder(std::move(previous_));
}

} // namespace platform
