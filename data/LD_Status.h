#pragma once

#include "data/Catalog.h"

/**
 * One state (a condition a battler can suffer). The state with ID 1 is special: Clear gives
 * it Persistence 1, Color 5, Priority 100 and Restriction 1, and reading it empties
 * Message3 and Message4.
 */
class TVekStatusItem : public TCatalogItem {
public:
    explicit TVekStatusItem(Integer AID);

    /** 0 lasts only in battle, 1 lasts also on the map. */
    Byte Persistence = 0;
    /** Index of the display colour in the editor's colour picker. */
    Integer Color = 6;
    Integer Priority = 50;
    /** 0 none, 1 cannot act, 2 attacks enemies at random, 3 attacks allies at random. */
    Byte Restriction = 0;
    /** Per cent chance to take hold of a target of rank A to E. */
    Integer ChanceA = 100;
    Integer ChanceB = 80;
    Integer ChanceC = 60;
    Integer ChanceD = 30;
    Integer ChanceE = 0;
    Integer RecoveryTurns = 0;
    Integer RecoveryChance = 0;      // per cent each turn
    Integer ShockRecoveryChance = 0; // per cent when hit by a physical attack
    /** 0 halve, 1 double, 2 none; applies to the parameters chosen below. */
    Integer ParamChange = 0;
    Byte AffectAttack = 0;
    Byte AffectDefense = 0;
    Byte AffectSpirit = 0;
    Byte AffectAgility = 0;
    Integer HitRate = 100; // per cent
    Byte EvadeAll = 0;
    Byte ReflectMagic = 0;
    Byte LockEquipment = 0;
    /** Battler pose while the state lasts; the page shows Pose + 1. */
    Integer Pose = 6;
    Byte RestrictPhysical = 0;
    Integer PhysicalLimit = 0;
    Byte RestrictMagical = 0;
    Integer MagicalLimit = 0;
    /** 0 decrease, 1 increase, 2 none. */
    Integer HPChange = 0;
    Integer MPChange = 0;
    /** Kept as read; no page of the editor shows them. */
    String Message1;
    String Message2;
    String Message3;
    String Message4;
    String Message5;
    Integer HPBattlePercent = 0;
    Integer HPBattlePoints = 0;
    Integer HPMapSteps = 0;
    Integer HPMapPoints = 0;
    Integer MPBattlePercent = 0;
    Integer MPBattlePoints = 0;
    Integer MPMapSteps = 0;
    Integer MPMapPoints = 0;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    void Clear() override;
    /** The record read; for state 1 Message3 and Message4 are then emptied. */
    void LoadFromBytes(TByteReader& Reader) override;
};

/** The states of the game. */
class TVekStatus : public TCatalog {
public:
    TVekStatus() : TCatalog(catalogItemClass<TVekStatusItem>()) {
        // Its items clear as new: a load reads into the records it holds.
        SetItemsClearAsNew(true);
    }

    /** Checked: outside editor mode a missing state raises "无效的状态。". */
    TVekStatusItem* GetItem(Integer Index) const;
    TVekStatusItem* FindItem(Integer ID) const;
};

/** The states of the open project; the database object creates and owns them. */
extern TVekStatus* VekStatus;
