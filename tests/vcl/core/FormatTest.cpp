/*
 * Checks Format against two tables, one of texts it must produce and one of errors it must raise.
 * Each row becomes a test of its own, named by the row. The rows of the first table hold finished
 * results, computed while the tests are registered, before any test body runs. The rows of the
 * second hold callables instead, because their exceptions have to arise inside the test that
 * catches them.
 */
#include "vcl/core/Format.h"

#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// One row: the result is already computed when the row is built, so an exception from Format here
// would strike during registration and not as the failure of a single test.
struct FormatCase {
    const char* name;
    // Raw bytes, so that rows with double-byte text can spell out the exact encoding they expect.
    std::string expected;
    String result;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type. Failures then show the row's name.
void PrintTo(const FormatCase& row, std::ostream* out) {
    *out << row.name;
}

class FormatSpecifiers : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatSpecifiers, GiveTheirFixedText) {
    EXPECT_EQ(GetParam().result, GetParam().expected);
}

// A named constant next to the literals of the other rows: the argument list must take both.
const int value42 = 42;
// Needs its 64-bit type: %x gives 16 digits for it but 8 for a plain -1.
const Int64 minusOne64 = -1;
// Has fewer significant digits than %p prints, so the row also shows the zeros filled in front, up
// to 16 digits.
const void* somePointer = reinterpret_cast<const void*>(uintptr_t(0x1234ABCD));

// Widths count bytes: the two characters of the shop line take four bytes, so %-20s adds 16
// spaces. `%02d` gives a space, since the zero is read as part of the width; zeros come from a
// precision, as in %.4d. After an index, counting goes on from there: %1:s %0:s %s takes arguments
// 1, 0, 1. A star takes its number from the arguments, so {6, 3, 7} prints 7 with width 6 and
// precision 3. The money text is split in two literals because the hex escape would otherwise
// swallow the digit 1.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatSpecifiers,
    testing::Values(
        FormatCase{"Decimal", "42", Format("%d", {value42})},
        FormatCase{"Width", "   42", Format("%5d", {42})},
        FormatCase{"LeftJustified", "42   |", Format("%-5d|", {42})},
        FormatCase{"PrecisionPadsZeros", "0005", Format("%.4d", {5})},
        FormatCase{"PrecisionAfterTheSign", "-0005", Format("%.4d", {-5})},
        FormatCase{"LeadingZeroIsAWidthNotAFlag", " 5", Format("%02d", {5})},
        FormatCase{"ListLine", "0012:Hero", Format("%.4d:%s", {12, "Hero"})},
        FormatCase{"GroupCaption", "[ 0001 - 0020 ]", Format("[ %.4d - %.4d ]", {1, 20})},
        FormatCase{"ShopLineCountsBytes", "\xC9\xCC\xC6\xB7" + std::string(16, ' ') + "   120",
                   Format("%-20s%6d", {"商品"_ansi, 120})},
        FormatCase{"Unsigned", "4294967295", Format("%u", {-1})},
        FormatCase{"Int64", "-9000000000", Format("%d", {Int64(-9000000000)})},
        FormatCase{"CardinalKeepsItsValue", "4000000000", Format("%d", {4000000000u})},
        FormatCase{"HexUpperCase", "FF", Format("%x", {255})},
        FormatCase{"HexCapital", "1A", Format("%X", {26})},
        FormatCase{"HexPrecision", "000000FF", Format("%.8x", {255})},
        FormatCase{"HexOfNegativeInteger", "FFFFFFFF", Format("%x", {-1})},
        FormatCase{"HexOfNegativeInt64", "FFFFFFFFFFFFFFFF", Format("%x", {minusOne64})},
        FormatCase{"String", "abc", Format("%s", {String("abc")})},
        FormatCase{"StringWidth", "  abc|abc  |", Format("%5s|%-5s|", {"abc", "abc"})},
        FormatCase{"StringPrecisionCuts", "ab", Format("%.2s", {"abcd"})},
        FormatCase{"CharAsString", "x", Format("%s", {'x'})},
        FormatCase{"Char", "A", Format("%c", {'A'})},
        FormatCase{"Fixed", "1.50", Format("%f", {1.5})},
        FormatCase{"FixedHalfAwayFromZero", "0.13", Format("%.2f", {0.125})},
        FormatCase{"FixedNoDecimals", "3", Format("%.0f", {2.5})},
        FormatCase{"FixedNegative", "-2.25", Format("%.2f", {-2.25})},
        FormatCase{"FixedRoundsToZeroWithoutSign", "0.00", Format("%.2f", {-0.001})},
        FormatCase{"Exponent", "1.23450000000000E+003", Format("%e", {1234.5})},
        FormatCase{"ExponentPrecision", "1.23E-004", Format("%.3e", {0.000123456})},
        FormatCase{"General", "0.5", Format("%g", {0.5})},
        FormatCase{"GeneralWhole", "123456", Format("%g", {123456.0})},
        FormatCase{"GeneralLarge", "1E20", Format("%g", {1e20})},
        FormatCase{"GeneralSmallStaysFixed", "0.00001", Format("%g", {0.00001})},
        FormatCase{"GeneralTiny", "1E-6", Format("%g", {0.000001})},
        FormatCase{"GeneralPrecision", "3.14", Format("%.3g", {3.14159})},
        FormatCase{"Number", "1,234,567.89", Format("%n", {1234567.891})},
        FormatCase{"Money",
                   "\xA3\xA4"
                   "1,234.50",
                   Format("%m", {1234.5})},
        FormatCase{"MoneyNegative", "\xA3\xA4-3.00", Format("%m", {-3.0})},
        FormatCase{"Pointer", "000000001234ABCD", Format("%p", {somePointer})},
        FormatCase{"Index", "b a b", Format("%1:s %0:s %s", {"a", "b"})},
        FormatCase{"StarWidth", "   42", Format("%*d", {5, 42})},
        FormatCase{"StarWidthAndPrecision", "007   |", Format("%-*.*d|", {6, 3, 7})},
        FormatCase{"Percent", "100%", Format("100%%", {})},
        FormatCase{"LonePercentAtTheEndIsDropped", "abc", Format("abc%", {})},
        FormatCase{"DoubleByteTextPassesThrough", "\xCE\xB4\xC3\xFC\xC3\xFB 7",
                   Format("未命名 %d"_ansi, {7})}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    // Kept as a callable so that Format runs inside the try block of the test and not while the
    // table is built.
    std::function<String()> call;
    std::string message;
};

