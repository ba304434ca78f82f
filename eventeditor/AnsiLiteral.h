#pragma once

#include "vcl/core/AnsiText.h"

#include <algorithm>
#include <cstddef>

// Literal texts that are built into many lines per second (the command texts) are converted
// to the ANSI code page once, on first use, and kept for the run.

template <size_t N>
struct Utf8Literal {
    char text[N];
    constexpr Utf8Literal(const char (&source)[N]) { std::copy_n(source, N, text); }
};

/** A UTF-8 literal as a String in the ANSI code page, converted once: "未知指令"_lit. */
template <Utf8Literal Literal>
const String& operator""_lit() {
    static const String converted =
        ansiFromUtf8(std::string_view(Literal.text, sizeof(Literal.text) - 1));
    return converted;
}
