#pragma once

#include "platform/CodePage.h"
#include "vcl/core/SystemTypes.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

// The process's ANSI code page: every String holds bytes in it. Literal texts of the
// source are UTF-8 and enter the class library through ansiFromUtf8 (or "..."_ansi);
// file names reach the operating system through utf8FromAnsi.

/** The ANSI code page of the process; GBK unless the program chose another at start-up. */
platform::CodePage AnsiCodePage();
/** Sets the process's ANSI code page; call it once at start-up, before any text is made. */
void SetAnsiCodePage(platform::CodePage codePage);

/** UTF-8 text in the ANSI code page; a character it cannot hold becomes '?'. */
String ansiFromUtf8(std::string_view utf8);
/** ANSI text as UTF-8; bytes that do not decode become U+FFFD. */
std::string utf8FromAnsi(std::string_view ansi);

namespace vcl::detail {
template <size_t N>
struct Utf8Literal {
    char text[N];
    constexpr Utf8Literal(const char (&source)[N]) { std::copy_n(source, N, text); }
};
} // namespace vcl::detail

/**
 * A UTF-8 literal as a String in the ANSI code page: "未命名"_ansi. Each literal is
 * converted once, on first use, and kept for the run, so texts built many times a second
 * cost nothing; the code page must therefore be chosen before the first one is used.
 */
template <vcl::detail::Utf8Literal Literal>
const String& operator""_ansi() {
    static const String converted =
        ansiFromUtf8(std::string_view(Literal.text, sizeof(Literal.text) - 1));
    return converted;
}

/** True when the byte starts a double-byte character in the ANSI code page. */
bool IsDBCSLeadByte(Byte value);

enum TMbcsByteType { mbSingleByte, mbLeadByte, mbTrailByte };

/** What the byte at 1-based Index of S is: a single character, or the lead or trail byte of one. */
TMbcsByteType ByteType(const String& S, int Index);
/** As ByteType, with a 0-based index into the bytes. */
TMbcsByteType StrByteType(std::string_view Str, size_t Index);
/** Index just past the character that starts at `index` (1 or 2 bytes, never past the end). */
size_t nextCharIndex(std::string_view text, size_t index);
