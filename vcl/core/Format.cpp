/*
 * Builds text from a format string and its arguments, and from floating-point values. Formatter
 * copies plain text through, reads each specifier, converts the argument it names and pads the
 * result to the width. Floating-point values, from there or from FloatToStrF, go through
 * floatText, which turns them into decimal digits, rounds that digit string and lays it out in the
 * chosen style. Separators and currency style come from the one shared FormatSettings() object. A
 * missing argument or one of the wrong type raises EConvertError, whose message is itself built
 * with Format.
 */
#include "vcl/core/Format.h"

#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/RtlConsts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A finite value as decimal digits: value = 0.Digits * 10^Exponent; no digits for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    // When positive, the number of digits before the decimal point: 1250 is "125" with exponent 4,
    // 0.5 is "5" with exponent 0 and 0.0625 is "625" with exponent -1.
    int exponent = 0;
};

// 18 significant digits, as the class library's extended-precision conversion gives.
Decimal toDecimal(double value) {
    Decimal result;
    // Also true for negative zero and for values that later round to zero, so the layouts check
    // for empty digits before they show a sign.
    result.negative = std::signbit(value);
    if (value == 0) {
        return result;
    }
    char buffer[64];
    // One digit before the point and 17 after it make the 18.
    std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(value));
    const char* e = std::strchr(buffer, 'e');
    result.digits.push_back(buffer[0]);
    // Starts at buffer + 2 to pass the first digit, already stored, and the decimal point.
    result.digits.append(buffer + 2, static_cast<size_t>(e - (buffer + 2)));
    // The printed form has one digit before the point and Decimal has none, hence the one added:
    // 1.25e+03 gives exponent 4.
    result.exponent = std::atoi(e + 1) + 1;
    // Without trailing zeros the length of digits is the count of significant digits, which the
    // layouts rely on.
    while (!result.digits.empty() && result.digits.back() == '0') {
        result.digits.pop_back();
    }
    return result;
}

