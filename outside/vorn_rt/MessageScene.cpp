/*
 * Shows fixed lines of text in a box centred on the screen. The two functions at the end compose
 * the lines for a battle test and for a failed start; the scene stores them uncut and wraps them
 * anew on each draw, because measuring text needs the board. Its state report gives the stored
 * lines, not the wrapped ones.
 */
#include "outside/vorn_rt/MessageScene.h"

#include "data/LD_Ground.h"
#include "data/LD_MonGroup.h"
#include "media/LumeoBoard.h"
#include "outside/vorn_rt/ScreenText.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Format.h"

#include <algorithm>

namespace vornrt {

namespace {

constexpr int boxMargin = 16;
constexpr int boxPadding = 8;

} // namespace

// Only the Kind pointer is kept, so the text it points to must outlive the scene.
MessageScene::MessageScene(const char* Kind, std::vector<String> Lines)
    : kind_(Kind), lines_(std::move(Lines)) {}

// Input is ignored and no request is ever made, so closing on Escape has to be handled by the
// caller.
SceneRequest MessageScene::step(const std::vector<uint16_t>& /*Presses*/,
                                const GameInput& /*Input*/) {
    return SceneRequest::None;
}

void MessageScene::draw(TLumeoBoard& Board) {
    Board.Clear();
    const int width = ScreenWidth - 2 * boxMargin;
    std::vector<String> shown;
    for (const String& line : lines_) {
        wrapToWidth(Board, line, width - 2 * boxPadding, shown);
    }
    // The height follows the wrapped lines, since one stored line can fill several rows; the box
    // must therefore be sized after the wrapping loop.
    const int height = int(shown.size()) * TextLineHeight + 2 * boxPadding;
    const TRect box = Bounds(boxMargin, (ScreenHeight - height) / 2, width, height);
    drawWindowBox(Board, box);
    for (size_t i = 0; i < shown.size(); ++i) {
        const String& line = shown[i];
        drawScreenText(Board, (ScreenWidth - screenTextWidth(Board, line)) / 2,
                       box.Top + boxPadding + int(i) * TextLineHeight + 2, line);
    }
}

void MessageScene::describe(StateLines& State) const {
    std::string text;
    for (const String& line : lines_) {
        // The separator is added only once there is text, so leading empty lines leave no trace,
        // while later ones do: "A", "" and "B" give "A||B".
        if (!text.empty()) {
            text += "|";
        }
        text += utf8FromAnsi(line);
    }
    State.emplace_back("lines", text);
}

// An unknown troop or terrain is not an error: the troop line says it does not exist, and the
// terrain shows its number alone. Numbers are padded to four digits, so 7 reads 0007.
std::vector<String> battleTestLines(int TroopID, int Formation, int BattleForm, int TerrainID) {
    std::vector<String> lines{ansiFromUtf8("战斗测试")};
    if (const TVekMonGroupItem* troop = VekMonGroup->FindItem(TroopID)) {
        lines.push_back(Format(ansiFromUtf8("敌人队伍 %.4d:%s"), {TroopID, troop->Name}));
    } else {
        lines.push_back(Format(ansiFromUtf8("敌人队伍 %.4d 不存在"), {TroopID}));
    }
    String terrain = Format("%.4d", {TerrainID});
    if (const TVekGroundItem* ground = VekGround->FindItem(TerrainID)) {
        terrain += ":" + ground->Name;
    }
    lines.push_back(
        Format(ansiFromUtf8("队形 %d  战斗形式 %d  地形 %s"), {Formation, BattleForm, terrain}));
    lines.push_back(String());
    lines.push_back(ansiFromUtf8("本播放器不进行战斗。按 Esc 键结束。"));
    return lines;
}

// Reason goes in as a single line and is cut to the box's width when drawn.
std::vector<String> startFailureLines(const String& Reason) {
    return {ansiFromUtf8("游戏无法开始:"), String(), Reason, String(),
            ansiFromUtf8("按 Esc 键结束。")};
}

} // namespace vornrt
