/*
 * Checks the free string functions: one-based searching and copying, trimming, comparing,
 * replacing, quoting, and conversion between UTF-8 and the process code page. Several depend on
 * that code page, because it decides which bytes begin a two-byte character and therefore which
 * bytes may be treated as letters or delimiters. The code page is shared by the whole process, so
 * the test that changes it also sets it back.
 */
#include "vcl/core/StringRoutines.h"

#include "vcl/core/AnsiText.h"

#include <gtest/gtest.h>

namespace {

TEST(StringRoutines, CopyAndPosAreOneBased) {
    EXPECT_EQ(Copy("abcdef", 2, 3), "bcd");
    // A start below 1 is taken as 1, and a count reaching past the end is cut to what is there.
    EXPECT_EQ(Copy("abcdef", 0, 2), "ab");
    EXPECT_EQ(Copy("abcdef", 5, 100), "ef");
    EXPECT_EQ(Copy("abcdef", 7, 1), "");
    EXPECT_EQ(Pos("cd", "abcdef"), 3);
    EXPECT_EQ(Pos("x", "abcdef"), 0);
    EXPECT_EQ(Pos("", "abc"), 0);
}

// "表" in GBK is B1 ED; "乗" in Shift-JIS is 8F E6; in GBK 0x5C ('\\') and 'a'..'z' can be
// trail bytes: "歎" is 9A 5C... the routines must not treat those trail bytes as characters.
TEST(StringRoutines, NeverSplitDoubleByteCharacters) {
    // The literal is split because a hex escape takes in every hex digit after it, and 'a' and 'b'
    // are such digits. The result is six bytes: A, 81, a, b, 81, 5C.
    const String text = "A\x81"
                        "a"
                        "b\x81\x5C"; // lead 0x81 + trail 'a', 'b', lead + '\'
    EXPECT_EQ(UpperCase(text), "A\x81"
                               "a"
                               "B\x81\x5C");
    EXPECT_EQ(AnsiLowerCase("X\x81"
                            "A"),
              "x\x81"
              "A");
    // The only 'a' byte, at 3, is the second half of a character, so AnsiPos skips it, while Pos
    // compares bytes and reports it.
    EXPECT_EQ(AnsiPos("a", text), 0);
    EXPECT_EQ(Pos("a", text), 3);
    EXPECT_EQ(LastDelimiter("\\", text), 0);
    EXPECT_EQ(LastDelimiter("/\\", "a/b\\c"), 4);
    EXPECT_EQ(ByteType(text, 1), mbSingleByte);
    EXPECT_EQ(ByteType(text, 2), mbLeadByte);
    EXPECT_EQ(ByteType(text, 3), mbTrailByte);
    EXPECT_TRUE(IsDelimiter("\\", "a\\", 2));
    EXPECT_FALSE(IsDelimiter("\\", text, 6));
}

TEST(StringRoutines, TrimDropsBlanksAndControlCharacters) {
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(TrimLeft("  x "), "x ");
    EXPECT_EQ(TrimRight("  x "), "  x");
}

TEST(StringRoutines, CompareTextIgnoresAsciiCase) {
    EXPECT_EQ(CompareText("abc", "ABC"), 0);
    EXPECT_LT(CompareText("abc", "abd"), 0);
    EXPECT_GT(CompareText("b", "A"), 0);
    EXPECT_TRUE(SameText("Map0001.LMU", "map0001.lmu"));
    EXPECT_FALSE(SameText("a", "ab"));
    // CompareStr goes by byte value, where 'B' (0x42) comes before 'a' (0x61).
    EXPECT_LT(CompareStr("B", "a"), 0);
}

TEST(StringRoutines, LocaleOrderPutsPunctuationAndDigitsBeforeLetters) {
    // Each neighbour pair is compared both ways round. "B" stands between "a" and "b1" because
    // case is ignored, and two-byte characters follow the letters.
    const char* ordered[] = {"", "_x", "1", "9", "a", "B", "b1", "c", "\x81\x40", "\xB0\xA1"};
    for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
        SCOPED_TRACE(ordered[i]);
        EXPECT_LT(AnsiCompareText(ordered[i], ordered[i + 1]), 0);
        EXPECT_GT(AnsiCompareText(ordered[i + 1], ordered[i]), 0);
    }
    EXPECT_EQ(AnsiCompareText("Hero", "hERO"), 0);
    // Case decides only between strings that are otherwise equal, lower case first; in the next
    // line 'o' against 'p' outweighs the capital H.
    EXPECT_LT(AnsiCompareStr("hero", "Hero"), 0);
    EXPECT_LT(AnsiCompareStr("Hero", "herp"), 0);
    EXPECT_TRUE(AnsiSameText("未命名abc"_ansi, "未命名ABC"_ansi));
}

TEST(StringRoutines, StringReplace) {
    EXPECT_EQ(StringReplace("a-b-c", "-", "+", {}), "a+b-c");
    EXPECT_EQ(StringReplace("a-b-c", "-", "+", {rfReplaceAll}), "a+b+c");
    EXPECT_EQ(StringReplace("aXbxc", "x", "", {rfReplaceAll, rfIgnoreCase}), "abc");
    // An empty pattern matches nowhere, so the text comes back unchanged.
    EXPECT_EQ(StringReplace("abc", "", "z", {rfReplaceAll}), "abc");
}

TEST(StringRoutines, Quoting) {
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
    EXPECT_EQ(AnsiQuotedStr("a\"b", '"'), "\"a\"\"b\"");
    EXPECT_EQ(AnsiDequotedStr("'it''s'", '\''), "it's");
    EXPECT_EQ(AnsiDequotedStr("plain", '\''), "plain");
    size_t index = 0;
    EXPECT_EQ(extractQuotedText("\"a,b\",c", index, '"'), "a,b");
    // The index ends just past the closing quote, on the comma. Without a closing quote, as below,
    // it ends at the length of the text.
    EXPECT_EQ(index, 5u);
    index = 0;
    EXPECT_EQ(extractQuotedText("\"open", index, '"'), "open");
    EXPECT_EQ(index, 5u);
}

TEST(StringRoutines, IsValidIdent) {
    EXPECT_TRUE(IsValidIdent("ButtonOk"));
    EXPECT_TRUE(IsValidIdent("_x1"));
    EXPECT_FALSE(IsValidIdent("1x"));
    EXPECT_FALSE(IsValidIdent(""));
    EXPECT_FALSE(IsValidIdent("a.b"));
    EXPECT_FALSE(IsValidIdent("a b"));
}

TEST(AnsiText, ConvertsLiteralsToTheProcessCodePage) {
    EXPECT_EQ("未命名"_ansi, "\xCE\xB4\xC3\xFC\xC3\xFB");
    EXPECT_EQ(utf8FromAnsi("\xCE\xB4\xC3\xFC\xC3\xFB"), "未命名");
    EXPECT_EQ(ansiFromUtf8("plain"), "plain");
    // The conversion reads the code page when it runs, so the literal below now becomes Shift-JIS.
    SetAnsiCodePage(platform::CodePage::ShiftJis);
    EXPECT_EQ("ゲーム"_ansi, "\x83\x51\x81\x5B\x83\x80");
    EXPECT_TRUE(IsDBCSLeadByte(0xE0));
    EXPECT_FALSE(IsDBCSLeadByte(0xA1));
    // Puts back the code page that the other tests' expected bytes rely on.
    SetAnsiCodePage(platform::CodePage::Gbk);
    EXPECT_TRUE(IsDBCSLeadByte(0xA1));
}

} // namespace
