#pragma once

#include "data/LD_System.h"

/** One terrain: what walking on it does and how a battle fought on it looks. */
class TVekGroundItem : public TCatalogItem {
public:
    explicit TVekGroundItem(Integer AID);

    Integer Damage = 0;
    Integer EncounterRate = 100; // per cent
    String BattleBackground;
    Byte SmallShipPass = 0;
    Byte BigShipPass = 0;
    Byte AirshipPass = 1;
    Byte AirshipLand = 1;
    /** 0 normal, 1 lower half translucent, 2 lower third translucent, 3 all translucent. */
    Byte HeroDisplay = 0;
    TVekSound FootstepSound;
    Byte FootstepOnlyOnDamage = 0;
    /** 0 the battle background picture, 1 the panoramas. */
    Integer BackgroundKind = 0;
    String BackPanorama;
    Byte BackPanoramaHLoop = 0;
    Byte BackPanoramaVLoop = 0;
    Integer BackPanoramaHSpeed = 0;
    Integer BackPanoramaVSpeed = 0;
    Byte ShowFrontPanorama = 0;
    String FrontPanorama;
    Byte FrontPanoramaHLoop = 0;
    Byte FrontPanoramaVLoop = 0;
    Integer FrontPanoramaHSpeed = 0;
    Integer FrontPanoramaVSpeed = 0;
    /**
     * Special battle modes: bit 0 pincer attack on the enemy, bit 1 first strike on the
     * enemy, bit 2 pincer attack on the party, bit 3 first strike on the party.
     */
    Integer SpecialModes = 0;
    Integer PincerChance = 15;            // per cent, mode bit 0
    Integer FirstStrikeChance = 10;       // per cent, mode bit 1
    Integer PincerAgainstChance = 10;     // per cent, mode bit 2
    Integer FirstStrikeAgainstChance = 5; // per cent, mode bit 3
    /** Battle grid preset: 0 custom, 1 high, 2 low. */
    Integer GridPosition = 0;
    /** y of the grid's upper edge on the 320 x 240 battle screen. */
    Integer GridTop = 120;
    /** Tilt in thousandths of a radian. */
    Integer GridAngle = 392;
    /** Horizontal spread in thousandths, 0 to 64000. */
    Integer GridScale = 16000;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
};

/** The terrains of the game. */
class TVekGround : public TCatalog {
public:
    TVekGround() : TCatalog(catalogItemClass<TVekGroundItem>()) {
        // Its items clear as new: a load reads into the records it holds.
        SetItemsClearAsNew(true);
    }

    /** Checked: outside editor mode a missing terrain raises "无效的地形。". */
    TVekGroundItem* GetItem(Integer Index) const;
    TVekGroundItem* FindItem(Integer ID) const;
};

/** The terrains of the open project; the database object creates and owns them. */
extern TVekGround* VekGround;