// Keeps `count` significant digits, rounding half away from zero on the digit string.
void roundToDigits(Decimal& d, int count) {
    if (static_cast<int>(d.digits.size()) <= count) {
        return;
    }
    // The rounding place lies more than one position above the first digit, so the value rounds to
    // zero: 0.0078125 has exponent -2, and one decimal gives a count of -1.
    if (count < 0) {
        d.digits.clear();
        return;
    }
    // The first dropped digit alone decides. A count of 0 is valid here and looks at the very
    // first digit.
    const bool up = d.digits[count] >= '5';
    d.digits.resize(count);
    if (up) {
        int i = count - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        // All kept digits were nines, so the carry adds a digit in front: 9.75 kept to one digit
        // goes from "9" to "0" to "10", is cut to "1", and its exponent rises from 1 to 2, which
        // reads as 10.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            ++d.exponent;
            // With no digits kept, the cut above removed the new '1' again. Putting it back lets
            // 0.5 round to 1 at no decimals.
            if (count == 0) {
                d.digits = "1";
            }
        } else {
            ++d.digits[i];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
}

char digitAt(const Decimal& d, int index) {
    // Positions outside the stored digits read as zero. That restores stripped trailing zeros and,
    // through negative indexes, the zeros just after the point in small values.
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
}

std::string exponentText(int exponent, bool alwaysSign, int minDigits) {
    std::string text = std::to_string(std::abs(exponent));
    if (static_cast<int>(text.size()) < minDigits) {
        text.insert(0, minDigits - text.size(), '0');
    }
    if (exponent < 0) {
        text.insert(0, "-");
    } else if (alwaysSign) {
        text.insert(0, "+");
    }
    return text;
}

std::string scientific(const Decimal& d, int precision, bool padDigits, bool alwaysSign,
                       int expDigits, char decimalSeparator) {
    std::string text(1, digitAt(d, 0));
    // precision counts all significant digits, including the one before the separator. With
    // padDigits zeros fill up to it; otherwise only the stored digits appear.
    const int shown = padDigits ? precision : static_cast<int>(d.digits.size());
    if (shown > 1) {
        text.push_back(decimalSeparator);
        for (int i = 1; i < shown; ++i) {
            text.push_back(digitAt(d, i));
        }
    }
    // One digit goes before the separator, so the exponent is one less than in Decimal: "125" with
    // exponent 4 is 1.25 times ten to the 3. Zero has no digits and shows exponent 0.
    const int exponent = d.digits.empty() ? 0 : d.exponent - 1;
    return text + "E" + exponentText(exponent, alwaysSign, expDigits);
}

std::string withThousands(const std::string& integerPart, char separator) {
    std::string text;
    const int n = static_cast<int>(integerPart.size());
    for (int i = 0; i < n; ++i) {
        // A separator goes in wherever the digits left are a multiple of three: for 1234567 before
        // the second and fifth digits, giving 1,234,567 with a comma.
        if (i > 0 && (n - i) % 3 == 0) {
            text.push_back(separator);
        }
        text.push_back(integerPart[i]);
    }
    return text;
}

// Integer and fraction parts of a rounded value with `decimals` digits after the point.
std::string fixedText(const Decimal& d, int decimals, bool thousands, const TFormatSettings& fs) {
    std::string integerPart;
    for (int i = 0; i < d.exponent; ++i) {
        integerPart.push_back(digitAt(d, i));
    }
    // Values below one have no integer digits and still show a zero.
    if (integerPart.empty()) {
        integerPart = "0";
    }
    std::string text = thousands ? withThousands(integerPart, fs.ThousandSeparator) : integerPart;
    if (decimals > 0) {
        text.push_back(fs.DecimalSeparator);
        for (int i = 0; i < decimals; ++i) {
            // Decimals start at index d.exponent. For 0.0625 rounded to three decimals the digits
            // are "63" with exponent -1, so indexes -1, 0 and 1 give 0, 6 and 3.
            text.push_back(digitAt(d, d.exponent + i));
        }
    }
    return text;
}

// number must come without a sign, as the style decides where the minus or the brackets go. Style
// numbers with no case of their own use the default branch, which for negative amounts includes 2.
String currencyText(const std::string& number, bool negative, const TFormatSettings& fs) {
    const String& c = fs.CurrencyString;
    if (!negative) {
        switch (fs.CurrencyFormat) {
        case 1:
            return number + c;
        case 2:
            return c + " " + number;
        case 3:
            return number + " " + c;
        default:
            return c + number;
        }
    }
    switch (fs.NegCurrFormat) {
    case 0:
        return "(" + c + number + ")";
    case 1:
        return "-" + c + number;
    case 3:
        return c + number + "-";
    case 4:
        return "(" + number + c + ")";
    case 5:
        return "-" + number + c;
    case 6:
        return number + "-" + c;
    case 7:
        return number + c + "-";
    case 8:
        return "-" + number + " " + c;
    case 9:
        return "-" + c + " " + number;
    case 10:
        return number + " " + c + "-";
    case 11:
        return c + " " + number + "-";
    case 12:
        return c + " -" + number;
    case 13:
        return number + "- " + c;
    case 14:
        return "(" + c + " " + number + ")";
    case 15:
        return "(" + number + " " + c + ")";
    default:
        return c + "-" + number;
    }
}

String floatText(double value, TFloatFormat format, int precision, int digits,
                 const TFormatSettings& fs) {
    // These must leave before toDecimal, which looks for an 'e' in the printed number; "nan" and
    // "inf" have none.
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    // toDecimal gives 18 digits, so a higher precision could only add zeros.
    precision = std::clamp(precision, 1, 18);
    Decimal d = toDecimal(value);
    std::string sign = d.negative ? "-" : "";
    switch (format) {
    case ffExponent:
        roundToDigits(d, precision);
        if (d.digits.empty()) {
            sign.clear();
        }
        return sign +
               scientific(d, precision, true, true, std::clamp(digits, 0, 4), fs.DecimalSeparator);
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
        digits = std::clamp(digits, 0, 18);
        // More integer digits than the precision allows cannot be shown in full, so the value goes
        // over to scientific form: with precision 18, 1e18 has 19 of them and becomes 1E+18.
        if (d.exponent > precision) {
            roundToDigits(d, precision);
            return sign + scientific(d, precision, false, true, 0, fs.DecimalSeparator);
        }
        // Keeps the integer digits plus the decimals, capped by the precision: 1234.5678 with two
        // decimals keeps 4 + 2 digits, "123457", and shows 1234.57.
        roundToDigits(d, std::min(precision, d.exponent + digits));
        // Tested after rounding, so -0.001 with two decimals shows 0.00 without a minus.
        const bool negative = d.negative && !d.digits.empty();
        const std::string number = fixedText(d, digits, format != ffFixed, fs);
        if (format == ffCurrency) {
            return currencyText(number, negative, fs);
        }
        return (negative ? "-" : "") + number;
    }
    case ffGeneral:
    default: {
        roundToDigits(d, precision);
        if (d.digits.empty()) {
            return "0";
        }
        // Plain notation reaches down to 0.00001, whose exponent is -4; 0.000001 has -5 and comes
        // out as 1E-6.
        if (d.exponent > precision || d.exponent < -4) {
            return sign + scientific(d, precision, false, false, std::clamp(digits, 0, 4),
                                     fs.DecimalSeparator);
        }
        std::string text = sign;
        if (d.exponent <= 0) {
            text += "0";
            text.push_back(fs.DecimalSeparator);
            // Puts back the zeros between the point and the first digit: 0.0625 has exponent -1
            // and gets one.
            text.append(-d.exponent, '0');
            return text + d.digits;
        }
        for (int i = 0; i < d.exponent; ++i) {
            text.push_back(digitAt(d, i));
        }
        // The separator appears only when fraction digits remain, so whole numbers end without
        // one.
        if (static_cast<int>(d.digits.size()) > d.exponent) {
            text.push_back(fs.DecimalSeparator);
            text.append(d.digits, d.exponent);
        }
        return text;
    }
    }
}

