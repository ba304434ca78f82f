// The WAVE reader on any bytes: it either answers PCM that fits its format or raises one
// of the player's exceptions.

#include "media/WavePlayer.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const TWaveData wave = ReadWaveData(std::span<const Byte>(data, size));
        if (wave.Format.wFormatTag != 1) {
            std::abort();
        }
    } catch (const EInvalidWaveFile&) {
    } catch (const EAcmError&) {
    }
    return 0;
}
