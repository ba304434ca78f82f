// The text of every command code, with each parameter that changes it, in a small project.
// Expected texts are written piece by piece as the command's pattern gives them.

#include "ConverterProject.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// One row of a table: a script line to build and the text it must give. Rows are filled by
// position, so a change to the order of these fields breaks the tables below.
struct CommandCase {
    // Does not take part in the comparison; it names the row in a failure message.
    const char* label;
    // Selects the command's pattern. Several codes may share a text: 20713, 20722 and 20732 all
    // read as the end of a branch.
    Integer code;
    // Adds two spaces per level before the rest of the text, so level 2 gives four. This holds for
    // heads with @> and for continuation lines, whose own text starts with a blank and a colon.
    Integer indent;
    // The line's string argument: a message, a choice, a hero's new name or a file name. Commands
    // that take none leave it empty, and for the face command an empty string itself has a
    // meaning.
    std::string text;
    // The number of values matters as well as the values. A battle line with six parameters reads
    // its missing seventh as 0, and a wait line turns into a wait for a key when a second
    // parameter of 1 is present.
    std::vector<Integer> params;
    // The whole line, compared exactly, with its padding blanks. The adjacent literals of a row
    // are joined into one string, so a blank lost at the end of any piece makes the row fail.
    std::string expected;
};

// Gives every test a project of its own and one helper that runs a table. A new command case needs
// a row in a table and no new code, as long as the names it uses exist in the project.
class CommandTextTest : public testing::Test {
protected:
    // Builds a script line from each row, turns it into text with the project's converter and
    // compares. The comparison is an EXPECT, so a failing row is reported and the rows after it
    // still run.
    void expectTexts(const std::vector<CommandCase>& Cases) {
        // The rows share one converter and project, so a row must not count on anything that an
        // earlier row did.
        for (const CommandCase& c : Cases) {
            // Lives until the end of the loop body, so a failure names its own row and not one
            // before it.
            SCOPED_TRACE(c.label);
            // The line is made without parameters here; they follow below as plain integers from
            // the row.
            TVekEventScriptLine line = scriptLine(c.code, c.indent, c.text, {});
            // The count comes before the values, so that the indices set below lie within it. A
            // row without parameters sets it to 0 and skips the loop.
            line.SetParamCount(static_cast<Integer>(c.params.size()));
            for (size_t i = 0; i < c.params.size(); ++i) {
                // Position is meaning here: the same number is a kind, an ID or a flag depending
                // on its index, so the values go in exactly as the row lists them.
                line.SetParam(static_cast<Integer>(i), c.params[i]);
            }
            // The text depends on the project as well as on the line, since IDs are turned into
            // names there. Hero 2 becomes [Brian], while an ID that the project lacks becomes [?].
            EXPECT_EQ(commandText(project.Converter, line), c.expected);
        }
    }

    // The expected texts are tied to the names in this project: heroes 1 to 3, items 1 and 2,
    // switch 1 as Door, variables 1 and 7 as Gold and Terrain, maps 1 and 2, map events 3 and 5,
    // and a troop whose first two members are enemies. Renaming one of them, or adding an entry
    // under an ID that a row uses as missing, changes the text that the rows expect.
    ConverterProject project;
};

// Covers lines that shape the script itself. A command starts with @>, while a line that continues
// or closes one, such as 22410 or 22210, starts with a blank and a colon. Codes 0 and 10 both give
// a bare @>, so the text does not tell the end of the list from the end of a block; the
// indentation is what sets such lines apart in the script.
TEST_F(CommandTextTest, StructureAndEndLines) {
    // In a 12330 line the first parameter decides how the rest is read. With 0 the next value is a
    // common event, so {0, 1} gives [Heal] and {0, 9} gives [?]. With 1 it is a map event and a
    // page: {1, 3, 1} gives [Guard][1], and the special ID 10005 stands for the event that holds
    // the script. With 2 both numbers are variables, shown as [0005][0006]. Any other kind, such
    // as 3, leaves just the head. Code 1005 has no such kind and reads its first parameter as the
    // common event.
    expectTexts({
        {"end of list", 0, 0, "", {}, "@>"},
        {"end of list, indented", 0, 2, "", {}, "    @>"},
        {"end of block", 10, 1, "", {}, "  @>"},
        {"comment",
         12410,
         0,
         "Hello 世界",
         {},
         "@> 注释:    "
         "Hello 世界"},
        {"comment continued",
         22410,
         1,
         "more",
         {},
         "  "
         " :               : "
         "more"},
        {"label",
         12110,
         0,
         "",
         {3},
         "@> 标签:  "
         "3"},
        {"jump to label",
         12120,
         0,
         "",
         {-2},
         "@> 跳转至标签:    "
         "-2"},
        {"loop", 12210, 0, "", {}, "@> 循环"},
        {"end of loop", 22210, 0, "", {}, " : 重复以上    "},
        {"break loop", 12220, 0, "", {}, "@> 中断循环  "},
        {"stop event", 12310, 0, "", {}, "@> 中断事件处理        "},
        {"delete event", 12320, 0, "", {}, "@> 消除事件    "},
        {"call common event",
         12330,
         0,
         "",
         {0, 1},
         "@> 指定事件:   "
         "[Heal]"},
        {"call missing common event",
         12330,
         0,
         "",
         {0, 9},
         "@> 指定事件:   "
         "[?]"},
        {"call this event's page",
         12330,
         0,
         "",
         {1, 10005, 2},
         "@> 指定事件:   "
         "这个事件  "
         "["
         "2"
         "]"},
        {"call a map event's page",
         12330,
         0,
         "",
         {1, 3, 1},
         "@> 指定事件:   "
         "[Guard]"
         "["
         "1"
         "]"},
        {"call event by variables",
         12330,
         0,
         "",
         {2, 5, 6},
         "@> 指定事件:   "
         "变量 [0005][0006]    "},
        {"call event of no kind", 12330, 0, "", {3, 5, 6}, "@> 指定事件:   "},
        {"call common event (battle)",
         1005,
         0,
         "",
         {1},
         "@> 调用公共事件:      "
         "[Heal]"},
        {"game over", 12420, 0, "", {}, "@> 游戏结束 "},
        {"title screen", 12510, 0, "", {}, "@> 回到标题画面          "},
    });
}

// Covers messages, faces, choices and input, where numbers mostly pick words from short lists. The
// rule to keep is that a value outside its list adds nothing and raises no error. What happens to
// the comma differs: in the message options it belongs to the word and goes with it, while in the
// face command it is written on its own and stays, which is why the row with an unlisted side and
// flip ends in a comma and a blank.
TEST_F(CommandTextTest, MessagesAndInput) {
    // Message options {5, 1, 2, 7} show one word, since only the second value is in its list. A
    // face index is stored from 0 and shown from 1, so 2 reads as 3; with an empty file name the
    // face is removed and the index, side and flip are not shown at all. For a choice case, 0 and
    // 3 show the choice's text, but 4 is the cancel branch and its text is ignored. Number input
    // stores the digits first and the variable second, yet shows them the other way round.
    expectTexts({
        {"message",
         10110,
         0,
         "你好",
         {},
         "@> 文字: "
         "你好"},
        {"message continued",
         20110,
         0,
         "再见",
         {},
         " :         : "
         "再见"},
        {"message options, first of each",
         10120,
         0,
         "",
         {0, 0, 0, 0},
         "@> 文字显示选项:         "
         "一般,   "
         "上,  "
         "固定,  "
         "暂停事件移动       "},
        {"message options, last of each",
         10120,
         0,
         "",
         {1, 2, 1, 1},
         "@> 文字显示选项:         "
         "透明,        "
         "下,     "
         "自动,      "
         "允许事件移动        "},
        {"message options, middle and unlisted",
         10120,
         0,
         "",
         {5, 1, 2, 7},
         "@> 文字显示选项:         "
         "中,     "},
        {"face removed",
         10130,
         0,
         "",
         {2, 1, 1},
         "@> 更改头像:       "
         "移除  "},
        {"face left",
         10130,
         0,
         "Face1",
         {2, 0, 0},
         "@> 更改头像:       "
         "'Face1'"
         ", "
         "3"
         ", "
         "左,   "
         "无     "},
        {"face right, flipped",
         10130,
         0,
         "Face1",
         {0, 1, 1},
         "@> 更改头像:       "
         "'Face1'"
         ", "
         "1"
         ", "
         "右,    "
         "反转"},
        {"face, unlisted side and flip",
         10130,
         0,
         "Face1",
         {0, 2, 2},
         "@> 更改头像:       "
         "'Face1'"
         ", "
         "1"
         ", "},
        {"choice",
         10140,
         0,
         "是/否",
         {},
         "@> 显示选择项:   "
         "是/否"},
        {"choice case",
         20140,
         1,
         "是",
         {0},
         "  "
         " : 选择 ["
         "是"
         "]"},
        {"choice case 3",
         20140,
         1,
         "否",
         {3},
         "  "
         " : 选择 ["
         "否"
         "]"},
        {"cancel case",
         20140,
         1,
         "否",
         {4},
         "  "
         " : 取消时     "},
        {"choice end", 20141, 0, "", {}, " : 分歧结束  "},
        {"input number",
         10150,
         0,
         "",
         {3, 1},
         "@> 数值输入:     "
         "[0001:Gold], "
         "3 位数    "},
        {"input number, missing variable",
         10150,
         0,
         "",
         {3, 99},
         "@> 数值输入:     "
         "[?], "
         "3 位数    "},
        {"key input",
         11610,
         0,
         "",
         {2, 0},
         "@> 按键输入处理:         "
         "[0002]"},
        {"key input, wait",
         11610,
         0,
         "",
         {1, 1},
         "@> 按键输入处理:         "
         "[0001:Gold]"
         ", 等待"},
    });
}

