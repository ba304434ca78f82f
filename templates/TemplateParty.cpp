// Skills, items, classes, heroes and battler sets of the template database.

#include "data/LD_BattleMyCharacter.h"
#include "data/LD_Item.h"
#include "data/LD_Job.h"
#include "data/LD_Player.h"
#include "data/LD_Skill.h"
#include "templates/TemplateDatabase.h"
#include "templates/TemplateIds.h"
#include "vcl/core/AnsiText.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using namespace templates;

// ---- Skills ----

struct SkillRow {
    const char* name;
    const char* description;
    Byte scope; // 0 one enemy, 1 all enemies, 2 the user, 3 one ally, 4 all allies
    Integer mpCost;
    // A value above 0 also makes the skill affect HP; 0 is for skills that work another way, such
    // as the antidote.
    Integer baseValue;
    // An ID from the Animation enum, so it relies on the order of the rows in fillAnimations.
    Integer animation;
    const char* sound;
    Integer attribute; // 0 none
    Byte usableOnField;
};

// Fills the table from the rows, whose order must match the Skill enum, then corrects the few
// skills that need fields the rows do not have. The corrections must stay after the loop, which
// would otherwise overwrite them.
void fillSkills() {
    const SkillRow rows[] = {
        {"治疗", "恢复一名同伴的体力。", 3, 5, 100, HealAnimation, "Heal", 0, 1},
        {"全体治疗", "恢复全体同伴的体力。", 4, 15, 80, HealAnimation, "Heal", 0, 1},
        {"火焰", "以火焰攻击一名敌人。", 0, 4, 40, FireAnimation, "Fire", Fire, 0},
        {"冰冻", "以寒冰攻击一名敌人。", 0, 4, 40, IceAnimation, "Ice", Ice, 0},
        {"雷击", "以雷电攻击全体敌人。", 1, 10, 35, ThunderAnimation, "Thunder", Thunder, 0},
        {"爆裂", "以强大的爆炸攻击全体敌人。", 1, 25, 100, ExplosionAnimation, "Fire", Fire, 0},
        {"圣光", "以圣洁之光攻击一名敌人。", 0, 20, 120, HolyAnimation, "Magic", Holy, 0},
        {"强力斩", "全力斩向一名敌人。", 0, 6, 30, SlashAnimation, "Slash", Sword, 0},
        {"连射", "连续射击一名敌人。", 0, 5, 25, StrikeAnimation, "Blow", Bow, 0},
        {"解毒", "解除一名同伴的中毒状态。", 3, 3, 0, HealAnimation, "Heal", 0, 1},
        {"脱出", "从地下城中脱出。", 2, 8, 0, HealAnimation, "Magic", 0, 1},
        {"归还", "回到最后到过的城镇。", 2, 12, 0, HolyAnimation, "Magic", 0, 1},
    };
    VekSkill->ResetCount(static_cast<Integer>(std::size(rows)));
    for (Integer id = 1; id <= VekSkill->Count(); ++id) {
        const SkillRow& row = rows[id - 1];
        auto* skill = static_cast<TVekSkillItem*>(VekSkill->FindID(id));
        skill->Name = ansiFromUtf8(row.name);
        skill->Description = ansiFromUtf8(row.description);
        skill->Scope = row.scope;
        skill->MPCost = row.mpCost;
        skill->BaseValue = row.baseValue;
        skill->BattleAnimation = row.animation;
        skill->Sound.Name = row.sound;
        skill->UsableOnField = row.usableOnField;
        // Set for all skills here; escape and return are switched off again below.
        skill->UsableInBattle = 1;
        // The heal skill's 100 gives 1, the antidote's 0 gives 0.
        skill->AffectHP = row.baseValue > 0 ? 1 : 0;
        if (row.attribute != 0) {
            // The flags are sized before one is set; a skill without an attribute gets no flags
            // here at all.
            skill->SetAttributeCount(AttributeCount);
            skill->SetAttributeFlag(row.attribute, 1);
        }
    }
    auto skill = [](Integer ID) { return static_cast<TVekSkillItem*>(VekSkill->FindID(ID)); };
    // The two weapon skills put their weight on the physical relation and none on the magical one;
    // the other skills keep the defaults for both.
    skill(PowerSlashSkill)->PhysicalRelation = 10;
    skill(PowerSlashSkill)->MagicalRelation = 0;
    skill(DoubleShotSkill)->PhysicalRelation = 8;
    skill(DoubleShotSkill)->MagicalRelation = 0;
    TVekSkillItem* antidote = skill(AntidoteSkill);
    antidote->StateEffect = 1;
    antidote->SetStateCount(StateCount);
    antidote->SetStateFlag(Poison, 1);
    // SkillType tells the two travel skills apart: 2 for escape, 1 for return.
    skill(EscapeSkill)->SkillType = 2;
    skill(EscapeSkill)->UsableInBattle = 0;
    skill(ReturnSkill)->SkillType = 1;
    skill(ReturnSkill)->UsableInBattle = 0;
}

