// Command texts of messages and input, and of switches, variables and timers.

#include "data/DataBaseUtils.h"
#include "eventeditor/CommandTextBuilder.h"

namespace {

// P0 is the face's 0-based index, P1 the side and P2 whether it is mirrored. None of them is shown
// without a file name.
void addSelectFace(CommandTextBuilder& B) {
    B.add("@> 更改头像:       "_ansi);
    // An empty file name is the command's way of removing the face, so the method returns before
    // it prints an index and side that would mean nothing.
    if (B.text().empty()) {
        B.add("移除  "_ansi);
        return;
    }
    B.addQuoted(B.text());
    B.add(", ");
    // Faces are counted from 1 for the reader, so P0 = 0 shows 1. The widening comes before the
    // addition so that the largest Integer cannot overflow.
    B.addNumber(static_cast<Int64>(B.P(0)) + 1);
    B.add(", ");
    B.addChoice(B.P(1), {"左,   "_ansi, "右,    "_ansi});
    B.addChoice(B.P(2), {"无     "_ansi, "反转"_ansi});
}

/** The switch or variable, the range of them, or the one a variable numbers, by P0. */
void addSwitchOrVariableTarget(CommandTextBuilder& B, TNameGetter Caption) {
    // Caption is the only thing that tells switches from variables here, which lets 10210 and
    // 10220 share the layout of P0 to P2. The range form shows numbers only: P1 = 3 and P2 = 8
    // give "[0003..0008]". Each form ends in a blank because the caller adds the operation right
    // behind it.
    switch (B.P(0)) {
    case 0:
        B.addFormat("[%s] ", {CommandTextBuilder::name(Caption, B.P(1))});
        break;
    case 1:
        B.addFormat("[%.4d..%.4d] ", {B.P(1), B.P(2)});
        break;
    case 2:
        B.addFormat("变量 [%.4d]     "_ansi, {B.P(1)});
        break;
    default:
        break;
    }
}

// P4 is the kind of operand, P5 its main value and P6 a detail whose meaning depends on P4: the
// upper bound in case 3, but the property to read in cases 4, 5, 6 and 8. With P4 = 3, P5 = 1 and
// P6 = 6 the text is "随机数 (1...6)".
void addVariableValue(CommandTextBuilder& B) {
    switch (B.P(4)) {
    case 0:
        B.addFormat("%d ", {B.P(5)});
        break;
    case 1:
        B.addVariableNumber(B.P(5));
        break;
    case 2:
        // The number is that of a variable whose value is in turn a variable's ID, which is why
        // the text nests V[...] inside the brackets. Case 1 names the variable directly.
        B.addFormat("变量 ID [V[%.4d]]    "_ansi, {B.P(5)});
        break;
    case 3:
        B.addFormat("随机数 (%d...%d)    "_ansi, {B.P(5), B.P(6)});
        break;
    case 4:
        B.addBracketedName(GetItemName, B.P(5));
        B.addChoice(B.P(6), {" 已持有      "_ansi, " 已装备  "_ansi});
        break;
    case 5:
        B.addBracketedName(GetPlayerName, B.P(5));
        B.add("的 "_ansi);
        // P6 is the position in the list, so the order of the entries has to match the stored
        // values. The enemies' list in case 8 agrees with this one only in its kinds of value, not
        // in its positions: HP is 2 here and 0 there.
        B.addChoice(B.P(6), {"等级 "_ansi, "EXP", "HP", "MP", "MHP", "MMP", "ATK", "DEF", "MND",
                             "AGI", "武器 ID  "_ansi, "盾牌 ID  "_ansi, "铠甲 ID"_ansi, "头盔 ID"_ansi,
                             "饰品 ID     "_ansi});
        break;
    case 6:
        B.addEventTarget(B.P(5));
        B.add("的 "_ansi);
        B.addChoice(B.P(6), {"地图ID"_ansi, "地图 X      "_ansi, "地图 Y      "_ansi, "方向     "_ansi,
                             "画面 X  "_ansi, "画面 Y  "_ansi});
        break;
    case 7:
        B.addChoice(B.P(5),
                    {"金钱 "_ansi, "计时器1 剩余时间      "_ansi, "队伍人数  "_ansi, "保存次数  "_ansi,
                     "战斗次数    "_ansi, "胜利次数 "_ansi, "败北次数  "_ansi, "逃跑次数    "_ansi,
                     "MIDI 播放位置 (轨)       "_ansi, "计时器2 剩余时间      "_ansi});
        break;
    case 8:
        B.addEnemy(B.P(5));
        B.add("的 "_ansi);
        B.addChoice(B.P(6), {"HP", "MP", "MHP", "MMP", "ATK", "DEF", "MND", "AGI"});
        break;
    default:
        break;
    }
}

// P5 selects the timer: 0 is the first and any other value the second. P0 is the action, and only
// setting the time reads P1 and P2.
void addChangeTimer(CommandTextBuilder& B) {
    B.add(B.P(5) == 0 ? "@> 计时器1 控制:      "_ansi : "@> 计时器2 控制:      "_ansi);
    switch (B.P(0)) {
    case 0:
        B.add("设置时间, "_ansi);
        // P1 tells whether P2 is a number of seconds or of a variable. As seconds, 90 shows "1 分
        // 30 秒"; as a variable, the time is unknown here and only the variable is shown.
        if (B.P(1) == 0) {
            B.addFormat("%d 分 %.2d 秒          "_ansi, {B.P(2) / 60, B.P(2) % 60});
        } else if (B.P(1) == 1) {
            B.addVariableNumber(B.P(2));
        }
        break;
    case 1:
        B.add("开始 "_ansi);
        break;
    case 2:
        B.add("停止"_ansi);
        break;
    default:
        break;
    }
}

} // namespace

