/*
 * Keeps a control's CR LF byte text and a QPlainTextEdit's LF text in step, and offers the same
 * text as a list of lines. Text set from code goes to the widget through textToWidget, with
 * settingText_ raised so the widget's change signal is ignored. Typing, pasting and
 * replaceSelection go the other way: the signal converts the text, tests it against the limits and
 * either passes it on or puts the old text back. Wrapping follows the window style, so that style
 * must be current before applyScrollBars runs.
 */
#include "vcl/widgets/Memo.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"
#include "vcl/widgets/ControlAdapter.h"
#include "vcl/widgets/EditText.h"
#include "vcl/widgets/GuiText.h"

#include <QFontMetrics>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

// The window shows line ends as LF; the control's text keeps CR LF.
QString toWindow(const String& text) {
    // CR LF is replaced before lone CR; in the other order "a\r\nb" would become "a\n\nb" and gain
    // an empty line.
    QString shown = vcl::qtText(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

String fromWindow(const QString& text) {
    QString kept = text;
    kept.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return vcl::ansiText(kept);
}

} // namespace

// TMemoStrings

VCL_PUBLISH(TMemoStrings, "StdCtrls") {}

// Parses the text afresh on every call, so a loop over Count and Get costs a full parse per step.
// CR, LF and CR LF each end one line: "a\r\n\r\nb" gives "a", "" and "b".
std::vector<String> TMemoStrings::lines() const {
    std::vector<String> result;
    const String& text = memo_->Text();
    String current;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            result.push_back(current);
            current.clear();
        } else {
            current += text[i];
        }
    }
    // The empty line after the last line end is not a line of its own.
    if (!current.empty()) {
        result.push_back(current);
    }
    return result;
}

// Ends every line with CR LF, the last one too, so Put, Insert or Delete on "a\r\nb" leaves a text
// with a final line end. A string that itself holds a line end comes back as several lines at the
// next read.
void TMemoStrings::setLines(const std::vector<String>& Lines) {
    String text;
    for (const String& line : Lines) {
        text += line;
        text += "\r\n";
    }
    memo_->SetText(text);
}

int TMemoStrings::Count() const {
    return static_cast<int>(lines().size());
}

String TMemoStrings::Get(int Index) const {
    const std::vector<String> all = lines();
    // The indexing below depends on Error not returning.
    if (Index < 0 || Index >= static_cast<int>(all.size())) {
        Error(SListIndexError, Index);
    }
    return all[static_cast<size_t>(Index)];
}

void TMemoStrings::Put(int Index, const String& S) {
    std::vector<String> all = lines();
    if (Index < 0 || Index >= static_cast<int>(all.size())) {
        Error(SListIndexError, Index);
    }
    all[static_cast<size_t>(Index)] = S;
    setLines(all);
}

void TMemoStrings::Insert(int Index, const String& S) {
    std::vector<String> all = lines();
    // Index may equal the number of lines, which appends; the other methods stop one short of it.
    if (Index < 0 || Index > static_cast<int>(all.size())) {
        Error(SListIndexError, Index);
    }
    all.insert(all.begin() + Index, S);
    setLines(all);
}

void TMemoStrings::Delete(int Index) {
    std::vector<String> all = lines();
    if (Index < 0 || Index >= static_cast<int>(all.size())) {
        Error(SListIndexError, Index);
    }
    all.erase(all.begin() + Index);
    setLines(all);
}

void TMemoStrings::Clear() {
    memo_->SetText(String());
}

String TMemoStrings::Text() const {
    return memo_->Text();
}

void TMemoStrings::SetText(const String& Value) {
    memo_->SetText(Value);
}

// TCustomMemo

VCL_PUBLISH(TCustomMemo, "StdCtrls") {}

VCL_PUBLISH(TMemo, "StdCtrls") {
    VCL_PROPERTY(Alignment);
    VCL_PROPERTY(BorderStyle);
    VCL_PROPERTY(HideSelection);
    VCL_PROPERTY(Lines);
    VCL_PROPERTY(MaxLength);
    VCL_PROPERTY(ReadOnly);
    VCL_PROPERTY(ScrollBars);
    VCL_PROPERTY(WantReturns);
    VCL_PROPERTY(WantTabs);
    VCL_PROPERTY(WordWrap);
    VCL_EVENT(OnChange);
}

// The line list only stores the pointer here, so it can be handed this before the memo is fully
// built. The memo owns the list, which therefore cannot outlive it.
TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner), lines_(std::make_unique<TMemoStrings>(this)) {
    defaultBounds(0, 0, 185, 89);
}

TCustomMemo::~TCustomMemo() = default;

