/*
 * Checks how a player record and the learning entries inside it turn into chunk bytes and back,
 * and how their indexed accessors behave at the edges. Two RecordCase specializations hand a typed
 * suite the bytes of a new record, the bytes of a filled one, a function that fills a record and a
 * tuple of its fields. The byte strings and the fill function must describe the same record, so a
 * change to one needs the matching change in the other. The plain tests then cover rank trimming
 * on save, disagreeing counts and blocks, and out-of-range slots, levels and ranks.
 */
#include "data/LD_Player.h"

#include "RankTablesScope.h"
#include "TableRecordCases.h"
#include "vcl/core/Endian.h"

#include <gtest/gtest.h>

namespace {

/** The parameter curves where parameter p at level L holds p * 1000 + L, as file bytes. */
std::string curvesHex() {
    // Six curves of 99 words, low byte first, make 1188 bytes. Parameter 3 at level 7 is 3007 =
    // 0x0BBF and goes in as BF 0B. The largest value, 5099, still fits a word.
    std::string bytes;
    for (int p = 0; p < 6; ++p) {
        for (int level = 1; level <= 99; ++level) {
            const int value = p * 1000 + level;
            bytes.push_back(static_cast<char>(value & 0xFF));
            bytes.push_back(static_cast<char>(value >> 8));
        }
    }
    return toHex(bytes);
}

/** Cleared curves: 99 words of 1 for max HP, 0 for max MP, 1 for the other four. */
std::string clearedCurvesHex() {
    std::string hex;
    for (int p = 0; p < 6; ++p) {
        for (int level = 1; level <= 99; ++level) {
            // The words follow the same order as in curvesHex, all levels of one parameter before
            // the next, so p == 1 picks the whole second curve.
            hex += p == 1 ? "00 00 " : "01 00 ";
        }
    }
    return hex;
}

/** Battle commands 1 to 6 in the reachable entries and 7 in the seventh. */
constexpr const char* filledCommandsHex = "01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 "
                                          "05 00 00 00 06 00 00 00 07 00 00 00";

} // namespace

// An entry at its defaults writes just the closing 00. Level and SkillID appear in the bytes once
// they differ from those defaults, as 0A for 10 and 19 for 25.
template <>
struct RecordCase<TVekPlayerLearningItem> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 3;
    static std::unique_ptr<TVekPlayerLearningItem> make() {
        return std::make_unique<TVekPlayerLearningItem>(1);
    }
    static std::string newHex() { return "00"; }
    static std::string filledHex() { return chunkHex(1, "0A") + chunkHex(2, "19") + "00"; }
    static void fill(TVekPlayerLearningItem& r) {
        r.Level = 10;
        r.SkillID = 25;
    }
    static auto fields(const TVekPlayerLearningItem& r) {
        return std::make_tuple(r.Level, r.SkillID);
    }
};