std::string hexText(uint64_t value) {
    static const char hexDigits[] = "0123456789ABCDEF";
    std::string text;
    // The body runs at least once, so zero gives "0" and not an empty text.
    do {
        text.insert(text.begin(), hexDigits[value & 15]);
        value >>= 4;
    } while (value != 0);
    return text;
}

// The format text named in conversion errors: at most 31 bytes, never half a character.
String errorFormatText(std::string_view fmt) {
    size_t length = std::min<size_t>(fmt.size(), 31);
    if (length > 0 && StrByteType(fmt, length - 1) == mbLeadByte) {
        --length;
    }
    return String(fmt.substr(0, length));
}

class Formatter {
public:
    Formatter(std::string_view fmt, std::initializer_list<TVarRec> args)
        : fmt_(fmt), args_(args.begin()), argCount_(static_cast<int>(args.size())) {}

    String run() {
        String out;
        size_t i = 0;
        while (i < fmt_.size()) {
            const size_t percent = fmt_.find('%', i);
            if (percent == std::string_view::npos) {
                out.append(fmt_.substr(i));
                break;
            }
            out.append(fmt_.substr(i, percent - i));
            i = percent + 1;
            if (i >= fmt_.size()) {
                break; // a lone '%' at the end is dropped
            }
            if (fmt_[i] == '%') {
                out.push_back('%');
                ++i;
                continue;
            }
            i = specifier(i, out);
        }
        return out;
    }

private:
    [[noreturn]] void invalid() const {
        // The format text goes in as an argument, so '%' signs in it are copied and not read as
        // specifiers.
        throw EConvertError(Format(SInvalidFormat, {errorFormatText(fmt_)}));
    }
    [[noreturn]] void missing() const {
        throw EConvertError(Format(SArgumentMissing, {errorFormatText(fmt_)}));
    }

    const TVarRec& nextArg() {
        // The index can be negative: "%:d" has no number before the colon and sets it to -1.
        if (argIndex_ < 0 || argIndex_ >= argCount_) {
            missing();
        }
        // Moves on from wherever the index stands, so after "%1:s" a plain "%s" takes argument 2.
        return args_[argIndex_++];
    }

