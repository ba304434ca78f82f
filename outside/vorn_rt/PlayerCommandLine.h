#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vornrt {

/** A command line the player does not understand; the message says which word and why. */
class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/** How the player was asked to start. */
enum class StartKind {
    /** No words: the game as a player starts it, from its title screen. */
    Game,
    /** "TestPlay": the editor's test play. */
    TestPlay,
    /** "BattleTest": the database's battle test against one troop. */
    BattleTest,
};

/**
 * The words after the program's name:
 *   (none)
 *   TestPlay ShowTitle|HideTitle [mode]
 *   BattleTest ShowTitle|HideTitle [mode] troop formation form terrain
 * and, after these or alone, the extension's developer word (ExtensionDeveloperWord), which
 * the player leaves to its extension.
 * The mode word (the editor writes "FullScreen" or "Window") is taken as it stands and handed
 * on to the runtime extension; the player itself starts in full screen only for exactly
 * "FullScreen". Words compare exactly, as the editor writes them.
 */
struct PlayerCommandLine {
    StartKind Kind = StartKind::Game;
    bool ShowTitle = true;
    /** The display-mode word; none when the command line has none. */
    std::optional<std::string> DisplayMode;
    int TroopID = 0;
    /** 0 by terrain, 1 and 2 the fixed formations. */
    int Formation = 0;
    /** 0..4. */
    int BattleForm = 0;
    int TerrainID = 0;

    /** True when the player starts in full screen by its own reading of the mode word. */
    bool fullScreenWord() const { return DisplayMode && *DisplayMode == "FullScreen"; }
};

/** Reads the words after the program's name; CommandLineError for anything else. */
PlayerCommandLine parsePlayerCommandLine(const std::vector<std::string>& words);

} // namespace vornrt
