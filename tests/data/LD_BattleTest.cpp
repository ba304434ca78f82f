#include "data/LD_Battle.h"

#include "ChunkFixtures.h"
#include "DataTestSupport.h"
#include "data/EditorMode.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

auto fieldsOf(const TVekCBADataItem& d) {
    return std::make_tuple(d.ReservedCba2, d.AnimationKind, d.WeaponAnimation, d.Movement,
                           d.Afterimage, d.AttackCount, d.Ranged, d.FlyingPicture, d.FlightSpeed,
                           d.Pose, d.ReservedCba14);
}

struct CommandSpec {
    Integer id;
    String name;
    Integer kind;
    bool operator==(const CommandSpec&) const = default;
};

std::vector<CommandSpec> commandsOf(const TVekBattle& battle) {
    std::vector<CommandSpec> result;
    for (Integer i = 0; i < battle.Commands.Count(); ++i) {
        const auto* command = battle.Commands.GetItem(i);
        result.push_back({command->ID, command->Name, command->Kind});
    }
    return result;
}

auto fieldsOf(const TVekBattle& b) {
    return std::make_tuple(b.PartyLayout, b.DefeatAction, b.PreviewRow, b.InterfaceMode,
                           b.ShowNormalParams, commandsOf(b), b.DefeatCommonEvent, b.WindowSize,
                           b.TransparentWindows, b.TeleportOnDefeat, b.TeleportMapID, b.TeleportX,
                           b.TeleportY, b.TeleportDirection);
}

// ---- battle-animation settings of items and skills ----

TEST(CBADataTest, DefaultsAreNotWrittenAndTheNameNeverIs) {
    TVekCBADataItem entry(1);
    EXPECT_EQ(entry.Pose, 1);
    EXPECT_EQ(entry.ReservedCba14, 3);
    entry.Name = "ignored";
    EXPECT_EQ(savedHex(entry), "00");
}

