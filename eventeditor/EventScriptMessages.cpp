// Command texts of messages and input, and of switches, variables and timers.

#include "data/DataBaseUtils.h"
#include "eventeditor/CommandTextBuilder.h"

namespace {

void addSelectFace(CommandTextBuilder& B) {
    B.add("@> 更改头像:       "_lit);
    if (B.text().empty()) {
        B.add("移除  "_lit);
        return;
    }
    B.addQuoted(B.text());
    B.add(", ");
    B.addNumber(static_cast<Int64>(B.P(0)) + 1);
    B.add(", ");
    B.addChoice(B.P(1), {"左,   "_lit, "右,    "_lit});
    B.addChoice(B.P(2), {"无     "_lit, "反转"_lit});
}

/** The switch or variable, the range of them, or the one a variable numbers, by P0. */
void addSwitchOrVariableTarget(CommandTextBuilder& B, TNameGetter Caption) {
    switch (B.P(0)) {
    case 0:
        B.addFormat("[%s] ", {CommandTextBuilder::name(Caption, B.P(1))});
        break;
    case 1:
        B.addFormat("[%.4d..%.4d] ", {B.P(1), B.P(2)});
        break;
    case 2:
        B.addFormat("变量 [%.4d]     "_lit, {B.P(1)});
        break;
    default:
        break;
    }
}

void addVariableValue(CommandTextBuilder& B) {
    switch (B.P(4)) {
    case 0:
        B.addFormat("%d ", {B.P(5)});
        break;
    case 1:
        B.addVariableNumber(B.P(5));
        break;
    case 2:
        B.addFormat("变量 ID [V[%.4d]]    "_lit, {B.P(5)});
        break;
    case 3:
        B.addFormat("随机数 (%d...%d)    "_lit, {B.P(5), B.P(6)});
        break;
    case 4:
        B.addBracketedName(GetItemName, B.P(5));
        B.addChoice(B.P(6), {" 已持有      "_lit, " 已装备  "_lit});
        break;
    case 5:
        B.addBracketedName(GetPlayerName, B.P(5));
        B.add("的 "_lit);
        B.addChoice(B.P(6), {"等级 "_lit, "EXP", "HP", "MP", "MHP", "MMP", "ATK", "DEF", "MND",
                             "AGI", "武器 ID  "_lit, "盾牌 ID  "_lit, "铠甲 ID"_lit, "头盔 ID"_lit,
                             "饰品 ID     "_lit});
        break;
    case 6:
        B.addEventTarget(B.P(5));
        B.add("的 "_lit);
        B.addChoice(B.P(6), {"地图ID"_lit, "地图 X      "_lit, "地图 Y      "_lit, "方向     "_lit,
                             "画面 X  "_lit, "画面 Y  "_lit});
        break;
    case 7:
        B.addChoice(B.P(5),
                    {"金钱 "_lit, "计时器1 剩余时间      "_lit, "队伍人数  "_lit, "保存次数  "_lit,
                     "战斗次数    "_lit, "胜利次数 "_lit, "败北次数  "_lit, "逃跑次数    "_lit,
                     "MIDI 播放位置 (轨)       "_lit, "计时器2 剩余时间      "_lit});
        break;
    case 8:
        B.addEnemy(B.P(5));
        B.add("的 "_lit);
        B.addChoice(B.P(6), {"HP", "MP", "MHP", "MMP", "ATK", "DEF", "MND", "AGI"});
        break;
    default:
        break;
    }
}

void addChangeTimer(CommandTextBuilder& B) {
    B.add(B.P(5) == 0 ? "@> 计时器1 控制:      "_lit : "@> 计时器2 控制:      "_lit);
    switch (B.P(0)) {
    case 0:
        B.add("设置时间, "_lit);
        if (B.P(1) == 0) {
            B.addFormat("%d 分 %.2d 秒          "_lit, {B.P(2) / 60, B.P(2) % 60});
        } else if (B.P(1) == 1) {
            B.addVariableNumber(B.P(2));
        }
        break;
    case 1:
        B.add("开始 "_lit);
        break;
    case 2:
        B.add("停止"_lit);
        break;
    default:
        break;
    }
}

} // namespace

bool addMessageCommandText(CommandTextBuilder& B, Integer Code) {
    switch (Code) {
    case 10110:
        B.add("@> 文字: "_lit);
        B.add(B.text());
        break;
    case 20110:
        B.add(" :         : ");
        B.add(B.text());
        break;
    case 10120:
        B.add("@> 文字显示选项:         "_lit);
        B.addChoice(B.P(0), {"一般,   "_lit, "透明,        "_lit});
        B.addChoice(B.P(1), {"上,  "_lit, "中,     "_lit, "下,     "_lit});
        B.addChoice(B.P(2), {"固定,  "_lit, "自动,      "_lit});
        B.addChoice(B.P(3), {"暂停事件移动       "_lit, "允许事件移动        "_lit});
        break;
    case 10130:
        addSelectFace(B);
        break;
    case 10140:
        B.add("@> 显示选择项:   "_lit);
        B.add(B.text());
        break;
    case 20140:
        if (B.P(0) == 4) {
            B.add(" : 取消时     "_lit);
        } else {
            B.add(" : 选择 ["_lit);
            B.add(B.text());
            B.add("]");
        }
        break;
    case 20141:
        B.add(" : 分歧结束  "_lit);
        break;
    case 10150:
        B.add("@> 数值输入:     "_lit);
        B.addFormat("[%s], ", {CommandTextBuilder::name(GetVariableText, B.P(1))});
        B.addFormat("%d 位数    "_lit, {B.P(0)});
        break;
    case 11610:
        B.add("@> 按键输入处理:         "_lit);
        B.addBracketedName(GetVariableText, B.P(0));
        if (B.P(1) != 0) {
            B.addWaitMark();
        }
        break;
    case 10210:
        B.add("@> 控制开关:         "_lit);
        addSwitchOrVariableTarget(B, GetSwitchText);
        B.addChoice(B.P(3), {"= ON", "= OFF", "= 切换 ON/OFF  "_lit});
        break;
    case 10220:
        B.add("@> 控制变量:          "_lit);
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
