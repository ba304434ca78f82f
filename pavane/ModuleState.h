#pragma once

#include "outside/vorn_rt/include/PlayerInterface.h"
#include "pavane/PatchList.h"
#include "pavane/RendererPatches.h"
#include "pavane/VideoSettings.h"

#include <string>

namespace pavane {

/**
 * The library's state, one per process. Everything runs on the player's main thread except
 * the patch-capture tool, which keeps its own.
 */
struct ModuleState {
    /** The player's side of the interface; null until MerelInitialize found it. */
    vornrt::PlayerInterface* Player = nullptr;
    TVideoSettings VideoSettings;
    /** Whether the options dialog stores the settings as the defaults. */
    bool SaveAsDefault = true;
    /** The game's title from Vorn_RT.ini, in the game's code page. */
    std::string GameTitle = "Untitled";
    RendererPatchSet RendererPatches;

    /** The frame rate the window title shows; -1 before the first. */
    int32_t ShownFps = -1;
    /** The font of the full-screen frame rate, made once. */
    vornrt::Font FpsFont = nullptr;
    /** The game window has its menu item and timer. */
    bool WindowPrepared = false;
};

ModuleState& State();

/** The player's services; only valid once State().Player is set. */
inline vornrt::PlayerInterface& Player() {
    return *State().Player;
}
inline vornrt::Display& GameDisplay() {
    return *State().Player->GameDisplay;
}
/** The game window: the window of the display's form. */
vornrt::Window GameWindow();
/** The player's code area. */
CodeAreaView PlayerCodeArea();

/**
 * Finds the player's interface in the running program (PlayerInterfaceSymbol); null when it
 * has none, or one of another build (older version or smaller than this library knows).
 */
vornrt::PlayerInterface* FindPlayerInterface();
/** Whether Interface is one this library can work with: this version, at least as large as
 *  this library knows it, with the code area of this player (its mark). */
bool FitsThisLibrary(const vornrt::PlayerInterface* Interface);

} // namespace pavane
