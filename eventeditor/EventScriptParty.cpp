// Command texts of the party and its heroes.

#include "data/DataBaseUtils.h"
#include "eventeditor/CommandTextBuilder.h"

namespace {

/** The hero target of P0, P1, ", ", the sign of P2 and the operand of P3, P4. */
void addHeroChange(CommandTextBuilder& B, const String& Label) {
    // Serves experience, level, HP and MP, whose parameters are laid out alike. The ability
    // command 10430 cannot use it, because its P3 names the ability and moves the operand on to P4
    // and P5.
    B.add(Label);
    B.addHeroTarget(B.P(0), B.P(1));
    B.add(", ");
    B.addSign(B.P(2));
    B.add(" ");
    B.addOperand(B.P(3), B.P(4));
}

/** The item, skill or hero of ID, bracketed, or the variable that numbers it, by Kind. */
void addEntryOrVariable(CommandTextBuilder& B, Integer Kind, TNameGetter Getter, Integer ID) {
    // Kind must be checked before ID is looked up: with Kind 1 and ID 5 the line means variable 5,
    // not the fifth item. Any other Kind adds nothing and leaves the caller's text around the gap.
    if (Kind == 0) {
        B.addBracketedName(Getter, ID);
    } else if (Kind == 1) {
        B.addVariableNumber(ID);
    }
}

// P2 changes the meaning of P3. When equipping (0), P3 tells whether P4 is an item or a variable.
// When removing (1), P3 is the slot and P4 is not read, so P2 = 1 with P3 = 5 shows "卸下" and "全",
// that is, all slots.
void addChangeEquipment(CommandTextBuilder& B) {
    B.add("@> 更改装备:         "_ansi);
    B.addHeroTarget(B.P(0), B.P(1));
    B.add(", ");
    B.addChoice(B.P(2), {"装备 "_ansi, "卸下   "_ansi});
    B.add(" ");
    if (B.P(2) == 0) {
        addEntryOrVariable(B, B.P(3), GetItemName, B.P(4));
    } else if (B.P(2) == 1) {
        B.addChoice(B.P(3), {"武器  "_ansi, "盾牌  "_ansi, "铠甲"_ansi, "头盔"_ansi, "饰品     "_ansi,
                             "全 "_ansi});
    }
}

/** The hero of P0 bracketed, ", " and the line's text quoted. */
void addHeroAndText(CommandTextBuilder& B, const String& Label) {
    // Common to name, title, sprite and portrait. The last two add a picture index from P1 after
    // the call, so nothing may be appended behind the quoted text here.
    B.add(Label);
    B.addBracketedName(GetPlayerName, B.P(0));
    B.add(", ");
    B.addQuoted(B.text());
}

// The hero is P1, not P0 as in most of the hero commands that take a single hero. P2 is the new
// class, and P3, P4 and P5 say what happens to level, skills and abilities. Those three are shown
// for every class, including none.
void addChangeClass(CommandTextBuilder& B) {
    B.add("@> 更改角色职业:       "_ansi);
    B.addBracketedName(GetPlayerName, B.P(1));
    B.add(", ");
    // Class 0 means no class, so it gets a fixed word instead of a name lookup, and the joining
    // "并且" is left out with it.
    if (B.P(2) == 0) {
        B.add("无          "_ansi);
    } else {
        B.addBracketedName(GetJobName, B.P(2));
        B.add(" 并且 "_ansi);
    }
    B.addChoice(B.P(3), {"等级: 未指定 "_ansi, "等级: 初始化   "_ansi});
    B.addChoice(B.P(4),
                {" 技能: 未指定"_ansi, " 技能: 依等级习得      "_ansi, " 技能: 习得...   "_ansi});
    B.addChoice(B.P(5), {" 状态: 默认    "_ansi, " 状态: 减半   "_ansi, " 状态: 初始化       "_ansi,
                         " 状态: 按等级   "_ansi});
}

void addChangeBattleCommands(CommandTextBuilder& B) {
    B.add("@> 更改战斗指令:           "_ansi);
    B.addBracketedName(GetPlayerName, B.P(1));
    B.add(", ");
    // The order here is "-" for 0 and "+" for 1, the reverse of the party member command 10330, so
    // the two lists cannot be merged.
    B.addChoice(B.P(3), {"-", "+"});
    B.add(" ");
    // A command ID below 1 stands for all commands, so 0 and negative values never reach the name
    // lookup.
    if (B.P(2) < 1) {
        B.add("全 "_ansi);
    } else {
        B.addBracketedName(GetBattleCMDName, B.P(2));
    }
}

} // namespace

