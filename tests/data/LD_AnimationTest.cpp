/*
 * Tests how animations and their timings, frames and cells are written as chunk streams, and when
 * an animation reuses the bytes it last read or wrote. Fixtures are composed as hex text; the
 * RecordCase specialisations feed them to a shared typed suite, and the later tests cover the
 * whole animation and then the table. An animation keeps its bytes in Encoded and a flag,
 * EncodedStale. With the flag down, a save writes the kept bytes and a load passes over equal
 * ones; with it up, both work on the fields. Many tests therefore call savedHex just to lower the
 * flag, or raise it by hand after an edit.
 */
#include "data/LD_Animation.h"

#include "ChunkFixtures.h"
#include "vcl/core/MemoryStream.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A cleared sound setting: its name "(OFF)" is written also though it is the default.
const std::string clearedSoundHex = joinHex(textChunkHex(1, "(OFF)"), "00");

// Has to match fillTiming value for value. Chunk 2 nests the whole sound record, which ends with a
// 00 of its own before chunk 3 begins. Chunk 4, FlashRed, is written although it is 0, since a
// chunk left out stands for the default and that is a different value here.
const std::string filledTimingHex =
    joinHex(intChunkHex(1, 3),
            chunkHex(2, joinHex(textChunkHex(1, "Blow"), intChunkHex(3, 80), intChunkHex(4, 120),
                                intChunkHex(5, 0), "00")),
            chunkHex(3, "02"), intChunkHex(4, 0), intChunkHex(5, 10), intChunkHex(6, 20),
            intChunkHex(7, 5), intChunkHex(8, 1), "00");

const std::string filledCellHex =
    joinHex(chunkHex(1, "00"), intChunkHex(2, 24), intChunkHex(3, -40), intChunkHex(4, 300),
            intChunkHex(5, 250), intChunkHex(6, 0), intChunkHex(7, 200), intChunkHex(8, 50),
            intChunkHex(9, 0), intChunkHex(10, 60), "00");

void fillTiming(TVekAnimationTimingItem& t) {
    t.Frame = 3;
    t.Sound.Name = "Blow";
    t.Sound.Volume = 80;
    t.Sound.Tempo = 120;
    t.Sound.Balance = 0;
    t.FlashScope = 2;
    t.FlashRed = 0;
    t.FlashGreen = 10;
    t.FlashBlue = 20;
    t.FlashStrength = 5;
    t.Shake = 1;
}

// Each value differs from the cell's default, so filledCellHex needs all ten chunks; a value equal
// to its default would drop out of the saved record.
void fillCell(TVekAnimationCellItem& c) {
    c.Visible = 0;
    c.CellIndex = 24;
    c.X = -40;
    c.Y = 300;
    c.Zoom = 250;
    c.Red = 0;
    c.Green = 200;
    c.Blue = 50;
    c.Saturation = 0;
    c.Transparency = 60;
}

} // namespace

// Stands outside the unnamed namespace because a specialisation must belong to the namespace of
// its primary template, and before the suite is instantiated because it has to be declared before
// its first use.
template <>
struct RecordCase<TVekAnimationTimingItem> {
    using Scope = NoScope;
    // One past the record's highest chunk id, 8; it must move if a field with this id is added.
    static constexpr Integer unusedChunk = 9;
    static std::unique_ptr<TVekAnimationTimingItem> make() {
        return std::make_unique<TVekAnimationTimingItem>(1);
    }
    static std::string newHex() {
        // Chunks 2 and 3 are written even at their defaults; the other fields are left out until
        // they change.
        return joinHex(chunkHex(2, clearedSoundHex), chunkHex(3, "00"), "00");
    }
    static std::string filledHex() { return filledTimingHex; }
    static void fill(TVekAnimationTimingItem& r) { fillTiming(r); }
    static auto fields(const TVekAnimationTimingItem& t) {
        // make_tuple copies the values, so a tuple stays valid for comparison after the record
        // changes. A field missing from this list could be lost in a round trip without the tuple
        // comparison noticing.
        return std::make_tuple(t.Frame, t.Sound.Name, t.Sound.Volume, t.Sound.Tempo,
                               t.Sound.Balance, t.FlashScope, t.FlashRed, t.FlashGreen, t.FlashBlue,
                               t.FlashStrength, t.Shake);
    }
};

