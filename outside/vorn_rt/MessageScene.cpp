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
/** Bytes of a line of the reason, about what the screen holds in the game font. */
constexpr size_t lineBytes = 44;

} // namespace

MessageScene::MessageScene(const char* Kind, std::vector<String> Lines)
    : kind_(Kind), lines_(std::move(Lines)) {}

SceneRequest MessageScene::step(const std::vector<uint16_t>& /*Presses*/,
                                const GameInput& /*Input*/) {
    return SceneRequest::None;
}

void MessageScene::draw(TLumeoBoard& Board) {
    Board.Clear();
    const int height = int(lines_.size()) * TextLineHeight + 2 * boxPadding;
    const TRect box =
        Bounds(boxMargin, (ScreenHeight - height) / 2, ScreenWidth - 2 * boxMargin, height);
    drawWindowBox(Board, box);
    for (size_t i = 0; i < lines_.size(); ++i) {
        const String& line = lines_[i];
        drawScreenText(Board, (ScreenWidth - screenTextWidth(Board, line)) / 2,
                       box.Top + boxPadding + int(i) * TextLineHeight + 2, line);
    }
}

void MessageScene::describe(StateLines& State) const {
    std::string text;
    for (const String& line : lines_) {
        if (!text.empty()) {
            text += "|";
        }
        text += utf8FromAnsi(line);
    }
    State.emplace_back("lines", text);
}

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

std::vector<String> startFailureLines(const String& Reason) {
    std::vector<String> lines{ansiFromUtf8("游戏无法开始:"), String()};
    size_t start = 0;
    while (start < Reason.size()) {
        size_t end = start;
        // A double-byte character is never cut in two.
        while (end < Reason.size() && end - start < lineBytes) {
            end += static_cast<unsigned char>(Reason[end]) >= 0x81 ? 2 : 1;
        }
        end = std::min(end, Reason.size());
        lines.push_back(Reason.substr(start, end - start));
        start = end;
    }
    lines.push_back(String());
    lines.push_back(ansiFromUtf8("按 Esc 键结束。"));
    return lines;
}

} // namespace vornrt
