/*
 * Runs the title screen: the constructor gathers the picture, command texts and music, step moves
 * the cursor or turns it into a request, and draw paints everything anew from that state. The
 * system and vocabulary data must be loaded before a scene is made, since the constructor reads
 * both. The cursor is the only state that changes afterwards.
 */
#include "outside/vorn_rt/TitleScene.h"

#include "data/LD_System.h"
#include "data/LD_Vocabulary.h"
#include "foundation/RuntimeData.h"
#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"
#include "outside/vorn_rt/GameMusic.h"
#include "outside/vorn_rt/ScreenText.h"
#include "vcl/core/AnsiText.h"
#include "vcl/widgets/VirtualKeys.h"

#include <algorithm>

namespace vornrt {

namespace {

constexpr int commandCount = 2;
constexpr int boxTop = 156;
constexpr int boxPadding = 8;
constexpr int minimumBoxWidth = 96;

} // namespace

bool isConfirmKey(uint16_t Key) {
    return Key == VK_RETURN || Key == VK_SPACE || Key == 'Z';
}

TitleScene::TitleScene(GameMusic& Music) : picture_(std::make_unique<TLumeoSheet>()) {
    if (!VekSystem->TitlePicture.empty()) {
        String file;
        FindMaterialFile(VekSystem->TitlePicture, "Title", PictureExtensions, file);
        picture_->AutoSize = true;
        // A missing title picture leaves the title black.
        picture_->LoadFromFile(file, false);
    }
    // The order matters: step answers NewGame for index 0 and Quit for the other.
    commands_ = {VekVocabulary->NewGame, VekVocabulary->Shutdown};
    Music.play(VekSystem->TitleMusic);
}

TitleScene::~TitleScene() = default;

SceneRequest TitleScene::step(const std::vector<uint16_t>& Presses, const GameInput& /*Input*/) {
    for (const uint16_t key : Presses) {
        if (key == VK_UP) {
            // Adding commandCount - 1 instead of subtracting 1 keeps the value from going
            // negative: from 0, (0 + 2 - 1) % 2 gives 1, the last command.
            cursor_ = (cursor_ + commandCount - 1) % commandCount;
        } else if (key == VK_DOWN) {
            cursor_ = (cursor_ + 1) % commandCount;
        } else if (isConfirmKey(key)) {
            // The first confirm key ends the step, so presses after it in the same list are
            // ignored.
            return cursor_ == 0 ? SceneRequest::NewGame : SceneRequest::Quit;
        }
    }
    return SceneRequest::None;
}

void TitleScene::draw(TLumeoBoard& Board) {
    Board.Clear();
    if (picture_->Width() > 0) {
        Board.DrawSheet(0, 0, picture_.get(), picture_->GetBounds());
    }
    int width = minimumBoxWidth;
    for (const String& command : commands_) {
        // The widest text gets 4 * 8 = 32 pixels of extra room, 16 on either side; texts up to 64
        // pixels wide leave the box at its minimum of 96.
        width = std::max(width, screenTextWidth(Board, command) + 4 * boxPadding);
    }
    const int left = (ScreenWidth - width) / 2;
    const TRect box = Bounds(left, boxTop, width, commandCount * TextLineHeight + 2 * boxPadding);
    drawWindowBox(Board, box);
    for (int i = 0; i < commandCount; ++i) {
        const int top = box.Top + boxPadding + i * TextLineHeight;
        if (i == cursor_) {
            // Drawn before the text, which would otherwise be covered; the bar stays 4 pixels
            // inside the box on both sides.
            drawHighlight(Board,
                          Bounds(left + boxPadding / 2, top, width - boxPadding, TextLineHeight));
        }
        const String& text = commands_[size_t(i)];
        drawScreenText(Board, (ScreenWidth - screenTextWidth(Board, text)) / 2, top + 2, text);
    }
}

void TitleScene::describe(StateLines& State) const {
    State.emplace_back("cursor", std::to_string(cursor_));
    State.emplace_back("commands", utf8FromAnsi(commands_[0]) + "|" + utf8FromAnsi(commands_[1]));
}

} // namespace vornrt
