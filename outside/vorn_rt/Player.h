#pragma once

#include "outside/vorn_rt/CodeArea.h"
#include "outside/vorn_rt/ControlScript.h"
#include "outside/vorn_rt/GameInput.h"
#include "outside/vorn_rt/PlayerCommandLine.h"
#include "outside/vorn_rt/RuntimeExtension.h"
#include "outside/vorn_rt/Scene.h"
#include "outside/vorn_rt/include/PlayerInterface.h"
#include "vcl/core/PointsAndRects.h"
#include "vcl/graphics/DeviceContext.h"
#include "vcl/graphics/PixelSurface.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TFormGame;
class TLumeoBoard;

namespace vornrt {

class FramePresenter;
class GameMusic;
class GameProject;

/**
 * The runtime player: reads the game of the current folder, shows it in the game window and
 * drives its runtime extension. One exists while the program runs; the services it offers
 * the extension reach it through current().
 *
 * The game advances in steps of 1/60 second on the window's frame clock; with a control
 * script (ControlScript) it advances one step per clock tick instead, as fast as it can.
 */
class Player {
public:
    /** Exit codes: the game ended, it could not start, its command line was not understood. */
    static constexpr int ExitNormal = 0;
    static constexpr int ExitStartFailure = 1;
    static constexpr int ExitCommandLine = 2;

    Player();
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    static Player* current() { return current_; }

    /** Runs the game for the words after the program's name; answers the exit code. The
     *  class library's application must exist. */
    int run(const std::vector<std::string>& Words);

    // The game window's events.
    void tick();
    void paint(vcl::TDeviceContext* Window, int Width, int Height);
    void keyDown(uint16_t Key);
    void keyUp(uint16_t Key);
    void activated(bool Active);

    // What the services offer the extension.
    const RuntimeExtension& extension() const { return extension_; }
    Display& display() { return display_; }
    CodeArea& codeArea() { return codeArea_; }
    GameInput& input() { return input_; }
    TFormGame* form() const { return form_; }
    uint8_t& foregroundFlag() { return foregroundFlag_; }
    int32_t variable(int32_t Id) const;
    void setFullScreen(bool On);
    void applyWindowSize();

private:
    void startScene();
    void runStep();
    void runScript(bool Before);
    void runScriptCommand(const ScriptCommand& Command);
    void switchScene(SceneRequest Request);
    void drawFrame();
    void writeState(const std::string& Path);
    void fail(const String& Reason);
    void countFrame();

    static Player* current_;

    // The extension's capture thread may read these until the process ends.
    CodeArea& codeArea_;
    uint8_t& foregroundFlag_;
    Display display_;
    GameInput input_;
    RuntimeExtension extension_;
    PlayerCommandLine commandLine_;
    std::optional<ControlScript> script_;
    std::unique_ptr<GameMusic> music_;
    std::unique_ptr<GameProject> project_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<TLumeoBoard> board_;
    vcl::PixelSurface frame_;
    std::unique_ptr<FramePresenter> presenter_;
    TFormGame* form_ = nullptr;
    TRect windowBounds_;
    int step_ = 0;
    int drawnStep_ = -1;
    int exitCode_ = ExitNormal;
    std::chrono::steady_clock::time_point clockStart_;
    std::chrono::steady_clock::time_point secondStart_;
    int framesThisSecond_ = 0;
};

} // namespace vornrt
