/*
 * Maps the stored chunks of enemies and their action rows to fields, sets their defaults and keeps
 * the rank arrays for states and attributes. Each rank array is a count plus a byte block, and an
 * entry beyond its end reads as a default rank. Saving relies on that: it first cuts default
 * entries off the ends, using the state and attribute catalogues as upper limits, and then writes
 * the record.
 */
#include "data/LD_Monster.h"

#include "data/ByteArrayField.h"
#include "data/EditorMode.h"
#include "data/LD_Attrib.h"
#include "data/LD_Status.h"

TVekMonster* VekMonster = nullptr;

namespace {

// Ranks an enemy has no entry for: state rank B, attribute rank C.
constexpr Byte defaultStateRank = 1;
// Used for lookups, for growing the array and for trimming it. The three have to agree, or entries
// cut on saving would read back as another rank.
constexpr Byte defaultAttributeRank = 2;

} // namespace

// ---- TVekMonsterActItem ----

TVekMonsterActItem::TVekMonsterActItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

void TVekMonsterActItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 1:
        // ActionKind, BasicAction and ConditionType go over as one raw byte without a default,
        // unlike the two switch flags below, which pass 0.
        VarData.SetFixed(&ActionKind, 1);
        break;
    case 2:
        VarData.SetFixed(&BasicAction, 1);
        break;
    case 3:
        VarData.SetInteger(&SkillID, 1);
        break;
    case 4:
        VarData.SetInteger(&TransformInto, 1);
        break;
    case 5:
        VarData.SetFixed(&ConditionType, 1);
        break;
    case 6:
        VarData.SetInteger(&ConditionA, 0);
        break;
    case 7:
        VarData.SetInteger(&ConditionB, 0);
        break;
    case 8:
        VarData.SetInteger(&ConditionSwitch, 1);
        break;
    case 9:
        VarData.SetByte(&SwitchOnAfter, 0);
        break;
    case 10:
        VarData.SetInteger(&SwitchOnID, 1);
        break;
    case 11:
        VarData.SetByte(&SwitchOffAfter, 0);
        break;
    case 12:
        VarData.SetInteger(&SwitchOffID, 1);
        break;
    case 13:
        VarData.SetInteger(&Priority, 50);
        break;
    default:
        break;
    }
}

// A fresh row is a basic action with condition type 0, so it applies without any condition, at the
// middling priority of 50.
void TVekMonsterActItem::Clear() {
    TCatalogItem::Clear();
    ActionKind = 0;
    BasicAction = 0;
    SkillID = 1;
    TransformInto = 1;
    ConditionType = 0;
    ConditionA = 0;
    ConditionB = 0;
    ConditionSwitch = 1;
    SwitchOnAfter = 0;
    SwitchOnID = 1;
    SwitchOffAfter = 0;
    SwitchOffID = 1;
    Priority = 50;
}

// Returns nil for a negative index without asking the catalogue, so callers have to test the
// result; no error is raised here as it is for a missing enemy.
TVekMonsterActItem* TVekMonsterAct::GetItem(Integer Index) const {
    if (Index < 0) {
        return nullptr;
    }
    return static_cast<TVekMonsterActItem*>(TCatalog::GetItem(Index));
}

// ---- TVekMonsterItem ----

TVekMonsterItem::TVekMonsterItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

void TVekMonsterItem::SetStateRankCount(Integer N) {
    resizeByteArray(StateRankCount, StateRanks, N, defaultStateRank);
}

// State 1 is entry 0. With three entries, state 4 becomes index 3, just past the end, and yields
// rank 1.
Integer TVekMonsterItem::GetStateRank(Integer StateID) const {
    return byteArrayEntry(StateRankCount, StateRanks, StateID - 1, defaultStateRank);
}

// The rank is narrowed to a byte and not checked against 0 to 4, so callers have to pass a valid
// rank.
void TVekMonsterItem::SetStateRank(Integer StateID, Integer Rank) {
    setByteArrayEntry(StateRankCount, StateRanks, StateID - 1, static_cast<Byte>(Rank));
}

void TVekMonsterItem::SetAttributeRankCount(Integer N) {
    resizeByteArray(AttributeRankCount, AttributeRanks, N, defaultAttributeRank);
}

Integer TVekMonsterItem::GetAttributeRank(Integer AttributeID) const {
    return byteArrayEntry(AttributeRankCount, AttributeRanks, AttributeID - 1,
                          defaultAttributeRank);
}

