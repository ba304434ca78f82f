/*
 * Keeps the item records of the database and ties their fields to numbered chunks. A record starts
 * from the values Clear gives, and DescribeField names the field and default behind a chunk
 * number. The may-use, state and attribute flags are byte blocks with a separate count, reached by
 * ID minus one through shared helpers. Which may-use block the general setters change depends on
 * the system record, looked at anew in each call. Saving shortens the state and attribute blocks
 * before the record is written.
 */
#include "data/LD_Item.h"

#include "data/ByteArrayField.h"
#include "data/EditorMode.h"
#include "data/LD_Attrib.h"
#include "data/LD_Status.h"
#include "data/LD_System.h"

TVekItem* VekItem = nullptr;

namespace {

// Flag arrays answer these for IDs outside them: an item without may-use flags suits
// everyone, and one without state or attribute flags has none.
constexpr Byte userOutside = 1;
constexpr Byte flagOutside = 0;

} // namespace

TVekItemItem::TVekItemItem(Integer AID) : TCatalogItem(AID) {
    // The plain fields have initialisers of their own, but BattleAnimations gets its one starting
    // entry only from this call.
    Clear();
}

bool TVekItemItem::usersByClass() const {
    return VekSystem != nullptr && VekSystem->ItemUsersByClass == 1;
}

void TVekItemItem::SetUserCount(Integer N) {
    if (usersByClass()) {
        SetClassCount(N);
    } else {
        // New entries are 0 while an ID outside the array reads as 1, so growing takes the item
        // away until flags are set: from count 0, where every hero may use it, SetUserCount(3)
        // leaves heroes 1 to 3 at 0 and hero 4 still at 1.
        resizeByteArray(HeroUserCount, HeroUsers, N, 0);
    }
}

void TVekItemItem::SetClassCount(Integer N) {
    resizeByteArray(ClassUserCount, ClassUsers, N, 0);
}

Byte TVekItemItem::GetHeroFlag(Integer HeroID) const {
    // IDs start at 1 and entries at 0. With three entries, hero 3 reads entry 2, while hero 4
    // (index 3) and ID 0 (index -1) lie outside and get userOutside.
    return byteArrayEntry(HeroUserCount, HeroUsers, HeroID - 1, userOutside);
}

Byte TVekItemItem::GetClassFlag(Integer ClassID) const {
    return byteArrayEntry(ClassUserCount, ClassUsers, ClassID - 1, userOutside);
}

// Needs the same ItemUsersByClass setting as the SetUserCount call before it, since each picks its
// block when called. The array is not grown here, so sizing comes first.
void TVekItemItem::SetUserFlag(Integer ID, Byte Flag) {
    if (usersByClass()) {
        SetClassFlag(ID, Flag);
    } else {
        setByteArrayEntry(HeroUserCount, HeroUsers, ID - 1, Flag);
    }
}

void TVekItemItem::SetClassFlag(Integer ClassID, Byte Flag) {
    setByteArrayEntry(ClassUserCount, ClassUsers, ClassID - 1, Flag);
}

void TVekItemItem::SetStateCount(Integer N) {
    resizeByteArray(StateCount, StateFlags, N, 0);
}

Byte TVekItemItem::GetStateFlag(Integer StateID) const {
    // The answer outside the array equals the value of new entries, so resizing changes what a
    // state reads only when a set flag is cut off.
    return byteArrayEntry(StateCount, StateFlags, StateID - 1, flagOutside);
}

void TVekItemItem::SetStateFlag(Integer StateID, Byte Flag) {
    setByteArrayEntry(StateCount, StateFlags, StateID - 1, Flag);
}

void TVekItemItem::SetAttributeCount(Integer N) {
    resizeByteArray(AttributeCount, AttributeFlags, N, 0);
}

Byte TVekItemItem::GetAttributeFlag(Integer AttributeID) const {
    return byteArrayEntry(AttributeCount, AttributeFlags, AttributeID - 1, flagOutside);
}

