#pragma once

#include <cstdint>

// Little-endian values in byte buffers, on any host. Every multi-byte value the system
// keeps in files is little-endian; read and write them only through these (or the
// stream helpers of Stream.h), never by casting a struct onto a buffer.

inline uint16_t getU16le(const void* at) {
    const auto* p = static_cast<const uint8_t*>(at);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t getU32le(const void* at) {
    const auto* p = static_cast<const uint8_t*>(at);
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline uint64_t getU64le(const void* at) {
    const auto* p = static_cast<const uint8_t*>(at);
    return static_cast<uint64_t>(getU32le(p)) | (static_cast<uint64_t>(getU32le(p + 4)) << 32);
}

inline int16_t getI16le(const void* at) {
    return static_cast<int16_t>(getU16le(at));
}

inline int32_t getI32le(const void* at) {
    return static_cast<int32_t>(getU32le(at));
}

inline int64_t getI64le(const void* at) {
    return static_cast<int64_t>(getU64le(at));
}

inline void putU16le(void* at, uint16_t value) {
    auto* p = static_cast<uint8_t*>(at);
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

inline void putU32le(void* at, uint32_t value) {
    auto* p = static_cast<uint8_t*>(at);
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

inline void putU64le(void* at, uint64_t value) {
    auto* p = static_cast<uint8_t*>(at);
    putU32le(p, static_cast<uint32_t>(value));
    putU32le(p + 4, static_cast<uint32_t>(value >> 32));
}
