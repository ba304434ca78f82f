#pragma once

#include "data/BattlerBlocks.h"
#include "data/Catalog.h"

/** A skill a class learns at a level. */
class TVekJobLearningItem : public TCatalogItem {
public:
    explicit TVekJobLearningItem(Integer AID);

    Integer Level = 1;
    Integer SkillID = 1;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
};

/** The skills a class learns by level. */
class TVekJobLearning : public TCatalog {
public:
    TVekJobLearning() : TCatalog(catalogItemClass<TVekJobLearningItem>()) {}

    /** The entry at the list index; nil when missing. */
    TVekJobLearningItem* GetItem(Integer Index) const;
};

/** One class: a template whose settings the hero page can copy onto a hero. */
class TVekJobItem : public TCatalogItem {
public:
    explicit TVekJobItem(Integer AID);

    /** Carried unchanged; the class page does not show it. */
    String Reserved2;
    Byte TwoWeapons = 0;
    Byte LockEquipment = 0;
    Byte AutoBattle = 0;
    Byte MightyGuard = 0;
    TParameterCurves Parameters{};
    Integer ExpBase = 300;
    Integer ExpIncrease = 300;
    Integer ExpCorrection = 0;
    Integer BattlerSet = 1;
    TVekJobLearning Skills;
    /** Rank 0..4 (A..E) of the state with ID i + 1 at entry i. */
    Integer StateRankCount = 0;
    THeapBlock StateRanks;
    /** Rank 0..4 (A..E) of the attribute with ID i + 1 at entry i. */
    Integer AttributeRankCount = 0;
    THeapBlock AttributeRanks;
    /** Entries 0..5 -1 in a new class, the seventh 0. */
    TBattleCommands BattleCommands{};

    /** The curve value; 0 outside parameter 0..5 or level 1..99. */
    Integer GetParameter(Integer Parameter, Integer Level) const;
    /** Ignored outside parameter 0..5 or level 1..99. */
    void SetParameter(Integer Parameter, Integer Level, Integer Value);
    /** Resizes the state ranks; new entries are 2. */
    void SetStateRankCount(Integer N);
    /** The rank of the state; 2 outside the array. */
    Integer GetStateRank(Integer StateID) const;
    /** Ignored outside the array. */
    void SetStateRank(Integer StateID, Integer Rank);
    void SetAttributeRankCount(Integer N);
    Integer GetAttributeRank(Integer AttributeID) const;
    void SetAttributeRank(Integer AttributeID, Integer Rank);
    /** Entry 0..5; -1 outside. */
    Integer GetBattleCommand(Integer Slot) const;
    /** Ignored outside 0..5. */
    void SetBattleCommand(Integer Slot, Integer CommandID);

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
    /**
     * Cuts both rank arrays after their last entry other than 2 and to the number of states
     * and attributes that exist, then writes the record.
     */
    void SaveToStream(TStream* Stream) override;
};

/** The classes of the game. */
class TVekJob : public TCatalog {
public:
    TVekJob() : TCatalog(catalogItemClass<TVekJobItem>()) {
        // Its items clear as new: a load reads into the records it holds.
        SetItemsClearAsNew(true);
    }

    /** Checked: outside editor mode a missing class raises "无效的职业。". */
    TVekJobItem* GetItem(Integer Index) const;
    TVekJobItem* FindItem(Integer ID) const;
};

/** The classes of the open project; the database object creates and owns them. */
extern TVekJob* VekJob;
