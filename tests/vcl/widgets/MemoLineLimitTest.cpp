/*
 * Checks how a memo counts its wrapped lines and how it holds typed text to a line limit. The
 * first test compares textLineCount() with the lines that the Qt text layout really produced, so
 * the form has to be shown first. The second uses a memo limited to three lines and sends it keys:
 * a key that would need a fourth line leaves the text alone, while text set from code is not
 * limited.
 */
#include "TestForms.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Memo.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

// A memo whose window holds three lines, made without automatic scrolling.
class TThreeLineMemo : public TMemo {
    VCL_CLASS(TThreeLineMemo, TMemo)
public:
    using TMemo::TMemo;

protected:
    void CreateParams(TCreateParams& Params) override {
        // The inherited call goes first because it fills in Params; bits cleared before it could
        // be set again.
        TMemo::CreateParams(Params);
        Params.Style &= ~(ES_AUTOVSCROLL | ES_AUTOHSCROLL);
    }
    int lineLimit() const override { return 3; }
};

VCL_PUBLISH(TThreeLineMemo, "MemoLineLimitTest") {}

namespace {

Owned<TForm> memoForm() {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 400, 300);
    return form;
}

template <class T>
T* addMemo(TForm* form) {
    auto* memo = T::Create(form);
    memo->SetParent(form);
    memo->SetBounds(10, 10, 120, 100);
    return memo;
}

// The lines the window's own layout gives its text.
int shownLines(TMemo* memo) {
    auto* edit = qobject_cast<QPlainTextEdit*>(memo->widget());
    int lines = 0;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        // Asking for the rectangle makes the layout lay the block out. Without this call
        // lineCount() could still be 0 for a block not yet shown, so the unused result is
        // deliberate.
        edit->document()->documentLayout()->blockBoundingRect(block);
        lines += block.layout()->lineCount();
    }
    return lines;
}

TEST(MemoLineLimit, LinesCountAsTheWindowWrapsThem) {
    Owned<TForm> form = memoForm();
    auto* memo = addMemo<TMemo>(form.get());
    form->Show();
    EXPECT_EQ(memo->textLineCount(""), 1);
    EXPECT_EQ(memo->textLineCount("a\r\nb"), 2);
    EXPECT_EQ(memo->textLineCount("a\r\nb\r\n"), 3);
    const String words = "one two three four five six seven eight nine ten eleven twelve";
    const int wrapped = memo->textLineCount(words);
    EXPECT_GT(wrapped, 1);
    // One wrapping paragraph, two of them around an empty line, and two short lines: wrapping and
    // hard breaks have to add up as they do in the window.
    for (const String& text : {words, words + "\r\n\r\n" + words, String("x\r\ny")}) {
        memo->SetText(text);
        EXPECT_EQ(memo->textLineCount(text), shownLines(memo)) << text;
    }
    // Without wrapping just the line breaks count, so the same words now make one line.
    memo->SetWordWrap(false);
    EXPECT_EQ(memo->textLineCount(words), 1);
}

TEST(MemoLineLimit, TypingBeyondTheLimitIsRefusedAndTheCaretStays) {
    Owned<TForm> form = memoForm();
    auto* memo = addMemo<TThreeLineMemo>(form.get());
    form->Show();
    memo->SetFocus();
    memo->SetText("one\r\ntwo\r\nthree");
    memo->SetSelStart(static_cast<int>(memo->Text().size()));
    // The text already has three lines, so Return is refused. The "s" further down fits on the
    // third line and is accepted.
    input::key(memo, Qt::Key_Return, "\r");
    EXPECT_EQ(memo->Text(), "one\r\ntwo\r\nthree");
    EXPECT_EQ(memo->SelStart(), static_cast<int>(memo->Text().size()));
    input::key(memo, Qt::Key_S, "s");
    EXPECT_EQ(memo->Text(), "one\r\ntwo\r\nthrees");
    // A word that would wrap onto a fourth line is refused as well.
    memo->SetSelStart(3);
    const String before = memo->Text();
    for (int i = 0; i < 40; ++i) {
        input::key(memo, Qt::Key_W, "W");
    }
    EXPECT_EQ(memo->textLineCount(memo->Text()), 3);
    // The text held 16 characters, so 40 accepted keys would give 56. A smaller size proves that
    // some were refused.
    EXPECT_LT(memo->Text().size(), before.size() + 40);
    // Text from code is taken whole.
    memo->SetText("1\r\n2\r\n3\r\n4\r\n5");
    EXPECT_EQ(memo->Text(), "1\r\n2\r\n3\r\n4\r\n5");
}

} // namespace