// Saving compares the rank counts with the sizes of the state and attribute tables, so this case
// names a scope that provides them.
template <>
struct RecordCase<TVekPlayerItem> {
    using Scope = RankTablesScope;
    static constexpr Integer unusedChunk = 6;
    static std::unique_ptr<TVekPlayerItem> make() { return std::make_unique<TVekPlayerItem>(1); }
    // These chunks are written even by an untouched record: the curves, five empty equipment
    // words, a skill count of 0, two empty rank blocks and seven battle commands of -1. The rank
    // counts, chunks 71 and 73, are left out while they are 0.
    static std::string newHex() {
        return chunkHex(31, clearedCurvesHex()) + chunkHex(51, "00 00 00 00 00 00 00 00 00 00") +
               chunkHex(63, "00") + chunkHex(72, "") + chunkHex(74, "") +
               chunkHex(80, "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF "
                            "FF FF FF FF FF") +
               "00";
    }
    // Keep this in step with fill. Chunk 9 carries a 0 because a new record holds another value
    // there, and a field is left out when it equals its default. The attribute ranks in chunk 74
    // keep their last 00, since trailing ranks are cut when they are 2, not when they are 0.
    static std::string filledHex() {
        // 500 = 3 * 128 + 116; 200 = 128 + 72; Reserved64 -1 takes five bytes.
        return chunkHex(1, "41 6C 65 78") + chunkHex(2, "4B 6E") + chunkHex(3, "43 68") +
               chunkHex(4, "05") + chunkHex(5, "01") + chunkHex(7, "05") + chunkHex(8, "32") +
               chunkHex(9, "00") + chunkHex(10, "14") + chunkHex(15, "46 61") + chunkHex(16, "07") +
               chunkHex(21, "01") + chunkHex(22, "01") + chunkHex(23, "01") + chunkHex(24, "01") +
               chunkHex(31, curvesHex()) + chunkHex(41, "83 74") + chunkHex(42, "64") +
               chunkHex(43, "0A") + chunkHex(51, "01 00 02 00 03 00 04 00 2C 01") +
               chunkHex(56, "02") + chunkHex(57, "03") + chunkHex(58, "09") +
               chunkHex(59, "81 48") + chunkHex(60, "64") + chunkHex(62, "02") +
               // Skill 2 at level 1 (the default level), skill 3 at level 5.
               chunkHex(63, "02 01 02 01 02 00 02 01 01 05 02 01 03 00") +
               chunkHex(64, "8F FF FF FF 7F") + chunkHex(66, "01") + chunkHex(67, "72") +
               chunkHex(71, "03") + chunkHex(72, "00 04 01") + chunkHex(73, "02") +
               chunkHex(74, "03 00") + chunkHex(80, filledCommandsHex) + "00";
    }
    static void fill(TVekPlayerItem& r) {
        r.Name = "Alex";
        r.Title = "Kn";
        r.CharSetName = "Ch";
        r.CharSetIndex = 5;
        r.Translucent = 1;
        r.InitialLevel = 5;
        r.MaxLevel = 50;
        r.CriticalHits = 0;
        r.CriticalChance = 20;
        r.FaceName = "Fa";
        r.FaceIndex = 7;
        r.TwoWeapons = 1;
        r.LockEquipment = 1;
        r.AutoBattle = 1;
        r.MightyGuard = 1;
        for (Integer p = 0; p < 6; ++p) {
            for (Integer level = 1; level <= 99; ++level) {
                // Uses the same formula as curvesHex, so a mix-up of parameter and level in the
                // setter would show as different bytes.
                r.SetParameter(p, level, p * 1000 + level);
            }
        }
        r.ExpBase = 500;
        r.ExpIncrease = 100;
        r.ExpCorrection = 10;
        for (Integer slot = 0; slot < 5; ++slot) {
            // Slot 4 gets 300 so that one item needs both bytes of its word: 300 = 0x012C is
            // stored as 2C 01.
            r.SetEquipment(slot, slot == 4 ? 300 : slot + 1);
        }
        r.UnarmedAnimation = 2;
        r.ClassID = 3;
        r.Reserved58 = 9;
        r.BattleX = 200;
        r.BattleY = 100;
        r.BattlerSet = 2;
        // The skill list starts empty and ItemByID adds the entry it is asked for. Level stays
        // untouched here, which is why the first entry's bytes hold chunk 2 alone.
        static_cast<TVekPlayerLearningItem*>(r.Skills.ItemByID(1))->SkillID = 2;
        auto* second = static_cast<TVekPlayerLearningItem*>(r.Skills.ItemByID(2));
        second->Level = 5;
        second->SkillID = 3;
        r.Reserved64 = -1;
        r.Reserved66 = 1;
        r.Reserved67 = "r";
        // The count has to come first, because a rank set outside the array is ignored. Ranks are
        // numbered from 1.
        r.SetStateRankCount(3);
        r.SetStateRank(1, 0);
        r.SetStateRank(2, 4);
        r.SetStateRank(3, 1);
        r.SetAttributeRankCount(2);
        r.SetAttributeRank(1, 3);
        r.SetAttributeRank(2, 0);
        for (Integer slot = 0; slot < 6; ++slot) {
            r.SetBattleCommand(slot, slot + 1);
        }
        // SetBattleCommand ignores slot 6, so the seventh entry is written straight into the block
        // at byte 6 * 4 = 24.
        putU32le(&r.BattleCommands[24], 7);
    }
    // The blocks are compared whole along with their counts, so bytes that no accessor reaches,
    // such as the seventh battle command, are checked too.
    static auto fields(const TVekPlayerItem& r) {
        return std::make_tuple(
            r.Name, r.Title, r.CharSetName, r.CharSetIndex, r.Translucent, r.InitialLevel,
            r.MaxLevel, r.CriticalHits, r.CriticalChance, r.FaceName, r.FaceIndex, r.TwoWeapons,
            r.LockEquipment, r.AutoBattle, r.MightyGuard, r.Parameters, r.ExpBase, r.ExpIncrease,
            r.ExpCorrection, r.InitialEquipment, r.UnarmedAnimation, r.ClassID, r.Reserved58,
            r.BattleX, r.BattleY, r.BattlerSet, listFields<TVekPlayerLearningItem>(r.Skills),
            r.Reserved64, r.Reserved66, r.Reserved67, r.StateRankCount, r.StateRanks,
            r.AttributeRankCount, r.AttributeRanks, r.BattleCommands);
    }
};

