/*
 * Stores the state records, describing their fields by chunk number and filling them with
 * defaults. The state with ID 1 is special throughout: Clear gives it values of its own,
 * DescribeField adjusts two defaults for it on saving, and loading empties two of its messages.
 * These three places depend on each other, so a change to the starting values of state 1 in Clear
 * has to be checked against the defaults in DescribeField.
 */
#include "data/LD_Status.h"

#include "data/EditorMode.h"

// Heroes and skills hand this table to byteArrayLimit when they are saved, so the states it holds
// decide how many of their ranks and flags are kept.
TVekStatus* VekStatus = nullptr;

namespace {

// The state every game has; Clear gives it values of its own.
constexpr Integer firstStateID = 1;

} // namespace

TVekStatusItem::TVekStatusItem(Integer AID) : TCatalogItem(AID) {
    // Has to follow the base constructor, which receives AID: Clear looks at ID to choose between
    // the values of state 1 and those of other states.
    Clear();
}

void TVekStatusItem::DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) {
    switch (ChunkID) {
    case 1:
        VarData.SetString(&Name, true);
        break;
    case 2:
        // Also starts differently for state 1, but SetFixed is given no default here, so there is
        // none to adjust as for Color and Priority below. Restriction is the same.
        VarData.SetFixed(&Persistence, 1);
        break;
    case 3:
    case 4: {
        // Color and Priority share this branch because both need the adjustment for state 1; the
        // pointer selects which one is described.
        Integer* field = ChunkID == 3 ? &Color : &Priority;
        VarData.SetInteger(field, ChunkID == 3 ? 6 : 50);
        // State 1 clears to other values than these defaults, so a state 1 holding the
        // default would come back from the file changed: it is written whatever it holds.
        if (!Loading && ID == firstStateID) {
            // The complement differs from the value in every bit, so the two can never be equal. A
            // state 1 with Color 6 gets the default -7 and is written; left at default 6 it would
            // be skipped, and the next load would show the 5 from Clear. When loading, the
            // ordinary default stays.
            VarData.DefaultInt = ~*field;
        }
        break;
    }
    case 5:
        VarData.SetFixed(&Restriction, 1);
        break;
    case 11:
        VarData.SetInteger(&ChanceA, 100);
        break;
    case 12:
        VarData.SetInteger(&ChanceB, 80);
        break;
    case 13:
        VarData.SetInteger(&ChanceC, 60);
        break;
    case 14:
        VarData.SetInteger(&ChanceD, 30);
        break;
    case 15:
        VarData.SetInteger(&ChanceE, 0);
        break;
    case 21:
        VarData.SetInteger(&RecoveryTurns, 0);
        break;
    case 22:
        VarData.SetInteger(&RecoveryChance, 0);
        break;
    case 23:
        VarData.SetInteger(&ShockRecoveryChance, 0);
        break;
    case 30:
        VarData.SetInteger(&ParamChange, 0);
        break;
    case 31:
        VarData.SetByte(&AffectAttack, 0);
        break;
    case 32:
        VarData.SetByte(&AffectDefense, 0);
        break;
    case 33:
        VarData.SetByte(&AffectSpirit, 0);
        break;
    case 34:
        VarData.SetByte(&AffectAgility, 0);
        break;
    case 35:
        VarData.SetInteger(&HitRate, 100);
        break;
    case 36:
        VarData.SetByte(&EvadeAll, 0);
        break;
    case 37:
        VarData.SetByte(&ReflectMagic, 0);
        break;
    case 38:
        VarData.SetByte(&LockEquipment, 0);
        break;
    case 39:
        VarData.SetInteger(&Pose, 6);
        break;
    case 41:
        VarData.SetByte(&RestrictPhysical, 0);
        break;
    case 42:
        VarData.SetInteger(&PhysicalLimit, 0);
        break;
    case 43:
        VarData.SetByte(&RestrictMagical, 0);
        break;
    case 44:
        VarData.SetInteger(&MagicalLimit, 0);
        break;
    case 45:
        VarData.SetInteger(&HPChange, 0);
        break;
    case 46:
        VarData.SetInteger(&MPChange, 0);
        break;
    case 51:
        VarData.SetString(&Message1, true);
        break;
    case 52:
        VarData.SetString(&Message2, true);
        break;
    case 53:
        VarData.SetString(&Message3, true);
        break;
    case 54:
        VarData.SetString(&Message4, true);
        break;
    case 55:
        VarData.SetString(&Message5, true);
        break;
    case 61:
        VarData.SetInteger(&HPBattlePercent, 0);
        break;
    case 62:
        VarData.SetInteger(&HPBattlePoints, 0);
        break;
    case 63:
        VarData.SetInteger(&HPMapSteps, 0);
        break;
    case 64:
        VarData.SetInteger(&HPMapPoints, 0);
        break;
    case 65:
        VarData.SetInteger(&MPBattlePercent, 0);
        break;
    case 66:
        VarData.SetInteger(&MPBattlePoints, 0);
        break;
    case 67:
        VarData.SetInteger(&MPMapSteps, 0);
        break;
    case 68:
        VarData.SetInteger(&MPMapPoints, 0);
        break;
    default:
        break;
    }
}

