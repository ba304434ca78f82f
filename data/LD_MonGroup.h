#pragma once

#include "data/LD_Event.h"

#include <array>

/** One member of a troop. */
class TVekMonGroupMonsterItem : public TCatalogItem {
public:
    explicit TVekMonGroupMonsterItem(Integer AID);

    Integer EnemyID = 1;
    /** Position on the 320 x 240 battle screen. */
    Integer X = 0;
    Integer Y = 0;
    /** 1 = appears only when a battle event shows it. */
    Byte Hidden = 0;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
};

/** The members of a troop. */
class TVekMonGroupMonster : public TCatalog {
public:
    TVekMonGroupMonster() : TCatalog(catalogItemClass<TVekMonGroupMonsterItem>()) {}

    /** The member at the list index; nil when missing. */
    TVekMonGroupMonsterItem* GetItem(Integer Index) const;
};

/** The conditions of a troop battle-event page. */
class TVekBattleEventTrigger : public TCatalogBaseItem {
public:
    TVekBattleEventTrigger();

    /**
     * Which conditions apply, a little-endian 16-bit set: bit 0 switch A, 1 switch B,
     * 2 variable, 3 turn, 4 party exhaustion range, 5 enemy HP, 6 hero HP, 7 enemy turn,
     * 8 hero turn, 9 battle command.
     */
    std::array<Byte, 2> Flags{};
    Integer SwitchA = 1;
    Integer SwitchB = 1;
    /** The variable must be at or above VariableValue. */
    Integer VariableID = 1;
    Integer VariableValue = 0;
    Integer TurnA = 0;
    Integer TurnB = 0;
    Integer ExhaustionMin = 0;   // per cent
    Integer ExhaustionMax = 100; // per cent
    /** Troop member (0-based list index) of the enemy HP condition. */
    Integer EnemyIndex = 0;
    Integer EnemyHPMin = 0;   // per cent
    Integer EnemyHPMax = 100; // per cent
    Integer HeroID = 1;
    Integer HeroHPMin = 0;   // per cent
    Integer HeroHPMax = 100; // per cent
    Integer TurnEnemyIndex = 0;
    Integer TurnEnemyA = 0;
    Integer TurnEnemyB = 0;
    Integer TurnHeroID = 1;
    Integer TurnHeroA = 0;
    Integer TurnHeroB = 0;
    Integer CommandHeroID = 1;
    Integer CommandID = 1;

    /** The condition set of Flags. */
    Word GetFlags() const;
    void SetFlags(Word Value);

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
};

/** One battle-event page of a troop: its conditions and commands. */
class TVekBattleEventPageItem : public TVekBaseEventPageItem {
public:
    explicit TVekBattleEventPageItem(Integer AID);

    TVekBattleEventTrigger Trigger;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    void Clear() override;
};

/** The battle-event pages of a troop. */
class TVekBattleEventPage : public TCatalog {
public:
    TVekBattleEventPage() : TCatalog(catalogItemClass<TVekBattleEventPageItem>()) {}

    /** The page with that ID; nil when missing. */
    TVekBattleEventPageItem* FindItem(Integer ID) const;
};

/** One troop: the enemies a battle is fought against. */
class TVekMonGroupItem : public TCatalogItem {
public:
    explicit TVekMonGroupItem(Integer AID);

    TVekMonGroupMonster Members;
    /** 0 manual, 1 automatic. */
    Integer PartyArrangement = 0;
    /** Appearance flag of the terrain with ID i + 1 at entry i; 1 where there is none. */
    Integer TerrainCount = 0;
    THeapBlock TerrainFlags;
    Byte RandomAppearance = 0;
    /** At least page 1 in a new troop. */
    TVekBattleEventPage BattlePages;

    /** Resizes the terrain flags; new entries are 1. */
    void SetTerrainCount(Integer N);
    /** The flag of the terrain; 1 outside the array. */
    Integer GetTerrainFlag(Integer TerrainID) const;
    /** Ignored outside the array. */
    void SetTerrainFlag(Integer TerrainID, Integer Flag);

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
};

/** The troops of the game. */
class TVekMonGroup : public TCatalog {
public:
    TVekMonGroup() : TCatalog(catalogItemClass<TVekMonGroupItem>()) {
        // Its items clear as new: a load reads into the records it holds.
        SetItemsClearAsNew(true);
    }

    /** Checked: outside editor mode a missing troop raises "无效的敌方群体。". */
    TVekMonGroupItem* GetItem(Integer Index) const;
    TVekMonGroupItem* FindItem(Integer ID) const;
};

/** The troops of the open project; the database object creates and owns them. */
extern TVekMonGroup* VekMonGroup;
