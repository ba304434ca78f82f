/*
 * Keeps the classes of the database: fields tied to numbered chunks, parameter curves, rank arrays
 * and a nested list of skills learnt by level. The rank arrays are reached by ID minus one, and an
 * entry that is not there reads as rank 2, which is also what new entries get and what saving
 * trims from the end. Clear and DescribeField have to state the same defaults. Access to curves
 * and battle commands is passed on to shared helpers.
 */
#include "data/LD_Job.h"

#include "data/ByteArrayField.h"
#include "data/EditorMode.h"
#include "data/LD_Attrib.h"
#include "data/LD_Status.h"

TVekJob* VekJob = nullptr;

namespace {

// Ranks of states and attributes a class has no entry for.
constexpr Byte defaultRank = 2;

} // namespace

// ---- TVekJobLearningItem ----

TVekJobLearningItem::TVekJobLearningItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

void TVekJobLearningItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    if (ChunkID == 1) {
        VarData.SetInteger(&Level, 1);
    } else if (ChunkID == 2) {
        VarData.SetInteger(&SkillID, 1);
    }
}

void TVekJobLearningItem::Clear() {
    TCatalogItem::Clear();
    Level = 1;
    SkillID = 1;
}

// A negative index is answered here and does not reach the base list. There is no checkedItem step
// as in TVekJob::GetItem, so callers have to test for null.
TVekJobLearningItem* TVekJobLearning::GetItem(Integer Index) const {
    if (Index < 0) {
        return nullptr;
    }
    return static_cast<TVekJobLearningItem*>(TCatalog::GetItem(Index));
}

// ---- TVekJobItem ----

TVekJobItem::TVekJobItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

Integer TVekJobItem::GetParameter(Integer Parameter, Integer Level) const {
    return parameterCurveValue(Parameters, Parameter, Level);
}

void TVekJobItem::SetParameter(Integer Parameter, Integer Level, Integer Value) {
    setParameterCurveValue(Parameters, Parameter, Level, Value);
}

// Since new entries equal the answer for missing ones, growing the array changes no state's rank;
// only shrinking can, by dropping an entry other than 2.
void TVekJobItem::SetStateRankCount(Integer N) {
    resizeByteArray(StateRankCount, StateRanks, N, defaultRank);
}

Integer TVekJobItem::GetStateRank(Integer StateID) const {
    return byteArrayEntry(StateRankCount, StateRanks, StateID - 1, defaultRank);
}

void TVekJobItem::SetStateRank(Integer StateID, Integer Rank) {
    // Callers must pass 0..4: the cast keeps only the low eight bits, so 256 would be stored as 0.
    setByteArrayEntry(StateRankCount, StateRanks, StateID - 1, static_cast<Byte>(Rank));
}

void TVekJobItem::SetAttributeRankCount(Integer N) {
    resizeByteArray(AttributeRankCount, AttributeRanks, N, defaultRank);
}

Integer TVekJobItem::GetAttributeRank(Integer AttributeID) const {
    return byteArrayEntry(AttributeRankCount, AttributeRanks, AttributeID - 1, defaultRank);
}

void TVekJobItem::SetAttributeRank(Integer AttributeID, Integer Rank) {
    setByteArrayEntry(AttributeRankCount, AttributeRanks, AttributeID - 1, static_cast<Byte>(Rank));
}

Integer TVekJobItem::GetBattleCommand(Integer Slot) const {
    return battleCommandEntry(BattleCommands, Slot);
}

void TVekJobItem::SetBattleCommand(Integer Slot, Integer CommandID) {
    setBattleCommandEntry(BattleCommands, Slot, CommandID);
}

void TVekJobItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 1:
        VarData.SetString(&Name, true);
        break;
    case 2:
        VarData.SetString(&Reserved2, true);
        break;
    case 21:
        VarData.SetByte(&TwoWeapons, 0);
        break;
    case 22:
        VarData.SetByte(&LockEquipment, 0);
        break;
    case 23:
        VarData.SetByte(&AutoBattle, 0);
        break;
    case 24:
        VarData.SetByte(&MightyGuard, 0);
        break;
    case 31:
        VarData.SetFixed(Parameters.data(), static_cast<Integer>(Parameters.size()));
        break;
    case 41:
        // Left out of the file when it equals 300, so Clear must set 300 too for a missing chunk
        // to read right.
        VarData.SetInteger(&ExpBase, 300);
        break;
    case 42:
        VarData.SetInteger(&ExpIncrease, 300);
        break;
    case 43:
        VarData.SetInteger(&ExpCorrection, 0);
        break;
    case 62:
        VarData.SetInteger(&BattlerSet, 1);
        break;
    case 63:
        VarData.SetList(&Skills);
        break;
    case 71:
        VarData.SetInteger(&StateRankCount, 0);
        break;
    case 72:
        VarData.SetHeap(&StateRanks, StateRankCount);
        break;
    case 73:
        VarData.SetInteger(&AttributeRankCount, 0);
        break;
    case 74:
        VarData.SetHeap(&AttributeRanks, AttributeRankCount);
        break;
    case 80:
        VarData.SetFixed(BattleCommands.data(), static_cast<Integer>(BattleCommands.size()));
        break;
    default:
        break;
    }
}

void TVekJobItem::Clear() {
    TCatalogItem::Clear();
    Reserved2.clear();
    TwoWeapons = 0;
    LockEquipment = 0;
    AutoBattle = 0;
    MightyGuard = 0;
    clearParameterCurves(Parameters);
    ExpBase = 300;
    ExpIncrease = 300;
    ExpCorrection = 0;
    BattlerSet = 1;
    Skills.Clear();
    StateRankCount = 0;
    StateRanks.clear();
    AttributeRankCount = 0;
    AttributeRanks.clear();
    clearBattleCommands(BattleCommands, 0);
}

// Cuts before the base class writes, as the counts are saved with the ranks. Ranks 2, 4, 2, 2
// become 2, 4, and states 3 and 4 still read 2. A trailing 0 is a real rank and stays, unless its
// state no longer exists.
void TVekJobItem::SaveToStream(TStream* Stream) {
    trimByteArray(StateRankCount, StateRanks, defaultRank, byteArrayLimit(VekStatus));
    trimByteArray(AttributeRankCount, AttributeRanks, defaultRank, byteArrayLimit(VekAttrib));
    TCatalogItem::SaveToStream(Stream);
}

// ---- TVekJob ----

TVekJobItem* TVekJob::GetItem(Integer Index) const {
    return checkedItem<TVekJobItem>(TCatalog::GetItem(Index), "无效的职业。");
}

TVekJobItem* TVekJob::FindItem(Integer ID) const {
    return checkedItem<TVekJobItem>(FindID(ID), "无效的职业。");
}
