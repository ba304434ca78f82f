/*
 * Checks the file bytes and edge cases of enemy groups, whose members and battle pages are lists
 * and whose pages hold a trigger and a script. The RecordCase specializations build from the
 * inside out: the page's field tuple calls the trigger's, and the group's takes in its members and
 * pages, so a difference deep inside shows at the top. The MonGroupTest cases then cover terrain
 * flags, clearing, trigger flags and missing list items.
 */
#include "data/LD_MonGroup.h"

#include "TableRecordCases.h"

#include <gtest/gtest.h>

namespace {

/** A page at its defaults: a trigger of its two-byte flag block only, and one empty line. */
std::string newPageHex() {
    // Chunk 11 carries the byte length of the script in chunk 12, here 4. The trigger's five bytes
    // include an end byte of its own, apart from the page's final 00.
    return chunkHex(2, "01 02 00 00 00") + chunkHex(11, "04") + chunkHex(12, "00 00 00 00") + " 00";
}

} // namespace

template <>
struct RecordCase<TVekMonGroupMonsterItem> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 5;
    static std::unique_ptr<TVekMonGroupMonsterItem> make() {
        return std::make_unique<TVekMonGroupMonsterItem>(1);
    }
    static std::string newHex() { return "00"; }
    static std::string filledHex() {
        // 160 = 128 + 32; 200 = 128 + 72.
        return chunkHex(1, "02") + chunkHex(2, "81 20") + chunkHex(3, "81 48") + chunkHex(4, "01") +
               "00";
    }
    static void fill(TVekMonGroupMonsterItem& r) {
        r.EnemyID = 2;
        r.X = 160;
        r.Y = 200;
        r.Hidden = 1;
    }
    static auto fields(const TVekMonGroupMonsterItem& r) {
        return std::make_tuple(r.EnemyID, r.X, r.Y, r.Hidden);
    }
};

template <>
struct RecordCase<TVekBattleEventTrigger> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 24;
    static std::unique_ptr<TVekBattleEventTrigger> make() {
        return std::make_unique<TVekBattleEventTrigger>();
    }
    // The flag block is written even when it is zero, unlike the other 22 fields, which are left
    // out at their defaults.
    static std::string newHex() { return chunkHex(1, "00 00") + "00"; }
    // Numbers take seven bits a byte, highest group first, with the top bit set on all but the
    // last byte. The 32 bits of -1 split into 4 + 4 * 7, so the first byte is 80 + 0F = 8F in hex.
    static std::string filledHex() {
        // Flags 0x0201, little-endian; VariableValue -1 takes five bytes.
        return chunkHex(1, "01 02") + chunkHex(2, "02") + chunkHex(3, "03") + chunkHex(4, "04") +
               chunkHex(5, "8F FF FF FF 7F") + chunkHex(6, "01") + chunkHex(7, "02") +
               chunkHex(8, "0A") + chunkHex(9, "5A") + chunkHex(10, "01") + chunkHex(11, "05") +
               chunkHex(12, "5F") + chunkHex(13, "02") + chunkHex(14, "06") + chunkHex(15, "5E") +
               chunkHex(16, "02") + chunkHex(17, "03") + chunkHex(18, "04") + chunkHex(19, "03") +
               chunkHex(20, "05") + chunkHex(21, "06") + chunkHex(22, "04") + chunkHex(23, "07") +
               "00";
    }
    static void fill(TVekBattleEventTrigger& r) {
        r.SetFlags(0x0201);
        r.SwitchA = 2;
        r.SwitchB = 3;
        r.VariableID = 4;
        r.VariableValue = -1;
        r.TurnA = 1;
        r.TurnB = 2;
        r.ExhaustionMin = 10;
        r.ExhaustionMax = 90;
        r.EnemyIndex = 1;
        r.EnemyHPMin = 5;
        r.EnemyHPMax = 95;
        r.HeroID = 2;
        r.HeroHPMin = 6;
        r.HeroHPMax = 94;
        r.TurnEnemyIndex = 2;
        r.TurnEnemyA = 3;
        r.TurnEnemyB = 4;
        r.TurnHeroID = 3;
        r.TurnHeroA = 5;
        r.TurnHeroB = 6;
        r.CommandHeroID = 4;
        r.CommandID = 7;
    }
    static auto fields(const TVekBattleEventTrigger& r) {
        return std::make_tuple(r.GetFlags(), r.SwitchA, r.SwitchB, r.VariableID, r.VariableValue,
                               r.TurnA, r.TurnB, r.ExhaustionMin, r.ExhaustionMax, r.EnemyIndex,
                               r.EnemyHPMin, r.EnemyHPMax, r.HeroID, r.HeroHPMin, r.HeroHPMax,
                               r.TurnEnemyIndex, r.TurnEnemyA, r.TurnEnemyB, r.TurnHeroID,
                               r.TurnHeroA, r.TurnHeroB, r.CommandHeroID, r.CommandID);
    }
};

