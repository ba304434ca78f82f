#pragma once

#include <cstdint>

namespace pavane {

// The game's volume, 0 to 1000 (full); -1 when it cannot be told. It is the volume of the
// game's own sound output (the player's master gain), never that of the whole desktop.

int32_t GetSessionVolume();
/** Clamps Volume to 0..1000; answers whether it was set. */
bool SetSessionVolume(int32_t Volume);

int32_t GetGameVolume();
bool SetGameVolume(int32_t Volume);

} // namespace pavane
