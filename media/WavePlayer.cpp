/*
 * Turns wave files into PCM and plays them through the platform mixer. ReadWaveData parses and,
 * for ADPCM, decodes the bytes; TWaveBuffer hands the samples to four voices that take turns;
 * TWavePlayer owns the mixer, the music buffer and the effect buffers. Setters store percentages
 * per voice, and Update merges volume and fade level into what the voice receives. A 50 ms timer
 * drives Update, so fades move on without further calls. Buffers reach the mixer through their
 * player, which must therefore outlive them.
 */
#include "media/WavePlayer.h"

#include "platform/audio/AudioServices.h"
#include "platform/audio/CompressedWave.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Arithmetic.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/core/RtlConsts.h"

#include <algorithm>
#include <cstring>

VCL_PUBLISH(TWaveBuffer, "WavePlayer") {}
VCL_PUBLISH(TWavePlayer, "WavePlayer") {}

namespace {

using platform::audio::audioServices;

// DirectSound's smallest buffer, in bytes.
constexpr std::size_t MinimumBufferSize = 4;

Cardinal now() {
    return audioServices().milliseconds();
}

Word le16(const Byte* Bytes) {
    return static_cast<Word>(Bytes[0] | Bytes[1] << 8);
}

// The top byte is cast before its shift because a value of 0x80 or more would not fit a signed
// int.
Cardinal le32(const Byte* Bytes) {
    return Bytes[0] | Bytes[1] << 8 | Bytes[2] << 16 | static_cast<Cardinal>(Bytes[3]) << 24;
}

} // namespace

EDirectSoundError::EDirectSoundError(HRESULT Code)
    : Exception(Format("DirectSound 错误\r(%s)"_ansi, {DirectSoundErrorName(Code)})),
      ErrorCode(Code) {}

EDirectSoundError::EDirectSoundError(String Msg, HRESULT Code)
    : Exception(std::move(Msg)), ErrorCode(Code) {}

EAcmError::EAcmError(Cardinal Code)
    : Exception(Format("ACM 错误\r(%s)"_ansi, {MultimediaErrorName(Code)})), ErrorCode(Code) {}

EInvalidWaveFile::EInvalidWaveFile() : Exception("无效的 wave 文件"_ansi) {}

