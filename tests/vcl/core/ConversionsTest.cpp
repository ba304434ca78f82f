/*
 * Checks conversions between text and numbers: which texts are accepted, how range limits are
 * treated, and how values are written. Integer cases run from a table through the Try, raising and
 * default forms, which must agree on what is valid.
 */
#include "vcl/core/Conversions.h"

#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

struct IntCase {
    const char* text;
    bool valid;
    // Compared only when valid is true.
    Integer value;
};

TEST(StrToInt, AcceptsSignsBlanksAndHexadecimal) {
    // Hexadecimal is read as a 32-bit pattern, so $FFFFFFFF gives -1, while $100000000 needs a
    // 33rd bit and fails. Decimal must fit the signed range: 2147483648 is one too many. Leading
    // spaces are skipped, but a trailing space or a leading tab is refused.
    const IntCase cases[] = {
        {"0", true, 0},
        {"123", true, 123},
        {"  42", true, 42},
        {"-17", true, -17},
        {"+8", true, 8},
        {"$FF", true, 255},
        {"0x1f", true, 31},
        {"x10", true, 16},
        {"-$10", true, -16},
        {"$FFFFFFFF", true, -1},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"$100000000", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"-", false, 0},
        {"12 ", false, 0},
        {"1.5", false, 0},
        {"\t5", false, 0},
        {"abc", false, 0},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(c.text);
        // No case expects -99, so a successful call that left value untouched would be noticed.
        Integer value = -99;
        EXPECT_EQ(TryStrToInt(c.text, value), c.valid);
        if (c.valid) {
            EXPECT_EQ(value, c.value);
            EXPECT_EQ(StrToInt(c.text), c.value);
        } else {
            EXPECT_EQ(StrToIntDef(c.text, -7), -7);
        }
    }
}

TEST(StrToInt, RaisesConvertErrorWithTheText) {
    try {
        StrToInt("12a");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'12a' is not a valid integer value");
    }
}

TEST(StrToInt64, TakesTheWholeRange) {
    EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
    // One above the largest 64-bit value, so the default comes back.
    EXPECT_EQ(StrToInt64Def("9223372036854775808", 3), 3);
}

TEST(IntToHex, PadsAndShowsNegativesByWidth) {
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    // The width is a minimum and cuts nothing off: -1 shows all eight digits of an Integer, or
    // sixteen of an Int64.
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
    EXPECT_EQ(IntToHex(Int64(-1), 2), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(IntToHex(0x1234ABCDu, 0), "1234ABCD");
}

TEST(FloatText, RoundTrips) {
    EXPECT_EQ(FloatToStr(1.5), "1.5");
    EXPECT_EQ(FloatToStr(0.1), "0.1");
    EXPECT_EQ(FloatToStr(-2.0), "-2");
    EXPECT_EQ(FloatToStr(1e20), "1E20");
    // Blanks are accepted on both sides here, unlike in the integer conversions.
    EXPECT_DOUBLE_EQ(StrToFloat(" 1.25E2 "), 125.0);
    EXPECT_DOUBLE_EQ(StrToFloat("-.5"), -0.5);
    EXPECT_DOUBLE_EQ(StrToFloatDef("1,5", 9), 9);
    // An exponent sign with no digits after it makes the whole text invalid.
    EXPECT_DOUBLE_EQ(StrToFloatDef("1e", 9), 9);
    EXPECT_THROW(StrToFloat("x"), EConvertError);
}

} // namespace
