// The converter's machinery: indentation, damaged lines, the picture commands' text, the
// lookups with and without their context, the move-route summary and the transition names.

#include "ConverterProject.h"
#include "data/LD_Monster.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Expectations compare this text exactly, so its trailing blanks count and must survive any
// trimming of the source.
const std::string damagedText = "@> 资料已损毁。      ";

class EventScriptTest : public testing::Test {
protected:
    ConverterProject project;
    // Bound to the converter inside project, so a test that sets project.Converter.Map or Troop
    // changes what this read-only view answers. It has to be declared after project.
    const TEventScriptConverter& converter = project.Converter;

    // Gives the result as UTF-8, so it can be compared with the literals of this source, while the
    // converter itself writes bytes of the ANSI code page.
    std::string text(const TVekEventScriptLine& Line) { return commandText(converter, Line); }
};

TEST_F(EventScriptTest, TwoBlanksPerIndentLevelBeforeTheBody) {
    // A negative indent counts as level 0: 3 gives six blanks, while -1 and -100 give none.
    const struct {
        Integer indent;
        std::string expected;
    } cases[] = {
        {0, "@> 循环"}, {1, "  @> 循环"}, {3, "      @> 循环"}, {-1, "@> 循环"}, {-100, "@> 循环"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(scriptLine(12210, c.indent, "", {})), c.expected) << c.indent;
    }
}

TEST_F(EventScriptTest, AnIndentNoScriptCanHoldIsADamagedLine) {
    // 10000 is the greatest indent still accepted, and it really yields 2 * 10000 blanks; one more
    // turns the whole line into the damaged text.
    EXPECT_EQ(text(scriptLine(12210, 10000, "", {})), std::string(20000, ' ') + "@> 循环");
    // Doubling 1 << 30 or 2147483647 would not fit a 32-bit Integer, so these values also check
    // that a huge indent is refused instead of wrapping round.
    for (const Integer indent : {10001, 1 << 30, 2147483647}) {
        EXPECT_EQ(text(scriptLine(12210, indent, "", {})), damagedText) << indent;
    }
}

TEST_F(EventScriptTest, TextsAreBytesOfTheAnsiCodePage) {
    // The old content shows that the converter replaces the target string and does not append to
    // it.
    String raw = "stale";
    const TVekEventScriptLine line = scriptLine(99, 1, "", {});
    // Called directly because text() would convert the result to UTF-8 and hide the bytes checked
    // here.
    converter.GetCommandText(&line, raw);
    // Two blanks, "@> ", 未知指令 in GBK, seven blanks.
    EXPECT_EQ(raw, "  @> \xCE\xB4\xD6\xAA\xD6\xB8\xC1\xEE       ");
}

TEST_F(EventScriptTest, ALineThatCannotBeBuiltGivesTheDamagedTextUnindented) {
    String raw = "stale";
    // A null line is valid input and is answered like a damaged one.
    converter.GetCommandText(nullptr, raw);
    EXPECT_EQ(utf8FromAnsi(raw), damagedText);

    // A graphic step whose name runs past the route's last byte.
    const TVekEventScriptLine route = scriptLine(11330, 2, "", {10001, 3, 0, 0, 34, 5, 'a'});
    // The steps start at parameter 4: code 34 announces a name of 5 bytes, but only 'a' follows.
    // Indent 2 would normally put four blanks in front, yet the damaged text replaces the complete
    // line, blanks included.
    EXPECT_EQ(text(route), damagedText);
    // The failed conversion must leave the line itself as it was, with its seven parameters and
    // its indent.
    EXPECT_EQ(route.ParamCount(), 7);
    EXPECT_EQ(route.Indent, 2);
}

// Base for tests that bind a picture handler. The binding is made through a free function and not
// on the fixture's converter, so it has to be undone after each test.
class PictureTextTest : public EventScriptTest {
protected:
    static void pictureText(const TVekEventScriptLine* Line, String& Text) {
        // Lets a test make the handler fail on demand: a negative first parameter throws, and the
        // converter has to turn that into the damaged text.
        if (Line->GetParam(0) < 0) {
            throw Exception("bad picture");
        }
        Text = "@> Picture " + std::to_string(Line->Code) + " #" +
               std::to_string(Line->GetParam(0)) + " " + Line->Text;
    }

    // Unbinding here also works when an expectation has failed, so a test that needs no handler
    // does not inherit one from the test before.
    ~PictureTextTest() override { SetPicEventTextHandler(nullptr); }
};

