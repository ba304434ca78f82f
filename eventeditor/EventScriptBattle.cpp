// Command texts of the troops' battle events.

#include "data/DataBaseUtils.h"
#include "eventeditor/CommandTextBuilder.h"

namespace {

// P1 picks the sign by position, so both 0 and 2 show "+". P2 decides what P3 means: 0 a plain
// amount, 1 the number of a variable, 2 a percentage. With P1 = 1, P2 = 2 and P3 = 50 the line
// ends in "- 50%".
void addChangeEnemyHP(CommandTextBuilder& B) {
    B.add("@> 更改敌人 HP:     "_ansi);
    B.addEnemy(B.P(0));
    B.add(", ");
    B.addChoice(B.P(1), {"+", "-", "+"});
    B.add(" ");
    switch (B.P(2)) {
    case 0:
        B.addNumber(B.P(3));
        break;
    case 1:
        B.addVariableNumber(B.P(3));
        break;
    case 2:
        // The doubled "%%" prints one percent sign, because a single one would start another
        // format field.
        B.addFormat("%d%%", {B.P(3)});
        break;
    default:
        break;
    }
}

// P1 is read in two ways: a nonzero P3 makes it a hero or the whole party, 0 makes it a troop
// member. The animation P0 is named first either way, and the wait mark appears only when P2 is
// exactly 1.
void addShowBattleAnimationInBattle(CommandTextBuilder& B) {
    B.add("@> 显示动画:       "_ansi);
    B.addBracketedName(GetAnimationName, B.P(0));
    B.add(", ");
    if (B.P(3) != 0) {
        B.addHeroOrParty(B.P(1));
    } else {
        B.addEnemy(B.P(1));
    }
    if (B.P(2) == 1) {
        B.addWaitMark();
    }
}

// Only case 2 reads P1, since the other two name a whole side. An unlisted P0 leaves the label
// alone.
void addForceFlee(CommandTextBuilder& B) {
    B.add("@> 强制逃脱:     "_ansi);
    switch (B.P(0)) {
    case 0:
        B.add("队伍全体    "_ansi);
        break;
    case 1:
        B.add("敌方全体   "_ansi);
        break;
    case 2:
        B.addEnemy(B.P(1));
        break;
    default:
        break;
    }
}

void addEnableCombo(CommandTextBuilder& B) {
    B.add("@> 行动次数:       "_ansi);
    B.addBracketedName(GetPlayerName, B.P(0));
    B.add("的 "_ansi);
    B.addBracketedName(GetBattleCMDName, B.P(1));
    B.add(" 指令   "_ansi);
    B.addFormat(" 重复 %d 次      "_ansi, {B.P(2)});
}

// P0 picks the test. Cases 0 and 1 use the same builder methods as the map branch in
// addForkCondition, so a change to those methods alters both branches. Cases 2 to 4 take their
// hero or enemy from P1, and only case 5 also needs P2, the battle command.
void addForkInBattle(CommandTextBuilder& B) {
    B.add("@> 条件分岐:           "_ansi);
    switch (B.P(0)) {
    case 0:
        B.addSwitchTest();
        break;
    case 1:
        B.addVariableComparison();
        break;
    case 2:
        B.addBracketedName(GetPlayerName, B.P(1));
        B.add(" can move");
        break;
    case 3:
        B.addEnemy(B.P(1));
        B.add(" can move");
        break;
    case 4:
        B.addEnemy(B.P(1));
        B.add(" 为目标       "_ansi);
        break;
    case 5:
        // Both names are fetched as values here so that one format string can hold the hero and
        // the command together.
        B.addFormat("[%s] 选择 [%s]   "_ansi, {CommandTextBuilder::name(GetPlayerName, B.P(1)),
                                              CommandTextBuilder::name(GetBattleCMDName, B.P(2))});
        break;
    default:
        break;
    }
}

} // namespace

// Returns false with nothing added for a code outside this family, which tells the caller that B
// is unchanged. A known code returns true even when an unlisted parameter value leaves only its
// label. A new command therefore needs its own case here, and its text must be added after the
// code has matched.
bool addBattleCommandText(CommandTextBuilder& B, Integer Code) {
    switch (Code) {
    case 13110:
        addChangeEnemyHP(B);
        break;
    case 13120:
        B.add("@> 更改敌人 MP:     "_ansi);
        B.addEnemy(B.P(0));
        B.add(", ");
        B.addSign(B.P(1));
        B.add(" ");
        B.addOperand(B.P(2), B.P(3));
        break;
    case 13130:
        B.add("@> 更改敌人状态:       "_ansi);
        B.addEnemy(B.P(0));
        // Only 0 and 1 have a sign to show. For any other P1 the separator goes too, and the
        // status name follows the enemy directly.
        if (B.P(1) == 0 || B.P(1) == 1) {
            B.add(", ");
            B.addSign(B.P(1));
            B.add(" ");
        }
        B.addBracketedName(GetStatusName, B.P(2));
        break;
    case 13150:
        B.add("@> 敌人遭遇:        "_ansi);
        B.addEnemy(B.P(0));
        break;
    case 13210:
        B.add("@> 更改战斗背景:             "_ansi);
        B.addQuoted(B.text());
        break;
    case 13260:
        addShowBattleAnimationInBattle(B);
        break;
    case 1006:
        addForceFlee(B);
        break;
    case 1007:
        addEnableCombo(B);
        break;
    case 13410:
        B.add("@> 中断战斗    "_ansi);
        break;
    case 13310:
        addForkInBattle(B);
        break;
    case 23310:
        B.add(" : 否则"_ansi);
        break;
    case 23311:
        B.add(" : 分歧结束  "_ansi);
        break;
    default:
        return false;
    }
    return true;
}
