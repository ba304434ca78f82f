/*
 * Checks the file bytes of job records and of the skill entries inside them. Each RecordCase
 * specialization gives the shared typed suite a record, a way to fill it, the bytes expected when
 * new and when filled, and a tuple of fields to compare. Since fill and filledHex describe the
 * same record, a change to one needs the matching change to the other. The JobTest cases add cut
 * rank arrays, indexes out of range and empty lists.
 */
#include "data/LD_Job.h"

#include "RankTablesScope.h"
#include "TableRecordCases.h"
#include "vcl/core/Endian.h"

#include <gtest/gtest.h>

namespace {

/** The parameter curves where parameter p at level L holds p * 100 + L, as file bytes. */
std::string curvesHex() {
    // The low byte goes first: parameter 5 at level 99 holds 599, or 0x0257, and gives 57 02. No
    // two of the 594 values are equal, so a value stored in another's place changes the bytes.
    std::string bytes;
    for (int p = 0; p < 6; ++p) {
        for (int level = 1; level <= 99; ++level) {
            const int value = p * 100 + level;
            bytes.push_back(static_cast<char>(value & 0xFF));
            bytes.push_back(static_cast<char>(value >> 8));
        }
    }
    return toHex(bytes);
}

std::string clearedCurvesHex() {
    std::string hex;
    for (int p = 0; p < 6; ++p) {
        for (int level = 1; level <= 99; ++level) {
            // Parameter 1, counted from 0, starts at 0 across its 99 levels, the other five at 1.
            hex += p == 1 ? "00 00 " : "01 00 ";
        }
    }
    return hex;
}

} // namespace

template <>
struct RecordCase<TVekJobLearningItem> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 3;
    static std::unique_ptr<TVekJobLearningItem> make() {
        return std::make_unique<TVekJobLearningItem>(1);
    }
    static std::string newHex() { return "00"; }
    static std::string filledHex() { return chunkHex(1, "0A") + chunkHex(2, "19") + "00"; }
    static void fill(TVekJobLearningItem& r) {
        r.Level = 10;
        r.SkillID = 25;
    }
    static auto fields(const TVekJobLearningItem& r) { return std::make_tuple(r.Level, r.SkillID); }
};

template <>
struct RecordCase<TVekJobItem> {
    using Scope = RankTablesScope;
    static constexpr Integer unusedChunk = 51;
    static std::unique_ptr<TVekJobItem> make() { return std::make_unique<TVekJobItem>(1); }
    // The skill list's 00 is its count. Both rank blocks are written empty, while their counts,
    // chunks 71 and 73, are left out at zero.
    static std::string newHex() {
        // A new class has 0 in the seventh battle command.
        return chunkHex(31, clearedCurvesHex()) + chunkHex(63, "00") + chunkHex(72, "") +
               chunkHex(74, "") +
               chunkHex(80, "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF "
                            "FF 00 00 00 00") +
               "00";
    }
    // 500 is 3 * 128 + 116, hence 83 74. The skill block is one entry with ID 1, then chunk 2 with
    // one byte holding 25, then the entry's end; fill leaves the level at its default, so it is
    // not written.
    static std::string filledHex() {
        return chunkHex(1, "43 6C") + chunkHex(2, "78") + chunkHex(21, "01") + chunkHex(22, "01") +
               chunkHex(23, "01") + chunkHex(24, "01") + chunkHex(31, curvesHex()) +
               chunkHex(41, "83 74") + chunkHex(42, "64") + chunkHex(43, "0A") +
               chunkHex(62, "02") + chunkHex(63, "01 01 02 01 19 00") + chunkHex(71, "01") +
               chunkHex(72, "04") + chunkHex(73, "01") + chunkHex(74, "00") +
               chunkHex(80, "0A 00 00 00 0B 00 00 00 0C 00 00 00 0D 00 00 00 0E 00 00 00 0F 00 "
                            "00 00 FF FF FF FF") +
               "00";
    }
    static void fill(TVekJobItem& r) {
        r.Name = "Cl";
        r.Reserved2 = "x";
        r.TwoWeapons = 1;
        r.LockEquipment = 1;
        r.AutoBattle = 1;
        r.MightyGuard = 1;
        for (Integer p = 0; p < 6; ++p) {
            for (Integer level = 1; level <= 99; ++level) {
                r.SetParameter(p, level, p * 100 + level);
            }
        }
        r.ExpBase = 500;
        r.ExpIncrease = 100;
        r.ExpCorrection = 10;
        r.BattlerSet = 2;
        static_cast<TVekJobLearningItem*>(r.Skills.ItemByID(1))->SkillID = 25;
        r.SetStateRankCount(1);
        r.SetStateRank(1, 4);
        r.SetAttributeRankCount(1);
        r.SetAttributeRank(1, 0);
        for (Integer slot = 0; slot < 6; ++slot) {
            r.SetBattleCommand(slot, slot + 10);
        }
        // Offset 24 is slot 6 at four bytes a slot. The bytes are written directly because
        // SetBattleCommand ignores that slot.
        putU32le(&r.BattleCommands[24], 0xFFFFFFFF);
    }
    // The command block is compared as raw bytes, so the seventh command counts although
    // GetBattleCommand does not reach it.
    static auto fields(const TVekJobItem& r) {
        return std::make_tuple(
            r.Name, r.Reserved2, r.TwoWeapons, r.LockEquipment, r.AutoBattle, r.MightyGuard,
            r.Parameters, r.ExpBase, r.ExpIncrease, r.ExpCorrection, r.BattlerSet,
            listFields<TVekJobLearningItem>(r.Skills), r.StateRankCount, r.StateRanks,
            r.AttributeRankCount, r.AttributeRanks, r.BattleCommands);
    }
};

