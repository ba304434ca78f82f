// Command texts of the system settings, battles, shops and inns.

#include "data/DataBaseUtils.h"
#include "eventeditor/CommandTextBuilder.h"

namespace {

// Only P0 from 0 to 2 names a vehicle. With another value the name and its comma are left out, but
// the quoted text and the number still follow.
void addChangeVehicleGraphic(CommandTextBuilder& B) {
    B.add("@> 更改交通工具图像:       "_ansi);
    if (B.P(0) >= 0 && B.P(0) <= 2) {
        B.addVehicle(B.P(0));
        B.add(", ");
    }
    B.addQuoted(B.text());
    B.add(", ");
    // P1 counts from zero and is shown counting from one, so 0 reads as 1. It is widened to Int64
    // before the addition so that the largest Integer does not overflow.
    B.addNumber(static_cast<Int64>(B.P(1)) + 1);
}

void addChangeTransition(CommandTextBuilder& B) {
    B.add("@> 更改画面转场:             "_ansi);
    B.addChoice(B.P(0),
                {"转移玩家 (隐藏)"_ansi, "转移玩家 (显示)"_ansi, "战斗开始 (隐藏)    "_ansi,
                 "战斗开始 (显示)    "_ansi, "战斗结束 (隐藏)  "_ansi, "战斗结束 (显示)  "_ansi});
    B.add(", ");
    String name;
    // Even values are the hiding half of a pair and odd ones the showing half, so 0, 2 and 4 look
    // P1 up among the erase transitions and 1, 3 and 5 among the show transitions. A negative odd
    // value leaves remainder -1 and matches neither test, so the name stays empty.
    if (B.P(0) % 2 == 0) {
        TEventScriptConverter::GetEraseTransitionName(B.P(1), name);
    } else if (B.P(0) % 2 == 1) {
        TEventScriptConverter::GetShowTransitionName(B.P(1), name);
    }
    B.add(name);
}

void addStartCombat(CommandTextBuilder& B) {
    B.add("@> 战斗处理:          "_ansi);
    B.addChoice(B.P(6), {"一般  "_ansi, "先发(敌←我"_ansi, "先发(我←敌)   "_ansi,
                         "夹击(敌←方)     "_ansi, "夹击(我←敌) "_ansi});
    // P0 decides how P1 is read: 0 makes it a monster group shown by name, 1 the number of a
    // variable. Another value adds neither text nor comma.
    if (B.P(0) == 0) {
        B.add(", ");
        B.addBracketedName(GetMonGroupName, B.P(1));
    } else if (B.P(0) == 1) {
        B.add(", ");
        B.addVariableNumber(B.P(1));
    }
    // The battle background is optional: 1 shows the command's own text, 2 the ground named by P8,
    // and another value nothing.
    if (B.P(2) == 1) {
        B.add(", ");
        B.addQuoted(B.text());
    } else if (B.P(2) == 2) {
        B.add(", ");
        B.addBracketedName(GetGroundName, B.P(8));
    }
    // The first strike note needs P6 to be 0 as well, so P5 = 1 with P6 = 2 adds nothing.
    if (B.P(5) == 1 && B.P(6) == 0) {
        B.add(", ");
        B.add("先发制人         "_ansi);
    }
}

/** The goods of a shop that buys: P4 to the last parameter, each an item bracketed. */
void addShopItems(CommandTextBuilder& B) {
    // With six parameters this lists P4 and P5 with one comma between them; with four or fewer it
    // adds nothing.
    for (Integer i = 4; i < B.paramCount(); ++i) {
        if (i > 4) {
            B.add(", ");
        }
        B.addBracketedName(GetItemName, B.P(i));
    }
}

void addCallShop(CommandTextBuilder& B) {
    B.add("@> 商店处理:        "_ansi);
    if (B.P(0) == 1) {
        B.add("(仅购买)   "_ansi);
    } else if (B.P(0) == 2) {
        B.add("(仅卖出)    "_ansi);
    }
    // P0 = 2 ends after its label, while 0 and 1 go on to list the goods; 0 does so without a
    // label.
    if (B.P(0) < 2) {
        addShopItems(B);
    }
}

} // namespace

// Appends the text for Code and answers true. For a code it does not know it answers false and
// leaves B untouched.
bool addSystemCommandText(CommandTextBuilder& B, Integer Code) {
    switch (Code) {
    case 10650:
        addChangeVehicleGraphic(B);
        break;
    case 10660:
        B.add("@> 更改系统 BGM:      "_ansi);
        B.addChoice(B.P(0), {"战斗  "_ansi, "战斗结束  "_ansi, "Inn", "小船"_ansi, "大船"_ansi,
                             "飞船   "_ansi, "游戏结束 "_ansi});
        B.add(", ");
        B.addQuoted(B.text());
        break;
    case 10670:
        B.add("@> 更改系统 SE:      "_ansi);
        B.addChoice(B.P(0),
                    {"光标  "_ansi, "确定  "_ansi, "取消  "_ansi, "蜂鸣  "_ansi, "战斗开始    "_ansi,
                     "逃跑  "_ansi, "敌方攻击    "_ansi, "敌方受伤    "_ansi, "Ally Damage",
                     "闪避   "_ansi, "打倒敌方      "_ansi, "使用道具"_ansi});
        B.add(", ");
        B.addQuoted(B.text());
        break;
    case 10680:
        B.add("@> 更改系统图像:          "_ansi);
        B.addQuoted(B.text());
        break;
    case 10690:
        addChangeTransition(B);
        break;
    case 11820:
        B.add("@> 更改传送权限:         "_ansi);
        B.addPermission(B.P(0));
        break;
    case 11840:
        B.add("@> 更改逃脱权限:         "_ansi);
        B.addPermission(B.P(0));
        break;
    case 11930:
        B.add("@> 更改存档权限:       "_ansi);
        B.addPermission(B.P(0));
        break;
    case 11960:
        B.add("@> 更改选单权限:       "_ansi);
        B.addPermission(B.P(0));
        break;
    case 11910:
        B.add("@> 打开存档画面  "_ansi);
        break;
    case 11950:
        B.add("@> 打开选单画面    "_ansi);
        break;
    case 10710:
        addStartCombat(B);
        break;
    // The branch lines inside a battle, shop or inn command start with a colon instead of the "@>"
    // mark and read no parameters.
    case 20710:
        B.add(" : 胜利时"_ansi);
        break;
    case 20711:
        B.add(" : 逃跑时    "_ansi);
        break;
    case 20712:
        B.add(" : 败北时     "_ansi);
        break;
    // The ends of the battle, shop and inn branches share one text.
    case 20713:
    case 20722:
    case 20732:
        B.add(" : 分歧结束  "_ansi);
        break;
    case 10720:
        addCallShop(B);
        break;
    case 20720:
        B.add(" : 已交易     "_ansi);
        break;
    case 20721:
        B.add(" : 尚未交易      "_ansi);
        break;
    case 10730:
        B.add("@> 旅馆处理:       "_ansi);
        B.add("花费金额: "_ansi);
        // Only the price in P1 is shown; the command's other parameters do not appear in the text.
        B.addNumber(B.P(1));
        break;
    case 20730:
        B.add(" : 入住"_ansi);
        break;
    case 20731:
        B.add(" : 离开 "_ansi);
        break;
    default:
        return false;
    }
    return true;
}