// Covers commands that write to switches, variables and timers. The first parameter of a switch or
// variable line tells how the target is given: 0 is a single ID with its name, 1 a range shown by
// numbers alone, and 2 an ID taken from a variable. An entry without a name shows its number, as
// in [0002], and an ID beyond the list shows [?]. These are two different results, and the rows
// keep them apart.
TEST_F(CommandTextTest, SwitchesVariablesAndTimers) {
    // In a variable line the fourth parameter is the operation and the fifth the kind of operand.
    // So {0, 7, 0, 3, 3, -5, 10} reads as variable 7, times, random from -5 to 10. Kind 9 and
    // operation 6 are in no list and leave the target alone. Enemy members count from 0 and show
    // from 1, so 1 gives [2:Bat]. A timer's length is in seconds: 125 is 2 * 60 + 5, hence 2 and
    // 05. The sixth value picks the timer: 0 or a missing value is timer 1, and 1 or even 5 is
    // timer 2.
    expectTexts({
        {"switch on",
         10210,
         0,
         "",
         {0, 1, 0, 0},
         "@> 控制开关:         "
         "[0001:Door] "
         "= ON"},
        {"switch range off",
         10210,
         0,
         "",
         {1, 2, 5, 1},
         "@> 控制开关:         "
         "[0002..0005] "
         "= OFF"},
        {"switch by variable toggled",
         10210,
         0,
         "",
         {2, 7, 0, 2},
         "@> 控制开关:         "
         "变量 [0007]     "
         "= 切换 ON/OFF  "},
        {"missing switch, unlisted operation",
         10210,
         0,
         "",
         {0, 99, 0, 3},
         "@> 控制开关:         "
         "[?] "},
        {"variable set to a constant",
         10220,
         0,
         "",
         {0, 1, 0, 0, 0, 42},
         "@> 控制变量:          "
         "[0001:Gold] "
         "= "
         "42 "},
        {"variable range plus a variable",
         10220,
         0,
         "",
         {1, 1, 3, 1, 1, 7},
         "@> 控制变量:          "
         "[0001..0003] "
         "+= "
         "变量 [0007]    "},
        {"variable by variable minus indirect",
         10220,
         0,
         "",
         {2, 4, 0, 2, 2, 7},
         "@> 控制变量:          "
         "变量 [0004]     "
         "-= "
         "变量 ID [V[0007]]    "},
        {"times random",
         10220,
         0,
         "",
         {0, 7, 0, 3, 3, -5, 10},
         "@> 控制变量:          "
         "[0007:Terrain] "
         "*= "
         "随机数 (-5...10)    "},
        {"divided by items held",
         10220,
         0,
         "",
         {0, 2, 0, 4, 4, 1, 0},
         "@> 控制变量:          "
         "[0002] "
         "/= "
         "[药水]"
         " 已持有      "},
        {"modulo items equipped",
         10220,
         0,
         "",
         {0, 2, 0, 5, 4, 2, 1},
         "@> 控制变量:          "
         "[0002] "
         "%= "
         "[Ether]"
         " 已装备  "},
        {"hero's level",
         10220,
         0,
         "",
         {0, 2, 0, 0, 5, 1, 0},
         "@> 控制变量:          "
         "[0002] "
         "= "
         "[艾力克斯]"
         "的 "
         "等级 "},
        {"hero's EXP",
         10220,
         0,
         "",
         {0, 2, 0, 0, 5, 2, 1},
         "@> 控制变量:          "
         "[0002] "
         "= "
         "[Brian]"
         "的 "
         "EXP"},
        {"hero's weapon",
         10220,
         0,
         "",
         {0, 2, 0, 0, 5, 3, 10},
         "@> 控制变量:          "
         "[0002] "
         "= "
         "[Cora]"
         "的 "
         "武器 ID  "},
        {"hero's accessory",
         10220,
         0,
         "",
         {0, 2, 0, 0, 5, 3, 14},
         "@> 控制变量:          "
         "[0002] "
         "= "
         "[Cora]"
         "的 "
         "饰品 ID     "},
        {"missing hero, unlisted value",
         10220,
         0,
         "",
         {0, 2, 0, 0, 5, 8, 15},
         "@> 控制变量:          "
         "[0002] "
         "= "
         "[?]"
         "的 "},
        {"player's map",
         10220,
         0,
         "",
         {0, 2, 0, 0, 6, 10001, 0},
         "@> 控制变量:          "
         "[0002] "
         "= "
         "玩家"
         "的 "
         "地图ID"},
        {"this event's screen Y",
         10220,
         0,
         "",
         {0, 2, 0, 0, 6, 10005, 5},
         "@> 控制变量:          "
         "[0002] "
         "= "
         "这个事件  "
         "的 "
         "画面 Y  "},
        {"map event's direction",
         10220,
         0,
         "",
         {0, 2, 0, 0, 6, 3, 3},
         "@> 控制变量:          "
         "[0002] "
         "= "
         "[Guard]"
         "的 "
         "方向     "},
        {"money",
         10220,
         0,
         "",
         {0, 2, 0, 0, 7, 0},
         "@> 控制变量:          "
         "[0002] "
         "= "
         "金钱 "},
        {"MIDI position",
         10220,
         0,
         "",
         {0, 2, 0, 0, 7, 8},
         "@> 控制变量:          "
         "[0002] "
         "= "
         "MIDI 播放位置 (轨)       "},
        {"timer 2",
         10220,
         0,
         "",
         {0, 2, 0, 0, 7, 9},
         "@> 控制变量:          "
         "[0002] "
         "= "
         "计时器2 剩余时间      "},
        {"enemy's attack",
         10220,
         0,
         "",
         {0, 2, 0, 0, 8, 1, 4},
         "@> 控制变量:          "
         "[0002] "
         "= "
         "[2:Bat]"
         "的 "
         "ATK"},
        {"enemy's agility",
         10220,
         0,
         "",
         {0, 2, 0, 0, 8, 0, 7},
         "@> 控制变量:          "
         "[0002] "
         "= "
         "[1:史莱姆]"
         "的 "
         "AGI"},
        {"unlisted operation and operand",
         10220,
         0,
         "",
         {0, 2, 0, 6, 9, 1},
         "@> 控制变量:          "
         "[0002] "},
        {"timer 1 set",
         10230,
         0,
         "",
         {0, 0, 125, 0, 0, 0},
         "@> 计时器1 控制:      "
         "设置时间, "
         "2 分 05 秒          "},
        {"timer 2 set from a variable",
         10230,
         0,
         "",
         {0, 1, 7, 0, 0, 1},
         "@> 计时器2 控制:      "
         "设置时间, "
         "变量 [0007]    "},
        {"timer 1 start",
         10230,
         0,
         "",
         {1, 0, 0, 0, 0, 0},
         "@> 计时器1 控制:      "
         "开始 "},
        {"timer 2 stop",
         10230,
         0,
         "",
         {2, 0, 0, 0, 0, 5},
         "@> 计时器2 控制:      "
         "停止"},
        {"timer, unlisted operation", 10230, 0, "", {3}, "@> 计时器1 控制:      "},
    });
}

