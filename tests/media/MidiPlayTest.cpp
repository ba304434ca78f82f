/*
 * Tests TMidiPlayer by loading MIDI files, mostly built byte by byte, and checking the parsed
 * events or the messages that reach a recording output. In the fixture, write() stores a file,
 * play() notes the clock and the recorder's size, and services.advance() moves time on;
 * shortsSince() and timesOf() then give send times relative to that play(). Expected times are
 * therefore exact milliseconds. The last test swaps the recorder for the synthesizer and measures
 * the rendered sound instead.
 */
#include "media/MidiPlay.h"

#include "ManualAudioServices.h"
#include "MidiFileBuilder.h"
#include "ScratchFolder.h"
#include "platform/audio/SynthMidiOutput.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using platform::audio::packShortMessage;
using platform::audio::RecordedMidiMessage;
using testing_support::runTool;
using testing_support::ScratchFolder;
using testing_support::writeFileBytes;
using Kind = RecordedMidiMessage::Kind;

// Control change status for channel 0; OR-ing in a channel from 0 to 15 gives that channel's
// status byte.
constexpr std::uint8_t cc = 0xB0;

class MidiPlayTest : public testing::Test {
protected:
    // With the default name a second call replaces the first file, so a test that needs two files
    // at once must pass a name.
    String write(const Bytes& bytes, const char* name = "song.mid") {
        const String path = folder.file(name);
        writeFileBytes(path, bytes);
        return path;
    }

    /** Recorded short messages from `from` on, as (time since Play, message). */
    std::vector<std::pair<std::uint32_t, std::uint32_t>> shortsSince(std::size_t from) const {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
        const auto messages = services.recorder->messages();
        for (std::size_t i = from; i < messages.size(); ++i) {
            if (messages[i].kind == Kind::Short) {
                // Times count from the latest play(), even when `from` was taken later, so a test
                // that measures from another moment has to subtract its own offset.
                out.emplace_back(messages[i].time - playedAt, messages[i].message);
            }
        }
        return out;
    }

    /** Plays and answers the index of the first message recorded after Play. */
    std::size_t play(TMidiPlayer& player) {
        // Index and clock are read before Play() so that messages sent during the call itself are
        // included, at time 0.
        const std::size_t from = services.recorder->size();
        playedAt = services.now();
        player.Play();
        return from;
    }

    /** Times (since Play) at which the message went out. */
    std::vector<std::uint32_t> timesOf(std::size_t from, std::uint32_t message) const {
        std::vector<std::uint32_t> times;
        for (const auto& [time, sent] : shortsSince(from)) {
            if (sent == message) {
                times.push_back(time);
            }
        }
        return times;
    }

    ScratchFolder folder;
    // The players are locals of the test bodies, so they are destroyed, and close their output,
    // while these services are still installed.
    ManualAudioServices services;
    std::uint32_t playedAt = 0;
};

// A one-track song: a note at tick 0 and one at tick 480 (a quarter note at 120 beats a
// minute, 500 ms), then the end.
Bytes twoNotes(std::uint16_t division = 480) {
    TrackBuilder track;
    track.event(0, {0x90, 60, 100}).event(480, {0x80, 60, 0}).event(0, {0x90, 62, 100});
    // The second note ends at tick 960, so one pass lasts 1000 ms at the default tempo; the loop
    // test relies on that length.
    track.event(480, {0x80, 62, 0}).end();
    return midiFile(0, division, {track});
}

