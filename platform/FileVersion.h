#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

/** A four-part file version, major.minor.build.revision, each part 16 bits. */
struct FileVersion {
    uint16_t major = 0;
    uint16_t minor = 0;
    uint16_t build = 0;
    uint16_t revision = 0;

    auto operator<=>(const FileVersion&) const = default;
    /** "1.2.3.4". */
    std::string toString() const;
    /** The version as one 64-bit number, major in the highest 16 bits. */
    uint64_t packed() const;
};

/**
 * Reads the version stamped into a program or shared object (see
 * questloom_stamp_version). No value for a file that cannot be read, is not ELF, or
 * carries no version note.
 */
std::optional<FileVersion> readFileVersion(const std::string& path);

} // namespace platform
