/*
 * Checks how records are saved as chunks of id, size and payload, loaded again and copied by
 * Assign. The save tests compare whole outputs as hex, and the load tests feed hand-written hex
 * and look at the fields. Damaged input has to raise EReadError, while a chunk that merely does
 * not suit the record is passed over by its size. Two helpers build and measure lists inside lists
 * for the nesting limit.
 */
#include "DataTestSupport.h"
#include "TestRecords.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// The always-written kinds of TTestRecord at their cleared values: fixed block 4, heap
// block 6, string 7 (no SkipEmpty), record 8, lists 9 and 13; then the end marker.
constexpr const char* defaultRecordHex =
    "04 04 00 00 00 00 06 00 07 00 08 01 00 09 01 00 0D 01 00 00";

TEST(RecordSaveTest, RecordAtItsDefaultsWritesOnlyTheAlwaysWrittenKinds) {
    TTestRecord record;
    EXPECT_EQ(savedHex(record), defaultRecordHex);
}

// The single byte is also why an unchanged sub-record appears as 08 01 00 in the larger record: id
// 8, size 1, end marker.
TEST(RecordSaveTest, RecordWithoutAlwaysWrittenKindsIsTheSingleEndMarker) {
    TTestSub sub;
    EXPECT_EQ(savedHex(sub), "00");
}

TEST(RecordSaveTest, EachKindIsWrittenWhenItDiffersFromItsDefault) {
    struct Case {
        const char* name;
        void (*change)(TTestRecord&);
        const char* hex;
    };
    // Chunks come in ascending id, so a changed field shows up at its place among the
    // always-written ones. For Sub.A = 300 the value is 2 * 128 + 44, written 82 2C; the
    // sub-record is then 01 02 82 2C 00, five bytes, which gives chunk 8 the size 05.
    const Case cases[] = {
        {"integer -1 in five bytes", [](TTestRecord& r) { r.Count = -1; },
         "02 05 8F FF FF FF 7F 04 04 00 00 00 00 06 00 07 00 08 01 00 09 01 00 0D 01 00 00"},
        {"integer equal to a non-zero default", [](TTestRecord& r) { r.Level = 5; },
         defaultRecordHex},
        {"integer zero against default 5", [](TTestRecord& r) { r.Level = 0; },
         "03 01 00 04 04 00 00 00 00 06 00 07 00 08 01 00 09 01 00 0D 01 00 00"},
        {"string with SkipEmpty", [](TTestRecord& r) { r.Name = "\xC4\xE3"; },
         "01 02 C4 E3 04 04 00 00 00 00 06 00 07 00 08 01 00 09 01 00 0D 01 00 00"},
        {"fixed block in memory order",
         [](TTestRecord& r) {
             r.Flags = {1, 2, 3, 4};
         },
         "04 04 01 02 03 04 06 00 07 00 08 01 00 09 01 00 0D 01 00 00"},
        {"heap block of its count",
         [](TTestRecord& r) {
             // The count and the bytes are separate chunks, 5 and 6, so both fields have to be set
             // for them to agree.
             r.BlockSize = 3;
             r.Block = {9, 8, 7};
         },
         "04 04 00 00 00 00 05 01 03 06 03 09 08 07 07 00 08 01 00 09 01 00 0D 01 00 00"},
        {"byte against default 1", [](TTestRecord& r) { r.Option = 0; },
         "04 04 00 00 00 00 06 00 07 00 08 01 00 09 01 00 0A 01 00 0D 01 00 00"},
        {"double as eight little-endian bytes", [](TTestRecord& r) { r.Ratio = 2.0; },
         "04 04 00 00 00 00 06 00 07 00 08 01 00 09 01 00 0B 08 00 00 00 00 00 00 00 40 0D 01 "
         "00 00"},
        {"sub-record sized by its chunk sequence", [](TTestRecord& r) { r.Sub.A = 300; },
         "04 04 00 00 00 00 06 00 07 00 08 05 01 02 82 2C 00 09 01 00 0D 01 00 00"},
        {"field described only while loading", [](TTestRecord& r) { r.Legacy = 12; },
         defaultRecordHex},
    };
    // Each case starts from a new record, so one change cannot leak into the next expected output.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestRecord record;
        c.change(record);
        EXPECT_EQ(savedHex(record), c.hex);
    }
}

TEST(RecordSaveTest, HeapBlockIsWrittenUpToItsCountButNeverPastItsEnd) {
    // A damaged file can leave the count and the block apart.
    TTestRecord record;
    // A count below the block's length cuts the output: 05 06 are written and 07 is left out.
    record.BlockSize = 2;
    record.Block = {5, 6, 7};
    EXPECT_EQ(savedHex(record),
              "04 04 00 00 00 00 05 01 02 06 02 05 06 07 00 08 01 00 09 01 00 0D 01 00 00");
    // The count itself is saved as it stands, 87 B9 D6 A8 00, while chunk 6 stops after the one
    // byte the block holds.
    record.BlockSize = 2000000000;
    record.Block = {5};
    EXPECT_EQ(savedHex(record), "04 04 00 00 00 00 05 05 87 B9 D6 A8 00 06 01 05 07 00 08 01 00 "
                                "09 01 00 0D 01 00 00");
}

