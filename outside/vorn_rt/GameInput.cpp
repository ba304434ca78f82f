#include "outside/vorn_rt/GameInput.h"

namespace vornrt {

void GameInput::keyDown(uint16_t Key) {
    if (Key >= held_.size()) {
        return;
    }
    // A key held down repeats its message; only the first one is a press.
    if (!held_[Key].exchange(true)) {
        presses_.push_back(Key);
    }
}

void GameInput::keyUp(uint16_t Key) {
    if (Key < held_.size()) {
        held_[Key] = false;
    }
}

void GameInput::releaseAll() {
    for (std::atomic<bool>& key : held_) {
        key = false;
    }
    presses_.clear();
}

bool GameInput::held(uint16_t Key) const {
    return Key < held_.size() && held_[Key].load();
}

std::vector<uint16_t> GameInput::takePresses() {
    std::vector<uint16_t> presses;
    presses.swap(presses_);
    return presses;
}

} // namespace vornrt
