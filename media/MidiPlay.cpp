/*
 * Loads a MIDI file by merging its tracks into one time-ordered event list, then plays that list
 * from a periodic timer. Play resets the playing state; each tick runs Sequence, which goes
 * through timed start-up stages before it sends the events that are due. System-exclusive messages
 * and tempo changes go through Window to the main thread. Lock guards the state shared by both
 * threads, and PlayGeneration changes at each start and stop so that work queued for an earlier
 * play is dropped.
 */
#include "media/MidiPlay.h"

#include "platform/audio/AudioServices.h"
#include "vcl/core/Arithmetic.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/FileStream.h"
#include "vcl/core/RtlConsts.h"

#include <queue>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

VCL_PUBLISH(TMidiEvent, "MidiPlay") {}
VCL_PUBLISH(TMidiEventList, "MidiPlay") {}
VCL_PUBLISH(TMidiSysEx, "MidiPlay") {}
VCL_PUBLISH(TMidiPlayer, "MidiPlay") {}

namespace {

using platform::audio::audioServices;

constexpr const char* SInvalidMidiFile = "Invalid MIDI File";
// Device error texts are cut to this many characters before they go into an EMidiError.
constexpr std::size_t MaxErrorText = 128;

// The reset of a General MIDI device ("GM system on"), SysEx entry 0 of every song.
const std::vector<Byte> GeneralMidiReset = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};

Cardinal now() {
    return audioServices().milliseconds();
}

/** now ≥ Time on the wrapping millisecond clock. */
bool reached(Cardinal Now, Cardinal Time) {
    // The signed difference survives the wrap: Now = 5 and Time = 0xFFFFFFFB differ by 10, so the
    // time is reached. This holds while the two lie less than 2^31 ms apart.
    return static_cast<int32_t>(Now - Time) >= 0;
}

// A MIDI data byte has seven bits; a larger value would set the bit that marks a status byte.
Byte clampData(Integer Value) {
    return static_cast<Byte>(std::clamp(Value, 0, 127));
}

[[noreturn]] void invalidFile() {
    throw EInvalidMidiFile(SInvalidMidiFile);
}

// One track while loading: its bytes, the read position, running status and the time of
// its next event.
struct TrackReader {
    std::vector<Byte> Bytes;
    std::size_t Position = 0;
    // Zero until the track has had its first channel status.
    Byte RunningStatus = 0;
    // Absolute time in ticks, the sum of the delta times read so far.
    Cardinal NextTime = 0;

    // Cannot underflow, because both read methods check before they move Position.
    std::size_t Remaining() const { return Bytes.size() - Position; }

    Byte ReadByte() {
        if (Position >= Bytes.size()) {
            invalidFile();
        }
        return Bytes[Position++];
    }

    // 7-bit groups, most significant first, while the high bit is set; a number that
    // runs past the end of the track is an error.
    Cardinal ReadVariableLength() {
        Cardinal Value = 0;
        Byte B;
        do {
            B = ReadByte();
            // The bytes 0x81 0x48 give 1 * 128 + 72 = 200.
            Value = Value << 7 | (B & 0x7F);
        } while (B & 0x80);
        return Value;
    }

    std::vector<Byte> ReadBytes(Cardinal Count) {
        // Checked before the vector is made, so a false length cannot ask for a huge allocation.
        if (Count > Remaining()) {
            invalidFile();
        }
        std::vector<Byte> Result(Bytes.begin() + static_cast<std::ptrdiff_t>(Position),
                                 Bytes.begin() + static_cast<std::ptrdiff_t>(Position + Count));
        Position += Count;
        return Result;
    }
};

Cardinal bigEndian(const Byte* Bytes, int Count) {
    Cardinal Value = 0;
    for (int i = 0; i < Count; ++i) {
        // The bytes 07 A1 20 give 500000.
        Value = Value << 8 | Bytes[i];
    }
    return Value;
}

