// The system record, the vocabulary, switches and variables of the template database.

#include "data/DataBaseObj.h"
#include "data/LD_Switch.h"
#include "data/LD_System.h"
#include "data/LD_Variable.h"
#include "data/LD_Vocabulary.h"
#include "templates/TemplateDatabase.h"
#include "templates/TemplateIds.h"
#include "vcl/core/AnsiText.h"

namespace {

using namespace templates;

// Fills the template's system record and vocabulary and sizes its switch and variable lists.
// FillTemplateSystem is the one way in: it runs the two fill functions, which write straight into
// the shared objects behind VekSystem and VekVocabulary, and then resets the two lists to fixed
// counts. Those objects have to exist before the call, because no pointer is tested. Pictures,
// music and sounds are given by bare name, without folder or extension, while the Chinese texts go
// through ansiFromUtf8 on their way in.
constexpr Integer switchCount = 20;
constexpr Integer variableCount = 20;

// Only the name is written; whatever else the setting holds keeps the value it had before.
void music(TVekMusic& Setting, const char* Name) {
    Setting.Name = Name;
}

void sound(TVekSound& Setting, const char* Name) {
    Setting.Name = Name;
}

void fillSystem() {
    TVekSystem& system = *VekSystem;
    system.FormatVersion = CurrentFormatVersion;
    // The three vehicles share one character set and are told apart by their index in it: 0, 1 and
    // 2.
    system.SmallShipGraphic = "Vehicles";
    system.SmallShipIndex = 0;
    system.BigShipGraphic = "Vehicles";
    system.BigShipIndex = 1;
    system.AirshipGraphic = "Vehicles";
    system.AirshipIndex = 2;
    system.TitlePicture = "Title";
    system.GameOverPicture = "GameOver";
    system.SystemGraphic = "BlueWindow";
    system.BattleSystemGraphic = "BattleSystem";
    system.FramePicture = "WoodFrame";
    system.TroopBackdrop = "Grassland";

    // Both counts are set before the loop below writes the slots. That loop runs to 4 for party
    // and menu alike, so a change to HeroCount has to be carried over to it.
    system.SetPartyCount(HeroCount);
    system.SetMenuCommandCount(4);
    // Item, skill, equipment, save.
    for (Integer index = 0; index < 4; ++index) {
        // Slots count from 0 but the values from 1: slot 0 gets hero 1 and command 1, slot 3 gets
        // hero 4 and command 4.
        system.SetPartyMember(index, index + 1);
        system.SetMenuCommand(index, index + 1);
    }

    music(system.TitleMusic, "Title");
    music(system.BattleMusic, "Battle");
    music(system.BattleEndMusic, "Victory");
    music(system.InnMusic, "Inn");
    music(system.SmallShipMusic, "Ship");
    music(system.BigShipMusic, "Ship");
    music(system.AirshipMusic, "Airship");
    music(system.GameOverMusic, "GameOver");
    sound(system.CursorSound, "Cursor");
    sound(system.DecisionSound, "Decision");
    sound(system.CancelSound, "Cancel");
    sound(system.BuzzerSound, "Buzzer");
    sound(system.BattleStartSound, "BattleStart");
    sound(system.EscapeSound, "Escape");
    sound(system.EnemyAttackSound, "EnemyAttack");
    sound(system.EnemyDamageSound, "EnemyDamage");
    sound(system.AllyDamageSound, "AllyDamage");
    sound(system.EvasionSound, "Evasion");
    sound(system.EnemyDefeatedSound, "EnemyDefeat");
    sound(system.ItemSound, "ItemUse");

    // The battle test fights with the whole party at level 5 in its starting equipment.
    system.TestParty.ResetCount(HeroCount);
    // Records are looked up by ID, which starts at 1, so the loop runs from 1 up to and including
    // HeroCount. The reset above must come first, as the result of FindID is used without a null
    // test.
    for (Integer hero = 1; hero <= HeroCount; ++hero) {
        auto* member = static_cast<TVekTestPlayerItem*>(system.TestParty.FindID(hero));
        member->HeroID = hero;
        member->Level = 5;
    }
    // A terrain ID, the same one the template's tile sets give to their grass tiles.
    system.BattleTestTerrain = Grassland;
}

// The four lines in which the three shops differ; fillVocabulary writes the rest alike for each
// shop. The pointers refer to UTF-8 literals, which are converted only when they are copied into
// the vocabulary.
struct ShopTexts {
    const char* firstGreeting;
    const char* laterGreeting;
    const char* bought;
    const char* sold;
};

void fillVocabulary() {
    TVekVocabulary& v = *VekVocabulary;
    v.FirstStrike = ansiFromUtf8("先发制人！");
    v.EscapeFailed = ansiFromUtf8("逃跑失败！");
    v.Victory = ansiFromUtf8("战斗胜利！");
    v.Defeat = ansiFromUtf8("全军覆没……");
    v.ExpGained = ansiFromUtf8("点经验值。");
    // The gold message is kept as two pieces, the text before the amount and the text after it.
    v.GoldGainedBefore = ansiFromUtf8("获得了");
    v.GoldGainedAfter = ansiFromUtf8("。");
    v.ItemGained = ansiFromUtf8("得到了");
    v.LevelUp = ansiFromUtf8("等级提升了！");
    v.SkillLearned = ansiFromUtf8("学会了");
    v.BattleStart = ansiFromUtf8("出现了！");
    v.Miss = ansiFromUtf8("没有命中！");
    v.Possessed = ansiFromUtf8("持有数");
    v.Equipped = ansiFromUtf8("装备中");
    v.CurrencyUnit = ansiFromUtf8("金");
    v.CmdFight = ansiFromUtf8("战斗");
    v.CmdAutoBattle = ansiFromUtf8("自动");
    v.CmdEscape = ansiFromUtf8("逃跑");
    v.CmdItem = ansiFromUtf8("道具");
    v.CmdSkill = ansiFromUtf8("技能");
    v.CmdEquipment = ansiFromUtf8("装备");
    v.CmdSave = ansiFromUtf8("存档");
    v.CmdQuit = ansiFromUtf8("结束游戏");
    v.NewGame = ansiFromUtf8("开始游戏");
    v.ContinueGame = ansiFromUtf8("继续游戏");
    v.Shutdown = ansiFromUtf8("结束游戏");
    v.CmdStatus = ansiFromUtf8("状态");
    v.CmdRow = ansiFromUtf8("队列");
    v.CmdOrder = ansiFromUtf8("顺序");
    v.WaitOn = ansiFromUtf8("等待 开");
    v.WaitOff = ansiFromUtf8("等待 关");
    v.Level = ansiFromUtf8("等级");
    v.HP = ansiFromUtf8("体力");
    v.MP = ansiFromUtf8("魔力");
    v.NormalStatus = ansiFromUtf8("正常");
    v.ExpShort = ansiFromUtf8("经");
    v.LevelShort = ansiFromUtf8("级");
    // Plain ASCII reads the same in UTF-8 and in the ANSI code page, so these two need no
    // conversion.
    v.HPShort = "HP";
    v.MPShort = "MP";
    v.MPCost = ansiFromUtf8("消耗魔力");
    v.Attack = ansiFromUtf8("攻击力");
    v.Defense = ansiFromUtf8("防御力");
    v.Spirit = ansiFromUtf8("精神力");
    v.Agility = ansiFromUtf8("敏捷");
    v.Weapon = ansiFromUtf8("武器");
    v.Shield = ansiFromUtf8("盾牌");
    v.Armor = ansiFromUtf8("铠甲");
    v.Helmet = ansiFromUtf8("头盔");
    v.Accessory = ansiFromUtf8("饰品");
    v.SaveSelect = ansiFromUtf8("要存档到哪个位置？");
    v.LoadSelect = ansiFromUtf8("要读取哪个存档？");
    v.FileLabel = ansiFromUtf8("存档");
    v.QuitConfirm = ansiFromUtf8("要结束游戏吗？");
    v.YesText = ansiFromUtf8("是");
    v.NoText = ansiFromUtf8("否");

    const ShopTexts shops[3] = {
        {"欢迎光临！", "还需要什么吗？", "谢谢惠顾！", "谢谢！"},
        {"这里是武器与防具店。", "还要看看别的吗？", "好眼光！", "成交！"},
        {"欢迎来到道具店。", "还需要别的吗？", "请慢走！", "谢谢！"},
    };
    for (Integer set = 0; set < 3; ++set) {
        TVekVocabularyShop& shop = *v.GetShop(set);
        shop.FirstGreeting = ansiFromUtf8(shops[set].firstGreeting);
        shop.LaterGreeting = ansiFromUtf8(shops[set].laterGreeting);
        shop.Buy = ansiFromUtf8("购买");
        shop.Sell = ansiFromUtf8("出售");
        shop.Leave = ansiFromUtf8("离开");
        shop.ChooseBuyItem = ansiFromUtf8("要买什么？");
        shop.ChooseBuyCount = ansiFromUtf8("要买几个？");
        shop.Bought = ansiFromUtf8(shops[set].bought);
        shop.ChooseSellItem = ansiFromUtf8("要卖什么？");
        shop.ChooseSellCount = ansiFromUtf8("要卖几个？");
        shop.Sold = ansiFromUtf8(shops[set].sold);
    }
    for (Integer set = 0; set < 2; ++set) {
        TVekVocabularyInn& inn = *v.GetInn(set);
        // The question is stored in three pieces with the price between the first and the second:
        // "欢迎光临。住宿一晚要", the price, "金", "，要住宿吗？". The third piece therefore starts with a comma.
        inn.StayQuestion1 =
            ansiFromUtf8(set == 0 ? "欢迎光临。住宿一晚要" : "旅途辛苦了。休息一晚要");
        // Written out here apart from CurrencyUnit, so renaming the currency means changing both.
        inn.StayQuestion2 = ansiFromUtf8("金");
        inn.StayQuestion3 = ansiFromUtf8("，要住宿吗？");
        inn.Stay = ansiFromUtf8("住宿");
        inn.Cancel = ansiFromUtf8("不了");
    }
}

} // namespace

// The four steps write to different objects and none reads what another wrote. The switches and
// variables get their number of records here, but no names.
void FillTemplateSystem() {
    fillSystem();
    fillVocabulary();
    VekSwitch->ResetCount(switchCount);
    VekVariable->ResetCount(variableCount);
}
