/*
 * Turns the words after the program's name into a PlayerCommandLine, or throws CommandLineError
 * with a readable reason. The extension's word is stripped first, then the first word picks the
 * start kind and so the permitted word count, and only then are the remaining words read by
 * position.
 */
#include "outside/vorn_rt/PlayerCommandLine.h"

#include "outside/vorn_rt/include/PlayerInterface.h"

#include <charconv>

namespace vornrt {

namespace {

bool titleWord(const std::string& word) {
    if (word == "ShowTitle") {
        return true;
    }
    if (word == "HideTitle") {
        return false;
    }
    throw CommandLineError("the title word must be ShowTitle or HideTitle, not \"" + word + "\"");
}

// Accepts the word only if from_chars uses it up entirely: "12" gives 12, while "12x", "+5", an
// empty word and a number too large for int throw. A leading minus is accepted.
int decimal(const std::string& word, const char* what) {
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [last, error] = std::from_chars(word.data(), end, value);
    if (word.empty() || error != std::errc() || last != end) {
        throw CommandLineError(std::string("the ") + what + " must be a decimal number, not \"" +
                               word + "\"");
    }
    return value;
}

// Counts the kind word itself. An unknown first word counts as 1 and is rejected later by the
// parser.
size_t fullLength(const std::string& kind) {
    if (kind == "TestPlay") {
        return 3;
    }
    return kind == "BattleTest" ? 7 : 1;
}

} // namespace

PlayerCommandLine parsePlayerCommandLine(const std::vector<std::string>& allWords) {
    PlayerCommandLine line;
    std::vector<std::string> words = allWords;
    // The extension's word stands alone or after every word of the player's own.
    if (!words.empty() && words.back() == ExtensionDeveloperWord &&
        (words.size() == 1 || words.size() > fullLength(words[0]))) {
        // Removed only beyond the full length. As the third word of a TestPlay line it is taken as
        // the mode; as the fourth it is dropped.
        words.pop_back();
    }
    if (words.empty()) {
        return line;
    }
    const std::string& kind = words[0];
    size_t expected = 0;
    if (kind == "TestPlay") {
        line.Kind = StartKind::TestPlay;
        expected = 3;
    } else if (kind == "BattleTest") {
        line.Kind = StartKind::BattleTest;
        expected = 7;
    } else {
        throw CommandLineError("unknown start \"" + kind + "\" (TestPlay or BattleTest)");
    }
    // A test play may leave out its last words; a battle test needs all its numbers.
    if (words.size() > expected ||
        (line.Kind == StartKind::BattleTest && words.size() != expected)) {
        // The counts leave out the kind word: TestPlay with four further words reports "takes 2
        // words, not 4".
        throw CommandLineError(kind + " takes " + std::to_string(expected - 1) + " words, not " +
                               std::to_string(words.size() - 1));
    }
    if (words.size() > 1) {
        line.ShowTitle = titleWord(words[1]);
    }
    if (words.size() > 2) {
        line.DisplayMode = words[2];
    }
    // The length check above guarantees seven words here, so indexes 3 to 6 exist.
    if (line.Kind == StartKind::BattleTest) {
        line.TroopID = decimal(words[3], "troop");
        line.Formation = decimal(words[4], "formation");
        line.BattleForm = decimal(words[5], "battle form");
        line.TerrainID = decimal(words[6], "terrain");
    }
    return line;
}

} // namespace vornrt