/** Reads one event of the track; the caller has checked that it has bytes left. */
TMidiEvent* ReadEvent(TrackReader& Track) {
    // Owned here until the release at the end, so a track that breaks off inside the event does
    // not leak it.
    auto Event = std::make_unique<TMidiEvent>();
    Event->Time = Track.NextTime;
    Byte Status = Track.ReadByte();
    // Meta event: a type, a length and a body. Data keeps 0xFF and the type in front of the body
    // but drops the length, and Play and Sequence find tempo events by those first two bytes.
    if (Status == 0xFF) {
        const Byte Type = Track.ReadByte();
        const Cardinal Length = Track.ReadVariableLength();
        std::vector<Byte> Body = Track.ReadBytes(Length);
        if (Type == 0x51) {
            // A tempo is a 24-bit number of microseconds per quarter note.
            if (Length != 3) {
                invalidFile();
            }
            Event->Tempo = bigEndian(Body.data(), 3);
        }
        Event->Data = {0xFF, Type};
        Event->Data.insert(Event->Data.end(), Body.begin(), Body.end());
    } else if (Status >= 0xF0) {
        // System messages also carry a length in a file; Data holds the status byte followed by
        // the body.
        const Cardinal Length = Track.ReadVariableLength();
        std::vector<Byte> Body = Track.ReadBytes(Length);
        Event->Data = {Status};
        Event->Data.insert(Event->Data.end(), Body.begin(), Body.end());
    } else {
        Byte Data1;
        if (Status >= 0x80) {
            Track.RunningStatus = Status;
            Data1 = Track.ReadByte();
        } else {
            // A byte below 0x80 is already the first data byte and reuses the last channel status.
            // After 90 3C 40, an event that starts with 3E is another 0x90 message. Without an
            // earlier status there is nothing to reuse.
            if (Track.RunningStatus == 0) {
                invalidFile();
            }
            Data1 = Status;
            Status = Track.RunningStatus;
        }
        Byte Data2 = 0;
        // Program change (0xC0) and channel pressure (0xD0) have one data byte; the other channel
        // messages have two.
        if (Status < 0xC0 || Status > 0xDF) {
            Data2 = Track.ReadByte();
        }
        // Status in the lowest byte, then the data: 90 3C 40 becomes 0x00403C90. The status makes
        // the value nonzero, which is how Sequence recognizes a channel message.
        Event->Message =
            Status | static_cast<Cardinal>(Data1) << 8 | static_cast<Cardinal>(Data2) << 16;
    }
    Event->DataLength = static_cast<Cardinal>(Event->Data.size());
    // The delta time of the following event is read now, because the merge needs NextTime to
    // choose the next track. After the last event there is none to read.
    if (Track.Remaining() > 0) {
        Track.NextTime += Track.ReadVariableLength();
    }
    return Event.release();
}

} // namespace

// ---------------------------------------------------------------------------------------

TMidiEventList::TMidiEventList() {
    for (auto& Part : Parts) {
        Part = new ObjList::TObjectList;
    }
}

TMidiEventList::~TMidiEventList() {
    for (auto* Part : Parts) {
        delete Part;
    }
}

// Takes ownership of the event and deletes it when the list is full. The loader checks the
// capacity first, since it goes on using the pointer after adding it.
void TMidiEventList::Add(TMidiEvent* Event) {
    if (FCount >= Capacity) {
        delete Event;
        return;
    }
    Parts[static_cast<std::size_t>(FCount / PartSize)]->Add(Event);
    ++FCount;
}

// An index outside the list gives nullptr. The loader relies on this when it asks for the last
// event of an empty list, index -1.
TMidiEvent* TMidiEventList::Items(Integer Index) const {
    if (Index < 0 || Index >= FCount) {
        return nullptr;
    }
    // Add fills one part before it starts the next, so the quotient picks the part and the
    // remainder the place in it.
    return static_cast<TMidiEvent*>(
        Parts[static_cast<std::size_t>(Index / PartSize)]->Items(Index % PartSize));
}

// The part lists themselves stay allocated for the next song.
void TMidiEventList::Clear() {
    for (auto* Part : Parts) {
        Part->Clear();
    }
    FCount = 0;
}

// ---------------------------------------------------------------------------------------

TMidiSysEx::TMidiSysEx(platform::audio::MidiOutput* Output, const std::vector<Byte>& Data)
    : FOutput(Output), FData(Data) {}

