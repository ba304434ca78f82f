/*
 * Puts a Qt line edit behind the class library's edit control and keeps the two texts in step.
 * Typing arrives through textChanged and textEdited, which applies the letter case, stores the
 * text and fires OnChange; text set from code goes the other way through TextChanged, with
 * settingText_ silencing the widget's echo. Property setters store their value and pass it on if
 * the widget exists, and InitWidget applies the stored values to a new one. Clipboard keys and
 * methods become window messages, which defaultWindowProc carries out unless a handler takes them
 * first.
 */
#include "vcl/widgets/Edit.h"

#include "platform/gui/Clipboard.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/StringRoutines.h"
#include "vcl/widgets/ControlAdapter.h"
#include "vcl/widgets/EditText.h"
#include "vcl/widgets/GuiText.h"
#include "vcl/widgets/VirtualKeys.h"

#include <QLineEdit>

#include <algorithm>

VCL_PUBLISH(TCustomEdit, "StdCtrls") {
    VCL_MESSAGE(CM_ENTER, CMEnter);
}

VCL_PUBLISH(TEdit, "StdCtrls") {
    VCL_PROPERTY(AutoSelect);
    VCL_PROPERTY(AutoSize);
    VCL_PROPERTY(BorderStyle);
    VCL_PROPERTY(CharCase);
    VCL_PROPERTY(HideSelection);
    VCL_PROPERTY(MaxLength);
    VCL_PROPERTY(PasswordChar);
    VCL_PROPERTY(ReadOnly);
    VCL_EVENT(OnChange);
}

using vcl::detail::byteOffset;
using vcl::detail::charOffset;

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
    defaultBounds(0, 0, 121, 25);
    defaultColor(clWindow, false);
    SetTabStop(true);
    controlStyle_ = {csClickEvents, csSetCaption, csDoubleClicks};
}

QWidget* TCustomEdit::CreateWidget(QWidget* ParentWidget) {
    auto* edit = new vcl::detail::AdaptedWidget<QLineEdit>(ParentWidget);
    // ClickFocus leaves Qt's own Tab handling out, so the Tab key does not move the focus here
    // through Qt.
    edit->setFocusPolicy(Qt::ClickFocus);
    // The edit owns the validator. InitWidget and SetMaxLength cast it back without a check, so a
    // QLineEdit here must keep this validator type.
    edit->setValidator(new vcl::detail::ByteLimitValidator(edit));
    // Using edit as the context object ends the connection when the widget is destroyed. The flag
    // keeps text written by textToWidget from being taken for typing, which would set modified_
    // and fire OnChange twice.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this](const QString& text) {
        if (!settingText_) {
            vcl::detail::runGuarded(this, [&] { textEdited(vcl::ansiText(text)); });
        }
    });
    return edit;
}

void TCustomEdit::InitWidget() {
    TWinControl::InitWidget();
    // The cast gives null for a missing widget or one that is not a QLineEdit, so the settings are
    // then skipped; the other methods here rely on the same test.
    if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
        edit->setReadOnly(readOnly_);
        edit->setFrame(borderStyle_ == bsSingle);
        edit->setEchoMode(passwordChar_ != 0 ? QLineEdit::Password : QLineEdit::Normal);
        static_cast<vcl::detail::ByteLimitValidator*>(const_cast<QValidator*>(edit->validator()))
            ->limit = maxLength_;
    }
}

void TCustomEdit::textToWidget() {
    if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
        const QString text = vcl::qtText(Text());
        // setText moves the cursor and clears the undo history, so it is left out when the widget
        // already shows the text.
        if (edit->text() != text) {
            settingText_ = true;
            edit->setText(text);
            settingText_ = false;
        }
    }
}

void TCustomEdit::TextChanged() {
    textToWidget();
    Change();
}

void TCustomEdit::textEdited(const String& Text) {
    String text = Text;
    if (charCase_ == ecUpperCase) {
        text = AnsiUpperCase(text);
    } else if (charCase_ == ecLowerCase) {
        text = AnsiLowerCase(text);
    }
    textFromWindow(text);
    // Only a case change needs writing back: with ecUpperCase, a typed "Ab" is stored as "AB" and
    // differs from what the widget shows.
    if (text != Text) {
        textToWidget();
    }
    // Set before Change, so an OnChange handler already sees Modified as true. TextChanged does
    // not set it.
    modified_ = true;
    Change();
}

