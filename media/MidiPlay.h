#pragma once

#include "media/ObjList.h"
#include "platform/MainThreadQueue.h"
#include "platform/audio/MidiOutput.h"
#include "platform/audio/PeriodicTimer.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Object.h"
#include "vcl/core/Stream.h"

#include <array>
#include <memory>
#include <mutex>
#include <vector>

VCL_DECLARE_EXCEPTION(EMidiError, Exception)
VCL_DECLARE_EXCEPTION(EInvalidMidiFile, Exception)

/** One event of a song, at its absolute time. */
class TMidiEvent : public TObject {
    VCL_CLASS(TMidiEvent, TObject)

public:
    Cardinal Time = 0;    // ticks
    Cardinal Message = 0; // status | data1 << 8 | data2 << 16; 0 for meta and system exclusive
    Cardinal Tempo = 0;   // microseconds per quarter note, of a tempo meta event
    Word SysExIndex = 0;  // into the player's SysExList, of a system-exclusive event
    Cardinal DataLength = 0;
    /** Meta: 0xFF, the type and its bytes; system exclusive: the status byte and its bytes. */
    std::vector<Byte> Data;
};

/** The events of a song in time order, at most 100,000, in ten parts of 10,000. */
class TMidiEventList : public TObject {
    VCL_CLASS(TMidiEventList, TObject)

public:
    static constexpr Integer PartSize = 10000;
    static constexpr Integer PartCount = 10;
    static constexpr Integer Capacity = PartSize * PartCount;

    TMidiEventList();
    ~TMidiEventList();
    TMidiEventList(const TMidiEventList&) = delete;
    TMidiEventList& operator=(const TMidiEventList&) = delete;

    /** Takes ownership; an event beyond the capacity is freed and ignored. */
    void Add(TMidiEvent* Event);
    Integer Count() const { return FCount; }
    /** Event Index; nullptr outside 0..Count-1. */
    TMidiEvent* Items(Integer Index) const;
    void Clear();

private:
    std::array<ObjList::TObjectList*, PartCount> Parts{};
    Integer FCount = 0;
};

/** A system-exclusive message of the song, ready to send. */
class TMidiSysEx : public TObject {
    VCL_CLASS(TMidiSysEx, TObject)

public:
    TMidiSysEx(platform::audio::MidiOutput* Output, const std::vector<Byte>& Data);
    /** Sends the message; raises EMidiError when the device refuses it. */
    void Send();
    const std::vector<Byte>& Data() const { return FData; }

private:
    platform::audio::MidiOutput* FOutput;
    std::vector<Byte> FData;
};

/**
 * Plays a Standard MIDI File on the General MIDI output. The song is read whole into one
 * event list when loading; a periodic timer on its own thread runs the sequencer.
 *
 * All public methods are for the main thread. The sequencer thread and the main thread
 * share the fields below; both take `Lock` for every access, and the lists are swapped or
 * freed only under it, so no call from the main thread races the sequencer. System-
 * exclusive output and tempo changes reach the main thread through `Window`, as the
 * sequencer never waits for the main thread while holding the lock.
 */
class TMidiPlayer : public TObject {
    VCL_CLASS(TMidiPlayer, TObject)

public:
    /** Opens the MIDI output and starts the timer; raises EMidiError without an output. */
    TMidiPlayer();
    ~TMidiPlayer();
    TMidiPlayer(const TMidiPlayer&) = delete;
    TMidiPlayer& operator=(const TMidiPlayer&) = delete;

    /**
     * Reads the song. A file that is not a Standard MIDI File, or whose events cannot be
     * read, raises EInvalidMidiFile and leaves an empty song; a file that cannot be opened
     * raises the stream's error.
     */
    void LoadFromFile(const String& FileName);
    /** As LoadFromFile, from the stream's position; FileName is the name to keep. */
    void LoadFromStream(TStream& Stream, const String& FileName = {});
    void Play();
    void Stop();
    void FadeIn(Integer Milliseconds);
    void FadeOut(Integer Milliseconds);
    void SetBalance(Integer Value);
    void SetVolume(Integer Value);
    void SetTempo(Integer Value);

    /** The sequencer: one timer period. Runs on the timer's thread. */
    void TimerTick();

    // The player's state, guarded by Lock.
    mutable std::mutex Lock;
    std::unique_ptr<platform::audio::MidiOutput> Handle;
    String FileName;
    Word Division = 0;
    TMidiEventList* Events = nullptr;
    ObjList::TObjectList* SysExList = nullptr;
    Boolean Playing = false;
    Word TrackCount = 0;
    Cardinal LastEventTime = 0;
    Cardinal LoopTime = 0;
    Cardinal LoopIndex = 0;
    Cardinal TimerPeriod = 1; // milliseconds
    Cardinal TickMicroseconds = 1000;
    Cardinal TicksFactor = 0;
    Cardinal Tempo = 500000;
    Cardinal EffectiveTempo = 500000;
    Word TempoQuotient = 0;
    Word TempoDivisor = 0;
    std::array<Word, 16> ChannelVolume{};
    std::array<Word, 16> ChannelPan{};
    Cardinal CurrentIndex = 0;
    Cardinal CurrentTick = 0;
    Cardinal TickRemainder = 0;
    Integer Balance = 50;
    Integer Volume = 100;
    Integer TempoPercent = 100;
    Boolean FadingIn = false;
    Boolean FadingOut = false;
    Integer FadeDuration = 0;
    Word FadeLevel = 100;
    Word FadeStartLevel = 0;
    Boolean ResetSent = false;
    Boolean GMReady = false;
    Boolean BendRangeSent = false;
    Boolean VolumesSent = false;
    Boolean PansSent = false;
    Cardinal FadeStartTime = 0;
    Cardinal LastVolumeTime = 0;
    Cardinal StartTime = 0;
    /** Counts plays and stops, so work handed to the main thread for an earlier play is dropped. */
    Cardinal PlayGeneration = 0;

private:
    void ClearSong();
    void Sequence();
    void StopLocked();
    void ComputeEffectiveTempo();
    void SendVolumes(Cardinal Now);
    void SendPans();
    void SendShort(Cardinal Message);
    /** The hidden window's WM_USER: sends SysEx entry Index on the main thread. */
    void SendSysExMessage(Word Index, Cardinal Generation);
    /** The hidden window's message 1025: a new tempo, applied on the main thread. */
    void ApplyTempo(Cardinal NewTempo, Cardinal Generation);

    platform::MainThreadMailbox Window;
    std::unique_ptr<platform::audio::TimerHandle> Timer;
};
