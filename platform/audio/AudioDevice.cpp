/*
 * Connects a mixer to an SDL playback device, whose audio thread calls back for each block of
 * samples. The device object pairs the start and stop of SDL's audio subsystem, and
 * openSharedMixer keeps one mixer and device alive for all current users.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <mutex>
#include <string>

namespace platform::audio {

namespace {

void renderCallback(void* userData, Uint8* stream, int length) {
    auto* mixer = static_cast<Mixer*>(userData);
    // SDL counts bytes, the mixer counts stereo frames: 8192 bytes / (2 * 4) = 1024 frames.
    mixer->render(reinterpret_cast<float*>(stream),
                  static_cast<std::size_t>(length) / (2 * sizeof(float)));
}

} // namespace

AudioDevice::AudioDevice(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {
    // The audio subsystem starts SDL's events, which would take SIGINT and SIGTERM for a quit
    // event nobody reads: the program could then no longer be stopped by them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw AudioError(std::string("no audio output: ") + SDL_GetError());
    }
    SDL_AudioSpec wanted{};
    wanted.freq = mixer_->sampleRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = renderCallback;
    wanted.userdata = mixer_.get();
    SDL_AudioSpec obtained{};
    // The final 0 allows no format changes, so SDL converts if needed and the callback gets the
    // format asked for.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw AudioError("no audio output: " + reason);
    }
    SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
    // Closing ends the callbacks while mixer_ is still alive, as they use its raw pointer.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<Mixer> openSharedMixer() {
    struct Output {
        std::shared_ptr<Mixer> mixer = Mixer::create();
        AudioDevice device{mixer};
    };
    static std::mutex mutex;
    static std::weak_ptr<Output> shared;
    std::lock_guard lock(mutex);
    auto output = shared.lock();
    if (!output) {
        output = std::make_shared<Output>();
        shared = output;
    }
    // Points at the mixer but shares ownership of the whole Output, so the device stays open as
    // long as a caller holds the mixer.
    return std::shared_ptr<Mixer>(output, output->mixer.get());
}

} // namespace platform::audio