TEST_F(MidiPlayTest, ReadsAFileMadeByAbcMidiInTimeOrder) {
    const char* abc =
        "X:1\nT:Test\nM:4/4\nL:1/8\nQ:1/4=120\nK:C\nV:1\nCDEF GABc|[Q:1/4=60] cBAG FEDC|\n"
        "V:2\nC,4 G,4|C,4 G,4|\n";
    writeFileBytes(folder.file("song.abc"), Bytes(abc, abc + std::strlen(abc)));
    // Needs the abc2midi tool on the machine that runs the test.
    runTool({"abc2midi", folder.file("song.abc"), "-o", folder.file("song.mid")});

    TMidiPlayer player;
    player.LoadFromFile(folder.file("song.mid"));
    EXPECT_EQ(player.FileName, folder.file("song.mid"));
    EXPECT_EQ(player.Division, 480);
    EXPECT_EQ(player.TrackCount, 3);
    const TMidiEventList& events = *player.Events;
    // Twenty notes give at least 40 on and off events, and the tempo events come on top. The
    // assertion stops the test here if the list is too short for the checks below.
    ASSERT_GT(events.Count(), 40);
    int notesOn = 0;
    std::vector<Cardinal> tempos;
    for (Integer i = 0; i < events.Count(); ++i) {
        const TMidiEvent* event = events.Items(i);
        if (i > 0) {
            EXPECT_GE(event->Time, events.Items(i - 1)->Time) << i;
        }
        // The status sits in the low byte and the velocity from bit 16 up. A note-on with velocity
        // 0 is a note-off by the MIDI standard, so it is not counted.
        notesOn += (event->Message & 0xF0) == 0x90 && (event->Message >> 16) != 0;
        if (event->Data.size() >= 2 && event->Data[0] == 0xFF && event->Data[1] == 0x51) {
            tempos.push_back(event->Tempo);
            // Five bytes are 0xFF, 0x51 and the three tempo bytes; the length byte from the file
            // is not kept.
            EXPECT_EQ(event->DataLength, 5u);
        }
    }
    // The first voice has two bars of eight eighth notes, the second has four half notes.
    EXPECT_EQ(notesOn, 16 + 4);
    EXPECT_EQ(tempos, (std::vector<Cardinal>{500000, 1000000}));
    EXPECT_EQ(player.LastEventTime, events.Items(events.Count() - 1)->Time);
    // Two bars of four beats at 480 ticks each make 3840.
    EXPECT_GT(player.LastEventTime, 3840u);  // after the last note of the second bar
    EXPECT_EQ(player.SysExList->Count(), 1); // the General MIDI reset
    // Asking for the item one past the end answers null instead of raising.
    EXPECT_EQ(player.Events->Items(player.Events->Count()), nullptr);
}

TEST_F(MidiPlayTest, LoadingResetsEveryControllerOnEveryChannel) {
    TMidiPlayer player;
    player.LoadFromFile(write(twoNotes()));
    std::vector<std::uint32_t> expected;
    for (std::uint8_t channel = 0; channel < 16; ++channel) {
        expected.push_back(packShortMessage(cc | channel, 121, 0));
    }
    std::vector<std::uint32_t> sent;
    // Messages of any kind are compared, so the test also fails if opening the device or loading
    // sends something besides these sixteen.
    for (const auto& message : services.recorder->messages()) {
        sent.push_back(message.message);
    }
    EXPECT_EQ(sent, expected);
}