TEST_F(PictureTextTest, ThePictureCommandsTakeTheirBodyFromTheBoundHandler) {
    SetPicEventTextHandler(pictureText);
    EXPECT_EQ(text(scriptLine(11110, 0, "Actor", {3})), "@> Picture 11110 #3 Actor");
    // The handler returns the body without blanks; the four in front come from the converter, two
    // for each of the two levels.
    EXPECT_EQ(text(scriptLine(11120, 2, "", {4})), "    @> Picture 11120 #4 ");
    EXPECT_EQ(text(scriptLine(11130, 1, "", {5})), "  @> Picture 11130 #5 ");
    // The handler throws for -5, and the indent of 1 is dropped together with the body.
    EXPECT_EQ(text(scriptLine(11130, 1, "", {-5})), damagedText);
    // Other codes never ask it.
    EXPECT_EQ(text(scriptLine(11140, 0, "", {1})), "@> 未知指令       ");
}

TEST_F(PictureTextTest, WithoutAHandlerThePictureCommandsCannotBeShown) {
    // Without a handler a picture code counts as damaged, not as an unknown command, and the
    // exception-free path also loses its indent.
    EXPECT_EQ(text(scriptLine(11110, 1, "Actor", {3})), damagedText);
}

TEST_F(EventScriptTest, EventTargetsAreTheFixedTargetsOrTheMapsEventsAndOnlyMapEventsBracketed) {
    // Ids up to 10000 are looked up among the map's events and stay bracketed even when nothing is
    // found, as for 0 and -4. 10001 to 10005 are fixed targets, and 10006 beyond them gives a bare
    // question mark.
    const struct {
        Integer id;
        std::string expected;
    } cases[] = {
        {10001, "玩家"},
        {10002, "小船"},
        {10003, "大船"},
        {10004, "飞船   "},
        {10005, "这个事件  "},
        {3, "[Guard]"},
        {5, "[宝箱]"},
        {7, "[?]"},
        {0, "[?]"},
        {-4, "[?]"},
        {10000, "[?]"},
        {10006, "?"},
    };
    for (const auto& c : cases) {
        // The second target stays at 10001, so only the first half of the text varies between
        // cases.
        EXPECT_EQ(text(scriptLine(10870, 0, "", {c.id, 10001})),
                  "@> 交换事件位置:        " + c.expected + ", 玩家")
            << c.id;
    }
}

TEST_F(EventScriptTest, TheEventBeingEditedShowsTheNameOfItsWorkingCopy) {
    TVekEventItem working(3);
    working.Name = ansiFromUtf8("新名字");
    // Id 3 is "Guard" on the map. With EventID and EventItem set, the working copy's name wins for
    // that id only; event 5 in the same line still takes its name from the map.
    project.Converter.EventID = 3;
    project.Converter.EventItem = &working;
    const TVekEventScriptLine line = scriptLine(10870, 0, "", {3, 5});
    EXPECT_EQ(text(line), "@> 交换事件位置:        [新名字], [宝箱]");

    // A new event not yet on the map has no name to show.
    TVekEventItem fresh(4);
    fresh.Name = "EV0004";
    project.Converter.EventID = 4;
    project.Converter.EventItem = &fresh;
    // Event 3 shows its map name again, because it is no longer the one being edited.
    EXPECT_EQ(text(scriptLine(10870, 0, "", {4, 3})), "@> 交换事件位置:        [?], [Guard]");
}

TEST_F(EventScriptTest, WithoutMapOrMapTreeTheirNamesAreQuestionMarks) {
    project.Converter.Map = nullptr;
    project.Converter.MapTree = nullptr;
    // The brackets depend on the id and not on a successful lookup, so event 3 keeps them; the
    // fixed target 10005 needs no map at all.
    EXPECT_EQ(text(scriptLine(10870, 0, "", {3, 10005})),
              "@> 交换事件位置:        [?], 这个事件  ");
    // Only the name is lost: the map id is still written with four digits and the coordinates with
    // three.
    EXPECT_EQ(text(scriptLine(10810, 0, "", {1, 2, 3, 1})),
              "@> 转移玩家:        [0001:?] (002,003), 上");
    String name;
    converter.GetMapName(1, name);
    EXPECT_EQ(name, "?");
    converter.GetEventName(10001, name);
    EXPECT_EQ(utf8FromAnsi(name), "玩家");
}

