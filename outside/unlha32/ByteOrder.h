/*
 * Converts between integers and little-endian byte sequences one byte at a time, so the result
 * depends neither on the host's byte order nor on alignment.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Little-endian fields of archive headers, read and written byte by byte.
namespace lha {

inline uint16_t readLe16(std::string_view bytes, size_t offset) {
    // The caller makes sure that offset + 1 lies within bytes; the casts keep a negative char from
    // setting the high bits.
    return static_cast<uint16_t>(uint8_t(bytes[offset]) | uint8_t(bytes[offset + 1]) << 8);
}

inline uint32_t readLe32(std::string_view bytes, size_t offset) {
    return uint32_t(readLe16(bytes, offset)) | uint32_t(readLe16(bytes, offset + 2)) << 16;
}

inline void appendLe16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void appendLe32(std::vector<uint8_t>& out, uint32_t value) {
    appendLe16(out, value & 0xFFFF);
    appendLe16(out, value >> 16);
}

// Overwrites in place, so out must already hold both bytes.
inline void storeLe16(std::vector<uint8_t>& out, size_t offset, uint32_t value) {
    out[offset] = static_cast<uint8_t>(value);
    out[offset + 1] = static_cast<uint8_t>(value >> 8);
}

} // namespace lha