// Translates the device error to EMidiError, the type that SendSysExMessage catches.
void TMidiSysEx::Send() {
    try {
        FOutput->systemExclusive(FData);
    } catch (const platform::audio::MidiOutputError& Error) {
        throw EMidiError(String(Error.what()).substr(0, MaxErrorText));
    }
}

// ---------------------------------------------------------------------------------------

TMidiPlayer::TMidiPlayer() {
    Events = new TMidiEventList;
    SysExList = new ObjList::TObjectList;
    try {
        Handle = audioServices().openMidiOutput();
    } catch (const platform::audio::MidiOutputError& Error) {
        // The destructor does not run for a constructor that throws, so both lists are deleted by
        // hand here and in the handler below.
        delete Events;
        delete SysExList;
        throw EMidiError(String(Error.what()).substr(0, MaxErrorText));
    } catch (const std::bad_alloc&) {
        delete Events;
        delete SysExList;
        throw EOutOfMemory(SOutOfMemory);
    }
    // ComputeEffectiveTempo divides by TempoPercent, so the settings come before the call.
    Balance = 50;
    Volume = 100;
    TempoPercent = 100;
    TimerPeriod = std::max<Cardinal>(1, audioServices().minimumTimerPeriod());
    TickMicroseconds = TimerPeriod * 1000;
    ComputeEffectiveTempo();
    // Started last: the first tick may come on another thread before this constructor returns.
    Timer =
        audioServices().startTimer(std::chrono::milliseconds(TimerPeriod), [this] { TimerTick(); });
}

TMidiPlayer::~TMidiPlayer() {
    Stop();
    // Release a sequencer waiting on the main thread before waiting for the sequencer.
    Window.close();
    // Ticks use the device and the lists, so the timer ends before either is released.
    Timer.reset();
    try {
        Handle->reset();
        Handle->close();
    } catch (const platform::audio::MidiOutputError&) {
        // The device is going away anyway.
    }
    delete Events;
    delete SysExList;
}

// Callers hold Lock, which keeps the messages of the timer thread and those of the setters from
// mixing.
void TMidiPlayer::SendShort(Cardinal Message) {
    try {
        Handle->shortMessage(Message);
    } catch (const platform::audio::MidiOutputError& Error) {
        throw EMidiError(String(Error.what()).substr(0, MaxErrorText));
    }
}

void TMidiPlayer::ClearSong() {
    // Stop takes and releases Lock by itself, so it comes before the guard. Once it returns, the
    // sequencer no longer walks the lists that are emptied below.
    Stop();
    std::lock_guard Guard(Lock);
    Events->Clear();
    SysExList->Clear();
    LastEventTime = 0;
    LoopIndex = 0;
    LoopTime = 0;
    FileName.clear();
}

void TMidiPlayer::LoadFromFile(const String& FileName) {
    // Cleared before the file is opened, so a failed open leaves an empty player and not the
    // previous song.
    ClearSong();
    TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(Stream, FileName);
}