// ---- Items ----

// Who may use an item: bit h - 1 for hero h.
constexpr int everyone = 0b1111;
// Knight is 1, so its bit is 0b0001, and Cleric is 4, so its bit is 0b1000; mage | cleric makes
// 0b1010. A fifth hero would also need a wider mask for everyone.
constexpr int knight = 1 << (Knight - 1);
constexpr int mage = 1 << (Mage - 1);
constexpr int ranger = 1 << (Ranger - 1);
constexpr int cleric = 1 << (Cleric - 1);

// Sets the fields that all items share on a record fillItems has already made, and returns it so
// that the caller can add what is special to its kind. Without a Users argument all four heroes
// may use the item.
TVekItemItem* item(Integer ID, const char* Name, const char* Description, Byte Type, Integer Price,
                   int Users = everyone) {
    auto* result = static_cast<TVekItemItem*>(VekItem->FindID(ID));
    result->Name = ansiFromUtf8(Name);
    result->Description = ansiFromUtf8(Description);
    result->ItemType = Type;
    result->Price = Price;
    result->SetUserCount(HeroCount);
    result->SetClassCount(HeroCount);
    for (Integer hero = 1; hero <= HeroCount; ++hero) {
        // For the staff's mask 0b1010, heroes 1 to 4 get 0, 1, 0, 1.
        const Byte flag = (Users >> (hero - 1)) & 1;
        result->SetUserFlag(hero, flag);
        result->SetClassFlag(hero, flag); // class h is the class of hero h
    }
    return result;
}

/** A weapon swung as row Row of the battler sets' weapon strips. */
TVekItemItem* weapon(Integer ID, const char* Name, const char* Description, Integer Price,
                     int Users, Integer Attack, Integer Animation, Integer Row, Integer Attribute) {
    // Type 1 is the weapon type; armour takes its type from the caller, 2 to 5 for shield, body
    // armour, helmet and accessory.
    TVekItemItem* result = item(ID, Name, Description, 1, Price, Users);
    result->AttackChange = Attack;
    result->BattleAnimation = Animation;
    result->SetAttributeCount(AttributeCount);
    result->SetAttributeFlag(Attribute, 1);
    result->BattleAnimations.ResetCount(HeroCount);
    // Writes the same swing for each battler set, including those of heroes who may not use the
    // weapon, so the table has one entry per set.
    for (Integer set = 1; set <= HeroCount; ++set) {
        auto* entry = static_cast<TVekCBADataItem*>(result->BattleAnimations.FindID(set));
        entry->AnimationKind = 0;
        // Counts from 0 into the weapon strips that fillBattlerSets names: 0 is the sword, 3 the
        // staff and 5 the bow.
        entry->WeaponAnimation = Row;
        entry->Pose = 2; // the right-hand attack
    }
    return result;
}

TVekItemItem* armour(Integer ID, const char* Name, const char* Description, Byte Type,
                     Integer Price, int Users, Integer Defense) {
    TVekItemItem* result = item(ID, Name, Description, Type, Price, Users);
    result->DefenseChange = Defense;
    return result;
}

