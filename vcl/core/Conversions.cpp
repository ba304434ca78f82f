/*
 * Converts numbers to text and text to numbers. For each parsed type a Try function reports
 * failure through its result and leaves the output untouched, the plain function turns failure
 * into EConvertError, and the Def function returns a fallback. Both integer sizes share
 * parseInteger, which checks the range digit by digit; floating-point text is first checked and
 * copied into a uniform spelling, which strtod then reads.
 */
#include "vcl/core/Conversions.h"

#include "vcl/core/Exceptions.h"
#include "vcl/core/Format.h"
#include "vcl/core/RtlConsts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

// The digits argument is a minimum width, not a limit: 255 gives "00FF" for 4 and still "FF" for
// 1. Padding stops at 64 characters.
String vcl::detail::hexDigits(uint64_t value, int digits) {
    static const char hex[] = "0123456789ABCDEF";
    String text;
    uint64_t v = value;
    // The body runs at least once, so zero gives "0" and not an empty text.
    do {
        text.insert(text.begin(), hex[v & 15]);
        v >>= 4;
    } while (v != 0);
    if (digits > static_cast<int>(text.size())) {
        text.insert(0, std::min(digits, 64) - text.size(), '0');
    }
    return text;
}

String IntToStr(Int64 Value) {
    return std::to_string(Value);
}

namespace {

// The value of the text as a signed integer of `bits` bits; hexadecimal values may use
// the full unsigned range and wrap, as stored texts expect.
bool parseInteger(const String& s, int bits, Int64& result) {
    size_t i = 0;
    // Only leading spaces are skipped: " 12" parses, while "12 " fails at the trailing space in
    // the digit loop.
    while (i < s.size() && s[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Rejects empty text as well as a sign or a hexadecimal prefix with no digits after it.
    if (i >= s.size()) {
        return false;
    }
    // The 64-bit case is separate because shifting a 64-bit value by 64 is undefined.
    const uint64_t unsignedMax =
        bits == 64 ? std::numeric_limits<uint64_t>::max() : (uint64_t(1) << bits) - 1;
    const uint64_t signedLimit = uint64_t(1) << (bits - 1); // magnitude of the minimum
    uint64_t value = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return false;
        }
        const uint64_t base = hex ? 16 : 10;
        const uint64_t limit = hex ? unsignedMax : (negative ? signedLimit : signedLimit - 1);
        // Tested before multiplying, so value cannot overflow. For 32 bits and "2147483648", the
        // last step holds 214748364 and digit 8: the positive limit gives (2147483647 - 8) / 10 =
        // 214748363, so it is refused, while with a minus sign the limit is one higher, the
        // quotient is 214748364 and it passes.
        if (value > (limit - digit) / base) {
            return false;
        }
        value = value * base + digit;
    }
    // Fills the upper bits with ones: "$FFFFFFFF" read as 32 bits becomes -1, and "$7FFFFFFF"
    // stays positive. At 64 bits the cast below wraps by itself.
    if (bits < 64 && hex && value > signedLimit - 1) {
        value |= ~unsignedMax; // wraps into the negative range of the narrower type
    }
    // Negating while still unsigned lets the magnitude of the minimum through, which has no
    // positive signed counterpart.
    result = negative ? static_cast<Int64>(0 - value) : static_cast<Int64>(value);
    return true;
}

} // namespace

bool TryStrToInt(const String& S, Integer& Value) {
    Int64 v;
    if (!parseInteger(S, 32, v)) {
        return false;
    }
    Value = static_cast<Integer>(v);
    return true;
}

bool TryStrToInt64(const String& S, Int64& Value) {
    return parseInteger(S, 64, Value);
}

Integer StrToInt(const String& S) {
    // Left unset because it is read only after a successful parse.
    Integer value;
    if (!TryStrToInt(S, value)) {
        throw EConvertError(Format(SInvalidInteger, {S}));
    }
    return value;
}

Int64 StrToInt64(const String& S) {
    Int64 value;
    if (!TryStrToInt64(S, value)) {
        throw EConvertError(Format(SInvalidInteger, {S}));
    }
    return value;
}

Integer StrToIntDef(const String& S, Integer Default) {
    Integer value;
    return TryStrToInt(S, value) ? value : Default;
}

Int64 StrToInt64Def(const String& S, Int64 Default) {
    Int64 value;
    return TryStrToInt64(S, value) ? value : Default;
}

String FloatToStr(double Value) {
    return FloatToStrF(Value, ffGeneral, 15, 0);
}

bool TryStrToFloat(const String& S, double& Value) {
    size_t begin = 0;
    size_t end = S.size();
    while (begin < end && S[begin] == ' ') {
        ++begin;
    }
    while (end > begin && S[end - 1] == ' ') {
        --end;
    }
    // Holds the number as strtod expects it, with a point for the decimal separator: with a comma
    // as separator, " 1,5e2 " becomes "1.5e2" and gives 150.
    std::string text;
    size_t i = begin;
    if (i < end && (S[i] == '+' || S[i] == '-')) {
        text.push_back(S[i++]);
    }
    int digits = 0;
    while (i < end && S[i] >= '0' && S[i] <= '9') {
        text.push_back(S[i++]);
        ++digits;
    }
    if (i < end && S[i] == FormatSettings().DecimalSeparator) {
        text.push_back('.');
        ++i;
        while (i < end && S[i] >= '0' && S[i] <= '9') {
            text.push_back(S[i++]);
            ++digits;
        }
    }
    // Digits on both sides of the separator count together, so ".5" and "5." pass while a lone
    // separator or sign fails.
    if (digits == 0) {
        return false;
    }
    if (i < end && (S[i] == 'e' || S[i] == 'E')) {
        text.push_back('e');
        ++i;
        if (i < end && (S[i] == '+' || S[i] == '-')) {
            text.push_back(S[i++]);
        }
        int exponentDigits = 0;
        while (i < end && S[i] >= '0' && S[i] <= '9') {
            text.push_back(S[i++]);
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return false;
        }
    }
    // Leftover characters fail the whole text, so words that strtod itself would take, such as
    // "inf" or "nan", do not get this far.
    if (i != end) {
        return false;
    }
    const double value = std::strtod(text.c_str(), nullptr);
    // A number too large for a double, such as "1e999", comes back as infinity and counts as a
    // failure.
    if (std::isinf(value)) {
        return false;
    }
    Value = value;
    return true;
}

double StrToFloat(const String& S) {
    double value;
    if (!TryStrToFloat(S, value)) {
        throw EConvertError(Format(SInvalidFloat, {S}));
    }
    return value;
}

double StrToFloatDef(const String& S, double Default) {
    double value;
    return TryStrToFloat(S, value) ? value : Default;
}
