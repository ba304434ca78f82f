#pragma once

#include "outside/vorn_rt/Scene.h"
#include "vcl/core/SystemTypes.h"

#include <vector>

namespace vornrt {

/**
 * A plain screen of centred lines in a window: the battle test, which names its troop, and a
 * game that cannot start, which says why. It waits for Escape.
 */
class MessageScene : public Scene {
public:
    /** Lines are ANSI; Kind names the scene in the state reports. */
    MessageScene(const char* Kind, std::vector<String> Lines);

    const char* name() const override { return kind_; }
    SceneRequest step(const std::vector<uint16_t>& Presses, const GameInput& Input) override;
    void draw(TLumeoBoard& Board) override;
    void describe(StateLines& State) const override;

private:
    const char* kind_;
    std::vector<String> lines_;
};

/** The battle test's screen for the command line's troop, formation, battle form and terrain. */
std::vector<String> battleTestLines(int TroopID, int Formation, int BattleForm, int TerrainID);
/** A game that cannot start: the reason, cut into lines that fit the screen. */
std::vector<String> startFailureLines(const String& Reason);

} // namespace vornrt