    // A number or '*' (taken from the arguments); -1 when neither is there.
    int number(size_t& i) {
        if (i < fmt_.size() && fmt_[i] == '*') {
            ++i;
            // A '*' uses up an argument ahead of the value itself: "%*d" with 5 and 42 gives 42 in
            // a width of 5.
            const TVarRec& arg = nextArg();
            if (arg.VType != TVarRec::vtInteger) {
                invalid();
            }
            return static_cast<int>(arg.integer);
        }
        if (i >= fmt_.size() || fmt_[i] < '0' || fmt_[i] > '9') {
            return -1;
        }
        int value = 0;
        while (i < fmt_.size() && fmt_[i] >= '0' && fmt_[i] <= '9') {
            // Capping at each digit keeps a long run of digits from overflowing int.
            value = std::min(value * 10 + (fmt_[i] - '0'), 1 << 20);
            ++i;
        }
        return value;
    }

    size_t specifier(size_t i, String& out) {
        bool left = false;
        // The first number may be an argument index or a width; only a ':' after it tells. In
        // "%1:8d" the 1 becomes the index and the 8 is then read as the width.
        int width = number(i);
        if (i < fmt_.size() && fmt_[i] == ':') {
            ++i;
            argIndex_ = width;
            width = number(i);
        }
        // The '-' must come before the width. In "%5-d" it is left standing as the type letter,
        // and convert() refuses it.
        if (width < 0 && i < fmt_.size() && fmt_[i] == '-') {
            left = true;
            ++i;
            width = number(i);
        }
        int precision = -1;
        if (i < fmt_.size() && fmt_[i] == '.') {
            ++i;
            // A point with no number after it means precision 0, while -1 stays for no point at
            // all, where each type picks its own default.
            precision = std::max(number(i), 0);
        }
        if (i >= fmt_.size()) {
            invalid();
        }
        // Type letters work in either case. The cast to unsigned char is needed because toupper is
        // undefined for negative char values.
        const char type = static_cast<char>(std::toupper(static_cast<unsigned char>(fmt_[i])));
        ++i;
        std::string text = convert(type, precision);
        // The width is a minimum in bytes; longer text is not cut. Comparing as int keeps a width
        // of -1 from turning into a huge unsigned number.
        if (width > static_cast<int>(text.size())) {
            const size_t pad = width - text.size();
            if (left) {
                text.append(pad, ' ');
            } else {
                text.insert(0, pad, ' ');
            }
        }
        out += text;
        return i;
    }

    static std::string padDigits(std::string digits, int precision) {
        if (precision > static_cast<int>(digits.size())) {
            digits.insert(0, precision - digits.size(), '0');
        }
        return digits;
    }

