/*
 * Turns one script line into the text shown for it in a command list. GetCommandText drives the
 * work: BuildCommandText finds the wording by command code, FinishLine puts the indent in front,
 * and an exception from either becomes a fixed "damaged" text. The name helpers translate stored
 * numbers into names and answer with a placeholder or an empty text when a number leads nowhere.
 * The picture handler is shared by all converters and has to be set before picture commands can be
 * shown.
 */
#include "eventeditor/EventScript.h"

#include "data/DataBaseUtils.h"
#include "data/LD_Event.h"
#include "data/LD_MonGroup.h"
#include "data/LD_Monster.h"
#include "eventeditor/CommandTextBuilder.h"
#include "vcl/core/Exceptions.h"

#include <array>

namespace {

TPicEventTextHandler picEventTextHandler = nullptr;

// The picture commands take their whole text from the extension library.
constexpr Integer codeShowPicture = 11110;
constexpr Integer codeMovePicture = 11120;
constexpr Integer codeErasePicture = 11130;

// Added as an offset to reach the tables: type -1 is entry 0, type 0 is entry 1.
constexpr Integer firstTransitionType = -1;

// By type, from -1.
constexpr std::array<const char*, 22> eraseTransitionNames = {
    "默认   ",
    "淡出    ",
    "随机碎块                   ",
    "随机碎块(上)           ",
    "随机碎块(下)            ",
    "百叶窗(收合)",
    "百叶窗(水平)     ",
    "百叶窗(垂直)   ",
    "向内   ",
    "向外    ",
    "滚动(上) ",
    "滚动(下)   ",
    "滚动(左)   ",
    "滚动(右)    ",
    "分割(水平)      ",
    "分割(垂直)    ",
    "Quadrisection",
    "放大   ",
    "马赛克",
    "栅格滚动     ",
    "切出   ",
    "瞬间         ",
};

// By type, from -1; type 20 has none.
constexpr std::array<const char*, 21> showTransitionNames = {
    "默认   ",
    "淡入   ",
    "随机碎块                   ",
    "随机碎块(上)           ",
    "随机碎块(下)            ",
    "百叶窗(扩张",
    "百叶窗(水平)     ",
    "百叶窗(垂直)   ",
    "向内   ",
    "向外    ",
    "滚动(下)   ",
    "滚动(上) ",
    "滚动(右)    ",
    "滚动(左)   ",
    "收合(水平)       ",
    "收合(垂直)     ",
    "收合           ",
    "缩小    ",
    "马赛克",
    "栅格滚动     ",
    "切入  ",
};

// The literals are UTF-8, while the program's strings are ANSI, so each table is converted as a
// whole.
template <size_t N>
std::array<String, N> converted(const std::array<const char*, N>& Names) {
    std::array<String, N> result;
    for (size_t i = 0; i < N; ++i) {
        result[i] = ansiFromUtf8(Names[i]);
    }
    return result;
}

template <size_t N>
void transitionName(const std::array<String, N>& Names, Integer Type, String& Text) {
    // Computed in 64 bits so that the largest Type cannot overflow. With the 21 show names, type
    // 19 gives index 20, the last entry, and type 20 gives 21, which yields an empty text.
    const Int64 index = static_cast<Int64>(Type) - firstTransitionType;
    Text =
        index >= 0 && index < static_cast<Int64>(N) ? Names[static_cast<size_t>(index)] : String();
}

} // namespace

void SetPicEventTextHandler(TPicEventTextHandler Handler) {
    picEventTextHandler = Handler;
}

void TEventScriptConverter::GetCommandText(const TVekEventScriptLine* Line, String& Text) const {
    try {
        if (Line == nullptr) {
            // Thrown only to reach the handler below, so a null line reads like a damaged one.
            throw Exception("no script line");
        }
        // Built apart from Text, so a failure halfway leaves no partial wording in the result.
        String body;
        BuildCommandText(*Line, body);
        FinishLine(Line->Indent, body, Text);
    } catch (...) {
        // A damaged line must not stop the list from showing the others.
        Text = "@> 资料已损毁。      "_ansi;
    }
}

void TEventScriptConverter::BuildCommandText(const TVekEventScriptLine& Line, String& Body) const {
    Body.clear();
    const Integer code = Line.Code;
    if (code == codeShowPicture || code == codeMovePicture || code == codeErasePicture) {
        if (picEventTextHandler == nullptr) {
            // Ends up as the damaged text when called through GetCommandText.
            throw Exception("the picture commands' text is not bound");
        }
        picEventTextHandler(&Line, Body);
        return;
    }
    CommandTextBuilder builder(*this, Line, Body);
    // The groups are asked in turn and the first that knows the code ends the search, so a code
    // claimed by two groups gets the wording of the earlier one.
    if (addFlowCommandText(builder, code) || addMessageCommandText(builder, code) ||
        addPartyCommandText(builder, code) || addSystemCommandText(builder, code) ||
        addPlaceCommandText(builder, code) || addScreenCommandText(builder, code) ||
        addBattleCommandText(builder, code)) {
        return;
    }
    Body = "@> 未知指令       "_ansi;
}

void TEventScriptConverter::FinishLine(Integer Indent, const String& Body, String& Text) {
    // No script nests this deep; an indent from a damaged file or paste could ask for gigabytes
    // of blanks, so the line counts as damaged instead.
    constexpr Integer deepestIndent = 10000;
    if (Indent > deepestIndent) {
        throw Exception("the line's indent is out of range");
    }
    // Two blanks for each level: indent 3 gives 6. A negative indent counts as 0, since the cast
    // would otherwise turn it into a huge size.
    const size_t blanks = Indent > 0 ? static_cast<size_t>(Indent) * 2 : 0;
    String text;
    text.reserve(blanks + Body.size());
    text.append(blanks, ' ');
    text += Body;
    Text = std::move(text);
}

void TEventScriptConverter::GetEnemyName(Integer Index, String& Text) const {
    // Members are counted from 0 but shown from 1, so index 0 reads "1:". Widening first keeps the
    // addition from overflowing.
    const String number = std::to_string(static_cast<Int64>(Index) + 1);
    if (Troop == nullptr || Index >= Troop->Members.Count()) {
        Text = number + ":?";
        return;
    }
    if (Index < 0) {
        Text = "所有敌方群体"_ansi;
        return;
    }
    const TVekMonGroupMonsterItem* member = Troop->Members.GetItem(Index);
    // Two steps lead to the name: the index picks the troop member, and its EnemyID picks the
    // monster. If either is absent, the number is shown with a question mark.
    const TCatalogItem* enemy =
        member != nullptr && VekMonster != nullptr ? VekMonster->FindID(member->EnemyID) : nullptr;
    Text = enemy != nullptr ? number + ":" + enemy->Name : number + ":?";
}

void TEventScriptConverter::GetHeroName(Integer ID, String& Text) const {
    // A negative ID stands for the whole party rather than one hero.
    if (ID < 0) {
        Text = "队伍全体"_ansi;
    } else {
        GetPlayerName(ID, Text);
    }
}

void TEventScriptConverter::GetEraseTransitionName(Integer Type, String& Text) {
    // Converted once, on the first call, and reused for every later line.
    static const auto names = converted(eraseTransitionNames);
    transitionName(names, Type, Text);
}

void TEventScriptConverter::GetShowTransitionName(Integer Type, String& Text) {
    static const auto names = converted(showTransitionNames);
    transitionName(names, Type, Text);
}