template <>
struct RecordCase<TVekAnimationCellItem> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 11;
    static std::unique_ptr<TVekAnimationCellItem> make() {
        return std::make_unique<TVekAnimationCellItem>(1);
    }
    // A cell at its defaults writes no chunk at all, just the closing 00.
    static std::string newHex() { return "00"; }
    static std::string filledHex() { return filledCellHex; }
    static void fill(TVekAnimationCellItem& r) { fillCell(r); }
    static auto fields(const TVekAnimationCellItem& c) {
        return std::make_tuple(c.Visible, c.CellIndex, c.X, c.Y, c.Zoom, c.Red, c.Green, c.Blue,
                               c.Saturation, c.Transparency);
    }
};

template <>
struct RecordCase<TVekAnimationPatternItem> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 2;
    static std::unique_ptr<TVekAnimationPatternItem> make() {
        return std::make_unique<TVekAnimationPatternItem>(1);
    }
    // Chunk 1 with one byte of payload, the cell count 0, followed by the 00 that ends the record.
    static std::string newHex() { return "01 01 00 00"; }
    static std::string filledHex() {
        // Two cells: the filled one and one at its defaults.
        return joinHex(chunkHex(1, joinHex("02", "01", filledCellHex, "02", "00")), "00");
    }
    static void fill(TVekAnimationPatternItem& r) {
        // ItemByID creates the item when the list has none with that ID. The next call is made for
        // that effect alone and leaves cell 2 at its defaults.
        fillCell(*static_cast<TVekAnimationCellItem*>(r.Cells.ItemByID(1)));
        r.Cells.ItemByID(2);
    }
    static auto fields(const TVekAnimationPatternItem& r) {
        return std::make_tuple(listFields<TVekAnimationCellItem>(r.Cells));
    }
};

