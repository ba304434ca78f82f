#pragma once

#include "data/Catalog.h"
#include "data/LD_Battle.h"
#include "data/LD_System.h"

/** One skill. */
class TVekSkillItem : public TCatalogItem {
public:
    explicit TVekSkillItem(Integer AID);

    String Description;
    String Reserved3;      // carried unchanged
    String Reserved4;      // carried unchanged
    Integer Reserved7 = 0; // carried unchanged
    /** 0 normal, 1 teleport, 2 escape, 3 switch. */
    Byte SkillType = 0;
    /** 0 fixed points, 1 per cent. */
    Integer MPCostKind = 0;
    Integer MPCostPercent = 0; // per cent of maximum MP
    Integer MPCost = 0;        // points
    /** 0 one enemy, 1 all enemies, 2 the user, 3 one ally, 4 all allies. */
    Byte Scope = 0;
    /** Switch skill: switch turned on. */
    Integer SwitchID = 1;
    Integer BattleAnimation = 1;
    TVekSound Sound;
    Byte UsableOnField = 1;
    Byte UsableInBattle = 0;
    /** 0 inflicts the states, 1 removes them. */
    Integer StateEffect = 0;
    Integer PhysicalRelation = 0; // 0..10
    Integer MagicalRelation = 3;
    Integer Variance = 4;
    Integer BaseValue = 0;
    Integer SuccessRate = 100; // per cent
    // Which values the skill reduces, and how.
    Byte AffectHP = 0;
    Byte AffectMP = 0;
    Byte AffectAttack = 0;
    Byte AffectDefense = 0;
    Byte AffectSpirit = 0;
    Byte AffectAgility = 0;
    Byte Absorb = 0;
    Byte IgnoreDefense = 0;
    Byte Reserved39 = 0; // carried unchanged
    /** Flag per state (entry i: state i + 1). */
    Integer StateCount = 0;
    THeapBlock StateFlags;
    /** Flag per attribute (entry i: attribute i + 1). */
    Integer AttributeCount = 0;
    THeapBlock AttributeFlags;
    Byte LowerAttributeDefense = 0;
    /** Editor setting: list index of the hero whose battler set the page previews; -1 none. */
    Integer PreviewHeroIndex = -1;
    /** Battle-animation settings per battler animation set. */
    TVekCBAData BattleAnimations;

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
     * states and attributes the database holds, then saves.
     */
    void SaveToStream(TStream* Stream) override;
};

/** The skills of the database. */
class TVekSkill : public TCatalog {
public:
    TVekSkill() : TCatalog(catalogItemClass<TVekSkillItem>()) {
        // Its items clear as new: a load reads into the records it holds.
        SetItemsClearAsNew(true);
    }

    /** Checked: outside editor mode a missing skill raises "无效的技能。". */
    TVekSkillItem* GetItem(Integer Index) const;
    TVekSkillItem* FindItem(Integer ID) const;
};

/** The skill table of the open database; created and freed with the database. */
extern TVekSkill* VekSkill;
