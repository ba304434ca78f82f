/*
 * Passes music and effect requests on to whichever players exist. The MP3 player is made with the
 * engine, the MIDI and wave players by OpenMidi and OpenWave; a null player is skipped, so the
 * stop, fade and set methods answer true even with nothing open. PlayMusic stops all three players
 * and then starts one, while effects go to the numbered buffers of the wave player, apart from its
 * MusicBuffer.
 */
#include "media/AudioSonvex.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/FileNames.h"
#include "vcl/core/FileStream.h"
#include "vcl/core/StringRoutines.h"

#include <cstring>

VCL_PUBLISH(TAudioSonvex, "AudioSonvex") {}

TAudioSonvex* AudioEngine = nullptr;

namespace {

// Every method answers False for any failure and lets nothing escape.
template <class Body>
Boolean guarded(Body body) {
    // Only the result is made good, not the work: what the body did before the exception stays
    // done, and the rest of it is skipped. If the MP3 player throws in SetVolume, for instance,
    // the wave and MIDI players keep their old volume.
    try {
        return body();
    } catch (...) {
        return false;
    }
}

} // namespace

TAudioSonvex::TAudioSonvex() {
    try {
        MP3Player = new TMP3Player;
    } catch (...) {
        MP3Player = nullptr;
    }
}

// CloseMidi and CloseWave also work on players that were never opened, as deleting a null pointer
// does nothing.
TAudioSonvex::~TAudioSonvex() {
    delete MP3Player;
    MP3Player = nullptr;
    CloseMidi();
    CloseWave();
}

Boolean TAudioSonvex::OpenMidi() {
    return guarded([&] {
        if (MidiPlayer == nullptr) {
            MidiPlayer = new TMidiPlayer;
        }
        return true;
    });
}

Boolean TAudioSonvex::OpenWave() {
    return guarded([&] {
        if (WavePlayer == nullptr) {
            WavePlayer = new TWavePlayer;
        }
        // Runs on a repeated call too, so if setting the count failed the first time, calling
        // OpenWave again retries it on the player already made.
        WavePlayer->SetBufferCount(SoundBufferCount);
        return true;
    });
}

Boolean TAudioSonvex::CloseMidi() {
    return guarded([&] {
        TMidiPlayer* Player = MidiPlayer;
        // The field is cleared before the delete, so nothing can reach the player through it while
        // it is being destroyed.
        MidiPlayer = nullptr;
        delete Player;
        return true;
    });
}

Boolean TAudioSonvex::CloseWave() {
    return guarded([&] {
        TWavePlayer* Player = WavePlayer;
        WavePlayer = nullptr;
        delete Player;
        return true;
    });
}

Boolean TAudioSonvex::PlayMusic(const String& FileName) {
    return guarded([&] {
        // Comes before the file is even opened, so a missing or unknown file still silences the
        // music that was playing.
        StopMusic();
        const String Name = ExpandFileName(FileName);
        char Signature[4];
        {
            // The inner block closes the stream before a player opens the same file. A file
            // shorter than four bytes makes ReadBuffer raise, which ends in false.
            TFileStream Stream(Name, fmOpenRead | fmShareDenyWrite);
            Stream.ReadBuffer(Signature, 4);
        }
        // The four bytes carry no terminating zero, hence memcmp with a length. A match without
        // its player falls through to the tests below and, unless the name ends in .mp3, to false.
        if (std::memcmp(Signature, "MThd", 4) == 0 && MidiPlayer != nullptr) {
            MidiPlayer->LoadFromFile(Name);
            MidiPlayer->Play();
            return true;
        }
        if (std::memcmp(Signature, "RIFF", 4) == 0 && WavePlayer != nullptr) {
            WavePlayer->MusicBuffer->LoadFromFile(Name);
            // Volume, tempo and balance in the order PlaySound passes them; the last argument is
            // true here and false for an effect.
            WavePlayer->MusicBuffer->Play(100, 100, 50, true);
            return true;
        }
        // The extension is lowered first, so SONG.MP3 matches as well.
        if (LowerCase(ExtractFileExt(Name)) == ".mp3" && MP3Player != nullptr) {
            MP3Player->Play(Name);
            return true;
        }
        return false;
    });
}

// Touches only MusicBuffer in the wave player, so effects play on; StopSounds is their
// counterpart.
Boolean TAudioSonvex::StopMusic() {
    return guarded([&] {
        if (MP3Player != nullptr) {
            MP3Player->Stop();
        }
        if (WavePlayer != nullptr) {
            WavePlayer->MusicBuffer->Stop();
        }
        if (MidiPlayer != nullptr) {
            MidiPlayer->Stop();
        }
        return true;
    });
}

