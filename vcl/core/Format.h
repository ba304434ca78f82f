#pragma once

#include "vcl/core/SystemTypes.h"

#include <initializer_list>
#include <string_view>
#include <type_traits>

/**
 * One argument of Format, as the class library's "array of const" carries it: its
 * kind decides which specifiers accept it (%d takes integers, %f only floating-point
 * values, %s only texts and characters); any other pairing is an error.
 */
struct TVarRec {
    enum Kind {
        vtInteger,
        vtBoolean,
        vtChar,
        vtExtended,
        vtPointer,
        vtPChar,
        vtAnsiString,
        vtInt64
    };

    Kind VType = vtInteger;
    Int64 integer = 0; // vtInteger, vtInt64, vtBoolean, vtChar
    double extended = 0;
    const void* pointer = nullptr;
    std::string_view text; // vtPChar, vtAnsiString

    template <class T>
    requires std::is_integral_v<T> TVarRec(T value) {
        if constexpr (std::is_same_v<T, bool>) {
            VType = vtBoolean;
        } else if constexpr (std::is_same_v<T, char>) {
            VType = vtChar;
        } else if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>)) {
            VType = vtInteger;
        } else {
            VType = vtInt64; // Cardinal and wider keep their value
        }
        integer = static_cast<Int64>(value);
    }
    template <class T>
    requires std::is_enum_v<T> TVarRec(T value)
        : TVarRec(static_cast<std::underlying_type_t<T>>(value)) {}
    template <class T>
    requires std::is_floating_point_v<T> TVarRec(T value)
        : VType(vtExtended), extended(static_cast<double>(value)) {}
    TVarRec(const char* value) : VType(vtPChar), text(value ? value : "") {}
    TVarRec(char* value) : TVarRec(static_cast<const char*>(value)) {}
    TVarRec(const std::string& value) : VType(vtAnsiString), text(value) {}
    TVarRec(std::string_view value) : VType(vtAnsiString), text(value) {}
    TVarRec(std::nullptr_t) : VType(vtPointer) {}
    template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char>) TVarRec(T* value)
        : VType(vtPointer), pointer(value) {}
};

/**
 * The class library's Format on bytes: "%" [index ":"] ["-"] [width] ["." precision] type,
 * with the types d u x e f g n m p s c ("%%" is a percent sign; width and precision may be
 * "*", taken from the arguments). Widths count bytes. A lone "%" at the end is dropped.
 * An argument of the wrong kind raises EConvertError "Format '...' invalid or incompatible
 * with argument"; a missing one "No argument for format '...'" (naming the format text).
 *
 *   Format("%.4d:%s", {Id, Name})
 */
String Format(std::string_view Fmt, std::initializer_list<TVarRec> Args);

/** Decimal separator, thousands separator and currency of the float formats (%n, %m). */
struct TFormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
    String CurrencyString;   // ANSI; "￥" in the process's code page unless set
    Byte CurrencyFormat = 0; // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    Byte NegCurrFormat = 2;  // 2 "$-1" (one of 16 layouts)
    Byte CurrencyDecimals = 2;
};

/** The process's format settings (those of a Simplified Chinese system unless changed). */
TFormatSettings& FormatSettings();

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

/** A floating-point value as text, as the class library's FloatToStrF formats it. */
String FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits);