TEST(CBADataTest, EachFieldIsWrittenUnderItsChunkAwayFromItsDefault) {
    struct Case {
        const char* name;
        void (*change)(TVekCBADataItem&);
        std::string hex;
    };
    const Case cases[] = {
        {"reserved 2", [](TVekCBADataItem& d) { d.ReservedCba2 = 9; }, intChunkHex(2, 9)},
        {"kind", [](TVekCBADataItem& d) { d.AnimationKind = 1; }, intChunkHex(3, 1)},
        {"weapon", [](TVekCBADataItem& d) { d.WeaponAnimation = -1; }, intChunkHex(4, -1)},
        {"movement", [](TVekCBADataItem& d) { d.Movement = 3; }, intChunkHex(5, 3)},
        {"afterimage", [](TVekCBADataItem& d) { d.Afterimage = 1; }, intChunkHex(6, 1)},
        {"attack count", [](TVekCBADataItem& d) { d.AttackCount = 2; }, intChunkHex(7, 2)},
        {"ranged", [](TVekCBADataItem& d) { d.Ranged = 1; }, chunkHex(8, "01")},
        {"flying picture", [](TVekCBADataItem& d) { d.FlyingPicture = 4; }, intChunkHex(9, 4)},
        {"flight speed", [](TVekCBADataItem& d) { d.FlightSpeed = 2; }, intChunkHex(12, 2)},
        {"pose 0", [](TVekCBADataItem& d) { d.Pose = 0; }, intChunkHex(13, 0)},
        {"reserved 14 at 0", [](TVekCBADataItem& d) { d.ReservedCba14 = 0; }, intChunkHex(14, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVekCBADataItem entry(1);
        c.change(entry);
        const std::string hex = savedHex(entry);
        EXPECT_EQ(hex, joinHex(c.hex, "00"));
        TVekCBADataItem loaded(1);
        loadHex(loaded, hex);
        EXPECT_EQ(fieldsOf(loaded), fieldsOf(entry));
    }
}

TEST(CBADataTest, FixtureLoadsToItsValuesAndUnknownChunksArePassedOver) {
    const std::string fixture =
        joinHex(textChunkHex(1, "x"), intChunkHex(2, 5), intChunkHex(3, 1), intChunkHex(4, 2),
                intChunkHex(5, 1), intChunkHex(6, 2), intChunkHex(7, 1), chunkHex(8, "01"),
                intChunkHex(9, 3), chunkHex(10, "01 02"), intChunkHex(12, 1), intChunkHex(13, 12),
                intChunkHex(14, 300), chunkHex(15, "00"), "00");
    TVekCBADataItem entry(1);
    entry.Name = "old";
    loadHex(entry, fixture);
    EXPECT_EQ(entry.Name, "");
    EXPECT_EQ(fieldsOf(entry), std::make_tuple(5, 1, 2, 1, 2, 1, Byte{1}, 3, 1, 12, 300));
    // Chunks 1, 10 and 15 are not the record's; the rest come back as they were.
    EXPECT_EQ(savedHex(entry),
              joinHex(intChunkHex(2, 5), intChunkHex(3, 1), intChunkHex(4, 2), intChunkHex(5, 1),
                      intChunkHex(6, 2), intChunkHex(7, 1), chunkHex(8, "01"), intChunkHex(9, 3),
                      intChunkHex(12, 1), intChunkHex(13, 12), intChunkHex(14, 300), "00"));
}

TEST(CBADataTest, CheckedGetterRaisesOutsideEditorModeAndAnswersNilInIt) {
    TVekCBAData list;
    list.ResetCount(1);
    EXPECT_EQ(list.GetItem(0)->ID, 1);
    SetEditorModeQuery(nullptr);
    try {
        list.GetItem(1);
        FAIL() << "a missing entry was answered";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "无效的 CBAData。"_ansi);
    }
    SetEditorModeQuery([] { return true; });
    EXPECT_EQ(list.GetItem(1), nullptr);
    SetEditorModeQuery(nullptr);
}

// ---- battle commands ----

TEST(BattleCommandTest, NameIsWrittenAlsoWhenEmpty) {
    struct Case {
        const char* name;
        String commandName;
        Integer kind;
        std::string hex;
    };
    const Case cases[] = {
        {"new", "", 0, "01 00 00"},
        {"named", "Fight", 0, joinHex(textChunkHex(1, "Fight"), "00")},
        {"escape", "", 5, joinHex("01 00", intChunkHex(2, 5), "00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVekBattleCMDItem command(1);
        command.Name = c.commandName;
        command.Kind = c.kind;
        EXPECT_EQ(savedHex(command), c.hex);
        TVekBattleCMDItem loaded(1);
        loadHex(loaded, c.hex);
        EXPECT_EQ(loaded.Name, c.commandName);
        EXPECT_EQ(loaded.Kind, c.kind);
    }
}

TEST(BattleCommandTest, CheckedGettersRaiseOutsideEditorModeAndAnswerNilInIt) {
    TVekBattleCMD list;
    list.ResetCount(2);
    EXPECT_EQ(list.FindItem(2)->ID, 2);
    SetEditorModeQuery(nullptr);
    for (auto* call :
         {+[](TVekBattleCMD& l) { l.GetItem(2); }, +[](TVekBattleCMD& l) { l.FindItem(3); }}) {
        try {
            call(list);
            ADD_FAILURE() << "a missing command was answered";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "无效的战斗指令。"_ansi);
        }
    }
    SetEditorModeQuery([] { return true; });
    EXPECT_EQ(list.GetItem(2), nullptr);
    EXPECT_EQ(list.FindItem(0), nullptr);
    SetEditorModeQuery(nullptr);
}

// ---- battle layout ----

TEST(BattleLayoutTest, NewLayoutIsItsOneCommandAndTheEndMarker) {
    TVekBattle battle;
    EXPECT_EQ(savedHex(battle), "0A 05 01 01 01 00 00 00");
    EXPECT_TRUE(commandsOf(battle) == (std::vector<CommandSpec>{{1, "", 0}}));
}

TEST(BattleLayoutTest, DefeatActionIsWrittenUnderChunksFourAndFifteen) {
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

TEST(BattleLayoutTest, EveryFieldAwayFromItsDefaultRoundTrips) {
    TVekBattle battle;
    battle.PartyLayout = 1;
    battle.DefeatAction = 1;
    battle.PreviewRow = 1;
    battle.InterfaceMode = 2;
    battle.ShowNormalParams = 0;
    battle.Commands.ResetCount(3);
    battle.Commands.GetItem(0)->Name = "\xB9\xA5\xBB\xF7";
    battle.Commands.GetItem(1)->Kind = 6;
    battle.Commands.GetItem(2)->Name = "Run";
    battle.Commands.GetItem(2)->Kind = 5;
    battle.DefeatCommonEvent = 7;
    battle.WindowSize = 1;
    battle.TransparentWindows = 1;
    battle.TeleportOnDefeat = 1;
    battle.TeleportMapID = 12;
    battle.TeleportX = 300;
    battle.TeleportY = 5;
    battle.TeleportDirection = 4;
    const std::string hex = savedHex(battle);
    TVekBattle loaded;
    loadHex(loaded, hex);
    EXPECT_EQ(fieldsOf(loaded), fieldsOf(battle));
    EXPECT_EQ(savedHex(loaded), hex);
    TVekBattle copy;
    copy.Assign(&battle);
    EXPECT_EQ(fieldsOf(copy), fieldsOf(battle));
}

TEST(BattleLayoutTest, FixtureLoadsToItsValuesAndUnknownChunksArePassedOver) {
    const std::string fixture =
        joinHex(intChunkHex(2, 1), chunkHex(3, "01 02"), intChunkHex(4, 1), intChunkHex(6, 1),
                intChunkHex(7, 1), chunkHex(9, "00"),
                chunkHex(10, joinHex("02", "01", textChunkHex(1, "Attack"), "00", "02",
                                     textChunkHex(1, "Item"), intChunkHex(2, 4), "00")),
                intChunkHex(15, 1), intChunkHex(16, 3), intChunkHex(20, 1), chunkHex(21, "05"),
                chunkHex(24, "01"), chunkHex(25, "01"), intChunkHex(26, 4), intChunkHex(27, 10),
                intChunkHex(28, 11), intChunkHex(29, 2), chunkHex(30, "0A 01 00"), "00");
    TVekBattle battle;
    battle.Commands.ResetCount(5);
    loadHex(battle, fixture);
    EXPECT_EQ(fieldsOf(battle),
              std::make_tuple(1, 1, 1, 1, Byte{0},
                              std::vector<CommandSpec>{{1, "Attack", 0}, {2, "Item", 4}}, 3, 1,
                              Byte{1}, Byte{1}, 4, 10, 11, 2));
}

TEST(BattleLayoutTest, FieldsMissingFromTheFileTakeTheirClearedValues) {
    TVekBattle battle;
    battle.DefeatAction = 1;
    battle.ShowNormalParams = 0;
    battle.TeleportMapID = 9;
    battle.Commands.ResetCount(4);
    loadHex(battle, "00");
    TVekBattle fresh;
    EXPECT_EQ(fieldsOf(battle), fieldsOf(fresh));
}

} // namespace
