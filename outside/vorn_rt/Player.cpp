/*
 * Runs the game from start-up to exit code and turns window events into steps and pictures. run()
 * sets up services, extension, window, project and first scene in that order, then gives control
 * to Application->Run(). The frame timer's tick() then makes the steps that are due through
 * runStep() and draws once. A step hands the collected key presses to the current scene, whose
 * answer may replace it. drawFrame() keeps a true-colour copy of the scene's picture in frame_,
 * which paint() and the control script use.
 */
#include "outside/vorn_rt/Player.h"

#include "data/LD_System.h"
#include "media/LumeoBoard.h"
#include "outside/vorn_rt/FramePresenter.h"
#include "outside/vorn_rt/FrameScaler.h"
#include "outside/vorn_rt/GameForm.h"
#include "outside/vorn_rt/GameMusic.h"
#include "outside/vorn_rt/GameProject.h"
#include "outside/vorn_rt/MapScene.h"
#include "outside/vorn_rt/MessageScene.h"
#include "outside/vorn_rt/PlayerServices.h"
#include "outside/vorn_rt/ScreenText.h"
#include "outside/vorn_rt/TitleScene.h"
#include "platform/SpecialFolders.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/Screenshot.h"
#include "vcl/widgets/VirtualKeys.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace vornrt {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int stepsPerSecond = 60;
/** Steps made up at most in one tick after the program was held up. */
constexpr int maximumCatchUp = 4;
// Milliseconds between timer ticks. This is slightly shorter than a step of 16.67 ms, so a tick
// may find no step due and then draws nothing.
constexpr Cardinal frameInterval = 16;
// With a script, a timer tick makes exactly one step whatever the time, so a short interval makes
// the run fast.
constexpr Cardinal scriptedInterval = 1;
constexpr int maximumZoomIndex = 3;

void report(const std::string& Line) {
    std::fputs(("Vorn_RT: " + Line + "\n").c_str(), stderr);
}

} // namespace

Player* Player::current_ = nullptr;

namespace {

// A function-local static outlives the Player. The services hand out a pointer to these bytes,
// which a plain member would leave dangling once the Player is destroyed.
CodeArea& processCodeArea() {
    static CodeArea area;
    return area;
}

// Starts at 1, so keys count until activated() or the extension clears it. At 0, keyDown() ignores
// game keys and runStep() releases the held ones.
uint8_t& processForegroundFlag() {
    static uint8_t flag = 1;
    return flag;
}

} // namespace

Player::Player() : codeArea_(processCodeArea()), foregroundFlag_(processForegroundFlag()) {}

// Also covers the early returns of run(), which leave current_ set.
Player::~Player() {
    if (current_ == this) {
        current_ = nullptr;
    }
}

// Returns early only for a bad command line or control script. A game that fails to load still
// enters the message loop so that its error scene can be read, and ExitStartFailure is returned
// once the loop ends.
int Player::run(const std::vector<std::string>& Words) {
    // Must come first: installPlayerServices() dereferences current().
    current_ = this;
    try {
        commandLine_ = parsePlayerCommandLine(Words);
    } catch (const CommandLineError& error) {
        report(std::string("the command line is not understood: ") + error.what());
        return ExitCommandLine;
    }
    if (const char* path = std::getenv(ControlScript::EnvironmentVariable)) {
        try {
            script_ = ControlScript::load(path);
        } catch (const ControlScriptError& error) {
            report(error.what());
            return ExitCommandLine;
        }
    }

    // The service table has to be filled before load(), because load() already calls into the
    // extension to initialise it.
    installPlayerServices();
    extension_.load(platform::programFolder());
    music_ = std::make_unique<GameMusic>();
    board_ = std::make_unique<TLumeoBoard>();
    board_->SetSize(ScreenWidth, ScreenHeight);

    Application->CreateForm(form_);
    form_->Game = this;
    // The interface carries the form as an opaque handle. The services cast it back to TFormGame,
    // so it must hold exactly this pointer.
    display_.GameForm = reinterpret_cast<Form>(form_);
    presenter_ = std::make_unique<FramePresenter>(display_, codeArea_, extension_);
    // A loaded extension decides the starting display mode itself and gets null when the command
    // line has no mode word. The player reads that word only when there is no extension.
    if (extension_.loaded()) {
        extension_.startupFullscreenDecision(
            commandLine_.DisplayMode ? commandLine_.DisplayMode->c_str() : nullptr);
    } else if (commandLine_.fullScreenWord()) {
        setFullScreen(true);
    } else {
        applyWindowSize();
    }

    try {
        project_ = std::make_unique<GameProject>(currentFolder());
        form_->SetCaption(project_->gameTitle());
        // Called once project_ exists, so an extension that asks for variables from here on gets
        // the project's values and not the 0 that variable() answers without one.
        extension_.dataInitialized();
        startScene();
    } catch (const Exception& error) {
        fail(error.Message());
    } catch (const std::exception& error) {
        fail(ansiFromUtf8(error.what()));
    }

    form_->FrameTimer->SetInterval(script_ ? scriptedInterval : frameInterval);
    form_->FrameTimer->SetEnabled(true);
    // Taken after loading, so that the time spent on start-up does not count as steps due.
    clockStart_ = secondStart_ = Clock::now();
    Application->Run();

    // The timer stops and the form forgets the player before anything is torn down, so a late
    // window event does not reach half-destroyed state. The scene goes before music_ and project_,
    // which map scenes are built from.
    form_->FrameTimer->SetEnabled(false);
    form_->Game = nullptr;
    scene_.reset();
    music_.reset();
    project_.reset();
    current_ = nullptr;
    return exitCode_;
}

