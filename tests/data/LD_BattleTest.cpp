#include "data/LD_Battle.h"

#include "ChunkFixtures.h"

#include <gtest/gtest.h>

template <>
struct RecordCase<TVekCBADataItem> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 10;
    static std::unique_ptr<TVekCBADataItem> make() { return std::make_unique<TVekCBADataItem>(1); }
    static std::string newHex() { return "00"; }
    static std::string filledHex() {
        return joinHex(intChunkHex(2, 5), intChunkHex(3, 1), intChunkHex(4, -1), intChunkHex(5, 3),
                       intChunkHex(6, 2), intChunkHex(7, 2), chunkHex(8, "01"), intChunkHex(9, 4),
                       intChunkHex(12, 2), intChunkHex(13, 0), intChunkHex(14, 300), "00");
    }
    static void fill(TVekCBADataItem& r) {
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
        r.ShowNormalParams = 0;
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
    EXPECT_EQ(savedHex(battle),
              joinHex(intChunkHex(4, 1), "0A 05 01 01 01 00 00", intChunkHex(15, 1), "00"));
    struct Case {
        const char* name;
        std::string hex;
        Integer defeatAction;
    };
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
    battle.Commands.ResetCount(4);
    battle.Commands.GetItem(0)->Name = "x";
    battle.Clear();
    ASSERT_EQ(battle.Commands.Count(), 1);
    EXPECT_EQ(battle.Commands.GetItem(0)->ID, 1);
    EXPECT_EQ(battle.Commands.GetItem(0)->Name, "");
    EXPECT_EQ(battle.Commands.GetItem(0)->Kind, 0);
}

} // namespace
