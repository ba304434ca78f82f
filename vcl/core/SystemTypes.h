#pragma once

#include <cstdint>
#include <string>

// The class library's basic types under the names the code is written with.

using Integer = int32_t;
using Cardinal = uint32_t;
using LongInt = int32_t;
using LongWord = uint32_t;
using ShortInt = int8_t;
using SmallInt = int16_t;
using Byte = uint8_t;
using Word = uint16_t;
using DWORD = uint32_t;
using Int64 = int64_t;
using Boolean = bool;
using AnsiChar = char;
using Pointer = void*;
/** A pointer-sized integer (Tag values). */
using NativeInt = intptr_t;

/** Days since 1899-12-30; the fraction is the time of day. */
using TDateTime = double;

/** Bytes in the process's ANSI code page (see AnsiText.h); never converted on load or save. */
using String = std::string;
using AnsiString = std::string;
