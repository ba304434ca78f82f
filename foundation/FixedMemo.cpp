/*
 * Keeps a memo's text within the lines its height can show. The limit is worked out from the
 * current height and font whenever it is asked for, so resizing the memo or changing its font
 * changes it at once. Typing is limited through the window style and lineLimit, while a paste is
 * tried out on a copy of the text first. KeyDown and KeyPress share a flag, because a key press
 * and the character it types arrive as two separate calls.
 */
#include "foundation/FixedMemo.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/TextRenderer.h"
#include "vcl/widgets/Clipboard.h"
#include "vcl/widgets/VirtualKeys.h"

#include <algorithm>

VCL_PUBLISH(TFixedMemo, "FixedMemo") {
    VCL_READONLY_PROPERTY(MaxLines);
    VCL_EVENT(OnCancel);
    VCL_EVENT(OnCtrlReturn);
    VCL_MESSAGE(WM_PASTE, WMPaste);
}

namespace {

constexpr int FrameHeight = 6;

// Line ends of pasted text as the memo keeps them: CR LF.
String withMemoLineEnds(const String& text) {
    // CR LF, a lone CR and a lone LF each become one CR LF: "a\rb\nc" turns into "a\r\nb\r\nc".
    String result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            result += "\r\n";
        } else {
            result += text[i];
        }
    }
    return result;
}

bool endsWithLineEnd(const String& text) {
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

} // namespace

TFixedMemo::TFixedMemo(TComponent* AOwner) : TMemo(AOwner) {}

int TFixedMemo::MaxLines() const {
    // With a line height of 16, a memo 70 high holds (70 - 6) / 16 = 4 lines and one 69 high holds
    // 3, since a partly visible line does not count.
    const int lineHeight = vcl::fontMetrics(Font()->spec()).height;
    return lineHeight > 0 ? (Height() - FrameHeight) / lineHeight : 0;
}

void TFixedMemo::CreateParams(TCreateParams& Params) {
    TMemo::CreateParams(Params);
    // The base class fills in the style first; clearing the bits before that call would have no
    // effect on what it sets.
    Params.Style &= ~(ES_AUTOVSCROLL | ES_AUTOHSCROLL);
}

int TFixedMemo::lineLimit() const {
    return ScrollBars() == ssVertical || ScrollBars() == ssBoth ? 0 : MaxLines();
}

void TFixedMemo::KeyDown(Word& Key, TShiftState Shift) {
    if (Key == VK_RETURN && Shift.Contains(ssCtrl)) {
        Key = 0;
        swallowChar_ = true;
        if (OnCtrlReturn) {
            OnCtrlReturn(this);
        }
        return;
    }
    if (Key == VK_ESCAPE) {
        Key = 0;
        swallowChar_ = true;
        if (OnCancel) {
            OnCancel(this);
        }
        return;
    }
    // Any other key drops a pending swallow, so a character that never came cannot cost the user a
    // later one.
    swallowChar_ = false;
    TMemo::KeyDown(Key, Shift);
}

void TFixedMemo::KeyPress(char& Key) {
    if (swallowChar_) {
        swallowChar_ = false;
        Key = 0;
        return;
    }
    TMemo::KeyPress(Key);
}

void TFixedMemo::WMPaste(TWMPaste& Message) {
    const bool scrolls = ScrollBars() == ssVertical || ScrollBars() == ssBoth;
    // These cases go to the inherited paste, because the code below replaces the whole text
    // through SetText.
    if (ReadOnly() || scrolls || !Clipboard()->HasFormat(CF_TEXT)) {
        dispatchFrom(inherited::classRecord(), &Message);
        return;
    }
    // The text as the paste would leave it, with the caret after the pasted part.
    const String pasted = withMemoLineEnds(Clipboard()->AsText());
    const String& text = Text();
    // Start and length are clamped to the text, as substr throws for a start beyond the end.
    const size_t start = std::min<size_t>(static_cast<size_t>(std::max(SelStart(), 0)), text.size());
    const size_t length = std::min<size_t>(static_cast<size_t>(std::max(SelLength(), 0)),
                                           text.size() - start);
    String result = text.substr(0, start) + pasted + text.substr(start + length);
    size_t caret = start + pasted.size();
    // Lines as the memo counts them: an empty line after the last line end is none.
    const int lines = textLineCount(result) - (endsWithLineEnd(result) || result.empty() ? 1 : 0);
    if (lines > MaxLines()) {
        return;
    }
    if (lines == MaxLines() && endsWithLineEnd(result)) {
        // With MaxLines 3, "a\r\nb\r\nc\r\n" has three lines and loses its last CR LF: the size
        // goes from 9 to 7, and a caret at 9 moves back to 7. A lone line end already in the text
        // takes one character.
        result.resize(result.size() - (result.size() >= 2 && result[result.size() - 2] == '\r' ? 2 : 1));
        caret = std::min(caret, result.size());
    }
    SetText(result);
    // The caret is an offset into the new text, so it can only be set after SetText.
    SetSelStart(static_cast<int>(caret));
    SetSelLength(0);
}