// Works in two phases: the tracks are read into memory without Lock, then merged into Events while
// it is held. A failure in either phase leaves no events behind.
void TMidiPlayer::LoadFromStream(TStream& Stream, const String& FileName) {
    ClearSong();

    Byte Header[8];
    if (Stream.Read(Header, 8) != 8 || std::memcmp(Header, "MThd", 4) != 0 ||
        bigEndian(Header + 4, 4) != 6) {
        invalidFile();
    }
    Byte Info[6];
    if (Stream.Read(Info, 6) != 6) {
        invalidFile();
    }
    // The two bytes before this, the file format, have no influence: the tracks are merged in the
    // same way for each format.
    const Word Tracks = static_cast<Word>(bigEndian(Info + 2, 2));
    const Word NewDivision = static_cast<Word>(bigEndian(Info + 4, 2));
    std::vector<TrackReader> Table(Tracks);
    for (auto& Track : Table) {
        Byte Chunk[8];
        if (Stream.Read(Chunk, 8) != 8 || std::memcmp(Chunk, "MTrk", 4) != 0) {
            invalidFile();
        }
        const Cardinal Length = bigEndian(Chunk + 4, 4);
        // Comes before the resize, so the buffer is no larger than what the stream still holds.
        if (Length > Stream.Size() - Stream.Position()) {
            invalidFile(); // a track longer than the file
        }
        Track.Bytes.resize(Length);
        Stream.ReadBuffer(Track.Bytes.data(), Length);
        if (Track.Remaining() > 0) {
            // The first delta time gives the track its place in the merge.
            Track.NextTime = Track.ReadVariableLength();
        }
    }

    std::lock_guard Guard(Lock);
    Division = NewDivision;
    TrackCount = Tracks;
    // Ticks per quarter note times microseconds per timer tick. Divided by the tempo it gives song
    // ticks per timer tick: 96 * 1000 / 500000 = 0.192.
    TicksFactor = static_cast<Cardinal>(Division) * TickMicroseconds;
    // The reset must be entry 0, because Sequence sends index 0 as its first stage and
    // SendSysExMessage treats that index as the start signal.
    SysExList->Add(new TMidiSysEx(Handle.get(), GeneralMidiReset));
    for (Byte Channel = 0; Channel < 16; ++Channel) {
        // Controller 121 resets the controllers of the channel.
        SendShort(platform::audio::packShortMessage(0xB0 | Channel, 121, 0));
    }

    try {
        // The tracks with bytes left, the one whose next event comes first on top and the
        // lower track number first on equal times; a file of many tracks stays fast.
        using Pending = std::pair<Cardinal, std::size_t>; // next time, track number
        std::priority_queue<Pending, std::vector<Pending>, std::greater<>> Queue;
        for (std::size_t i = 0; i < Table.size(); ++i) {
            if (Table[i].Remaining() > 0) {
                Queue.emplace(Table[i].NextTime, i);
            }
        }
        // The first event, walking back from the last one appended, whose time is at or
        // after that event's time: where a loop point there starts. Events come in time
        // order, so it moves only when the time grows; only a time that wrapped past 2^32
        // ticks needs the walk.
        Integer FirstAtLastTime = 0;
        while (!Queue.empty()) {
            const std::size_t Number = Queue.top().second;
            Queue.pop();
            TrackReader& Next = Table[Number];
            // Checked before the event is read, since Add would delete it and leave Event
            // dangling.
            if (Events->Count() >= TMidiEventList::Capacity) {
                invalidFile();
            }
            TMidiEvent* Event = ReadEvent(Next);
            const TMidiEvent* Last = Events->Items(Events->Count() - 1);
            if (Last == nullptr || Last->Time < Event->Time) {
                // With events at ticks 0, 96 and 96, this becomes 1 at the second event and stays
                // 1 for the third.
                FirstAtLastTime = Events->Count();
            } else if (Last->Time > Event->Time) {
                FirstAtLastTime = Events->Count();
                while (FirstAtLastTime > 0 &&
                       Events->Items(FirstAtLastTime - 1)->Time >= Event->Time) {
                    --FirstAtLastTime;
                }
            }
            Events->Add(Event);
            if (Next.Remaining() > 0) {
                // The track goes back with the time of its next event; one that is used up stays
                // out, which ends the loop.
                Queue.emplace(Next.NextTime, Number);
            }
            // Controller 111 marks the loop point, and a later one replaces an earlier one.
            // LoopIndex is the first event at that time, so notes that share the tick are repeated
            // too.
            if ((Event->Message & 0xF0) == 0xB0 && (Event->Message >> 8 & 0xFF) == 111) {
                LoopTime = Event->Time;
                LoopIndex = static_cast<Cardinal>(FirstAtLastTime);
            }
            if (!Event->Data.empty() && Event->Data[0] == 0xF0) {
                // The event keeps the index of its message in SysExList. The song's own messages
                // start at 1, after the reset.
                Event->SysExIndex =
                    static_cast<Word>(SysExList->Add(new TMidiSysEx(Handle.get(), Event->Data)));
            }
        }
        if (Events->Count() == 0) {
            invalidFile();
        }
    } catch (...) {
        // Whatever went wrong, a half-merged song is discarded and reported as an invalid file.
        Events->Clear();
        SysExList->Clear();
        LoopTime = 0;
        LoopIndex = 0;
        throw EInvalidMidiFile(SInvalidMidiFile);
    }
    // Sequence compares this with LoopTime to decide whether the song repeats or ends.
    LastEventTime = Events->Items(Events->Count() - 1)->Time;
    this->FileName = FileName;
}