template <>
struct RecordCase<TVekBattleEventPageItem> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 3;
    static std::unique_ptr<TVekBattleEventPageItem> make() {
        return std::make_unique<TVekBattleEventPageItem>(1);
    }
    static std::string newHex() { return newPageHex(); }
    static std::string filledHex() {
        // Line 1: code 1005 (87 6D), indent 0, text "hi", no parameters; then the empty line.
        return chunkHex(2, "01 02 01 00 02 01 05 00") + chunkHex(11, "0B") +
               chunkHex(12, "87 6D 00 02 68 69 00 00 00 00 00") + "00";
    }
    static void fill(TVekBattleEventPageItem& r) {
        r.Trigger.SetFlags(1);
        r.Trigger.SwitchA = 5;
        setScript(r.Script, 1005, "hi", {});
    }
    static auto fields(const TVekBattleEventPageItem& r) {
        // The trigger's specialization has to stand above this use; declaring it after the
        // template has been used for that type is ill-formed.
        return std::make_tuple(RecordCase<TVekBattleEventTrigger>::fields(r.Trigger),
                               scriptFields(r.Script));
    }
};

template <>
struct RecordCase<TVekMonGroupItem> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 7;
    static std::unique_ptr<TVekMonGroupItem> make() {
        return std::make_unique<TVekMonGroupItem>(1);
    }
    static std::string newHex() {
        // A new group already has one page, with ID 1, hence the 01 01 before it. The terrain
        // block is written even when empty, while its count, chunk 4, is left out at 0.
        return chunkHex(2, "00") + chunkHex(5, "") + chunkHex(11, "01 01 " + newPageHex()) + "00";
    }
    static std::string filledHex() {
        const std::string secondPage = chunkHex(2, "01 02 00 00 02 01 02 00") + chunkHex(11, "04") +
                                       chunkHex(12, "00 00 00 00") + " 00";
        // Member 1: enemy 2 at x 10; member 2: enemy 3, hidden. Terrain flags are kept whole,
        // their trailing 1 included.
        return chunkHex(1, "54 72") +
               chunkHex(2, "02 01 01 01 02 02 01 0A 00 02 01 01 03 04 01 01 00") +
               chunkHex(3, "01") + chunkHex(4, "03") + chunkHex(5, "01 00 01") + chunkHex(6, "01") +
               chunkHex(11, "02 01 " + newPageHex() + " 02 " + secondPage) + "00";
    }
    static void fill(TVekMonGroupItem& r) {
        r.Name = "Tr";
        auto* first = static_cast<TVekMonGroupMonsterItem*>(r.Members.ItemByID(1));
        first->EnemyID = 2;
        first->X = 10;
        auto* second = static_cast<TVekMonGroupMonsterItem*>(r.Members.ItemByID(2));
        second->EnemyID = 3;
        second->Hidden = 1;
        r.PartyArrangement = 1;
        // The count has to come before the flag, since a flag outside it is ignored. The three
        // flags start at 1 and the middle one is cleared, giving 01 00 01.
        r.SetTerrainCount(3);
        r.SetTerrainFlag(2, 0);
        r.RandomAppearance = 1;
        // Page 1 exists from construction, so this adds a second one. FindItem does not create a
        // missing page, so it has to follow ItemByID.
        r.BattlePages.ItemByID(2);
        r.BattlePages.FindItem(2)->Trigger.SwitchA = 2;
    }
    static auto fields(const TVekMonGroupItem& r) {
        return std::make_tuple(r.Name, listFields<TVekMonGroupMonsterItem>(r.Members),
                               r.PartyArrangement, r.TerrainCount, r.TerrainFlags,
                               r.RandomAppearance,
                               listFields<TVekBattleEventPageItem>(r.BattlePages));
    }
};

