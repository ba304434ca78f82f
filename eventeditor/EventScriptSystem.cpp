// Command texts of the system settings, battles, shops and inns.

#include "data/DataBaseUtils.h"
#include "eventeditor/CommandTextBuilder.h"

namespace {

void addChangeVehicleGraphic(CommandTextBuilder& B) {
    B.add("@> 更改交通工具图像:       "_lit);
    if (B.P(0) >= 0 && B.P(0) <= 2) {
        B.addVehicle(B.P(0));
        B.add(", ");
    }
    B.addQuoted(B.text());
    B.add(", ");
    B.addNumber(static_cast<Int64>(B.P(1)) + 1);
}

void addChangeTransition(CommandTextBuilder& B) {
    B.add("@> 更改画面转场:             "_lit);
    B.addChoice(B.P(0),
                {"转移玩家 (隐藏)"_lit, "转移玩家 (显示)"_lit, "战斗开始 (隐藏)    "_lit,
                 "战斗开始 (显示)    "_lit, "战斗结束 (隐藏)  "_lit, "战斗结束 (显示)  "_lit});
    B.add(", ");
    String name;
    if (B.P(0) % 2 == 0) {
        TEventScriptConverter::GetEraseTransitionName(B.P(1), name);
    } else if (B.P(0) % 2 == 1) {
        TEventScriptConverter::GetShowTransitionName(B.P(1), name);
    }
    B.add(name);
}

void addStartCombat(CommandTextBuilder& B) {
    B.add("@> 战斗处理:          "_lit);
    B.addChoice(B.P(6), {"一般  "_lit, "先发(敌←我"_lit, "先发(我←敌)   "_lit,
                         "夹击(敌←方)     "_lit, "夹击(我←敌) "_lit});
    if (B.P(0) == 0) {
        B.add(", ");
        B.addBracketedName(GetMonGroupName, B.P(1));
    } else if (B.P(0) == 1) {
        B.add(", ");
        B.addVariableNumber(B.P(1));
    }
    if (B.P(2) == 1) {
        B.add(", ");
        B.addQuoted(B.text());
    } else if (B.P(2) == 2) {
        B.add(", ");
        B.addBracketedName(GetGroundName, B.P(8));
    }
    if (B.P(5) == 1 && B.P(6) == 0) {
        B.add(", ");
        B.add("先发制人         "_lit);
    }
}

/** The goods of a shop that buys: P4 to the last parameter, each an item bracketed. */
void addShopItems(CommandTextBuilder& B) {
    for (Integer i = 4; i < B.paramCount(); ++i) {
        if (i > 4) {
            B.add(", ");
        }
        B.addBracketedName(GetItemName, B.P(i));
    }
}

void addCallShop(CommandTextBuilder& B) {
    B.add("@> 商店处理:        "_lit);
    if (B.P(0) == 1) {
        B.add("(仅购买)   "_lit);
    } else if (B.P(0) == 2) {
        B.add("(仅卖出)    "_lit);
    }
    if (B.P(0) < 2) {
        addShopItems(B);
    }
}

} // namespace

bool addSystemCommandText(CommandTextBuilder& B, Integer Code) {
    switch (Code) {
    case 10650:
        addChangeVehicleGraphic(B);
        break;
    case 10660:
        B.add("@> 更改系统 BGM:      "_lit);
        B.addChoice(B.P(0), {"战斗  "_lit, "战斗结束  "_lit, "Inn", "小船"_lit, "大船"_lit,
                             "飞船   "_lit, "游戏结束 "_lit});
        B.add(", ");
        B.addQuoted(B.text());
        break;
    case 10670:
        B.add("@> 更改系统 SE:      "_lit);
        B.addChoice(B.P(0),
                    {"光标  "_lit, "确定  "_lit, "取消  "_lit, "蜂鸣  "_lit, "战斗开始    "_lit,
                     "逃跑  "_lit, "敌方攻击    "_lit, "敌方受伤    "_lit, "Ally Damage",
                     "闪避   "_lit, "打倒敌方      "_lit, "使用道具"_lit});
        B.add(", ");
        B.addQuoted(B.text());
        break;
    case 10680:
        B.add("@> 更改系统图像:          "_lit);
        B.addQuoted(B.text());
        break;
    case 10690:
        addChangeTransition(B);
        break;
    case 11820:
        B.add("@> 更改传送权限:         "_lit);
        B.addPermission(B.P(0));
        break;
    case 11840:
        B.add("@> 更改逃脱权限:         "_lit);
        B.addPermission(B.P(0));
        break;
    case 11930:
        B.add("@> 更改存档权限:       "_lit);
        B.addPermission(B.P(0));
        break;
    case 11960:
        B.add("@> 更改选单权限:       "_lit);
        B.addPermission(B.P(0));
        break;
    case 11910:
        B.add("@> 打开存档画面  "_lit);
        break;
    case 11950:
        B.add("@> 打开选单画面    "_lit);
        break;
    case 10710:
        addStartCombat(B);
        break;
    case 20710:
        B.add(" : 胜利时"_lit);
        break;
    case 20711:
        B.add(" : 逃跑时    "_lit);
        break;
    case 20712:
        B.add(" : 败北时     "_lit);
        break;
    case 20713:
    case 20722:
    case 20732:
        B.add(" : 分歧结束  "_lit);
        break;
    case 10720:
        addCallShop(B);
        break;
    case 20720:
        B.add(" : 已交易     "_lit);
        break;
    case 20721:
        B.add(" : 尚未交易      "_lit);
        break;
    case 10730:
        B.add("@> 旅馆处理:       "_lit);
        B.add("花费金额: "_lit);
        B.addNumber(B.P(1));
        break;
    case 20730:
        B.add(" : 入住"_lit);
        break;
    case 20731:
        B.add(" : 离开 "_lit);
        break;
    default:
        return false;
    }
    return true;
}
