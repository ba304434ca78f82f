#pragma once

#include "outside/vorn_rt/include/PlayerInterface.h"

#include <array>
#include <cstdint>
#include <optional>

namespace vornrt {

/**
 * The player's code area: the byte table whose selectors choose the renderer paths (see
 * PlayerInterface.h). The runtime extension patches it; the player reads it for every frame.
 * Bytes are atomic, as the extension's capture thread reads them while the game runs.
 */
class CodeArea {
public:
    /** The mark, then every selector on its accelerated path. */
    CodeArea();

    uint8_t* bytes() { return reinterpret_cast<uint8_t*>(bytes_.data()); }
    uint8_t byteAt(uint32_t offset) const;
    /** The byte at a nominal address; none outside the table. */
    std::optional<uint8_t> read(uint32_t address) const;
    /** Writes a byte at a nominal address; false (nothing written) outside the table. */
    bool write(uint32_t address, uint8_t value);

    /** Frames reach the window through the class library's canvas. */
    bool softwareFramePath() const { return byteAt(FramePathOffset) == PathSoftware; }
    /** Full screen asks the runtime extension where the picture goes. */
    bool softwarePlacement() const { return byteAt(FullScreenPlacementOffset) == PathSoftware; }

private:
    static_assert(sizeof(uint8_t) == 1);
    // Plain bytes the extension writes through its pointer; std::atomic_ref reads them.
    alignas(8) std::array<uint8_t, CodeAreaSize> bytes_{};
};

} // namespace vornrt
