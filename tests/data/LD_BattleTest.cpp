/*
 * Checks the byte form of CBAData entries, battle commands and the battle layout, and the screen
 * positions the layout computes. The record part goes through RecordCase and the shared
 * TableRecordTest suite, with extra tests for a name that is not stored and a value that is stored
 * twice. The placement part calls static functions of TVekBattle, which take their grid from a
 * terrain in the global VekGround table or from a built-in preset. Tests that need a particular
 * grid therefore put a table of their own in that global through ScopedTableGlobal before they ask
 * for positions.
 */
#include "data/LD_Battle.h"

#include "ChunkFixtures.h"
#include "TableGlobals.h"
#include "data/LD_Ground.h"

#include <gtest/gtest.h>

template <>
struct RecordCase<TVekCBADataItem> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 10;
    static std::unique_ptr<TVekCBADataItem> make() { return std::make_unique<TVekCBADataItem>(1); }
    static std::string newHex() { return "00"; }
    // Chunk 1 is absent although fill sets a name. Pose 0 is written in chunk 13 while a new entry
    // writes nothing, so the default pose is not 0.
    static std::string filledHex() {
        return joinHex(intChunkHex(2, 5), intChunkHex(3, 1), intChunkHex(4, -1), intChunkHex(5, 3),
                       intChunkHex(6, 2), intChunkHex(7, 2), chunkHex(8, "01"), intChunkHex(9, 4),
                       intChunkHex(12, 2), intChunkHex(13, 0), intChunkHex(14, 300), "00");
    }
    static void fill(TVekCBADataItem& r) {
        // Set so that a saved name would show up as extra bytes against filledHex.
        r.Name = "never stored";
        r.ReservedCba2 = 5;
        r.AnimationKind = 1;
        r.WeaponAnimation = -1;
        r.Movement = 3;
        r.Afterimage = 2;
        r.AttackCount = 2;
        r.Ranged = 1;
        r.FlyingPicture = 4;
        r.FlightSpeed = 2;
        r.Pose = 0;
        r.ReservedCba14 = 300;
    }
    static auto fields(const TVekCBADataItem& r) {
        // Name is left out, since a load cannot bring it back and the comparison would fail.
        return std::make_tuple(r.ReservedCba2, r.AnimationKind, r.WeaponAnimation, r.Movement,
                               r.Afterimage, r.AttackCount, r.Ranged, r.FlyingPicture,
                               r.FlightSpeed, r.Pose, r.ReservedCba14);
    }
};

template <>
struct RecordCase<TVekBattleCMDItem> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 3;
    static std::unique_ptr<TVekBattleCMDItem> make() {
        return std::make_unique<TVekBattleCMDItem>(1);
    }
    static std::string newHex() { return "01 00 00"; } // the name, written also when empty
    static std::string filledHex() {
        return joinHex(textChunkHex(1, "Run"), intChunkHex(2, 5), "00");
    }
    static void fill(TVekBattleCMDItem& r) {
        r.Name = "Run";
        r.Kind = 5;
    }
    static auto fields(const TVekBattleCMDItem& r) { return std::make_tuple(r.Name, r.Kind); }
};

template <>
struct RecordCase<TVekBattle> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 3;
    static std::unique_ptr<TVekBattle> make() { return std::make_unique<TVekBattle>(); }
    // 0A 05 opens chunk 10 with five bytes: one command, ID 1, an empty name as 01 00, and the 00
    // that ends the command. The last 00 ends the record.
    static std::string newHex() { return "0A 05 01 01 01 00 00 00"; }
    static std::string filledHex() {
        // DefeatAction is written twice, under chunks 4 and 15.
        return joinHex(intChunkHex(2, 1), intChunkHex(4, 1), intChunkHex(6, 1), intChunkHex(7, 2),
                       chunkHex(9, "00"),
                       chunkHex(10, joinHex("03", "01", textChunkHex(1, "\xB9\xA5\xBB\xF7"), "00",
                                            "02", "01 00", intChunkHex(2, 6), "00", "03",
                                            textChunkHex(1, "Run"), intChunkHex(2, 5), "00")),
                       intChunkHex(15, 1), intChunkHex(16, 7), intChunkHex(20, 1),
                       chunkHex(24, "01"), chunkHex(25, "01"), intChunkHex(26, 12),
                       intChunkHex(27, 300), intChunkHex(28, 5), intChunkHex(29, 4), "00");
    }
    static void fill(TVekBattle& r) {
        r.PartyLayout = 1;
        r.DefeatAction = 1;
        r.PreviewRow = 1;
        r.InterfaceMode = 2;
        // Switched off, because 0 is the value that differs from the default and so gets chunk 9.
        r.ShowNormalParams = 0;
        // The three entries must exist before GetItem can reach them. They start cleared, which is
        // why command 1 has no kind chunk and command 2 an empty name in filledHex.
        r.Commands.ResetCount(3);
        r.Commands.GetItem(0)->Name = "\xB9\xA5\xBB\xF7";
        r.Commands.GetItem(1)->Kind = 6;
        r.Commands.GetItem(2)->Name = "Run";
        r.Commands.GetItem(2)->Kind = 5;
        r.DefeatCommonEvent = 7;
        r.WindowSize = 1;
        r.TransparentWindows = 1;
        r.TeleportOnDefeat = 1;
        r.TeleportMapID = 12;
        r.TeleportX = 300;
        r.TeleportY = 5;
        r.TeleportDirection = 4;
    }
    static auto fields(const TVekBattle& r) {
        return std::make_tuple(r.PartyLayout, r.DefeatAction, r.PreviewRow, r.InterfaceMode,
                               r.ShowNormalParams, listFields<TVekBattleCMDItem>(r.Commands),
                               r.DefeatCommonEvent, r.WindowSize, r.TransparentWindows,
                               r.TeleportOnDefeat, r.TeleportMapID, r.TeleportX, r.TeleportY,
                               r.TeleportDirection);
    }
};

