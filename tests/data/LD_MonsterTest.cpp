/*
 * Checks the file bytes of enemies and their action rows, then the rank and row rules that one
 * fixed record cannot show. State ranks default to 1 and attribute ranks to 2, and saving cuts the
 * defaults at the end of each array, so the two arrays are tested with different values. The cut
 * also depends on the sizes of the state and attribute tables, which the tests set through
 * RankTablesScope. An enemy has action row 1 from the start, and clearing or loading brings it
 * back.
 */
#include "data/LD_Monster.h"

#include "RankTablesScope.h"
#include "TableRecordCases.h"

#include <gtest/gtest.h>

namespace {

// A new action row: its three one-byte blocks (kind, basic action, condition) and its end.
constexpr const char* newRowHex = "01 01 00 02 01 00 05 01 00 00";

} // namespace

template <>
struct RecordCase<TVekMonsterActItem> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 14;
    static std::unique_ptr<TVekMonsterActItem> make() {
        return std::make_unique<TVekMonsterActItem>(1);
    }
    static std::string newHex() { return newRowHex; }
    static std::string filledHex() {
        // Each chunk holds one byte. Priority 80 is 50 in hex, not to be mixed up with the default
        // priority, which is 50 in decimal.
        return chunkHex(1, "01") + chunkHex(2, "02") + chunkHex(3, "05") + chunkHex(4, "06") +
               chunkHex(5, "03") + chunkHex(6, "01") + chunkHex(7, "04") + chunkHex(8, "07") +
               chunkHex(9, "01") + chunkHex(10, "08") + chunkHex(11, "01") + chunkHex(12, "09") +
               chunkHex(13, "50") + "00";
    }
    static void fill(TVekMonsterActItem& r) {
        r.ActionKind = 1;
        r.BasicAction = 2;
        r.SkillID = 5;
        r.TransformInto = 6;
        r.ConditionType = 3;
        r.ConditionA = 1;
        r.ConditionB = 4;
        r.ConditionSwitch = 7;
        r.SwitchOnAfter = 1;
        r.SwitchOnID = 8;
        r.SwitchOffAfter = 1;
        r.SwitchOffID = 9;
        r.Priority = 80;
    }
    static auto fields(const TVekMonsterActItem& r) {
        return std::make_tuple(r.ActionKind, r.BasicAction, r.SkillID, r.TransformInto,
                               r.ConditionType, r.ConditionA, r.ConditionB, r.ConditionSwitch,
                               r.SwitchOnAfter, r.SwitchOnID, r.SwitchOffAfter, r.SwitchOffID,
                               r.Priority);
    }
};

template <>
struct RecordCase<TVekMonsterItem> {
    using Scope = RankTablesScope;
    static constexpr Integer unusedChunk = 15;
    static std::unique_ptr<TVekMonsterItem> make() { return std::make_unique<TVekMonsterItem>(1); }
    // The rank counts, chunks 31 and 33, are left out at zero although their blocks are written.
    static std::string newHex() {
        // Empty rank blocks and the one action row with ID 1.
        return chunkHex(32, "") + chunkHex(34, "") +
               chunkHex(42, std::string("01 01 ") + newRowHex) + "00";
    }
    // fill does not set state rank 2, so the block is 00 01 03: a default is kept when a different
    // rank follows it. In chunk 42 the second row, after its ID 02, has kind 1, basic action 0,
    // skill 4 and condition 0, then its end.
    static std::string filledHex() {
        // 1000 = 7 * 128 + 104. Row 2 uses skill 4.
        return chunkHex(1, "53 6C") + chunkHex(2, "47 72") + chunkHex(3, "5A") +
               chunkHex(4, "87 68") + chunkHex(5, "14") + chunkHex(6, "1E") + chunkHex(7, "28") +
               chunkHex(8, "32") + chunkHex(9, "3C") + chunkHex(10, "01") + chunkHex(11, "05") +
               chunkHex(12, "07") + chunkHex(13, "03") + chunkHex(14, "32") + chunkHex(21, "01") +
               chunkHex(22, "0A") + chunkHex(26, "01") + chunkHex(28, "01") + chunkHex(31, "03") +
               chunkHex(32, "00 01 03") + chunkHex(33, "02") + chunkHex(34, "04 00") +
               chunkHex(42, std::string("02 01 ") + newRowHex +
                                " 02 01 01 01 02 01 00 03 01 04 05 01 00 00") +
               "00";
    }
    static void fill(TVekMonsterItem& r) {
        r.Name = "Sl";
        r.GraphicName = "Gr";
        r.Hue = 90;
        r.MaxHP = 1000;
        r.MaxMP = 20;
        r.Attack = 30;
        r.Defense = 40;
        r.Spirit = 50;
        r.Agility = 60;
        r.Translucent = 1;
        r.Exp = 5;
        r.Gold = 7;
        r.DropItem = 3;
        r.DropRate = 50;
        r.CriticalHits = 1;
        r.CriticalChance = 10;
        r.MissOften = 1;
        r.Flying = 1;
        // The counts come first, since a rank beyond the count is ignored. The scope's tables must
        // have room for 3 states and 2 attributes, or saving would cut these arrays.
        r.SetStateRankCount(3);
        r.SetStateRank(1, 0);
        r.SetStateRank(3, 3);
        r.SetAttributeRankCount(2);
        r.SetAttributeRank(1, 4);
        r.SetAttributeRank(2, 0);
        // Row 1 is there from construction and keeps its defaults, so this adds a second row.
        auto* second = static_cast<TVekMonsterActItem*>(r.Actions.ItemByID(2));
        second->ActionKind = 1;
        second->SkillID = 4;
    }
    static auto fields(const TVekMonsterItem& r) {
        return std::make_tuple(r.Name, r.GraphicName, r.Hue, r.MaxHP, r.MaxMP, r.Attack, r.Defense,
                               r.Spirit, r.Agility, r.Translucent, r.Exp, r.Gold, r.DropItem,
                               r.DropRate, r.CriticalHits, r.CriticalChance, r.MissOften, r.Flying,
                               r.StateRankCount, r.StateRanks, r.AttributeRankCount,
                               r.AttributeRanks, listFields<TVekMonsterActItem>(r.Actions));
    }
};