// Covers money, items and everything that changes a hero. Two choices return in many of these
// commands: who is meant, with 0 for the party, 1 for a hero's ID and 2 for a variable holding the
// ID, and how the amount is given, with 0 for a constant and 1 for a variable. The sign has its
// own parameter, 0 for plus and 1 for minus. The amount therefore stays positive in the rows, and
// money {1, 0, 500} reads as minus 500.
TEST_F(CommandTextTest, PartyAndHeroes) {
    // HP {0, 0, 1, 0, 50} is party, unused ID, minus, constant, 50; the stat command puts the stat
    // between the sign and the operand kind. Unlisted values leave different remains: money keeps
    // the blank after its sign, but a state change drops comma and sign together. For equipment
    // the third value decides whether the rest means an item to wear, or a slot from 0 to 4 with 5
    // for everything. For a class line the hero is the second value and class 0 means none, which
    // also drops the joining word before the level.
    expectTexts({
        {"money minus 500",
         10310,
         0,
         "",
         {1, 0, 500},
         "@> 更改金钱:    "
         "-"
         " "
         "500"},
        {"money plus a variable",
         10310,
         0,
         "",
         {0, 1, 3},
         "@> 更改金钱:    "
         "+"
         " "
         "变量 [0003]    "},
        {"money, unlisted sign and operand",
         10310,
         0,
         "",
         {2, 2, 3},
         "@> 更改金钱:    "
         " "},
        {"items",
         10320,
         0,
         "",
         {0, 0, 1, 0, 5},
         "@> 更改道具:     "
         "[药水]"
         ", "
         "+"
         " "
         "5"},
        {"items by variables",
         10320,
         0,
         "",
         {1, 1, 4, 1, 2},
         "@> 更改道具:     "
         "变量 [0004]    "
         ", "
         "-"
         " "
         "变量 [0002]    "},
        {"missing item",
         10320,
         0,
         "",
         {0, 0, 9, 0, 1},
         "@> 更改道具:     "
         "[?]"
         ", "
         "+"
         " "
         "1"},
        {"party adds hero 3",
         10330,
         0,
         "",
         {0, 0, 3},
         "@> 更改队伍成员:        "
         "+  "
         " "
         "[Cora]"},
        {"party removes a variable's hero",
         10330,
         0,
         "",
         {1, 1, 2},
         "@> 更改队伍成员:        "
         "-     "
         " "
         "变量 [0002]    "},
        {"EXP of the party",
         10410,
         0,
         "",
         {0, 0, 0, 0, 10},
         "@> 更改经验值: "
         "队伍全体    "
         ", "
         "+"
         " "
         "10"},
        {"level of a hero",
         10420,
         0,
         "",
         {1, 2, 1, 1, 3},
         "@> 更改等级:     "
         "[Brian]"
         ", "
         "-"
         " "
         "变量 [0003]    "},
        {"stats by variable hero",
         10430,
         0,
         "",
         {2, 5, 0, 2, 0, 7},
         "@> 更改能力值:        "
         "变量 [0005]    "
         ", "
         "ATK"
         " "
         "+"
         " "
         "7"},
        {"stats MHP",
         10430,
         0,
         "",
         {1, 1, 1, 0, 1, 4},
         "@> 更改能力值:        "
         "[艾力克斯]"
         ", "
         "MHP"
         " "
         "-"
         " "
         "变量 [0004]    "},
        {"stats AGI",
         10430,
         0,
         "",
         {0, 0, 0, 5, 0, 2},
         "@> 更改能力值:        "
         "队伍全体    "
         ", "
         "AGI"
         " "
         "+"
         " "
         "2"},
        {"stats, unlisted hero kind and stat",
         10430,
         0,
         "",
         {3, 1, 0, 6, 0, 2},
         "@> 更改能力值:        "
         ", "
         " "
         "+"
         " "
         "2"},
        {"skill learned",
         10440,
         0,
         "",
         {0, 0, 0, 0, 1},
         "@> 更改技能:      "
         "队伍全体    "
         ", "
         "+"
         " "
         "[火焰]"},
        {"skill forgotten by variable",
         10440,
         0,
         "",
         {1, 1, 1, 1, 6},
         "@> 更改技能:      "
         "[艾力克斯]"
         ", "
         "-"
         " "
         "变量 [0006]    "},
        {"equip an item",
         10450,
         0,
         "",
         {0, 0, 0, 0, 2},
         "@> 更改装备:         "
         "队伍全体    "
         ", "
         "装备 "
         " "
         "[Ether]"},
        {"equip a variable's item",
         10450,
         0,
         "",
         {1, 3, 0, 1, 2},
         "@> 更改装备:         "
         "[Cora]"
         ", "
         "装备 "
         " "
         "变量 [0002]    "},
        {"remove the party's shields",
         10450,
         0,
         "",
         {0, 0, 1, 1},
         "@> 更改装备:         "
         "队伍全体    "
         ", "
         "卸下   "
         " "
         "盾牌  "},
        {"remove weapons",
         10450,
         0,
         "",
         {0, 0, 1, 0},
         "@> 更改装备:         "
         "队伍全体    "
         ", "
         "卸下   "
         " "
         "武器  "},
        {"remove armour",
         10450,
         0,
         "",
         {0, 0, 1, 2},
         "@> 更改装备:         "
         "队伍全体    "
         ", "
         "卸下   "
         " "
         "铠甲"},
        {"remove helmets",
         10450,
         0,
         "",
         {0, 0, 1, 3},
         "@> 更改装备:         "
         "队伍全体    "
         ", "
         "卸下   "
         " "
         "头盔"},
        {"remove accessories",
         10450,
         0,
         "",
         {0, 0, 1, 4},
         "@> 更改装备:         "
         "队伍全体    "
         ", "
         "卸下   "
         " "
         "饰品     "},
        {"remove everything",
         10450,
         0,
         "",
         {0, 0, 1, 5},
         "@> 更改装备:         "
         "队伍全体    "
         ", "
         "卸下   "
         " "
         "全 "},
        {"equipment, unlisted action",
         10450,
         0,
         "",
         {0, 0, 5, 1, 2},
         "@> 更改装备:         "
         "队伍全体    "
         ", "
         " "},
        {"HP",
         10460,
         0,
         "",
         {0, 0, 1, 0, 50},
         "@> 更改 HP:   "
         "队伍全体    "
         ", "
         "-"
         " "
         "50"},
        {"MP",
         10470,
         0,
         "",
         {1, 3, 0, 1, 8},
         "@> 更改 MP:   "
         "[Cora]"
         ", "
         "+"
         " "
         "变量 [0008]    "},
        {"state added",
         10480,
         0,
         "",
         {1, 1, 0, 2},
         "@> 更改状态:     "
         "[艾力克斯]"
         ", "
         "+"
         " "
         "[中毒]"},
        {"state removed",
         10480,
         0,
         "",
         {0, 0, 1, 1},
         "@> 更改状态:     "
         "队伍全体    "
         ", "
         "-"
         " "
         "[死亡]"},
        {"state, unlisted change",
         10480,
         0,
         "",
         {0, 0, 2, 1},
         "@> 更改状态:     "
         "队伍全体    "
         "[死亡]"},
        {"full recovery",
         10490,
         0,
         "",
         {1, 2},
         "@> 全体恢复:    "
         "[Brian]"},
        {"damage",
         10500,
         0,
         "",
         {0, 0, 120},
         "@> 伤害处理:          "
         "队伍全体    "
         ", 敌人的攻击 = 120 "},
        {"hero name",
         10610,
         0,
         "Al",
         {1},
         "@> 更改角色名字:      "
         "[艾力克斯]"
         ", "
         "'Al'"},
        {"hero title",
         10620,
         0,
         "勇者",
         {2},
         "@> 更改角色称号:          "
         "[Brian]"
         ", "
         "'勇者'"},
        {"hero graphic",
         10630,
         0,
         "Actor1",
         {2, 3},
         "@> 更改角色图像:         "
         "[Brian]"
         ", "
         "'Actor1'"
         ", "
         "4"},
        {"hero face",
         10640,
         0,
         "Face2",
         {3, 0},
         "@> 更改角色头像:         "
         "[Cora]"
         ", "
         "'Face2'"
         ", "
         "1"},
        {"enter name of a missing hero",
         10740,
         0,
         "",
         {9},
         "@> 名字输入处理:          "
         "[?]"},
        {"class removed",
         1008,
         0,
         "",
         {0, 1, 0, 0, 0, 0},
         "@> 更改角色职业:       "
         "[艾力克斯]"
         ", "
         "无          "
         "等级: 未指定 "
         " 技能: 未指定"
         " 状态: 默认    "},
        {"class set, halved",
         1008,
         0,
         "",
         {0, 2, 1, 1, 1, 1},
         "@> 更改角色职业:       "
         "[Brian]"
         ", "
         "[战士]"
         " 并且 "
         "等级: 初始化   "
         " 技能: 依等级习得      "
         " 状态: 减半   "},
        {"class set, reset",
         1008,
         0,
         "",
         {0, 2, 1, 1, 2, 2},
         "@> 更改角色职业:       "
         "[Brian]"
         ", "
         "[战士]"
         " 并且 "
         "等级: 初始化   "
         " 技能: 习得...   "
         " 状态: 初始化       "},
        {"missing class, by level",
         1008,
         0,
         "",
         {0, 3, 4, 2, 3, 3},
         "@> 更改角色职业:       "
         "[Cora]"
         ", "
         "[?]"
         " 并且 "
         " 状态: 按等级   "},
        {"battle command added",
         1009,
         0,
         "",
         {0, 1, 1, 1},
         "@> 更改战斗指令:           "
         "[艾力克斯]"
         ", "
         "+"
         " "
         "[攻击]"},
        {"every battle command removed",
         1009,
         0,
         "",
         {0, 2, 0, 0},
         "@> 更改战斗指令:           "
         "[Brian]"
         ", "
         "-"
         " "
         "全 "},
        {"missing battle command",
         1009,
         0,
         "",
         {0, 2, 9, 2},
         "@> 更改战斗指令:           "
         "[Brian]"
         ", "
         " "
         "[?]"},
    });
}

