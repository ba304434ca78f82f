#pragma once

#include "media/DirectSound.h"
#include "platform/audio/MainThreadTimer.h"
#include "platform/audio/Mixer.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Object.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

/** A sound output failure; keeps the result code. */
class EDirectSoundError : public Exception {
public:
    /** "DirectSound 错误\r(<name of Code>)". */
    explicit EDirectSoundError(HRESULT Code);
    /** A plain message, for an output that is missing altogether. */
    EDirectSoundError(String Msg, HRESULT Code);
    const char* ClassName() const noexcept override { return "EDirectSoundError"; }
    HRESULT ErrorCode;
};

/** A failure to convert compressed wave data; keeps the result code. */
class EAcmError : public Exception {
public:
    /** "ACM 错误\r(<name of Code>)". */
    explicit EAcmError(Cardinal Code);
    const char* ClassName() const noexcept override { return "EAcmError"; }
    Cardinal ErrorCode;
};

/** "无效的 wave 文件". */
class EInvalidWaveFile : public Exception {
public:
    EInvalidWaveFile();
    const char* ClassName() const noexcept override { return "EInvalidWaveFile"; }
    Cardinal ErrorCode = 0;
};

/** WAVEFORMATEX: the format of the PCM in the voices. */
struct TWaveFormatEx {
    Word wFormatTag = 0;
    Word nChannels = 0;
    Cardinal nSamplesPerSec = 0;
    Cardinal nAvgBytesPerSec = 0;
    Word nBlockAlign = 0;
    Word wBitsPerSample = 0;
    Word cbSize = 0;
};

/** The sound of a WAVE file: its format chunk, and its samples as PCM in `Format`. */
struct TWaveData {
    TWaveFormatEx FileFormat;
    std::vector<Byte> FormatChunk;
    TWaveFormatEx Format;
    std::vector<Byte> Samples;
};

/**
 * Reads a RIFF WAVE file of PCM (tag 1) or Microsoft ADPCM (tag 2, converted to 16-bit
 * PCM). Raises EInvalidWaveFile for a file that is too short, has wrong ids or another
 * format tag, and EAcmError when the ADPCM data cannot be converted.
 */
TWaveData ReadWaveData(std::span<const Byte> File);

class TWavePlayer;

/**
 * One sound in four voices, so that it can overlap itself up to four times; the voices
 * share the samples. Volume, tempo, balance and fades are kept per voice.
 */
class TWaveBuffer : public TObject {
    VCL_CLASS(TWaveBuffer, TObject)

public:
    static constexpr Integer VoiceCount = 4;

    explicit TWaveBuffer(TWavePlayer* Player);
    ~TWaveBuffer();

    /**
     * Loads a RIFF WAVE file of PCM or Microsoft ADPCM. Raises EInvalidWaveFile for a file
     * that is too short or not such a file, EAcmError when the ADPCM data cannot be
     * converted and EDirectSoundError when the output refuses the format.
     */
    void LoadFromFile(const String& FileName);
    /** Plays the next voice in turn from its start; nothing when nothing is loaded. */
    void Play(Integer Volume, Integer Tempo, Integer Balance, Boolean Loop);
    void Stop();
    Boolean IsPlaying() const;
    void FadeIn(Integer Milliseconds);
    void FadeOut(Integer Milliseconds);
    /** Voice -1 means all four. */
    void SetBalance(Integer Voice, Integer Value);
    void SetVolume(Integer Voice, Integer Value);
    void SetTempo(Integer Voice, Integer Value);
    /** Advances the fades and applies the volumes; every 50 ms and after a volume change. */
    void Update();
    /** Stops and drops the voices; FileName becomes empty. */
    void Release();

    TWavePlayer* Player;
    std::array<std::shared_ptr<platform::audio::Voice>, VoiceCount> Voices;
    String FileName;
    Integer NextVoice = 0;
    TWaveFormatEx Format;
    Cardinal BaseFrequency = 0;
    Cardinal BytesPerSecond = 0;
    std::array<Integer, VoiceCount> Balance{};
    std::array<Integer, VoiceCount> Volume{};
    std::array<Integer, VoiceCount> Tempo{};
    std::array<Boolean, VoiceCount> FadingIn{};
    std::array<Boolean, VoiceCount> FadingOut{};
    std::array<Integer, VoiceCount> FadeDuration{};
    std::array<Integer, VoiceCount> FadeLevel{};
    std::array<Cardinal, VoiceCount> FadeStartTime{};

private:
    template <class Apply>
    void ForVoices(Integer Voice, Apply apply);
};

/** The wave output: one music buffer and a list of sound-effect buffers on the mixer. */
class TWavePlayer : public TObject {
    VCL_CLASS(TWavePlayer, TObject)

public:
    /** Opens the sound output; raises EDirectSoundError "无法使用 DirectSound" without one. */
    TWavePlayer();
    ~TWavePlayer();
    TWavePlayer(const TWavePlayer&) = delete;
    TWavePlayer& operator=(const TWavePlayer&) = delete;

    /** Grows with empty buffers or frees the surplus from the end; below 0 counts as 0. */
    void SetBufferCount(Integer Count);
    Integer BufferCount() const { return static_cast<Integer>(Buffers.size()); }
    /** Effect buffer Index; raises EListError outside 0..BufferCount-1. */
    TWaveBuffer* GetBuffer(Integer Index) const;
    /** The 50 ms tick: updates the music buffer and every effect buffer. */
    void Update();

    std::shared_ptr<platform::audio::Mixer> Device;
    TWaveBuffer* MusicBuffer = nullptr;
    std::vector<TWaveBuffer*> Buffers;

private:
    std::unique_ptr<platform::audio::MainThreadTimer> Timer;
};
