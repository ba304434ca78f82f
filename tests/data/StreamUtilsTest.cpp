/*
 * Checks the variable-length coding of integers and strings in both directions, with bytes shown
 * as hex text. An integer is cut into groups of seven bits, highest first, and each byte but the
 * last has its top bit set. A string is its byte count in that form, followed by the bytes. Input
 * that ends too early has to raise EReadError.
 */
#include "data/StreamUtils.h"

#include "DataTestSupport.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

std::string writtenHex(Cardinal value, bool withCount = false) {
    TMemoryStream stream;
    WriteVarInt(&stream, value, withCount);
    return toHex(std::string_view(static_cast<const char*>(stream.Memory()),
                                  static_cast<size_t>(stream.Size())));
}

Cardinal readHex(std::string_view hex, Int64* consumed = nullptr) {
    const std::string bytes = hexBytes(hex);
    TBytesStream stream(bytes.data(), static_cast<Int64>(bytes.size()));
    const Cardinal value = ReadVarInt(&stream);
    // Reached only when the read succeeds; if it throws, the caller's count stays as it was.
    if (consumed != nullptr) {
        *consumed = stream.Position();
    }
    return value;
}

struct VarIntCase {
    Cardinal value;
    const char* hex;
};

TEST(VarIntTest, WritesAndReadsTheFewestGroups) {
    // For example, 5000 is 39 * 128 + 8: the first group 27 hex gets the top bit and becomes A7,
    // and 08 ends the value.
    const VarIntCase cases[] = {
        // The worked examples.
        {0, "00"},
        {127, "7F"},
        {128, "81 00"},
        {300, "82 2C"},
        {2000, "8F 50"},
        {5000, "A7 08"},
        {16384, "81 80 00"},
        {static_cast<Cardinal>(-1), "8F FF FF FF 7F"},
        // The last value of each length and the first of the next.
        {16383, "FF 7F"},
        {2097151, "FF FF 7F"},
        {2097152, "81 80 80 00"},
        {268435455, "FF FF FF 7F"},
        {268435456, "81 80 80 80 00"},
        {static_cast<Cardinal>(INT32_MIN), "88 80 80 80 00"},
    };
    for (const VarIntCase& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(writtenHex(c.value), c.hex);
        Int64 consumed = 0;
        EXPECT_EQ(readHex(c.hex, &consumed), c.value);
        // The reader must stop right after the last group, or whatever follows in a stream would
        // be misread.
        EXPECT_EQ(consumed, static_cast<Int64>(hexBytes(c.hex).size()));
    }
}

// Four groups hold 28 bits, so the 32 set bits of -1 need a fifth, which carries the top four: 8F.
TEST(VarIntTest, NegativeIntegerTakesFiveBytesAndReadsBack) {
    EXPECT_EQ(writtenHex(static_cast<Cardinal>(-1)), "8F FF FF FF 7F");
    EXPECT_EQ(static_cast<Integer>(readHex("8F FF FF FF 7F")), -1);
}

// The count leaves itself out: 300 takes two groups, so 02 precedes 82 2C.
TEST(VarIntTest, WithCountWritesTheGroupCountFirst) {
    EXPECT_EQ(writtenHex(0, true), "01 00");
    EXPECT_EQ(writtenHex(300, true), "02 82 2C");
    EXPECT_EQ(writtenHex(static_cast<Cardinal>(-1), true), "05 8F FF FF FF 7F");
}

TEST(VarIntTest, LongerValuesWrapToThirtyTwoBits) {
    // 2^35 + 5 keeps 5; 2^36 + 2^28 keeps 2^28.
    EXPECT_EQ(readHex("81 80 80 80 80 05"), 5u);
    // The six groups start at bit 35: 82 adds 2 * 2^35, which is lost, and 81 adds 2^28, which
    // stays.
    EXPECT_EQ(readHex("82 81 80 80 80 00"), 268435456u);
}

TEST(VarIntTest, StreamEndingInsideAValueRaisesReadError) {
    // The last byte present still has its top bit set, so another must follow; the empty input
    // lacks even a first byte.
    for (const char* hex : {"", "81", "FF FF FF"}) {
        SCOPED_TRACE(hex);
        EXPECT_THROW(readHex(hex), EReadError);
    }
}

TEST(VarStringTest, CountThenBytesUnconverted) {
    const String gbk = "\xC4\xE3\xBA\xC3"; // two GBK characters
    TMemoryStream stream;
    WriteVarString(&stream, gbk);
    WriteVarString(&stream, "");
    EXPECT_EQ(toHex(std::string_view(static_cast<const char*>(stream.Memory()),
                                     static_cast<size_t>(stream.Size()))),
              "04 C4 E3 BA C3 00");
    stream.SetPosition(0);
    String text = "old";
    ReadVarString(&stream, text);
    EXPECT_EQ(text, gbk);
    // A zero count has to empty the text, which still holds the string just read.
    ReadVarString(&stream, text);
    EXPECT_EQ(text, "");
}

TEST(VarStringTest, CountBeyondTheBytesLeftRaisesReadError) {
    for (const char* hex : {"03 41 42", "8F FF FF FF 7F 41"}) {
        SCOPED_TRACE(hex);
        const std::string bytes = hexBytes(hex);
        TBytesStream stream(bytes.data(), static_cast<Int64>(bytes.size()));
        String text;
        EXPECT_THROW(ReadVarString(&stream, text), EReadError);
    }
}

} // namespace
