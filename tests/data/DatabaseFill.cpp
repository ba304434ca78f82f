/*
 * Fills the tables of the current database with predictable, non-default data, in sizes the caller
 * chooses. The functions write through the global table pointers, so a database must exist before
 * fillEveryTable is called. A fill resets its table to the wanted count, then derives the values
 * from the entry's ID, which makes two runs with the same arguments agree. References between
 * tables are computed as numbers and never looked up, so no fill reads what another has written.
 * Many fields and sub-entries are left as the reset made them, which mixes default and changed
 * values.
 */
#include "DatabaseFill.h"

#include "data/LD_Animation.h"
#include "data/LD_Attrib.h"
#include "data/LD_Battle.h"
#include "data/LD_BattleMyCharacter.h"
#include "data/LD_ChipSet.h"
#include "data/LD_CmnEvent.h"
#include "data/LD_Ground.h"
#include "data/LD_Item.h"
#include "data/LD_Job.h"
#include "data/LD_MonGroup.h"
#include "data/LD_Monster.h"
#include "data/LD_Player.h"
#include "data/LD_Skill.h"
#include "data/LD_Status.h"
#include "data/LD_Switch.h"
#include "data/LD_System.h"
#include "data/LD_Variable.h"
#include "data/LD_Vocabulary.h"
#include "vcl/core/AnsiText.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

/**
 * The length of the per-entry state, attribute, hero and terrain arrays: the table's size
 * up to 50, so a database of thousands of entries a table stays in memory.
 */
Integer arrayLength(Integer Entries) {
    // With 3000 entries the arrays get 50 elements, with 12 they get 12. Callers also use the
    // result as the number of the last element, because these arrays are addressed from 1.
    return std::min<Integer>(Entries, 50);
}

/** A name with double-byte characters, which the file keeps as they are. */
String nameOf(const char* utf8, Integer ID) {
    return ansiFromUtf8(utf8) + std::to_string(ID);
}

/** A short script: one command with text and parameters, and the closing line. */
void fillScript(TVekEventScriptList& Script, Integer Seed) {
    // Emptied first, so that filling twice doesn't append a second copy. The script then takes
    // ownership of five lines, added in running order.
    Script.Clear();
    auto line = std::make_unique<TVekEventScriptLine>();
    line->Code = 10110;
    line->Text = nameOf("你好", Seed);
    line->SetParamCount(3);
    for (Integer k = 0; k < 3; ++k) {
        // Seed 12 gives the parameters 120, 121 and 122, so a swapped or lost parameter shows up.
        line->SetParam(k, Seed * 10 + k);
    }
    Script.Add(std::move(line));
    auto branch = std::make_unique<TVekEventScriptLine>();
    branch->Code = 12010;
    branch->Indent = 0;
    branch->SetParamCount(2);
    branch->SetParam(0, 0);
    branch->SetParam(1, Seed);
    Script.Add(std::move(branch));
    auto body = std::make_unique<TVekEventScriptLine>();
    // The one line a level deeper: it stands inside the branch opened above, and the closing line
    // after it returns to the outer level.
    body->Indent = 1;
    Script.Add(std::move(body));
    auto close = std::make_unique<TVekEventScriptLine>();
    close->Code = 22011;
    Script.Add(std::move(close));
    Script.Add(std::make_unique<TVekEventScriptLine>());
}

void fillBattleAnimationSettings(TVekCBAData& Settings, Integer Seed) {
    Settings.ResetCount(2);
    for (Integer i = 0; i < Settings.Count(); ++i) {
        TVekCBADataItem* entry = Settings.GetItem(i);
        entry->AnimationKind = 1;
        // The remainders keep the values in 1 to 7 here and 1 to 12 for the pose, whatever the
        // seed: 14 gives 1 and 3.
        entry->WeaponAnimation = Seed % 7 + 1;
        entry->Movement = 2;
        entry->AttackCount = i + 1;
        entry->Pose = Seed % 12 + 1;
    }
}