// Needs music_ and project_. The cases that break out of the switch share the title scene at the
// end; a test play with HideTitle goes straight to the map.
void Player::startScene() {
    switch (commandLine_.Kind) {
    case StartKind::BattleTest:
        scene_ = std::make_unique<MessageScene>(
            "battletest", battleTestLines(commandLine_.TroopID, commandLine_.Formation,
                                          commandLine_.BattleForm, commandLine_.TerrainID));
        music_->play(VekSystem->BattleMusic);
        return;
    case StartKind::TestPlay:
        if (!commandLine_.ShowTitle) {
            scene_ = std::make_unique<MapScene>(project_->mapTree(), *music_);
            return;
        }
        break;
    case StartKind::Game:
        break;
    }
    scene_ = std::make_unique<TitleScene>(*music_);
}

// Does not end the program: it puts a message scene in place and the message loop goes on.
// switchScene() uses it too, so a map that cannot be built later also ends in ExitStartFailure.
void Player::fail(const String& Reason) {
    report("the game cannot start: " + utf8FromAnsi(Reason));
    music_->stop();
    scene_ = std::make_unique<MessageScene>("error", startFailureLines(Reason));
    exitCode_ = ExitStartFailure;
}

// A request other than Quit leads to the map. The new scene is fully built before the assignment
// destroys the old one, so scene_ is not left empty when building throws.
void Player::switchScene(SceneRequest Request) {
    if (Request == SceneRequest::Quit) {
        form_->Close();
        return;
    }
    try {
        scene_ = std::make_unique<MapScene>(project_->mapTree(), *music_);
    } catch (const Exception& error) {
        fail(error.Message());
    }
}

// Steps come from the total time since clockStart_, not from the length of one tick, so rounding
// does not add up. With step_ at 2, 50 ms give a target of 50 * 60 / 1000 = 3 and one step is due;
// 49 ms give 2 and none is due.
void Player::tick() {
    int due = 1;
    if (!script_) {
        const auto elapsed = Clock::now() - clockStart_;
        const int target =
            int(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() *
                stepsPerSecond / 1000);
        due = target - step_;
        // With 10 steps due, 6 are dropped: clockStart_ moves on by 6 * 1000 / 60 = 100 ms, so the
        // next target follows on from the 4 steps made now.
        if (due > maximumCatchUp) {
            // Held up too long: the game goes on from now rather than racing to catch up.
            clockStart_ +=
                std::chrono::milliseconds(int64_t(due - maximumCatchUp) * 1000 / stepsPerSecond);
            due = maximumCatchUp;
        }
    }
    // Checked before each step, because a step can close the window through a scene's quit request
    // or a script command.
    for (int i = 0; i < due && !Application->Terminated(); ++i) {
        runStep();
    }
    if (due > 0 && !Application->Terminated()) {
        drawFrame();
        // The picture and its bands cover the whole window: nothing to erase first.
        form_->invalidateArea(form_->ClientRect(), false);
    }
}

