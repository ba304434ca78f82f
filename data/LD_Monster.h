#pragma once

#include "data/Catalog.h"

/** One row of an enemy's action pattern. */
class TVekMonsterActItem : public TCatalogItem {
public:
    explicit TVekMonsterActItem(Integer AID);

    /** 0 basic action, 1 skill, 2 transform. */
    Byte ActionKind = 0;
    Byte BasicAction = 0;
    Integer SkillID = 1;
    Integer TransformInto = 1;
    /**
     * 0 always, 1 switch, 2 turns, 3 troop member count, 4 enemy HP, 5 enemy MP, 6 party
     * average level, 7 party exhaustion.
     */
    Byte ConditionType = 0;
    Integer ConditionA = 0;
    Integer ConditionB = 0;
    Integer ConditionSwitch = 1;
    Byte SwitchOnAfter = 0;
    Integer SwitchOnID = 1;
    Byte SwitchOffAfter = 0;
    Integer SwitchOffID = 1;
    /** Rating among the usable rows. */
    Integer Priority = 50;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
};

/** An enemy's action pattern. */
class TVekMonsterAct : public TCatalog {
public:
    TVekMonsterAct() : TCatalog(catalogItemClass<TVekMonsterActItem>()) {}

    /** The row at the list index; nil when missing. */
    TVekMonsterActItem* GetItem(Integer Index) const;
};

/** One enemy. */
class TVekMonsterItem : public TCatalogItem {
public:
    explicit TVekMonsterItem(Integer AID);

    String GraphicName;
    /** Colour shift of the picture. */
    Integer Hue = 0;
    Integer MaxHP = 10;
    Integer MaxMP = 10;
    Integer Attack = 10;
    Integer Defense = 10;
    Integer Spirit = 10;
    Integer Agility = 10;
    Byte Translucent = 0;
    Integer Exp = 0;
    Integer Gold = 0;
    Integer DropItem = 0;   // 0 none
    Integer DropRate = 100; // per cent
    Byte CriticalHits = 0;
    /** One critical hit in this many attacks. */
    Integer CriticalChance = 30;
    Byte MissOften = 0;
    Byte Flying = 0;
    /** Rank 0..4 (A..E) of the state with ID i + 1 at entry i; 1 where there is none. */
    Integer StateRankCount = 0;
    THeapBlock StateRanks;
    /** Rank 0..4 (A..E) of the attribute with ID i + 1 at entry i; 2 where there is none. */
    Integer AttributeRankCount = 0;
    THeapBlock AttributeRanks;
    /** At least one row in a new enemy. */
    TVekMonsterAct Actions;

    /** Resizes the state ranks; new entries are 1. */
    void SetStateRankCount(Integer N);
    /** The rank of the state; 1 outside the array. */
    Integer GetStateRank(Integer StateID) const;
    /** Ignored outside the array. */
    void SetStateRank(Integer StateID, Integer Rank);
    /** Resizes the attribute ranks; new entries are 2. */
    void SetAttributeRankCount(Integer N);
    /** The rank of the attribute; 2 outside the array. */
    Integer GetAttributeRank(Integer AttributeID) const;
    /** Ignored outside the array. */
    void SetAttributeRank(Integer AttributeID, Integer Rank);

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
    /**
     * Cuts the state ranks after their last entry other than 1 and the attribute ranks after
     * their last entry other than 2, each to the number that exist, then writes the record.
     */
    void SaveToStream(TStream* Stream) override;
};

/** The enemies of the game. */
class TVekMonster : public TCatalog {
public:
    TVekMonster() : TCatalog(catalogItemClass<TVekMonsterItem>()) {
        // Its items clear as new: a load reads into the records it holds.
        SetItemsClearAsNew(true);
    }

    /** Checked: outside editor mode a missing enemy raises "无效的敌人。". */
    TVekMonsterItem* GetItem(Integer Index) const;
    TVekMonsterItem* FindItem(Integer ID) const;
};

/** The enemies of the open project; the database object creates and owns them. */
extern TVekMonster* VekMonster;