namespace {

using AnimationPartRecords =
    testing::Types<TVekAnimationTimingItem, TVekAnimationCellItem, TVekAnimationPatternItem>;
INSTANTIATE_TYPED_TEST_SUITE_P(LD_Animation, TableRecordTest, AnimationPartRecords);

/** Chunk 12 of an animation whose N frames are all empty. */
std::string emptyFramesChunk(int frames) {
    // The payload is the count followed by an ID and a record for each frame. One frame gives 01,
    // then 01, 01 01 00 and 00; twenty give 1 + 20 * 5 = 101 bytes.
    std::string list = varIntHex(static_cast<unsigned>(frames));
    for (int id = 1; id <= frames; ++id) {
        list += " " + joinHex(varIntHex(static_cast<unsigned>(id)), chunkHex(1, "00"), "00");
    }
    return chunkHex(12, list);
}

// The timing list, Scope, YPosition and the frame list are written even at their defaults. Chunk
// 1, the name, is absent, so tests can put a text chunk in front to get the record of an otherwise
// new animation with a name.
const std::string newAnimationHex =
    joinHex(chunkHex(6, "00"), chunkHex(9, "00"), chunkHex(10, "02"), emptyFramesChunk(20), "00");

std::string encodedHex(TVekAnimationItem& item) {
    // Reads the kept bytes directly, without saving, so looking at them neither encodes the
    // animation nor changes its flag.
    return toHex(std::string_view(static_cast<const char*>(item.Encoded.Memory()),
                                  static_cast<size_t>(item.Encoded.Size())));
}

auto fieldsOf(const TVekAnimationItem& a) {
    // Encoded and EncodedStale are left out on purpose: animations with equal contents compare
    // equal whatever state their kept bytes are in.
    return std::make_tuple(a.Name, a.PictureName, a.LargeCells,
                           listFields<TVekAnimationTimingItem>(a.Timings), a.Scope, a.YPosition,
                           listFields<TVekAnimationPatternItem>(a.Frames));
}

/** An animation with every field away from its default, its lists included. */
void fillAnimation(TVekAnimationItem& a, const String& name) {
    a.Name = name;
    a.PictureName = "\xB7\xA8\xCA\xF5"; // GBK bytes travel unchanged
    a.LargeCells = 1;
    a.Scope = 1;
    a.YPosition = 0;
    fillTiming(*static_cast<TVekAnimationTimingItem*>(a.Timings.ItemByID(1)));
    a.Timings.ItemByID(2);
    a.SetFrameCount(3);
    // GetItem counts from 0 while ItemByID takes IDs from 1, so this is the second of the three
    // frames, ID 2. The frames around it stay empty, which shows whether cells land in the right
    // one.
    fillCell(*static_cast<TVekAnimationCellItem*>(a.Frames.GetItem(1)->Cells.ItemByID(1)));
    a.Frames.GetItem(1)->Cells.ItemByID(2);
    // Plain assignments to fields and cells do not raise the flag, so it is raised here for the
    // next save to encode them.
    a.EncodedStale = true;
}

// ---- the animation record ----

TEST(AnimationTest, NewAnimationIsStaleAndWritesItsListsAndBlocks) {
    TVekAnimationItem animation(1);
    EXPECT_TRUE(animation.EncodedStale);
    EXPECT_EQ(animation.Encoded.Size(), 0);
    EXPECT_EQ(animation.FrameCount(), 20);
    EXPECT_EQ(animation.YPosition, 2);
    // The first save does the encoding: it fills Encoded and lowers the flag, as the next two
    // checks confirm.
    EXPECT_EQ(savedHex(animation), newAnimationHex);
    EXPECT_FALSE(animation.EncodedStale);
    EXPECT_EQ(encodedHex(animation), newAnimationHex);
}

TEST(AnimationTest, EveryFieldAwayFromItsDefaultRoundTrips) {
    TVekAnimationItem animation(1);
    fillAnimation(animation, "Slash");
    const std::string hex = savedHex(animation);
    TVekAnimationItem loaded(1);
    loadHex(loaded, hex);
    EXPECT_EQ(fieldsOf(loaded), fieldsOf(animation));
    EXPECT_EQ(encodedHex(loaded), hex);
    loaded.EncodedStale = true; // encode the loaded fields afresh
    EXPECT_EQ(savedHex(loaded), hex);

    TVekAnimationItem copy(2);
    // The source has been saved, so Assign hands over its kept bytes along with the fields and the
    // copy is in step without a save of its own.
    copy.Assign(&animation);
    EXPECT_EQ(fieldsOf(copy), fieldsOf(animation));
    EXPECT_FALSE(copy.EncodedStale);
    EXPECT_EQ(encodedHex(copy), hex);
}

TEST(AnimationTest, FixtureLoadsToItsValuesAndUnknownChunksArePassedOver) {
    // Chunk 11 has no field either. Chunk 12 lists two frames: 01 without cells, and 02 with one
    // cell whose chunk 2 sets CellIndex to 4. Frame 02 is the item at index 1 in the expected
    // animation.
    const std::string fixture = joinHex(
        textChunkHex(1, "Ice"), textChunkHex(2, "ice01"), chunkHex(3, "01"),
        chunkHex(4, "01 01 00"), // not a chunk of the record
        chunkHex(6, joinHex("01", "01", intChunkHex(1, 2),
                            chunkHex(2, joinHex(textChunkHex(1, "Ice1"), "00")), chunkHex(3, "01"),
                            "00")),
        chunkHex(9, "01"), chunkHex(10, "01"), chunkHex(11, "05 06"),
        chunkHex(12, joinHex("02", "01", chunkHex(1, "00"), "00", "02",
                             chunkHex(1, joinHex("01", "01", intChunkHex(2, 4), "00")), "00")),
        "00");
    TVekAnimationItem animation(1);
    loadHex(animation, fixture);
    TVekAnimationItem expected(1);
    expected.Name = "Ice";
    expected.PictureName = "ice01";
    expected.LargeCells = 1;
    auto* timing = static_cast<TVekAnimationTimingItem*>(expected.Timings.ItemByID(1));
    timing->Frame = 2;
    timing->Sound.Name = "Ice1";
    timing->FlashScope = 1;
    expected.Scope = 1;
    expected.YPosition = 1;
    expected.SetFrameCount(2);
    static_cast<TVekAnimationCellItem*>(expected.Frames.GetItem(1)->Cells.ItemByID(1))->CellIndex =
        4;
    EXPECT_EQ(fieldsOf(animation), fieldsOf(expected));
    EXPECT_FALSE(animation.EncodedStale);
    EXPECT_EQ(encodedHex(animation), fixture); // kept exactly as read, unknown chunks included
    EXPECT_EQ(savedHex(animation), fixture);
}

TEST(AnimationTest, StaleAnimationTakesClearedValuesForWhatTheFileLacks) {
    TVekAnimationItem animation(1);
    // The filled animation is stale, so the load reads the record. That record has no chunks for
    // Name, PictureName or LargeCells, and these must fall back to their defaults instead of
    // keeping the filled values.
    fillAnimation(animation, "Full");
    loadHex(animation, newAnimationHex);
    const TVekAnimationItem fresh(1);
    EXPECT_EQ(fieldsOf(animation), fieldsOf(fresh));
}

TEST(AnimationTest, ListsAreReadIntoTheFramesAndCellsHeldOrGivenAsClearGivesThem) {
    // Read again, an animation keeps its frame and cell objects and takes the file's values.
    TVekAnimationItem animation(1);
    fillAnimation(animation, "Full");
    const std::string full = savedHex(animation);
    const TVekAnimationPatternItem* frame = animation.Frames.GetItem(1);
    const TVekAnimationCellItem* cell = frame->Cells.GetItem(0);
    // Without this the load would recognise its own bytes and pass over them, and the pointer
    // checks below would prove nothing about reading.
    animation.EncodedStale = true;
    loadHex(animation, full);
    EXPECT_EQ(animation.Frames.GetItem(1), frame);
    EXPECT_EQ(animation.Frames.GetItem(1)->Cells.GetItem(0), cell);
    EXPECT_EQ(savedHex(animation), full);

    // A record without the frame list, or failing before it, has the 20 empty frames of Clear.
    const TVekAnimationItem fresh(1);
    // The first record names the animation "AB" and ends; the second promises two bytes of name
    // and holds one. Both must replace the three frames from fillAnimation.
    for (const char* hex : {"01 02 41 42 00", "01 02 41"}) {
        SCOPED_TRACE(hex);
        TVekAnimationItem loaded(1);
        fillAnimation(loaded, "Full");
        loaded.EncodedStale = true;
        // Just the damaged record raises. The exception is dropped because the state left behind
        // is what counts in both cases.
        try {
            loadHex(loaded, hex);
        } catch (const EReadError&) {
        }
        ASSERT_EQ(loaded.FrameCount(), TVekAnimationItem::DefaultFrameCount);
        for (Integer i = 0; i < loaded.FrameCount(); ++i) {
            EXPECT_EQ(loaded.Frames.GetItem(i)->Cells.Count(), 0);
        }
    }
    // The same for a frame's cells.
    for (const char* hex : {"00", "02 01 00 00", "01 05"}) {
        SCOPED_TRACE(hex);
        TVekAnimationPatternItem pattern(1);
        // Starting with two cells shows that loading removes them, whether the record has no
        // chunk, just the unknown chunk 2, or a chunk 1 that promises five bytes and has none.
        pattern.Cells.ItemByID(1);
        pattern.Cells.ItemByID(2);
        try {
            loadHex(pattern, hex);
        } catch (const EReadError&) {
        }
        EXPECT_EQ(pattern.Cells.Count(), 0);
    }
}

TEST(AnimationTest, SaveWritesTheKeptBytesUntilTheAnimationIsMarkedStale) {
    TVekAnimationItem animation(1);
    const std::string first = savedHex(animation);
    animation.Name = "Changed";
    EXPECT_EQ(savedHex(animation), first); // not marked: the old bytes
    animation.EncodedStale = true;
    const std::string second = savedHex(animation);
    EXPECT_EQ(second, joinHex(textChunkHex(1, "Changed"), newAnimationHex));
    EXPECT_FALSE(animation.EncodedStale);
    EXPECT_EQ(encodedHex(animation), second);
}

TEST(AnimationTest, EditsThroughTheRecordMarkItStale) {
    struct Case {
        const char* name;
        void (*edit)(TVekAnimationItem&);
    };
    const Case cases[] = {
        {"more frames", [](TVekAnimationItem& a) { a.SetFrameCount(25); }},
        {"fewer frames", [](TVekAnimationItem& a) { a.SetFrameCount(1); }},
        {"the same frame count", [](TVekAnimationItem& a) { a.SetFrameCount(20); }},
        {"clear", [](TVekAnimationItem& a) { a.Clear(); }},
        {"assign",
         [](TVekAnimationItem& a) {
             TVekAnimationItem other(2);
             other.Name = "Other";
             a.Assign(&other);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVekAnimationItem animation(1);
        animation.Name = "Old";
        // Lowers the flag with "Old" in the kept bytes. An edit that changed a field without
        // raising the flag would make the next save write those old bytes, and the reloaded fields
        // would differ.
        savedHex(animation);
        ASSERT_FALSE(animation.EncodedStale);
        c.edit(animation);
        // Whatever the edit left, the next save writes the fields as they are now.
        const std::string now = savedHex(animation);
        TVekAnimationItem loaded(1);
        loadHex(loaded, now);
        EXPECT_EQ(fieldsOf(loaded), fieldsOf(animation));
    }
}

TEST(AnimationTest, SetFrameCountAddsEmptyFramesAndDropsTheLast) {
    TVekAnimationItem animation(1);
    // Index 3 is the last frame to survive the cut to four, so its cell shows that frames are
    // dropped from the end. Growing to six then adds IDs 5 and 6.
    animation.Frames.GetItem(3)->Cells.ItemByID(1);
    animation.SetFrameCount(4);
    ASSERT_EQ(animation.FrameCount(), 4);
    EXPECT_EQ(animation.Frames.GetItem(3)->Cells.Count(), 1);
    animation.SetFrameCount(6);
    ASSERT_EQ(animation.FrameCount(), 6);
    EXPECT_EQ(animation.Frames.GetItem(5)->ID, 6);
    EXPECT_EQ(animation.Frames.GetItem(5)->Cells.Count(), 0);
    EXPECT_TRUE(animation.EncodedStale);
}

TEST(AnimationTest, AnimationInStepPassesOverItsOwnBytesAndKeepsItsFields) {
    TVekAnimationItem animation(1);
    animation.Name = "Kept";
    // The extra byte after the record shows where reading stops: the position must end one short
    // of the stream's size.
    const std::string hex = joinHex(savedHex(animation), "7F");
    // A load that really read the record would empty this field, as the record has no picture
    // name.
    animation.PictureName = "in memory only"; // not marked stale
    const std::string bytes = hexBytes(hex);
    TBytesStream stream(bytes.data(), static_cast<Int64>(bytes.size()));
    animation.LoadFromStream(&stream);
    EXPECT_EQ(stream.Position(), static_cast<Int64>(bytes.size()) - 1);
    EXPECT_EQ(animation.PictureName, "in memory only");
    EXPECT_FALSE(animation.EncodedStale);
}

TEST(AnimationTest, AnimationInStepReadsBytesThatDifferFromItsOwn) {
    // The kept copy is what this animation last read or wrote; a file changed since must
    // not be skipped by the copy's length.
    struct Case {
        const char* name;
        std::string hex;
        String expectedName;
    };
    // "Kept" makes a record of 6 + 113 = 119 bytes. "Diff" gives the same length, "Longer" gives
    // 121 and the bare 00 gives 1, so neither comparing lengths nor skipping 119 bytes passes all
    // three.
    const Case cases[] = {
        {"same length, other bytes", joinHex(textChunkHex(1, "Diff"), newAnimationHex), "Diff"},
        {"longer record", joinHex(textChunkHex(1, "Longer"), newAnimationHex), "Longer"},
        {"shorter record", "00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVekAnimationItem animation(1);
        animation.Name = "Kept";
        savedHex(animation);
        const std::string bytes = hexBytes(joinHex(c.hex, "7F"));
        TBytesStream stream(bytes.data(), static_cast<Int64>(bytes.size()));
        animation.LoadFromStream(&stream);
        EXPECT_EQ(animation.Name, c.expectedName);
        EXPECT_EQ(stream.Position(), static_cast<Int64>(bytes.size()) - 1);
        EXPECT_EQ(encodedHex(animation), normalHex(c.hex));
        EXPECT_FALSE(animation.EncodedStale);
    }
}

TEST(AnimationTest, RecordCutShortRaisesAndLeavesTheAnimationStale) {
    TVekAnimationItem animation(1);
    animation.Name = "Kept";
    const std::string whole = savedHex(animation);
    // One byte leaves just a chunk id, five end inside the name after "Kep", and the last cut
    // lacks nothing but the closing 00.
    for (size_t bytes : {size_t{1}, size_t{5}, hexBytes(whole).size() - 1}) {
        SCOPED_TRACE(bytes);
        const std::string cut = toHex(hexBytes(whole).substr(0, bytes));
        TVekAnimationItem loaded(1);
        EXPECT_THROW(loadHex(loaded, cut), EReadError);
        EXPECT_TRUE(loaded.EncodedStale);
        // A partly read record must not be kept, or a later save could write it back.
        EXPECT_EQ(loaded.Encoded.Size(), 0);
        // An animation in step with other bytes reads the cut record, and fails the same way.
        EXPECT_THROW(loadHex(animation, cut), EReadError);
        EXPECT_TRUE(animation.EncodedStale);
        // The failed load left the animation stale, so its name is put back and saved to have it
        // in step again for the next cut.
        animation.Name = "Kept";
        savedHex(animation);
    }
}

// ---- the table ----

TEST(AnimationTableTest, LoadDropsTheHighestIdsFirstAndKeepsUnchangedItems) {
    TVekAnimation table;
    table.ResetCount(4);
    for (Integer i = 0; i < 4; ++i) {
        table.GetItem(i)->Name = "A" + std::to_string(i + 1);
    }
    const std::string hex = savedHex(table);
    TVekAnimationItem* first = table.GetItem(0);
    TVekAnimationItem* second = table.GetItem(1);
    first->PictureName = "unsaved"; // not marked stale: its bytes still hold
    second->Name = "edited";
    second->EncodedStale = true; // marked: reads the file

    // The same file cut to its first two animations.
    TVekAnimation two;
    two.ResetCount(2);
    two.GetItem(0)->Name = "A1";
    two.GetItem(1)->Name = "A2";
    // A1's record equals the bytes kept by the first item, which is passed over and so keeps its
    // unsaved picture name. The second item is marked and takes A2 from the file.
    loadHex(table, savedHex(two));
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.GetItem(0), first);
    EXPECT_EQ(table.GetItem(1), second);
    EXPECT_EQ(first->PictureName, "unsaved");
    EXPECT_EQ(second->Name, "A2");
    EXPECT_FALSE(second->EncodedStale);

    // Growing again creates fresh, stale items that read their records.
    loadHex(table, hex);
    ASSERT_EQ(table.Count(), 4);
    EXPECT_EQ(table.GetItem(0), first);
    EXPECT_EQ(table.GetItem(3)->Name, "A4");
    EXPECT_FALSE(table.GetItem(3)->EncodedStale);
}

TEST(AnimationTableTest, LoadOnATableWithGapsEnds) {
    TVekAnimation table;
    table.ItemByID(1);
    table.ItemByID(2);
    table.ItemByID(7); // the count 3 names no item
    // The file holds one animation, so items 2 and 7 must go. Shrinking by removing the item whose
    // ID equals the count would look for ID 3, remove nothing and never finish.
    loadHex(table, joinHex("01", "01", newAnimationHex));
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.GetItem(0)->ID, 1);
}

TEST(AnimationTableTest, DamagedStreamClearsTheTableAndRaises) {
    // The third count decodes, seven bits to a byte, to 32 set bits, so it must fail cleanly
    // whether it is taken as huge or as negative.
    const char* cases[] = {
        "02 01 00",       // second animation missing
        "01 01 06 05 00", // chunk cut short
        "8F FF FF FF 7F", // count beyond the bytes
        "",               // no count
    };
    for (const char* hex : cases) {
        SCOPED_TRACE(hex);
        TVekAnimation table;
        table.ResetCount(3);
        EXPECT_THROW(loadHex(table, hex), EReadError);
        EXPECT_EQ(table.Count(), 0);
    }
}

TEST(AnimationTableTest, ItemPathsEncodeTheCurrentFieldsAndLeaveTheItemStale) {
    TVekAnimation table;
    table.ResetCount(2);
    TVekAnimationItem* source = table.GetItem(0);
    // Puts the item in step before the edit, so that finding "Current" in the record proves
    // SaveItem encodes the fields and does not write the kept bytes.
    savedHex(*source);
    source->Name = "Current"; // not marked stale
    TMemoryStream record;
    table.SaveItem(0, &record);
    EXPECT_TRUE(source->EncodedStale);
    const std::string recordHex = toHex(std::string_view(static_cast<const char*>(record.Memory()),
                                                         static_cast<size_t>(record.Size())));
    EXPECT_EQ(recordHex, joinHex(textChunkHex(1, "Current"), newAnimationHex));

    TVekAnimationItem* target = table.GetItem(1);
    savedHex(*target);
    ASSERT_FALSE(target->EncodedStale);
    // Writing left the position at the end of the stream, so it is rewound before the record is
    // read back.
    record.SetPosition(0);
    table.LoadItem(1, &record);
    EXPECT_EQ(target->Name, "Current");
    EXPECT_TRUE(target->EncodedStale);
    // Even a record equal to the kept bytes is read when it comes through the item path.
    target->Name = "changed";
    // The kept bytes now say "changed" and the flag is down. LoadFromStream on the item itself
    // would pass over equal bytes and leave "in memory" in place; LoadItem must not.
    savedHex(*target);
    target->Name = "in memory";
    TMemoryStream same;
    same.WriteBuffer(target->Encoded.Memory(), target->Encoded.Size());
    same.SetPosition(0);
    table.LoadItem(1, &same);
    EXPECT_EQ(target->Name, "changed");
    EXPECT_THROW(table.LoadItem(2, &same), EListError);
}

TEST(AnimationTableTest, CheckedGetters) {
    expectCheckedGetters<TVekAnimation>("无效的战斗动画。");
}

} // namespace
