#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace vornrt {

/**
 * The keys of the game window: which are held (any thread may ask, as the runtime extension's
 * capture thread does) and which were pressed since the game last took them.
 */
class GameInput {
public:
    void keyDown(uint16_t Key);
    void keyUp(uint16_t Key);
    /** Every key up, nothing pending (the window lost the focus). */
    void releaseAll();

    bool held(uint16_t Key) const;
    /** The keys pressed (not repeated) since the last call, in order. */
    std::vector<uint16_t> takePresses();

private:
    std::array<std::atomic<bool>, 256> held_{};
    std::vector<uint16_t> presses_;
};

} // namespace vornrt