void fillItems() {
    // The last enumerator doubles as the size of the table, 18. Items are then filled by ID and
    // not by position, so the calls may come in any order, but an item added after SignalWhistle
    // needs this line changed too.
    VekItem->ResetCount(SignalWhistle);
    TVekItemItem* herb = item(Herb, "药草", "恢复 50 点体力。", 6, 20);
    herb->HPRecovery = 50;
    herb->UsableInBattle = 1;
    TVekItemItem* water = item(MagicWater, "魔法水", "恢复 20 点魔力。", 6, 120);
    water->MPRecovery = 20;
    water->UsableInBattle = 1;
    TVekItemItem* antidote = item(Antidote, "解毒草", "解除中毒状态。", 6, 15);
    antidote->SetStateCount(StateCount);
    antidote->SetStateFlag(Poison, 1);
    antidote->StateEffect = 1;
    antidote->UsableInBattle = 1;
    TVekItemItem* feather = item(PhoenixFeather, "凤凰之羽", "使倒下的同伴复活。", 6, 500);
    feather->DeadOnly = 1;
    // A share of the target's HP, unlike the herb's fixed 50 points.
    feather->HPRecoveryRate = 50;
    feather->SetStateCount(StateCount);
    feather->SetStateFlag(Incapacitated, 1);
    feather->StateEffect = 1;
    feather->UsableInBattle = 1;

    weapon(BronzeSword, "铜剑", "青铜打造的剑。", 100, knight, 10, SlashAnimation, 0, Sword);
    // weapon() returns the record, so the one extra field can be set on the same call.
    weapon(IronAxe, "铁斧", "沉重的铁斧。", 180, knight, 16, StrikeAnimation, 1, Axe)->TwoHanded =
        1;
    weapon(LongSpear, "长枪", "攻击范围很长的枪。", 150, knight | ranger, 13, SlashAnimation, 2,
           Spear);
    // weapon() sets one attribute flag whatever it is given, so Sword is passed here and cleared
    // again below; the staff ends up with no attribute.
    TVekItemItem* staff = weapon(WoodenStaff, "木杖", "魔法师使用的杖。", 60, mage | cleric, 5,
                                 StrikeAnimation, 3, Sword);
    staff->SpiritChange = 5;
    staff->SetAttributeFlag(Sword, 0);
    // Strip 5, not 4: strip 4 is the dagger, which none of these weapons uses.
    weapon(ShortBow, "短弓", "轻巧的弓。", 140, ranger, 11, StrikeAnimation, 5, Bow);

    armour(LeatherShield, "皮盾", "皮革制成的盾。", 2, 60, knight | cleric, 5);
    armour(LeatherArmor, "皮甲", "皮革制成的铠甲。", 3, 80, everyone, 8);
    armour(LeatherCap, "皮帽", "皮革制成的帽子。", 4, 40, knight | ranger | cleric, 3);
    TVekItemItem* amulet = armour(Amulet, "护身符", "防止会心一击。", 5, 300, everyone, 2);
    amulet->SpiritChange = 5;
    amulet->PreventCritical = 1;

    TVekItemItem* book = item(FireBook, "火焰之书", "阅读后可学会火焰。", 7, 400, mage);
    // The skill the book teaches; only the mage may read it.
    book->SkillID = FireSkill;
    TVekItemItem* seed = item(PowerSeed, "力量之种", "永久提升 3 点攻击力。", 8, 1000);
    seed->AttackGain = 3;
    item(OldKey, "旧钥匙", "某处门的钥匙。", 0, 0);
    TVekItemItem* stone = item(ReturnStone, "归还石", "回到最后到过的城镇。", 9, 80);
    // Reuses the return skill by its ID, so a change to that skill also changes the stone.
    stone->SkillID = ReturnSkill;
    stone->UseMessage = 1;
    TVekItemItem* whistle = item(SignalWhistle, "信号笛", "吹响后开关 1 变为 ON。", 10, 0);
    whistle->SwitchID = 1;
    whistle->UsableOnMap = 1;
    whistle->Uses = 0;
}

