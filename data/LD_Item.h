#pragma once

#include "data/Catalog.h"
#include "data/LD_Battle.h"

/** One item: a consumable, a piece of equipment, a book, a seed, a special or switch item. */
class TVekItemItem : public TCatalogItem {
public:
    explicit TVekItemItem(Integer AID);

    String Description;
    /**
     * 0 common, 1 weapon, 2 shield, 3 armour, 4 helmet, 5 accessory, 6 medicine, 7 book,
     * 8 seed, 9 special, 10 switch.
     */
    Byte ItemType = 0;
    Integer Price = 0;
    /** 0 unlimited, 1 to 5 uses. */
    Integer Uses = 1;
    // Equipment: parameter changes.
    Integer AttackChange = 0;
    Integer DefenseChange = 0;
    Integer SpiritChange = 0;
    Integer AgilityChange = 0;
    /** 0 one hand, 1 both hands. */
    Byte TwoHanded = 0;
    // Weapon.
    Integer MPCost = 0;       // per attack
    Integer HitRate = 90;     // per cent
    Integer CriticalRate = 0; // per cent
    Integer BattleAnimation = 1;
    Byte Preemptive = 0;
    Byte AttackTwice = 0;
    Byte AttackAll = 0;
    Byte SureKill = 0;
    // Armour.
    Byte PreventCritical = 0;
    Byte RaiseEvasion = 0;
    Byte HalfMPCost = 0;
    Byte NoTerrainDamage = 0;
    /** Equipment that cannot be taken off; weapons and armour share it. */
    Byte Cursed = 0;
    // Medicine.
    /** 0 one member, 1 the whole party. */
    Byte Scope = 0;
    Integer HPRecoveryRate = 0; // per cent
    Integer HPRecovery = 0;     // points
    Integer MPRecoveryRate = 0; // per cent
    Integer MPRecovery = 0;     // points
    Byte MapOnly = 0;
    Byte DeadOnly = 0;
    // Seed: permanent parameter changes.
    Integer MaxHPChange = 0;
    Integer MaxMPChange = 0;
    Integer AttackGain = 0;
    Integer DefenseGain = 0;
    Integer SpiritGain = 0;
    Integer AgilityGain = 0;
    /** Special item: 0 the message of common items, 1 the skill's message. */
    Byte UseMessage = 0;
    /** Skill of a book, a special item or a weapon. */
    Integer SkillID = 1;
    // Switch item.
    Integer SwitchID = 1;
    Byte UsableOnMap = 1;
    Byte UsableInBattle = 0;
    /** May-use flag per hero (entry i: hero i + 1). */
    Integer HeroUserCount = 0;
    THeapBlock HeroUsers;
    /** Flag per state given or removed (entry i: state i + 1). */
    Integer StateCount = 0;
    THeapBlock StateFlags;
    /** Flag per attack attribute (entry i: attribute i + 1). */
    Integer AttributeCount = 0;
    THeapBlock AttributeFlags;
    Integer StateChance = 0; // per cent
    /** 0 inflicts the states, 1 removes them. */
    Integer StateEffect = 0;
    /** Editor setting: list index of the hero whose battler set the page previews; -1 none. */
    Integer PreviewHeroIndex = -1;
    /** Battle-animation settings per battler animation set. */
    TVekCBAData BattleAnimations;
    /** The weapon invokes SkillID. */
    Byte UseSkill = 0;
    /** May-use flag per class (entry i: class i + 1). */
    Integer ClassUserCount = 0;
    THeapBlock ClassUsers;
    /** Ranged weapon: 0 knife-like, 1 boomerang-like. */
    Integer RangedTrajectory = 0;
    /** Ranged weapon: 0 one enemy, 1 the centre, 2 all enemies, 3 all enemies in turn. */
    Integer RangedTarget = 0;

    Boolean IsWeapon() const { return ItemType == 1; }

    /**
     * Resizes the may-use flags the system record's ItemUsersByClass picks (1 classes,
     * else heroes); new entries 0.
     */
    void SetUserCount(Integer N);
    /** Resizes the per-class flags; new entries 0. */
    void SetClassCount(Integer N);
    /** The flag; 1 when the ID is outside the array, so an item without flags suits everyone. */
    Byte GetHeroFlag(Integer HeroID) const;
    Byte GetClassFlag(Integer ClassID) const;
    /** Stores into the flags ItemUsersByClass picks; ignored outside the array. */
    void SetUserFlag(Integer ID, Byte Flag);
    /** Ignored outside the array. */
    void SetClassFlag(Integer ClassID, Byte Flag);

    /** Resizes the state flags; new entries 0. */
    void SetStateCount(Integer N);
    /** The flag of the state; 0 outside the array. */
    Byte GetStateFlag(Integer StateID) const;
    /** Ignored outside the array. */
    void SetStateFlag(Integer StateID, Byte Flag);
    void SetAttributeCount(Integer N);
    Byte GetAttributeFlag(Integer AttributeID) const;
    void SetAttributeFlag(Integer AttributeID, Byte Flag);

    void DescribeField(Integer ChunkID, TCatalogVarData& VarData, Boolean Loading) override;
    Boolean FieldsInPlace() const override { return true; }
    /** The defaults, and one battle-animation entry with ID 1. */
    void Clear() override;
    /**
     * Cuts the state and attribute flags after their last set flag, and to the number of
     * states and attributes the database holds, then saves. The may-use flags stay whole.
     */
    void SaveToStream(TStream* Stream) override;

private:
    bool usersByClass() const;
};

/** The items of the database. */
class TVekItem : public TCatalog {
public:
    TVekItem() : TCatalog(catalogItemClass<TVekItemItem>()) {
        // Its items clear as new: a load reads into the records it holds.
        SetItemsClearAsNew(true);
    }

    /** Checked: outside editor mode a missing item raises "无效的道具。". */
    TVekItemItem* GetItem(Integer Index) const;
    TVekItemItem* FindItem(Integer ID) const;
};

/** The item table of the open database; created and freed with the database. */
extern TVekItem* VekItem;
