/*
 * Holds the hero records and ties each field to a numbered chunk, so that one description in
 * DescribeField serves both loading and saving. Clear gives a record its starting values, the
 * constructors go through it, and the defaults named in DescribeField repeat those values. Small
 * accessors turn IDs and slots into positions in the packed byte blocks for ranks, equipment and
 * battle commands. Saving first shortens the rank arrays against the state and attribute tables,
 * so VekStatus and VekAttrib must belong to the same project as the heroes.
 */
#include "data/LD_Player.h"

#include "data/ByteArrayField.h"
#include "data/EditorMode.h"
#include "data/LD_Attrib.h"
#include "data/LD_Status.h"
#include "vcl/core/Endian.h"

// Null until the database object creates the table; code that runs earlier must not go through it.
TVekPlayer* VekPlayer = nullptr;

namespace {

// Ranks of states and attributes a hero has no entry for.
constexpr Byte defaultRank = 2;

// Weapon, shield, armour, helmet, accessory: 16 bits each.
constexpr Integer equipmentSlots = 5;

} // namespace

// ---- TVekPlayerLearningItem ----

TVekPlayerLearningItem::TVekPlayerLearningItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

// The default given with a field must equal what Clear sets: a field holding its default can be
// left out of the file and then gets its value from Clear on the next load.
void TVekPlayerLearningItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    if (ChunkID == 1) {
        VarData.SetInteger(&Level, 1);
    } else if (ChunkID == 2) {
        VarData.SetInteger(&SkillID, 1);
    }
}

void TVekPlayerLearningItem::Clear() {
    TCatalogItem::Clear();
    Level = 1;
    SkillID = 1;
}

// Answers nil for a negative index before the list is asked, and unlike the hero table it does not
// go through checkedItem, so callers test the result themselves. The cast holds because the
// catalog is constructed with TVekPlayerLearningItem as its item class.
TVekPlayerLearningItem* TVekPlayerLearning::GetItem(Integer Index) const {
    if (Index < 0) {
        return nullptr;
    }
    return static_cast<TVekPlayerLearningItem*>(TCatalog::GetItem(Index));
}

// ---- TVekPlayerItem ----

TVekPlayerItem::TVekPlayerItem(Integer AID) : TCatalogItem(AID) {
    // The member initialisers leave the curves and battle commands zeroed; Clear gives them their
    // real starting content, so a new hero equals a cleared one.
    Clear();
}

Integer TVekPlayerItem::GetParameter(Integer Parameter, Integer Level) const {
    return parameterCurveValue(Parameters, Parameter, Level);
}

void TVekPlayerItem::SetParameter(Integer Parameter, Integer Level, Integer Value) {
    setParameterCurveValue(Parameters, Parameter, Level, Value);
}

void TVekPlayerItem::SetStateRankCount(Integer N) {
    resizeByteArray(StateRankCount, StateRanks, N, defaultRank);
}

// IDs count from 1 and entries from 0: state 3 is entry 2. ID 0 becomes entry -1, which lies
// outside the array and answers 2.
Integer TVekPlayerItem::GetStateRank(Integer StateID) const {
    return byteArrayEntry(StateRankCount, StateRanks, StateID - 1, defaultRank);
}

// Does not grow the array: a state beyond StateRankCount needs SetStateRankCount first. Only the
// low 8 bits of Rank are kept, so callers pass 0..4.
void TVekPlayerItem::SetStateRank(Integer StateID, Integer Rank) {
    setByteArrayEntry(StateRankCount, StateRanks, StateID - 1, static_cast<Byte>(Rank));
}

void TVekPlayerItem::SetAttributeRankCount(Integer N) {
    resizeByteArray(AttributeRankCount, AttributeRanks, N, defaultRank);
}

Integer TVekPlayerItem::GetAttributeRank(Integer AttributeID) const {
    return byteArrayEntry(AttributeRankCount, AttributeRanks, AttributeID - 1, defaultRank);
}

void TVekPlayerItem::SetAttributeRank(Integer AttributeID, Integer Rank) {
    setByteArrayEntry(AttributeRankCount, AttributeRanks, AttributeID - 1, static_cast<Byte>(Rank));
}

Integer TVekPlayerItem::GetBattleCommand(Integer Slot) const {
    return battleCommandEntry(BattleCommands, Slot);
}

void TVekPlayerItem::SetBattleCommand(Integer Slot, Integer CommandID) {
    setBattleCommandEntry(BattleCommands, Slot, CommandID);
}

Integer TVekPlayerItem::GetEquipment(Integer Slot) const {
    if (Slot < 0 || Slot >= equipmentSlots) {
        return 0;
    }
    // Two bytes per slot, low byte first: slot 3 (helmet) is bytes 6 and 7, and 2C 01 in
    // hexadecimal there reads as item 300.
    return getU16le(&InitialEquipment[2 * static_cast<size_t>(Slot)]);
}

void TVekPlayerItem::SetEquipment(Integer Slot, Integer ItemID) {
    if (Slot >= 0 && Slot < equipmentSlots) {
        // The value is read back unsigned: 65537 is stored as 1, and -1 comes back as 65535.
        putU16le(&InitialEquipment[2 * static_cast<size_t>(Slot)], static_cast<Word>(ItemID));
    }
}