// Covers the graphics, music, sounds, transitions and permissions of the system. File names are
// always put in quotes here, even when the music is (OFF), unlike the play commands, which show
// (OFF) without them. The two groups also differ for a value outside the list: an unknown vehicle
// drops its comma along with its name, while an unknown transition kind leaves the comma standing.
// A permission reads 0 as forbidden and 1 as allowed, and 2 adds no word.
TEST_F(CommandTextTest, SystemSettings) {
    // Transition kinds come in pairs, even for erasing the screen and odd for showing it, and each
    // side has its own list of types. Type 4 therefore reads differently for kinds 2 and 3, and
    // type 20 exists for kind 4 but not for kind 5. The list follows from whether the kind is odd,
    // not from its name: kind 7 is unnamed and still shows a type. Kind -1 shows none, and in C++
    // -1 % 2 is -1 and not 1, so a rewrite of the odd test can change this row. Type -1 is the
    // default.
    expectTexts({
        {"airship graphic",
         10650,
         0,
         "Airship",
         {2, 0},
         "@> 更改交通工具图像:       "
         "飞船   "
         ", "
         "'Airship'"
         ", "
         "1"},
        {"small ship graphic",
         10650,
         0,
         "Boat",
         {0, 4},
         "@> 更改交通工具图像:       "
         "小船"
         ", "
         "'Boat'"
         ", "
         "5"},
        {"vehicle graphic, unlisted vehicle",
         10650,
         0,
         "Boat",
         {3, 4},
         "@> 更改交通工具图像:       "
         "'Boat'"
         ", "
         "5"},
        {"inn music",
         10660,
         0,
         "Inn1",
         {2},
         "@> 更改系统 BGM:      "
         "Inn"
         ", "
         "'Inn1'"},
        {"game over music",
         10660,
         0,
         "End",
         {6},
         "@> 更改系统 BGM:      "
         "游戏结束 "
         ", "
         "'End'"},
        {"battle music",
         10660,
         0,
         "(OFF)",
         {0},
         "@> 更改系统 BGM:      "
         "战斗  "
         ", "
         "'(OFF)'"},
        {"cursor sound",
         10670,
         0,
         "Cursor1",
         {0},
         "@> 更改系统 SE:      "
         "光标  "
         ", "
         "'Cursor1'"},
        {"ally damage sound",
         10670,
         0,
         "Hit",
         {8},
         "@> 更改系统 SE:      "
         "Ally Damage"
         ", "
         "'Hit'"},
        {"item sound",
         10670,
         0,
         "Heal",
         {11},
         "@> 更改系统 SE:      "
         "使用道具"
         ", "
         "'Heal'"},
        {"system graphic",
         10680,
         0,
         "System",
         {},
         "@> 更改系统图像:          "
         "'System'"},
        {"transition, battle start shown",
         10690,
         0,
         "",
         {3, 4},
         "@> 更改画面转场:             "
         "战斗开始 (显示)    "
         ", "
         "百叶窗(扩张"},
        {"transition, battle start erased",
         10690,
         0,
         "",
         {2, 4},
         "@> 更改画面转场:             "
         "战斗开始 (隐藏)    "
         ", "
         "百叶窗(收合)"},
        {"transition, teleport erased by default",
         10690,
         0,
         "",
         {0, -1},
         "@> 更改画面转场:             "
         "转移玩家 (隐藏)"
         ", "
         "默认   "},
        {"transition, teleport shown",
         10690,
         0,
         "",
         {1, 9},
         "@> 更改画面转场:             "
         "转移玩家 (显示)"
         ", "
         "滚动(下)   "},
        {"transition, battle end erased",
         10690,
         0,
         "",
         {4, 20},
         "@> 更改画面转场:             "
         "战斗结束 (隐藏)  "
         ", "
         "瞬间         "},
        {"transition, battle end shown has no 20",
         10690,
         0,
         "",
         {5, 20},
         "@> 更改画面转场:             "
         "战斗结束 (显示)  "
         ", "},
        {"transition, unlisted odd kind shows",
         10690,
         0,
         "",
         {7, 0},
         "@> 更改画面转场:             "
         ", "
         "淡入   "},
        {"transition, negative odd kind adds nothing",
         10690,
         0,
         "",
         {-1, 0},
         "@> 更改画面转场:             "
         ", "},
        {"teleport forbidden",
         11820,
         0,
         "",
         {0},
         "@> 更改传送权限:         "
         "禁止   "},
        {"escape allowed",
         11840,
         0,
         "",
         {1},
         "@> 更改逃脱权限:         "
         "允许  "},
        {"save forbidden",
         11930,
         0,
         "",
         {0},
         "@> 更改存档权限:       "
         "禁止   "},
        {"menu allowed",
         11960,
         0,
         "",
         {1},
         "@> 更改选单权限:       "
         "允许  "},
        {"menu, unlisted", 11960, 0, "", {2}, "@> 更改选单权限:       "},
        {"save menu", 11910, 0, "", {}, "@> 打开存档画面  "},
        {"main menu", 11950, 0, "", {}, "@> 打开选单画面    "},
    });
}