namespace {

using TroopRecords = testing::Types<TVekMonGroupMonsterItem, TVekBattleEventTrigger,
                                    TVekBattleEventPageItem, TVekMonGroupItem>;
INSTANTIATE_TYPED_TEST_SUITE_P(LD_MonGroup, TableRecordTest, TroopRecords);

TEST(MonGroupTest, TerrainFlagsDefaultToOneAndAreNotCut) {
    TVekMonGroupItem troop(1);
    EXPECT_EQ(troop.GetTerrainFlag(1), 1);
    EXPECT_EQ(troop.GetTerrainFlag(200), 1);
    troop.SetTerrainFlag(1, 0); // outside: ignored
    EXPECT_EQ(troop.TerrainCount, 0);
    troop.SetTerrainCount(2);
    troop.SetTerrainFlag(1, 0);
    // Growing from 2 to 4 keeps the stored 0 and fills the new places with 1.
    troop.SetTerrainCount(4);
    EXPECT_EQ(troop.GetTerrainFlag(1), 0);
    EXPECT_EQ(troop.GetTerrainFlag(4), 1);
    EXPECT_EQ(troop.GetTerrainFlag(5), 1);
    // The search is on text, so the two chunks need the space that the saved dump has between
    // them. A match also shows that the count comes directly before its block.
    EXPECT_NE(savedHex(troop).find(chunkHex(4, "04") + " " + chunkHex(5, "00 01 01 01")),
              std::string::npos);
}

TEST(MonGroupTest, TerrainCountAndBlockThatDisagreeReachOnlyWhatBothHold) {
    TVekMonGroupItem troop(1);
    // The count says 4 but the block holds 2 bytes. Flag 3 is within the count yet past the block,
    // so it reads as the default.
    loadHex(troop, chunkHex(4, "04") + chunkHex(5, "00 00") + "00");
    EXPECT_EQ(troop.GetTerrainFlag(2), 0);
    EXPECT_EQ(troop.GetTerrainFlag(3), 1);
    troop.SetTerrainFlag(3, 0); // beyond the block: ignored
    troop.SetTerrainCount(3);
    // Resizing to 3 adds a 1 after the two loaded zeros. A 0 in last place would mean that the
    // write to flag 3 had left a trace.
    EXPECT_EQ(toHex(std::string(troop.TerrainFlags.begin(), troop.TerrainFlags.end())), "00 00 01");
}

TEST(MonGroupTest, ClearLeavesExactlyPageOne) {
    TVekMonGroupItem troop(1);
    // These two steps leave page 3 alone in the list, so Clear has to both drop it and make page 1
    // anew.
    troop.BattlePages.ItemByID(3);
    troop.BattlePages.DeleteID(1);
    troop.Members.ItemByID(1);
    troop.Clear();
    ASSERT_EQ(troop.BattlePages.Count(), 1);
    EXPECT_NE(troop.BattlePages.FindItem(1), nullptr);
    EXPECT_EQ(troop.BattlePages.FindItem(3), nullptr);
    EXPECT_EQ(troop.Members.Count(), 0);
}

TEST(MonGroupTest, TriggerFlagsAreALittleEndianSet) {
    TVekBattleEventTrigger trigger;
    trigger.SetFlags(0x0300);
    EXPECT_EQ(trigger.Flags, (std::array<Byte, 2>{0x00, 0x03}));
    // A block of another size is passed over.
    loadHex(trigger, chunkHex(1, "01") + "00");
    // The flags were 0x0300 before this load, so 0 shows that loading starts from cleared flags,
    // not from the record's earlier values.
    EXPECT_EQ(trigger.GetFlags(), 0);
    loadHex(trigger, chunkHex(1, "00 02") + "00");
    EXPECT_EQ(trigger.GetFlags(), 0x0200);
}

TEST(MonGroupTest, SubListGettersAnswerNilForMissingItems) {
    TVekMonGroupItem troop(1);
    // GetItem goes by position, from 0, and FindItem by ID; both answer null when there is no such
    // item.
    EXPECT_EQ(troop.Members.GetItem(0), nullptr);
    EXPECT_EQ(troop.Members.GetItem(-1), nullptr);
    troop.Members.ItemByID(1);
    EXPECT_NE(troop.Members.GetItem(0), nullptr);
    EXPECT_EQ(troop.BattlePages.FindItem(2), nullptr);
}

TEST(MonGroupTest, CheckedGetters) {
    expectCheckedGetters<TVekMonGroup>("无效的敌方群体。");
}

} // namespace
