#include "data/LD_BattleMyCharacter.h"

#include "ChunkFixtures.h"
#include "DataTestSupport.h"
#include "data/EditorMode.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

const std::vector<std::string> poseNamesUtf8 = {
    "缓慢移动", "右手攻击", "左手攻击",  "技能",      "死亡", "敌人伤害",
    "异常状态", "防御",     "行走 (左)", "行走 (右)", "胜利", "道具",
};

/** Chunk 10 or 11 of a set whose entries hold only the given names (the rest unnamed). */
std::string namedListHex(const std::vector<std::string>& utf8Names, int count) {
    std::string list = varIntHex(static_cast<uint32_t>(count));
    for (int id = 1; id <= count; ++id) {
        list += " " + varIntHex(static_cast<uint32_t>(id));
        if (id <= static_cast<int>(utf8Names.size())) {
            list += " " + textChunkHex(1, ansiFromUtf8(utf8Names[static_cast<size_t>(id - 1)]));
        }
        list += " 00";
    }
    return list;
}

void expectSameFields(TVekAnimation2Item& a, TVekAnimation2Item& b) {
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Speed, b.Speed);
    ASSERT_EQ(a.Poses.Count(), b.Poses.Count());
    for (Integer i = 0; i < a.Poses.Count(); ++i) {
        SCOPED_TRACE(i);
        const auto* pa = a.Poses.GetItem(i);
        const auto* pb = b.Poses.GetItem(i);
        EXPECT_EQ(pa->ID, pb->ID);
        EXPECT_EQ(pa->Name, pb->Name);
        EXPECT_EQ(pa->File, pb->File);
        EXPECT_EQ(pa->Row, pb->Row);
        EXPECT_EQ(pa->Kind, pb->Kind);
        EXPECT_EQ(pa->AnimationID, pb->AnimationID);
    }
    ASSERT_EQ(a.Weapons.Count(), b.Weapons.Count());
    for (Integer i = 0; i < a.Weapons.Count(); ++i) {
        SCOPED_TRACE(i);
        const auto* wa = a.Weapons.GetItem(i);
        const auto* wb = b.Weapons.GetItem(i);
        EXPECT_EQ(wa->ID, wb->ID);
        EXPECT_EQ(wa->Name, wb->Name);
        EXPECT_EQ(wa->File, wb->File);
        EXPECT_EQ(wa->Row, wb->Row);
    }
}

TEST(BattlerSetTest, NewSetHas32PosesTwelveNamedAnd32UnnamedWeapons) {
    TVekAnimation2Item set(1);
    ASSERT_EQ(set.Poses.Count(), 32);
    ASSERT_EQ(set.Weapons.Count(), 32);
    for (Integer i = 0; i < 32; ++i) {
        EXPECT_EQ(set.Poses.GetItem(i)->ID, i + 1);
        EXPECT_EQ(set.Poses.GetItem(i)->Name,
                  i < 12 ? ansiFromUtf8(poseNamesUtf8[static_cast<size_t>(i)]) : String());
        EXPECT_EQ(set.Weapons.GetItem(i)->ID, i + 1);
        EXPECT_EQ(set.Weapons.GetItem(i)->Name, "");
    }
    EXPECT_EQ(savedHex(set), joinHex(chunkHex(10, namedListHex(poseNamesUtf8, 32)),
                                     chunkHex(11, namedListHex({}, 32)), "00"));
}

TEST(BattlerSetTest, SpeedIsWrittenOnlyAwayFromTwenty) {
    struct Case {
        Integer speed;
        bool written;
    };
    for (const Case& c : {Case{20, false}, Case{8, true}, Case{14, true}}) {
        SCOPED_TRACE(c.speed);
        TVekAnimation2Item set(1);
        set.Speed = c.speed;
        const std::string hex = savedHex(set);
        EXPECT_EQ(hex.rfind(intChunkHex(2, c.speed), 0) == 0, c.written) << hex;
    }
    TVekAnimation2Item set(1);
    set.Speed = 8;
    EXPECT_EQ(savedHex(set).substr(0, 8), "02 01 08");
}

