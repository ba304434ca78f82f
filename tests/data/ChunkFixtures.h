#pragma once

// More of the hand-built fixtures' own writers, beside varIntHex, chunkHex and normalHex:
// every function answers hex text in the form toHex writes ("0A 05 01").

#include "TableRecordCases.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

/** Hex text of several pieces back to back. */
template <class... Pieces>
std::string joinHex(const Pieces&... pieces) {
    return toHex((hexBytes(pieces) + ...));
}

/** An integer chunk: the value as a VarInt (negative values as their bit pattern). */
inline std::string intChunkHex(unsigned id, int32_t value) {
    return chunkHex(id, varIntHex(static_cast<unsigned>(value)));
}

/** A string chunk of the bytes of Text. */
inline std::string textChunkHex(unsigned id, std::string_view text) {
    return chunkHex(id, toHex(text));
}

/** The same byte Count times. */
inline std::string repeatHex(uint8_t byte, size_t count) {
    return toHex(std::string(count, static_cast<char>(byte)));
}

/**
 * A record of the Base chunks by ID, with Changes put in (or replacing) their places, in
 * ascending ID order and closed by the end marker.
 */
inline std::string recordHexWith(const std::map<unsigned, std::string>& Base,
                                 const std::map<unsigned, std::string>& Changes) {
    std::map<unsigned, std::string> chunks = Base;
    for (const auto& [id, chunk] : Changes) {
        chunks[id] = chunk;
    }
    std::string hex;
    for (const auto& [id, chunk] : chunks) {
        hex += chunk + " ";
    }
    return normalHex(hex + "00");
}
