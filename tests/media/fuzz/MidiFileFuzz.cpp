// The MIDI reader on any bytes, then the sequencer over what it read: reading either
// succeeds or raises EInvalidMidiFile, and playing a song never fails.

#include "media/MidiPlay.h"
#include "platform/audio/AudioServices.h"
#include "platform/audio/RecordingMidiOutput.h"
#include "vcl/core/MemoryStream.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace platform::audio;

std::uint32_t now = 0;
std::shared_ptr<MidiRecorder> recorder = std::make_shared<MidiRecorder>([] { return now; });

// A timer that never fires: the entry drives the sequencer itself.
class IdleTimer : public TimerHandle {};

TMidiPlayer& player() {
    static TMidiPlayer* instance = [] {
        auto& services = audioServices();
        services.milliseconds = [] { return now; };
        services.startTimer = [](std::chrono::milliseconds, AudioServices::TimerCallback) {
            return std::unique_ptr<TimerHandle>(std::make_unique<IdleTimer>());
        };
        services.openMidiOutput = [] {
            return std::unique_ptr<MidiOutput>(std::make_unique<RecordingMidiOutput>(recorder));
        };
        return new TMidiPlayer;
    }();
    return *instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TMidiPlayer& midi = player();
    TBytesStream stream(data, static_cast<Int64>(size));
    try {
        midi.LoadFromStream(stream);
    } catch (const EInvalidMidiFile&) {
        if (midi.Events->Count() != 0) {
            std::abort();
        }
        return 0;
    }
    midi.Play();
    midi.SetTempo(1000);
    for (int tick = 0; tick < 400; ++tick) {
        ++now;
        midi.TimerTick();
    }
    midi.Stop();
    recorder->clear();
    return 0;
}
