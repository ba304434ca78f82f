#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ostrel {

/**
 * Writes Key=Value into Section of the INI file File, as the system's profile writer does:
 * the first section and key of those names (ASCII case ignored) are changed in place, a
 * missing key is added after the section's last line that is not blank, a missing section is
 * added at the end; no value deletes the key. Every other line keeps its bytes; new lines end
 * in CR LF. The file is replaced atomically; false (file untouched) when it cannot be read
 * or written.
 */
bool WriteIniString(std::string_view Section, std::string_view Key,
                    std::optional<std::string_view> Value, const std::string& File);

} // namespace ostrel
