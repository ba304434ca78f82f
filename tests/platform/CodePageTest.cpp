#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

using platform::CodePage;
using platform::decodeToUtf8;
using platform::encodeFromUtf8;

struct RoundTrip {
    const char* name;
    CodePage codePage;
    std::string utf8;
    std::string bytes;
};

void PrintTo(const RoundTrip& row, std::ostream* out) {
    *out << row.name;
}

class CodePageRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(CodePageRoundTrip, EncodesToTheExactBytesAndDecodesBack) {
    const RoundTrip& row = GetParam();
    EXPECT_EQ(encodeFromUtf8(row.utf8, row.codePage), row.bytes);
    EXPECT_EQ(decodeToUtf8(row.bytes, row.codePage), row.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    SystemTexts, CodePageRoundTrip,
    testing::Values(
        // The editor's texts (GBK).
        RoundTrip{"InvalidSignature", CodePage::Gbk, "无效的签名。",
                  "\xCE\xDE\xD0\xA7\xB5\xC4\xC7\xA9\xC3\xFB\xA1\xA3"},
        RoundTrip{"Untitled", CodePage::Gbk, "未命名", "\xCE\xB4\xC3\xFC\xC3\xFB"},
        // The hook code's texts (Big5).
        RoundTrip{"InternalError", CodePage::Big5, "內部錯誤", "\xA4\xBA\xB3\xA1\xBF\xF9\xBB\x7E"},
        // The uninstaller's texts (Shift-JIS).
        RoundTrip{"Game", CodePage::ShiftJis, "ゲーム", "\x83\x51\x81\x5B\x83\x80"},
        RoundTrip{"UninstallConfirmation", CodePage::ShiftJis, "アンインストールの確認",
                  "\x83\x41\x83\x93\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5B\x83\x8B\x82\xCC"
                  "\x8A\x6D\x94\x46"},
        RoundTrip{"AsciiStaysAscii", CodePage::Gbk, "Map0001.lmu", "Map0001.lmu"},
        RoundTrip{"Empty", CodePage::Big5, "", ""}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

TEST(CodePage, LongTextsRoundTripWholly) {
    std::string utf8;
    for (int i = 0; i < 5000; ++i) {
        utf8 += "内部错误 - 阻止了删除整个硬盘的尝试。";
    }
    EXPECT_EQ(decodeToUtf8(encodeFromUtf8(utf8, CodePage::Gbk), CodePage::Gbk), utf8);
}

TEST(CodePage, UndecodableBytesBecomeReplacementCharactersAndTheRestIsKept) {
    // 0x81 0x20 is a GBK lead byte without a valid trail; 0xFF is no lead byte at all;
    // a lead byte at the very end is cut off.
    EXPECT_EQ(decodeToUtf8("a\x81 b", CodePage::Gbk), "a\xEF\xBF\xBD b");
    EXPECT_EQ(decodeToUtf8("\xFF\xCE\xB4", CodePage::Gbk), "\xEF\xBF\xBD未");
    EXPECT_EQ(decodeToUtf8("ok\xCE", CodePage::Gbk), "ok\xEF\xBF\xBD");
}

TEST(CodePage, UnencodableCharactersBecomeQuestionMarksAndTheRestIsKept) {
    // Hangul is in none of the three code pages; a stray continuation byte is bad UTF-8.
    EXPECT_EQ(encodeFromUtf8("未한名", CodePage::Gbk), "\xCE\xB4?\xC3\xFB");
    EXPECT_EQ(encodeFromUtf8("x\x80y", CodePage::ShiftJis), "x?y");
    // A character cut off at the end is one bad character.
    EXPECT_EQ(encodeFromUtf8("a\xE6\x9C", CodePage::Big5), "a?");
}

} // namespace
