/*
 * Maps the stored chunks of troops, their members, battle-event pages and page conditions to
 * fields, and sets their defaults. DescribeField takes a chunk ID and hands the matching field's
 * address to VarData, so the records hold no reading or writing code of their own. Constructors
 * get their defaults through Clear. Terrain flags are a count plus a byte block, which have to
 * change together.
 */
#include "data/LD_MonGroup.h"

#include "data/ByteArrayField.h"
#include "data/EditorMode.h"
#include "vcl/core/Endian.h"

TVekMonGroup* VekMonGroup = nullptr;

namespace {

// A troop appears on every terrain it has no flag for.
constexpr Byte defaultTerrainFlag = 1;

} // namespace

// ---- TVekMonGroupMonsterItem ----

TVekMonGroupMonsterItem::TVekMonGroupMonsterItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

// The defaults handed over here repeat those in Clear and in the member initialisers, so a changed
// default has to be changed in all three places.
void TVekMonGroupMonsterItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 1:
        VarData.SetInteger(&EnemyID, 1);
        break;
    case 2:
        VarData.SetInteger(&X, 0);
        break;
    case 3:
        VarData.SetInteger(&Y, 0);
        break;
    case 4:
        VarData.SetByte(&Hidden, 0);
        break;
    default:
        break;
    }
}

void TVekMonGroupMonsterItem::Clear() {
    TCatalogItem::Clear();
    EnemyID = 1;
    X = 0;
    Y = 0;
    Hidden = 0;
}

// Negative indexes are turned away before the catalogue sees them. The cast is unchecked and
// relies on the catalogue being constructed with this item class.
TVekMonGroupMonsterItem* TVekMonGroupMonster::GetItem(Integer Index) const {
    if (Index < 0) {
        return nullptr;
    }
    return static_cast<TVekMonGroupMonsterItem*>(TCatalog::GetItem(Index));
}

// ---- TVekBattleEventTrigger ----

TVekBattleEventTrigger::TVekBattleEventTrigger() {
    Clear();
}

// Byte 0 holds bits 0 to 7 and byte 1 bits 8 to 15, whatever the machine's byte order. Bytes 08 02
// give 0x0208, bits 3 and 9: turn and battle command.
Word TVekBattleEventTrigger::GetFlags() const {
    return getU16le(Flags.data());
}

void TVekBattleEventTrigger::SetFlags(Word Value) {
    putU16le(Flags.data(), Value);
}

void TVekBattleEventTrigger::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    if (ChunkID == 1) {
        VarData.SetFixed(Flags.data(), static_cast<Integer>(Flags.size()));
        return;
    }
    struct IntegerField {
        Integer TVekBattleEventTrigger::*field;
        Integer defaultValue;
    };
    // Chunks 2 to 23 in order.
    static constexpr IntegerField integerFields[] = {
        {&TVekBattleEventTrigger::SwitchA, 1},        {&TVekBattleEventTrigger::SwitchB, 1},
        {&TVekBattleEventTrigger::VariableID, 1},     {&TVekBattleEventTrigger::VariableValue, 0},
        {&TVekBattleEventTrigger::TurnA, 0},          {&TVekBattleEventTrigger::TurnB, 0},
        {&TVekBattleEventTrigger::ExhaustionMin, 0},  {&TVekBattleEventTrigger::ExhaustionMax, 100},
        {&TVekBattleEventTrigger::EnemyIndex, 0},     {&TVekBattleEventTrigger::EnemyHPMin, 0},
        {&TVekBattleEventTrigger::EnemyHPMax, 100},   {&TVekBattleEventTrigger::HeroID, 1},
        {&TVekBattleEventTrigger::HeroHPMin, 0},      {&TVekBattleEventTrigger::HeroHPMax, 100},
        {&TVekBattleEventTrigger::TurnEnemyIndex, 0}, {&TVekBattleEventTrigger::TurnEnemyA, 0},
        {&TVekBattleEventTrigger::TurnEnemyB, 0},     {&TVekBattleEventTrigger::TurnHeroID, 1},
        {&TVekBattleEventTrigger::TurnHeroA, 0},      {&TVekBattleEventTrigger::TurnHeroB, 0},
        {&TVekBattleEventTrigger::CommandHeroID, 1},  {&TVekBattleEventTrigger::CommandID, 1},
    };
    // A row's position plus 2 is its chunk ID, so inserting a row shifts every later field. Chunk
    // 9 gives index 7, ExhaustionMax with default 100; chunk 24 gives 22, the table size, and is
    // ignored.
    const Integer index = ChunkID - 2;
    if (index >= 0 && index < static_cast<Integer>(std::size(integerFields))) {
        const IntegerField& f = integerFields[index];
        VarData.SetInteger(&(this->*f.field), f.defaultValue);
    }
}