TWaveData ReadWaveData(std::span<const Byte> File) {
    std::size_t Position = 0;
    // Answers the next Count bytes and steps past them. Position never passes the file size, so
    // the subtraction cannot wrap, as Position + Count might for a huge Count.
    auto Take = [&](std::size_t Count) {
        if (Count > File.size() - Position) {
            throw EInvalidWaveFile();
        }
        const Byte* At = File.data() + Position;
        Position += Count;
        return At;
    };
    const Byte* Riff = Take(12);
    if (std::memcmp(Riff, "RIFF", 4) != 0 || std::memcmp(Riff + 8, "WAVE", 4) != 0) {
        throw EInvalidWaveFile();
    }
    // Finds the next chunk with Id, skipping others with their pad byte; answers its length.
    auto FindChunk = [&](const char* Id) {
        // Ends with a match or with Take throwing at the end of the file, so a missing chunk
        // counts as an invalid file.
        for (;;) {
            const Byte* Header = Take(8);
            const Cardinal Length = le32(Header + 4);
            if (std::memcmp(Header, Id, 4) == 0) {
                return Length;
            }
            // Chunks start at even offsets: a body of 5 bytes is skipped as 6.
            Take(static_cast<std::size_t>(Length) + Length % 2);
        }
    };

    TWaveData Result;
    // The search only moves forward, so the format chunk has to come before the data chunk.
    const Cardinal FormatLength = FindChunk("fmt ");
    if (FormatLength < 16) {
        throw EInvalidWaveFile();
    }
    const Byte* FormatBody = Take(FormatLength);
    Result.FormatChunk.assign(FormatBody, FormatBody + FormatLength);
    Take(FormatLength % 2);
    TWaveFormatEx& F = Result.FileFormat;
    F.wFormatTag = le16(FormatBody);
    F.nChannels = le16(FormatBody + 2);
    F.nSamplesPerSec = le32(FormatBody + 4);
    F.nAvgBytesPerSec = le32(FormatBody + 8);
    F.nBlockAlign = le16(FormatBody + 12);
    F.wBitsPerSample = le16(FormatBody + 14);
    // The size field sits at offset 16, so a plain 16-byte chunk does not have it and counts as 0.
    F.cbSize = FormatLength >= 18 ? le16(FormatBody + 16) : 0;
    if (F.wFormatTag != 1 && F.wFormatTag != 2) {
        throw EInvalidWaveFile();
    }

    const Cardinal DataLength = FindChunk("data");
    const Byte* Data = Take(DataLength);
    if (F.wFormatTag == 1) {
        Result.Format = F;
        Result.Format.cbSize = 0;
        Result.Samples.assign(Data, Data + DataLength);
        return Result;
    }

    platform::audio::DecodedPcm Pcm;
    try {
        // The decoder gets the whole format chunk because Microsoft ADPCM keeps its coefficients
        // in the extra bytes, which F does not hold.
        Pcm = platform::audio::decodeCompressedWave(Result.FormatChunk,
                                                    std::span<const Byte>(Data, DataLength));
    } catch (const platform::audio::CompressedWaveError&) {
        throw EAcmError(ACMERR_NOTPOSSIBLE);
    }
    TWaveFormatEx& P = Result.Format;
    P.wFormatTag = 1;
    P.nChannels = static_cast<Word>(Pcm.format.channels);
    P.nSamplesPerSec = static_cast<Cardinal>(Pcm.format.sampleRate);
    P.wBitsPerSample = 16;
    // Two bytes per sample: stereo gives 4 bytes a frame, and at 22050 Hz 88200 bytes a second.
    P.nBlockAlign = static_cast<Word>(P.nChannels * 2);
    P.nAvgBytesPerSec = P.nSamplesPerSec * P.nBlockAlign;
    P.cbSize = 0;
    Result.Samples = std::move(Pcm.bytes);
    return Result;
}

// ---------------------------------------------------------------------------------------

TWaveBuffer::TWaveBuffer(TWavePlayer* Player) : Player(Player) {}

TWaveBuffer::~TWaveBuffer() {
    Release();
}

void TWaveBuffer::LoadFromFile(const String& FileName) {
    // The old sound goes first, so a file that cannot be read or is refused leaves the buffer
    // empty.
    Release();
    TMemoryStream Stream;
    Stream.LoadFromFile(FileName);
    const auto* Bytes = static_cast<const Byte*>(Stream.Memory());
    const TWaveData Wave =
        ReadWaveData(std::span<const Byte>(Bytes, static_cast<std::size_t>(Stream.Size())));

    const TWaveFormatEx& F = Wave.Format;
    // A partial last frame is kept out of the voice, as the output cannot play it.
    if (F.nBlockAlign != F.nChannels * F.wBitsPerSample / 8) {
        throw EDirectSoundError(DSERR_BADFORMAT);
    }
    if (Wave.Samples.size() < MinimumBufferSize) {
        throw EDirectSoundError(DSERR_INVALIDPARAM);
    }
    try {
        Voices[0] = Player->Device->createVoice(
            {F.nChannels, static_cast<int>(F.nSamplesPerSec), F.wBitsPerSample}, Wave.Samples);
    } catch (const platform::audio::AudioError&) {
        throw EDirectSoundError(DSERR_BADFORMAT);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory(SOutOfMemory);
    }
    for (Integer V = 1; V < VoiceCount; ++V) {
        Voices[static_cast<std::size_t>(V)] = Voices[0]->duplicate();
    }
    Balance.fill(50);
    Volume.fill(100);
    Tempo.fill(100);
    FadeLevel.fill(100);
    Format = F;
    // The rate at tempo 100, from which SetTempo scales.
    BaseFrequency = F.nSamplesPerSec;
    BytesPerSecond = F.nAvgBytesPerSec;
    NextVoice = 0;
    this->FileName = FileName;
}