// Returns false for a code of another family, before anything is added to B. For the switch and
// variable commands the text is put together in a fixed order: target from P0 to P2, then the
// operation from P3, then, for variables alone, the operand from P4 on.
bool addMessageCommandText(CommandTextBuilder& B, Integer Code) {
    switch (Code) {
    case 10110:
        B.add("@> 文字: "_ansi);
        B.add(B.text());
        break;
    case 20110:
        B.add(" :         : ");
        B.add(B.text());
        break;
    case 10120:
        B.add("@> 文字显示选项:         "_ansi);
        B.addChoice(B.P(0), {"一般,   "_ansi, "透明,        "_ansi});
        B.addChoice(B.P(1), {"上,  "_ansi, "中,     "_ansi, "下,     "_ansi});
        B.addChoice(B.P(2), {"固定,  "_ansi, "自动,      "_ansi});
        B.addChoice(B.P(3), {"暂停事件移动       "_ansi, "允许事件移动        "_ansi});
        break;
    case 10130:
        addSelectFace(B);
        break;
    case 10140:
        B.add("@> 显示选择项:   "_ansi);
        B.add(B.text());
        break;
    case 20140:
        // The value 4 marks the branch taken on cancelling. It has a fixed label, so the line's
        // text is shown only for the other branches.
        if (B.P(0) == 4) {
            B.add(" : 取消时     "_ansi);
        } else {
            B.add(" : 选择 ["_ansi);
            B.add(B.text());
            B.add("]");
        }
        break;
    case 20141:
        B.add(" : 分歧结束  "_ansi);
        break;
    case 10150:
        B.add("@> 数值输入:     "_ansi);
        // The variable is printed first although it is P1, and the number of digits, P0, comes
        // after it.
        B.addFormat("[%s], ", {CommandTextBuilder::name(GetVariableText, B.P(1))});
        B.addFormat("%d 位数    "_ansi, {B.P(0)});
        break;
    case 11610:
        B.add("@> 按键输入处理:         "_ansi);
        B.addBracketedName(GetVariableText, B.P(0));
        if (B.P(1) != 0) {
            B.addWaitMark();
        }
        break;
    case 10210:
        B.add("@> 控制开关:         "_ansi);
        addSwitchOrVariableTarget(B, GetSwitchText);
        B.addChoice(B.P(3), {"= ON", "= OFF", "= 切换 ON/OFF  "_ansi});
        break;
    case 10220:
        B.add("@> 控制变量:          "_ansi);
        addSwitchOrVariableTarget(B, GetVariableText);
        B.addChoice(B.P(3), {"= ", "+= ", "-= ", "*= ", "/= ", "%= "});
        addVariableValue(B);
        break;
    case 10230:
        addChangeTimer(B);
        break;
    default:
        return false;
    }
    return true;
}