// ---- Classes and heroes ----

/** Parameters at level 1 and at level 99: max HP, max MP, attack, defence, spirit, agility. */
using Growth = std::array<std::pair<Integer, Integer>, parameterCount>;

Integer curveValue(const std::pair<Integer, Integer>& Range, Integer Level) {
    const double t = (Level - 1) / 98.0;
    return static_cast<Integer>(
        std::lround(Range.first + (Range.second - Range.first) * std::pow(t, 1.15)));
}

// One row describes a hero, the hero's class and the hero's battler set, so that the three stay in
// step.
struct HeroRow {
    const char* name;
    // Used three times: as the class's name, the hero's title and the battler set's name.
    const char* className;
    const char* battler;
    Growth growth;
    std::vector<std::pair<Integer, Integer>> skills; // level, skill
    // Item IDs, 0 for an empty slot; the position in the array is the equipment slot.
    std::array<Integer, 5> equipment;                // weapon, shield, armour, helmet,
                                                     // accessory
};

// Built on the first call and shared after that by fillClassesAndHeroes and fillBattlerSets. The
// order of the rows is that of the Hero enum, which the item user masks depend on.
const std::array<HeroRow, HeroCount>& heroRows() {
    static const std::array<HeroRow, HeroCount> rows = {{
        {"亚伦",
         "骑士",
         "Knight",
         {{{60, 4200}, {0, 200}, {22, 420}, {20, 380}, {8, 160}, {14, 260}}},
         {{3, PowerSlashSkill}},
         {BronzeSword, LeatherShield, LeatherArmor, LeatherCap, 0}},
        {"莉娜",
         "魔法师",
         "Mage",
         {{{40, 2600}, {30, 900}, {10, 180}, {10, 200}, {24, 480}, {14, 280}}},
         {{1, FireSkill}, {3, IceSkill}, {8, ThunderSkill}, {20, ExplosionSkill}},
         {WoodenStaff, 0, LeatherArmor, 0, 0}},
        {"凯",
         "游侠",
         "Ranger",
         {{{50, 3400}, {10, 350}, {18, 360}, {14, 280}, {12, 240}, {24, 460}}},
         {{4, DoubleShotSkill}, {6, EscapeSkill}},
         {ShortBow, 0, LeatherArmor, LeatherCap, 0}},
        {"希尔薇",
         "僧侣",
         "Cleric",
         {{{45, 3000}, {25, 800}, {12, 220}, {14, 260}, {22, 440}, {16, 300}}},
         {{1, HealSkill},
          {3, AntidoteSkill},
          {8, ReturnSkill},
          {10, HealAllSkill},
          {15, HolySkill}},
         {WoodenStaff, LeatherShield, LeatherArmor, LeatherCap, 0}},
    }};
    return rows;
}

// A template because classes and heroes are different record types that offer the same fields and
// methods. Filling both from one row gives a hero the same parameters, skills and commands as the
// class. Index counts from 0.
template <class Record>
void fillFighter(Record* Fighter, const HeroRow& Row, Integer Index) {
    for (Integer parameter = 0; parameter < parameterCount; ++parameter) {
        // Parameters count from 0 but levels from 1, as curveValue expects.
        for (Integer level = 1; level <= parameterLevels; ++level) {
            Fighter->SetParameter(parameter, level,
                                  curveValue(Row.growth[size_t(parameter)], level));
        }
    }
    // Rises by 5 per row: 25 for the knight at index 0, 40 for the cleric at index 3.
    Fighter->ExpBase = 25 + 5 * Index;
    Fighter->ExpIncrease = 30;
    Fighter->BattlerSet = Index + 1;
    for (const auto& [level, skill] : Row.skills) {
        using Entry = decltype(Fighter->Skills.GetItem(0));
        // Entry is the type GetItem returns for this record's own skill list, so the cast fits
        // both classes and heroes; decltype does not evaluate the call, so an empty list is no
        // problem.
        auto* entry = static_cast<Entry>(Fighter->Skills.AppendItem());
        entry->Level = level;
        entry->SkillID = skill;
    }
    // These are command IDs, not the kinds set in fillBattleLayout. Escape is left out of the four
    // slots.
    const Integer commands[] = {AttackCommand, SkillCommand, DefendCommand, ItemCommand};
    for (Integer slot = 0; slot < 4; ++slot) {
        Fighter->SetBattleCommand(slot, commands[slot]);
    }
}

