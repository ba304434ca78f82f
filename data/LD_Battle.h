#pragma once

#include "data/Catalog.h"

/**
 * The battle-animation settings of an item or skill for one battler animation set (the
 * entry's ID is the set's ID). Its Name is cleared but never stored.
 */
class TVekCBADataItem : public TCatalogItem {
public:
    explicit TVekCBADataItem(Integer AID);

    Integer ReservedCba2 = 0; // carried unchanged
    /** 0 weapon animation, 1 pose. */
    Integer AnimationKind = 0;
    /** Entry of the set's weapon list. */
    Integer WeaponAnimation = 0;
    /** 0 none, 1 one step forward, 2 jump forward, 3 move to the target. */
    Integer Movement = 0;
    Integer Afterimage = 0;
    /** 0 once, 1 twice, 2 three times. */
    Integer AttackCount = 0;
    /** 1 = ranged weapon. */
    Byte Ranged = 0;
    /** Picture shown in flight (list index). */
    Integer FlyingPicture = 0;
    /** 0 fast, 1 normal, 2 slow. */
    Integer FlightSpeed = 0;
    /** Pose of the set used (list index + 1). */
    Integer Pose = 1;
    Integer ReservedCba14 = 3; // carried unchanged

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
};

/** The battle-animation settings of an item or skill, one entry per battler set. */
class TVekCBAData : public TCatalog {
public:
    TVekCBAData() : TCatalog(catalogItemClass<TVekCBADataItem>()) {}

    /** Checked: outside editor mode a missing entry raises "无效的 CBAData。". */
    TVekCBADataItem* GetItem(Integer Index) const;
};

/** One battle command that heroes and classes choose from. */
class TVekBattleCMDItem : public TCatalogItem {
public:
    explicit TVekBattleCMDItem(Integer AID);

    /**
     * 0 attack, 1 skill, 2 skill (special), 3 defend, 4 item, 5 escape, 6 special (for
     * events).
     */
    Integer Kind = 0;

    /** The name is written also when empty. */
    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
};

/** The battle commands of the battle layout. */
class TVekBattleCMD : public TCatalog {
public:
    TVekBattleCMD() : TCatalog(catalogItemClass<TVekBattleCMDItem>()) {}

    /** Checked: outside editor mode a missing command raises "无效的战斗指令。". */
    TVekBattleCMDItem* GetItem(Integer Index) const;
    TVekBattleCMDItem* FindItem(Integer ID) const;
};

/**
 * The battle layout of the database: how battles are set up and shown, what happens
 * when the party is defeated, and the battle commands.
 */
class TVekBattle : public TCatalogBaseItem {
public:
    TVekBattle();

    /** Troop placement: 0 manual, 1 automatic. */
    Integer PartyLayout = 0;
    /**
     * 0 game over, 1 call DefeatCommonEvent. Written under chunks 4 and 15 alike; on
     * reading the later chunk wins.
     */
    Integer DefeatAction = 0;
    /** Row of the battle page's preview hero: 0 front, 1 back. */
    Integer PreviewRow = 0;
    /** 0 mode A, 1 mode B, 2 mode C. */
    Integer InterfaceMode = 0;
    Byte ShowNormalParams = 1;
    TVekBattleCMD Commands;
    Integer DefeatCommonEvent = 1;
    /** 0 large window, 1 small window. */
    Integer WindowSize = 0;
    Byte TransparentWindows = 0;
    /** 1 = the player is moved after the defeat. */
    Byte TeleportOnDefeat = 0;
    Integer TeleportMapID = 1;
    Integer TeleportX = 0;
    Integer TeleportY = 0;
    Integer TeleportDirection = 0;

    // Placement on the 320 x 240 battle screen of member Index (0-based) of Count (1..8)
    // members, from the battle grid of the terrain TerrainID; a TerrainID of 0 or less, or
    // one that names no terrain, takes the grid of the high preset (112, 392, 16000). The
    // party stands on the right, the troop on the left. Offset: 24 for the battle page's
    // preview hero in the front row, 0 in the back row; half the enemy picture's width for
    // troop members.
    static Integer GetPartyX(Integer Offset, Integer Index, Integer Count, Integer TerrainID);
    static Integer GetPartyY(Integer Index, Integer Count, Integer TerrainID);
    static Integer GetEnemyX(Integer Offset, Integer Index, Integer Count, Integer TerrainID);
    static Integer GetEnemyY(Integer Index, Integer Count, Integer TerrainID);

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    /** The defaults, and Commands back to one command with ID 1. */
    void Clear() override;
};

/** The battle layout of the open database; created and freed with the database. */
extern TVekBattle* VekBattle;