// step_ rises first, so the first step is number 1. The script's "before" commands run ahead of
// takePresses(), so a scripted key can act in the same step; the "after" commands see the scene
// that the step led to.
void Player::runStep() {
    ++step_;
    if (script_) {
        runScript(true);
    }
    // Tested on each step because the extension can clear the flag without an activated() event.
    if (foregroundFlag_ == 0) {
        input_.releaseAll();
    }
    const std::vector<uint16_t> presses = input_.takePresses();
    const SceneRequest request = scene_->step(presses, input_);
    // Done only after step() has returned, since switchScene() destroys the scene that made the
    // request.
    if (request != SceneRequest::None) {
        switchScene(request);
    }
    if (script_) {
        runScript(false);
    }
}

void Player::runScript(bool Before) {
    for (const ScriptCommand& command : script_->at(step_, Before)) {
        // A command that fails is reported and the game goes on, as no box may wait for a
        // person here.
        try {
            runScriptCommand(command);
        } catch (const Exception& error) {
            report("control script, step " + std::to_string(step_) + ": " +
                   utf8FromAnsi(error.Message()));
        } catch (const std::exception& error) {
            report("control script, step " + std::to_string(step_) + ": " + error.what());
        }
    }
}

// Keys and menu items go through the form, so they take the path of real window messages. Poke and
// Menu throw when their target does not exist, and runScript() turns that into a report.
void Player::runScriptCommand(const ScriptCommand& Command) {
    switch (Command.What) {
    case ScriptCommand::Kind::KeyDown:
        form_->Perform(WM_KEYDOWN, Command.Key, 0);
        break;
    case ScriptCommand::Kind::KeyUp:
        form_->Perform(WM_KEYUP, Command.Key, 0);
        break;
    case ScriptCommand::Kind::Poke:
        if (!codeArea_.write(Command.Address, Command.Value)) {
            throw std::runtime_error("no code-area byte at " + std::to_string(Command.Address));
        }
        break;
    case ScriptCommand::Kind::Menu:
        if (Command.Value < form_->SystemMenu->Items()->Count()) {
            form_->SystemMenu->Items()->Items(Command.Value)->Click();
        } else {
            throw std::runtime_error("no system-menu item " + std::to_string(Command.Value));
        }
        break;
    // Saves frame_ itself, before the presenter fits it to the window; the Window command saves
    // the form's image instead.
    case ScriptCommand::Kind::Frame: {
        drawFrame();
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->setSurface(frame_, pf32bit);
        bitmap->SaveToFile(ansiFromUtf8(Command.Path));
        break;
    }
    case ScriptCommand::Kind::Window:
        drawFrame();
        form_->Repaint();
        SaveWindowImage(form_, ansiFromUtf8(Command.Path));
        break;
    case ScriptCommand::Kind::State:
        writeState(Command.Path);
        break;
    case ScriptCommand::Kind::Quit:
        form_->Close();
        break;
    }
}

// Calls within one step reuse frame_, so a repaint costs no new drawing. drawnStep_ starts at -1
// and step_ at 0, so a paint before the first step still draws.
void Player::drawFrame() {
    if (drawnStep_ == step_ && !frame_.empty()) {
        return;
    }
    scene_->draw(*board_);
    frame_ = toTrueColor(board_->Bitmap()->surface());
    drawnStep_ = step_;
}

// The window can ask for a paint before the first scene exists; nothing is presented then.
void Player::paint(vcl::TDeviceContext* Window, int Width, int Height) {
    if (scene_ == nullptr) {
        return;
    }
    drawFrame();
    presenter_->present(Window, Width, Height, frame_);
    countFrame();
}

// Counts paints, not steps, and publishes the number with the first paint at least one second
// after the last publication.
void Player::countFrame() {
    ++framesThisSecond_;
    const auto now = Clock::now();
    if (now - secondStart_ >= std::chrono::seconds(1)) {
        display_.FramesPerSecond = framesThisSecond_;
        framesThisSecond_ = 0;
        secondStart_ = now;
    }
}

// Escape, F4 and F5 are used up here and do not reach the scene through input_.
void Player::keyDown(uint16_t Key) {
    switch (Key) {
    case VK_ESCAPE:
        form_->Close();
        return;
    case VK_F4:
        setFullScreen(display_.FullScreen == 0);
        return;
    case VK_F5:
        input_.releaseAll();
        extension_.f5Handler();
        return;
    default:
        break;
    }
    if (foregroundFlag_ != 0) {
        input_.keyDown(Key);
    }
}

