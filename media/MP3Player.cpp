/*
 * Plays one MP3 stream at a time through a mixer that the first successful Play opens and later
 * plays reuse. A 50 ms timer calls Update, which turns elapsed time into a fade level, and
 * OutputVolume combines that level with the volume setting. The setters clamp their values and
 * pass them to the stream if one is loaded. Graph is set after Device, so a loaded stream implies
 * an open mixer.
 */
#include "media/MP3Player.h"

#include "platform/audio/AudioServices.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Arithmetic.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"

#include <algorithm>

VCL_PUBLISH(TMP3Player, "MP3Player") {}

namespace {

using platform::audio::audioServices;

Cardinal now() {
    return audioServices().milliseconds();
}

} // namespace

EDirectShowError::EDirectShowError(HRESULT Code)
    : Exception(Format("DirectShow 错误\r(%s)"_ansi, {DirectShowErrorName(Code)})),
      ErrorCode(Code) {}

TMP3Player::TMP3Player()
    : Timer(std::make_unique<platform::audio::MainThreadTimer>(std::chrono::milliseconds(50),
                                                               [this] { Update(); })) {}

TMP3Player::~TMP3Player() {
    // The timer's callback uses this object, so it goes before the stream is torn down.
    Timer.reset();
    Stop();
}

void TMP3Player::Play(const String& FileName) {
    // The old music ends first, so it stays stopped even when the new file cannot be opened.
    Stop();
    std::shared_ptr<platform::audio::Mp3Stream> Music;
    try {
        Music = std::make_shared<platform::audio::Mp3Stream>(utf8FromAnsi(FileName));
    } catch (const platform::audio::Mp3Error&) {
        throw EDirectShowError(VFW_E_UNSUPPORTED_STREAM);
    }
    if (!Device) {
        try {
            Device = audioServices().openMixer();
        } catch (const platform::audio::AudioError&) {
            throw EDirectShowError(E_FAIL);
        }
    }
    Graph = std::move(Music);
    // Starts at the level the next update would set, so nothing sounds at full volume
    // before the caller's volume and fade apply.
    Graph->setVolume(OutputVolume());
    Device->addStream(Graph);
    Graph->play();
    Playing = true;
}

void TMP3Player::Stop() {
    if (Graph) {
        Graph->stop();
        Device->removeStream(Graph.get());
        Graph.reset();
    }
    Playing = false;
    Looped = false;
}

void TMP3Player::SetBalance(Integer Value) {
    Balance = std::clamp(Value, 0, 100);
    if (Graph) {
        // Maps 0..100 to -3000..3000 with 50 as the centre.
        Graph->setBalance((Balance - 50) * 60);
    }
}

void TMP3Player::SetVolume(Integer Value) {
    Volume = std::clamp(Value, 0, 100);
    Update();
}

void TMP3Player::SetTempo(Integer Value) {
    Tempo = std::clamp(Value, 1, 10000);
    if (Graph) {
        Graph->setRate(Tempo / 100.0);
    }
}

void TMP3Player::FadeIn(Integer Milliseconds) {
    // A repeated call during a fade-in does not restart it.
    if (FadingIn) {
        return;
    }
    FadingIn = Milliseconds > 0;
    FadingOut = false;
    FadeDuration = Milliseconds;
    FadeLevel = Milliseconds > 0 ? 0 : 100;
    FadeStartTime = now();
    Update();
}

void TMP3Player::FadeOut(Integer Milliseconds) {
    if (FadingOut) {
        return;
    }
    FadingIn = false;
    FadingOut = Milliseconds > 0;
    FadeDuration = Milliseconds;
    FadeLevel = Milliseconds > 0 ? 100 : 0;
    FadeStartTime = now();
    Update();
}

Integer TMP3Player::OutputVolume() const {
    const Integer Product = Volume * FadeLevel;
    // Zero is full level and -10000 is silence. Volume 50 at fade level 100 gives 50 * -35 =
    // -1750.
    return Product == 0 ? -10000 : (100 - Product / 100) * -35;
}

void TMP3Player::Update() {
    if (FadingIn || FadingOut) {
        // Percent of the fade elapsed: 250 ms of 1000 gives 25, so a fade-in stands at 25 and a
        // fade-out at 75.
        const Integer Term =
            MulDiv(static_cast<Integer>(now() - FadeStartTime), 100, std::max(FadeDuration, 1));
        if (FadingIn) {
            FadeLevel = std::min(Term, 100);
            FadingIn = Term < 100;
        } else {
            FadeLevel = std::max(100 - Term, 0);
            FadingOut = 100 - Term > 0;
        }
    }
    if (Graph) {
        Graph->setVolume(OutputVolume());
        // Stays set until Stop, even if the stream's count were to change.
        Looped = Looped || Graph->loops() > 0;
    }
}
