#pragma once

#include "outside/vorn_rt/include/PlayerInterface.h"

#include <atomic>
#include <string>
#include <vector>

namespace pavane {

/**
 * Whether the command line's words (the program first) ask for the patch-capture tool: one of
 * the words after the program is the access code itself. A code inside a word (a folder
 * name, a path) does not count.
 */
bool CommandLineAsksForCapture(const std::vector<std::string>& Words);

inline constexpr const char* CaptureCaption = "RuzerAviroZavove";

/**
 * The developer tool that records changes of the player's code area: F1 in the game window
 * takes a snapshot, F2 puts what changed since as a patch list on the clipboard (Shift: the
 * snapshot's bytes, to undo the changes). It reads the code area and the keys while the game
 * runs and changes nothing but the clipboard.
 */
class PatchCaptureTool {
public:
    /** Takes the first snapshot. */
    explicit PatchCaptureTool(vornrt::PlayerInterface& Player);

    /** One look at the keys, made every 100 ms; nothing while the game window is not in the
     *  foreground. */
    void Poll();

    /** The window the tool's messages belong to, once the game window exists. */
    static std::atomic<vornrt::Window> OwnerWindow;

private:
    bool held(int32_t Key) const;
    void show(const std::string& Text) const;

    vornrt::PlayerInterface& player_;
    std::string snapshot_;
};

/** Starts the tool on a thread of its own, polling every 100 ms until the process ends. */
void StartPatchCapture(vornrt::PlayerInterface& Player);

} // namespace pavane
