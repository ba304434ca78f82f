/*
 * Checks how battle animation sets, their poses and their weapons are saved and loaded. Three
 * RecordCase specialisations hand the shared TableRecordTest suite a new record, a filled one, the
 * bytes expected for both and a tuple of fields to compare. The set's case builds on the other
 * two: it reuses their filled hex and fill functions for entries inside its lists. The
 * BattlerSetTest tests then cover what is special to a set: its 32 ready-made poses and weapons,
 * its default speed and the lists a load leaves behind.
 */
#include "data/LD_BattleMyCharacter.h"

#include "ChunkFixtures.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// Names of poses 1 to 12 in ID order, so ID n is at index n - 1. They are UTF-8 here and go
// through ansiFromUtf8 before they are compared, because the records hold ANSI text.
const std::vector<std::string> poseNamesUtf8 = {
    "缓慢移动", "右手攻击", "左手攻击",  "技能",      "死亡", "敌人伤害",
    "异常状态", "防御",     "行走 (左)", "行走 (右)", "胜利", "道具",
};

/**
 * The serialised list of entries 1..Count: entry i carries chunk 1 with name i - 1 of Names
 * (when it has one), or the record Records gives for its ID, or nothing.
 */
std::string listHex(int Count, const std::vector<std::string>& Utf8Names,
                    const std::map<int, std::string>& Records = {}) {
    std::string list = varIntHex(static_cast<unsigned>(Count));
    for (int id = 1; id <= Count; ++id) {
        list += " " + varIntHex(static_cast<unsigned>(id)) + " ";
        // A given record replaces the name as well, so it must bring its own closing 00: the
        // continue skips the one added below.
        if (const auto found = Records.find(id); found != Records.end()) {
            list += found->second;
            continue;
        }
        if (id <= static_cast<int>(Utf8Names.size())) {
            list += textChunkHex(1, ansiFromUtf8(Utf8Names[static_cast<size_t>(id - 1)])) + " ";
        }
        list += "00";
    }
    return list;
}

// AnimationID 0 has a chunk here although a new pose writes nothing, so its default is not 0.
const std::string filledPoseHex =
    joinHex(textChunkHex(1, "Cast"), textChunkHex(2, "hero1"), intChunkHex(3, 3), intChunkHex(4, 1),
            intChunkHex(5, 0), "00");
// Row 200 needs two bytes, 81 48, since 200 = 128 + 72 and a number carries seven bits per byte.
const std::string filledWeaponHex =
    joinHex(textChunkHex(1, "Sword"), textChunkHex(2, "blades"), intChunkHex(3, 200), "00");

void fillPose(TVekBattleMyCharacterItem& r) {
    r.Name = "Cast";
    r.File = "hero1";
    r.Row = 3;
    r.Kind = 1;
    r.AnimationID = 0;
}

void fillWeapon(TVekCBAWeaponItem& r) {
    r.Name = "Sword";
    r.File = "blades";
    r.Row = 200;
}

} // namespace

template <>
struct RecordCase<TVekBattleMyCharacterItem> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 6;
    static std::unique_ptr<TVekBattleMyCharacterItem> make() {
        return std::make_unique<TVekBattleMyCharacterItem>(1);
    }
    static std::string newHex() { return "00"; }
    static std::string filledHex() { return filledPoseHex; }
    static void fill(TVekBattleMyCharacterItem& r) { fillPose(r); }
    static auto fields(const TVekBattleMyCharacterItem& r) {
        return std::make_tuple(r.Name, r.File, r.Row, r.Kind, r.AnimationID);
    }
};

template <>
struct RecordCase<TVekCBAWeaponItem> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 4;
    static std::unique_ptr<TVekCBAWeaponItem> make() {
        return std::make_unique<TVekCBAWeaponItem>(1);
    }
    static std::string newHex() { return "00"; }
    static std::string filledHex() { return filledWeaponHex; }
    static void fill(TVekCBAWeaponItem& r) { fillWeapon(r); }
    static auto fields(const TVekCBAWeaponItem& r) {
        return std::make_tuple(r.Name, r.File, r.Row);
    }
};

