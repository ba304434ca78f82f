/*
 * Checks how a tile set stores terrain IDs and flags for its chips, and when those blocks are
 * written. There are 162 lower chips with a two-byte terrain and a flag byte each, and 144 upper
 * chips with a flag byte each. A block goes into the file whole once one compared chip differs
 * from its cleared value, and a load ignores a block of another size. RecordCase ties the record
 * to the shared TableRecordTest suite, and the ChipSetTest tests cover the block rules and the
 * ranges of the accessors.
 */
#include "data/LD_ChipSet.h"

#include "ChunkFixtures.h"

#include <gtest/gtest.h>

namespace {

// The filled tile set's chips: terrain (chip mod 7) + 2, lower flags chip mod 16, upper
// flags chip mod 64 but chip 0, which keeps 31.
Integer filledTerrain(Integer chip) {
    return chip % 7 + 2;
}

} // namespace

template <>
struct RecordCase<TVekChipSetItem> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 6;
    static std::unique_ptr<TVekChipSetItem> make() { return std::make_unique<TVekChipSetItem>(1); }
    static std::string newHex() { return "00"; }
    static std::string filledHex() {
        // Upper chip 0 keeps its cleared 31, hex 1F, so its byte is put in first and the upper
        // loop starts at 1.
        std::string terrains, lower, upper = "1F";
        for (int chip = 0; chip < 162; ++chip) {
            // Terrains run from 2 to 8, so the low byte is the whole value and the high byte is
            // 00. varIntHex gives plain bytes in these loops because the numbers stay below 128.
            terrains += varIntHex(static_cast<unsigned>(filledTerrain(chip))) + " 00 ";
            lower += varIntHex(static_cast<unsigned>(chip % 16)) + " ";
        }
        for (int chip = 1; chip < 144; ++chip) {
            upper += " " + varIntHex(static_cast<unsigned>(chip % 64));
        }
        return joinHex(textChunkHex(1, "Town"), textChunkHex(2, "town01"), chunkHex(3, terrains),
                       chunkHex(4, lower), chunkHex(5, upper), intChunkHex(11, 1),
                       intChunkHex(12, 1), "00");
    }
    static void fill(TVekChipSetItem& r) {
        r.Name = "Town";
        r.ChipSetPicture = "town01";
        for (Integer chip = 0; chip < TVekChipSetItem::LowerChipCount; ++chip) {
            r.SetTerrain(chip, filledTerrain(chip));
            r.SetLowerFlags(chip, static_cast<Byte>(chip % 16));
        }
        for (Integer chip = 1; chip < TVekChipSetItem::UpperChipCount; ++chip) {
            r.SetUpperFlags(chip, static_cast<Byte>(chip % 64));
        }
        r.AnimationOrder = 1;
        r.AnimationSpeed = 1;
    }
    static auto fields(const TVekChipSetItem& r) {
        return std::make_tuple(r.Name, r.ChipSetPicture, r.Terrains, r.LowerFlags, r.UpperFlags,
                               r.AnimationOrder, r.AnimationSpeed);
    }
};

