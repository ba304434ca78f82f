/*
 * Checks how a state record is saved and loaded, with most of the attention on the state whose ID
 * is 1. That state clears to values of its own and loses two of its messages when read, so the
 * shared RecordCase works on ID 2 and the FirstStateTest group covers ID 1, both as a single
 * record and inside a table. The filled bytes and the fill function of the shared case must be
 * changed together.
 */
#include "data/LD_Status.h"

#include "TableRecordCases.h"

#include <gtest/gtest.h>

template <>
struct RecordCase<TVekStatusItem> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 6;
    // State 1 clears to values of its own; the others share these cases.
    static std::unique_ptr<TVekStatusItem> make() { return std::make_unique<TVekStatusItem>(2); }
    // Persistence and Restriction, chunks 2 and 5, are written even when they are 0.
    static std::string newHex() { return chunkHex(2, "00") + chunkHex(5, "00") + "00"; }
    // Each number here fits one byte, so 46 stands for 70 and 5A for 90. Color 3 and Priority 70
    // differ from the defaults 6 and 50, at which their chunks would be left out.
    static std::string filledHex() {
        return chunkHex(1, "50 6F") + chunkHex(2, "01") + chunkHex(3, "03") + chunkHex(4, "46") +
               chunkHex(5, "02") + chunkHex(11, "5A") + chunkHex(12, "46") + chunkHex(13, "32") +
               chunkHex(14, "14") + chunkHex(15, "0A") + chunkHex(21, "03") + chunkHex(22, "14") +
               chunkHex(23, "1E") + chunkHex(30, "01") + chunkHex(31, "01") + chunkHex(32, "01") +
               chunkHex(33, "01") + chunkHex(34, "01") + chunkHex(35, "50") + chunkHex(36, "01") +
               chunkHex(37, "01") + chunkHex(38, "01") + chunkHex(39, "0A") + chunkHex(41, "01") +
               chunkHex(42, "32") + chunkHex(43, "01") + chunkHex(44, "3C") + chunkHex(45, "01") +
               chunkHex(46, "02") + chunkHex(51, "61") + chunkHex(52, "62") + chunkHex(53, "63") +
               chunkHex(54, "64") + chunkHex(55, "65") + chunkHex(61, "01") + chunkHex(62, "02") +
               chunkHex(63, "03") + chunkHex(64, "04") + chunkHex(65, "05") + chunkHex(66, "06") +
               chunkHex(67, "07") + chunkHex(68, "08") + "00";
    }
    static void fill(TVekStatusItem& r) {
        r.Name = "Po";
        r.Persistence = 1;
        r.Color = 3;
        r.Priority = 70;
        r.Restriction = 2;
        r.ChanceA = 90;
        r.ChanceB = 70;
        r.ChanceC = 50;
        r.ChanceD = 20;
        r.ChanceE = 10;
        r.RecoveryTurns = 3;
        r.RecoveryChance = 20;
        r.ShockRecoveryChance = 30;
        r.ParamChange = 1;
        r.AffectAttack = 1;
        r.AffectDefense = 1;
        r.AffectSpirit = 1;
        r.AffectAgility = 1;
        r.HitRate = 80;
        r.EvadeAll = 1;
        r.ReflectMagic = 1;
        r.LockEquipment = 1;
        r.Pose = 10;
        r.RestrictPhysical = 1;
        r.PhysicalLimit = 50;
        r.RestrictMagical = 1;
        r.MagicalLimit = 60;
        r.HPChange = 1;
        r.MPChange = 2;
        r.Message1 = "a";
        r.Message2 = "b";
        r.Message3 = "c";
        r.Message4 = "d";
        r.Message5 = "e";
        // The last eight fields take 1 to 8 in chunk order, so two swapped chunks among them would
        // give a different result.
        r.HPBattlePercent = 1;
        r.HPBattlePoints = 2;
        r.HPMapSteps = 3;
        r.HPMapPoints = 4;
        r.MPBattlePercent = 5;
        r.MPBattlePoints = 6;
        r.MPMapSteps = 7;
        r.MPMapPoints = 8;
    }
    // A field missing from this tuple would not be compared, so a new one must be added here as
    // well as to the bytes and to fill.
    static auto fields(const TVekStatusItem& r) {
        return std::make_tuple(
            r.Name, r.Persistence, r.Color, r.Priority, r.Restriction, r.ChanceA, r.ChanceB,
            r.ChanceC, r.ChanceD, r.ChanceE, r.RecoveryTurns, r.RecoveryChance,
            r.ShockRecoveryChance, r.ParamChange, r.AffectAttack, r.AffectDefense, r.AffectSpirit,
            r.AffectAgility, r.HitRate, r.EvadeAll, r.ReflectMagic, r.LockEquipment, r.Pose,
            r.RestrictPhysical, r.PhysicalLimit, r.RestrictMagical, r.MagicalLimit, r.HPChange,
            r.MPChange, r.Message1, r.Message2, r.Message3, r.Message4, r.Message5,
            r.HPBattlePercent, r.HPBattlePoints, r.HPMapSteps, r.HPMapPoints, r.MPBattlePercent,
            r.MPBattlePoints, r.MPMapSteps, r.MPMapPoints);
    }
};