template <>
struct RecordCase<TVekAnimation2Item> {
    using Scope = NoScope;
    static constexpr Integer unusedChunk = 3;
    static std::unique_ptr<TVekAnimation2Item> make() {
        return std::make_unique<TVekAnimation2Item>(1);
    }
    // Both lists are written even for a new set, while the empty name and the default speed are
    // left out.
    static std::string newHex() {
        return joinHex(chunkHex(10, listHex(32, poseNamesUtf8)), chunkHex(11, listHex(32, {})),
                       "00");
    }
    static std::string filledHex() {
        // Pose 13 and weapon 1 filled, and a pose 33 beyond the ones the page shows.
        return joinHex(textChunkHex(1, "Knight"), intChunkHex(2, 8),
                       chunkHex(10, listHex(33, poseNamesUtf8, {{13, filledPoseHex}, {33, "00"}})),
                       chunkHex(11, listHex(32, {}, {{1, filledWeaponHex}})), "00");
    }
    static void fill(TVekAnimation2Item& r) {
        r.Name = "Knight";
        r.Speed = 8;
        // GetItem counts from 0 and IDs from 1, so index 12 is pose 13, the first one without a
        // ready-made name.
        fillPose(*r.Poses.GetItem(12));
        // Asking for ID 33 lengthens the list from 32 to 33 entries; the new entry stays empty,
        // which is the bare 00 in filledHex.
        r.Poses.ItemByID(33);
        fillWeapon(*r.Weapons.GetItem(0));
    }
    static auto fields(const TVekAnimation2Item& r) {
        return std::make_tuple(r.Name, r.Speed, listFields<TVekBattleMyCharacterItem>(r.Poses),
                               listFields<TVekCBAWeaponItem>(r.Weapons));
    }
};

namespace {

using BattlerSetRecords =
    testing::Types<TVekBattleMyCharacterItem, TVekCBAWeaponItem, TVekAnimation2Item>;
INSTANTIATE_TYPED_TEST_SUITE_P(LD_BattleMyCharacter, TableRecordTest, BattlerSetRecords);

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
        // rfind with start 0 can match at the front alone, so this asks whether the record starts
        // with the speed chunk. That works because the name, which would come first, is empty.
        EXPECT_EQ(hex.rfind(intChunkHex(2, c.speed), 0) == 0, c.written) << hex;
    }
    TVekAnimation2Item set(1);
    set.Speed = 8;
    EXPECT_EQ(savedHex(set).substr(0, 8), "02 01 08");
}

TEST(BattlerSetTest, FileWithShortListsKeepsThemAndOneWithoutListsGivesTheClearedOnes) {
    TVekAnimation2Item set(1);
    // A list with one entry: count 1, ID 5, Kind 1 in chunk 4, then the ends of the entry and of
    // the record. It replaces the 32 poses. The weapon chunk is missing, so the cleared list of 32
    // stays.
    loadHex(set, joinHex(chunkHex(10, joinHex("01", "05", intChunkHex(4, 1), "00")), "00"));
    ASSERT_EQ(set.Poses.Count(), 1);
    EXPECT_EQ(set.Poses.GetItem(0)->ID, 5);
    EXPECT_EQ(set.Poses.GetItem(0)->Name, ""); // the file's pose has no name chunk
    EXPECT_EQ(set.Poses.GetItem(0)->Kind, 1);
    EXPECT_EQ(set.Weapons.Count(), 32);

    // The same object is loaded again, so the single pose has to give way to the 32 of a new set:
    // a load clears the record before it reads.
    loadHex(set, "00");
    const TVekAnimation2Item fresh(1);
    EXPECT_EQ(RecordCase<TVekAnimation2Item>::fields(set),
              RecordCase<TVekAnimation2Item>::fields(fresh));
}

TEST(BattlerSetTest, CheckedGetters) {
    expectCheckedGetters<TVekAnimation2>("无效的战斗动画。");
    expectCheckedGetters<TVekBattleMyCharacter>("无效的己方战斗角色动画。");
    expectCheckedGetters<TVekCBAWeapon>("无效的 CBAWeapon。");
}

} // namespace