QWidget* TCustomMemo::CreateWidget(QWidget* ParentWidget) {
    auto* edit = new vcl::detail::AdaptedWidget<QPlainTextEdit>(ParentWidget);
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->setTabChangesFocus(false);
    edit->forwardInputFrom(edit->viewport());
    // With edit as the context object, the connection ends when the widget is destroyed.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, edit] {
        // Text written by textToWidget is already the control's own; treating it as typing would
        // apply the limits to it and report it as an edit.
        if (settingText_) {
            return;
        }
        vcl::detail::runGuarded(this, [&] {
            const String text = fromWindow(edit->toPlainText());
            // The length is measured after conversion, so a line end counts as two: "ab\ncd" in
            // the window is 6 against MaxLength. A MaxLength or lineLimit of 0 sets no limit.
            if ((MaxLength() > 0 && static_cast<int>(text.size()) > MaxLength()) ||
                (lineLimit() > 0 && textLineCount(text) > lineLimit())) {
                // Text beyond the limits is refused, as the system's edit refuses it; the
                // caret stays where the refused text would have begun.
                const int grown = static_cast<int>(edit->document()->characterCount()) -
                                  static_cast<int>(toWindow(Text()).size()) - 1;
                const int caret = edit->textCursor().position() - grown;
                // Text() still holds the last accepted text. Writing it back resets the cursor, so
                // the caret had to be worked out beforehand.
                textToWidget();
                QTextCursor cursor = edit->textCursor();
                cursor.setPosition(
                    std::clamp(caret, 0, static_cast<int>(edit->document()->characterCount()) - 1));
                edit->setTextCursor(cursor);
                return;
            }
            textEdited(text);
        });
    });
    return edit;
}

void TCustomMemo::InitWidget() {
    TWinControl::InitWidget();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget_)) {
        edit->setReadOnly(ReadOnly());
        edit->setFrameShape(BorderStyle() == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
        // The system's edit keeps its text one pixel from the frame, so a memo shows as many
        // lines as its height holds.
        edit->document()->setDocumentMargin(1);
    }
    // Runs last because it needs the widget and sets the wrap mode as well as the bars.
    applyScrollBars();
}

// Turns the memo's properties into edit styles. Horizontal scrolling is set first and taken away
// again for word wrap, and a descendant can adjust the result after calling this.
void TCustomMemo::CreateParams(TCreateParams& Params) {
    TCustomEdit::CreateParams(Params);
    Params.Style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL;
    if (wordWrap_) {
        Params.Style &= ~ES_AUTOHSCROLL;
    }
    if (wantReturns_) {
        Params.Style |= ES_WANTRETURN;
    }
    if (ReadOnly()) {
        Params.Style |= ES_READONLY;
    }
    Params.Style |= alignment_ == taRightJustify ? ES_RIGHT
                    : alignment_ == taCenter     ? ES_CENTER
                                                 : ES_LEFT;
}

void TCustomMemo::applyScrollBars() {
    auto* edit = qobject_cast<QPlainTextEdit*>(widget_);
    if (edit == nullptr) {
        return;
    }
    const bool horizontal = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
    const bool vertical = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    // The bars are either shown all the time or not at all, never as needed.
    edit->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Without horizontal auto-scrolling lines wrap at the width, unless a horizontal scroll
    // bar is there for long lines.
    const bool autoScroll = (windowParams().Style & ES_AUTOHSCROLL) != 0;
    edit->setLineWrapMode(!autoScroll && !horizontal ? QPlainTextEdit::WidgetWidth
                                                     : QPlainTextEdit::NoWrap);
}

int TCustomMemo::lineLimit() const {
    auto* edit = qobject_cast<QPlainTextEdit*>(widget_);
    if (edit == nullptr || (windowParams().Style & ES_AUTOVSCROLL) != 0) {
        return 0;
    }
    // The 2 is the one-pixel document margin above and below. A client height of 89 with 16-pixel
    // lines gives 87 / 16 = 5 lines. The result is at least 1, because 0 would mean no limit.
    const int lineHeight = std::max(QFontMetrics(edit->font()).height(), 1);
    return std::max((ClientHeight() - 2) / lineHeight, 1);
}

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
    scrollBars_ = Value;
    applyScrollBars();
}

void TCustomMemo::SetWordWrap(bool Value) {
    if (Value != wordWrap_) {
        wordWrap_ = Value;
        // The wrapping is a style of the window.
        UpdateWindowStyle();
        applyScrollBars();
    }
}

void TCustomMemo::textToWidget() {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget_)) {
        const QString text = toWindow(Text());
        // Equal text is left alone, since setPlainText would drop the caret, the selection and the
        // undo history.
        if (edit->toPlainText() != text) {
            settingText_ = true;
            edit->setPlainText(text);
            settingText_ = false;
        }
    }
}