void TVekItemItem::SetAttributeFlag(Integer AttributeID, Byte Flag) {
    setByteArrayEntry(AttributeCount, AttributeFlags, AttributeID - 1, Flag);
}

// The default passed with a field has to equal what Clear sets. A value equal to the default is
// left out on saving, and on loading a field without a chunk keeps what Clear gave: HitRate 90 is
// not written and comes back as 90 only because both places say 90.
void TVekItemItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 1:
        VarData.SetString(&Name, true);
        break;
    case 2:
        VarData.SetString(&Description, true);
        break;
    case 3:
        // SetFixed takes a length, not a default: the 1 is the size of the byte, and the starting
        // value 0 comes from Clear.
        VarData.SetFixed(&ItemType, 1);
        break;
    case 5:
        VarData.SetInteger(&Price, 0);
        break;
    case 6:
        VarData.SetInteger(&Uses, 1);
        break;
    case 11:
        VarData.SetInteger(&AttackChange, 0);
        break;
    case 12:
        VarData.SetInteger(&DefenseChange, 0);
        break;
    case 13:
        VarData.SetInteger(&SpiritChange, 0);
        break;
    case 14:
        VarData.SetInteger(&AgilityChange, 0);
        break;
    case 15:
        VarData.SetFixed(&TwoHanded, 1);
        break;
    case 16:
        VarData.SetInteger(&MPCost, 0);
        break;
    case 17:
        VarData.SetInteger(&HitRate, 90);
        break;
    case 18:
        VarData.SetInteger(&CriticalRate, 0);
        break;
    case 20:
        VarData.SetInteger(&BattleAnimation, 1);
        break;
    case 21:
        VarData.SetByte(&Preemptive, 0);
        break;
    case 22:
        VarData.SetByte(&AttackTwice, 0);
        break;
    case 23:
        VarData.SetByte(&AttackAll, 0);
        break;
    case 24:
        VarData.SetByte(&SureKill, 0);
        break;
    case 25:
        VarData.SetByte(&PreventCritical, 0);
        break;
    case 26:
        VarData.SetByte(&RaiseEvasion, 0);
        break;
    case 27:
        VarData.SetByte(&HalfMPCost, 0);
        break;
    case 28:
        VarData.SetByte(&NoTerrainDamage, 0);
        break;
    case 29:
        VarData.SetByte(&Cursed, 0);
        break;
    case 31:
        VarData.SetFixed(&Scope, 1);
        break;
    case 32:
        VarData.SetInteger(&HPRecoveryRate, 0);
        break;
    case 33:
        VarData.SetInteger(&HPRecovery, 0);
        break;
    case 34:
        VarData.SetInteger(&MPRecoveryRate, 0);
        break;
    case 35:
        VarData.SetInteger(&MPRecovery, 0);
        break;
    case 37:
        VarData.SetByte(&MapOnly, 0);
        break;
    case 38:
        VarData.SetByte(&DeadOnly, 0);
        break;
    case 41:
        VarData.SetInteger(&MaxHPChange, 0);
        break;
    case 42:
        VarData.SetInteger(&MaxMPChange, 0);
        break;
    case 43:
        VarData.SetInteger(&AttackGain, 0);
        break;
    case 44:
        VarData.SetInteger(&DefenseGain, 0);
        break;
    case 45:
        VarData.SetInteger(&SpiritGain, 0);
        break;
    case 46:
        VarData.SetInteger(&AgilityGain, 0);
        break;
    case 51:
        VarData.SetFixed(&UseMessage, 1);
        break;
    case 53:
        VarData.SetInteger(&SkillID, 1);
        break;
    case 55:
        VarData.SetInteger(&SwitchID, 1);
        break;
    case 57:
        VarData.SetByte(&UsableOnMap, 1);
        break;
    case 58:
        VarData.SetByte(&UsableInBattle, 0);
        break;
    case 61:
        VarData.SetInteger(&HeroUserCount, 0);
        break;
    case 62:
        // The length handed over is the count field as it stands at this moment, so count and
        // block must agree; the resize helper is given both for that reason.
        VarData.SetHeap(&HeroUsers, HeroUserCount);
        break;
    case 63:
        VarData.SetInteger(&StateCount, 0);
        break;
    case 64:
        VarData.SetHeap(&StateFlags, StateCount);
        break;
    case 65:
        VarData.SetInteger(&AttributeCount, 0);
        break;
    case 66:
        VarData.SetHeap(&AttributeFlags, AttributeCount);
        break;
    case 67:
        VarData.SetInteger(&StateChance, 0);
        break;
    case 68:
        VarData.SetInteger(&StateEffect, 0);
        break;
    case 69:
        VarData.SetInteger(&PreviewHeroIndex, -1);
        break;
    case 70:
        VarData.SetList(&BattleAnimations);
        break;
    case 71:
        VarData.SetByte(&UseSkill, 0);
        break;
    case 72:
        VarData.SetInteger(&ClassUserCount, 0);
        break;
    case 73:
        VarData.SetHeap(&ClassUsers, ClassUserCount);
        break;
    case 75:
        VarData.SetInteger(&RangedTrajectory, 0);
        break;
    case 76:
        VarData.SetInteger(&RangedTarget, 0);
        break;
    default:
        break;
    }
}

