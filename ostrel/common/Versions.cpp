/*
 * Packs four 16-bit version parts into one number, so that versions compare with plain integer
 * operators, and unpacks them again for display.
 */
#include "ostrel/common/Versions.h"

#include "platform/FileVersion.h"

namespace ostrel {

Version MakeVersion(uint16_t Major, uint16_t Minor, uint16_t Build, uint16_t Revision) {
    return static_cast<Version>((static_cast<uint64_t>(Major) << 48) |
                                (static_cast<uint64_t>(Minor) << 32) |
                                (static_cast<uint64_t>(Build) << 16) | Revision);
}

Version GetFileVersion(std::string_view Path) {
    const auto version = platform::readFileVersion(std::string(Path));
    if (!version) {
        return NoVersion;
    }
    return MakeVersion(version->major, version->minor, version->build, version->revision);
}

std::string FormatVersion(Version Value) {
    if (Value == 0 || Value == NoVersion) {
        return "???";
    }
    // Unsigned, so that the shift brings in zeros even when the top bit of major is set.
    const auto bits = static_cast<uint64_t>(Value);
    const auto major = static_cast<unsigned>(bits >> 48);
    const auto minor = static_cast<unsigned>((bits >> 32) & 0xFFFF);
    const auto build = static_cast<unsigned>((bits >> 16) & 0xFFFF);
    const auto revision = static_cast<unsigned>(bits & 0xFFFF);
    std::string text = std::to_string(major) + ".";
    // The short form puts minor and build side by side without a dot, which is readable back only
    // for single digits: 1.1.12 and 1.11.2 would both give "1.112".
    if (minor <= 9 && build <= 9 && revision < 27) {
        text += std::to_string(minor) + std::to_string(build);
        if (revision >= 1) {
            text += static_cast<char>('a' + revision - 1);
        }
        return text;
    }
    return text + std::to_string(minor) + "." + std::to_string(build) + "." +
           std::to_string(revision);
}

} // namespace ostrel
