/*
 * Reads a text script of timed commands and hands out those due at a given step. load passes the
 * file's text to parse, which splits each line into words and lets parseLine build one command
 * from them. The first bad line raises ControlScriptError with its number, so a script is returned
 * whole or not at all.
 */
#include "outside/vorn_rt/ControlScript.h"

#include "vcl/widgets/VirtualKeys.h"

#include <array>
#include <charconv>
#include <fstream>
#include <sstream>
#include <utility>

namespace vornrt {

namespace {

// Names must match exactly, including case. The array size has to equal the number of rows: a
// larger one would leave null names, which the comparison in parseLine cannot take.
constexpr std::array<std::pair<const char*, uint16_t>, 14> keyNames{{
    {"Left", VK_LEFT},
    {"Right", VK_RIGHT},
    {"Up", VK_UP},
    {"Down", VK_DOWN},
    {"Enter", VK_RETURN},
    {"Space", VK_SPACE},
    {"Escape", VK_ESCAPE},
    {"Shift", VK_SHIFT},
    {"Z", 'Z'},
    {"X", 'X'},
    {"F1", VK_F1},
    {"F2", VK_F2},
    {"F4", VK_F4},
    {"F5", VK_F5},
}};

// Accepts a word only if all of it is the number and it fits T. "12a" stops early and fails, as do
// "+5" and, in base 16, "0x1F", because from_chars knows neither a plus sign nor that prefix.
template <class T>
bool number(const std::string& Word, int Base, T& Value) {
    const char* end = Word.data() + Word.size();
    const auto [last, error] = std::from_chars(Word.data(), end, Value, Base);
    return !Word.empty() && error == std::errc() && last == end;
}

ScriptCommand parseLine(const std::vector<std::string>& words, int lineNumber) {
    const auto fail = [&](const std::string& why) {
        return ControlScriptError("control script line " + std::to_string(lineNumber) + ": " + why);
    };
    ScriptCommand command;
    // The word count is tested first, so words[0] and words[1] exist from here on.
    if (words.size() < 2 || !number(words[0], 10, command.Step) || command.Step < 1) {
        throw fail("expected a step number from 1 and a command");
    }
    const std::string& verb = words[1];
    // Counts the arguments after step and verb, so needs(2) requires four words. Call it before
    // touching words[2] or words[3].
    const auto needs = [&](size_t count) {
        if (words.size() != count + 2) {
            throw fail(verb + " takes " + std::to_string(count) + " argument(s)");
        }
    };
    if (verb == "down" || verb == "up") {
        needs(1);
        command.What = verb == "down" ? ScriptCommand::Kind::KeyDown : ScriptCommand::Kind::KeyUp;
        for (const auto& [name, key] : keyNames) {
            if (words[2] == name) {
                command.Key = key;
                return command;
            }
        }
        throw fail("unknown key " + words[2]);
    }
    if (verb == "poke") {
        needs(2);
        // Read into a wider type and then checked, so "1FF" is refused instead of being cut to FF.
        // "3 poke 1000 1F" gives step 3, address 0x1000 and value 31.
        unsigned value = 0;
        if (!number(words[2], 16, command.Address) || !number(words[3], 16, value) ||
            value > 0xFF) {
            throw fail("poke takes a hexadecimal address and byte");
        }
        command.What = ScriptCommand::Kind::Poke;
        command.Value = uint8_t(value);
        return command;
    }
    if (verb == "menu") {
        needs(1);
        // Only the form of the number is checked; whether the menu has such an item is not known
        // here.
        if (!number(words[2], 10, command.Value)) {
            throw fail("menu takes the position of an item");
        }
        command.What = ScriptCommand::Kind::Menu;
        return command;
    }
    if (verb == "frame" || verb == "window" || verb == "state") {
        needs(1);
        command.What = verb == "frame"    ? ScriptCommand::Kind::Frame
                       : verb == "window" ? ScriptCommand::Kind::Window
                                          : ScriptCommand::Kind::State;
        command.Path = words[2];
        return command;
    }
    if (verb == "quit") {
        needs(0);
        command.What = ScriptCommand::Kind::Quit;
        return command;
    }
    throw fail("unknown command " + verb);
}

} // namespace

ControlScript ControlScript::parse(const std::string& Text) {
    ControlScript script;
    std::istringstream lines(Text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the file.
        ++lineNumber;
        std::istringstream wordStream(line);
        std::vector<std::string> words;
        for (std::string word; wordStream >> word;) {
            words.push_back(word);
        }
        // '#' starts a comment only at the first word. Behind a command it counts as further
        // arguments, which the check of their number rejects.
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        script.commands_.push_back(parseLine(words, lineNumber));
    }
    return script;
}

ControlScript ControlScript::load(const std::string& Path) {
    std::ifstream file(Path, std::ios::binary);
    if (!file) {
        throw ControlScriptError("cannot read the control script " + Path);
    }
    std::ostringstream text;
    // An empty file puts the stream into a failed state but leaves its text empty, which parses to
    // a script without commands.
    text << file.rdbuf();
    return parse(text.str());
}

// Searches all commands, so the script need not be sorted by step; those of one step keep their
// order in the file. Calls with Before true and false together give each command of the step once.
std::vector<ScriptCommand> ControlScript::at(int Step, bool Before) const {
    std::vector<ScriptCommand> result;
    for (const ScriptCommand& command : commands_) {
        if (command.Step == Step && command.before() == Before) {
            result.push_back(command);
        }
    }
    return result;
}

} // namespace vornrt