// Covers commands that open a branch and the lines that close it again. The outcomes of a battle,
// a shop and an inn have codes of their own, and their end lines share one text. The battle line
// is the hard one: its words are not in the order of its parameters. The form is the seventh value
// but is shown first, then come the troop, the backdrop and the note about striking first.
TEST_F(CommandTextTest, BattlesShopsAndInns) {
    // With {0, 1, 2, 0, 0, 1, 2, 0, 1} the third value asks for a terrain backdrop, and the ninth
    // names the terrain. The strike flag is set, but form 2 already says who begins, so the note
    // is left out; the row with form 0 shows it. Backdrop kind 1 takes its name from the string
    // instead. A shop's goods start at the fifth value and are listed for kinds 0 and 1, so
    // selling only shows none even when items 1 and 2 are given. The inn's price is its second
    // value.
    expectTexts({
        {"battle with a troop",
         10710,
         0,
         "",
         {0, 1, 0, 0, 0, 0, 0},
         "@> 战斗处理:          "
         "一般  "
         ", "
         "[Slime*2]"},
        {"six parameters read the battle form as 0",
         10710,
         0,
         "",
         {0, 1, 0, 0, 0, 0},
         "@> 战斗处理:          "
         "一般  "
         ", "
         "[Slime*2]"},
        {"variable troop, backdrop, first strike",
         10710,
         0,
         "Grass",
         {1, 3, 1, 0, 0, 1, 0},
         "@> 战斗处理:          "
         "一般  "
         ", "
         "变量 [0003]    "
         ", "
         "'Grass'"
         ", "
         "先发制人         "},
        {"terrain backdrop, first strike with form 2",
         10710,
         0,
         "",
         {0, 1, 2, 0, 0, 1, 2, 0, 1},
         "@> 战斗处理:          "
         "先发(我←敌)   "
         ", "
         "[Slime*2]"
         ", "
         "[草原]"},
        {"form 1, missing troop and terrain",
         10710,
         0,
         "",
         {0, 9, 2, 0, 0, 0, 1, 0, 9},
         "@> 战斗处理:          "
         "先发(敌←我"
         ", "
         "[?]"
         ", "
         "[?]"},
        {"form 3",
         10710,
         0,
         "",
         {0, 1, 0, 0, 0, 0, 3},
         "@> 战斗处理:          "
         "夹击(敌←方)     "
         ", "
         "[Slime*2]"},
        {"form 4, unlisted troop kind",
         10710,
         0,
         "",
         {2, 1, 0, 0, 0, 0, 4},
         "@> 战斗处理:          "
         "夹击(我←敌) "},
        {"victory", 20710, 0, "", {}, " : 胜利时"},
        {"escape", 20711, 0, "", {}, " : 逃跑时    "},
        {"defeat", 20712, 0, "", {}, " : 败北时     "},
        {"battle end", 20713, 0, "", {}, " : 分歧结束  "},
        {"shop buying and selling",
         10720,
         0,
         "",
         {0, 0, 0, 0, 1, 2},
         "@> 商店处理:        "
         "[药水]"
         ", "
         "[Ether]"},
        {"shop buying only",
         10720,
         0,
         "",
         {1, 0, 0, 0, 2},
         "@> 商店处理:        "
         "(仅购买)   "
         "[Ether]"},
        {"shop selling only lists nothing",
         10720,
         0,
         "",
         {2, 0, 0, 0, 1, 2},
         "@> 商店处理:        "
         "(仅卖出)    "},
        {"shop without goods", 10720, 0, "", {0, 0, 0, 0}, "@> 商店处理:        "},
        {"shop with a missing item",
         10720,
         0,
         "",
         {1, 0, 0, 0, 9, 1},
         "@> 商店处理:        "
         "(仅购买)   "
         "[?]"
         ", "
         "[药水]"},
        {"shop, unlisted kind", 10720, 0, "", {3, 0, 0, 0, 1}, "@> 商店处理:        "},
        {"bought", 20720, 0, "", {}, " : 已交易     "},
        {"not bought", 20721, 0, "", {}, " : 尚未交易      "},
        {"shop end", 20722, 0, "", {}, " : 分歧结束  "},
        {"inn",
         10730,
         0,
         "",
         {0, 80},
         "@> 旅馆处理:       "
         "花费金额: "
         "80"},
        {"rested", 20730, 0, "", {}, " : 入住"},
        {"left", 20731, 0, "", {}, " : 离开 "},
        {"inn end", 20732, 0, "", {}, " : 分歧结束  "},
    });
}

// Covers commands that place the player, vehicles and events, and the movement routes. Characters
// are given by an ID: 10001 is the player, 10002 the small ship, 10003 the big ship and 10005 the
// event itself, while smaller numbers are looked up among the map's events. A place is either
// fixed, shown as a map and cell, or read from variables. Cell numbers are padded to three digits
// and the sign comes on top, so -1 reads as -001.
TEST_F(CommandTextTest, PlacesVehiclesAndEvents) {
    // A route's third and fourth values are the repeat and skip flags, and the steps follow as a
    // stream of bytes. Flags count by their low bit, so 3 is set and 2 is not; steps count by
    // their low byte, so 0x101 is step 1. Some steps carry data that must be skipped: 34, 3, 'a',
    // 'b', 'c', 2 is one graphic step with a name of three bytes and an index, and then 23 is the
    // next. The bytes 0x81, 0x00 form one code, 128, which has no name and leaves an empty place
    // between commas.
    expectTexts({
        {"teleport",
         10810,
         0,
         "",
         {1, 5, 12, 2},
         "@> 转移玩家:        "
         "[0001:Town] (005,012), "
         "右   "},
        {"teleport keeping the direction, missing map",
         10810,
         0,
         "",
         {9, 0, 0, 0},
         "@> 转移玩家:        "
         "[0009:?] (000,000), "
         "无    "},
        {"teleport facing down, negative x",
         10810,
         0,
         "",
         {2, -1, 3, 3},
         "@> 转移玩家:        "
         "[0002:城堡] (-001,003), "
         "下  "},
        {"teleport, unlisted direction",
         10810,
         0,
         "",
         {1, 0, 0, 5},
         "@> 转移玩家:        "
         "[0001:Town] (000,000), "},
        {"teleport to the root's ID",
         10810,
         0,
         "",
         {0, 0, 0, 1},
         "@> 转移玩家:        "
         "[0000:?] (000,000), "
         "上"},
        {"memorize location",
         10820,
         0,
         "",
         {1, 2, 3},
         "@> 获取玩家位置:        "
         "变量 [0001][0002][0003]    "},
        {"go to memorized location",
         10830,
         0,
         "",
         {4, 5, 6},
         "@> 移动到保存位置:            "
         "变量 [0004][0005][0006]    "},
        {"ride vehicle", 10840, 0, "", {}, "@> 乘降交通工具      "},
        {"small ship placed",
         10850,
         0,
         "",
         {0, 0, 1, 5, 6},
         "@> 设置交通工具位置:     "
         "小船"
         ", "
         "[0001:Town] (005,006)"},
        {"airship from variables",
         10850,
         0,
         "",
         {2, 1, 1, 2, 3},
         "@> 设置交通工具位置:     "
         "飞船   "
         ", "
         "变量 [0001][0002][0003]    "},
        {"big ship, unlisted place kind",
         10850,
         0,
         "",
         {1, 2, 1, 2, 3},
         "@> 设置交通工具位置:     "
         "大船"
         ", "},
        {"event placed",
         10860,
         0,
         "",
         {3, 0, 4, 5},
         "@> 设置事件位置:       "
         "[Guard]"
         ", "
         "(004,005)"},
        {"this event from variables",
         10860,
         0,
         "",
         {10005, 1, 7, 8},
         "@> 设置事件位置:       "
         "这个事件  "
         ", "
         "变量 [0007][0008]    "},
        {"swap player and a missing event",
         10870,
         0,
         "",
         {10001, 7},
         "@> 交换事件位置:        "
         "玩家"
         ", "
         "[?]"},
        {"swap two map events",
         10870,
         0,
         "",
         {5, 3},
         "@> 交换事件位置:        "
         "[宝箱]"
         ", "
         "[Guard]"},
        {"terrain ID at a cell",
         10910,
         0,
         "",
         {0, 10, 20, 7},
         "@> 获取地形 ID:    "
         "[0007:Terrain]"
         ","
         " "
         "(010,020)"},
        {"event ID at variables' cell",
         10920,
         0,
         "",
         {1, 1, 2, 1},
         "@> 获取事件 ID:  "
         "[0001:Gold]"
         ","
         " "
         "变量 [0001][0002]    "},
        {"event ID, unlisted cell kind",
         10920,
         0,
         "",
         {2, 1, 2, 99},
         "@> 获取事件 ID:  "
         "[?]"
         ","
         " "},
        {"teleport target added",
         11810,
         0,
         "",
         {0, 1, 3, 4},
         "@> 设置传送点:              "
         "+,   "
         "[0001:Town] (003,004)"},
        {"teleport target removed",
         11810,
         0,
         "",
         {1, 2},
         "@> 设置传送点:              "
         "移除,   "
         "[0002:城堡]"},
        {"missing teleport target removed",
         11810,
         0,
         "",
         {1, 0},
         "@> 设置传送点:              "
         "移除,   "
         "[0000:?]"},
        {"escape location",
         11830,
         0,
         "",
         {1, 2, 3},
         "@> 设置逃脱位置:        "
         "0001:Town (002, 003) "},
        {"hero hidden",
         11310,
         0,
         "",
         {0},
         "@> 显示/隐藏玩家:    "
         "隐藏玩家      "},
        {"hero shown",
         11310,
         0,
         "",
         {1},
         "@> 显示/隐藏玩家:    "
         "显示玩家       "},
        {"flash the player, waiting",
         11320,
         0,
         "",
         {10001, 31, 0, 0, 31, 15, 1},
         "@> 闪光事件:    "
         "玩家"
         ", "
         "(31,0,0,31), @1.5s"
         ", 等待"},
        {"flash a map event",
         11320,
         0,
         "",
         {3, 1, 2, 3, 4, 7, 0},
         "@> 闪光事件:    "
         "[Guard]"
         ", "
         "(1,2,3,4), @0.7s"},
        {"route without steps",
         11330,
         0,
         "",
         {10001, 3, 0, 0},
         "@> 设置移动路线:   "
         "玩家"},
        {"repeated route",
         11330,
         0,
         "",
         {3, 3, 1, 0, 0, 1, 2},
         "@> 设置移动路线:   "
         "[Guard]"
         " (重复)  "
         ", "
         "上移"
         ", "
         "右移"
         ", "
         "下移"},
        {"skippable route with a switch step",
         11330,
         0,
         "",
         {10005, 3, 0, 1, 32, 5},
         "@> 设置移动路线:   "
         "这个事件  "
         " (跳过)"
         ", "
         "开关 ON"},
        {"repeated and skippable, graphic step",
         11330,
         0,
         "",
         {10005, 3, 1, 1, 34, 3, 'a', 'b', 'c', 2, 23},
         "@> 设置移动路线:   "
         "这个事件  "
         " (重复, 跳过)  "
         ", "
         "选择图像..."
         ", "
         "等待"},
        {"flags by their low bit, bytes by their low byte",
         11330,
         0,
         "",
         {10002, 3, 3, 2, 0x101, 0x7F00 + 35, 0, 100, 100, 50},
         "@> 设置移动路线:   "
         "小船"
         " (重复)  "
         ", "
         "右移"
         ", "
         "播放 SE..."},
        {"a step code without a name",
         11330,
         0,
         "",
         {10003, 3, 0, 0, 0x81, 0x00, 41},
         "@> 设置移动路线:   "
         "大船"
         ", "
         ", "
         "提高不透明度"},
        {"wait until moved", 11340, 0, "", {}, "@> 执行所有移动路线     "},
        {"stop all movement", 11350, 0, "", {}, "@> 停止所有移动路线 "},
        {"wait 1.5 seconds",
         11410,
         0,
         "",
         {15},
         "@> 等待: "
         "1.5 秒     "},
        {"wait for a key",
         11410,
         0,
         "",
         {15, 1},
         "@> 等待: "
         "等待按键输入      "},
    });
}

