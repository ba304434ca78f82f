#pragma once

#include "outside/vorn_rt/Scene.h"
#include "vcl/core/SystemTypes.h"

#include <array>
#include <memory>

class TLumeoSheet;

namespace vornrt {

class GameMusic;

/**
 * The title screen: the system's title picture, the title music, and a window with the two
 * commands "new game" and "quit" in the vocabulary's texts. Up and Down choose, Enter, Space
 * or Z confirm.
 */
class TitleScene : public Scene {
public:
    explicit TitleScene(GameMusic& Music);
    ~TitleScene() override;

    const char* name() const override { return "title"; }
    SceneRequest step(const std::vector<uint16_t>& Presses, const GameInput& Input) override;
    void draw(TLumeoBoard& Board) override;
    void describe(StateLines& State) const override;

private:
    std::unique_ptr<TLumeoSheet> picture_;
    std::array<String, 2> commands_;
    int cursor_ = 0;
};

/** Keys that confirm a choice. */
bool isConfirmKey(uint16_t Key);

} // namespace vornrt