namespace {

INSTANTIATE_TYPED_TEST_SUITE_P(LD_ChipSet, TableRecordTest, testing::Types<TVekChipSetItem>);

TEST(ChipSetTest, BlocksAppearOnlyWhileTheyDifferFromTheirClearedContent) {
    // Terrain of chip 161 set to 2; lower chip 7 set to 14; upper chip 143 set to 79.
    std::string terrains;
    // 161 chips with the cleared terrain 1 and then the changed one make the full 324 bytes.
    for (int chip = 0; chip < 161; ++chip) {
        terrains += "01 00 ";
    }
    terrains += "02 00";
    // 7 + 1 + 154 bytes make 162, and 1 + 142 + 1 make 144 below. One changed chip brings the
    // whole block with it.
    const std::string lower = joinHex(repeatHex(15, 7), "0E", repeatHex(15, 154));
    const std::string upper = joinHex("1F", repeatHex(15, 142), "4F");
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*change)(TVekChipSetItem&);
        std::string hex;
    };
    const Case cases[] = {
        {"one terrain", [](TVekChipSetItem& s) { s.SetTerrain(161, 2); },
         joinHex(chunkHex(3, terrains), "00")},
        {"one lower chip", [](TVekChipSetItem& s) { s.SetLowerFlags(7, 14); },
         joinHex(chunkHex(4, lower), "00")},
        {"one upper chip", [](TVekChipSetItem& s) { s.SetUpperFlags(143, 79); },
         joinHex(chunkHex(5, upper), "00")},
        {"upper chip 0 alone", [](TVekChipSetItem& s) { s.SetUpperFlags(0, 15); }, "00"},
        {"all three",
         [](TVekChipSetItem& s) {
             s.SetTerrain(161, 2);
             s.SetLowerFlags(7, 14);
             s.SetUpperFlags(143, 79);
         },
         joinHex(chunkHex(3, terrains), chunkHex(4, lower), chunkHex(5, upper), "00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVekChipSetItem item(1);
        c.change(item);
        EXPECT_EQ(savedHex(item), c.hex);
    }
}

TEST(ChipSetTest, ChangingAChipBackMakesItsBlockDisappearAgain) {
    TVekChipSetItem item(1);
    item.SetLowerFlags(20, 14);
    const std::string changed = savedHex(item);
    EXPECT_EQ(changed.substr(0, 8), "04 81 22"); // chunk 4, 162 bytes
    // Three bytes of header, 162 of content and the closing 00 are 166 bytes. At three characters
    // a byte, less the space missing after the last, that is 497.
    EXPECT_EQ(changed.size(), (3 + 162 + 1) * 3 - 1);
    item.SetLowerFlags(20, 15);
    EXPECT_EQ(savedHex(item), "00");
}

TEST(ChipSetTest, UpperChipZeroIsNotComparedAndReadsBackAsCleared) {
    TVekChipSetItem item(1);
    // The 7 is not saved, so the second item ends with the 31 its own clearing gave it.
    item.SetUpperFlags(0, 7);
    EXPECT_EQ(savedHex(item), "00");
    TVekChipSetItem loaded(2);
    loadHex(loaded, savedHex(item));
    EXPECT_EQ(loaded.GetUpperFlags(0), 31);
}

TEST(ChipSetTest, BlocksOfAnotherSizeArePassedOver) {
    TVekChipSetItem item(1);
    // The right sizes are 324, 162 and 144 bytes, so these blocks are two short, one short and one
    // too long. The picture name comes after them to show that reading goes on at the right place.
    loadHex(item, joinHex(chunkHex(3, repeatHex(0, 322)), chunkHex(4, repeatHex(0, 161)),
                          chunkHex(5, repeatHex(0, 145)), textChunkHex(2, "p"), "00"));
    EXPECT_EQ(item.ChipSetPicture, "p");
    // Emptied again, so that the item equals a new one unless a rejected block left something
    // behind.
    item.ChipSetPicture.clear();
    const TVekChipSetItem fresh(1);
    EXPECT_EQ(RecordCase<TVekChipSetItem>::fields(item),
              RecordCase<TVekChipSetItem>::fields(fresh));
}

TEST(ChipSetTest, ChipAccessorsGuardTheirRanges) {
    TVekChipSetItem item(1);
    // Writes outside 0 to 161, or 0 to 143 for upper chips, are dropped, and reads outside them
    // answer 0.
    item.SetTerrain(-1, 9);
    item.SetTerrain(162, 9);
    item.SetLowerFlags(162, 0);
    item.SetUpperFlags(144, 0);
    item.SetUpperFlags(-1, 0);
    const TVekChipSetItem fresh(1);
    EXPECT_EQ(RecordCase<TVekChipSetItem>::fields(item),
              RecordCase<TVekChipSetItem>::fields(fresh));
    EXPECT_EQ(item.GetTerrain(0), 1);
    EXPECT_EQ(item.GetTerrain(161), 1);
    EXPECT_EQ(item.GetLowerFlags(161), 15);
    EXPECT_EQ(item.GetUpperFlags(0), 31);
    EXPECT_EQ(item.GetUpperFlags(143), 15);
    EXPECT_EQ(item.GetTerrain(-1), 0);
    EXPECT_EQ(item.GetTerrain(162), 0);
    EXPECT_EQ(item.GetLowerFlags(-1), 0);
    EXPECT_EQ(item.GetLowerFlags(162), 0);
    EXPECT_EQ(item.GetUpperFlags(144), 0);
    // Terrain IDs are 16-bit words, little-endian in the block.
    item.SetTerrain(0, 0x1234);
    EXPECT_EQ(item.GetTerrain(0), 0x1234);
    // Chip c takes bytes 2c and 2c + 1, low byte first.
    EXPECT_EQ(item.Terrains[0], 0x34);
    EXPECT_EQ(item.Terrains[1], 0x12);
}

TEST(ChipSetTest, CheckedGetters) {
    expectCheckedGetters<TVekChipSet>("无效的地图图块。");
}

} // namespace