// Scales the tempo by TempoPercent and splits it into a 16-bit quotient and a divisor whose
// product is what Sequence divides by. 200 percent halves the microseconds per quarter note and so
// doubles the speed.
void TMidiPlayer::ComputeEffectiveTempo() {
    const Cardinal E = static_cast<Cardinal>(static_cast<uint64_t>(Tempo) * 100 /
                                             static_cast<Cardinal>(TempoPercent));
    Cardinal BestRemainder = 65535;
    Cardinal Best = 0;
    for (Cardinal D = 1; D <= 128; ++D) {
        // Looks for the smallest remainder; the strict comparison keeps the lowest divisor on a
        // tie. For 500000, divisors 1 to 7 leave quotients above 65535, and 8 gives 62500 with no
        // remainder.
        if (E / D < 65536 && E % D < BestRemainder) {
            BestRemainder = E % D;
            Best = D;
        }
    }
    if (Best != 0) {
        TempoQuotient = static_cast<Word>(E / Best);
        TempoDivisor = static_cast<Word>(Best);
    } else {
        // Reached when even 128 leaves the quotient too large, from 8388608 upwards. A tempo of
        // 500000 at 5 percent is 10000000, giving 9765 * 1024 = 9999360, slightly faster than
        // asked.
        TempoQuotient = static_cast<Word>(E / 1024);
        TempoDivisor = 1024;
    }
    EffectiveTempo = static_cast<Cardinal>(TempoQuotient) * TempoDivisor;
    // A tempo of 0 microseconds leaves nothing to divide by: play as fast as possible.
    if (EffectiveTempo == 0) {
        EffectiveTempo = 1;
    }
}

// Starts the song from its beginning and sets balance, volume, tempo percentage and fade back to
// their defaults, so a caller's own settings must follow this call. With no song loaded the player
// stays stopped.
void TMidiPlayer::Play() {
    Stop();
    std::lock_guard Guard(Lock);
    if (Events->Count() == 0) {
        return;
    }
    CurrentIndex = 0;
    CurrentTick = 0;
    TickRemainder = 0;
    Balance = 50;
    Volume = 100;
    TempoPercent = 100;
    FadingIn = false;
    FadingOut = false;
    FadeDuration = 0;
    FadeLevel = 100;
    // Sends Sequence through its start-up stages again.
    ResetSent = GMReady = BendRangeSent = VolumesSent = PansSent = false;
    // The MIDI default of 120 quarter notes a minute, used when the song has no tempo event.
    // Otherwise the first one counts from the start, wherever it stands.
    Tempo = 500000;
    for (Integer i = 0; i < Events->Count(); ++i) {
        const TMidiEvent* Event = Events->Items(i);
        if (Event->Data.size() >= 2 && Event->Data[0] == 0xFF && Event->Data[1] == 0x51) {
            Tempo = Event->Tempo;
            break;
        }
    }
    ComputeEffectiveTempo();
    // Skips leading silence by starting half a quarter note before the first note, loop point or
    // system-exclusive message. With Division 96 and a first note at 384, play starts at tick 336;
    // a note at 20 gives -28 and so 0. Earlier events are already due then and are still sent.
    for (Integer i = 0; i < Events->Count(); ++i) {
        const TMidiEvent* Event = Events->Items(i);
        const Cardinal Status = Event->Message & 0xF0;
        const bool NoteOn = Status == 0x90;
        const bool LoopPoint = Status == 0xB0 && (Event->Message >> 8 & 0xFF) == 111;
        const bool SysEx = !Event->Data.empty() && Event->Data[0] == 0xF0;
        if (NoteOn || LoopPoint || SysEx) {
            // 16-bit signed arithmetic: a value above 32,767 wraps, and the start falls back.
            const auto Start = static_cast<int16_t>(Event->Time - Division / 2);
            CurrentTick = static_cast<Cardinal>(std::max<int16_t>(0, Start));
            break;
        }
    }
    // Full-scale values to work from until the song sends its own volume and pan controllers; 64
    // is the centre.
    ChannelVolume.fill(100);
    ChannelPan.fill(64);
    ++PlayGeneration;
    Playing = true;
    StartTime = now();
}

