#pragma once

#include "platform/audio/Mixer.h"

#include <cstdint>
#include <memory>

namespace platform::audio {

/**
 * The sound card: an SDL audio device (stereo floats at the mixer's rate) whose callback
 * renders the mixer. SDL_AUDIODRIVER picks the driver; "dummy" plays into nothing at real
 * speed. Raises AudioError when no device can be opened.
 */
class AudioDevice {
public:
    explicit AudioDevice(std::shared_ptr<Mixer> mixer);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    const std::shared_ptr<Mixer>& mixer() const { return mixer_; }

private:
    std::shared_ptr<Mixer> mixer_;
    std::uint32_t device_ = 0;
};

/**
 * The process's mixer playing on the default audio device, opened on first use and closed
 * when the last user lets go. Raises AudioError when no device can be opened.
 */
std::shared_ptr<Mixer> openSharedMixer();

} // namespace platform::audio
