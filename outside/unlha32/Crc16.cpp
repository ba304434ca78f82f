/*
 * Computes a table-driven CRC-16 with tables built at compile time. Groups of eight bytes take one
 * lookup per byte, and the bytes left over go through the first table alone; both loops carry on
 * the same crc value.
 */
#include "outside/unlha32/Crc16.h"

#include <array>

namespace lha {
namespace {

// Eight tables so that the loop takes eight bytes per step.
using Tables = std::array<std::array<uint16_t, 256>, 8>;

constexpr Tables makeTables() {
    Tables tables{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned value = i;
        for (int bit = 0; bit < 8; ++bit) {
            // 0xA001 is 0x8005 with its bits reversed, since bits leave at the low end; entry 1
            // becomes 0xC0C1.
            value = (value & 1) ? (value >> 1) ^ 0xA001 : value >> 1;
        }
        tables[0][i] = static_cast<uint16_t>(value);
    }
    for (unsigned i = 0; i < 256; ++i) {
        for (size_t t = 1; t < tables.size(); ++t) {
            const uint16_t previous = tables[t - 1][i];
            // tables[t][i] is the CRC of byte i followed by t zero bytes, so the first of eight
            // bytes uses table 7.
            tables[t][i] = static_cast<uint16_t>((previous >> 8) ^ tables[0][previous & 0xFF]);
        }
    }
    return tables;
}

constexpr Tables kTables = makeTables();

} // namespace

uint16_t crc16(const void* data, size_t size, uint16_t crc) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (size >= 8) {
        const unsigned low = (crc ^ bytes[0]) & 0xFF;
        const unsigned high = ((crc >> 8) ^ bytes[1]) & 0xFF;
        crc = static_cast<uint16_t>(kTables[7][low] ^ kTables[6][high] ^ kTables[5][bytes[2]] ^
                                    kTables[4][bytes[3]] ^ kTables[3][bytes[4]] ^
                                    kTables[2][bytes[5]] ^ kTables[1][bytes[6]] ^
                                    kTables[0][bytes[7]]);
        bytes += 8;
        size -= 8;
    }
    while (size-- > 0) {
        crc = static_cast<uint16_t>((crc >> 8) ^ kTables[0][(crc ^ *bytes++) & 0xFF]);
    }
    return crc;
}

} // namespace lha