// A number other than -1 that lies outside 0..3 matches no voice, so apply only gets indexes that
// fit the arrays.
template <class Apply>
void TWaveBuffer::ForVoices(Integer Voice, Apply apply) {
    for (Integer V = 0; V < VoiceCount; ++V) {
        if (Voice == -1 || Voice == V) {
            apply(static_cast<std::size_t>(V));
        }
    }
}

void TWaveBuffer::Play(Integer NewVolume, Integer NewTempo, Integer NewBalance, Boolean Loop) {
    if (!Voices[0]) {
        return;
    }
    const auto V = static_cast<std::size_t>(NextVoice);
    // The voice may still carry a fade from its last turn. It is cleared before SetVolume, whose
    // Update would otherwise work it into the new volume.
    FadingIn[V] = false;
    FadingOut[V] = false;
    FadeDuration[V] = 0;
    FadeLevel[V] = 100;
    SetVolume(NextVoice, NewVolume);
    SetTempo(NextVoice, NewTempo);
    SetBalance(NextVoice, NewBalance);
    // Turns run 0, 1, 2, 3, 0, so a fifth overlapping play takes the voice started longest ago,
    // which may still be sounding and is stopped and rewound.
    Voices[V]->stop();
    Voices[V]->setPosition(0);
    Voices[V]->play(Loop);
    NextVoice = (NextVoice + 1) % VoiceCount;
}

void TWaveBuffer::SetBalance(Integer Voice, Integer Value) {
    ForVoices(Voice, [&](std::size_t V) {
        Balance[V] = std::clamp(Value, 0, 100);
        if (Voices[V]) {
            // Balance 0 gives -3000, 50 gives 0 and 100 gives 3000.
            Voices[V]->setPan(Balance[V] * 60 - 3000);
        }
    });
}

void TWaveBuffer::SetVolume(Integer Voice, Integer Value) {
    // Only stores the value; Update combines it with the fade level and passes it to the voice.
    ForVoices(Voice, [&](std::size_t V) { Volume[V] = std::clamp(Value, 0, 100); });
    Update();
}

void TWaveBuffer::SetTempo(Integer Voice, Integer Value) {
    ForVoices(Voice, [&](std::size_t V) {
        Tempo[V] = std::clamp(Value, 1, 10000);
        if (Voices[V]) {
            // Tempo 150 on a 22050 Hz sound gives 33075. Tempo 1 on an 8000 Hz sound gives 80,
            // which the clamp raises to 100. The product is taken in 64 bits because the file's
            // rate has no upper limit here.
            const auto Frequency = static_cast<Int64>(Tempo[V]) * BaseFrequency / 100;
            Voices[V]->setFrequency(static_cast<int>(std::clamp<Int64>(Frequency, 100, 100000)));
        }
    });
}

void TWaveBuffer::FadeIn(Integer Milliseconds) {
    // Voice 0 speaks for the buffer: while its fade runs, another call neither restarts it nor
    // changes its length. A new fade starts from level 0 whatever the current level, and a
    // duration of 0 or less jumps to full.
    if (FadingIn[0]) {
        return;
    }
    for (std::size_t V = 0; V < VoiceCount; ++V) {
        FadingIn[V] = Milliseconds > 0;
        FadingOut[V] = false;
        FadeDuration[V] = Milliseconds;
        FadeLevel[V] = Milliseconds > 0 ? 0 : 100;
        FadeStartTime[V] = now();
    }
    Update();
}

