/*
 * Converts between the player's master gain, 0.0 to 1.0, and a volume of 0 to 1000; the game
 * functions simply forward to the session ones.
 */
#include "pavane/GameVolume.h"

#include "pavane/ModuleState.h"
#include "pavane/Scaling.h"

#include <algorithm>

namespace pavane {

int32_t GetSessionVolume() {
    if (State().Player == nullptr || Player().GetMasterVolume == nullptr) {
        return -1;
    }
    const float volume = Player().GetMasterVolume();
    // Written as a negation so that NaN fails too; a gain of 0.25 becomes 250.
    if (!(volume >= 0.0f && volume <= 1.0f)) {
        return -1;
    }
    return RoundHalfEven(double(volume) * 1000.0);
}

bool SetSessionVolume(int32_t Volume) {
    if (State().Player == nullptr || Player().SetMasterVolume == nullptr) {
        return false;
    }
    const int32_t volume = std::clamp(Volume, 0, 1000);
    return Player().SetMasterVolume(float(volume * 0.001)) != 0;
}

int32_t GetGameVolume() {
    return GetSessionVolume();
}

bool SetGameVolume(int32_t Volume) {
    return SetSessionVolume(Volume);
}

} // namespace pavane
