#pragma once

#include "data/BattlerBlocks.h"
#include "data/Catalog.h"

/** A skill a hero learns at a level. */
class TVekPlayerLearningItem : public TCatalogItem {
public:
    explicit TVekPlayerLearningItem(Integer AID);

    Integer Level = 1;
    Integer SkillID = 1;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
};

/** The skills a hero learns by level. */
class TVekPlayerLearning : public TCatalog {
public:
    TVekPlayerLearning() : TCatalog(catalogItemClass<TVekPlayerLearningItem>()) {}

    /** The entry at the list index; nil when missing. */
    TVekPlayerLearningItem* GetItem(Integer Index) const;
};

/** One hero (a playable character). */
class TVekPlayerItem : public TCatalogItem {
public:
    explicit TVekPlayerItem(Integer AID);

    /** Shown with the name. */
    String Title;
    String CharSetName;
    Integer CharSetIndex = 0;
    Byte Translucent = 0;
    Integer InitialLevel = 1;
    Integer MaxLevel = 99;
    Byte CriticalHits = 1;
    /** One critical hit in this many attacks. */
    Integer CriticalChance = 30;
    String FaceName;
    Integer FaceIndex = 0;
    Byte TwoWeapons = 0;
    Byte LockEquipment = 0;
    Byte AutoBattle = 0;
    Byte MightyGuard = 0;
    TParameterCurves Parameters{};
    Integer ExpBase = 300;
    Integer ExpIncrease = 300;
    Integer ExpCorrection = 0;
    /** Five unsigned 16-bit item IDs, little-endian: weapon, shield, armour, helmet,
     * accessory (0 = none). */
    std::array<Byte, 10> InitialEquipment{};
    /** Battle animation of an attack without a weapon. */
    Integer UnarmedAnimation = 1;
    Integer ClassID = 0; // 0 = none
    Integer Reserved58 = 0;
    /** Screen position in the manual battle layout. */
    Integer BattleX = 220;
    Integer BattleY = 120;
    Integer BattlerSet = 1;
    TVekPlayerLearning Skills;
    Integer Reserved64 = 0;
    Byte Reserved66 = 0;
    String Reserved67;
    /** Rank 0..4 (A..E) of the state with ID i + 1 at entry i. */
    Integer StateRankCount = 0;
    THeapBlock StateRanks;
    /** Rank 0..4 (A..E) of the attribute with ID i + 1 at entry i. */
    Integer AttributeRankCount = 0;
    THeapBlock AttributeRanks;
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
    /** The item ID of slot 0..4; 0 outside. */
    Integer GetEquipment(Integer Slot) const;
    /** Stores the item ID's low 16 bits; ignored outside slot 0..4. */
    void SetEquipment(Integer Slot, Integer ItemID);

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
    /**
     * Cuts both rank arrays after their last entry other than 2 and to the number of states
     * and attributes that exist, then writes the record.
     */
    void SaveToStream(TStream* Stream) override;
};

/** The heroes of the game. */
class TVekPlayer : public TCatalog {
public:
    TVekPlayer() : TCatalog(catalogItemClass<TVekPlayerItem>()) {
        // Its items clear as new: a load reads into the records it holds.
        SetItemsClearAsNew(true);
    }

    /** Checked: outside editor mode a missing hero raises "无效的角色。". */
    TVekPlayerItem* GetItem(Integer Index) const;
    TVekPlayerItem* FindItem(Integer ID) const;
};

/** The heroes of the open project; the database object creates and owns them. */
extern TVekPlayer* VekPlayer;
