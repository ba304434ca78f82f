#pragma once

// Hand-built chunk fixtures: the bytes a table's chunk list gives, written without the
// code under test. Every function answers hex text in the form toHex writes ("0A 05 01").

#include "DataTestSupport.h"

#include <cstdint>
#include <string>
#include <string_view>

/** A VarInt: 7-bit groups, most significant first, bit 7 set on all but the last byte. */
inline std::string varIntHex(uint32_t value) {
    std::string bytes;
    bytes.push_back(static_cast<char>(value & 127));
    for (value >>= 7; value != 0; value >>= 7) {
        bytes.insert(bytes.begin(), static_cast<char>((value & 127) | 128));
    }
    return toHex(bytes);
}

/** The bytes of hex text, as hex text in the normal form. */
inline std::string normalHex(std::string_view hex) {
    return toHex(hexBytes(hex));
}

/** Hex text of several pieces back to back. */
template <class... Pieces>
std::string joinHex(const Pieces&... pieces) {
    return toHex((hexBytes(pieces) + ...));
}

/** One chunk: its id, the payload's byte count and the payload. */
inline std::string chunkHex(uint32_t id, std::string_view payloadHex) {
    const std::string payload = hexBytes(payloadHex);
    return joinHex(varIntHex(id), varIntHex(static_cast<uint32_t>(payload.size())),
                   std::string_view(toHex(payload)));
}

/** An integer chunk: the value as a VarInt (negative values as their bit pattern). */
inline std::string intChunkHex(uint32_t id, int32_t value) {
    return chunkHex(id, varIntHex(static_cast<uint32_t>(value)));
}

/** A string chunk of the bytes of Text. */
inline std::string textChunkHex(uint32_t id, std::string_view text) {
    return chunkHex(id, toHex(text));
}

/** The same byte Count times. */
inline std::string repeatHex(uint8_t byte, size_t count) {
    return toHex(std::string(count, static_cast<char>(byte)));
}