// Gives hero h the class h. item() sets its user and class flags from the same bit, so this
// pairing has to hold for the two to agree.
void fillClassesAndHeroes() {
    VekJob->ResetCount(HeroCount);
    VekPlayer->ResetCount(HeroCount);
    for (Integer index = 0; index < HeroCount; ++index) {
        const HeroRow& row = heroRows()[size_t(index)];
        auto* job = static_cast<TVekJobItem*>(VekJob->FindID(index + 1));
        job->Name = ansiFromUtf8(row.className);
        fillFighter(job, row, index);

        auto* hero = static_cast<TVekPlayerItem*>(VekPlayer->FindID(index + 1));
        hero->Name = ansiFromUtf8(row.name);
        hero->Title = ansiFromUtf8(row.className);
        hero->CharSetName = "Heroes";
        // The character and face pictures are indexed from 0, whereas ClassID is an ID and counts
        // from 1.
        hero->CharSetIndex = index;
        hero->FaceName = "Heroes";
        hero->FaceIndex = index;
        hero->ClassID = index + 1;
        hero->UnarmedAnimation = StrikeAnimation;
        // Places the heroes on a slanting line, each 8 to the right of and 28 below the one
        // before: the knight stands at (232, 88), the cleric at (256, 172).
        hero->BattleX = 232 + 8 * index;
        hero->BattleY = 88 + 28 * index;
        fillFighter(hero, row, index);
        // A row holds five equipment entries, so equipmentSlots must not be more than 5.
        for (Integer slot = 0; slot < equipmentSlots; ++slot) {
            hero->SetEquipment(slot, row.equipment[size_t(slot)]);
        }
    }
}

// ---- Battler sets ----

void fillBattlerSets() {
    // The order here defines the strip numbers that weapon() is given, so moving a name would show
    // the wrong weapon for existing items.
    const char* weaponNames[] = {"剑", "斧", "枪", "杖", "短剑", "弓"};
    VekAnimation2->ResetCount(HeroCount);
    // Set index + 1 belongs to the hero and class of the same row, the ID that fillFighter stores
    // as BattlerSet.
    for (Integer index = 0; index < HeroCount; ++index) {
        const HeroRow& row = heroRows()[size_t(index)];
        auto* set = static_cast<TVekAnimation2Item*>(VekAnimation2->FindID(index + 1));
        set->Name = ansiFromUtf8(row.className);
        set->Speed = 14;
        // The battler picture holds the twelve named poses, one strip each, in their order.
        for (Integer pose = 0; pose < 12; ++pose) {
            // Poses, like the weapons below, are fetched and not appended, so a reset set must
            // already hold twelve of them.
            auto* entry = set->Poses.GetItem(pose);
            entry->File = row.battler;
            entry->Row = pose;
        }
        for (Integer strip = 0; strip < static_cast<Integer>(std::size(weaponNames)); ++strip) {
            auto* entry = set->Weapons.GetItem(strip);
            entry->Name = ansiFromUtf8(weaponNames[strip]);
            // All sets share one weapon picture, while the pose picture is the hero's own.
            entry->File = "Weapons";
            entry->Row = strip;
        }
    }
}

} // namespace

// The tables refer to one another by ID alone, so items can name skills and heroes can name
// battler sets that are filled later.
void FillTemplateParty() {
    fillSkills();
    fillItems();
    fillClassesAndHeroes();
    fillBattlerSets();
}
