#pragma once

#include "media/DirectShow.h"
#include "platform/audio/MainThreadTimer.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Mp3Stream.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Object.h"

#include <memory>

/** A file that cannot be played; keeps the result code. */
class EDirectShowError : public Exception {
public:
    /** "DirectShow 错误\r(<name of Code>)". */
    explicit EDirectShowError(HRESULT Code);
    const char* ClassName() const noexcept override { return "EDirectShowError"; }
    HRESULT ErrorCode;
};

/**
 * Plays MP3 music that starts again whenever it ends, with a volume, a balance, a tempo and
 * 50 ms-stepped fades. Volume and fade level start at 0: music is silent until the caller
 * sets a volume and fades in. Main thread only.
 */
class TMP3Player : public TObject {
    VCL_CLASS(TMP3Player, TObject)

public:
    TMP3Player();
    ~TMP3Player();
    TMP3Player(const TMP3Player&) = delete;
    TMP3Player& operator=(const TMP3Player&) = delete;

    /** Stops any music and plays FileName; raises EDirectShowError when it cannot be played. */
    void Play(const String& FileName);
    void Stop();
    void FadeIn(Integer Milliseconds);
    void FadeOut(Integer Milliseconds);
    void SetBalance(Integer Value);
    void SetVolume(Integer Value);
    void SetTempo(Integer Value);
    /** Advances the fade and applies the volume; every 50 ms and after changes. */
    void Update();

    /** The playing music, or nullptr. */
    std::shared_ptr<platform::audio::Mp3Stream> Graph;
    std::shared_ptr<platform::audio::Mixer> Device;
    Boolean Playing = false;
    /** Set once the music has started again from its beginning. */
    Boolean Looped = false;
    Integer Balance = 0;
    Integer Volume = 0;
    Integer Tempo = 0;
    Boolean FadingIn = false;
    Boolean FadingOut = false;
    Integer FadeDuration = 0;
    Integer FadeLevel = 0;
    Cardinal FadeStartTime = 0;

private:
    Integer OutputVolume() const;

    std::unique_ptr<platform::audio::MainThreadTimer> Timer;
};