TEST(RecordLoadTest, ReadsEveryKindBack) {
    TTestRecord record;
    // Chunk 9 is the list: nine bytes holding the count 1, then item ID 2 with its chunk 2 = 10,
    // its chunk 3 as an empty list, and its end marker. Chunk 12 is Legacy, which saving leaves
    // out, so only hand-written input can cover it.
    loadHex(record, "01 02 C4 E3 02 05 8F FF FF FF 7F 03 01 00 04 04 01 02 03 04 05 01 03 06 03 "
                    "09 08 07 07 01 54 08 05 01 02 82 2C 00 09 09 01 02 02 01 0A 03 01 00 00 "
                    "0A 01 00 0B 08 00 00 00 00 00 00 00 40 0C 01 0C 0D 01 00 00");
    EXPECT_EQ(record.Name, "\xC4\xE3");
    EXPECT_EQ(record.Count, -1);
    EXPECT_EQ(record.Level, 0);
    EXPECT_EQ(record.Flags, (std::array<Byte, 4>{1, 2, 3, 4}));
    EXPECT_EQ(record.BlockSize, 3);
    EXPECT_EQ(record.Block, (THeapBlock{9, 8, 7}));
    EXPECT_EQ(record.Title, "T");
    EXPECT_EQ(record.Sub.A, 300);
    // The sub-record in the input holds only chunk 1, so B takes its default of 7 rather than
    // zero.
    EXPECT_EQ(record.Sub.B, 7);
    ASSERT_EQ(record.Items.Count(), 1);
    EXPECT_EQ(record.Items.GetItem(0)->ID, 2);
    EXPECT_EQ(static_cast<TTestItem*>(record.Items.GetItem(0))->Value, 10);
    EXPECT_EQ(record.Option, 0);
    EXPECT_EQ(record.Ratio, 2.0);
    EXPECT_EQ(record.Legacy, 12);
}

TEST(RecordLoadTest, AbsentFieldsTakeTheirClearedValues) {
    TTestRecord record;
    record.Name = "old";
    record.Level = 9;
    record.Option = 0;
    record.Sub.B = 1;
    record.Items.ItemByID(1);
    // Only chunk 2 is present. The fields set above must not survive the load, and they go back to
    // their own defaults, such as 5 for Level and 1 for Option, not simply to zero.
    loadHex(record, "02 01 03 00");
    EXPECT_EQ(record.Count, 3);
    EXPECT_EQ(record.Name, "");
    EXPECT_EQ(record.Level, 5);
    EXPECT_EQ(record.Option, 1);
    EXPECT_EQ(record.Sub.B, 7);
    EXPECT_EQ(record.Items.Count(), 0);
}

