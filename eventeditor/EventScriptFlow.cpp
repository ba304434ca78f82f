// Command texts of the list structure, the conditional branch and the extension's commands.

#include "data/DataBaseUtils.h"
#include "eventeditor/CommandTextBuilder.h"

namespace {

// Value 0 gives "以上" (or more) and 1 gives "以下" (or less). The timer tests and the money test
// share this order, and each passes its own P2.
void addOverOrUnder(CommandTextBuilder& B, Integer Value) {
    B.addChoice(Value, {" 以上   "_ansi, " 以下   "_ansi});
}

// P1 is a time in seconds, split into minutes and two-digit seconds: 125 gives 125 / 60 = 2 and
// 125 % 60 = 5, shown as "2 分 05 秒". The label is the only difference between the two timers,
// cases 2 and 10 of addForkCondition.
void addTimerCondition(CommandTextBuilder& B, const String& Label) {
    B.add(Label);
    B.addFormat("%d 分 %.2d 秒          "_ansi, {B.P(1) / 60, B.P(1) % 60});
    addOverOrUnder(B, B.P(2));
}

// Reached from addForkCondition when P0 is 5, so P1 is the hero, P2 the kind of test and P3 its
// operand. P3 is a number for level and HP, but an ID for skill, item and status, hence the
// different getters. Case 1 compares a name, which comes from the line's text instead of a
// parameter.
void addHeroCondition(CommandTextBuilder& B) {
    B.addBracketedName(GetPlayerName, B.P(1));
    switch (B.P(2)) {
    case 0:
        B.add(" 在队伍中       "_ansi);
        break;
    case 1:
        B.add("的名字为   "_ansi);
        B.addQuoted(B.text());
        break;
    case 2:
        B.add("的等级   "_ansi);
        B.addNumber(B.P(3));
        B.add(" 以上   "_ansi);
        break;
    case 3:
        B.add("的 HP "_ansi);
        B.addNumber(B.P(3));
        B.add(" 以上   "_ansi);
        break;
    case 4:
        B.add(" 为  "_ansi);
        B.addBracketedName(GetSkillName, B.P(3));
        B.add(" 已习得 "_ansi);
        break;
    case 5:
        B.add(" 为  "_ansi);
        B.addBracketedName(GetItemName, B.P(3));
        B.add(" 已装备  "_ansi);
        break;
    case 6:
        B.add(" 为  "_ansi);
        B.addBracketedName(GetStatusName, B.P(3));
        B.add(" 状态     "_ansi);
        break;
    default:
        break;
    }
}

// P0 chooses the test and with it the meaning of P1 and P2. In case 3, for example, P1 is an
// amount of money and P2 the direction of the comparison, while in case 6 P1 is an event target
// and P2 a facing. An unlisted P0 adds nothing after the label already written by the caller.
void addForkCondition(CommandTextBuilder& B) {
    switch (B.P(0)) {
    case 0:
        B.addSwitchTest();
        break;
    case 1:
        B.addVariableComparison();
        break;
    case 2:
        addTimerCondition(B, "计时器1 为 "_ansi);
        break;
    case 3:
        B.add("金钱为   "_ansi);
        B.addNumber(B.P(1));
        addOverOrUnder(B, B.P(2));
        break;
    case 4:
        // The item name stands without brackets here, unlike the equipped-item test in
        // addHeroCondition.
        B.addName(GetItemName, B.P(1));
        B.addChoice(B.P(2), {" 已持有      "_ansi, " 未持有          "_ansi});
        break;
    case 5:
        addHeroCondition(B);
        break;
    case 6:
        B.addEventTarget(B.P(1));
        B.add(" 的面向    "_ansi);
        B.addDirection(B.P(2));
        break;
    case 7:
        B.addVehicle(B.P(1));
        B.add(" 已乘坐   "_ansi);
        break;
    case 8:
        B.add("事件由按键触发                     "_ansi);
        break;
    case 9:
        B.add("当前 BGM 已完成循环             "_ansi);
        break;
    case 10:
        addTimerCondition(B, "计时器2 为 "_ansi);
        break;
    case 11:
        // P1 is the position in this list, so the order of the entries is part of the script
        // format: 0 is the save state, 1 test play, 2 the ATB mode and 3 full screen. New entries
        // belong at the end.
        B.addChoice(B.P(1), {"存档状态为可用        "_ansi, "执行时为测试模式       "_ansi,
                             "ATB 模式为「等待 ON」"_ansi, "执行时为全萤幕模式       "_ansi});
        break;
    default:
        break;
    }
}

// P0 says how the event is given. For 0, P1 is a common event's ID; for 1, P1 is a target on the
// map and P2 a plain number in brackets. For 2, both are numbers of variables, so P1 = 7 and P2 =
// 12 show "[0007][0012]" and say nothing of the values held there.
void addCallEvent(CommandTextBuilder& B) {
    B.add("@> 指定事件:   "_ansi);
    switch (B.P(0)) {
    case 0:
        B.addBracketedName(GetCommonEventName, B.P(1));
        break;
    case 1:
        B.addEventTarget(B.P(1));
        B.add("[");
        B.addNumber(B.P(2));
        B.add("]");
        break;
    case 2:
        B.addFormat("变量 [%.4d][%.4d]    "_ansi, {B.P(1), B.P(2)});
        break;
    default:
        break;
    }
}

} // namespace