// The case numbers are the chunk numbers of the stored record, so changing one makes existing data
// land in another field or nowhere. A number without a case leaves VarData as it came.
void TVekPlayerItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 1:
        VarData.SetString(&Name, true);
        break;
    case 2:
        VarData.SetString(&Title, true);
        break;
    case 3:
        VarData.SetString(&CharSetName, true);
        break;
    case 4:
        VarData.SetInteger(&CharSetIndex, 0);
        break;
    case 5:
        VarData.SetByte(&Translucent, 0);
        break;
    case 7:
        VarData.SetInteger(&InitialLevel, 1);
        break;
    case 8:
        VarData.SetInteger(&MaxLevel, 99);
        break;
    case 9:
        VarData.SetByte(&CriticalHits, 1);
        break;
    case 10:
        VarData.SetInteger(&CriticalChance, 30);
        break;
    case 15:
        VarData.SetString(&FaceName, true);
        break;
    case 16:
        VarData.SetInteger(&FaceIndex, 0);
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
        VarData.SetInteger(&ExpBase, 300);
        break;
    case 42:
        VarData.SetInteger(&ExpIncrease, 300);
        break;
    case 43:
        VarData.SetInteger(&ExpCorrection, 0);
        break;
    case 51:
        VarData.SetFixed(InitialEquipment.data(), static_cast<Integer>(InitialEquipment.size()));
        break;
    case 56:
        VarData.SetInteger(&UnarmedAnimation, 1);
        break;
    case 57:
        VarData.SetInteger(&ClassID, 0);
        break;
    case 58:
        // Described like the other fields so that its content survives a load followed by a save;
        // the same goes for the other Reserved fields.
        VarData.SetInteger(&Reserved58, 0);
        break;
    case 59:
        VarData.SetInteger(&BattleX, 220);
        break;
    case 60:
        VarData.SetInteger(&BattleY, 120);
        break;
    case 62:
        VarData.SetInteger(&BattlerSet, 1);
        break;
    case 63:
        VarData.SetList(&Skills);
        break;
    case 64:
        VarData.SetInteger(&Reserved64, 0);
        break;
    case 66:
        VarData.SetByte(&Reserved66, 0);
        break;
    case 67:
        VarData.SetString(&Reserved67, true);
        break;
    case 71:
        VarData.SetInteger(&StateRankCount, 0);
        break;
    case 72:
        // StateRankCount, itself chunk 71, goes along as the length of this block, so both must be
        // changed together. SetStateRankCount does that; chunks 73 and 74 form the same kind of
        // pair.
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

// Must reset each field that a record can carry. A load reads into records the table already
// holds, so a field forgotten here would keep the previous hero's value whenever its chunk is
// absent.
void TVekPlayerItem::Clear() {
    TCatalogItem::Clear();
    Title.clear();
    CharSetName.clear();
    CharSetIndex = 0;
    Translucent = 0;
    InitialLevel = 1;
    MaxLevel = 99;
    CriticalHits = 1;
    CriticalChance = 30;
    FaceName.clear();
    FaceIndex = 0;
    TwoWeapons = 0;
    LockEquipment = 0;
    AutoBattle = 0;
    MightyGuard = 0;
    clearParameterCurves(Parameters);
    ExpBase = 300;
    ExpIncrease = 300;
    ExpCorrection = 0;
    InitialEquipment.fill(0);
    UnarmedAnimation = 1;
    ClassID = 0;
    Reserved58 = 0;
    BattleX = 220;
    BattleY = 120;
    BattlerSet = 1;
    Skills.Clear();
    Reserved64 = 0;
    Reserved66 = 0;
    Reserved67.clear();
    // Count and block are emptied together. With no entries, GetStateRank answers 2 for any state,
    // so an empty array means the default rank throughout.
    StateRankCount = 0;
    StateRanks.clear();
    AttributeRankCount = 0;
    AttributeRanks.clear();
    clearBattleCommands(BattleCommands, -1);
}

// Trimming has to come before the inherited save, which writes the counts and blocks as they then
// stand. With at least four states, ranks 2, 4, 2, 2 shrink to 2, 4 and a count of 2; states 3 and
// 4 still read as 2. The hero in memory is shortened too, and ranks past the last existing state
// are lost.
void TVekPlayerItem::SaveToStream(TStream* Stream) {
    trimByteArray(StateRankCount, StateRanks, defaultRank, byteArrayLimit(VekStatus));
    trimByteArray(AttributeRankCount, AttributeRanks, defaultRank, byteArrayLimit(VekAttrib));
    TCatalogItem::SaveToStream(Stream);
}

// ---- TVekPlayer ----

TVekPlayerItem* TVekPlayer::GetItem(Integer Index) const {
    // The qualified name is needed: a plain GetItem here would call this method again without end.
    return checkedItem<TVekPlayerItem>(TCatalog::GetItem(Index), "无效的角色。");
}

// Looks up by ID, where GetItem takes the position in the list; the two numbers are not
// interchangeable.
TVekPlayerItem* TVekPlayer::FindItem(Integer ID) const {
    return checkedItem<TVekPlayerItem>(FindID(ID), "无效的角色。");
}
