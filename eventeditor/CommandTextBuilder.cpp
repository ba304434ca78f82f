/*
 * Appends the pieces of one event command's text to a string that belongs to the caller. The
 * builder holds references only, so the converter, the line and the string must outlive it. Simple
 * appenders for numbers, formats, brackets and choices serve the larger pieces, and the order of
 * calls is the order of the output.
 */
#include "eventeditor/CommandTextBuilder.h"

#include "data/DataBaseUtils.h"

#include <charconv>

void CommandTextBuilder::addNumber(Int64 Value) {
    // An Int64 needs at most 20 characters, sign included, so to_chars cannot run out of room. It
    // writes no terminator, which is why the end pointer bounds the append.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof(digits), Value).ptr;
    body_.append(digits, end);
}

void CommandTextBuilder::addFormat(std::string_view Fmt, std::initializer_list<TVarRec> Args) {
    body_ += Format(Fmt, Args);
}

void CommandTextBuilder::addQuoted(std::string_view Bytes) {
    body_ += '\'';
    body_ += Bytes;
    body_ += '\'';
}

void CommandTextBuilder::addBracketed(std::string_view Bytes) {
    body_ += '[';
    body_ += Bytes;
    body_ += ']';
}

void CommandTextBuilder::addChoice(Integer Value, std::initializer_list<std::string_view> Choices) {
    // The sign is tested before the cast, which would turn -1 into a huge index. With the two
    // choices of addSign, 1 gives "-" and 2 adds nothing.
    if (Value >= 0 && static_cast<size_t>(Value) < Choices.size()) {
        body_ += Choices.begin()[Value];
    }
}

String CommandTextBuilder::name(TNameGetter Getter, Integer ID) {
    String text;
    Getter(ID, text);
    return text;
}

void CommandTextBuilder::addSign(Integer Value) {
    addChoice(Value, {"+", "-"});
}

void CommandTextBuilder::addVariableNumber(Integer ID) {
    // The number is padded to four digits: ID 7 shows as [0007].
    addFormat("变量 [%.4d]    "_ansi, {ID});
}

void CommandTextBuilder::addOperand(Integer Kind, Integer Value) {
    if (Kind == 0) {
        addNumber(Value);
    } else if (Kind == 1) {
        addVariableNumber(Value);
    }
}

void CommandTextBuilder::addHeroTarget(Integer Kind, Integer ID) {
    switch (Kind) {
    case 0:
        add("队伍全体    "_ansi);
        break;
    case 1:
        addBracketedName(GetPlayerName, ID);
        break;
    case 2:
        addVariableNumber(ID);
        break;
    default:
        break;
    }
}

void CommandTextBuilder::addVariableComparison() {
    // P1 is the variable on the left, P4 picks the operator, and P2 says whether P3 is a number or
    // another variable. P1=5, P2=0, P3=10, P4=1 reads: name of variable 5, ">=", 10.
    addFormat("变量 [%s]     "_ansi, {name(GetVariableText, P(1))});
    addChoice(P(4), {"==", ">=", "<=", ">", "<", " !="});
    add(" ");
    if (P(2) == 0) {
        addNumber(P(3));
    } else if (P(2) == 1) {
        addFormat("变量 [%s]    "_ansi, {name(GetVariableText, P(3))});
    }
}

void CommandTextBuilder::addSwitchTest() {
    addFormat("开关 [%s] 为   "_ansi, {name(GetSwitchText, P(1))});
    addChoice(P(2), {"ON", "OFF"});
}

void CommandTextBuilder::addDirection(Integer Value) {
    // The order is up, right, down, left, from 0 to 3.
    addChoice(Value, {"上"_ansi, "右   "_ansi, "下  "_ansi, "左  "_ansi});
}

void CommandTextBuilder::addVehicle(Integer Value) {
    addChoice(Value, {"小船"_ansi, "大船"_ansi, "飞船   "_ansi});
}

void CommandTextBuilder::addPermission(Integer Value) {
    addChoice(Value, {"禁止   "_ansi, "允许  "_ansi});
}

void CommandTextBuilder::addWaitMark() {
    add(", 等待"_ansi);
}

void CommandTextBuilder::addPositionOrVariables(Integer Kind, Integer X, Integer Y,
                                                bool PadToThreeDigits) {
    if (Kind == 0) {
        addFormat(PadToThreeDigits ? "(%.3d,%.3d)" : "(%d,%d)", {X, Y});
    } else if (Kind == 1) {
        addFormat("变量 [%.4d][%.4d]    "_ansi, {X, Y});
    }
}

void CommandTextBuilder::addEventTarget(Integer ID) {
    String text;
    converter_.GetEventName(ID, text);
    // There is no lower bound here: 0 and negative IDs are bracketed too.
    if (ID <= 10000) {
        addBracketed(text);
    } else {
        add(text);
    }
}

void CommandTextBuilder::addEnemy(Integer Index) {
    String text;
    converter_.GetEnemyName(Index, text);
    if (Index >= 0) {
        addBracketed(text);
    } else {
        add(text);
    }
}

void CommandTextBuilder::addHeroOrParty(Integer ID) {
    String text;
    converter_.GetHeroName(ID, text);
    if (ID >= 0) {
        addBracketed(text);
    } else {
        add(text);
    }
}
