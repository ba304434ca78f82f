#include "data/LD_ChipSet.h"

#include "ChunkFixtures.h"
#include "DataTestSupport.h"
#include "data/EditorMode.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

void expectSameFields(const TVekChipSetItem& a, const TVekChipSetItem& b) {
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.ChipSetPicture, b.ChipSetPicture);
    EXPECT_EQ(a.Terrains, b.Terrains);
    EXPECT_EQ(a.LowerFlags, b.LowerFlags);
    EXPECT_EQ(a.UpperFlags, b.UpperFlags);
    EXPECT_EQ(a.AnimationOrder, b.AnimationOrder);
    EXPECT_EQ(a.AnimationSpeed, b.AnimationSpeed);
}

void expectCleared(const TVekChipSetItem& item) {
    const TVekChipSetItem fresh(1);
    expectSameFields(item, fresh);
    EXPECT_EQ(item.GetTerrain(0), 1);
    EXPECT_EQ(item.GetTerrain(161), 1);
    EXPECT_EQ(item.GetLowerFlags(161), 15);
    EXPECT_EQ(item.GetUpperFlags(0), 31);
    EXPECT_EQ(item.GetUpperFlags(143), 15);
}

TEST(ChipSetTest, NewTileSetWritesOnlyItsTexts) {
    struct Case {
        const char* name;
        String setName;
        String picture;
        std::string hex;
    };
    const Case cases[] = {
        {"unnamed", "", "", "00"},
        {"named", "Field", "", joinHex(textChunkHex(1, "Field"), "00")},
        {"with picture", "", "world", joinHex(textChunkHex(2, "world"), "00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVekChipSetItem item(1);
        item.Name = c.setName;
        item.ChipSetPicture = c.picture;
        EXPECT_EQ(savedHex(item), c.hex);
    }
}

TEST(ChipSetTest, BlocksAppearOnlyWhileTheyDifferFromTheirClearedContent) {
    // Terrain words of chip 161 set to 2; lower chip 7 set to 14; upper chip 143 set to 79.
    std::string terrains;
    for (int chip = 0; chip < 161; ++chip) {
        terrains += "01 00 ";
    }
    terrains += "02 00";
    const std::string lower = joinHex(repeatHex(15, 7), "0E", repeatHex(15, 154));
    const std::string upper = joinHex("1F", repeatHex(15, 142), "4F");
    struct Case {
        const char* name;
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
    EXPECT_EQ(changed.size(), (3 + 162 + 1) * 3 - 1);
    item.SetLowerFlags(20, 15);
    EXPECT_EQ(savedHex(item), "00");
}

TEST(ChipSetTest, UpperChipZeroIsNotComparedAndReadsBackAsCleared) {
    TVekChipSetItem item(1);
    item.SetUpperFlags(0, 7);
    EXPECT_EQ(savedHex(item), "00");
    TVekChipSetItem loaded(2);
    loadHex(loaded, savedHex(item));
    EXPECT_EQ(loaded.GetUpperFlags(0), 31);
}

TEST(ChipSetTest, EveryFieldAwayFromItsDefaultRoundTrips) {
    TVekChipSetItem item(3);
    item.Name = "\xB5\xD8\xC7\xF2"; // GBK bytes travel unchanged
    item.ChipSetPicture = "dungeon";
    for (Integer chip = 0; chip < TVekChipSetItem::LowerChipCount; ++chip) {
        item.SetTerrain(chip, 300 + chip);
        item.SetLowerFlags(chip, static_cast<Byte>(chip & 63));
    }
    for (Integer chip = 0; chip < TVekChipSetItem::UpperChipCount; ++chip) {
        item.SetUpperFlags(chip, static_cast<Byte>(chip & 127));
    }
    item.AnimationOrder = 1;
    item.AnimationSpeed = 1;
    const std::string hex = savedHex(item);
    TVekChipSetItem loaded(3);
    loadHex(loaded, hex);
    expectSameFields(loaded, item);
    EXPECT_EQ(loaded.GetTerrain(161), 461);
    EXPECT_EQ(savedHex(loaded), hex);

    TVekChipSetItem copy(9);
    copy.Assign(&item);
    expectSameFields(copy, item);
}

TEST(ChipSetTest, FixtureLoadsToItsValues) {
    std::string terrains;
    for (int chip = 0; chip < 162; ++chip) {
        terrains += chip == 5 ? "2C 01 " : "03 00 "; // chip 5: terrain 300, others 3
    }
    const std::string fixture =
        joinHex(textChunkHex(1, "Town"), textChunkHex(2, "town01"), chunkHex(3, terrains),
                chunkHex(4, joinHex("00", repeatHex(15, 160), "3F")),
                chunkHex(5, joinHex("1F", "4F", repeatHex(15, 142))), intChunkHex(11, 1),
                intChunkHex(12, 1), "00");
    TVekChipSetItem item(1);
    loadHex(item, fixture);
    EXPECT_EQ(item.Name, "Town");
    EXPECT_EQ(item.ChipSetPicture, "town01");
    EXPECT_EQ(item.GetTerrain(0), 3);
    EXPECT_EQ(item.GetTerrain(5), 300);
    EXPECT_EQ(item.GetLowerFlags(0), 0);
    EXPECT_EQ(item.GetLowerFlags(1), 15);
    EXPECT_EQ(item.GetLowerFlags(161), 63);
    EXPECT_EQ(item.GetUpperFlags(0), 31);
    EXPECT_EQ(item.GetUpperFlags(1), 79);
    EXPECT_EQ(item.AnimationOrder, 1);
    EXPECT_EQ(item.AnimationSpeed, 1);
    EXPECT_EQ(savedHex(item), fixture);
}

TEST(ChipSetTest, UnknownChunksAndMisSizedBlocksArePassedOver) {
    TVekChipSetItem item(1);
    item.SetLowerFlags(3, 0);
    item.AnimationSpeed = 1;
    loadHex(item,
            joinHex(textChunkHex(1, "A"), chunkHex(4, repeatHex(0, 161)), chunkHex(6, "01 02 03"),
                    chunkHex(13, "05"), chunkHex(999, "07"), textChunkHex(2, "p"), "00"));
    EXPECT_EQ(item.Name, "A");
    EXPECT_EQ(item.ChipSetPicture, "p");
    item.Name.clear();
    item.ChipSetPicture.clear();
    expectCleared(item);
}

TEST(ChipSetTest, ChipAccessorsGuardTheirRanges) {
    TVekChipSetItem item(1);
    item.SetTerrain(-1, 9);
    item.SetTerrain(162, 9);
    item.SetLowerFlags(162, 0);
    item.SetUpperFlags(144, 0);
    item.SetUpperFlags(-1, 0);
    expectCleared(item);
    EXPECT_EQ(item.GetTerrain(-1), 0);
    EXPECT_EQ(item.GetTerrain(162), 0);
    EXPECT_EQ(item.GetLowerFlags(-1), 0);
    EXPECT_EQ(item.GetLowerFlags(162), 0);
    EXPECT_EQ(item.GetUpperFlags(144), 0);
    item.SetTerrain(0, 65535);
    EXPECT_EQ(item.GetTerrain(0), 65535);
    EXPECT_EQ(item.Terrains[0], 0xFF);
    EXPECT_EQ(item.Terrains[1], 0xFF);
}

TEST(ChipSetTest, CheckedGettersRaiseOutsideEditorModeAndAnswerNilInIt) {
    TVekChipSet table;
    table.ResetCount(2);
    EXPECT_EQ(table.GetItem(1)->ID, 2);
    EXPECT_EQ(table.FindItem(1)->ID, 1);
    SetEditorModeQuery(nullptr);
    try {
        table.FindItem(3);
        FAIL() << "a missing tile set was answered";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "无效的地图图块。"_ansi);
    }
    EXPECT_THROW(table.GetItem(2), Exception);
    SetEditorModeQuery([] { return true; });
    EXPECT_EQ(table.GetItem(2), nullptr);
    EXPECT_EQ(table.FindItem(0), nullptr);
    SetEditorModeQuery(nullptr);
}

} // namespace