namespace {

using BattleRecords = testing::Types<TVekCBADataItem, TVekBattleCMDItem, TVekBattle>;
INSTANTIATE_TYPED_TEST_SUITE_P(LD_Battle, TableRecordTest, BattleRecords);

TEST(CBADataTest, TheNameIsClearedButNeverStored) {
    TVekCBADataItem entry(1);
    entry.Name = "ignored";
    EXPECT_EQ(savedHex(entry), "00");
    // The text in the file is passed over and the old name goes too, because a load clears the
    // record first.
    loadHex(entry, joinHex(textChunkHex(1, "x"), "00"));
    EXPECT_EQ(entry.Name, "");
}

TEST(CBADataTest, CheckedGetter) {
    expectCheckedGetters<TVekCBAData>("无效的 CBAData。");
}

TEST(BattleCommandTest, CheckedGetters) {
    expectCheckedGetters<TVekBattleCMD>("无效的战斗指令。");
}

TEST(BattleLayoutTest, DefeatActionOfOneIsWrittenAsChunksFourAndFifteen) {
    TVekBattle battle;
    battle.DefeatAction = 1;
    // The value appears on both sides of chunk 10, as chunks are written in ascending order. The
    // command list between them is the one a new layout has.
    EXPECT_EQ(savedHex(battle),
              joinHex(intChunkHex(4, 1), "0A 05 01 01 01 00 00", intChunkHex(15, 1), "00"));
    struct Case {
        const char* name;
        std::string hex;
        Integer defeatAction;
    };
    // Either chunk sets the value when it is read, so the order in the file decides: 4 with 1 and
    // then 15 with 0 ends at 0.
    const Case cases[] = {
        {"chunk 4 alone", joinHex(intChunkHex(4, 1), "00"), 1},
        {"chunk 15 alone", joinHex(intChunkHex(15, 1), "00"), 1},
        {"the later chunk wins", joinHex(intChunkHex(4, 1), intChunkHex(15, 0), "00"), 0},
        {"the later chunk wins again", joinHex(intChunkHex(4, 0), intChunkHex(15, 1), "00"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVekBattle loaded;
        loadHex(loaded, c.hex);
        EXPECT_EQ(loaded.DefeatAction, c.defeatAction);
    }
}

TEST(BattleLayoutTest, ClearGivesOneUnnamedCommand) {
    TVekBattle battle;
    // Starting from four commands shows that Clear shortens the list as well as emptying the first
    // entry.
    battle.Commands.ResetCount(4);
    battle.Commands.GetItem(0)->Name = "x";
    battle.Clear();
    ASSERT_EQ(battle.Commands.Count(), 1);
    EXPECT_EQ(battle.Commands.GetItem(0)->ID, 1);
    EXPECT_EQ(battle.Commands.GetItem(0)->Name, "");
    EXPECT_EQ(battle.Commands.GetItem(0)->Kind, 0);
}

// ---- placement on the battle screen ----

TEST(BattlePlacementTest, ExamplesOnTheHighPreset) {
    // The arguments are offset, index, count and terrain; the Y functions take no offset. Party X
    // falls with the offset: a lone member stands at 288, so 24 gives 264. Enemy X grows with it:
    // the second of two stands at 0, so 32 gives 32. Terrain 0 and terrain -3 both give the
    // preset's numbers.
    EXPECT_EQ(TVekBattle::GetPartyX(24, 0, 1, 0), 264);
    EXPECT_EQ(TVekBattle::GetPartyY(0, 1, 0), 134);
    EXPECT_EQ(TVekBattle::GetEnemyX(32, 1, 2, 0), 32);
    EXPECT_EQ(TVekBattle::GetEnemyY(1, 2, 0), 157);
    EXPECT_EQ(TVekBattle::GetPartyX(0, 0, 1, -3), 288);
}

TEST(BattlePlacementTest, EveryMemberOfEveryCountOnThreeGrids) {
    // Members in the order (n 1, i 0), (n 2, i 0), (n 2, i 1), (n 3, i 0) ... (n 8, i 7),
    // Offset 0; worked out apart from the code from the placement tables.
    struct Case {
        const char* name;
        Integer top, angle, scale;
        std::vector<Integer> partyX, partyY, enemyX, enemyY;
    };
    const Case cases[] = {
        {"high preset",
         112,
         392,
         16000,
         {288, 280, 296, 280, 288, 296, 280, 286, 291, 296, 280, 284, 288, 292, 296, 280, 280, 288,
          288, 296, 296, 280, 284, 286, 288, 291, 292, 296, 280, 280, 286, 286, 291, 291, 296, 296},
         {134, 112, 157, 112, 134, 157, 112, 127, 142, 157, 112, 123, 134, 146, 157, 112, 112, 134,
          134, 157, 157, 112, 123, 127, 134, 142, 146, 157, 112, 112, 127, 127, 142, 142, 157, 157},
         {8,  40, 0, 64, 56, 0,  64, 58, 5,  0,  72, 68, 64, 12, 8,  72, 72, 64,
          16, 8,  0, 80, 76, 74, 72, 21, 20, 16, 80, 80, 74, 74, 21, 21, 16, 16},
         {134, 112, 157, 112, 157, 134, 112, 146, 123, 157, 112, 134,
          157, 123, 146, 112, 130, 148, 121, 139, 157, 112, 127, 142,
          157, 123, 134, 157, 112, 124, 137, 150, 118, 131, 144, 156}},
        {"low preset",
         132,
         196,
         24000,
         {284, 272, 296, 272, 284, 296, 272, 280, 288, 296, 272, 278, 284, 290, 296, 272, 272, 284,
          284, 296, 296, 272, 278, 280, 284, 288, 290, 296, 272, 272, 280, 280, 288, 288, 296, 296},
         {143, 132, 155, 132, 143, 155, 132, 139, 147, 155, 132, 137, 143, 149, 155, 132, 132, 143,
          143, 155, 155, 132, 137, 139, 143, 147, 149, 155, 132, 132, 139, 139, 147, 147, 155, 155},
         {12, 48, 0, 72, 60, 0,  72, 64, 8,  0,  80, 74, 68, 14, 8,  80, 80, 68,
          20, 8,  0, 88, 82, 80, 76, 24, 22, 16, 88, 88, 80, 80, 24, 24, 16, 16},
         {143, 132, 155, 132, 155, 143, 132, 149, 137, 155, 132, 143,
          155, 137, 149, 132, 141, 150, 136, 146, 155, 132, 139, 147,
          155, 137, 143, 155, 132, 138, 145, 151, 135, 141, 148, 154}},
        {"custom",
         100,
         800,
         64000,
         {264, 232, 296, 232, 264, 296, 232, 254, 275, 296, 232, 248, 264, 280, 296, 232, 232, 264,
          264, 296, 296, 232, 248, 254, 264, 275, 280, 296, 232, 232, 254, 254, 275, 275, 296, 296},
         {143, 100, 186, 100, 143, 186, 100, 128, 156, 186, 100, 121, 143, 164, 186, 100, 100, 143,
          143, 186, 186, 100, 121, 128, 143, 156, 164, 186, 100, 100, 128, 128, 156, 156, 186, 186},
         {32, 88, 0, 112, 80,  0,   112, 90, 21, 0,  120, 104, 88,  24,  8,  120, 120, 88,
          40, 8,  0, 128, 112, 106, 96,  37, 32, 16, 128, 128, 106, 106, 37, 37,  16,  16},
         {143, 100, 186, 100, 186, 143, 100, 164, 121, 186, 100, 143,
          186, 121, 164, 100, 134, 168, 117, 151, 186, 100, 128, 156,
          186, 121, 143, 186, 100, 124, 148, 172, 112, 136, 160, 184}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVekGround terrains;
        terrains.ResetCount(3);
        // Index 2 is terrain 3, the ID passed in the calls below.
        auto* terrain = terrains.GetItem(2);
        terrain->GridTop = c.top;
        terrain->GridAngle = c.angle;
        terrain->GridScale = c.scale;
        // Declared after terrains, so it is destroyed first and the table outlives its use as the
        // global.
        ScopedTableGlobal<TVekGround> groundGlobal(VekGround, &terrains);
        std::vector<Integer> partyX, partyY, enemyX, enemyY;
        for (Integer n = 1; n <= 8; ++n) {
            for (Integer i = 0; i < n; ++i) {
                partyX.push_back(TVekBattle::GetPartyX(0, i, n, 3));
                partyY.push_back(TVekBattle::GetPartyY(i, n, 3));
                enemyX.push_back(TVekBattle::GetEnemyX(0, i, n, 3));
                enemyY.push_back(TVekBattle::GetEnemyY(i, n, 3));
            }
        }
        EXPECT_EQ(partyX, c.partyX);
        EXPECT_EQ(partyY, c.partyY);
        EXPECT_EQ(enemyX, c.enemyX);
        EXPECT_EQ(enemyY, c.enemyY);
        // The first number belongs to the lone member, n 1 and i 0. The offset pushes the party
        // left and the enemies right, so the sign differs.
        EXPECT_EQ(TVekBattle::GetPartyX(24, 0, 1, 3), c.partyX[0] - 24);
        EXPECT_EQ(TVekBattle::GetEnemyX(40, 0, 1, 3), c.enemyX[0] + 40);
    }
}

TEST(BattlePlacementTest, TerrainThatDoesNotExistTakesTheHighPreset) {
    TVekGround terrains;
    terrains.ResetCount(1);
    terrains.GetItem(0)->GridTop = 10;
    ScopedTableGlobal<TVekGround> groundGlobal(VekGround, &terrains);
    // Terrain 1 exists, so its own top counts: a lone member stands 22 below it, just as the
    // preset's 134 is 22 below 112.
    EXPECT_EQ(TVekBattle::GetPartyY(0, 1, 1), 10 + 22);
    // In editor mode a missing terrain raises nothing and the preset is taken. The query has to be
    // removed before the later step that expects the exception.
    SetEditorModeQuery([] { return true; });
    EXPECT_EQ(TVekBattle::GetPartyY(0, 1, 2), 134);
    EXPECT_EQ(TVekBattle::GetEnemyY(1, 2, 2), 157);
    // Outside editor mode the terrain getter raises for it, as for every missing entry.
    SetEditorModeQuery(nullptr);
    try {
        TVekBattle::GetPartyX(0, 0, 1, 2);
        FAIL() << "a missing terrain was answered";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "无效的地形。"_ansi);
    }
    // With no table at all the missing terrain does not raise, so the preset applies even outside
    // editor mode.
    ScopedTableGlobal<TVekGround> noTable(VekGround, nullptr);
    EXPECT_EQ(TVekBattle::GetPartyY(0, 1, 2), 134);
}

TEST(BattlePlacementTest, ExtremeGridsAndOffsetsWrapAroundAsIntegersDo) {
    TVekGround terrains;
    terrains.ResetCount(1);
    terrains.GetItem(0)->GridTop = 2147483647;
    // Written as a difference because 2147483648 does not fit an int, so the lowest int has no
    // plain literal.
    terrains.GetItem(0)->GridScale = -2147483647 - 1;
    ScopedTableGlobal<TVekGround> groundGlobal(VekGround, &terrains);
    // 2147483647 + 22 passes the largest int by 22 and comes out 21 above the smallest.
    EXPECT_EQ(TVekBattle::GetPartyY(0, 1, 1), -2147483647 - 1 + 21);
    // The first of two enemies stands exactly on GridTop, so nothing is added and nothing wraps.
    EXPECT_EQ(TVekBattle::GetEnemyY(0, 2, 1), 2147483647);
    // trunc(-2147483.648 x 1) = -2147483; 296 + 2147483 - Offset wraps below.
    EXPECT_EQ(TVekBattle::GetPartyX(-2147483647 - 1, 0, 2, 1), -2147483647 - 1 + 296 + 2147483);
    // The second of two enemies has share 0, so even this scale adds nothing and the offset alone
    // remains.
    EXPECT_EQ(TVekBattle::GetEnemyX(2147483647, 1, 2, 1), 2147483647);
}

TEST(BattlePlacementTest, CountsAndIndexesOutsideTheTablesAreBroughtIntoRange) {
    // The count is brought into 1 to 8 and the index into 0 to count - 1. So 9 of 9 becomes 7 of
    // 8, 3 of 2 becomes 1 of 2, and a count of 0 or -4 becomes 1 with index 0.
    EXPECT_EQ(TVekBattle::GetEnemyX(0, 9, 9, 0), TVekBattle::GetEnemyX(0, 7, 8, 0));
    EXPECT_EQ(TVekBattle::GetEnemyY(3, 2, 0), TVekBattle::GetEnemyY(1, 2, 0));
    EXPECT_EQ(TVekBattle::GetPartyY(-1, 0, 0), TVekBattle::GetPartyY(0, 1, 0));
    EXPECT_EQ(TVekBattle::GetPartyX(0, 5, -4, 0), TVekBattle::GetPartyX(0, 0, 1, 0));
}

} // namespace