void TMidiPlayer::Stop() {
    std::lock_guard Guard(Lock);
    StopLocked();
}

// The caller holds Lock. When nothing is playing it sends no messages and leaves PlayGeneration as
// it is.
void TMidiPlayer::StopLocked() {
    if (!Playing) {
        return;
    }
    // Cleared before the messages go out, so a device error still leaves the player stopped.
    Playing = false;
    ++PlayGeneration;
    for (Byte Channel = 0; Channel < 16; ++Channel) {
        // Controller 64 releases the sustain pedal before 123 ends the notes, since a held pedal
        // would let them ring on.
        SendShort(platform::audio::packShortMessage(0xB0 | Channel, 64, 0));
        SendShort(platform::audio::packShortMessage(0xB0 | Channel, 123, 0));
    }
}

// Advances a running fade, then sends each channel's volume. The caller holds Lock.
void TMidiPlayer::SendVolumes(Cardinal Now) {
    if (FadingIn || FadingOut) {
        const Integer Term =
            MulDiv(static_cast<Integer>(Now - FadeStartTime), 100, std::max(FadeDuration, 1));
        if (FadingIn) {
            // A fade moves 100 points in FadeDuration, from whatever level it started at. A
            // fade-out of 2000 ms from level 80 stands at 55 after 500 ms and is silent after 1600
            // ms.
            const Integer Level = FadeStartLevel + Term;
            FadeLevel = static_cast<Word>(std::clamp(Level, 0, 100));
            if (Level >= 100) {
                FadingIn = false;
            }
        } else {
            const Integer Level = FadeStartLevel - Term;
            FadeLevel = static_cast<Word>(std::clamp(Level, 0, 100));
            if (Level <= 0) {
                FadingOut = false;
            }
        }
    }
    for (Byte Channel = 0; Channel < 16; ++Channel) {
        // Channel volume 100 with Volume 50 and fade level 50 gives 50, then 25.
        const Integer Value = MulDiv(MulDiv(ChannelVolume[Channel], Volume, 100), FadeLevel, 100);
        SendShort(platform::audio::packShortMessage(0xB0 | Channel, 7, clampData(Value)));
    }
    // Sequence spaces the fade steps by this time.
    LastVolumeTime = Now;
}

void TMidiPlayer::SendPans() {
    for (Byte Channel = 0; Channel < 16; ++Channel) {
        // Balance 50 leaves the song's pan unchanged and each point moves it by 2: pan 64 becomes
        // 84 at balance 60. At balance 0 it is -36, clamped to 0.
        const Integer Value = ChannelPan[Channel] + Balance * 2 - 100;
        SendShort(platform::audio::packShortMessage(0xB0 | Channel, 10, clampData(Value)));
    }
}

void TMidiPlayer::TimerTick() {
    try {
        Sequence();
    } catch (const std::exception& Error) {
        // Nothing on the timer's thread may throw; a failing device plays nothing.
        (void)Error;
    }
}