TEST_F(MidiPlayTest, BadFilesRaiseAndLeaveAnEmptySong) {
    auto header = [](std::uint32_t length) {
        Bytes out = {'M', 'T', 'h', 'd'};
        appendBigEndian(out, length, 4);
        // Format 0, one track, division 0x01E0, which is 480. With length 6 the header is valid
        // and the file simply ends where the track should start.
        append(out, {0, 0, 0, 1, 0x01, 0xE0});
        return out;
    };
    Bytes longHeader = header(7);
    longHeader.push_back(0);
    Bytes trackTooLong = twoNotes();
    // The header takes 14 bytes and "MTrk" four more, so the big-endian chunk length fills bytes
    // 18 to 21. Adding 1 claims one byte more than the file has.
    trackTooLong[21] += 1; // the chunk length's low byte
    const Bytes good = twoNotes();
    const Bytes cutHeader(good.begin(), good.begin() + 10);
    Bytes wrongChunk = twoNotes();
    wrongChunk[14] = 'X';
    TrackBuilder noStatus;
    // Both 60 and 100 are below 0x80, so they are data bytes with no earlier status to apply to.
    noStatus.event(0, {60, 100}).end();
    TrackBuilder endless;
    // After one good note the delta time begins, and each of its five bytes has the continuation
    // bit set.
    endless.data = {0x00, 0x90, 60, 100, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    TrackBuilder cut;
    cut.event(0, {0x90, 60});
    TrackBuilder tempoOfFour;
    tempoOfFour.event(0, {0xFF, 0x51, 0x04, 1, 2, 3, 4}).end();
    TrackBuilder longMeta;
    // The event announces 0x7F, or 127, bytes of text and the track holds one.
    longMeta.event(0, {0xFF, 0x01, 0x7F, 'a'});
    TrackBuilder empty;
    TrackBuilder tooMany;
    // One event above the accepted 100,000, which places the failure exactly at the limit.
    for (int i = 0; i < 100001; ++i) {
        tooMany.event(0, {0xC0, 0});
    }

    const std::pair<const char*, Bytes> rows[] = {
        {"not a MIDI file", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"header shorter than 8 bytes", {'M', 'T', 'h', 'd', 0, 0}},
        {"header length 7", longHeader},
        {"header length 5", header(5)},
        {"header cut short", cutHeader},
        {"a track missing", header(6)},
        {"not MTrk", wrongChunk},
        {"track longer than the file", trackTooLong},
        {"running status without a status", midiFile(0, 480, {noStatus})},
        {"variable-length number that never ends", midiFile(0, 480, {endless})},
        {"event cut by the end of the track", midiFile(0, 480, {cut})},
        {"tempo of four bytes", midiFile(0, 480, {tempoOfFour})},
        {"meta event longer than its track", midiFile(0, 480, {longMeta})},
        {"no events at all", midiFile(0, 480, {empty})},
        {"more than 100,000 events", midiFile(0, 480, {tooMany})},
    };
    TMidiPlayer player;
    for (const auto& [name, bytes] : rows) {
        SCOPED_TRACE(name);
        // A good song is loaded before each bad one, so the empty lists and file name below show
        // that the failed load cleared the earlier song.
        player.LoadFromFile(write(twoNotes(), "good.mid"));
        ASSERT_GT(player.Events->Count(), 0);
        try {
            player.LoadFromFile(write(bytes));
            ADD_FAILURE() << "no exception";
        } catch (const EInvalidMidiFile& error) {
            EXPECT_STREQ(error.what(), "Invalid MIDI File");
        }
        EXPECT_EQ(player.Events->Count(), 0);
        EXPECT_EQ(player.SysExList->Count(), 0);
        EXPECT_EQ(player.FileName, "");
        // Play() on the empty song must return without starting, not raise.
        player.Play();
        EXPECT_FALSE(player.Playing);
    }
    EXPECT_THROW(player.LoadFromFile(folder.file("missing.mid")), EFOpenError);
}

TEST_F(MidiPlayTest, ReadsRunningStatusMetaAndSystemExclusiveEvents) {
    TrackBuilder track;
    track.event(0, {0xF0, 0x05, 0x41, 0x10, 0x42, 0x12, 0xF7});       // system exclusive
    // The second event has no status byte and takes 0x90 from the one before it. The text event
    // that follows must not clear that status, as {64, 80} depends on it too.
    track.event(0, {0x90, 60, 100}).event(10, {62, 90});              // running status
    track.event(0, {0xFF, 0x01, 0x02, 'h', 'i'});                     // meta keeps it
    track.event(5, {64, 80}).event(0, {0xC1, 5}).event(0, {0xD1, 9}); // one data byte
    track.event(0, {0xE1, 0x00, 0x40}).end();
    TMidiPlayer player;
    player.LoadFromFile(write(midiFile(0, 96, {track})));
    const auto& events = *player.Events;
    ASSERT_EQ(events.Count(), 9);
    EXPECT_EQ(events.Items(0)->Message, 0u);
    // The length byte 0x05 is dropped while the leading 0xF0 is kept, so the data can be sent as
    // it stands.
    EXPECT_EQ(events.Items(0)->Data, (std::vector<Byte>{0xF0, 0x41, 0x10, 0x42, 0x12, 0xF7}));
    // Index 0 belongs to the General MIDI reset, so the file's own system-exclusive data starts at
    // 1.
    EXPECT_EQ(events.Items(0)->SysExIndex, 1);
    EXPECT_EQ(player.SysExList->Count(), 2);
    EXPECT_EQ(events.Items(2)->Message, packShortMessage(0x90, 62, 90));
    EXPECT_EQ(events.Items(2)->Time, 10u);
    EXPECT_EQ(events.Items(3)->Data, (std::vector<Byte>{0xFF, 0x01, 'h', 'i'}));
    EXPECT_EQ(events.Items(4)->Message, packShortMessage(0x90, 64, 80));
    EXPECT_EQ(events.Items(4)->Time, 15u);
    // Program change and channel pressure carry one data byte; the second is packed as 0. Reading
    // two would swallow the next event's delta time.
    EXPECT_EQ(events.Items(5)->Message, packShortMessage(0xC1, 5, 0));
    EXPECT_EQ(events.Items(6)->Message, packShortMessage(0xD1, 9, 0));
    EXPECT_EQ(events.Items(7)->Message, packShortMessage(0xE1, 0x00, 0x40));
}

TEST_F(MidiPlayTest, TracksMergeByTimeAndEqualTimesGoInTrackOrder) {
    TrackBuilder first;
    first.event(10, {0x90, 1, 1}).event(10, {0x90, 3, 1}).end();
    TrackBuilder second;
    // The ticks are 10, 15 and 115 here, against 10, 20 and 20 in the first track. At tick 10 the
    // first track goes first, which gives 1, 2, 4, 3, and the last event is this track's end at
    // 115.
    second.event(10, {0x91, 2, 1}).event(5, {0x91, 4, 1}).end(100);
    TMidiPlayer player;
    player.LoadFromFile(write(midiFile(2, 96, {first, second})));
    std::vector<std::uint8_t> order;
    for (Integer i = 0; i < player.Events->Count(); ++i) {
        // End-of-track events have message 0 and are left out of the order.
        if (player.Events->Items(i)->Message != 0) {
            order.push_back(static_cast<std::uint8_t>(player.Events->Items(i)->Message >> 8));
        }
    }
    EXPECT_EQ(order, (std::vector<std::uint8_t>{1, 2, 4, 3}));
    EXPECT_EQ(player.LastEventTime, 115u);
}

TEST_F(MidiPlayTest, TheLastLoopControllerInTimeOrderSetsTheLoopPoint) {
    TrackBuilder track;
    // The first loop controller falls at tick 100 and the second at 300; the later one must win.
    track.event(0, {0x90, 60, 100}).event(100, {0xB0, 111, 0}).event(0, {0x90, 61, 1});
    track.event(100, {0x90, 62, 1}).event(100, {0xB0, 111, 0}).event(50, {0x90, 63, 1}).end();
    TrackBuilder other;
    other.event(300, {0x91, 70, 1}).end();
    TMidiPlayer player;
    player.LoadFromFile(write(midiFile(1, 96, {track, other})));
    EXPECT_EQ(player.LoopTime, 300u);
    // The first event at or after tick 300: the controller itself, as its track comes
    // before the other track's note at the same tick.
    EXPECT_EQ(player.Events->Items(static_cast<Integer>(player.LoopIndex))->Message,
              packShortMessage(0xB0, 111, 0));
    EXPECT_EQ(player.Events->Items(static_cast<Integer>(player.LoopIndex) + 1)->Message,
              packShortMessage(0x91, 70, 1));
    EXPECT_EQ(player.Events->Items(static_cast<Integer>(player.LoopIndex) - 1)->Time, 200u);

    // A time that wraps past 2^32 ticks: the walk back passes every later time.
    TrackBuilder wrapped;
    // The events fall at 5, 0xFFFFFFF5 and, after the overflow, 0x15. Walking back from the
    // controller, 0xFFFFFFF5 is still at or above 0x15 and 5 is not, so the loop index stops at 1.
    wrapped.event(5, {0x90, 60, 1}).event(0xFFFFFFF0u, {0x90, 61, 1});
    wrapped.event(0x20, {0xB0, 111, 0}).end();
    player.LoadFromFile(write(midiFile(0, 96, {wrapped})));
    EXPECT_EQ(player.LoopTime, 0x15u);
    EXPECT_EQ(player.LoopIndex, 1u);
}

TEST_F(MidiPlayTest, EffectiveTempoSplitsIntoAQuotientAndADivisor) {
    struct Case {
        Cardinal tempo;
        Integer percent;
        Word quotient;
        Word divisor;
        Cardinal effective;
    };
    // The quotient has to fit in 16 bits. 500000 needs at least divisor 8, giving 62500, and
    // 600000 needs 10, as 9 would give 66666. For 1000003 no divisor in range is exact, and 101
    // leaves only 2 over. At 1 % the tempo is 50,000,000, which 1024 brings down to 48828 with the
    // remainder lost.
    const Case cases[] = {
        {500000, 100, 62500, 8, 500000},
        {500000, 200, 62500, 4, 250000},
        {500000, 0, 48828, 1024, 48828u * 1024}, // 0 % counts as 1 %; no divisor to 128 fits
        {500000, 10000, 5000, 1, 5000},
        {1000003, 100, 9901, 101, 1000001}, // the smallest remainder wins
        {600000, 100, 60000, 10, 600000},
        {0, 100, 0, 1, 1}, // a tempo of 0: as fast as it goes, never a division by 0
    };
    TMidiPlayer player;
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.tempo << " at " << row.percent << " %");
        TrackBuilder track;
        track.tempo(0, row.tempo).event(0, {0x90, 60, 1}).end(10);
        player.LoadFromFile(write(midiFile(0, 96, {track})));
        player.Play();
        // The percentage is set after Play(), which puts it back to 100.
        player.SetTempo(row.percent);
        // One step lets due timers and the main-thread queue run before the fields are read.
        services.advance(1);
        EXPECT_EQ(player.TempoPercent, std::max(row.percent, 1));
        EXPECT_EQ(player.TempoQuotient, row.quotient);
        EXPECT_EQ(player.TempoDivisor, row.divisor);
        EXPECT_EQ(player.EffectiveTempo, row.effective);
    }
}

