#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel {

/**
 * A file version as one value: major (bits 48-63), minor (32-47), build (16-31) and revision
 * (0-15); -1 means none. Compared as signed values.
 */
using Version = int64_t;
inline constexpr Version NoVersion = -1;

Version MakeVersion(uint16_t Major, uint16_t Minor, uint16_t Build, uint16_t Revision);
/** The version stamped into the program or library file; NoVersion when it has none. */
Version GetFileVersion(std::string_view Path);

/**
 * The version as users read it: "???" for 0 and NoVersion; "1.12a" for 1.1.2.1 when minor
 * and build are single digits and the revision is below 27 (a revision 1 to 26 adds the
 * letters a to z, 0 none); otherwise all four parts, "1.10.2.0".
 */
std::string FormatVersion(Version Value);

} // namespace ostrel