void PrintTo(const ErrorCase& row, std::ostream* out) {
    *out << row.name;
}

class FormatErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(FormatErrors, RaiseConvertErrorNamingTheFormat) {
    try {
        GetParam().call();
        // Fails the row if Format returns; the returned text itself does not matter here.
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), GetParam().message);
        // Code that catches std::exception must see the same text through what() as Message()
        // gives.
        EXPECT_STREQ(e.what(), GetParam().message.c_str());
    }
}

// Arguments are not converted to fit: an integer is refused for %f and for %s, and a boolean for
// %d. The message quotes at most 31 bytes of the format. In the last row 30 digits are followed by
// a two-byte character that would fill bytes 31 and 32, so the cut moves back to 30 instead of
// leaving half a character. An index past the end and too few arguments share the message about a
// missing argument.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatErrors,
    testing::Values(
        ErrorCase{"TextForDecimal", [] { return Format("%d", {"x"}); },
                  "Format '%d' invalid or incompatible with argument"},
        ErrorCase{"IntegerForFixed", [] { return Format("Value %f", {1}); },
                  "Format 'Value %f' invalid or incompatible with argument"},
        ErrorCase{"IntegerForString", [] { return Format("%s", {5}); },
                  "Format '%s' invalid or incompatible with argument"},
        ErrorCase{"BooleanForDecimal", [] { return Format("%d", {true}); },
                  "Format '%d' invalid or incompatible with argument"},
        ErrorCase{"UnknownType", [] { return Format("%y", {1}); },
                  "Format '%y' invalid or incompatible with argument"},
        ErrorCase{"MissingArgument", [] { return Format("%d %d", {1}); },
                  "No argument for format '%d %d'"},
        ErrorCase{"IndexPastTheEnd", [] { return Format("%3:d", {1}); },
                  "No argument for format '%3:d'"},
        ErrorCase{"LongFormatCutAt31Bytes",
                  [] { return Format("0123456789012345678901234567890123456789 %d", {"x"}); },
                  "Format '0123456789012345678901234567890' invalid or incompatible with argument"},
        ErrorCase{"CutNeverSplitsACharacter",
                  [] { return Format("012345678901234567890123456789未 %d"_ansi, {"x"}); },
                  "Format '012345678901234567890123456789' invalid or incompatible with "
                  "argument"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

} // namespace