// For state 1, Persistence, Color, Priority and Restriction become 1, 5, 100, 1; for any other
// state 0, 6, 50, 0. The remaining fields start alike for all states and must stay equal to the
// defaults in DescribeField.
void TVekStatusItem::Clear() {
    TCatalogItem::Clear();
    // ID is read after the inherited Clear, so the choice relies on that call leaving ID in place.
    const bool first = ID == firstStateID;
    Persistence = first ? 1 : 0;
    Color = first ? 5 : 6;
    Priority = first ? 100 : 50;
    Restriction = first ? 1 : 0;
    ChanceA = 100;
    ChanceB = 80;
    ChanceC = 60;
    ChanceD = 30;
    ChanceE = 0;
    RecoveryTurns = 0;
    RecoveryChance = 0;
    ShockRecoveryChance = 0;
    ParamChange = 0;
    AffectAttack = 0;
    AffectDefense = 0;
    AffectSpirit = 0;
    AffectAgility = 0;
    HitRate = 100;
    EvadeAll = 0;
    ReflectMagic = 0;
    LockEquipment = 0;
    Pose = 6;
    RestrictPhysical = 0;
    PhysicalLimit = 0;
    RestrictMagical = 0;
    MagicalLimit = 0;
    HPChange = 0;
    MPChange = 0;
    Message1.clear();
    Message2.clear();
    Message3.clear();
    Message4.clear();
    Message5.clear();
    HPBattlePercent = 0;
    HPBattlePoints = 0;
    HPMapSteps = 0;
    HPMapPoints = 0;
    MPBattlePercent = 0;
    MPBattlePoints = 0;
    MPMapSteps = 0;
    MPMapPoints = 0;
}

// The messages are emptied after the inherited load because that load is what fills them; done
// earlier, the text from the file would come back. Other states keep all five messages as read.
void TVekStatusItem::LoadFromBytes(TByteReader& Reader) {
    TCatalogItem::LoadFromBytes(Reader);
    if (ID == firstStateID) {
        Message3.clear();
        Message4.clear();
    }
}

TVekStatusItem* TVekStatus::GetItem(Integer Index) const {
    // Calls the base version by its full name, since this method hides it and would otherwise call
    // itself.
    return checkedItem<TVekStatusItem>(TCatalog::GetItem(Index), "无效的状态。");
}

// Searches by ID, the number that the special case for state 1 tests, and not by list position.
TVekStatusItem* TVekStatus::FindItem(Integer ID) const {
    return checkedItem<TVekStatusItem>(FindID(ID), "无效的状态。");
}