TEST_F(MidiPlayTest, StartsAGeneralMidiDeviceInTimedStages) {
    TMidiPlayer player;
    player.LoadFromFile(write(twoNotes()));
    const std::size_t from = play(player);
    services.advance(700);

    const auto messages = services.recorder->messages();
    // The reset goes out at +50 ms, from the main thread.
    const auto reset =
        std::find_if(messages.begin() + static_cast<std::ptrdiff_t>(from), messages.end(),
                     [](const auto& m) { return m.kind == Kind::SystemExclusive; });
    ASSERT_NE(reset, messages.end());
    EXPECT_EQ(reset->time - playedAt, 50u);
    EXPECT_EQ(reset->data, (std::vector<std::uint8_t>{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
    for (std::uint8_t channel = 0; channel < 16; ++channel) {
        SCOPED_TRACE(static_cast<int>(channel));
        const std::uint8_t status = cc | channel;
        // Controllers 101 and 100 select registered parameter 0, the pitch bend range, and 6 and
        // 38 then set it to 2 semitones and 0 cents. Volume and pan follow in stages of their own.
        EXPECT_EQ(timesOf(from, packShortMessage(status, 101, 0)), std::vector<std::uint32_t>{100});
        EXPECT_EQ(timesOf(from, packShortMessage(status, 100, 0)), std::vector<std::uint32_t>{100});
        EXPECT_EQ(timesOf(from, packShortMessage(status, 6, 2)), std::vector<std::uint32_t>{100});
        EXPECT_EQ(timesOf(from, packShortMessage(status, 38, 0)), std::vector<std::uint32_t>{100});
        EXPECT_EQ(timesOf(from, packShortMessage(status, 7, 100)), std::vector<std::uint32_t>{120});
        EXPECT_EQ(timesOf(from, packShortMessage(status, 10, 64)), std::vector<std::uint32_t>{130});
    }
    // The song from +140 ms: 480 ticks at 0.96 ticks a millisecond take 500 ms.
    EXPECT_EQ(timesOf(from, packShortMessage(0x90, 60, 100)), std::vector<std::uint32_t>{140});
    // The millisecond at +140 already counts as the first of the 500, so the event falls at 139 +
    // 500 = 639. Other expected times in these tests follow the same sum.
    EXPECT_EQ(timesOf(from, packShortMessage(0x80, 60, 0)), std::vector<std::uint32_t>{639});
    EXPECT_EQ(timesOf(from, packShortMessage(0x90, 62, 100)), std::vector<std::uint32_t>{639});
}

TEST_F(MidiPlayTest, LeadingSilenceIsSkippedToHalfABeatBeforeTheFirstNote) {
    TrackBuilder track;
    track.event(0, {0xC0, 5}).event(4800, {0x90, 60, 100}).end(480);
    TMidiPlayer player;
    player.LoadFromFile(write(midiFile(0, 480, {track})));
    player.Play();
    // Half a beat is 240 ticks at division 480. The program change at tick 0 does not count as the
    // first note.
    EXPECT_EQ(player.CurrentTick, 4800u - 240u);

    TrackBuilder far;
    // 40000 is above 32767, the largest signed 16-bit value, so playback begins at tick 0 and not
    // at 39760.
    far.event(0, {0xC0, 5}).event(40000, {0x90, 60, 100}).end(480); // wraps in 16 bits
    player.LoadFromFile(write(midiFile(0, 480, {far})));
    player.Play();
    EXPECT_EQ(player.CurrentTick, 0u);
}

TEST_F(MidiPlayTest, TempoPercentAndTempoEventsChangeTheSpeed) {
    TMidiPlayer player;
    player.LoadFromFile(write(twoNotes()));
    std::size_t from = play(player);
    player.SetTempo(200);
    services.advance(500);
    // Twice as fast: 480 ticks at 1.92 ticks a millisecond.
    EXPECT_EQ(timesOf(from, packShortMessage(0x90, 62, 100)), std::vector<std::uint32_t>{389});

    // A tempo event in the song takes effect from its tick on.
    TrackBuilder track;
    // At 250000 microseconds a beat the 480 ticks take 250 ms, so the second note comes at 139 +
    // 250 = 389, as it did at 200 %.
    track.event(0, {0x90, 60, 100}).tempo(0, 250000).event(480, {0x90, 62, 100}).end(480);
    player.LoadFromFile(write(midiFile(0, 480, {track})));
    from = play(player);
    services.advance(500);
    EXPECT_EQ(timesOf(from, packShortMessage(0x90, 62, 100)), std::vector<std::uint32_t>{389});

    // A tempo still on its way to the main thread belongs to the song that sent it: the
    // next song keeps its own tempo.
    player.SetTempo(100);
    player.LoadFromFile(write(twoNotes()));
    from = play(player);
    services.advance(700);
    // Had the previous song's 250000 been applied late, the tempo would differ here and the second
    // note would come at 389.
    EXPECT_EQ(player.Tempo, 500000u);
    EXPECT_EQ(timesOf(from, packShortMessage(0x90, 62, 100)), std::vector<std::uint32_t>{639});
}

TEST_F(MidiPlayTest, VolumeFadeAndBalanceScaleTheSongsControllers) {
    TrackBuilder track;
    track.event(0, {0x90, 60, 100}).event(0, {0xB2, 7, 120}).event(0, {0xB2, 10, 30});
    track.event(1000, {0x80, 60, 0}).end();
    TMidiPlayer player;
    player.LoadFromFile(write(midiFile(0, 480, {track})));
    std::size_t from = play(player);
    // Volume and balance are set after Play(), which resets them, and before +140, when the song's
    // controllers go out.
    player.SetVolume(50);
    player.SetBalance(80);
    services.advance(140);
    // At +140 the song's own controllers go out scaled: 120 × 50 % and 30 + 80 × 2 - 100.
    EXPECT_EQ(timesOf(from, packShortMessage(0xB2, 7, 60)), std::vector<std::uint32_t>{140});
    EXPECT_EQ(timesOf(from, packShortMessage(0xB2, 10, 90)), std::vector<std::uint32_t>{140});
    // The stored channel values stay unscaled, so a later change of volume or balance is computed
    // from the song's own numbers and not from a scaled result.
    EXPECT_EQ(player.ChannelVolume[2], 120);
    EXPECT_EQ(player.ChannelPan[2], 30);

    // Setters after the staged start send at once.
    from = services.recorder->size();
    player.SetBalance(0);
    player.SetVolume(100);
    const auto sent = shortsSince(from);
    // Sixteen pan messages from SetBalance() come first, then sixteen volume messages from
    // SetVolume(), each set in channel order.
    ASSERT_EQ(sent.size(), 32u);
    EXPECT_EQ(sent[2].second, packShortMessage(0xB2, 10, 0)); // 30 - 100, clamped
    EXPECT_EQ(sent[16 + 2].second, packShortMessage(0xB2, 7, 120));
    // The song sets no volume on channel 0, so it still has the 100 from the staged start.
    EXPECT_EQ(sent[16].second, packShortMessage(0xB0, 7, 100));

    // A fade-out over 1000 ms sends the volumes every 100 ms, falling linearly.
    from = services.recorder->size();
    const std::uint32_t fadeStart = services.now() - playedAt;
    player.FadeOut(1000);
    services.advance(1000);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> channel0;
    for (const auto& [time, message] : shortsSince(from)) {
        // The low 16 bits hold status and controller number, so this keeps channel 0's volume
        // messages; the value is in the bits above.
        if (message % 65536 == (7u << 8 | 0xB0)) {
            channel0.emplace_back(time - fadeStart, message >> 16);
        }
    }
    ASSERT_GE(channel0.size(), 10u);
    // The first step goes out at once at full level. With one step per 100 ms, entry 5 is the
    // halfway point and the last one lands on 0 at 1000 ms.
    EXPECT_EQ(channel0.front(), std::make_pair(0u, 100u));
    EXPECT_EQ(channel0[5], std::make_pair(500u, 50u));
    EXPECT_EQ(channel0.back(), std::make_pair(1000u, 0u));
    EXPECT_FALSE(player.FadingOut);
    EXPECT_EQ(player.FadeLevel, 0);

    // A fade of zero length jumps straight to its final level.
    player.FadeIn(0);
    EXPECT_EQ(player.FadeLevel, 100);
    EXPECT_FALSE(player.FadingIn);
}

TEST_F(MidiPlayTest, PlayResetsTheSettingsOfThePreviousPlay) {
    TMidiPlayer player;
    player.LoadFromFile(write(twoNotes()));
    player.Play();
    // Each setting is moved off its default first; otherwise the checks after the second Play()
    // would pass without any reset.
    player.SetVolume(30);
    player.SetBalance(10);
    player.SetTempo(300);
    player.FadeOut(0);
    player.Play();
    EXPECT_EQ(player.Volume, 100);
    EXPECT_EQ(player.Balance, 50);
    EXPECT_EQ(player.TempoPercent, 100);
    EXPECT_EQ(player.FadeLevel, 100);
    // Out-of-range values are clamped to 0 and 100, not refused.
    player.SetVolume(-5);
    EXPECT_EQ(player.Volume, 0);
    player.SetBalance(500);
    EXPECT_EQ(player.Balance, 100);
}

TEST_F(MidiPlayTest, SongsLoopFromTheirLoopPointOrEnd) {
    // Without controller 111 the song repeats from its first event.
    TMidiPlayer player;
    player.LoadFromFile(write(twoNotes()));
    std::size_t from = play(player);
    services.advance(2200);
    // One pass is 960 ticks, or 1000 ms, so the repeats fall at 139 + 1000 and 139 + 2000.
    EXPECT_EQ(timesOf(from, packShortMessage(0x90, 60, 100)),
              (std::vector<std::uint32_t>{140, 1139, 2139}));

    // A loop point at the last event: the song plays once, then stays silent.
    TrackBuilder once;
    // There is no end() here, so that controller 111 really is the last event; an end-of-track
    // event would follow it in the list.
    once.event(0, {0x90, 60, 100}).event(480, {0x80, 60, 0}).event(0, {0xB0, 111, 0});
    player.LoadFromFile(write(midiFile(0, 480, {once})));
    from = play(player);
    services.advance(2000);
    EXPECT_EQ(timesOf(from, packShortMessage(0x90, 60, 100)), std::vector<std::uint32_t>{140});
    // The player still counts as playing although nothing is left to send.
    EXPECT_TRUE(player.Playing);

    // A loop point in the middle: the part after it repeats.
    TrackBuilder middle;
    middle.event(0, {0x90, 60, 100}).event(480, {0xB0, 111, 0}).event(0, {0x90, 62, 100});
    middle.event(480, {0x80, 62, 0});
    player.LoadFromFile(write(midiFile(0, 480, {middle})));
    from = play(player);
    services.advance(1700);
    EXPECT_EQ(timesOf(from, packShortMessage(0x90, 60, 100)), std::vector<std::uint32_t>{140});
    // The repeated part runs from tick 480 to 960, which is 500 ms, and the first note lies before
    // it.
    EXPECT_EQ(timesOf(from, packShortMessage(0x90, 62, 100)),
              (std::vector<std::uint32_t>{639, 1139, 1639}));
}

TEST_F(MidiPlayTest, EventsAllAtTheLoopTimeDoNotSpin) {
    TrackBuilder track;
    // Both events share tick 480, so the loop has no length. A sequencer that kept repeating until
    // time had passed would never leave its first tick.
    track.event(480, {0x90, 60, 100}).event(0, {0x80, 60, 0});
    TMidiPlayer player;
    player.LoadFromFile(write(midiFile(0, 480, {track})));
    const std::size_t from = play(player);
    services.advance(600); // the events come at +390 ms
    // Once a tick at most: the song repeats but each tick ends.
    EXPECT_GE(timesOf(from, packShortMessage(0x90, 60, 100)).size(), 100u);
}

TEST_F(MidiPlayTest, SystemExclusiveEventsGoOutOneATickFromTheMainThread) {
    TrackBuilder track;
    track.event(0, {0x90, 60, 100});
    // Each system-exclusive event ends the work of its tick. The first goes out at 140, the second
    // at 141, and the note behind them waits until 142 although all share tick 0 of the song.
    track.event(0, {0xF0, 0x03, 0x7E, 0x01, 0xF7}).event(0, {0xF0, 0x03, 0x7E, 0x02, 0xF7});
    track.event(0, {0x90, 61, 100}).end(480);
    TMidiPlayer player;
    player.LoadFromFile(write(midiFile(0, 480, {track})));
    play(player);
    services.advance(200);
    std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> sysex;
    for (const auto& message : services.recorder->messages()) {
        if (message.kind == Kind::SystemExclusive) {
            sysex.emplace_back(message.time - playedAt, message.data);
        }
    }
    ASSERT_EQ(sysex.size(), 3u);
    EXPECT_EQ(sysex[0].first, 50u);
    EXPECT_EQ(sysex[1],
              (std::pair<std::uint32_t, std::vector<std::uint8_t>>{140, {0xF0, 0x7E, 0x01, 0xF7}}));
    EXPECT_EQ(sysex[2],
              (std::pair<std::uint32_t, std::vector<std::uint8_t>>{141, {0xF0, 0x7E, 0x02, 0xF7}}));
    EXPECT_EQ(timesOf(0, packShortMessage(0x90, 61, 100)), std::vector<std::uint32_t>{142});
}

TEST_F(MidiPlayTest, FormatZeroAndFormatOnePlayTheSame) {
    TrackBuilder merged;
    merged.tempo(0, 400000).event(0, {0x90, 60, 100}).event(0, {0x91, 64, 90});
    merged.event(240, {0x81, 64, 0}).event(240, {0x80, 60, 0}).event(0, {0x91, 67, 90}).end(240);
    TrackBuilder conductor;
    // The conductor's end at tick 720 gives the format 1 file the same length as the merged one;
    // the other two tracks end at 480, and the loop would otherwise come sooner.
    conductor.tempo(0, 400000).end(720);
    TrackBuilder melody;
    melody.event(0, {0x90, 60, 100}).event(480, {0x80, 60, 0}).end();
    TrackBuilder harmony;
    harmony.event(0, {0x91, 64, 90}).event(240, {0x81, 64, 0}).event(240, {0x91, 67, 90}).end();

    auto heard = [&](const Bytes& file) {
        TMidiPlayer player;
        player.LoadFromFile(write(file));
        const std::size_t from = play(player);
        services.advance(900);
        // Stop() runs before the messages are collected, so its pedal and note releases are part
        // of the comparison.
        player.Stop();
        return shortsSince(from);
    };
    const auto format0 = heard(midiFile(0, 480, {merged}));
    const auto format1 = heard(midiFile(1, 480, {conductor, melody, harmony}));
    EXPECT_EQ(format0, format1);
    EXPECT_GT(format0.size(), 100u);
}

TEST_F(MidiPlayTest, StopReleasesPedalsAndNotesOnEveryChannel) {
    TMidiPlayer player;
    player.LoadFromFile(write(twoNotes()));
    play(player);
    services.advance(200);
    const std::size_t from = services.recorder->size();
    player.Stop();
    // The second Stop() must send nothing; the count of 32 below covers one round of two messages
    // for each of 16 channels.
    player.Stop();
    const auto sent = shortsSince(from);
    ASSERT_EQ(sent.size(), 32u);
    for (std::uint8_t channel = 0; channel < 16; ++channel) {
        // The pedal is released before all notes off, since a held pedal would keep the notes
        // sounding.
        EXPECT_EQ(sent[2 * channel].second, packShortMessage(cc | channel, 64, 0));
        EXPECT_EQ(sent[2 * channel + 1].second, packShortMessage(cc | channel, 123, 0));
    }
    services.advance(1000);
    EXPECT_EQ(services.recorder->size(), from + 32);
}

TEST_F(MidiPlayTest, ClosingTheDeviceAndOpeningFailures) {
    { TMidiPlayer player; }
    const auto messages = services.recorder->messages();
    ASSERT_GE(messages.size(), 2u);
    // The output is reset before it is closed, and both happen in the destructor.
    EXPECT_EQ(messages[messages.size() - 2].kind, Kind::Reset);
    EXPECT_EQ(messages.back().kind, Kind::Close);

    services.midiFails = true;
    try {
        TMidiPlayer player;
        ADD_FAILURE() << "no exception";
    } catch (const EMidiError& error) {
        // The output's own error leaves the constructor as EMidiError with its text unchanged.
        EXPECT_STREQ(error.what(), "no MIDI output in this test");
    }
}

} // namespace

namespace {

TEST(MidiPlaySynth, TheSongIsHeardThroughTheSynthesizer) {
    ManualAudioServices services;
    auto mixer = services.mixer;
    // This has to come after the services are installed and before the player is made, as the
    // player opens its output on construction.
    platform::audio::audioServices().openMidiOutput = [mixer] {
        return std::unique_ptr<platform::audio::MidiOutput>(
            std::make_unique<platform::audio::SynthMidiOutput>(mixer));
    };
    ScratchFolder folder;
    writeFileBytes(folder.file("song.mid"), twoNotes());
    TMidiPlayer player;
    player.LoadFromFile(folder.file("song.mid"));
    player.Play();
    // Room for 4410 frames of two channels, a tenth of a second at 44100 Hz.
    std::vector<float> out(2 * 4410);
    auto energy = [&] {
        mixer->render(out.data(), 4410);
        double sum = 0;
        for (float value : out) {
            sum += static_cast<double>(value) * value;
        }
        // The mean square of the samples, so the limits below do not depend on the buffer's size.
        return sum / static_cast<double>(out.size());
    };
    services.advance(130);
    EXPECT_LT(energy(), 1e-9); // the staged start sends no note
    // This takes the clock to 180 ms, past the first note at 140.
    services.advance(50);
    EXPECT_GT(energy(), 1e-5);
    player.Stop();
    for (int i = 0; i < 20; ++i) {
        // Rendering carries the release forward here; the manual clock stands still during this
        // loop.
        energy(); // two seconds for the release to die away
    }
    EXPECT_LT(energy(), 1e-7);
}

} // namespace
