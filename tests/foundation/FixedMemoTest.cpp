/*
 * Checks TFixedMemo, a memo that accepts only as many lines as fit in its height. Typing and
 * pasting are tested against that limit with real key events and the clipboard, on a focused memo
 * of four lines. A vertical scroll bar lifts the limit. Ctrl+Enter and Escape are turned into
 * events of their own, which Events logs next to ordinary keys.
 */
#include "foundation/FixedMemo.h"

#include "HostForm.h"
#include "WidgetInput.h"
#include "vcl/graphics/TextRenderer.h"
#include "vcl/widgets/Clipboard.h"

#include <Qt>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Events : TObject {
    std::vector<std::string> log;
    void cancel(TObject*) { log.push_back("cancel"); }
    void ctrlReturn(TObject*) { log.push_back("ctrl+return"); }
    void keyDown(TObject*, Word& key, TShiftState) { log.push_back("key " + std::to_string(key)); }
};

// A memo 200 x 54 in a 12-pixel font: four lines.
struct MemoForm : HostForm {
    TFixedMemo* memo = add<TFixedMemo>(10, 10, 200, 54);
    Events events;

    MemoForm() {
        // The font height decides how many lines fit, so it is set before a test relies on the
        // limit.
        memo->Font()->SetHeight(12);
        memo->OnCancel = MethodOf<&Events::cancel>(&events);
        memo->OnCtrlReturn = MethodOf<&Events::ctrlReturn>(&events);
        memo->OnKeyDown = MethodOf<&Events::keyDown>(&events);
        form->Show();
        memo->SetFocus();
    }
    void paste(const String& clip) {
        Clipboard()->SetAsText(clip);
        memo->PasteFromClipboard();
    }
};

TEST(FixedMemo, HoldsTheLinesThatFitInItsHeight) {
    MemoForm f;
    // Measured, not written as a number, because it depends on the font in use. The 6 pixels are
    // the part of the height that holds no text.
    const int line = vcl::fontMetrics(f.memo->Font()->spec()).height;
    EXPECT_EQ(f.memo->MaxLines(), (54 - 6) / line);
    EXPECT_EQ(f.memo->MaxLines(), 4);
    f.memo->SetHeight(30);
    EXPECT_EQ(f.memo->MaxLines(), (30 - 6) / line);
}

TEST(FixedMemo, TypingBeyondTheLastLineIsRefused) {
    MemoForm f;
    f.memo->SetText("1\r\n2\r\n3\r\n4");
    f.memo->SetSelStart(static_cast<int>(f.memo->Text().size()));
    input::key(f.memo, Qt::Key_Return, "\r");
    EXPECT_EQ(f.memo->Text(), "1\r\n2\r\n3\r\n4");
    // A line break in the middle would also make a fifth line, so the limit is not just a check at
    // the end of the text.
    f.memo->SetSelStart(1);
    input::key(f.memo, Qt::Key_Return, "\r");
    EXPECT_EQ(f.memo->Text(), "1\r\n2\r\n3\r\n4");
    // The refused Enter left the caret at 1, and a character that adds no line still goes in.
    input::key(f.memo, Qt::Key_X, "x");
    EXPECT_EQ(f.memo->Text(), "1x\r\n2\r\n3\r\n4");
}

TEST(FixedMemo, APasteGoesInWholeOrNotAtAll) {
    struct Case {
        const char* text;
        int selStart, selLength;
        const char* clip;
        const char* expected;
        // Counts a line end as two characters; -1 means that the caret is not checked.
        int caret;
    };
    // The limit applies to the resulting text. Pasting "1", "2", "3" before the b of "a\r\nb"
    // makes four lines, the last "3b", with the caret at 3 + 7 = 10. One more line end would push
    // b to a fifth line, so that paste is refused whole.
    const Case cases[] = {
        // Fits: pasted at the caret, the caret after it.
        {"a\r\nb", 1, 0, "XY", "aXY\r\nb", 3},
        // Replaces the selection.
        {"abc\r\nd", 1, 1, "Z", "aZc\r\nd", 2},
        // Line ends from elsewhere become the memo's.
        {"", 0, 0, "1\n2", "1\r\n2", 4},
        // Five lines: nothing is pasted.
        {"a\r\nb", 3, 0, "1\r\n2\r\n3\r\n", "a\r\nb", -1},
        {"a\r\nb", 3, 0, "1\r\n2\r\n3", "a\r\n1\r\n2\r\n3b", 10},
        {"", 0, 0, "1\r\n2\r\n3\r\n4\r\n5", "", -1},
        // Exactly four lines ending in a line end: that line end goes, the caret with it.
        {"", 0, 0, "1\r\n2\r\n3\r\n4\r\n", "1\r\n2\r\n3\r\n4", 10},
        // Four lines with text after the caret: nothing to take away.
        {"end", 0, 0, "1\r\n2\r\n3\r\n", "1\r\n2\r\n3\r\nend", 9},
    };
    for (const Case& c : cases) {
        MemoForm f;
        f.memo->SetText(c.text);
        f.memo->SetSelStart(c.selStart);
        f.memo->SetSelLength(c.selLength);
        f.paste(c.clip);
        EXPECT_EQ(f.memo->Text(), c.expected) << c.clip;
        if (c.caret >= 0) {
            EXPECT_EQ(f.memo->SelStart(), c.caret) << c.clip;
            EXPECT_EQ(f.memo->SelLength(), 0) << c.clip;
        }
    }
}

TEST(FixedMemo, AMemoWithAVerticalBarPastesAsAnyMemo) {
    MemoForm f;
    f.memo->SetScrollBars(ssVertical);
    f.paste("1\r\n2\r\n3\r\n4\r\n5\r\n6");
    EXPECT_EQ(f.memo->Text(), "1\r\n2\r\n3\r\n4\r\n5\r\n6");
}

TEST(FixedMemo, CtrlEnterAndEscapeFireTheirEventsInPlaceOfTheKeys) {
    MemoForm f;
    f.memo->SetText("a");
    f.memo->SetSelStart(1);
    input::key(f.memo, Qt::Key_Return, "\r", false, true);
    input::key(f.memo, Qt::Key_Escape, "\x1b");
    // No "key" entry appears, so both keys were taken before OnKeyDown.
    EXPECT_EQ(f.events.log, (std::vector<std::string>{"ctrl+return", "cancel"}));
    EXPECT_EQ(f.memo->Text(), "a");
    input::key(f.memo, Qt::Key_B, "b");
    EXPECT_EQ(f.memo->Text(), "ab");
    // Ordinary keys still arrive; 66 is the key code of B.
    EXPECT_EQ(f.events.log.back(), "key 66");
}

} // namespace
