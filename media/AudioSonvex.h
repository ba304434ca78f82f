#pragma once

#include "media/MP3Player.h"
#include "media/MidiPlay.h"
#include "media/WavePlayer.h"
#include "vcl/core/Object.h"

/**
 * The editor's audio engine: a MIDI player, a wave player with a music buffer and 16
 * effect buffers, and an MP3 player. It picks the player of a music file by the file's
 * content and turns every failure into False; no exception leaves it. Main thread only.
 */
class TAudioSonvex : public TObject {
    VCL_CLASS(TAudioSonvex, TObject)

public:
    static constexpr Integer SoundBufferCount = 16;

    /** Creates the MP3 player; a failure there leaves MP3Player nil. */
    TAudioSonvex();
    ~TAudioSonvex();
    TAudioSonvex(const TAudioSonvex&) = delete;
    TAudioSonvex& operator=(const TAudioSonvex&) = delete;

    Boolean OpenMidi();
    Boolean OpenWave();
    Boolean CloseMidi();
    Boolean CloseWave();
    /** Plays a MIDI ("MThd"), WAVE ("RIFF") or, by its extension, MP3 file as music. */
    Boolean PlayMusic(const String& FileName);
    Boolean StopMusic();
    Boolean FadeIn(Integer Milliseconds);
    Boolean FadeOut(Integer Milliseconds);
    Boolean SetVolume(Integer Value);
    Boolean SetTempo(Integer Value);
    Boolean SetBalance(Integer Value);
    /** Plays an effect once, reusing the buffer that holds the file already. */
    Boolean PlaySound(const String& FileName, Integer Volume, Integer Tempo, Integer Balance);
    Boolean StopSounds();
    /** The effect buffer holding exactly FileName (a full path), or -1. */
    Integer FindSoundBuffer(const String& FileName);
    /** The first effect buffer not playing, else the one after the buffer used last; -1 without the
     * wave player. */
    Integer FindFreeSoundBuffer();

    TMidiPlayer* MidiPlayer = nullptr;
    TWavePlayer* WavePlayer = nullptr;
    TMP3Player* MP3Player = nullptr;
    Integer LastSoundBuffer = 0;
};

/** The engine of the editor, or nullptr. */
extern TAudioSonvex* AudioEngine;
