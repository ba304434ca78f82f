/*
 * Keeps the skill records and describes each field by chunk number for loading and saving. Clear
 * supplies the values a record has before its chunks are read, and they match the defaults in
 * DescribeField. State and attribute flags are byte arrays with separate counts, reached by ID
 * through the accessors and trimmed just before a save. That trimming consults VekStatus and
 * VekAttrib, so both tables must be the ones the skills refer to.
 */
#include "data/LD_Skill.h"

#include "data/ByteArrayField.h"
#include "data/EditorMode.h"
#include "data/LD_Attrib.h"
#include "data/LD_Status.h"

TVekSkill* VekSkill = nullptr;

TVekSkillItem::TVekSkillItem(Integer AID) : TCatalogItem(AID) {
    // Gives a new skill its one battle-animation entry, which the member initialisers here do not
    // set up.
    Clear();
}

void TVekSkillItem::SetStateCount(Integer N) {
    resizeByteArray(StateCount, StateFlags, N, 0);
}

// State 1 is entry 0. A flag beyond the array reads as 0, the same as a flag that is not set,
// which is what lets a save drop trailing zeros.
Byte TVekSkillItem::GetStateFlag(Integer StateID) const {
    return byteArrayEntry(StateCount, StateFlags, StateID - 1, 0);
}

// A flag for a state past StateCount is dropped without notice, so enlarge the array with
// SetStateCount first.
void TVekSkillItem::SetStateFlag(Integer StateID, Byte Flag) {
    setByteArrayEntry(StateCount, StateFlags, StateID - 1, Flag);
}

void TVekSkillItem::SetAttributeCount(Integer N) {
    resizeByteArray(AttributeCount, AttributeFlags, N, 0);
}

Byte TVekSkillItem::GetAttributeFlag(Integer AttributeID) const {
    return byteArrayEntry(AttributeCount, AttributeFlags, AttributeID - 1, 0);
}

void TVekSkillItem::SetAttributeFlag(Integer AttributeID, Byte Flag) {
    setByteArrayEntry(AttributeCount, AttributeFlags, AttributeID - 1, Flag);
}

void TVekSkillItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 1:
        VarData.SetString(&Name, true);
        break;
    case 2:
        VarData.SetString(&Description, true);
        break;
    case 3:
        VarData.SetString(&Reserved3, true);
        break;
    case 4:
        VarData.SetString(&Reserved4, true);
        break;
    case 7:
        VarData.SetInteger(&Reserved7, 0);
        break;
    case 8:
        VarData.SetFixed(&SkillType, 1);
        break;
    case 9:
        // MPCostPercent and MPCost are both described whatever MPCostKind holds, so changing the
        // kind does not discard the other cost.
        VarData.SetInteger(&MPCostKind, 0);
        break;
    case 10:
        VarData.SetInteger(&MPCostPercent, 0);
        break;
    case 11:
        VarData.SetInteger(&MPCost, 0);
        break;
    case 12:
        VarData.SetFixed(&Scope, 1);
        break;
    case 13:
        VarData.SetInteger(&SwitchID, 1);
        break;
    case 14:
        VarData.SetInteger(&BattleAnimation, 1);
        break;
    case 16:
        VarData.SetRecord(&Sound);
        break;
    case 18:
        VarData.SetByte(&UsableOnField, 1);
        break;
    case 19:
        VarData.SetByte(&UsableInBattle, 0);
        break;
    case 20:
        VarData.SetInteger(&StateEffect, 0);
        break;
    case 21:
        VarData.SetInteger(&PhysicalRelation, 0);
        break;
    case 22:
        VarData.SetInteger(&MagicalRelation, 3);
        break;
    case 23:
        VarData.SetInteger(&Variance, 4);
        break;
    case 24:
        VarData.SetInteger(&BaseValue, 0);
        break;
    case 25:
        VarData.SetInteger(&SuccessRate, 100);
        break;
    case 31:
        VarData.SetByte(&AffectHP, 0);
        break;
    case 32:
        VarData.SetByte(&AffectMP, 0);
        break;
    case 33:
        VarData.SetByte(&AffectAttack, 0);
        break;
    case 34:
        VarData.SetByte(&AffectDefense, 0);
        break;
    case 35:
        VarData.SetByte(&AffectSpirit, 0);
        break;
    case 36:
        VarData.SetByte(&AffectAgility, 0);
        break;
    case 37:
        VarData.SetByte(&Absorb, 0);
        break;
    case 38:
        VarData.SetByte(&IgnoreDefense, 0);
        break;
    case 39:
        VarData.SetByte(&Reserved39, 0);
        break;
    case 41:
        VarData.SetInteger(&StateCount, 0);
        break;
    case 42:
        // The length is StateCount, described as chunk 41; a count that differs from the block's
        // real size would break the pair.
        VarData.SetHeap(&StateFlags, StateCount);
        break;
    case 43:
        VarData.SetInteger(&AttributeCount, 0);
        break;
    case 44:
        VarData.SetHeap(&AttributeFlags, AttributeCount);
        break;
    case 45:
        VarData.SetByte(&LowerAttributeDefense, 0);
        break;
    case 49:
        // The default is -1 because 0 is a valid list index, that of the first hero.
        VarData.SetInteger(&PreviewHeroIndex, -1);
        break;
    case 50:
        VarData.SetList(&BattleAnimations);
        break;
    default:
        break;
    }
}