TEST_F(EventScriptTest, MapNamesAreTheTreeItemsNamesAboveId0) {
    const struct {
        Integer id;
        std::string expected;
    } cases[] = {{1, "Town"}, {2, "城堡"}, {0, "?"}, {3, "?"}, {-1, "?"}};
    for (const auto& c : cases) {
        String name = "stale";
        converter.GetMapName(c.id, name);
        EXPECT_EQ(utf8FromAnsi(name), c.expected) << c.id;
    }
}

TEST_F(EventScriptTest, EnemyTextsWithAndWithoutTroop) {
    // The number shown is the index plus 1, so index 1 gives "2:Bat". The command adds brackets
    // from index 0 upwards; without a troop, -1 therefore shows a plain "0:?".
    const struct {
        bool withTroop;
        Integer index;
        std::string name;
        std::string shown; // as the enemy's HP command shows it
    } cases[] = {
        {true, -1, "所有敌方群体", "所有敌方群体"},
        {true, 0, "1:史莱姆", "[1:史莱姆]"},
        {true, 1, "2:Bat", "[2:Bat]"},
        {true, 2, "3:?", "[3:?]"}, // its enemy does not exist
        {true, 3, "4:?", "[4:?]"}, // beyond the troop
        {true, -2, "所有敌方群体", "所有敌方群体"},
        {false, -1, "0:?", "0:?"},
        {false, 0, "1:?", "[1:?]"},
        {false, 2, "3:?", "[3:?]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.withTroop << " " << c.index);
        project.Converter.Troop = c.withTroop ? &project.Troop : nullptr;
        String name;
        converter.GetEnemyName(c.index, name);
        EXPECT_EQ(utf8FromAnsi(name), c.name);
        // The last three parameters are the same in each case and produce the fixed ending "+ 1".
        EXPECT_EQ(text(scriptLine(13110, 0, "", {c.index, 0, 0, 1})),
                  "@> 更改敌人 HP:     " + c.shown + ", + 1");
    }
}

TEST_F(EventScriptTest, AnEmptyTroopStillNamesEveryEnemyForIndexMinus1) {
    // A troop without members is not the same as no troop: -1 still means all enemies here, where
    // a null Troop gives "0:?".
    TVekMonGroupItem empty(2);
    project.Converter.Troop = &empty;
    String name;
    converter.GetEnemyName(-1, name);
    EXPECT_EQ(utf8FromAnsi(name), "所有敌方群体");
    converter.GetEnemyName(0, name);
    EXPECT_EQ(name, "1:?");
}

TEST_F(EventScriptTest, HeroOrPartyTexts) {
    // Both negative ids mean the whole party, while 0 and 4 find no hero and give a question mark.
    const struct {
        Integer id;
        std::string name;
    } cases[] = {{-1, "队伍全体"}, {-7, "队伍全体"}, {0, "?"}, {2, "Brian"}, {4, "?"}};
    for (const auto& c : cases) {
        String name;
        converter.GetHeroName(c.id, name);
        EXPECT_EQ(utf8FromAnsi(name), c.name) << c.id;
    }
}

/** A move-route line whose steps are Steps codes of no operands. */
TVekEventScriptLine routeLine(Integer Target, const std::vector<Integer>& Steps) {
    TVekEventScriptLine line = scriptLine(11330, 0, "", {Target, 3, 0, 0});
    // The first four parameters precede the steps. The count grows first so that the indexes
    // written below exist: two steps give a count of 6 and fill parameters 4 and 5.
    line.SetParamCount(4 + static_cast<Integer>(Steps.size()));
    for (size_t i = 0; i < Steps.size(); ++i) {
        line.SetParam(4 + static_cast<Integer>(i), Steps[i]);
    }
    return line;
}

std::string repeated(const std::string& Piece, int Count) {
    std::string result;
    for (int i = 0; i < Count; ++i) {
        result += Piece;
    }
    return result;
}

TEST_F(EventScriptTest, TheRouteSummaryStopsAfterTheStepThatReaches120Bytes) {
    // "@> 设置移动路线:   " and "玩家" take 23 bytes; each ", 提高移动频率" 14 more, so the
    // seventh step crosses 120 bytes (121) and is the last one shown.
    const std::string prefix = "@> 设置移动路线:   玩家";
    EXPECT_EQ(text(routeLine(10001, std::vector<Integer>(10, 30))),
              prefix + repeated(", 提高移动频率", 7));
    // 23 + 6 * 14 = 107 stays below 120, so nothing is cut. Lengths are counted in the ANSI code
    // page, where each of these Chinese characters takes two bytes.
    EXPECT_EQ(text(routeLine(10001, std::vector<Integer>(6, 30))),
              prefix + repeated(", 提高移动频率", 6));
    // 23 + 6 * 14 + ", 上移" (6) = 113, then ", 提高移动频率" reaches 127.
    std::vector<Integer> steps(6, 30);
    // The limit is tested after a step has been appended, so the text may end beyond 120 bytes;
    // the ninth step is the one left out.
    steps.insert(steps.end(), {0, 30, 30});
    EXPECT_EQ(text(routeLine(10001, steps)),
              prefix + repeated(", 提高移动频率", 6) + ", 上移" + ", 提高移动频率");
}

TEST_F(EventScriptTest, TransitionNamesByType) {
    // Types outside -1 to 20 give an empty name, and 20 has a name for erasing only. The scrolls 9
    // to 12 swap direction between erasing and showing.
    const struct {
        Integer type;
        std::string erase;
        std::string show;
    } cases[] = {
        {-2, "", ""},
        {-1, "默认   ", "默认   "},
        {0, "淡出    ", "淡入   "},
        {1, "随机碎块                   ", "随机碎块                   "},
        {2, "随机碎块(上)           ", "随机碎块(上)           "},
        {3, "随机碎块(下)            ", "随机碎块(下)            "},
        {4, "百叶窗(收合)", "百叶窗(扩张"},
        {5, "百叶窗(水平)     ", "百叶窗(水平)     "},
        {6, "百叶窗(垂直)   ", "百叶窗(垂直)   "},
        {7, "向内   ", "向内   "},
        {8, "向外    ", "向外    "},
        {9, "滚动(上) ", "滚动(下)   "},
        {10, "滚动(下)   ", "滚动(上) "},
        {11, "滚动(左)   ", "滚动(右)    "},
        {12, "滚动(右)    ", "滚动(左)   "},
        {13, "分割(水平)      ", "收合(水平)       "},
        {14, "分割(垂直)    ", "收合(垂直)     "},
        {15, "Quadrisection", "收合           "},
        {16, "放大   ", "缩小    "},
        {17, "马赛克", "马赛克"},
        {18, "栅格滚动     ", "栅格滚动     "},
        {19, "切出   ", "切入  "},
        {20, "瞬间         ", ""},
        {21, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        String name = "stale";
        TEventScriptConverter::GetEraseTransitionName(c.type, name);
        EXPECT_EQ(utf8FromAnsi(name), c.erase);
        // Reset so that an empty result, as for type 20, proves that the second call wrote to the
        // string too.
        name = "stale";
        TEventScriptConverter::GetShowTransitionName(c.type, name);
        EXPECT_EQ(utf8FromAnsi(name), c.show);
        EXPECT_EQ(text(scriptLine(11010, 0, "", {c.type})), "@> 淡出画面:    " + c.erase);
        EXPECT_EQ(text(scriptLine(11020, 0, "", {c.type})), "@> 淡入画面:    " + c.show);
    }
}

TEST_F(EventScriptTest, MissingParametersReadAs0) {
    EXPECT_EQ(text(scriptLine(10310, 0, "", {})), "@> 更改金钱:    + 0");
    // Only the map id is given; both coordinates and the direction fall back to 0, and direction 0
    // reads 无.
    EXPECT_EQ(text(scriptLine(10810, 0, "", {1})),
              "@> 转移玩家:        [0001:Town] (000,000), 无    ");
}

TEST_F(EventScriptTest, ExtremeValuesAreWrittenInFull) {
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot
    // be written as one negated int literal.
    const Integer low = -2147483647 - 1;
    EXPECT_EQ(text(scriptLine(11720, 0, "P", {1, 0, 1, low})),
              "@> 更改远景:             'P', 横向循环        (-2147483648)");
    // The shown number is the parameter plus 1, which passes the Integer range and must not wrap
    // to a negative value.
    EXPECT_EQ(text(scriptLine(10630, 0, "A", {1, 2147483647})),
              "@> 更改角色图像:         [艾力克斯], 'A', 2147483648");
    EXPECT_EQ(text(scriptLine(11410, 0, "", {low})), "@> 等待: -214748364.-8 秒     ");
}

} // namespace