void TVekBattleEventTrigger::Clear() {
    Flags.fill(0);
    SwitchA = 1;
    SwitchB = 1;
    VariableID = 1;
    VariableValue = 0;
    TurnA = 0;
    TurnB = 0;
    ExhaustionMin = 0;
    ExhaustionMax = 100;
    EnemyIndex = 0;
    EnemyHPMin = 0;
    EnemyHPMax = 100;
    HeroID = 1;
    HeroHPMin = 0;
    HeroHPMax = 100;
    TurnEnemyIndex = 0;
    TurnEnemyA = 0;
    TurnEnemyB = 0;
    TurnHeroID = 1;
    TurnHeroA = 0;
    TurnHeroB = 0;
    CommandHeroID = 1;
    CommandID = 1;
}

// ---- TVekBattleEventPageItem ----

TVekBattleEventPageItem::TVekBattleEventPageItem(Integer AID) : TVekBaseEventPageItem(AID, 11, 12) {
    Clear();
}

void TVekBattleEventPageItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData,
                                            Boolean Loading) {
    // The conditions are a nested record with chunk numbers of their own: chunk 2 inside Trigger
    // is SwitchA and does not clash with this one.
    if (ChunkID == 2) {
        VarData.SetRecord(&Trigger);
    } else {
        TVekBaseEventPageItem::DescribeField(ChunkID, VarData, Loading);
    }
}

void TVekBattleEventPageItem::Clear() {
    TVekBaseEventPageItem::Clear();
    Trigger.Clear();
}

TVekBattleEventPageItem* TVekBattleEventPage::FindItem(Integer ID) const {
    return static_cast<TVekBattleEventPageItem*>(FindID(ID));
}

// ---- TVekMonGroupItem ----

TVekMonGroupItem::TVekMonGroupItem(Integer AID) : TCatalogItem(AID) {
    Clear();
}

// Growing from 2 to 4 entries gives terrains 3 and 4 the flag 1, the same answer GetTerrainFlag
// gave before they had entries.
void TVekMonGroupItem::SetTerrainCount(Integer N) {
    resizeByteArray(TerrainCount, TerrainFlags, N, defaultTerrainFlag);
}

// Terrain 3 is entry 2. ID 0 becomes index -1, which lies outside the array and so yields 1.
Integer TVekMonGroupItem::GetTerrainFlag(Integer TerrainID) const {
    return byteArrayEntry(TerrainCount, TerrainFlags, TerrainID - 1, defaultTerrainFlag);
}

void TVekMonGroupItem::SetTerrainFlag(Integer TerrainID, Integer Flag) {
    setByteArrayEntry(TerrainCount, TerrainFlags, TerrainID - 1, static_cast<Byte>(Flag));
}

void TVekMonGroupItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean) {
    switch (ChunkID) {
    case 1:
        VarData.SetString(&Name, true);
        break;
    case 2:
        VarData.SetList(&Members);
        break;
    case 3:
        VarData.SetInteger(&PartyArrangement, 0);
        break;
    case 4:
        VarData.SetInteger(&TerrainCount, 0);
        break;
    case 5:
        // The block's length is TerrainCount as it stands at this call, so chunk 4 has to be
        // handled before chunk 5.
        VarData.SetHeap(&TerrainFlags, TerrainCount);
        break;
    case 6:
        VarData.SetByte(&RandomAppearance, 0);
        break;
    case 11:
        VarData.SetList(&BattlePages);
        break;
    default:
        break;
    }
}

void TVekMonGroupItem::Clear() {
    TCatalogItem::Clear();
    Members.Clear();
    PartyArrangement = 0;
    TerrainCount = 0;
    TerrainFlags.clear();
    RandomAppearance = 0;
    // Members may be left empty, but the pages go back to a first item, which gives a new troop
    // its page 1.
    BattlePages.ResetToFirstItem();
}

// Goes by list position, while FindItem goes by ID; both use the same message, so the text does
// not tell which lookup failed.
TVekMonGroupItem* TVekMonGroup::GetItem(Integer Index) const {
    return checkedItem<TVekMonGroupItem>(TCatalog::GetItem(Index), "无效的敌方群体。");
}

TVekMonGroupItem* TVekMonGroup::FindItem(Integer ID) const {
    return checkedItem<TVekMonGroupItem>(FindID(ID), "无效的敌方群体。");
}
