#pragma once

#include <string>
#include <string_view>

namespace platform {

/** The code pages of the system's texts: editor and setup (GBK), Pavane (Big5), Tresk (Shift-JIS).
 */
enum class CodePage { Gbk, Big5, ShiftJis };

/** Decodes code-page bytes to UTF-8; a byte sequence that does not decode becomes U+FFFD. */
std::string decodeToUtf8(std::string_view bytes, CodePage codePage);
/** Encodes UTF-8 to the code page; a character it cannot hold (or a bad UTF-8 byte) becomes '?'. */
std::string encodeFromUtf8(std::string_view utf8, CodePage codePage);

} // namespace platform