// Covers screen effects, sound and changes to the map. Times are stored in different units:
// effects count tenths of a second, so 25 gives 2.5s, while music fades count thousandths. A
// fade-in of 2500 keeps its fraction as 2.5s, but a fade-out of 3500 is shown as 3 whole seconds.
// The wait note needs the flag to be exactly 1 in the tone row that passes 2, and it is left out
// where the chosen mode runs on without an end.
TEST_F(CommandTextTest, ScreenSoundAndMap) {
    // The flash's last value is its mode: 0 shows colours, time and wait, 1 drops the wait note
    // although its flag is 1, and 2 shows none of them. A started shake drops the time as well. A
    // panorama's speed appears only if the flag before it is set: {1, 1, 1, -3, 1, 2} gives -3
    // across and +2 down, {1, 0, 0, 5} hides the 5, and a set flag with speed 0 still gives +0.
    // Tile numbers are stored from 0 and shown from 1, so 4 and 9 read as #005 and #010.
    expectTexts({
        {"erase by fading",
         11010,
         0,
         "",
         {0},
         "@> 淡出画面:    "
         "淡出    "},
        {"erase, type 21 adds nothing", 11010, 0, "", {21}, "@> 淡出画面:    "},
        {"show by zoom",
         11020,
         0,
         "",
         {16},
         "@> 淡入画面:    "
         "缩小    "},
        {"show, type 20 adds nothing", 11020, 0, "", {20}, "@> 淡入画面:    "},
        {"tone, waiting",
         11030,
         0,
         "",
         {100, 90, 80, 70, 25, 1},
         "@> 著色画面:    "
         "(100,90,80,70), @2.5s"
         ", 等待"},
        {"tone, not waiting",
         11030,
         0,
         "",
         {100, 100, 100, 100, 0, 2},
         "@> 著色画面:    "
         "(100,100,100,100), @0.0s"},
        {"flash once, waiting",
         11040,
         0,
         "",
         {31, 31, 31, 20, 10, 1, 0},
         "@> 闪光画面:     "
         "持续, "
         "(31,31,31,20), @1.0s"
         ", 等待"},
        {"flash started",
         11040,
         0,
         "",
         {1, 2, 3, 4, 5, 1, 1},
         "@> 闪光画面:     "
         "开始,  "
         "(1,2,3,4), @0.5s"},
        {"flash stopped",
         11040,
         0,
         "",
         {1, 2, 3, 4, 5, 1, 2},
         "@> 闪光画面:     "
         "停止"},
        {"shake once, waiting",
         11050,
         0,
         "",
         {5, 6, 30, 1, 0},
         "@> 震动画面:     "
         "持续, "
         "5, 6, @3.0s"
         ", 等待"},
        {"shake started",
         11050,
         0,
         "",
         {5, 6, 30, 1, 1},
         "@> 震动画面:     "
         "开始,  "
         "5, 6"},
        {"shake stopped",
         11050,
         0,
         "",
         {5, 6, 30, 1, 2},
         "@> 震动画面:     "
         "停止"},
        {"pan locked",
         11060,
         0,
         "",
         {0, 3, 4, 5, 1},
         "@> 滚动地图:   "
         "固定位置"},
        {"pan unlocked",
         11060,
         0,
         "",
         {1},
         "@> 滚动地图:   "
         "解除固定 "},
        {"pan left, waiting",
         11060,
         0,
         "",
         {2, 3, 4, 5, 1},
         "@> 滚动地图:   "
         "左  "
         ", "
         "4"
         ", "
         "5"
         ", 等待"},
        {"pan back",
         11060,
         0,
         "",
         {3, 0, 0, 2, 0},
         "@> 滚动地图:   "
         "返回原位        "
         ", "
         "2"},
        {"pan, unlisted kind",
         11060,
         0,
         "",
         {4, 0, 0, 6, 1},
         "@> 滚动地图:   "
         ", "
         "6"
         ", 等待"},
        {"no weather",
         11070,
         0,
         "",
         {0, 2},
         "@> 天气效果设置:            "
         "无  "},
        {"strong snow",
         11070,
         0,
         "",
         {2, 2},
         "@> 天气效果设置:            "
         "雪  "
         ", "
         "强烈  "},
        {"sand",
         11070,
         0,
         "",
         {4, 1},
         "@> 天气效果设置:            "
         "沙       "
         ", "
         "中等  "},
        {"fog",
         11070,
         0,
         "",
         {3, 0},
         "@> 天气效果设置:            "
         "雾 "
         ", "
         "微弱"},
        {"rain",
         11070,
         0,
         "",
         {1, 3},
         "@> 天气效果设置:            "
         "雨  "
         ", "},
        {"animation on this event, waiting, whole map",
         11210,
         0,
         "",
         {1, 10005, 1, 1},
         "@> 显示动画:       "
         "这个事件  "
         ", "
         "[Slash]"
         ", 等待"
         ", 整個地圖  "},
        {"missing animation on the player",
         11210,
         0,
         "",
         {9, 10001, 0, 0},
         "@> 显示动画:       "
         "玩家"
         ", "
         "[?]"},
        {"music off",
         11510,
         0,
         "(OFF)",
         {0, 100, 100, 50},
         "@> 播放 BGM: "
         "(OFF)"
         ", "
         "100"
         ", "
         "100"
         ", "
         "50"},
        {"music faded in",
         11510,
         0,
         "Town",
         {2500, 90, 110, 40},
         "@> 播放 BGM: "
         "'Town'"
         ", "
         "90"
         ", "
         "110"
         ", "
         "40"
         ", @2.5s"},
        {"music fade",
         11520,
         0,
         "",
         {3500},
         "@> 淡出 BGM:    "
         "3 秒     "},
        {"memorize music", 11530, 0, "", {}, "@> 保存当前 BGM        "},
        {"play memorized music", 11540, 0, "", {}, "@> 播放已保存 BGM    "},
        {"sound",
         11550,
         0,
         "Cursor",
         {80, 100, 50},
         "@> 播放 SE: "
         "'Cursor'"
         ", "
         "80"
         ", "
         "100"
         ", "
         "50"},
        {"sound off",
         11550,
         0,
         "(OFF)",
         {100, 100, 50},
         "@> 播放 SE: "
         "(OFF)"
         ", "
         "100"
         ", "
         "100"
         ", "
         "50"},
        {"movie",
         11560,
         0,
         "Intro",
         {0, 10, 20, 320, 240},
         "@> 播放影片:   "
         "'Intro'"
         ", "
         "(10,20)"
         ", "
         "(320,240)"},
        {"movie at variables",
         11560,
         0,
         "Intro",
         {1, 3, 4, 160, 120},
         "@> 播放影片:   "
         "'Intro'"
         ", "
         "变量 [0003][0004]    "
         ", "
         "(160,120)"},
        {"tile set",
         11710,
         0,
         "",
         {1},
         "@> 更改地图图块:   "
         "[World]"},
        {"missing tile set",
         11710,
         0,
         "",
         {2},
         "@> 更改地图图块:   "
         "[?]"},
        {"panorama looping both ways with speeds",
         11720,
         0,
         "Sky",
         {1, 1, 1, -3, 1, 2},
         "@> 更改远景:             "
         "'Sky'"
         ", "
         "横向循环       "
         " (-"
         "3"
         ")"
         ", "
         "纵向循环     "
         " (+"
         "2"
         ")"},
        {"panorama looping across without speed",
         11720,
         0,
         "Sky",
         {1, 0, 0, 5},
         "@> 更改远景:             "
         "'Sky'"
         ", "
         "横向循环       "},
        {"panorama looping down at speed 0",
         11720,
         0,
         "Sky",
         {0, 1, 0, 0, 1, 0},
         "@> 更改远景:             "
         "'Sky'"
         ", "
         "纵向循环     "
         " (+"
         "0"
         ")"},
        {"panorama",
         11720,
         0,
         "Sky",
         {0, 0},
         "@> 更改远景:             "
         "'Sky'"},
        {"encounter rate",
         11740,
         0,
         "",
         {25},
         "@> 更改遭遇步数:       "
         "25"
         " 步     "},
        {"upper tile",
         11750,
         0,
         "",
         {1, 4, 9},
         "@> 更改图块:    "
         "上层图块  "
         " #005 到图块 #010 "},
        {"lower tile",
         11750,
         0,
         "",
         {0, 143, 0},
         "@> 更改图块:    "
         "下层图块  "
         " #144 到图块 #001 "},
    });
}

