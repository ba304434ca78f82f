#pragma once

#include <string>
#include <string_view>

namespace ostrel {

struct TextBuffer;

/**
 * The value of Key in Section of the INI file File: the first section of that name, the
 * first key of that name (both compared ignoring ASCII case), trimmed of blanks and of one
 * pair of enclosing quotes, at most 4095 bytes. Default (without trailing blanks) when the
 * file, the section or the key is missing.
 */
std::string ReadIniString(std::string_view Section, std::string_view Key, std::string_view Default,
                          std::string_view File);

/**
 * The value of Key in Section of the INI text in Buffer (lines end in CR LF), searching every
 * section of that name in turn; Default when none holds the key. A key before the first
 * section header is never found. The buffer's position is used and moved.
 */
std::string FindIniValue(std::string_view Section, std::string_view Key, std::string_view Default,
                         TextBuffer& Buffer);

} // namespace ostrel