// References are written as id % Entries + 1, which stays within 1 to Entries: with 10 entries,
// hero 9 refers to entry 10 and hero 10 wraps to entry 1. With no entries the loop doesn't run, so
// the remainder by zero is never evaluated.
void fillHeroes(Integer Entries) {
    VekPlayer->ResetCount(Entries);
    for (Integer i = 0; i < Entries; ++i) {
        TVekPlayerItem* hero = VekPlayer->GetItem(i);
        const Integer id = hero->ID;
        hero->Name = nameOf("勇者", id);
        hero->Title = nameOf("剑士", id);
        hero->CharSetName = "Actor" + std::to_string(id % 5);
        hero->CharSetIndex = id % 8;
        hero->InitialLevel = id % 50 + 1;
        hero->FaceName = "Face" + std::to_string(id % 3);
        hero->TwoWeapons = 1;
        for (Integer p = 0; p < 6; ++p) {
            for (Integer level = 1; level <= 99; ++level) {
                // Levels count from 1 while parameters count from 0. Hero 12 gets 2 * 100 + 50 + 3
                // = 253 for parameter 2 at level 50, so neighbouring cells of the curve differ.
                hero->SetParameter(p, level, p * 100 + level + id % 9);
            }
        }
        hero->ExpBase = 200 + id % 100;
        hero->SetEquipment(0, id % Entries + 1);
        hero->ClassID = id % Entries + 1;
        hero->BattleX = 200 + id % 40;
        hero->Skills.ResetCount(2);
        // Positions count from 0, so this is the second skill; the first keeps its reset values.
        hero->Skills.GetItem(1)->Level = 10;
        hero->Skills.GetItem(1)->SkillID = id % Entries + 1;
        // The length is set before the ranks, so that the numbers written below lie inside the
        // array. The first state and the last attribute are changed, which covers both ends.
        hero->SetStateRankCount(arrayLength(Entries));
        hero->SetStateRank(1, 4);
        hero->SetAttributeRankCount(arrayLength(Entries));
        hero->SetAttributeRank(arrayLength(Entries), 0);
        hero->SetBattleCommand(0, 1);
        hero->SetBattleCommand(1, id % 6 + 1);
    }
}

void fillClasses(Integer Entries) {
    VekJob->ResetCount(Entries);
    for (Integer i = 0; i < Entries; ++i) {
        TVekJobItem* job = VekJob->GetItem(i);
        job->Name = nameOf("职业", job->ID);
        job->AutoBattle = 1;
        // A single point of the curves is changed, unlike the heroes, whose curves are written in
        // full. Class 10 gets 321 + 3 = 324.
        job->SetParameter(2, 50, 321 + job->ID % 7);
        job->ExpIncrease = 150 + job->ID % 50;
        job->Skills.ResetCount(1);
        job->Skills.GetItem(0)->Level = 5;
        job->SetStateRankCount(arrayLength(Entries));
        job->SetStateRank(arrayLength(Entries), 0);
        // Deliberately one element long whatever the table's size, so an array shorter than its
        // table occurs too.
        job->SetAttributeRankCount(1);
        job->SetAttributeRank(1, 3);
        job->SetBattleCommand(0, 2);
    }
}

void fillSkills(Integer Entries) {
    VekSkill->ResetCount(Entries);
    for (Integer i = 0; i < Entries; ++i) {
        TVekSkillItem* skill = VekSkill->GetItem(i);
        skill->Name = nameOf("火焰", skill->ID);
        skill->Description = nameOf("对敌人造成伤害", skill->ID);
        skill->MPCost = skill->ID % 50 + 1;
        skill->Scope = 1;
        skill->BattleAnimation = skill->ID % Entries + 1;
        skill->Sound.Name = "Fire1";
        skill->Sound.Volume = 80;
        skill->BaseValue = 30 + skill->ID % 100;
        skill->UsableInBattle = 1;
        skill->SetStateCount(arrayLength(Entries));
        // The first state and the last attribute are set; with a single entry both are number 1.
        skill->SetStateFlag(1, 1);
        skill->SetAttributeCount(arrayLength(Entries));
        skill->SetAttributeFlag(arrayLength(Entries), 1);
        fillBattleAnimationSettings(skill->BattleAnimations, skill->ID);
    }
}