Boolean TAudioSonvex::FadeIn(Integer Milliseconds) {
    return guarded([&] {
        if (MP3Player != nullptr) {
            MP3Player->FadeIn(Milliseconds);
        }
        if (WavePlayer != nullptr) {
            WavePlayer->MusicBuffer->FadeIn(Milliseconds);
        }
        if (MidiPlayer != nullptr) {
            MidiPlayer->FadeIn(Milliseconds);
        }
        return true;
    });
}

Boolean TAudioSonvex::FadeOut(Integer Milliseconds) {
    return guarded([&] {
        if (MP3Player != nullptr) {
            MP3Player->FadeOut(Milliseconds);
        }
        if (WavePlayer != nullptr) {
            WavePlayer->MusicBuffer->FadeOut(Milliseconds);
        }
        if (MidiPlayer != nullptr) {
            MidiPlayer->FadeOut(Milliseconds);
        }
        return true;
    });
}

Boolean TAudioSonvex::SetVolume(Integer Value) {
    return guarded([&] {
        if (MP3Player != nullptr) {
            MP3Player->SetVolume(Value);
        }
        if (WavePlayer != nullptr) {
            WavePlayer->MusicBuffer->SetVolume(-1, Value);
        }
        if (MidiPlayer != nullptr) {
            MidiPlayer->SetVolume(Value);
        }
        return true;
    });
}

Boolean TAudioSonvex::SetTempo(Integer Value) {
    return guarded([&] {
        if (MP3Player != nullptr) {
            MP3Player->SetTempo(Value);
        }
        if (WavePlayer != nullptr) {
            WavePlayer->MusicBuffer->SetTempo(-1, Value);
        }
        if (MidiPlayer != nullptr) {
            MidiPlayer->SetTempo(Value);
        }
        return true;
    });
}

Boolean TAudioSonvex::SetBalance(Integer Value) {
    return guarded([&] {
        if (MP3Player != nullptr) {
            MP3Player->SetBalance(Value);
        }
        if (WavePlayer != nullptr) {
            WavePlayer->MusicBuffer->SetBalance(-1, Value);
        }
        if (MidiPlayer != nullptr) {
            MidiPlayer->SetBalance(Value);
        }
        return true;
    });
}

Integer TAudioSonvex::FindSoundBuffer(const String& FileName) {
    if (WavePlayer == nullptr) {
        return -1;
    }
    // Bounded by both counts, so it stays within the buffers that exist even if fewer than 16 were
    // made.
    for (Integer i = 0; i < SoundBufferCount && i < WavePlayer->BufferCount(); ++i) {
        if (WavePlayer->GetBuffer(i)->FileName == FileName) {
            return i;
        }
    }
    return -1;
}

Integer TAudioSonvex::FindFreeSoundBuffer() {
    // With fewer than 16 buffers GetBuffer could not be asked for every index below, so the search
    // gives up at once.
    if (WavePlayer == nullptr || WavePlayer->BufferCount() < SoundBufferCount) {
        return -1;
    }
    for (Integer i = 0; i < SoundBufferCount; ++i) {
        if (!WavePlayer->GetBuffer(i)->IsPlaying()) {
            LastSoundBuffer = i;
            return i;
        }
    }
    // All buffers are busy, so they are given up in turn: after buffer 15 comes (15 + 1) % 16 = 0.
    // The caller then loads over a sound still playing.
    LastSoundBuffer = (LastSoundBuffer + 1) % SoundBufferCount;
    return LastSoundBuffer;
}

Boolean TAudioSonvex::PlaySound(const String& FileName, Integer Volume, Integer Tempo,
                                Integer Balance) {
    return guarded([&] {
        const String Name = ExpandFileName(FileName);
        // Looks up the expanded name, since buffers are matched by full path and a relative one
        // would not be found. A file already held is played from its own buffer, without loading
        // it again or moving LastSoundBuffer.
        Integer Index = FindSoundBuffer(Name);
        if (Index < 0) {
            Index = FindFreeSoundBuffer();
            // Also the way out when there is no wave player: both searches answer -1, so
            // WavePlayer is not dereferenced below.
            if (Index < 0) {
                return false;
            }
            WavePlayer->GetBuffer(Index)->LoadFromFile(Name);
        }
        WavePlayer->GetBuffer(Index)->Play(Volume, Tempo, Balance, false);
        return true;
    });
}

Boolean TAudioSonvex::StopSounds() {
    return guarded([&] {
        if (WavePlayer != nullptr) {
            for (Integer i = 0; i < WavePlayer->BufferCount(); ++i) {
                WavePlayer->GetBuffer(i)->Stop();
            }
        }
        return true;
    });
}