void TCustomEdit::Change() {
    if (OnChange) {
        OnChange(this);
    }
}

void TCustomEdit::SetMaxLength(int Value) {
    maxLength_ = Value;
    if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
        static_cast<vcl::detail::ByteLimitValidator*>(const_cast<QValidator*>(edit->validator()))
            ->limit = Value;
    }
}

void TCustomEdit::SetReadOnly(bool Value) {
    readOnly_ = Value;
    if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
        edit->setReadOnly(Value);
    }
}

void TCustomEdit::SetPasswordChar(char Value) {
    passwordChar_ = Value;
    if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
        edit->setEchoMode(Value != 0 ? QLineEdit::Password : QLineEdit::Normal);
    }
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
    borderStyle_ = Value;
    if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
        edit->setFrame(Value == bsSingle);
    }
    // BorderInsets depends on the style, so the layout has to follow.
    Realign();
}

// Converts the present text at once; going back to ecNormal leaves it as it is, since the earlier
// letters are not kept.
void TCustomEdit::SetCharCase(TEditCharCase Value) {
    charCase_ = Value;
    if (Value == ecUpperCase) {
        SetText(AnsiUpperCase(Text()));
    } else if (Value == ecLowerCase) {
        SetText(AnsiLowerCase(Text()));
    }
}

// The rectangle holds four edge widths, not a position: 2 with Ctl3D, 1 without it, and 0 when
// there is no border.
TRect TCustomEdit::BorderInsets() const {
    if (borderStyle_ != bsSingle) {
        return TRect{};
    }
    const int edge = Ctl3D() ? 2 : 1;
    return TRect{edge, edge, edge, edge};
}

LRESULT TCustomEdit::dialogCode() const {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (multiLine()) {
        code |= DLGC_WANTALLKEYS;
    }
    return code;
}

void TCustomEdit::selection(int& Start, int& Length) const {
    Start = 0;
    Length = 0;
    if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
        const QString text = edit->text();
        if (edit->hasSelectedText()) {
            // Both ends are converted and subtracted. In a double-byte code page, selecting the
            // two-byte character after "a" runs from character 1 to 2, so Start is 1 and Length is
            // 3 - 1 = 2.
            const int begin = edit->selectionStart();
            Start = byteOffset(text, begin);
            Length =
                byteOffset(text, begin + static_cast<int>(edit->selectedText().size())) - Start;
        } else {
            Start = byteOffset(text, edit->cursorPosition());
        }
    }
}

void TCustomEdit::setSelection(int Start, int Length) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
        const QString text = edit->text();
        const int begin = charOffset(text, std::max(Start, 0));
        // The end is converted from its own byte position, because Length counts bytes and not
        // characters. Negative values count as 0.
        const int end = charOffset(text, std::max(Start, 0) + std::max(Length, 0));
        edit->setSelection(begin, end - begin);
    }
}

void TCustomEdit::replaceSelection(const String& Text) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
        // insert puts its result through the validator and raises textChanged, so this counts as a
        // user's edit.
        edit->insert(vcl::qtText(Text));
    }
}

int TCustomEdit::SelStart() const {
    // The selection lives only in the widget, so even this const getter has to create it first.
    const_cast<TCustomEdit*>(this)->HandleNeeded();
    int start = 0;
    int length = 0;
    selection(start, length);
    return start;
}

void TCustomEdit::SetSelStart(int Value) {
    HandleNeeded();
    setSelection(Value, 0);
}

int TCustomEdit::SelLength() const {
    const_cast<TCustomEdit*>(this)->HandleNeeded();
    int start = 0;
    int length = 0;
    selection(start, length);
    return length;
}

void TCustomEdit::SetSelLength(int Value) {
    HandleNeeded();
    setSelection(SelStart(), Value);
}