// Runs one start-up stage per tick at most: the reset, the wait for GMReady, then bend range,
// volumes and pans at 100, 120 and 130 ms, and events from 140 ms. SendSysExMessage moves
// StartTime once the reset has been handled, so the later stages are timed from then.
void TMidiPlayer::Sequence() {
    Integer SysExToSend = -1;
    Cardinal Generation = 0;
    {
        // Held for this block and released before Window.send below: SendSysExMessage takes Lock
        // on the main thread, and a sequencer waiting there with it held would deadlock.
        std::lock_guard Guard(Lock);
        if (!Playing) {
            return;
        }
        const Cardinal Now = now();
        if (!ResetSent) {
            if (!reached(Now, StartTime + 50)) {
                return;
            }
            ResetSent = true;
            SysExToSend = 0;
            Generation = PlayGeneration;
        } else if (!GMReady) {
            // The main thread has not handled the reset yet.
            return;
        } else if (!BendRangeSent) {
            if (reached(Now, StartTime + 100)) {
                for (Byte Channel = 0; Channel < 16; ++Channel) {
                    const Byte Status = 0xB0 | Channel;
                    // Controllers 101 and 100 at zero select the pitch bend range; 6 and 38 then
                    // set it to 2 semitones and 0 cents.
                    SendShort(platform::audio::packShortMessage(Status, 101, 0));
                    SendShort(platform::audio::packShortMessage(Status, 100, 0));
                    SendShort(platform::audio::packShortMessage(Status, 6, 2));
                    SendShort(platform::audio::packShortMessage(Status, 38, 0));
                }
                // Set after the sends, so a device error makes the next tick repeat the stage.
                BendRangeSent = true;
            }
            return;
        } else if (!VolumesSent) {
            if (reached(Now, StartTime + 120)) {
                SendVolumes(Now);
                VolumesSent = true;
            }
            return;
        } else if (!PansSent) {
            if (reached(Now, StartTime + 130)) {
                SendPans();
                PansSent = true;
            }
            return;
        } else {
            if (!reached(Now, StartTime + 140)) {
                return;
            }
            // The remainder carries the fraction of a tick. With 96000 added per timer tick and a
            // tempo of 500000, the sixth timer tick reaches 576000, which advances the song by one
            // tick and keeps 76000.
            const Cardinal A = TicksFactor + TickRemainder;
            CurrentTick += static_cast<Word>(A / EffectiveTempo);
            TickRemainder = A % EffectiveTempo;
            // Fade steps go out about 100 ms apart, since each one costs 16 messages.
            if ((FadingIn || FadingOut) && reached(Now, LastVolumeTime + 100)) {
                SendVolumes(Now);
            }
            bool Wrapped = false;
            for (;;) {
                if (CurrentIndex >= static_cast<Cardinal>(Events->Count())) {
                    // A song whose loop point lies at or after its last event has ended.
                    // Wrapping once per tick keeps a loop of events that all lie at the
                    // loop point's time from spinning.
                    if (LoopTime >= LastEventTime || Wrapped) {
                        return;
                    }
                    Wrapped = true;
                    // Without a loop controller, LoopIndex and LoopTime are 0 and the song repeats
                    // from its first event. The clock jumps to the time of the loop's first event,
                    // which makes it due at once.
                    CurrentIndex = LoopIndex;
                    CurrentTick = Events->Items(static_cast<Integer>(LoopIndex))->Time;
                    TickRemainder = 0;
                }
                const TMidiEvent* Event = Events->Items(static_cast<Integer>(CurrentIndex));
                // The list is in time order, so the first event that is not due ends the tick.
                if (CurrentTick < Event->Time) {
                    return;
                }
                // Advanced before sending: an event the device refuses is skipped and not tried
                // again on the next tick.
                ++CurrentIndex;
                if (Event->Message != 0) {
                    Cardinal Message = Event->Message;
                    const Cardinal Channel = Message & 0x0F;
                    const Integer Value = static_cast<Integer>(Message >> 16 & 0xFF);
                    if ((Message & 0xF0) == 0xB0 && (Message >> 8 & 0xFF) == 7) {
                        // The song's own value is stored unscaled, so SendVolumes can apply a
                        // later volume or fade to it. The message itself goes out scaled: 100 at
                        // Volume 50 and fade level 50 is sent as 25.
                        ChannelVolume[Channel] = static_cast<Word>(Value);
                        Message =
                            (Message & 0xFFFF) |
                            static_cast<Cardinal>(clampData(Value * Volume / 100 * FadeLevel / 100))
                                << 16;
                    } else if ((Message & 0xF0) == 0xB0 && (Message >> 8 & 0xFF) == 10) {
                        // Stored without the balance for the same reason, so SendPans can shift it
                        // anew.
                        ChannelPan[Channel] = static_cast<Word>(Value);
                        Message = (Message & 0xFFFF) |
                                  static_cast<Cardinal>(clampData(Value + Balance * 2 - 100)) << 16;
                    }
                    SendShort(Message);
                } else if (Event->Data.size() >= 2 && Event->Data[0] == 0xFF) {
                    if (Event->Data[1] == 0x51) {
                        const Cardinal NewTempo = Event->Tempo;
                        const Cardinal Current = PlayGeneration;
                        // Posted without waiting, so events of this tick may still run at the old
                        // tempo. The generation lets ApplyTempo drop it after a stop.
                        Window.post([this, NewTempo, Current] { ApplyTempo(NewTempo, Current); });
                    }
                } else if (!Event->Data.empty() && Event->Data[0] == 0xF0) {
                    // One system-exclusive message a tick, sent from the main thread.
                    SysExToSend = Event->SysExIndex;
                    Generation = PlayGeneration;
                    // Leaves the loop so that Lock is released before the message is sent; other
                    // due events wait for the next tick.
                    break;
                }
                // Other system messages (0xF1 to 0xFE) carry nothing to play.
            }
        }
    }
    if (SysExToSend >= 0) {
        const auto Index = static_cast<Word>(SysExToSend);
        Window.send([this, Index, Generation] { SendSysExMessage(Index, Generation); });
    }
}