// Handles the codes that shape the list itself, and returns false with B untouched for any other
// code. Lines that open a command start with "@>", while the branch, loop and comment lines from
// 22010 to 22410 start with " :" to show that they belong to a command above. That prefix is part
// of each literal, so a new case must supply the right one itself.
bool addFlowCommandText(CommandTextBuilder& B, Integer Code) {
    switch (Code) {
    case 0:
    case 10:
        // The end lines carry no label, and the mark has no trailing blank, unlike that of the
        // labelled commands.
        B.add("@>");
        break;
    case 12410:
        B.add("@> 注释:    "_ansi);
        B.add(B.text());
        break;
    case 22410:
        // A further line of a comment: only the text is its own, and the fixed prefix takes the
        // place of the label.
        B.add(" :               : ");
        B.add(B.text());
        break;
    case 12110:
        B.add("@> 标签:  "_ansi);
        B.addNumber(B.P(0));
        break;
    case 12120:
        B.add("@> 跳转至标签:    "_ansi);
        B.addNumber(B.P(0));
        break;
    case 12210:
        B.add("@> 循环"_ansi);
        break;
    case 22210:
        B.add(" : 重复以上    "_ansi);
        break;
    case 12220:
        B.add("@> 中断循环  "_ansi);
        break;
    case 12310:
        B.add("@> 中断事件处理        "_ansi);
        break;
    case 12320:
        B.add("@> 消除事件    "_ansi);
        break;
    case 12330:
        addCallEvent(B);
        break;
    case 1005:
        B.add("@> 调用公共事件:      "_ansi);
        B.addBracketedName(GetCommonEventName, B.P(0));
        break;
    case 12420:
        B.add("@> 游戏结束 "_ansi);
        break;
    case 12510:
        B.add("@> 回到标题画面          "_ansi);
        break;
    case 12010:
        B.add("@> 条件分岐:           "_ansi);
        // The condition goes on this opening line only. The else and end lines, 22010 and 22011,
        // read no parameters and show the same words for every kind of test.
        addForkCondition(B);
        break;
    case 22010:
        B.add(" : 否则"_ansi);
        break;
    case 22011:
        B.add(" : 分歧结束  "_ansi);
        break;
    case 5001:
        B.add("@> 打开读档画面  "_ansi);
        break;
    case 5002:
        B.add("@> 离开游戏 "_ansi);
        break;
    case 5003:
        B.add("@> 切换 ATB 等待模式   "_ansi);
        break;
    case 5004:
        B.add("@> 切换全萤幕模式        "_ansi);
        break;
    case 5005:
        B.add("@> 打开游戏显示选项  "_ansi);
        break;
    default:
        return false;
    }
    return true;
}
