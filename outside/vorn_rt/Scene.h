#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TLumeoBoard;

namespace vornrt {

class GameInput;

/** What a scene asks of the player after a step. */
enum class SceneRequest {
    None,
    /** Leave the title for the party's start map. */
    NewGame,
    /** End the game. */
    Quit,
};

/** Name and value pairs that describe the game's state, for the control channel's reports. */
using StateLines = std::vector<std::pair<std::string, std::string>>;

/**
 * One screen of the game: it advances by steps of 1/60 second and draws the 320 x 240 game
 * picture on a board.
 */
class Scene {
public:
    virtual ~Scene() = default;

    virtual const char* name() const = 0;
    /** One step, with the keys pressed since the last one and those held (Input). */
    virtual SceneRequest step(const std::vector<uint16_t>& Presses, const GameInput& Input) = 0;
    virtual void draw(TLumeoBoard& Board) = 0;
    /** Adds what the scene shows to State. */
    virtual void describe(StateLines& State) const { (void)State; }
};

} // namespace vornrt
