#pragma once

#include "vcl/core/SystemTypes.h"

#include <type_traits>

// Number and text conversions of the class library. Texts are ANSI bytes.

String IntToStr(Int64 Value);

namespace vcl::detail {
String hexDigits(uint64_t value, int digits);
} // namespace vcl::detail

/** Hexadecimal, upper-case, at least Digits digits; 32-bit values show as unsigned 32-bit. */
template <class T>
requires std::is_integral_v<T> String IntToHex(T Value, int Digits) {
    if constexpr (sizeof(T) <= 4) {
        return vcl::detail::hexDigits(static_cast<uint32_t>(Value), Digits);
    } else {
        return vcl::detail::hexDigits(static_cast<uint64_t>(Value), Digits);
    }
}

/**
 * The class library's integer syntax: leading blanks, a sign, decimal digits, or hexadecimal
 * after "$", "x" or "0x"; nothing after the digits. Anything else (or a value out of range)
 * raises EConvertError "'...' is not a valid integer value".
 */
Integer StrToInt(const String& S);
Int64 StrToInt64(const String& S);
Integer StrToIntDef(const String& S, Integer Default);
Int64 StrToInt64Def(const String& S, Int64 Default);
bool TryStrToInt(const String& S, Integer& Value);
bool TryStrToInt64(const String& S, Int64& Value);

/** 15 significant digits, fixed or scientific as shorter (FloatToStrF ffGeneral, 15, 0). */
String FloatToStr(double Value);
/** Blanks around, a sign, digits with '.', an exponent; else EConvertError. */
double StrToFloat(const String& S);
double StrToFloatDef(const String& S, double Default);
bool TryStrToFloat(const String& S, double& Value);