// Reading the last chunk correctly shows that the reader moved on by the declared size. In the
// case of the long integer chunk, 05 is the value and AA BB are left over; the later chunk 2 then
// replaces 5 with 7. The id 8F 68 is 15 * 128 + 104 = 2024.
TEST(RecordLoadTest, ChunksTheRecordCannotReadArePassedOver) {
    struct Case {
        const char* name;
        const char* hex;
    };
    // Each case ends with chunk 2 = 7, which must still be read.
    const Case cases[] = {
        {"unknown id", "63 02 AA BB 02 01 07 00"},
        {"unknown id holding a record", "63 06 01 01 05 02 01 09 02 01 07 00"},
        {"unknown id holding a list", "63 03 01 01 00 02 01 07 00"},
        {"fixed block of another size", "04 02 AA BB 02 01 07 00"},
        {"byte of another size", "0A 02 00 00 02 01 07 00"},
        {"double of another size", "0B 04 00 00 80 3F 02 01 07 00"},
        {"integer chunk longer than its value", "02 03 05 AA BB 02 01 07 00"},
        {"id past 999", "8F 68 01 05 02 01 07 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestRecord record;
        // Set away from zero so that the check below can tell a cleared field from one that was
        // left alone.
        record.Flags = {1, 1, 1, 1};
        loadHex(record, c.hex);
        EXPECT_EQ(record.Count, 7);
        EXPECT_EQ(record.Flags, (std::array<Byte, 4>{}));
        EXPECT_EQ(record.Option, 1);
        EXPECT_EQ(record.Ratio, 0.5);
    }
}

// An error does not roll the record back: Count keeps the 7 read before the damage, and a string
// that could not be read in full stays empty. In the sub-record case, size 3 covers just 01 01 05
// and leaves no room for the end marker.
TEST(RecordLoadTest, DamagedStreamRaisesReadErrorAndKeepsWhatWasRead) {
    struct Case {
        const char* name;
        const char* hex;
    };
    // Each case reads chunk 2 = 7 before the damage.
    const Case cases[] = {
        {"no end marker", "02 01 07"},
        {"chunk size past the end", "02 01 07 01 05 41 00"},
        {"huge chunk size", "02 01 07 07 8F FF FF FF 7F 00"},
        {"truncated chunk size", "02 01 07 01 8F"},
        {"sub-record cut short", "02 01 07 08 03 01 01 05"},
        {"list count beyond the bytes", "02 01 07 09 05 8F FF FF FF 7F 00 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestRecord record;
        EXPECT_THROW(loadHex(record, c.hex), EReadError);
        EXPECT_EQ(record.Count, 7);
        EXPECT_EQ(record.Name, "");
        EXPECT_EQ(record.Title, "");
    }
}

/** A list whose first item holds the next list in its children, `depth` items deep. */
void nest(TTestList& list, int depth) {
    TTestList* current = &list;
    for (int level = 0; level < depth; ++level) {
        // ItemByID adds the item when the list lacks it, so each pass goes one level deeper. A
        // depth of 0 leaves the list empty.
        current = &static_cast<TTestItem*>(current->ItemByID(1))->Children;
    }
}

// Follows the first item of each list only, which suits the single chain that nest builds. An
// empty list has depth 0.
Integer nestingDepth(const TTestList& list) {
    Integer depth = 0;
    const TTestList* current = &list;
    while (current->Count() > 0) {
        ++depth;
        current = &static_cast<TTestItem*>(current->GetItem(0))->Children;
    }
    return depth;
}

// Together with the next test this brackets the limit: 40 levels must load and 200 must not.
TEST(RecordLoadTest, NestingWithinTheLimitLoads) {
    TTestList source;
    nest(source, 40);
    TTestList list;
    loadHex(list, savedHex(source));
    EXPECT_EQ(nestingDepth(list), 40);
}

TEST(RecordLoadTest, NestingPastTheLimitRaisesReadError) {
    TTestList source;
    nest(source, 200);
    TTestList list;
    EXPECT_THROW(loadHex(list, savedHex(source)), EReadError);
    // The outer list keeps no partly loaded item after the error, unlike a record, which keeps the
    // fields it has read.
    EXPECT_EQ(list.Count(), 0);
}

TEST(RecordLoadTest, OwnedObjectReadsOnlyItsChunk) {
    // Fewer bytes than the chunk: the rest is passed over.
    TTestRecord record;
    // Chunk 8 spans 01 01 05 00 AA. The sub-record ends at its 00, the AA after it is skipped, and
    // reading goes on with chunk 2.
    loadHex(record, "08 05 01 01 05 00 AA 02 01 07 00");
    EXPECT_EQ(record.Sub.A, 5);
    EXPECT_EQ(record.Count, 7);
    // A sub-record whose end marker lies past its chunk is damaged, even when the bytes
    // after the chunk could complete it.
    EXPECT_THROW(loadHex(record, "02 01 07 08 03 01 01 05 00"), EReadError);
    // Both values come from the second stream, read before it failed, since a load starts by
    // clearing the fields.
    EXPECT_EQ(record.Count, 7);
    EXPECT_EQ(record.Sub.A, 5);
    // So is a list whose items run past the chunk.
    EXPECT_THROW(loadHex(record, "09 02 01 01 00 00"), EReadError);
}

TEST(RecordAssignTest, CopyWritesTheSameBytes) {
    TTestRecord source;
    source.Name = "\xC4\xE3";
    source.Count = -1;
    source.Flags = {1, 2, 3, 4};
    source.BlockSize = 2;
    source.Block = {1, 2};
    source.Title = "T";
    source.Sub.B = 0;
    static_cast<TTestItem*>(source.Items.ItemByID(4))->Value = 3;
    source.Option = 0;
    source.Ratio = -1.5;
    auto* event = static_cast<TVekEventItem*>(source.Events.ItemByID(2));
    event->Name = "EV0002";
    event->Pages.ItemByID(2);

    TTestRecord copy;
    // The copy starts with values of its own, so Assign has to replace and not merge: item 1 must
    // go, leaving only item 4 from the source.
    copy.Count = 99;
    copy.Items.ItemByID(1);
    copy.Assign(&source);
    EXPECT_EQ(savedHex(copy), savedHex(source));
    EXPECT_EQ(copy.Items.Count(), 1);
}

TEST(RecordAssignTest, AssignFromItselfOrNilKeepsTheRecord) {
    TTestRecord record;
    record.Count = 4;
    record.Items.ItemByID(1);
    // Clearing the target before copying would lose the data here, as source and target are the
    // same record.
    record.Assign(&record);
    record.Assign(nullptr);
    EXPECT_EQ(record.Count, 4);
    EXPECT_EQ(record.Items.Count(), 1);
}

} // namespace