// Tells the dialog handling which keys the memo keeps: Tab follows wantTabs_ whatever the base
// class answered, and without wantReturns_ the claim on all keys is withdrawn.
LRESULT TCustomMemo::dialogCode() const {
    LRESULT code = TCustomEdit::dialogCode();
    if (wantTabs_) {
        code |= DLGC_WANTTAB;
    } else {
        code &= ~DLGC_WANTTAB;
    }
    if (!wantReturns_) {
        code &= ~DLGC_WANTALLKEYS;
    }
    return code;
}

int TCustomMemo::textLineCount(const String& Text) const {
    const QString shown = toWindow(Text);
    auto* edit = qobject_cast<QPlainTextEdit*>(widget_);
    if (edit == nullptr || edit->lineWrapMode() == QPlainTextEdit::NoWrap) {
        // Line ends plus one: "a\r\nb\r\n" counts 3, the empty last line included.
        return static_cast<int>(shown.count(QLatin1Char('\n'))) + 1;
    }
    // Each line laid out as the window lays out its blocks: its font and options, the
    // viewport's width less the document's margin on both sides.
    const QTextDocument* document = edit->document();
    const qreal width = edit->viewport()->width() - 2 * document->documentMargin();
    int lines = 0;
    for (const QString& line : shown.split(QLatin1Char('\n'))) {
        QTextLayout layout(line, document->defaultFont());
        layout.setTextOption(document->defaultTextOption());
        layout.beginLayout();
        int count = 0;
        // A row takes its share of the text only once its width is set, so that must happen before
        // the next createLine, which returns an invalid row when the text is used up.
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
            row.setLineWidth(width);
            ++count;
        }
        layout.endLayout();
        // An empty line still takes up one row in the window.
        lines += std::max(count, 1);
    }
    return lines;
}

// Converts the cursor's character positions to byte offsets in the control's text. In "ab\ncd"
// with cd selected, positions 3 and 5 become 4 and 6, so Start is 4 and Length 2.
void TCustomMemo::selection(int& Start, int& Length) const {
    Start = 0;
    Length = 0;
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget_)) {
        const QTextCursor cursor = edit->textCursor();
        const QString text = edit->toPlainText();
        // Each line end is two bytes (CR LF) in the control's text.
        const auto bytesTo = [&](int chars) {
            return vcl::detail::byteOffset(text, chars) +
                   static_cast<int>(text.left(chars).count(QLatin1Char('\n')));
        };
        Start = bytesTo(cursor.selectionStart());
        Length = bytesTo(cursor.selectionEnd()) - Start;
    }
}

// The inverse of selection: byte offsets are walked back to character positions. Negative values
// count as 0, and offsets past the end stop at the end.
void TCustomMemo::setSelection(int Start, int Length) {
    auto* edit = qobject_cast<QPlainTextEdit*>(widget_);
    if (edit == nullptr) {
        return;
    }
    const QString text = edit->toPlainText();
    const auto charsAt = [&](int bytes) {
        int used = 0;
        for (int i = 0; i < text.size(); ++i) {
            // An offset inside a character or a CR LF pair moves to the position after it: in
            // "ab\ncd" both 3 and 4 give position 3.
            if (used >= bytes) {
                return i;
            }
            used += text.at(i) == QLatin1Char('\n')
                        ? 2
                        : static_cast<int>(vcl::ansiText(text.mid(i, 1)).size());
        }
        return static_cast<int>(text.size());
    };
    QTextCursor cursor = edit->textCursor();
    // The first call moves anchor and caret together; the second moves only the caret, which spans
    // the selection and leaves the caret at its end.
    cursor.setPosition(charsAt(std::max(Start, 0)));
    cursor.setPosition(charsAt(std::max(Start, 0) + std::max(Length, 0)), QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

void TCustomMemo::replaceSelection(const String& Text) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget_)) {
        // settingText_ is not raised here, so the insertion passes through the change handler and
        // can be refused like typing.
        edit->insertPlainText(toWindow(Text));
    }
}

// Carries out the clipboard and undo messages on the widget, without passing them to the base
// class. Changes they make reach the control's text through the textChanged handler.
void TCustomMemo::defaultWindowProc(TMessage& Message) {
    auto* edit = qobject_cast<QPlainTextEdit*>(widget_);
    switch (Message.Msg) {
    case WM_PASTE:
        if (edit != nullptr && !ReadOnly()) {
            edit->paste();
        }
        return;
    case WM_COPY:
        if (edit != nullptr) {
            edit->copy();
        }
        return;
    case WM_CUT:
        if (edit != nullptr && !ReadOnly()) {
            edit->cut();
        }
        return;
    case WM_CLEAR:
        if (edit != nullptr && !ReadOnly()) {
            // A text cursor edits the document even when the widget is read-only, so the ReadOnly
            // test above is what protects the text.
            edit->textCursor().removeSelectedText();
        }
        return;
    case WM_UNDO:
        if (edit != nullptr && !ReadOnly()) {
            edit->undo();
        }
        return;
    default:
        break;
    }
    TCustomEdit::defaultWindowProc(Message);
}