void TVekItemItem::Clear() {
    TCatalogItem::Clear();
    Description.clear();
    ItemType = 0;
    Price = 0;
    Uses = 1;
    AttackChange = 0;
    DefenseChange = 0;
    SpiritChange = 0;
    AgilityChange = 0;
    TwoHanded = 0;
    MPCost = 0;
    HitRate = 90;
    CriticalRate = 0;
    BattleAnimation = 1;
    Preemptive = 0;
    AttackTwice = 0;
    AttackAll = 0;
    SureKill = 0;
    PreventCritical = 0;
    RaiseEvasion = 0;
    HalfMPCost = 0;
    NoTerrainDamage = 0;
    Cursed = 0;
    Scope = 0;
    HPRecoveryRate = 0;
    HPRecovery = 0;
    MPRecoveryRate = 0;
    MPRecovery = 0;
    MapOnly = 0;
    DeadOnly = 0;
    MaxHPChange = 0;
    MaxMPChange = 0;
    AttackGain = 0;
    DefenseGain = 0;
    SpiritGain = 0;
    AgilityGain = 0;
    UseMessage = 0;
    SkillID = 1;
    SwitchID = 1;
    UsableOnMap = 1;
    UsableInBattle = 0;
    HeroUserCount = 0;
    HeroUsers.clear();
    StateCount = 0;
    StateFlags.clear();
    AttributeCount = 0;
    AttributeFlags.clear();
    StateChance = 0;
    StateEffect = 0;
    PreviewHeroIndex = -1;
    BattleAnimations.ResetCount(1);
    UseSkill = 0;
    ClassUserCount = 0;
    ClassUsers.clear();
    RangedTrajectory = 0;
    RangedTarget = 0;
}

// Trims before the base class writes, because the counts go into the record too. State flags 0, 1,
// 0, 0 shrink to 0, 1, and states 3 and 4 still read 0. The may-use blocks cannot be cut this way:
// a dropped 0 there would read back as 1 and let a barred hero use the item. The trim changes the
// record in memory as well.
void TVekItemItem::SaveToStream(TStream* Stream) {
    trimByteArray(StateCount, StateFlags, 0, byteArrayLimit(VekStatus));
    trimByteArray(AttributeCount, AttributeFlags, 0, byteArrayLimit(VekAttrib));
    TCatalogItem::SaveToStream(Stream);
}

TVekItemItem* TVekItem::GetItem(Integer Index) const {
    return checkedItem<TVekItemItem>(TCatalog::GetItem(Index), "无效的道具。");
}

TVekItemItem* TVekItem::FindItem(Integer ID) const {
    return checkedItem<TVekItemItem>(FindID(ID), "无效的道具。");
}