void TMidiPlayer::SendSysExMessage(Word Index, Cardinal Generation) {
    std::lock_guard Guard(Lock);
    // Work for a play that has been stopped since, or for a song replaced since, is dropped.
    if (Generation != PlayGeneration || Index >= SysExList->Count()) {
        return;
    }
    try {
        static_cast<TMidiSysEx*>(SysExList->Items(Index))->Send();
    } catch (const EMidiError&) {
        // A window procedure has no caller to report to; the message is lost.
    }
    // Also done when sending the reset failed, or the song would wait for GMReady forever. With
    // StartTime 50 ms in the past, the bend range follows about 50 ms from now and the events
    // after 90 ms.
    if (Index == 0) {
        GMReady = true;
        StartTime = now() - 50;
    }
}

void TMidiPlayer::ApplyTempo(Cardinal NewTempo, Cardinal Generation) {
    std::lock_guard Guard(Lock);
    // A tempo of a play that has been stopped since would change the next song's speed.
    if (Generation != PlayGeneration) {
        return;
    }
    // Stores the song's tempo without the percentage, which ComputeEffectiveTempo applies afresh
    // each time.
    Tempo = NewTempo;
    ComputeEffectiveTempo();
}

void TMidiPlayer::FadeIn(Integer Milliseconds) {
    std::lock_guard Guard(Lock);
    FadingIn = true;
    FadingOut = false;
    FadeDuration = Milliseconds;
    // Starts from silence even when another fade has left the level higher.
    FadeLevel = 0;
    FadeStartLevel = 0;
    FadeStartTime = now();
    if (Milliseconds <= 0) {
        FadingIn = false;
        FadeLevel = 100;
    }
    // Before the volume stage of the start-up nothing is sent; that stage then uses the new level.
    if (VolumesSent) {
        SendVolumes(now());
    }
}

void TMidiPlayer::FadeOut(Integer Milliseconds) {
    std::lock_guard Guard(Lock);
    FadingIn = false;
    FadingOut = true;
    FadeDuration = Milliseconds;
    // Starts at the present level, so a fade-in interrupted at 40 falls from 40 without a jump.
    FadeStartLevel = FadeLevel;
    FadeStartTime = now();
    if (Milliseconds <= 0) {
        FadingOut = false;
        FadeLevel = 0;
    }
    if (VolumesSent) {
        SendVolumes(now());
    }
}

void TMidiPlayer::SetBalance(Integer Value) {
    std::lock_guard Guard(Lock);
    Balance = std::clamp(Value, 0, 100);
    // Earlier than the pan stage the value is just stored, and that stage sends it.
    if (PansSent) {
        SendPans();
    }
}

void TMidiPlayer::SetVolume(Integer Value) {
    std::lock_guard Guard(Lock);
    Volume = std::clamp(Value, 0, 100);
    if (VolumesSent) {
        SendVolumes(now());
    }
}

void TMidiPlayer::SetTempo(Integer Value) {
    std::lock_guard Guard(Lock);
    // The lower bound of 1 keeps the division in ComputeEffectiveTempo valid.
    TempoPercent = std::clamp(Value, 1, 10000);
    const Cardinal Current = Tempo;
    const Cardinal Generation = PlayGeneration;
    // Reapplies the current tempo so that the new percentage takes effect. If a stop or a new play
    // comes first, the generation differs and the call does nothing.
    Window.post([this, Current, Generation] { ApplyTempo(Current, Generation); });
}