TEST(BattlerSetTest, PosesAndWeaponsWriteOnlyFieldsAwayFromTheirDefaults) {
    struct Case {
        const char* name;
        void (*change)(TVekAnimation2Item&);
        std::string poseHex;   // the record of pose 13, after its ID
        std::string weaponHex; // the record of weapon 1, after its ID
    };
    const Case cases[] = {
        {"defaults", [](TVekAnimation2Item&) {}, "00", "00"},
        {"pose fields",
         [](TVekAnimation2Item& s) {
             auto* pose = s.Poses.GetItem(12);
             pose->Name = "Cast";
             pose->File = "hero1";
             pose->Row = 3;
             pose->Kind = 1;
             pose->AnimationID = 0;
         },
         joinHex(textChunkHex(1, "Cast"), textChunkHex(2, "hero1"), intChunkHex(3, 3),
                 intChunkHex(4, 1), intChunkHex(5, 0), "00"),
         "00"},
        {"animation ID -1", [](TVekAnimation2Item& s) { s.Poses.GetItem(12)->AnimationID = -1; },
         joinHex(chunkHex(5, "8F FF FF FF 7F"), "00"), "00"},
        {"weapon fields",
         [](TVekAnimation2Item& s) {
             auto* weapon = s.Weapons.GetItem(0);
             weapon->Name = "Sword";
             weapon->File = "blades";
             weapon->Row = 200;
         },
         "00",
         joinHex(textChunkHex(1, "Sword"), textChunkHex(2, "blades"), intChunkHex(3, 200), "00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVekAnimation2Item set(1);
        c.change(set);
        TMemoryStream stream;
        set.Poses.SaveItem(12, &stream);
        EXPECT_EQ(toHex(std::string_view(static_cast<const char*>(stream.Memory()),
                                         static_cast<size_t>(stream.Size()))),
                  c.poseHex);
        TMemoryStream weapon;
        set.Weapons.SaveItem(0, &weapon);
        EXPECT_EQ(toHex(std::string_view(static_cast<const char*>(weapon.Memory()),
                                         static_cast<size_t>(weapon.Size()))),
                  c.weaponHex);
    }
}

TEST(BattlerSetTest, EveryFieldAwayFromItsDefaultRoundTrips) {
    TVekAnimation2Item set(4);
    set.Name = "Knight";
    set.Speed = 8;
    for (Integer i = 0; i < 32; ++i) {
        auto* pose = set.Poses.GetItem(i);
        pose->Name = "pose" + std::to_string(i);
        pose->File = "battler";
        pose->Row = i;
        pose->Kind = i % 2;
        pose->AnimationID = i + 2;
        auto* weapon = set.Weapons.GetItem(i);
        weapon->Name = "w" + std::to_string(i);
        weapon->File = "weapons";
        weapon->Row = i + 1;
    }
    static_cast<TVekBattleMyCharacterItem*>(set.Poses.ItemByID(40))->Row = 5;
    const std::string hex = savedHex(set);
    TVekAnimation2Item loaded(4);
    loadHex(loaded, hex);
    expectSameFields(loaded, set);
    EXPECT_EQ(savedHex(loaded), hex);
    TVekAnimation2Item copy(1);
    copy.Assign(&set);
    expectSameFields(copy, set);
}

TEST(BattlerSetTest, FixtureLoadsToItsValues) {
    // A set named "S", speed 14, two poses and one weapon; the file holds no others.
    const std::string fixture = joinHex(
        textChunkHex(1, "S"), intChunkHex(2, 14),
        chunkHex(10, joinHex("02", "01", textChunkHex(2, "b1"), intChunkHex(3, 2), "00", "05",
                             intChunkHex(4, 1), intChunkHex(5, 7), "00")),
        chunkHex(11, joinHex("01", "03", textChunkHex(1, "Axe"), intChunkHex(3, 1), "00")), "00");
    TVekAnimation2Item set(1);
    loadHex(set, fixture);
    EXPECT_EQ(set.Name, "S");
    EXPECT_EQ(set.Speed, 14);
    ASSERT_EQ(set.Poses.Count(), 2);
    EXPECT_EQ(set.Poses.GetItem(0)->ID, 1);
    EXPECT_EQ(set.Poses.GetItem(0)->Name, ""); // the file's pose has no name chunk
    EXPECT_EQ(set.Poses.GetItem(0)->File, "b1");
    EXPECT_EQ(set.Poses.GetItem(0)->Row, 2);
    EXPECT_EQ(set.Poses.GetItem(0)->Kind, 0);
    EXPECT_EQ(set.Poses.GetItem(0)->AnimationID, 1);
    EXPECT_EQ(set.Poses.GetItem(1)->ID, 5);
    EXPECT_EQ(set.Poses.GetItem(1)->Kind, 1);
    EXPECT_EQ(set.Poses.GetItem(1)->AnimationID, 7);
    ASSERT_EQ(set.Weapons.Count(), 1);
    EXPECT_EQ(set.Weapons.GetItem(0)->ID, 3);
    EXPECT_EQ(set.Weapons.GetItem(0)->Name, "Axe");
    EXPECT_EQ(set.Weapons.GetItem(0)->Row, 1);
    EXPECT_EQ(savedHex(set), fixture);
}

TEST(BattlerSetTest, AFileWithoutTheListsGivesTheClearedLists) {
    TVekAnimation2Item set(1);
    set.Poses.ResetCount(3);
    set.Weapons.Clear();
    set.Speed = 8;
    loadHex(set, joinHex(textChunkHex(1, "N"), chunkHex(3, "01"), chunkHex(12, "00"), "00"));
    EXPECT_EQ(set.Name, "N");
    set.Name.clear();
    TVekAnimation2Item fresh(1);
    expectSameFields(set, fresh);
}

TEST(BattlerSetTest, CheckedGettersRaiseOutsideEditorModeAndAnswerNilInIt) {
    struct Case {
        const char* name;
        void (*call)();
        const char* message;
    };
    const Case cases[] = {
        {"set by index", [] { TVekAnimation2().GetItem(0); }, "无效的战斗动画。"},
        {"set by ID", [] { TVekAnimation2().FindItem(1); }, "无效的战斗动画。"},
        {"pose", [] { TVekAnimation2Item(1).Poses.GetItem(32); }, "无效的己方战斗角色动画。"},
        {"weapon", [] { TVekAnimation2Item(1).Weapons.GetItem(32); }, "无效的 CBAWeapon。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetEditorModeQuery(nullptr);
        try {
            c.call();
            ADD_FAILURE() << "a missing entry was answered";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), ansiFromUtf8(c.message));
        }
        SetEditorModeQuery([] { return true; });
        EXPECT_NO_THROW(c.call());
    }
    TVekAnimation2Item set(1);
    EXPECT_EQ(set.Poses.GetItem(32), nullptr);
    EXPECT_EQ(set.Weapons.GetItem(32), nullptr);
    TVekAnimation2 table;
    table.ResetCount(1);
    EXPECT_EQ(table.FindItem(2), nullptr);
    EXPECT_EQ(table.GetItem(0)->ID, 1);
    SetEditorModeQuery(nullptr);
}

} // namespace