void fillItems(Integer Entries) {
    VekItem->ResetCount(Entries);
    for (Integer i = 0; i < Entries; ++i) {
        TVekItemItem* item = VekItem->GetItem(i);
        item->Name = nameOf("铜剑", item->ID);
        item->Description = nameOf("普通的剑", item->ID);
        item->ItemType = 1;
        // Grows with the ID without a cap: item 12 costs 120, item 5000 costs 50000.
        item->Price = item->ID * 10;
        item->AttackChange = item->ID % 30 + 1;
        item->HitRate = 95;
        item->SetUserCount(arrayLength(Entries));
        item->SetUserFlag(1, 1);
        item->SetStateCount(arrayLength(Entries));
        item->SetStateFlag(arrayLength(Entries), 1);
        item->StateChance = 20;
        fillBattleAnimationSettings(item->BattleAnimations, item->ID);
    }
}

void fillEnemies(Integer Entries) {
    VekMonster->ResetCount(Entries);
    for (Integer i = 0; i < Entries; ++i) {
        TVekMonsterItem* enemy = VekMonster->GetItem(i);
        enemy->Name = nameOf("史莱姆", enemy->ID);
        enemy->GraphicName = "Slime";
        // Wraps at 360, so the hue runs from 0 to 359 in tables of thousands of enemies.
        enemy->Hue = enemy->ID % 360;
        enemy->MaxHP = 100 + enemy->ID;
        enemy->Exp = enemy->ID * 3;
        enemy->Gold = enemy->ID * 7;
        enemy->DropItem = enemy->ID % Entries + 1;
        enemy->SetStateRankCount(arrayLength(Entries));
        enemy->SetStateRank(1, 4);
        enemy->SetAttributeRankCount(arrayLength(Entries));
        enemy->SetAttributeRank(1, 0);
        enemy->Actions.ResetCount(2);
        enemy->Actions.GetItem(1)->ActionKind = 1;
        enemy->Actions.GetItem(1)->SkillID = enemy->ID % Entries + 1;
        enemy->Actions.GetItem(1)->Priority = 30;
    }
}

void fillTroops(Integer Entries) {
    VekMonGroup->ResetCount(Entries);
    for (Integer i = 0; i < Entries; ++i) {
        TVekMonGroupItem* troop = VekMonGroup->GetItem(i);
        troop->Name = nameOf("敌群", troop->ID);
        troop->Members.ResetCount(3);
        for (Integer m = 0; m < 3; ++m) {
            TVekMonGroupMonsterItem* member = troop->Members.GetItem(m);
            // Successive enemies, wrapping at the table's end: with 10 entries, troop 9 gets
            // enemies 10, 1 and 2. With fewer than three entries an enemy repeats within the
            // troop.
            member->EnemyID = (troop->ID + m) % Entries + 1;
            member->X = 60 + m * 50;
            member->Y = 100 + m * 10;
        }
        troop->SetTerrainCount(arrayLength(Entries));
        troop->SetTerrainFlag(1, 1);
        troop->BattlePages.ResetCount(1);
        // GetItem gives the base item type here. The cast is unchecked, so the list must really
        // hold battle pages.
        auto* page = static_cast<TVekBattleEventPageItem*>(troop->BattlePages.GetItem(0));
        // Sets bits 0 and 3 and leaves the other bits clear.
        page->Trigger.SetFlags(0x0009);
        page->Trigger.TurnA = 2;
        fillScript(page->Script, troop->ID);
    }
}

void fillTerrains(Integer Entries) {
    VekGround->ResetCount(Entries);
    for (Integer i = 0; i < Entries; ++i) {
        TVekGroundItem* terrain = VekGround->GetItem(i);
        terrain->Name = nameOf("草地", terrain->ID);
        terrain->Damage = terrain->ID % 10;
        terrain->BattleBackground = "Grass";
        terrain->FootstepSound.Name = "Step";
        terrain->BackgroundKind = 1;
        terrain->BackPanorama = "Sky";
        terrain->GridTop = 100 + terrain->ID % 20;
    }
}

void fillAttributes(Integer Entries) {
    VekAttrib->ResetCount(Entries);
    for (Integer i = 0; i < Entries; ++i) {
        TVekAttribItem* attribute = VekAttrib->GetItem(i);
        attribute->Name = nameOf("火", attribute->ID);
        attribute->Kind = 1;
        attribute->RateA = 250 + attribute->ID % 50;
    }
}