// Covers the branch command, whose first parameter picks the condition and with it the meaning of
// the rest. Kinds 2 and 10 are the two timers and share one format, with 125 seconds read as 2
// minutes 05. The kinds are checked from 0 to 11, and 12 leaves only the head. An item's name
// stands without the brackets that the other commands put around it, so the missing item reads as
// a bare question mark here.
TEST_F(CommandTextTest, ConditionalBranch) {
    // A variable test is stored as variable, operand kind, operand, operator, but the operator is
    // shown before the operand. So {1, 7, 1, 1, 5} reads as variable 7 is not equal to variable 1.
    // The operators 0 to 5 are equal, at least, at most, greater, less and unequal; 6 leaves just
    // the blank. Hero tests take the hero second and the test third, and test 7 leaves only the
    // hero. Facing counts from 0 for up, so 3 is left, while a teleport's list starts with keeping
    // the direction and has 3 for down.
    expectTexts({
        {"switch on",
         12010,
         0,
         "",
         {0, 1, 0},
         "@> 条件分岐:           "
         "开关 [0001:Door] 为   "
         "ON"},
        {"unnamed switch off",
         12010,
         0,
         "",
         {0, 2, 1},
         "@> 条件分岐:           "
         "开关 [0002] 为   "
         "OFF"},
        {"variable equals a constant",
         12010,
         0,
         "",
         {1, 1, 0, 5, 0},
         "@> 条件分岐:           "
         "变量 [0001:Gold]     "
         "=="
         " "
         "5"},
        {"variable not equal to a variable",
         12010,
         0,
         "",
         {1, 7, 1, 1, 5},
         "@> 条件分岐:           "
         "变量 [0007:Terrain]     "
         " !="
         " "
         "变量 [0001:Gold]    "},
        {"at least",
         12010,
         0,
         "",
         {1, 2, 0, -1, 1},
         "@> 条件分岐:           "
         "变量 [0002]     "
         ">="
         " "
         "-1"},
        {"at most",
         12010,
         0,
         "",
         {1, 2, 0, 0, 2},
         "@> 条件分岐:           "
         "变量 [0002]     "
         "<="
         " "
         "0"},
        {"greater",
         12010,
         0,
         "",
         {1, 2, 1, 99, 3},
         "@> 条件分岐:           "
         "变量 [0002]     "
         ">"
         " "
         "变量 [?]    "},
        {"less, unlisted operand",
         12010,
         0,
         "",
         {1, 99, 2, 0, 4},
         "@> 条件分岐:           "
         "变量 [?]     "
         "<"
         " "},
        {"unlisted operator",
         12010,
         0,
         "",
         {1, 1, 0, 5, 6},
         "@> 条件分岐:           "
         "变量 [0001:Gold]     "
         " "
         "5"},
        {"timer 1",
         12010,
         0,
         "",
         {2, 125, 0},
         "@> 条件分岐:           "
         "计时器1 为 "
         "2 分 05 秒          "
         " 以上   "},
        {"timer 2",
         12010,
         0,
         "",
         {10, 59, 1},
         "@> 条件分岐:           "
         "计时器2 为 "
         "0 分 59 秒          "
         " 以下   "},
        {"money",
         12010,
         0,
         "",
         {3, 1000, 1},
         "@> 条件分岐:           "
         "金钱为   "
         "1000"
         " 以下   "},
        {"item held",
         12010,
         0,
         "",
         {4, 1, 0},
         "@> 条件分岐:           "
         "药水"
         " 已持有      "},
        {"item not held",
         12010,
         0,
         "",
         {4, 2, 1},
         "@> 条件分岐:           "
         "Ether"
         " 未持有          "},
        {"missing item",
         12010,
         0,
         "",
         {4, 9, 0},
         "@> 条件分岐:           "
         "?"
         " 已持有      "},
        {"hero in the party",
         12010,
         0,
         "",
         {5, 1, 0},
         "@> 条件分岐:           "
         "[艾力克斯]"
         " 在队伍中       "},
        {"hero's name",
         12010,
         0,
         "Bob",
         {5, 2, 1},
         "@> 条件分岐:           "
         "[Brian]"
         "的名字为   "
         "'Bob'"},
        {"hero's level",
         12010,
         0,
         "",
         {5, 2, 2, 10},
         "@> 条件分岐:           "
         "[Brian]"
         "的等级   "
         "10"
         " 以上   "},
        {"hero's HP",
         12010,
         0,
         "",
         {5, 2, 3, 50},
         "@> 条件分岐:           "
         "[Brian]"
         "的 HP "
         "50"
         " 以上   "},
        {"hero's skill",
         12010,
         0,
         "",
         {5, 3, 4, 1},
         "@> 条件分岐:           "
         "[Cora]"
         " 为  "
         "[火焰]"
         " 已习得 "},
        {"hero's equipment",
         12010,
         0,
         "",
         {5, 3, 5, 2},
         "@> 条件分岐:           "
         "[Cora]"
         " 为  "
         "[Ether]"
         " 已装备  "},
        {"hero's state",
         12010,
         0,
         "",
         {5, 3, 6, 2},
         "@> 条件分岐:           "
         "[Cora]"
         " 为  "
         "[中毒]"
         " 状态     "},
        {"missing hero, unlisted test",
         12010,
         0,
         "",
         {5, 9, 7},
         "@> 条件分岐:           "
         "[?]"},
        {"player facing left",
         12010,
         0,
         "",
         {6, 10001, 3},
         "@> 条件分岐:           "
         "玩家"
         " 的面向    "
         "左  "},
        {"map event facing up",
         12010,
         0,
         "",
         {6, 3, 0},
         "@> 条件分岐:           "
         "[Guard]"
         " 的面向    "
         "上"},
        {"big ship boarded",
         12010,
         0,
         "",
         {7, 1},
         "@> 条件分岐:           "
         "大船"
         " 已乘坐   "},
        {"started by a key",
         12010,
         0,
         "",
         {8},
         "@> 条件分岐:           "
         "事件由按键触发                     "},
        {"music looped",
         12010,
         0,
         "",
         {9},
         "@> 条件分岐:           "
         "当前 BGM 已完成循环             "},
        {"saving allowed",
         12010,
         0,
         "",
         {11, 0},
         "@> 条件分岐:           "
         "存档状态为可用        "},
        {"test play",
         12010,
         0,
         "",
         {11, 1},
         "@> 条件分岐:           "
         "执行时为测试模式       "},
        {"ATB wait",
         12010,
         0,
         "",
         {11, 2},
         "@> 条件分岐:           "
         "ATB 模式为「等待 ON」"},
        {"full screen",
         12010,
         0,
         "",
         {11, 3},
         "@> 条件分岐:           "
         "执行时为全萤幕模式       "},
        {"unlisted condition", 12010, 0, "", {12, 1}, "@> 条件分岐:           "},
        {"else",
         22010,
         1,
         "",
         {},
         "  "
         " : 否则"},
        {"branch end", 22011, 0, "", {}, " : 分歧结束  "},
    });
}