// Mirrors FadeIn, starting from 100. A fade changes only the level: a voice that reaches 0 is not
// stopped, and its level stays 0 until Play or FadeIn sets it anew.
void TWaveBuffer::FadeOut(Integer Milliseconds) {
    if (FadingOut[0]) {
        return;
    }
    for (std::size_t V = 0; V < VoiceCount; ++V) {
        FadingIn[V] = false;
        FadingOut[V] = Milliseconds > 0;
        FadeDuration[V] = Milliseconds;
        FadeLevel[V] = Milliseconds > 0 ? 100 : 0;
        FadeStartTime[V] = now();
    }
    Update();
}

void TWaveBuffer::Update() {
    const Cardinal Now = now();
    for (std::size_t V = 0; V < VoiceCount; ++V) {
        if (!Voices[V]) {
            continue;
        }
        if (FadingIn[V] || FadingOut[V]) {
            // Unsigned subtraction keeps the elapsed time right when the millisecond counter
            // wraps. For a fade of 2000 ms, 500 ms in, Term is 25: the level is 25 fading in and
            // 75 fading out. The fade ends once Term reaches 100.
            const Integer Term = MulDiv(static_cast<Integer>(Now - FadeStartTime[V]), 100,
                                        std::max(FadeDuration[V], 1));
            if (FadingIn[V]) {
                FadeLevel[V] = std::min(Term, 100);
                FadingIn[V] = Term < 100;
            } else {
                FadeLevel[V] = std::max(100 - Term, 0);
                FadingOut[V] = 100 - Term > 0;
            }
        }
        const Integer Product = Volume[V] * FadeLevel[V];
        // Volume 80 at fade level 50 gives 4000, then 40 * 35 - 3500 = -2100; full volume gives 0.
        // A product of 0 gets -10000, since the formula alone would go no lower than -3500.
        Voices[V]->setVolume(Product == 0 ? -10000 : Product / 100 * 35 - 3500);
    }
}

Boolean TWaveBuffer::IsPlaying() const {
    return std::any_of(Voices.begin(), Voices.end(),
                       [](const auto& Voice) { return Voice && Voice->playing(); });
}

void TWaveBuffer::Stop() {
    for (const auto& Voice : Voices) {
        if (Voice) {
            Voice->stop();
        }
    }
}

void TWaveBuffer::Release() {
    Stop();
    for (auto& Voice : Voices) {
        Voice.reset();
    }
    FileName.clear();
}

// ---------------------------------------------------------------------------------------

TWavePlayer::TWavePlayer() {
    try {
        Device = audioServices().openMixer();
    } catch (const platform::audio::AudioError&) {
        throw EDirectSoundError("无法使用 DirectSound"_ansi, DSERR_NODRIVER);
    }
    MusicBuffer = new TWaveBuffer(this);
    // Started last because each tick uses MusicBuffer.
    Timer = std::make_unique<platform::audio::MainThreadTimer>(std::chrono::milliseconds(50),
                                                               [this] { Update(); });
}

TWavePlayer::~TWavePlayer() {
    // The timer goes first so that no tick meets a deleted buffer. The buffers are freed in this
    // body, while Device still exists.
    Timer.reset();
    delete MusicBuffer;
    SetBufferCount(0);
}

// Shrinking ends the life of pointers that GetBuffer gave out for the removed buffers; the
// remaining buffers do not move.
void TWavePlayer::SetBufferCount(Integer Count) {
    const auto Wanted = static_cast<std::size_t>(std::max(Count, 0));
    while (Buffers.size() < Wanted) {
        Buffers.push_back(new TWaveBuffer(this));
    }
    while (Buffers.size() > Wanted) {
        delete Buffers.back();
        Buffers.pop_back();
    }
}

TWaveBuffer* TWavePlayer::GetBuffer(Integer Index) const {
    if (Index < 0 || Index >= BufferCount()) {
        throw EListError(Format(SListIndexError, {Index}));
    }
    return Buffers[static_cast<std::size_t>(Index)];
}

void TWavePlayer::Update() {
    MusicBuffer->Update();
    for (TWaveBuffer* Buffer : Buffers) {
        Buffer->Update();
    }
}
