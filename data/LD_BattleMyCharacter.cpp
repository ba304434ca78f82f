/*
 * Stores how heroes are drawn in battle, as animation sets that each own a list of poses and a
 * list of weapon strips. DescribeField of a set passes both lists on as nested chunks, and their
 * entries describe themselves in turn. Clearing a set rebuilds both lists at their fixed sizes and
 * labels the leading poses from a shared name table.
 */
#include "data/LD_BattleMyCharacter.h"

#include "data/EditorMode.h"
#include "vcl/core/AnsiText.h"

#include <array>
#include <vector>

TVekAnimation2* VekAnimation2 = nullptr;

namespace {

constexpr std::array<const char*, 12> namedPoses = {
    "缓慢移动", "右手攻击", "左手攻击",  "技能",      "死亡", "敌人伤害",
    "异常状态", "防御",     "行走 (左)", "行走 (右)", "胜利", "道具",
};

// The UTF-8 literals are converted once, on the first call, and kept for the rest of the run.
// Later clears reuse the converted strings, and the returned reference stays valid between calls.
const std::vector<String>& poseNames() {
    static const std::vector<String> names = [] {
        std::vector<String> result;
        for (const char* name : namedPoses) {
            result.push_back(ansiFromUtf8(name));
        }
        return result;
    }();
    return names;
}

} // namespace

// ---- TVekBattleMyCharacterItem ----

TVekBattleMyCharacterItem::TVekBattleMyCharacterItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

void TVekBattleMyCharacterItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 1:
        VarData.SetString(&Name, true);
        break;
    case 2:
        VarData.SetString(&File, true);
        break;
    case 3:
        VarData.SetInteger(&Row, 0);
        break;
    case 4:
        VarData.SetInteger(&Kind, 0);
        break;
    case 5:
        VarData.SetInteger(&AnimationID, 1);
        break;
    default:
        break;
    }
}

void TVekBattleMyCharacterItem::Clear() {
    TCatalogItem::Clear();
    File.clear();
    Row = 0;
    Kind = 0;
    AnimationID = 1;
}

TVekBattleMyCharacterItem* TVekBattleMyCharacter::GetItem(Integer Index) const {
    return checkedItem<TVekBattleMyCharacterItem>(TCatalog::GetItem(Index),
                                                  "无效的己方战斗角色动画。");
}

// ---- TVekCBAWeaponItem ----

TVekCBAWeaponItem::TVekCBAWeaponItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

void TVekCBAWeaponItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 1:
        VarData.SetString(&Name, true);
        break;
    case 2:
        VarData.SetString(&File, true);
        break;
    case 3:
        VarData.SetInteger(&Row, 0);
        break;
    default:
        break;
    }
}

void TVekCBAWeaponItem::Clear() {
    TCatalogItem::Clear();
    File.clear();
    Row = 0;
}

TVekCBAWeaponItem* TVekCBAWeapon::GetItem(Integer Index) const {
    return checkedItem<TVekCBAWeaponItem>(TCatalog::GetItem(Index), "无效的 CBAWeapon。");
}

// ---- TVekAnimation2Item ----

TVekAnimation2Item::TVekAnimation2Item(Integer AID) : TCatalogItem(AID) {
    Clear();
}

// The speed default of 20 is repeated in Clear and in the member initialiser, so all three have to
// agree.
void TVekAnimation2Item::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 1:
        VarData.SetString(&Name, true);
        break;
    case 2:
        VarData.SetInteger(&Speed, 20);
        break;
    case 10:
        VarData.SetList(&Poses);
        break;
    case 11:
        VarData.SetList(&Weapons);
        break;
    default:
        break;
    }
}

void TVekAnimation2Item::Clear() {
    TCatalogItem::Clear();
    Speed = 20;
    // The list is brought to its full size before the loop, which writes to positions 0 to 11 and
    // needs those entries to exist. Poses 12 to 31 get no name here.
    Poses.ResetCount(PoseCount);
    const std::vector<String>& names = poseNames();
    for (size_t i = 0; i < names.size(); ++i) {
        // The qualified call goes straight to the base class and skips the checked getter of the
        // pose list. A base item pointer is enough, since Name belongs to every catalog item.
        Poses.TCatalog::GetItem(static_cast<Integer>(i))->Name = names[i];
    }
    Weapons.ResetCount(WeaponCount);
}

// ---- TVekAnimation2 ----

TVekAnimation2Item* TVekAnimation2::GetItem(Integer Index) const {
    return checkedItem<TVekAnimation2Item>(TCatalog::GetItem(Index), "无效的战斗动画。");
}

// Takes an ID; GetItem takes a list position. The error text is the same for both.
TVekAnimation2Item* TVekAnimation2::FindItem(Integer ID) const {
    return checkedItem<TVekAnimation2Item>(FindID(ID), "无效的战斗动画。");
}
