#include "TableRecordCases.h"

namespace {

// The fixtures' own VarInt writer, kept apart from the code under test.
std::string varIntHex(unsigned value) {
    std::vector<unsigned> groups{value & 0x7F};
    for (value >>= 7; value != 0; value >>= 7) {
        groups.insert(groups.begin(), (value & 0x7F) | 0x80);
    }
    std::string bytes;
    for (unsigned group : groups) {
        bytes.push_back(static_cast<char>(group));
    }
    return toHex(bytes);
}

} // namespace

std::string chunkHex(unsigned id, std::string_view payloadHex) {
    const std::string payload = hexBytes(payloadHex);
    std::string hex = varIntHex(id) + " " + varIntHex(static_cast<unsigned>(payload.size()));
    if (!payload.empty()) {
        hex += " " + toHex(payload);
    }
    return hex;
}

std::string normalHex(std::string_view hex) {
    return toHex(hexBytes(hex));
}

std::string withChunkBeforeEnd(std::string_view recordHex, std::string_view chunk) {
    std::string hex = normalHex(recordHex);
    hex.resize(hex.size() - 2); // the end marker 00
    return hex + normalHex(chunk) + " 00";
}