// Covers commands used in battle. Enemies are given by their place in the troop, counted from 0
// and shown from 1, with -1 for the whole group. A place without an enemy still shows its number,
// so 2 gives [3:?] and 5, beyond the troop's end, gives [6:?]. Heroes in the same commands keep
// their database IDs from 1, so one number can mean different things within a line, depending on
// another parameter.
TEST_F(CommandTextTest, BattleEvents) {
    // For enemy HP the second value is the sign, where 0 and 2 are both plus and 1 is minus, and
    // operand kind 2 adds a percent sign: {1, 2, 2, 50} gives [2:Bat], + 50%. In an animation line
    // the fourth value picks the side, so target 2 with side 1 is hero 2, and -1 is the party or
    // the enemies. Here the animation is named before its target, the reverse of code 11210.
    // Branch code 13310 shares kinds 0 and 1 with 12010, but its kind 2 asks whether a hero can
    // move.
    expectTexts({
        {"enemy HP minus",
         13110,
         0,
         "",
         {0, 1, 0, 10},
         "@> 更改敌人 HP:     "
         "[1:史莱姆]"
         ", "
         "-"
         " "
         "10"},
        {"enemy HP, sign 2 is plus, percent",
         13110,
         0,
         "",
         {1, 2, 2, 50},
         "@> 更改敌人 HP:     "
         "[2:Bat]"
         ", "
         "+"
         " "
         "50%"},
        {"every enemy's HP by variable",
         13110,
         0,
         "",
         {-1, 0, 1, 3},
         "@> 更改敌人 HP:     "
         "所有敌方群体"
         ", "
         "+"
         " "
         "变量 [0003]    "},
        {"enemy HP, unlisted sign and operand",
         13110,
         0,
         "",
         {0, 3, 3, 3},
         "@> 更改敌人 HP:     "
         "[1:史莱姆]"
         ", "
         " "},
        {"member without enemy",
         13120,
         0,
         "",
         {2, 0, 0, 5},
         "@> 更改敌人 MP:     "
         "[3:?]"
         ", "
         "+"
         " "
         "5"},
        {"member beyond the troop",
         13120,
         0,
         "",
         {5, 1, 1, 2},
         "@> 更改敌人 MP:     "
         "[6:?]"
         ", "
         "-"
         " "
         "变量 [0002]    "},
        {"enemy state added",
         13130,
         0,
         "",
         {0, 0, 2},
         "@> 更改敌人状态:       "
         "[1:史莱姆]"
         ", "
         "+"
         " "
         "[中毒]"},
        {"enemy state, unlisted change",
         13130,
         0,
         "",
         {0, 2, 1},
         "@> 更改敌人状态:       "
         "[1:史莱姆]"
         "[死亡]"},
        {"enemy appears",
         13150,
         0,
         "",
         {1},
         "@> 敌人遭遇:        "
         "[2:Bat]"},
        {"backdrop",
         13210,
         0,
         "Castle",
         {},
         "@> 更改战斗背景:             "
         "'Castle'"},
        {"animation on a hero, waiting",
         13260,
         0,
         "",
         {1, 2, 1, 1},
         "@> 显示动画:       "
         "[Slash]"
         ", "
         "[Brian]"
         ", 等待"},
        {"animation on the party",
         13260,
         0,
         "",
         {1, -1, 0, 1},
         "@> 显示动画:       "
         "[Slash]"
         ", "
         "队伍全体"},
        {"animation on an enemy",
         13260,
         0,
         "",
         {1, 0, 0, 0},
         "@> 显示动画:       "
         "[Slash]"
         ", "
         "[1:史莱姆]"},
        {"animation on every enemy",
         13260,
         0,
         "",
         {1, -1, 0, 0},
         "@> 显示动画:       "
         "[Slash]"
         ", "
         "所有敌方群体"},
        {"party flees",
         1006,
         0,
         "",
         {0},
         "@> 强制逃脱:     "
         "队伍全体    "},
        {"enemies flee",
         1006,
         0,
         "",
         {1},
         "@> 强制逃脱:     "
         "敌方全体   "},
        {"one enemy flees",
         1006,
         0,
         "",
         {2, 1},
         "@> 强制逃脱:     "
         "[2:Bat]"},
        {"flee, unlisted", 1006, 0, "", {3, 1}, "@> 强制逃脱:     "},
        {"combo",
         1007,
         0,
         "",
         {1, 2, 3},
         "@> 行动次数:       "
         "[艾力克斯]"
         "的 "
         "[Skill]"
         " 指令   "
         " 重复 3 次      "},
        {"end battle", 13410, 0, "", {}, "@> 中断战斗    "},
        {"battle switch test",
         13310,
         0,
         "",
         {0, 1, 1},
         "@> 条件分岐:           "
         "开关 [0001:Door] 为   "
         "OFF"},
        {"battle variable test",
         13310,
         0,
         "",
         {1, 1, 0, 3, 2},
         "@> 条件分岐:           "
         "变量 [0001:Gold]     "
         "<="
         " "
         "3"},
        {"hero can move",
         13310,
         0,
         "",
         {2, 3},
         "@> 条件分岐:           "
         "[Cora]"
         " can move"},
        {"enemy can move",
         13310,
         0,
         "",
         {3, 0},
         "@> 条件分岐:           "
         "[1:史莱姆]"
         " can move"},
        {"enemy targeted",
         13310,
         0,
         "",
         {4, 1},
         "@> 条件分岐:           "
         "[2:Bat]"
         " 为目标       "},
        {"hero chose a command",
         13310,
         0,
         "",
         {5, 1, 2},
         "@> 条件分岐:           "
         "[艾力克斯] 选择 [Skill]   "},
        {"hero chose a missing command",
         13310,
         0,
         "",
         {5, 9, 9},
         "@> 条件分岐:           "
         "[?] 选择 [?]   "},
        {"unlisted battle condition", 13310, 0, "", {6, 1}, "@> 条件分岐:           "},
        {"battle else", 23310, 0, "", {}, " : 否则"},
        {"battle branch end", 23311, 0, "", {}, " : 分歧结束  "},
    });
}

// Covers the codes 5001 to 5005, which have a text of their own, and what happens to a code that
// is in no list. An unknown code is neither skipped nor raised as an error: it gives one fixed
// text, so that the line keeps its place in the list and stays visible.
TEST_F(CommandTextTest, ExtensionCommandsAndUnknownCodes) {
    // Code 99, the number right after the last known one, 5006, and the negative -1 all give the
    // same text. The parameters of the 5006 row do not appear in it, but its indentation of 2
    // still gives four spaces. A new command with a number after 5005 would therefore have to
    // change that row as well.
    expectTexts({
        {"load menu", 5001, 0, "", {}, "@> 打开读档画面  "},
        {"exit game", 5002, 0, "", {}, "@> 离开游戏 "},
        {"toggle ATB", 5003, 0, "", {}, "@> 切换 ATB 等待模式   "},
        {"toggle full screen", 5004, 0, "", {}, "@> 切换全萤幕模式        "},
        {"video options",
         5005,
         1,
         "",
         {},
         "  "
         "@> 打开游戏显示选项  "},
        {"unknown code 99", 99, 0, "", {}, "@> 未知指令       "},
        {"unknown code, indented",
         5006,
         2,
         "",
         {1, 2},
         "    "
         "@> 未知指令       "},
        {"negative code", -1, 0, "", {}, "@> 未知指令       "},
    });
}

} // namespace