// Unlike keyDown(), this ignores the foreground flag, so a key pressed earlier can still be
// released while the flag is 0.
void Player::keyUp(uint16_t Key) {
    input_.keyUp(Key);
}

void Player::activated(bool Active) {
    // With the extension in use it keeps the flag from its own timer.
    if (!extension_.loaded()) {
        foregroundFlag_ = Active ? 1 : 0;
    }
    // The key-up of a key still held goes to another window, so without this the key would stay
    // down in the game.
    if (!Active) {
        input_.releaseAll();
    }
}

int32_t Player::variable(int32_t Id) const {
    return project_ ? project_->variable(Id) : 0;
}

void Player::setFullScreen(bool On) {
    if (On) {
        const bool shown = form_->Visible();
        // Only a visible, windowed form is measured. Asking for full screen twice therefore keeps
        // the first bounds, and a start in full screen leaves windowBounds_ unset for the way
        // back.
        if (display_.FullScreen == 0 && shown) {
            windowBounds_ = form_->BoundsRect();
        }
        display_.FullScreen = 1;
        // A frameless window keeps the size it was shown with, so it changes while hidden.
        if (shown) {
            form_->Hide();
        }
        form_->SetBorderStyle(bsNone);
        form_->SetBounds(0, 0, Screen->Width(), Screen->Height());
        if (shown) {
            form_->Show();
        }
        return;
    }
    if (display_.FullScreen == 0) {
        applyWindowSize();
        return;
    }
    // Cleared before applyWindowSize(), which does nothing while the flag is set.
    display_.FullScreen = 0;
    form_->SetBorderStyle(bsSizeable);
    applyWindowSize();
    // Only the position is restored. The size comes from the zoom index, which may have changed
    // during full screen.
    if (windowBounds_.Right > windowBounds_.Left) {
        form_->SetLeft(windowBounds_.Left);
        form_->SetTop(windowBounds_.Top);
    } else {
        // A game that started in full screen gets its window in the middle of the screen.
        form_->SetLeft((Screen->Width() - form_->Width()) / 2);
        form_->SetTop((Screen->Height() - form_->Height()) / 2);
    }
}

// Sizes the client area, so the window frame comes on top. ZoomIndex 2 gives factor 3; 9 is
// clamped to 3 and gives 4, and -1 is clamped to 0 and gives 1.
void Player::applyWindowSize() {
    if (display_.FullScreen != 0) {
        return;
    }
    // Zoom factors above 4 would give windows larger than any screen the game is made for.
    const int factor = std::clamp(display_.ZoomIndex, 0, maximumZoomIndex) + 1;
    form_->SetClientWidth(ScreenWidth * factor);
    form_->SetClientHeight(ScreenHeight * factor);
}

// Replaces the file with name=value lines: the player's own first, then those the scene adds in
// describe(). Needs a current scene.
void Player::writeState(const std::string& Path) {
    StateLines state;
    state.emplace_back("step", std::to_string(step_));
    state.emplace_back("scene", scene_->name());
    state.emplace_back("extension", extension_.loaded() ? "loaded" : "none");
    state.emplace_back("fullscreen", std::to_string(display_.FullScreen));
    state.emplace_back("zoomindex", std::to_string(display_.ZoomIndex));
    state.emplace_back("bounds",
                       std::to_string(form_->Left()) + "," + std::to_string(form_->Top()) + "," +
                           std::to_string(form_->Width()) + "x" + std::to_string(form_->Height()));
    state.emplace_back("client", std::to_string(form_->ClientWidth()) + "x" +
                                     std::to_string(form_->ClientHeight()));
    state.emplace_back("framepath", presenter_->lastSoftware() ? "software" : "accelerated");
    const vcl::raster::Box& dest = presenter_->lastDestination();
    state.emplace_back("destination", std::to_string(dest.left) + "," + std::to_string(dest.top) +
                                          "," + std::to_string(dest.right) + "," +
                                          std::to_string(dest.bottom));
    state.emplace_back("foreground", std::to_string(foregroundFlag_));
    state.emplace_back("title", utf8FromAnsi(form_->Caption()));
    state.emplace_back("music", utf8FromAnsi(music_->current()));
    scene_->describe(state);
    std::ofstream file(Path, std::ios::binary | std::ios::trunc);
    for (const auto& [name, value] : state) {
        file << name << '=' << value << '\n';
    }
}

} // namespace vornrt
