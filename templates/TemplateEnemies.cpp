// Enemies, troops and the battle layout of the template database.

#include "data/LD_Battle.h"
#include "data/LD_MonGroup.h"
#include "data/LD_Monster.h"
#include "templates/TemplateDatabase.h"
#include "templates/TemplateIds.h"
#include "vcl/core/AnsiText.h"

#include <utility>
#include <vector>

namespace {

using namespace templates;

// These IDs are the row positions in fillEnemies plus one. The troops and the dragon's extra
// action find enemies by them, so a new enemy goes into both places at the same position.
enum Enemy { Slime = 1, Bat, Goblin, Wolf, Skeleton, Dragon };

// Attribute and state ranks run from A (0, most damage, always takes hold) to E (4).
constexpr Integer rankA = 0;
constexpr Integer rankB = 1;
constexpr Integer rankE = 4;

struct EnemyRow {
    const char* name;
    const char* graphic;
    Integer hp, mp, attack, defense, spirit, agility;
    // dropItem is an Item ID; those start at 1, so the 0 of the bat and the wolf names no item.
    Integer exp, gold, dropItem, dropRate;
    Byte flying;
    // Both lists hold exceptions only; an attribute or state not listed keeps the rank it has once
    // the rank count is set.
    std::vector<std::pair<Integer, Integer>> attributeRanks; // attribute, rank
    std::vector<std::pair<Integer, Integer>> stateRanks;     // state, rank
};

// Row id - 1 fills enemy id, so ID 3 takes rows[2], the goblin. The array's size also sets the
// size of the table.
void fillEnemies() {
    const EnemyRow rows[] = {
        {"史莱姆", "Slime", 30, 0, 10, 6, 5, 6, 3, 5, Herb, 30, 0, {{Fire, rankB}}, {}},
        {"蝙蝠", "Bat", 22, 0, 9, 4, 4, 18, 4, 4, 0, 100, 1, {{Bow, rankA}}, {}},
        {"哥布林", "Goblin", 45, 0, 14, 9, 6, 10, 7, 12, Antidote, 20, 0, {}, {}},
        {"野狼", "Wolf", 40, 0, 16, 7, 5, 20, 8, 6, 0, 100, 0, {{Fire, rankB}}, {}},
        {"骷髅",
         "Skeleton",
         70,
         0,
         20,
         14,
         10,
         9,
         15,
         20,
         MagicWater,
         10,
         0,
         {{Holy, rankA}, {Fire, rankB}},
         {{Poison, rankE}, {Sleep, rankE}}},
        {"飞龙",
         "Dragon",
         600,
         100,
         45,
         30,
         35,
         25,
         200,
         300,
         Amulet,
         100,
         1,
         {{Ice, rankB}, {Fire, rankE}},
         {{Poison, rankE}, {Sleep, rankE}, {Confusion, rankE}}},
    };
    VekMonster->ResetCount(static_cast<Integer>(std::size(rows)));
    for (Integer id = 1; id <= VekMonster->Count(); ++id) {
        const EnemyRow& row = rows[id - 1];
        auto* enemy = static_cast<TVekMonsterItem*>(VekMonster->FindID(id));
        enemy->Name = ansiFromUtf8(row.name);
        enemy->GraphicName = row.graphic;
        enemy->MaxHP = row.hp;
        enemy->MaxMP = row.mp;
        enemy->Attack = row.attack;
        enemy->Defense = row.defense;
        enemy->Spirit = row.spirit;
        enemy->Agility = row.agility;
        enemy->Exp = row.exp;
        enemy->Gold = row.gold;
        enemy->DropItem = row.dropItem;
        enemy->DropRate = row.dropRate;
        enemy->Flying = row.flying;
        // The count comes before the ranks, so that there is a slot for each ID written: the slime
        // gets slots for all 8 attributes, then only Fire (5) changes to rank B.
        enemy->SetAttributeRankCount(AttributeCount);
        for (const auto& [attribute, rank] : row.attributeRanks) {
            enemy->SetAttributeRank(attribute, rank);
        }
        enemy->SetStateRankCount(StateCount);
        for (const auto& [state, rank] : row.stateRanks) {
            enemy->SetStateRank(state, rank);
        }
    }
    // The dragon breathes fire between its attacks.
    auto* dragon = static_cast<TVekMonsterItem*>(VekMonster->FindID(Dragon));
    // Appended rather than written over an existing entry, so the actions the record already has
    // stay beside the new one. SkillID refers to the skill table by number only, so this works
    // whichever of the two tables is filled first.
    auto* breath = static_cast<TVekMonsterActItem*>(dragon->Actions.AppendItem());
    breath->ActionKind = 1;
    breath->SkillID = FireSkill;
    breath->Priority = 40;
}

struct TroopMember {
    Integer enemy;
    Integer x;
    Integer y;
};

struct TroopRow {
    const char* name;
    std::vector<TroopMember> members; // placed on the 320 x 240 battle screen
};

// Members are appended, not addressed by ID, so each troop has to start empty after ResetCount;
// troop 2 then ends up with three bat entries at their own positions. The enemy field holds an ID
// from the Enemy enum.
void fillTroops() {
    const TroopRow rows[] = {
        {"史莱姆×2", {{Slime, 92, 116}, {Slime, 148, 136}}},
        {"蝙蝠×3", {{Bat, 76, 92}, {Bat, 132, 116}, {Bat, 76, 148}}},
        {"哥布林、野狼", {{Goblin, 84, 108}, {Wolf, 144, 140}}},
        {"骷髅×2", {{Skeleton, 88, 104}, {Skeleton, 140, 144}}},
        {"飞龙", {{Dragon, 108, 120}}},
    };
    VekMonGroup->ResetCount(static_cast<Integer>(std::size(rows)));
    for (Integer id = 1; id <= VekMonGroup->Count(); ++id) {
        const TroopRow& row = rows[id - 1];
        auto* troop = static_cast<TVekMonGroupItem*>(VekMonGroup->FindID(id));
        troop->Name = ansiFromUtf8(row.name);
        for (const TroopMember& member : row.members) {
            auto* entry = static_cast<TVekMonGroupMonsterItem*>(troop->Members.AppendItem());
            entry->EnemyID = member.enemy;
            entry->X = member.x;
            entry->Y = member.y;
        }
    }
}

// A command's ID and its kind are different numbers. The ID is the row's position plus one and
// must match the BattleCommand enum, because the heroes and classes store IDs; the kind says what
// the command does. Attack is ID 1 with kind 0 and skill is ID 2 with kind 1, while from defend on
// the two agree, since kind 2 is not used.
void fillBattleLayout() {
    struct CommandRow {
        const char* name;
        Integer kind; // 0 attack, 1 skill, 3 defend, 4 item, 5 escape
    };
    const CommandRow rows[] = {
        {"攻击", 0}, {"技能", 1}, {"防御", 3}, {"道具", 4}, {"逃跑", 5},
    };
    VekBattle->Commands.ResetCount(static_cast<Integer>(std::size(rows)));
    for (Integer id = 1; id <= VekBattle->Commands.Count(); ++id) {
        auto* command = static_cast<TVekBattleCMDItem*>(VekBattle->Commands.FindID(id));
        command->Name = ansiFromUtf8(rows[id - 1].name);
        command->Kind = rows[id - 1].kind;
    }
}

} // namespace

void FillTemplateEnemies() {
    fillEnemies();
    fillTroops();
    fillBattleLayout();
}
