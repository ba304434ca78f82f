/*
 * Holds the selector bytes, starting with the mark and both paths accelerated. Access by nominal
 * address is range-checked, then done as a relaxed atomic operation on a single byte, which gives
 * no ordering between different bytes.
 */
#include "outside/vorn_rt/CodeArea.h"

#include <algorithm>
#include <atomic>

namespace vornrt {

CodeArea::CodeArea() {
    std::copy(std::begin(CodeAreaMark), std::end(CodeAreaMark), bytes_.begin());
    bytes_[FramePathOffset] = PathAccelerated;
    bytes_[FullScreenPlacementOffset] = PathAccelerated;
}

uint8_t CodeArea::byteAt(uint32_t offset) const {
    // std::atomic_ref needs a non-const object; the byte is only loaded here.
    auto& byte = const_cast<uint8_t&>(bytes_[offset]);
    return std::atomic_ref<uint8_t>(byte).load(std::memory_order_relaxed);
}

std::optional<uint8_t> CodeArea::read(uint32_t address) const {
    // The first test keeps the unsigned subtraction from wrapping; comparing the difference avoids
    // computing an end address that could overflow.
    if (address < CodeAreaAddress || address - CodeAreaAddress >= CodeAreaSize) {
        return std::nullopt;
    }
    return byteAt(address - CodeAreaAddress);
}

bool CodeArea::write(uint32_t address, uint8_t value) {
    if (address < CodeAreaAddress || address - CodeAreaAddress >= CodeAreaSize) {
        return false;
    }
    std::atomic_ref<uint8_t>(bytes_[address - CodeAreaAddress])
        .store(value, std::memory_order_relaxed);
    return true;
}

} // namespace vornrt