void fillStates(Integer Entries) {
    VekStatus->ResetCount(Entries);
    for (Integer i = 0; i < Entries; ++i) {
        TVekStatusItem* state = VekStatus->GetItem(i);
        state->Name = nameOf("中毒", state->ID);
        state->Color = 3;
        state->Priority = 40 + state->ID % 50;
        state->HitRate = 80;
        state->Message1 = nameOf("中毒了", state->ID);
        state->HPMapSteps = 5;
    }
}

// The cell total is the product of the three arguments: 1000 animations of 10 frames with 5 cells
// make 50000 cells, so raise them with care.
void fillAnimations(Integer Entries, Integer Frames, Integer CellsPerFrame) {
    VekAnimation->ResetCount(Entries);
    for (Integer i = 0; i < Entries; ++i) {
        TVekAnimationItem* animation = VekAnimation->GetItem(i);
        animation->Name = nameOf("火焰动画", animation->ID);
        animation->PictureName = "Fire";
        animation->YPosition = 1;
        animation->Timings.ResetCount(2);
        for (Integer t = 0; t < 2; ++t) {
            TVekAnimationTimingItem* timing = animation->Timings.GetItem(t);
            // Gives frames 1 and 3, independent of the Frames argument.
            timing->Frame = t * 2 + 1;
            timing->Sound.Name = "Fire" + std::to_string(t);
            timing->FlashScope = 1;
        }
        animation->SetFrameCount(Frames);
        for (Integer f = 0; f < Frames; ++f) {
            TCatalog& cells = animation->Frames.GetItem(f)->Cells;
            cells.ResetCount(CellsPerFrame);
            for (Integer c = 0; c < CellsPerFrame; ++c) {
                auto* cell = static_cast<TVekAnimationCellItem*>(cells.GetItem(c));
                // The sum shifts the picture by one per frame, cell and animation, and the
                // remainder keeps it in 0 to 24. Animation 3, frame 4, cell 2 gives 9, placed at X
                // 0, Y 2 with zoom 90.
                cell->CellIndex = (f + c + animation->ID) % 25;
                cell->X = c * 12 - 24;
                cell->Y = f - 2;
                cell->Zoom = 80 + c * 5;
            }
        }
        // Set after the loops, which write the cells directly and not through the animation; keep
        // it behind later changes to them.
        animation->EncodedStale = true;
    }
}

void fillTileSets(Integer Entries) {
    VekChipSet->ResetCount(Entries);
    for (Integer i = 0; i < Entries; ++i) {
        TVekChipSetItem* tileSet = VekChipSet->GetItem(i);
        tileSet->Name = nameOf("世界", tileSet->ID);
        tileSet->ChipSetPicture = "World";
        // Every seventh chip is changed and those between keep their reset values. With 10
        // entries, chip 14 of tile set 3 gets terrain 17 % 10 + 1 = 8.
        for (Integer chip = 0; chip < TVekChipSetItem::LowerChipCount; chip += 7) {
            tileSet->SetTerrain(chip, (chip + tileSet->ID) % Entries + 1);
            tileSet->SetLowerFlags(chip, 0x0F);
        }
        tileSet->SetUpperFlags(5, 0x10);
        tileSet->AnimationSpeed = 1;
    }
}

// Needs nothing beyond the base item's name, so it serves both switches and variables.
void fillNames(TCatalog& Table, Integer Entries, const char* Word) {
    Table.ResetCount(Entries);
    for (Integer i = 0; i < Entries; ++i) {
        TCatalogItem* item = Table.GetItem(i);
        item->Name = nameOf(Word, item->ID);
    }
}

void fillCommonEvents(Integer Entries) {
    VekCommonEvent->ResetCount(Entries);
    for (Integer i = 0; i < Entries; ++i) {
        TVekCommonEventItem* event = VekCommonEvent->GetItem(i);
        event->Name = nameOf("公共事件", event->ID);
        event->Trigger = 3;
        event->UseSwitch = 1;
        // The event's own ID is a valid switch number, since the switch table is filled to the
        // same size.
        event->Switch = event->ID;
        fillScript(event->Script, event->ID);
    }
}

