#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QWidget;

namespace platform {

enum class MessageBoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageBoxIcon { None, Error, Warning, Information, Question, Exclamation };

// Answers: the usual button ids.
enum MessageBoxAnswer : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

// Style flags in the usual numbering, for callers that pass them as one value.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONHAND = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONASTERISK = 0x40,
    MB_DEFBUTTON1 = 0x000,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
};

struct MessageBoxRequest {
    std::string text;    // UTF-8
    std::string caption; // UTF-8
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
    MessageBoxIcon icon = MessageBoxIcon::None;
    int defaultButton = 0; // 0-based position among the buttons
    QWidget* owner = nullptr;

    /** Reads the button set, icon and default button from style flags. */
    static MessageBoxRequest fromFlags(std::string text, std::string caption, unsigned flags,
                                       QWidget* owner = nullptr);
};

/** Shows the box modally (over its owner, when given) and answers the button id. */
int showMessageBox(const MessageBoxRequest& request);
int showMessageBox(const std::string& text, const std::string& caption, unsigned flags,
                   QWidget* owner = nullptr);

/** Decides the answer instead of a shown box; an empty responder restores the real boxes. */
using MessageBoxResponder = std::function<int(const MessageBoxRequest&)>;
/** Installs a responder; answers the previous one. */
MessageBoxResponder setMessageBoxResponder(MessageBoxResponder responder);

/**
 * For headless tests: while it lives, every box is recorded and answered with the next
 * scripted answer. A box beyond the script raises std::logic_error naming its text.
 */
class ScriptedMessageBoxes {
public:
    explicit ScriptedMessageBoxes(std::initializer_list<int> answers = {});
    ~ScriptedMessageBoxes();
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    void addAnswer(int answer) { answers_.push_back(answer); }
    const std::vector<MessageBoxRequest>& shown() const { return shown_; }
    /** Answers still unused. */
    size_t pendingAnswers() const { return answers_.size() - next_; }

private:
    std::vector<int> answers_;
    size_t next_ = 0;
    std::vector<MessageBoxRequest> shown_;
    MessageBoxResponder previous_;
};

} // namespace platform
