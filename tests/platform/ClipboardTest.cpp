/*
 * Checks that the clipboard keeps numbered formats byte for byte beside one text format, and that
 * new contents replace the old ones as a whole. The calls take no clipboard object, so state
 * carries over from one test to the next, and a test that reads the clipboard sets it first.
 */
#include "platform/gui/Clipboard.h"

#include <gtest/gtest.h>

namespace {

using platform::ClipboardContents;
using platform::ClipboardTextFormat;

TEST(Clipboard, PrivateFormatsKeepTheirExactBytes) {
    // A record block as the editor copies it: byte count, record count, payload with NULs
    // and high bytes.
    const std::string block("\x08\x00\x00\x00\x01\x00\x00\x00\x0B\x03\xCE\xB4\x00\xFF\x80\x01", 16);
    // The explicit length 16 in the string above matters: without it the literal would end at its
    // first NUL, after one byte.
    platform::setClipboardData(564, block);
    EXPECT_TRUE(platform::clipboardHasFormat(564));
    EXPECT_FALSE(platform::clipboardHasFormat(565));
    EXPECT_EQ(platform::clipboardData(564), block);
    EXPECT_EQ(platform::clipboardData(565), std::nullopt);
}

TEST(Clipboard, SettingContentsReplacesEverythingThatWasThere) {
    platform::setClipboardData(570, "old");
    ClipboardContents contents;
    contents.formats[589] = std::string("\x01\x02", 2);
    contents.formats[1000] = "any number works";
    contents.text = "@> 文章：你好";
    platform::setClipboardContents(contents);

    // Format 570 is not among the new contents, so its absence shows a replacement, not a merge.
    EXPECT_FALSE(platform::clipboardHasFormat(570));
    EXPECT_EQ(platform::clipboardData(589), std::string("\x01\x02", 2));
    EXPECT_EQ(platform::clipboardData(1000), "any number works");
    EXPECT_TRUE(platform::clipboardHasFormat(ClipboardTextFormat));
    EXPECT_EQ(platform::clipboardText(), "@> 文章：你好");
    EXPECT_EQ(platform::clipboardData(ClipboardTextFormat), "@> 文章：你好");
}

TEST(Clipboard, TextAloneAndClearing) {
    platform::setClipboardText("line 1\nline 2");
    EXPECT_EQ(platform::clipboardText(), "line 1\nline 2");
    EXPECT_FALSE(platform::clipboardHasFormat(562));

    platform::clearClipboard();
    EXPECT_FALSE(platform::clipboardHasFormat(ClipboardTextFormat));
    // Cleared text reads as nullopt, which differs from an empty text.
    EXPECT_EQ(platform::clipboardText(), std::nullopt);
}

TEST(Clipboard, FormatsHaveTheirOwnMimeTypes) {
    EXPECT_EQ(platform::clipboardMimeType(562), "application/x-questloom-562");
    EXPECT_EQ(platform::clipboardMimeType(ClipboardTextFormat), "text/plain");
}

} // namespace