void fillBattlerSets(Integer Entries) {
    VekAnimation2->ResetCount(Entries);
    for (Integer i = 0; i < Entries; ++i) {
        TVekAnimation2Item* set = VekAnimation2->GetItem(i);
        set->Name = nameOf("战斗图", set->ID);
        set->Speed = 10 + set->ID % 10;
        // Poses and Weapons aren't sized here, so a reset entry must already have at least one
        // pose and four weapons.
        set->Poses.GetItem(0)->File = "Hero" + std::to_string(set->ID % 4);
        set->Poses.GetItem(0)->Row = 2;
        set->Weapons.GetItem(3)->File = "Sword";
    }
}

void fillVocabulary() {
    VekVocabulary->FirstStrike = ansiFromUtf8("先发制人!");
    VekVocabulary->Victory = ansiFromUtf8("胜利");
    // One element from inside the array, so a shift by one position would be noticed.
    VekVocabulary->OtherBattleText[3] = ansiFromUtf8("其他");
    VekVocabulary->CmdFight = ansiFromUtf8("战斗");
    VekVocabulary->GetShop(1)->Buy = ansiFromUtf8("买");
    VekVocabulary->GetInn(1)->Stay = ansiFromUtf8("住宿");
    VekVocabulary->NoText = ansiFromUtf8("否");
}

void fillSystem() {
    VekSystem->FormatVersion = 2003;
    VekSystem->SmallShipGraphic = "Vehicle";
    VekSystem->TitlePicture = "Title";
    VekSystem->SystemGraphic = "System";
    // The count comes first, then positions 0 to 2. The heroes are fixed as 1 to 3 and don't wrap,
    // so the hero table needs three entries for them to exist.
    VekSystem->SetPartyCount(3);
    VekSystem->SetPartyMember(0, 1);
    VekSystem->SetPartyMember(1, 2);
    VekSystem->SetPartyMember(2, 3);
    VekSystem->SetMenuCommandCount(2);
    VekSystem->SetMenuCommand(0, 1);
    VekSystem->SetMenuCommand(1, 4);
    VekSystem->TitleMusic.Name = "Title1";
    VekSystem->BattleMusic.Tempo = 110;
    VekSystem->DecisionSound.Name = "Decision1";
    VekSystem->TeleportErase = 3;
    VekSystem->FontIndex = 1;
    VekSystem->TestParty.ResetCount(2);
    // The second test member is changed and the first keeps its reset values.
    VekSystem->TestParty.GetItem(1)->Level = 20;
    VekSystem->TestParty.GetItem(1)->SetEquipment(0, 2);
    VekSystem->BattleTestTerrain = 2;
    VekSystem->ShowFrame = 1;
    VekSystem->FramePicture = "Frame1";
    VekSystem->SaveCount = 41;
}

void fillBattleLayout() {
    VekBattle->PartyLayout = 1;
    VekBattle->DefeatAction = 1;
    VekBattle->DefeatCommonEvent = 2;
    VekBattle->WindowSize = 1;
    // Five commands whatever the table size; their kinds run from 0 to 4 in list order.
    VekBattle->Commands.ResetCount(5);
    for (Integer i = 0; i < VekBattle->Commands.Count(); ++i) {
        TVekBattleCMDItem* command = VekBattle->Commands.GetItem(i);
        command->Name = nameOf("指令", command->ID);
        command->Kind = i;
    }
    VekBattle->TeleportOnDefeat = 1;
    VekBattle->TeleportMapID = 3;
}

} // namespace

// Entries sizes the catalogs, while the vocabulary, the system settings and the battle layout have
// a fixed extent and take no argument. A new table needs its fill function called here, or it
// keeps whatever it held before.
void fillEveryTable(Integer Entries, Integer AnimationFrames, Integer CellsPerFrame) {
    fillStates(Entries);
    fillAttributes(Entries);
    fillHeroes(Entries);
    fillClasses(Entries);
    fillSkills(Entries);
    fillItems(Entries);
    fillEnemies(Entries);
    fillTroops(Entries);
    fillTerrains(Entries);
    fillAnimations(Entries, AnimationFrames, CellsPerFrame);
    fillTileSets(Entries);
    fillNames(*VekSwitch, Entries, "开关");
    fillNames(*VekVariable, Entries, "变量");
    fillCommonEvents(Entries);
    fillBattlerSets(Entries);
    fillVocabulary();
    fillSystem();
    fillBattleLayout();
}