// Returns false with B untouched when the code is not a party command. Most cases differ in which
// parameter holds the sign and where the operand starts, so check those positions before moving a
// case to one of the shared helpers.
bool addPartyCommandText(CommandTextBuilder& B, Integer Code) {
    switch (Code) {
    case 10310:
        B.add("@> 更改金钱:    "_ansi);
        B.addSign(B.P(0));
        B.add(" ");
        B.addOperand(B.P(1), B.P(2));
        break;
    case 10320:
        B.add("@> 更改道具:     "_ansi);
        // The item is printed before the sign although the sign is P0. P1 and P2 give the item, P3
        // and P4 the amount.
        addEntryOrVariable(B, B.P(1), GetItemName, B.P(2));
        B.add(", ");
        B.addSign(B.P(0));
        B.add(" ");
        B.addOperand(B.P(3), B.P(4));
        break;
    case 10330:
        B.add("@> 更改队伍成员:        "_ansi);
        B.addChoice(B.P(0), {"+  ", "-     "});
        B.add(" ");
        addEntryOrVariable(B, B.P(1), GetPlayerName, B.P(2));
        break;
    case 10410:
        addHeroChange(B, "@> 更改经验值: "_ansi);
        break;
    case 10420:
        addHeroChange(B, "@> 更改等级:     "_ansi);
        break;
    case 10430:
        B.add("@> 更改能力值:        "_ansi);
        B.addHeroTarget(B.P(0), B.P(1));
        B.add(", ");
        // P3 is the ability here, which is why the operand starts one place later than in
        // addHeroChange.
        B.addChoice(B.P(3), {"MHP", "MMP", "ATK", "DEF", "MND", "AGI"});
        B.add(" ");
        B.addSign(B.P(2));
        B.add(" ");
        B.addOperand(B.P(4), B.P(5));
        break;
    case 10440:
        B.add("@> 更改技能:      "_ansi);
        B.addHeroTarget(B.P(0), B.P(1));
        B.add(", ");
        B.addSign(B.P(2));
        B.add(" ");
        addEntryOrVariable(B, B.P(3), GetSkillName, B.P(4));
        break;
    case 10450:
        addChangeEquipment(B);
        break;
    case 10460:
        addHeroChange(B, "@> 更改 HP:   "_ansi);
        break;
    case 10470:
        addHeroChange(B, "@> 更改 MP:   "_ansi);
        break;
    case 10480:
        B.add("@> 更改状态:     "_ansi);
        B.addHeroTarget(B.P(0), B.P(1));
        // For a P2 other than 0 and 1 the separator and the sign are both left out, and the status
        // follows the target at once.
        if (B.P(2) == 0 || B.P(2) == 1) {
            B.add(", ");
            B.addSign(B.P(2));
            B.add(" ");
        }
        B.addBracketedName(GetStatusName, B.P(3));
        break;
    case 10490:
        B.add("@> 全体恢复:    "_ansi);
        B.addHeroTarget(B.P(0), B.P(1));
        break;
    case 10500:
        B.add("@> 伤害处理:          "_ansi);
        B.addHeroTarget(B.P(0), B.P(1));
        B.addFormat(", 敌人的攻击 = %d "_ansi, {B.P(2)});
        break;
    case 10610:
        addHeroAndText(B, "@> 更改角色名字:      "_ansi);
        break;
    case 10620:
        addHeroAndText(B, "@> 更改角色称号:          "_ansi);
        break;
    case 10630:
        addHeroAndText(B, "@> 更改角色图像:         "_ansi);
        B.add(", ");
        // The stored index starts at 0 and the shown one at 1. Widening first keeps the addition
        // from overflowing, as for the portrait below.
        B.addNumber(static_cast<Int64>(B.P(1)) + 1);
        break;
    case 10640:
        addHeroAndText(B, "@> 更改角色头像:         "_ansi);
        B.add(", ");
        B.addNumber(static_cast<Int64>(B.P(1)) + 1);
        break;
    case 10740:
        B.add("@> 名字输入处理:          "_ansi);
        B.addBracketedName(GetPlayerName, B.P(0));
        break;
    case 1008:
        addChangeClass(B);
        break;
    case 1009:
        addChangeBattleCommands(B);
        break;
    default:
        return false;
    }
    return true;
}