namespace {

INSTANTIATE_TYPED_TEST_SUITE_P(LD_Status, TableRecordTest, testing::Types<TVekStatusItem>);

// The values of a new state 1 that differ from every other state's.
constexpr const char* firstStateHex = "02 01 01  03 01 05  04 01 64  05 01 01  00";

TEST(FirstStateTest, ClearsToItsOwnValuesAndWritesThem) {
    TVekStatusItem first(1);
    EXPECT_EQ(first.Persistence, 1);
    EXPECT_EQ(first.Color, 5);
    EXPECT_EQ(first.Priority, 100);
    EXPECT_EQ(first.Restriction, 1);
    // normalHex evens out the spacing, which lets the literal set the chunks apart with double
    // spaces. The 64 in chunk 4 is 100.
    EXPECT_EQ(savedHex(first), normalHex(firstStateHex));

    // Loaded from a file that lacks chunks 3 and 4, state 1 takes its own Clear values.
    first.Color = 9;
    first.Priority = 9;
    // Color and Priority were set to 9 beforehand, so finding 5 and 100 afterwards proves that
    // loading cleared the record first.
    loadHex(first, "02 01 01 05 01 01 00");
    EXPECT_EQ(first.Color, 5);
    EXPECT_EQ(first.Priority, 100);
}

TEST(FirstStateTest, KeepsTheOtherStatesDefaultsOverASaveAndReload) {
    // Color 6 and Priority 50 are the written defaults, which state 1 does not clear to.
    TVekStatusItem first(1);
    first.Color = 6;
    first.Priority = 50;
    // State 1 has to write 6 and 50 although they are the defaults of the other states. Left out,
    // they would come back as 5 and 100, because loading starts from state 1's own values.
    const std::string hex = savedHex(first);
    EXPECT_EQ(hex, normalHex("02 01 01  03 01 06  04 01 32  05 01 01  00"));
    TVekStatusItem loaded(1);
    loadHex(loaded, hex);
    EXPECT_EQ(loaded.Color, 6);
    EXPECT_EQ(loaded.Priority, 50);

    // Every other state leaves them out as before.
    TVekStatusItem second(2);
    second.Color = 5;
    second.Priority = 100;
    // For state 2 the values 5 and 100 differ from its defaults, so both chunks appear, while
    // chunks 2 and 5 are there with their 0.
    EXPECT_EQ(savedHex(second), normalHex("02 01 00  03 01 05  04 01 64  05 01 00  00"));
}

TEST(FirstStateTest, ReadingStateOneEmptiesMessagesThreeAndFour) {
    const std::string hex = chunkHex(51, "61") + chunkHex(52, "62") + chunkHex(53, "63") +
                            chunkHex(54, "64") + chunkHex(55, "65") + "00";
    struct Case {
        Integer id;
        std::vector<String> messages;
    };
    const Case cases[] = {{1, {"a", "b", "", "", "e"}}, {2, {"a", "b", "c", "d", "e"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TVekStatus table;
        // Gives the table the IDs 1 and 2. The same bytes then go into one of them per case, so
        // the ID alone decides whether messages 3 and 4 survive.
        table.ResetCount(2);
        loadHex(*table.FindItem(c.id), hex);
        const TVekStatusItem& s = *table.FindItem(c.id);
        EXPECT_EQ((std::vector<String>{s.Message1, s.Message2, s.Message3, s.Message4, s.Message5}),
                  c.messages);
    }
}

TEST(FirstStateTest, TableLoadGivesStateOneItsOwnClearValues) {
    TVekStatus table;
    // Two entries, each an ID followed at once by the closing 00. With no chunks to read, every
    // value checked below comes from clearing, which must already know the entry's ID.
    loadHex(table, "02 01 00 02 00");
    EXPECT_EQ(table.FindItem(1)->Color, 5);
    EXPECT_EQ(table.FindItem(1)->Restriction, 1);
    EXPECT_EQ(table.FindItem(2)->Color, 6);
    EXPECT_EQ(table.FindItem(2)->Restriction, 0);
}

TEST(StatusTest, CheckedGetters) {
    expectCheckedGetters<TVekStatus>("无效的状态。");
}

} // namespace
