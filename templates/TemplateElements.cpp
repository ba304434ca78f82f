// Attributes, states and battle animations of the template database.

#include "data/LD_Animation.h"
#include "data/LD_Attrib.h"
#include "data/LD_Status.h"
#include "templates/TemplateDatabase.h"
#include "templates/TemplateIds.h"
#include "vcl/core/AnsiText.h"

namespace {

using namespace templates;

// A row's position gives its attribute ID, so the rows must keep the order of the Attribute enum:
// ID 5 (Fire) reads rows[4], kind 1. The loop is bounded by AttributeCount and not by the array,
// so a new enumerator without a row would read past the end.
void fillAttributes() {
    struct Row {
        const char* name;
        Byte kind; // 0 physical, 1 magical
    };
    const Row rows[] = {
        {"剑", 0}, {"斧", 0}, {"枪", 0}, {"弓", 0}, {"火", 1}, {"冰", 1}, {"雷", 1}, {"圣", 1},
    };
    VekAttrib->ResetCount(AttributeCount);
    for (Integer id = 1; id <= AttributeCount; ++id) {
        auto* attribute = static_cast<TVekAttribItem*>(VekAttrib->FindID(id));
        const Row& row = rows[id - 1];
        attribute->Name = ansiFromUtf8(row.name);
        attribute->Kind = row.kind;
    }
}

// Looks up a record that ResetCount has already made and sets only what all states share; the
// caller sets the rest through the returned pointer, and fields nobody sets keep their defaults.
TVekStatusItem* state(Integer ID, const char* Name, Byte Persistence, Integer Priority) {
    auto* item = static_cast<TVekStatusItem*>(VekStatus->FindID(ID));
    item->Name = ansiFromUtf8(Name);
    item->Persistence = Persistence;
    item->Priority = Priority;
    return item;
}

// The order of the texts is fixed: an ally is struck, an enemy is struck, the target already has
// the state, the state goes on, the state ends.
void messages(TVekStatusItem* State, const char* Ally, const char* Enemy, const char* Already,
              const char* During, const char* Recovered) {
    State->Message1 = ansiFromUtf8(Ally);
    State->Message2 = ansiFromUtf8(Enemy);
    State->Message3 = ansiFromUtf8(Already);
    State->Message4 = ansiFromUtf8(During);
    State->Message5 = ansiFromUtf8(Recovered);
}

// Gives each state only the fields that differ from its defaults. Priorities fall from 100 for
// state 1 through paralysis 80, sleep 70, confusion 60, berserk 50 and poison 40 to 30 for blind
// and silence, so a new state needs a place in that order.
void fillStates() {
    VekStatus->ResetCount(StateCount);
    // State 1 keeps what Clear gives it: it lasts on the map, ends every action and wins.
    TVekStatusItem* down = state(Incapacitated, "战斗不能", 1, 100);
    down->Color = 5;
    messages(down, "倒下了。", "被打倒了。", "", "", "");

    // Apart from state 1, only poison has Persistence 1: it has to last on the map for the map
    // settings below to matter. Its battle damage is a percentage, its map damage a number of
    // points for a number of steps.
    TVekStatusItem* poison = state(Poison, "中毒", 1, 40);
    poison->Color = 3;
    poison->HPChange = 0;
    poison->HPBattlePercent = 5;
    poison->HPMapSteps = 1;
    poison->HPMapPoints = 1;
    messages(poison, "中毒了。", "中毒了。", "已经中毒了。", "受到了毒的伤害。", "毒解除了。");

    TVekStatusItem* blind = state(Blind, "盲目", 0, 30);
    blind->Color = 4;
    blind->HitRate = 50;
    blind->RecoveryTurns = 3;
    blind->RecoveryChance = 30;
    messages(blind, "看不见了。", "看不见了。", "已经看不见了。", "", "恢复了视力。");

    TVekStatusItem* silence = state(Silence, "沉默", 0, 30);
    silence->Color = 7;
    silence->RestrictMagical = 1;
    silence->MagicalLimit = 0;
    silence->RecoveryTurns = 3;
    silence->RecoveryChance = 30;
    messages(silence, "无法施法了。", "无法施法了。", "已经被封印了。", "", "可以施法了。");

    TVekStatusItem* confusion = state(Confusion, "混乱", 0, 60);
    confusion->Color = 8;
    confusion->Restriction = 3;
    confusion->RecoveryTurns = 2;
    confusion->RecoveryChance = 50;
    confusion->ShockRecoveryChance = 50;
    messages(confusion, "混乱了。", "混乱了。", "已经混乱了。", "正在混乱中。", "清醒过来了。");

    TVekStatusItem* sleep = state(Sleep, "睡眠", 0, 70);
    sleep->Color = 9;
    sleep->Restriction = 1;
    sleep->EvadeAll = 0;
    sleep->RecoveryTurns = 2;
    sleep->RecoveryChance = 50;
    // Set to 100 against confusion's 50; paralysis shares Restriction 1 with sleep but leaves this
    // chance at its default.
    sleep->ShockRecoveryChance = 100;
    messages(sleep, "睡着了。", "睡着了。", "已经睡着了。", "正在熟睡。", "醒过来了。");

    TVekStatusItem* paralysis = state(Paralysis, "麻痹", 0, 80);
    paralysis->Color = 10;
    paralysis->Restriction = 1;
    paralysis->RecoveryTurns = 3;
    paralysis->RecoveryChance = 25;
    messages(paralysis, "麻痹了。", "麻痹了。", "已经麻痹了。", "身体无法动弹。", "麻痹解除了。");

    TVekStatusItem* berserk = state(Berserk, "狂暴", 0, 50);
    berserk->Color = 2;
    berserk->Restriction = 2;
    berserk->ParamChange = 1;
    berserk->AffectAttack = 1;
    berserk->RecoveryTurns = 3;
    berserk->RecoveryChance = 30;
    messages(berserk, "狂暴了。", "狂暴了。", "已经狂暴了。", "", "平静下来了。");
}

/** An animation of one picture: its cells shown in turn, a sound at the start and a flash
 *  of the target at the last cell. */
struct AnimationRow {
    const char* name;
    const char* picture;
    Byte largeCells;
    // The number of different cells, not of frames; fillAnimation holds each cell for two frames.
    Integer cells;
    const char* sound;
    Byte scope; // 0 the target, 1 the screen
    Byte yPosition;
};

// Turns a row into frames and timings. With 8 cells and a hold of 2 there are 16 frames: frames 0
// and 1 show cell 0, and frames 14 and 15 show cell 7. The frames must exist before cells are
// appended to them.
void fillAnimation(TVekAnimationItem* Animation, const AnimationRow& Row) {
    constexpr Integer hold = 2;
    Animation->Name = ansiFromUtf8(Row.name);
    Animation->PictureName = Row.picture;
    Animation->LargeCells = Row.largeCells;
    Animation->Scope = Row.scope;
    Animation->YPosition = Row.yPosition;
    Animation->SetFrameCount(Row.cells * hold);
    for (Integer frame = 0; frame < Animation->FrameCount(); ++frame) {
        auto* cell = static_cast<TVekAnimationCellItem*>(
            Animation->Frames.GetItem(frame)->Cells.AppendItem());
        cell->CellIndex = frame / hold;
    }
    // Cleared first, so that the sound and the flash are the only two timings left.
    Animation->Timings.Clear();
    auto* sound = static_cast<TVekAnimationTimingItem*>(Animation->Timings.AppendItem());
    sound->Frame = 1;
    sound->Sound.Name = Row.sound;
    auto* flash = static_cast<TVekAnimationTimingItem*>(Animation->Timings.AppendItem());
    flash->Frame = Row.cells;
    flash->FlashScope = 1;
    flash->FlashStrength = 20;
    // Marks the encoded form as out of date, since the frames and timings were just changed
    // directly.
    Animation->EncodedStale = true;
}

void fillAnimations() {
    const AnimationRow rows[] = {
        {"斩击", "Slash", 0, 8, "Slash", 0, 1},     {"打击", "Strike", 0, 7, "Blow", 0, 1},
        {"火焰", "Fire", 0, 10, "Fire", 0, 1},      {"冰冻", "Ice", 0, 10, "Ice", 0, 1},
        {"雷电", "Thunder", 0, 8, "Thunder", 0, 2}, {"治疗", "Heal", 0, 10, "Heal", 0, 1},
        {"爆炸", "Explosion", 1, 10, "Fire", 0, 1}, {"圣光", "Holy", 1, 10, "Magic", 0, 1},
    };
    // The array sets the table's size and a row's position its ID, so the order must match the
    // Animation enum that skills and weapons refer to.
    VekAnimation->ResetCount(static_cast<Integer>(std::size(rows)));
    for (Integer id = 1; id <= VekAnimation->Count(); ++id) {
        fillAnimation(static_cast<TVekAnimationItem*>(VekAnimation->FindID(id)), rows[id - 1]);
    }
}

} // namespace

void FillTemplateElements() {
    fillAttributes();
    fillStates();
    fillAnimations();
}