namespace {

using MonsterRecords = testing::Types<TVekMonsterActItem, TVekMonsterItem>;
INSTANTIATE_TYPED_TEST_SUITE_P(LD_Monster, TableRecordTest, MonsterRecords);

std::string bytesHex(const THeapBlock& block) {
    return toHex(std::string(block.begin(), block.end()));
}

TEST(MonsterTest, StateRanksDefaultToOneAndAttributeRanksToTwo) {
    TVekMonsterItem enemy(1);
    // A new enemy stores no ranks, so these are the getters' fallback values. Setting the counts
    // below then fills the arrays with the same defaults.
    EXPECT_EQ(enemy.GetStateRank(1), 1);
    EXPECT_EQ(enemy.GetAttributeRank(1), 2);
    enemy.SetStateRankCount(2);
    enemy.SetAttributeRankCount(2);
    EXPECT_EQ(bytesHex(enemy.StateRanks), "01 01");
    EXPECT_EQ(bytesHex(enemy.AttributeRanks), "02 02");
    enemy.SetStateRank(3, 0);
    EXPECT_EQ(enemy.GetStateRank(3), 1);
}

TEST(MonsterTest, SavingCutsEachRankArrayAfterItsLastRankOtherThanItsDefault) {
    struct Case {
        const char* name;
        std::vector<Byte> states;
        std::vector<Byte> attributes;
        Integer tableSize;
        std::string savedStates;
        std::string savedAttributes;
    };
    // In the first case the last state rank other than 1 is third, so four become three, and the
    // last attribute rank other than 2 is second, so three become two. In the second, 2 is no
    // default for a state nor 1 for an attribute, so nothing is cut. In the third, each table has
    // one entry and min(1, 3) leaves one rank.
    const Case cases[] = {
        {"trailing defaults", {1, 1, 3, 1}, {2, 0, 2}, 10, "01 01 03", "02 00"},
        {"other array's default kept", {2, 2}, {1, 1}, 10, "02 02", "01 01"},
        {"beyond the tables", {0, 0, 0}, {0, 0, 0}, 1, "00", "00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tables have to stay in place until savedHex has run, as their sizes limit the cut.
        RankTablesScope tables(c.tableSize, c.tableSize);
        TVekMonsterItem enemy(1);
        enemy.SetStateRankCount(static_cast<Integer>(c.states.size()));
        for (size_t i = 0; i < c.states.size(); ++i) {
            enemy.SetStateRank(static_cast<Integer>(i + 1), c.states[i]);
        }
        enemy.SetAttributeRankCount(static_cast<Integer>(c.attributes.size()));
        for (size_t i = 0; i < c.attributes.size(); ++i) {
            enemy.SetAttributeRank(static_cast<Integer>(i + 1), c.attributes[i]);
        }
        const std::string hex = savedHex(enemy);
        // The count chunk holds the number of ranks kept, not the number set: 01 01 03 is three
        // bytes, so chunk 31 holds 03 although four were set.
        const auto count = [](const std::string& bytes) {
            return varIntHex(static_cast<unsigned>(hexBytes(bytes).size()));
        };
        EXPECT_NE(hex.find(chunkHex(31, count(c.savedStates)) + " " + chunkHex(32, c.savedStates)),
                  std::string::npos)
            << hex;
        EXPECT_NE(hex.find(chunkHex(33, count(c.savedAttributes)) + " " +
                           chunkHex(34, c.savedAttributes)),
                  std::string::npos)
            << hex;
    }
}

TEST(MonsterTest, ClearLeavesExactlyActionRowOne) {
    TVekMonsterItem enemy(1);
    enemy.Actions.ItemByID(2);
    enemy.Actions.ItemByID(3);
    // Rows 2 and 3 are left here, so Clear has to remove both and make row 1 again.
    enemy.Actions.DeleteID(1);
    enemy.Clear();
    ASSERT_EQ(enemy.Actions.Count(), 1);
    EXPECT_EQ(enemy.Actions.GetItem(0)->ID, 1);
    enemy.Actions.GetItem(0)->Priority = 9;
    // This input is an end byte alone, with no chunk 42. Row 1 is still there afterwards, its
    // priority back at 50 instead of 9, so a load resets the rows even when the input brings none.
    loadHex(enemy, "00");
    EXPECT_EQ(enemy.Actions.GetItem(0)->Priority, 50);
    EXPECT_EQ(enemy.Actions.GetItem(1), nullptr);
    EXPECT_EQ(enemy.Actions.GetItem(-1), nullptr);
}

TEST(MonsterTest, CheckedGetters) {
    expectCheckedGetters<TVekMonster>("无效的敌人。");
}

} // namespace