namespace {

using PlayerRecords = testing::Types<TVekPlayerLearningItem, TVekPlayerItem>;
INSTANTIATE_TYPED_TEST_SUITE_P(LD_Player, TableRecordTest, PlayerRecords);

std::string ranksHex(const THeapBlock& ranks) {
    return toHex(std::string(ranks.begin(), ranks.end()));
}

// A rank outside the array reads as 2, so dropping trailing 2s changes no answer. The cut to the
// table's size can drop other ranks as well.
TEST(PlayerTest, SavingCutsRankArraysAfterTheLastRankOtherThanTwoAndToTheTablesSize) {
    struct Case {
        const char* name;
        std::vector<Byte> ranks;
        Integer tableSize; // -1: the tables do not exist
        std::string saved;
    };
    // In the first case 2 0 2 2 loses its last two ranks, while the leading 2 stays because a 0
    // follows it. In the second, three ranks of 1 shrink to the two entries the tables have.
    const Case cases[] = {
        {"trailing default ranks", {2, 0, 2, 2}, 10, "02 00"},
        {"more ranks than entries", {1, 1, 1}, 2, "01 01"},
        {"only default ranks", {2, 2}, 10, ""},
        {"nothing to cut", {0, 1, 3}, 3, "00 01 03"},
        {"without the tables only the trailing ranks", {1, 1, 1, 2}, -1, "01 01 01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before hero, so the tables outlive the record and are gone before the next
        // case. For size -1 the pointer stays null and no tables are made.
        std::unique_ptr<RankTablesScope> tables;
        if (c.tableSize >= 0) {
            tables = std::make_unique<RankTablesScope>(c.tableSize, c.tableSize);
        }
        TVekPlayerItem hero(1);
        hero.SetStateRankCount(static_cast<Integer>(c.ranks.size()));
        hero.SetAttributeRankCount(static_cast<Integer>(c.ranks.size()));
        for (size_t i = 0; i < c.ranks.size(); ++i) {
            hero.SetStateRank(static_cast<Integer>(i + 1), c.ranks[i]);
            hero.SetAttributeRank(static_cast<Integer>(i + 1), c.ranks[i]);
        }
        const std::string hex = savedHex(hero);
        const unsigned count = static_cast<unsigned>(hexBytes(c.saved).size());
        // With no ranks left the count chunk disappears, but the empty block 72 is still written.
        const std::string countChunk = count == 0 ? "" : chunkHex(71, varIntHex(count)) + " ";
        EXPECT_NE(hex.find(countChunk + chunkHex(72, c.saved)), std::string::npos) << hex;
        // Saving trims the record in memory as well as the bytes, so the arrays and the count are
        // read again after the save.
        EXPECT_EQ(ranksHex(hero.StateRanks), c.saved);
        EXPECT_EQ(ranksHex(hero.AttributeRanks), c.saved);
        EXPECT_EQ(hero.AttributeRankCount, static_cast<Integer>(count));
    }
}

TEST(PlayerTest, RanksOutsideTheArrayReadTwoAndNewEntriesStartAtTwo) {
    TVekPlayerItem hero(1);
    EXPECT_EQ(hero.GetStateRank(1), 2);
    hero.SetStateRank(1, 0); // outside: ignored
    EXPECT_EQ(hero.StateRankCount, 0);
    hero.SetStateRankCount(2);
    hero.SetStateRank(1, 0);
    // Growing keeps the ranks already set and fills the new places with 2: 00 02 becomes 00 02 02
    // 02.
    hero.SetStateRankCount(4);
    EXPECT_EQ(ranksHex(hero.StateRanks), "00 02 02 02");
    EXPECT_EQ(hero.GetStateRank(0), 2);
    EXPECT_EQ(hero.GetStateRank(5), 2);
    hero.SetAttributeRankCount(1);
    EXPECT_EQ(hero.GetAttributeRank(1), 2);
    hero.SetAttributeRank(1, 4);
    EXPECT_EQ(hero.GetAttributeRank(1), 4);
}

TEST(PlayerTest, RankCountAndBlockThatDisagreeReachOnlyWhatBothHold) {
    RankTablesScope tables;
    TVekPlayerItem hero(1);
    // The state count of 5 is larger than its two-byte block, and the attribute count of 1 is
    // smaller than its three-byte block. An index must lie inside both to reach a rank.
    loadHex(hero, chunkHex(71, "05") + chunkHex(72, "00 01") + chunkHex(73, "01") +
                      chunkHex(74, "03 04 00") + "00");
    EXPECT_EQ(hero.GetStateRank(2), 1);
    EXPECT_EQ(hero.GetStateRank(3), 2);
    hero.SetStateRank(4, 0); // beyond the block: ignored
    EXPECT_EQ(hero.GetAttributeRank(1), 3);
    EXPECT_EQ(hero.GetAttributeRank(2), 2); // beyond the count
    // Raising the count to 2 overwrites the unreachable 04 with 2 and drops the third byte.
    hero.SetAttributeRankCount(2);
    EXPECT_EQ(ranksHex(hero.AttributeRanks), "03 02");
    // The saved state count follows the block and falls from 5 to 2. The attribute rank 2 just
    // added is a trailing one, so that count goes back to 1.
    const std::string hex = savedHex(hero);
    EXPECT_NE(hex.find(chunkHex(71, "02") + " " + chunkHex(72, "00 01")), std::string::npos);
    EXPECT_NE(hex.find(chunkHex(73, "01") + " " + chunkHex(74, "03")), std::string::npos);
}

TEST(PlayerTest, ParameterCurvesAndBattleCommandsOutsideTheirRanges) {
    TVekPlayerItem hero(1);
    EXPECT_EQ(hero.GetParameter(0, 1), 1);
    EXPECT_EQ(hero.GetParameter(1, 99), 0);
    EXPECT_EQ(hero.GetParameter(5, 50), 1);
    EXPECT_EQ(hero.GetParameter(0, 100), 0);
    EXPECT_EQ(hero.GetParameter(0, 0), 0);
    EXPECT_EQ(hero.GetParameter(6, 1), 0);
    EXPECT_EQ(hero.GetParameter(-1, 1), 0);
    const auto curves = hero.Parameters;
    hero.SetParameter(6, 1, 9);
    // Level 100 of parameter 0 would fall on level 1 of parameter 1 in the flat block, so the
    // level must be checked by itself. Comparing the whole block shows that nothing was written
    // anywhere.
    hero.SetParameter(0, 100, 9);
    EXPECT_EQ(hero.Parameters, curves);
    hero.SetParameter(2, 99, 999);
    // Parameter 2 starts at word 2 * 99 and level 99 is index 98 within it: word 296, byte 592.
    EXPECT_EQ(getU16le(&hero.Parameters[2 * (2 * 99 + 98)]), 999);

    EXPECT_EQ(hero.GetBattleCommand(0), -1);
    EXPECT_EQ(hero.GetBattleCommand(6), -1);
    const auto commands = hero.BattleCommands;
    // Slot 6 lies inside the seven-entry block, so the limit is the six reachable slots and not
    // the block's size.
    hero.SetBattleCommand(6, 3);
    hero.SetBattleCommand(-1, 3);
    EXPECT_EQ(hero.BattleCommands, commands);
    hero.SetBattleCommand(5, 3);
    EXPECT_EQ(getI32le(&hero.BattleCommands[20]), 3);
}

TEST(PlayerTest, EquipmentSlots) {
    TVekPlayerItem hero(1);
    hero.SetEquipment(0, 5);
    // An item is kept as a 16-bit word, so 65537 = 0x10001 loses its upper part and reads back as
    // 1.
    hero.SetEquipment(4, 65537);
    hero.SetEquipment(5, 9);
    EXPECT_EQ(hero.GetEquipment(0), 5);
    EXPECT_EQ(hero.GetEquipment(4), 1);
    EXPECT_EQ(hero.GetEquipment(5), 0);
    EXPECT_EQ(toHex(std::string(hero.InitialEquipment.begin(), hero.InitialEquipment.end())),
              "05 00 00 00 00 00 00 00 01 00");
}

TEST(PlayerTest, SkillListGetterAnswersNilForMissingEntries) {
    TVekPlayerItem hero(1);
    // ItemByID takes an ID and adds the entry, whereas GetItem takes a position from 0 and adds
    // nothing.
    hero.Skills.ItemByID(1);
    EXPECT_NE(hero.Skills.GetItem(0), nullptr);
    EXPECT_EQ(hero.Skills.GetItem(1), nullptr);
    EXPECT_EQ(hero.Skills.GetItem(-1), nullptr);
}

TEST(PlayerTest, CheckedGetters) {
    expectCheckedGetters<TVekPlayer>("无效的角色。");
}

} // namespace