    std::string convert(char type, int precision) {
        switch (type) {
        case 'D':
        case 'U': {
            const TVarRec& arg = nextArg();
            if (arg.VType != TVarRec::vtInteger && arg.VType != TVarRec::vtInt64) {
                invalid();
            }
            uint64_t magnitude;
            bool negative = false;
            if (type == 'U') {
                // A 32-bit value is narrowed first, so -1 shows as 4294967295 and not as a 64-bit
                // number.
                magnitude = arg.VType == TVarRec::vtInteger ? static_cast<uint32_t>(arg.integer)
                                                            : static_cast<uint64_t>(arg.integer);
            } else {
                negative = arg.integer < 0;
                // Negating in unsigned arithmetic also works for the lowest Int64, whose positive
                // counterpart does not fit the signed type.
                magnitude = negative ? 0 - static_cast<uint64_t>(arg.integer)
                                     : static_cast<uint64_t>(arg.integer);
            }
            // The sign is added after the zeros and does not count towards the precision: "%.4d"
            // with -42 gives -0042.
            return (negative ? "-" : "") + padDigits(std::to_string(magnitude), precision);
        }
        case 'X': {
            const TVarRec& arg = nextArg();
            if (arg.VType == TVarRec::vtInteger) {
                // The argument's own width decides the digits for negative values: -1 gives eight
                // F's as an Integer and sixteen as an Int64.
                return padDigits(hexText(static_cast<uint32_t>(arg.integer)), precision);
            }
            if (arg.VType == TVarRec::vtInt64) {
                return padDigits(hexText(static_cast<uint64_t>(arg.integer)), precision);
            }
            invalid();
        }
        case 'E':
        case 'F':
        case 'G':
        case 'N':
        case 'M': {
            const TVarRec& arg = nextArg();
            // Integers are not converted: "%f" with an integer argument raises the error.
            if (arg.VType != TVarRec::vtExtended) {
                invalid();
            }
            const TFormatSettings& fs = FormatSettings();
            switch (type) {
            case 'E':
                // Here the precision counts significant digits, and 3 is the least number of
                // exponent digits: "%.4e" with 1250 gives 1.250E+003.
                return floatText(arg.extended, ffExponent, precision < 0 ? 15 : precision, 3, fs);
            case 'F':
                // For this type, and for N and M below, the specifier's precision means decimals,
                // so it is passed as digits while the significant digits stay at 18.
                return floatText(arg.extended, ffFixed, 18, precision < 0 ? 2 : precision, fs);
            case 'G':
                return floatText(arg.extended, ffGeneral, precision < 0 ? 15 : precision, 0, fs);
            case 'N':
                return floatText(arg.extended, ffNumber, 18, precision < 0 ? 2 : precision, fs);
            default:
                return floatText(arg.extended, ffCurrency, 18,
                                 precision < 0 ? fs.CurrencyDecimals : precision, fs);
            }
        }
        case 'S': {
            const TVarRec& arg = nextArg();
            std::string_view text;
            // Declared outside the branch because text may point at it until the copy at the end
            // of this case.
            char c;
            if (arg.VType == TVarRec::vtAnsiString || arg.VType == TVarRec::vtPChar) {
                text = arg.text;
            } else if (arg.VType == TVarRec::vtChar) {
                c = static_cast<char>(arg.integer);
                text = std::string_view(&c, 1);
            } else {
                invalid();
            }
            // For strings the precision is a maximum length in bytes: "%.3s" with "folder" gives
            // "fol".
            if (precision >= 0 && precision < static_cast<int>(text.size())) {
                text = text.substr(0, precision);
            }
            return std::string(text);
        }
        case 'C': {
            const TVarRec& arg = nextArg();
            if (arg.VType != TVarRec::vtChar && arg.VType != TVarRec::vtInteger) {
                invalid();
            }
            return std::string(1, static_cast<char>(arg.integer));
        }
        case 'P': {
            const TVarRec& arg = nextArg();
            if (arg.VType != TVarRec::vtPointer && arg.VType != TVarRec::vtPChar) {
                invalid();
            }
            const void* p = arg.VType == TVarRec::vtPointer ? arg.pointer : arg.text.data();
            // Two hex digits per byte, so addresses fill up to a fixed length for the platform.
            return padDigits(hexText(reinterpret_cast<uintptr_t>(p)), sizeof(void*) * 2);
        }
        default:
            invalid();
        }
    }

    std::string_view fmt_;
    // Points into the caller's initializer list, so a Formatter must not outlive the call that
    // made it.
    const TVarRec* args_;
    int argCount_;
    // The next argument to use, carried from one specifier to the next.
    int argIndex_ = 0;
};

} // namespace

String Format(std::string_view Fmt, std::initializer_list<TVarRec> Args) {
    return Formatter(Fmt, Args).run();
}

TFormatSettings& FormatSettings() {
    static TFormatSettings settings = [] {
        TFormatSettings s;
        // Output is in the ANSI code page, so the UTF-8 literal is converted before it is stored.
        s.CurrencyString = ansiFromUtf8("￥");
        return s;
    }();
    // Returned by reference: a change made by a caller applies to all later conversions.
    return settings;
}

String FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits) {
    return floatText(Value, Format, Precision, Digits, FormatSettings());
}