// Runs on records that are reused by a load, so each field needs its reset here; otherwise a value
// of the skill held before would show through where the file has no chunk.
void TVekSkillItem::Clear() {
    TCatalogItem::Clear();
    Description.clear();
    Reserved3.clear();
    Reserved4.clear();
    Reserved7 = 0;
    SkillType = 0;
    MPCostKind = 0;
    MPCostPercent = 0;
    MPCost = 0;
    Scope = 0;
    SwitchID = 1;
    BattleAnimation = 1;
    Sound.Clear();
    UsableOnField = 1;
    UsableInBattle = 0;
    StateEffect = 0;
    PhysicalRelation = 0;
    MagicalRelation = 3;
    Variance = 4;
    BaseValue = 0;
    SuccessRate = 100;
    AffectHP = 0;
    AffectMP = 0;
    AffectAttack = 0;
    AffectDefense = 0;
    AffectSpirit = 0;
    AffectAgility = 0;
    Absorb = 0;
    IgnoreDefense = 0;
    Reserved39 = 0;
    StateCount = 0;
    StateFlags.clear();
    AttributeCount = 0;
    AttributeFlags.clear();
    LowerAttributeDefense = 0;
    PreviewHeroIndex = -1;
    // Leaves one entry instead of an empty list, unlike the flag arrays above, which go to length
    // 0.
    BattleAnimations.ResetCount(1);
}

// Shortens the arrays in memory before the inherited save writes them. With five or more states,
// flags 1, 0, 1, 0, 0 become 1, 0, 1 with a count of 3; if the database holds only two states,
// entry 2 is cut off as well.
void TVekSkillItem::SaveToStream(TStream* Stream) {
    trimByteArray(StateCount, StateFlags, 0, byteArrayLimit(VekStatus));
    trimByteArray(AttributeCount, AttributeFlags, 0, byteArrayLimit(VekAttrib));
    TCatalogItem::SaveToStream(Stream);
}

// Index is a position in the list; use FindItem when an ID is at hand, such as one stored in
// another record.
TVekSkillItem* TVekSkill::GetItem(Integer Index) const {
    return checkedItem<TVekSkillItem>(TCatalog::GetItem(Index), "无效的技能。");
}

TVekSkillItem* TVekSkill::FindItem(Integer ID) const {
    return checkedItem<TVekSkillItem>(FindID(ID), "无效的技能。");
}