namespace {

using JobRecords = testing::Types<TVekJobLearningItem, TVekJobItem>;
INSTANTIATE_TYPED_TEST_SUITE_P(LD_Job, TableRecordTest, JobRecords);

TEST(JobTest, SavingCutsRankArraysAsForHeroes) {
    RankTablesScope tables(3, 1);
    TVekJobItem job(1);
    job.SetStateRankCount(5);
    job.SetStateRank(1, 1);
    job.SetStateRank(2, 2);
    job.SetStateRank(4, 0); // beyond the three states
    job.SetAttributeRankCount(3);
    job.SetAttributeRank(1, 3);
    job.SetAttributeRank(2, 3);
    const std::string hex = savedHex(job);
    // min(3 states, 1 + the index of the last rank other than 2) = 3, default ranks included.
    EXPECT_NE(hex.find(chunkHex(71, "03") + " " + chunkHex(72, "01 02 02")), std::string::npos);
    // The attribute ranks are 3 3 2, the last one other than 2 in second place, but the table has
    // one attribute: min(1, 2) = 1.
    EXPECT_NE(hex.find(chunkHex(73, "01") + " " + chunkHex(74, "03")), std::string::npos);
    // Saving shortens the record in memory too: the 0 set for state 4 is gone, so the getter falls
    // back to 2.
    EXPECT_EQ(job.GetStateRank(4), 2);
}

TEST(JobTest, TheSeventhBattleCommandIsCarriedButNotReached) {
    TVekJobItem job(1);
    // The getter answers -1 for slot 6 although the four bytes there hold 0.
    EXPECT_EQ(job.GetBattleCommand(6), -1);
    EXPECT_EQ(getI32le(&job.BattleCommands[24]), 0);
    job.SetBattleCommand(6, 3);
    EXPECT_EQ(getI32le(&job.BattleCommands[24]), 0);
    // Parameters run from 0 to 5 and levels from 1 to 99; one step above either range reads as 0.
    EXPECT_EQ(job.GetParameter(6, 1), 0);
    EXPECT_EQ(job.GetParameter(0, 100), 0);
    EXPECT_EQ(job.GetStateRank(1), 2);
    EXPECT_EQ(job.GetAttributeRank(1), 2);
}

TEST(JobTest, SkillListGetterAnswersNilForMissingEntries) {
    TVekJobItem job(1);
    EXPECT_EQ(job.Skills.GetItem(0), nullptr);
    job.Skills.ItemByID(1);
    EXPECT_NE(job.Skills.GetItem(0), nullptr);
}

TEST(JobTest, CheckedGetters) {
    expectCheckedGetters<TVekJob>("无效的职业。");
}

} // namespace
