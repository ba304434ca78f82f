#pragma once

#include "data/Catalog.h"

/** One pose of a battler animation set. */
class TVekBattleMyCharacterItem : public TCatalogItem {
public:
    explicit TVekBattleMyCharacterItem(Integer AID);

    /** Battler picture in the material folder "BattleCharSet". */
    String File;
    /** The pose is the strip of three 48 x 48 frames at y = Row x 48 of the picture. */
    Integer Row = 0;
    /** 0 the strip of the picture, 1 a battle animation. */
    Integer Kind = 0;
    /** Battle animation shown when Kind is 1. */
    Integer AnimationID = 1;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
};

/** The 32 poses of a battler animation set. */
class TVekBattleMyCharacter : public TCatalog {
public:
    TVekBattleMyCharacter() : TCatalog(catalogItemClass<TVekBattleMyCharacterItem>()) {
        SetItemsClearAsNew(true);
    }

    /** Checked: outside editor mode a missing pose raises "无效的己方战斗角色动画。". */
    TVekBattleMyCharacterItem* GetItem(Integer Index) const;
};

/** One weapon strip of a battler animation set. */
class TVekCBAWeaponItem : public TCatalogItem {
public:
    explicit TVekCBAWeaponItem(Integer AID);

    /** Weapon picture in the material folder "BattleWeapon". */
    String File;
    /** The strip at y = Row x 64 of the picture. */
    Integer Row = 0;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
};

/** The 32 weapon strips of a battler animation set. */
class TVekCBAWeapon : public TCatalog {
public:
    TVekCBAWeapon() : TCatalog(catalogItemClass<TVekCBAWeaponItem>()) { SetItemsClearAsNew(true); }

    /** Checked: outside editor mode a missing weapon raises "无效的 CBAWeapon。". */
    TVekCBAWeaponItem* GetItem(Integer Index) const;
};

/**
 * One battler animation set: how a hero is drawn in battle. A cleared set has 32 poses,
 * the first twelve named for what they show, and 32 unnamed weapons.
 */
class TVekAnimation2Item : public TCatalogItem {
public:
    static constexpr Integer PoseCount = 32;
    static constexpr Integer WeaponCount = 32;

    explicit TVekAnimation2Item(Integer AID);

    /** Pose speed: 20 slow, 14 medium, 8 fast. */
    Integer Speed = 20;
    TVekBattleMyCharacter Poses;
    TVekCBAWeapon Weapons;

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    void Clear() override;
};

/** The battler animation sets of the database. */
class TVekAnimation2 : public TCatalog {
public:
    TVekAnimation2() : TCatalog(catalogItemClass<TVekAnimation2Item>()) {
        // Its items clear as new: a load reads into the records it holds.
        SetItemsClearAsNew(true);
    }

    /** Checked: outside editor mode a missing set raises "无效的战斗动画。". */
    TVekAnimation2Item* GetItem(Integer Index) const;
    TVekAnimation2Item* FindItem(Integer ID) const;
};

/** The battler-animation-set table of the open database; created and freed with the database. */
extern TVekAnimation2* VekAnimation2;
