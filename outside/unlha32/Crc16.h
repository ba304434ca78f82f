#pragma once

#include <cstddef>
#include <cstdint>

namespace lha {

/**
 * The CRC-16 of LHA archives (polynomial 0x8005, reflected, initial value 0), for entry
 * data and level-2 headers. Pass the previous result as `crc` to continue over more bytes.
 */
uint16_t crc16(const void* data, size_t size, uint16_t crc = 0);

} // namespace lha
