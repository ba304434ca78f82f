#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vornrt {

/** A control script that cannot be read; the message names the line. */
class ControlScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/** One command of a control script, run at its step. */
struct ScriptCommand {
    enum class Kind {
        KeyDown,
        KeyUp,
        /** A code-area byte written, as a developer's memory tool would. */
        Poke,
        /** The item at a position of the window's system menu chosen. */
        Menu,
        /** The 320 x 240 game picture after the step, as a BMP file. */
        Frame,
        /** What the game window shows after the step, as a PNG file. */
        Window,
        /** The game's state after the step, as "name=value" lines. */
        State,
        Quit,
    };

    int Step = 0;
    Kind What = Kind::Quit;
    uint16_t Key = 0;
    uint32_t Address = 0;
    uint8_t Value = 0;
    std::string Path;

    /** Keys and pokes act before the step's game work, the rest after it. */
    bool before() const {
        return What == Kind::KeyDown || What == Kind::KeyUp || What == Kind::Poke ||
               What == Kind::Menu;
    }
};

/**
 * The test-only control channel: a file named by the environment variable VORN_RT_SCRIPT.
 * While a script is given the player advances one step per timer tick, as fast as it can,
 * so that a step number names one exact moment of the game. One command a line:
 *
 *   <step> down <key>          the key goes down (sent to the game window)
 *   <step> up <key>            the key comes up
 *   <step> poke <address> <byte>   hexadecimal, a byte of the code area
 *   <step> menu <position>     the system menu's item at the position is chosen
 *   <step> frame <file.bmp>    the game picture after the step
 *   <step> window <file.png>   the game window after the step
 *   <step> state <file>        the state after the step
 *   <step> quit                the player ends after the step
 *
 * Keys: Left, Right, Up, Down, Enter, Space, Escape, Shift, Z, X, F1, F2, F4, F5. Blank lines
 * and lines starting with '#' are skipped. Steps count from 1.
 */
class ControlScript {
public:
    static constexpr const char* EnvironmentVariable = "VORN_RT_SCRIPT";

    /** Reads the script's text. */
    static ControlScript parse(const std::string& Text);
    /** Reads the file; ControlScriptError when it cannot be read. */
    static ControlScript load(const std::string& Path);

    /** The commands of one step that act before (or after) the step, in file order. */
    std::vector<ScriptCommand> at(int Step, bool Before) const;

private:
    std::vector<ScriptCommand> commands_;
};

} // namespace vornrt