void TVekMonsterItem::SetAttributeRank(Integer AttributeID, Integer Rank) {
    setByteArrayEntry(AttributeRankCount, AttributeRanks, AttributeID - 1, static_cast<Byte>(Rank));
}

// The chunk numbers have gaps, such as 15 to 20 and 35 to 41; those IDs fall through to the
// default case and leave VarData untouched.
void TVekMonsterItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 1:
        VarData.SetString(&Name, true);
        break;
    case 2:
        VarData.SetString(&GraphicName, true);
        break;
    case 3:
        VarData.SetInteger(&Hue, 0);
        break;
    case 4:
        VarData.SetInteger(&MaxHP, 10);
        break;
    case 5:
        VarData.SetInteger(&MaxMP, 10);
        break;
    case 6:
        VarData.SetInteger(&Attack, 10);
        break;
    case 7:
        VarData.SetInteger(&Defense, 10);
        break;
    case 8:
        VarData.SetInteger(&Spirit, 10);
        break;
    case 9:
        VarData.SetInteger(&Agility, 10);
        break;
    case 10:
        VarData.SetByte(&Translucent, 0);
        break;
    case 11:
        VarData.SetInteger(&Exp, 0);
        break;
    case 12:
        VarData.SetInteger(&Gold, 0);
        break;
    case 13:
        VarData.SetInteger(&DropItem, 0);
        break;
    case 14:
        VarData.SetInteger(&DropRate, 100);
        break;
    case 21:
        VarData.SetByte(&CriticalHits, 0);
        break;
    case 22:
        VarData.SetInteger(&CriticalChance, 30);
        break;
    case 26:
        VarData.SetByte(&MissOften, 0);
        break;
    case 28:
        VarData.SetByte(&Flying, 0);
        break;
    case 31:
        VarData.SetInteger(&StateRankCount, 0);
        break;
    case 32:
        // The length comes from StateRankCount at the moment of the call, so chunk 31 has to come
        // before 32. Chunks 33 and 34 depend on each other in the same way.
        VarData.SetHeap(&StateRanks, StateRankCount);
        break;
    case 33:
        VarData.SetInteger(&AttributeRankCount, 0);
        break;
    case 34:
        VarData.SetHeap(&AttributeRanks, AttributeRankCount);
        break;
    case 42:
        VarData.SetList(&Actions);
        break;
    default:
        break;
    }
}

void TVekMonsterItem::Clear() {
    TCatalogItem::Clear();
    GraphicName.clear();
    Hue = 0;
    MaxHP = 10;
    MaxMP = 10;
    Attack = 10;
    Defense = 10;
    Spirit = 10;
    Agility = 10;
    Translucent = 0;
    Exp = 0;
    Gold = 0;
    DropItem = 0;
    DropRate = 100;
    CriticalHits = 0;
    CriticalChance = 30;
    MissOften = 0;
    Flying = 0;
    // Count and block are emptied together; a count left standing would claim entries the block no
    // longer has.
    StateRankCount = 0;
    StateRanks.clear();
    AttributeRankCount = 0;
    AttributeRanks.clear();
    Actions.ResetToFirstItem();
}

// Trimming comes first because the counts and blocks are themselves fields of the record. State
// ranks 0, 1, 3, 1, 1 become 0, 1, 3, and state 4 still reads as 1. The cut changes the enemy in
// memory too: setting a rank for a removed entry is ignored until the count is raised again.
void TVekMonsterItem::SaveToStream(TStream* Stream) {
    trimByteArray(StateRankCount, StateRanks, defaultStateRank, byteArrayLimit(VekStatus));
    trimByteArray(AttributeRankCount, AttributeRanks, defaultAttributeRank,
                  byteArrayLimit(VekAttrib));
    TCatalogItem::SaveToStream(Stream);
}

// ---- TVekMonster ----

TVekMonsterItem* TVekMonster::GetItem(Integer Index) const {
    // Index is a position in the list, not an enemy ID; use FindItem for IDs held in other
    // records, such as a troop member's EnemyID.
    return checkedItem<TVekMonsterItem>(TCatalog::GetItem(Index), "无效的敌人。");
}

TVekMonsterItem* TVekMonster::FindItem(Integer ID) const {
    return checkedItem<TVekMonsterItem>(FindID(ID), "无效的敌人。");
}