String TCustomEdit::SelText() const {
    const int start = SelStart();
    // The minimum keeps the start within Text, as substr requires.
    return Text().substr(static_cast<size_t>(std::min<int>(start, int(Text().size()))),
                         static_cast<size_t>(SelLength()));
}

void TCustomEdit::SetSelText(const String& Value) {
    HandleNeeded();
    replaceSelection(Value);
}

void TCustomEdit::SelectAll() {
    HandleNeeded();
    setSelection(0, static_cast<int>(Text().size()));
}

void TCustomEdit::ClearSelection() {
    // Sent as a message so that a WM_CLEAR handler can step in; Undo works the same way.
    Perform(WM_CLEAR, 0, 0);
}

void TCustomEdit::Undo() {
    Perform(WM_UNDO, 0, 0);
}

void TCustomEdit::CMEnter(TMessage& Message) {
    // A negative key state means the button is down. Focus gained by a click then keeps the cursor
    // where the user clicked instead of selecting everything.
    if (autoSelect_ && GetKeyState(VK_LBUTTON) >= 0 && !multiLine()) {
        SelectAll();
    }
    // This handler stands in front of the inherited one, which still has to run.
    dispatchFrom(inherited::classRecord(), &Message);
}

void TCustomEdit::defaultWindowProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_KEYDOWN: {
        // The edit window sends itself the clipboard messages for its clipboard keys.
        const auto& key = reinterpret_cast<TWMKey&>(Message);
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        // Returning after Perform keeps the key from the base class, so the widget cannot paste a
        // second time. Other keys fall through to the base.
        if ((ctrl && key.CharCode == 'V') || (shift && key.CharCode == VK_INSERT)) {
            Perform(WM_PASTE, 0, 0);
            return;
        }
        if (ctrl && (key.CharCode == 'C' || key.CharCode == VK_INSERT)) {
            Perform(WM_COPY, 0, 0);
            return;
        }
        if ((ctrl && key.CharCode == 'X') || (shift && key.CharCode == VK_DELETE)) {
            Perform(WM_CUT, 0, 0);
            return;
        }
        break;
    }
    case WM_PASTE:
        if (auto* edit = qobject_cast<QLineEdit*>(widget_); edit != nullptr && !readOnly_) {
            // A one-line edit takes the clipboard's text up to its first line end.
            if (const auto text = platform::clipboardText()) {
                // With no line end, find_first_of gives npos and substr takes the whole text. An
                // insertion that would break the byte limit is refused whole, not shortened.
                const size_t end = text->find_first_of("\r\n");
                edit->insert(QString::fromStdString(text->substr(0, end)));
            }
        }
        return;
    case WM_COPY:
        if (auto* edit = qobject_cast<QLineEdit*>(widget_)) {
            edit->copy();
        }
        return;
    case WM_CUT:
        if (auto* edit = qobject_cast<QLineEdit*>(widget_); edit != nullptr && !readOnly_) {
            edit->cut();
        }
        return;
    case WM_CLEAR:
        if (auto* edit = qobject_cast<QLineEdit*>(widget_); edit != nullptr && !readOnly_) {
            edit->del();
        }
        return;
    case WM_UNDO:
        if (auto* edit = qobject_cast<QLineEdit*>(widget_); edit != nullptr && !readOnly_) {
            edit->undo();
        }
        return;
    case EM_SETRECT:
    case EM_SETRECTNP:
        // The text keeps to the rectangle: what lies outside it on each side becomes a margin.
        if (auto* edit = qobject_cast<QLineEdit*>(widget_);
            edit != nullptr && Message.LParam != 0) {
            const TRect& rect = *reinterpret_cast<const TRect*>(Message.LParam);
            const TRect client = ClientRect();
            // For a client area of 100 by 20 and a rectangle of (2, 1, 80, 19) the margins are 2,
            // 1, 20 and 1. Sides reaching beyond the client area get 0.
            edit->setTextMargins(std::max(rect.Left, 0), std::max(rect.Top, 0),
                                 std::max(client.Right - rect.Right, 0),
                                 std::max(client.Bottom - rect.Bottom, 0));
        }
        return;
    default:
        break;
    }
    TWinControl::defaultWindowProc(Message);
}
