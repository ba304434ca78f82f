/*
 * Turns lists of command-line words into a PlayerCommandLine and checks its fields.
 * parsePlayerCommandLine takes the kind of start from the first word, then the title and display
 * words, then the four numbers of a battle test. Lists it does not accept must raise a
 * CommandLineError that names the offending word, number or count.
 */
#include "outside/vorn_rt/PlayerCommandLine.h"

#include <gtest/gtest.h>

namespace vornrt {
namespace {

using Words = std::vector<std::string>;

TEST(PlayerCommandLineTest, ReadsTheEditorsCommandLines) {
    struct Case {
        Words words;
        StartKind kind;
        bool showTitle;
        std::optional<std::string> mode;
        bool fullScreen;
    };
    // A missing title word means the title is shown, and a missing mode word leaves DisplayMode
    // empty, which differs from a word that is present but not recognised. A lone 5208 leaves
    // nothing for the player, so it counts as a normal game start.
    const Case cases[] = {
        {{}, StartKind::Game, true, std::nullopt, false},
        {{"TestPlay", "ShowTitle", "FullScreen"}, StartKind::TestPlay, true, "FullScreen", true},
        {{"TestPlay", "HideTitle", "Window"}, StartKind::TestPlay, false, "Window", false},
        // Another spelling is handed on as it stands and means a window to the player itself.
        {{"TestPlay", "HideTitle", "fullscreen"}, StartKind::TestPlay, false, "fullscreen", false},
        {{"TestPlay", "HideTitle"}, StartKind::TestPlay, false, std::nullopt, false},
        {{"TestPlay"}, StartKind::TestPlay, true, std::nullopt, false},
        // The extension's developer word, after the player's words or alone, is left to it.
        {{"TestPlay", "HideTitle", "Window", "5208"}, StartKind::TestPlay, false, "Window", false},
        {{"5208"}, StartKind::Game, true, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const PlayerCommandLine line = parsePlayerCommandLine(c.words);
        EXPECT_EQ(line.Kind, c.kind) << testing::PrintToString(c.words);
        EXPECT_EQ(line.ShowTitle, c.showTitle) << testing::PrintToString(c.words);
        EXPECT_EQ(line.DisplayMode, c.mode) << testing::PrintToString(c.words);
        EXPECT_EQ(line.fullScreenWord(), c.fullScreen) << testing::PrintToString(c.words);
    }
}

TEST(PlayerCommandLineTest, ReadsTheBattleTestsNumbers) {
    // The numbers follow in the order troop, formation, battle form, terrain, and 0 is accepted.
    const PlayerCommandLine line =
        parsePlayerCommandLine({"BattleTest", "HideTitle", "FullScreen", "12", "1", "2", "0"});
    EXPECT_EQ(line.Kind, StartKind::BattleTest);
    EXPECT_FALSE(line.ShowTitle);
    EXPECT_EQ(line.DisplayMode, "FullScreen");
    EXPECT_EQ(line.TroopID, 12);
    EXPECT_EQ(line.Formation, 1);
    EXPECT_EQ(line.BattleForm, 2);
    EXPECT_EQ(line.TerrainID, 0);
}

TEST(PlayerCommandLineTest, RefusesWhatTheEditorNeverWrites) {
    // The counts in the messages leave out the first word. One 5208 at the end is set aside before
    // counting, so two of them leave HideTitle, Window and one 5208: "not 3". Numbers must be
    // plain decimal: a word, a 0x prefix, an empty string and a value too large for 32 bits are
    // refused under the field's name.
    const struct {
        Words words;
        const char* named;
    } cases[] = {
        {{"Play"}, "\"Play\""},
        {{"testplay", "HideTitle", "Window"}, "\"testplay\""},
        {{"TestPlay", "Title", "Window"}, "\"Title\""},
        {{"TestPlay", "HideTitle", "Window", "1"}, "takes 2 words, not 3"},
        {{"TestPlay", "HideTitle", "Window", "5208", "5208"}, "takes 2 words, not 3"},
        {{"Play", "5208"}, "\"Play\""},
        {{"BattleTest", "HideTitle", "Window"}, "takes 6 words, not 2"},
        {{"BattleTest", "HideTitle", "Window", "12", "0", "2"}, "takes 6 words, not 5"},
        {{"BattleTest", "HideTitle", "Window", "twelve", "0", "2", "3"}, "troop"},
        {{"BattleTest", "HideTitle", "Window", "12", "0x1", "2", "3"}, "formation"},
        {{"BattleTest", "HideTitle", "Window", "12", "0", "", "3"}, "battle form"},
        {{"BattleTest", "HideTitle", "Window", "12", "0", "2", "99999999999"}, "terrain"},
    };
    for (const auto& c : cases) {
        try {
            parsePlayerCommandLine(c.words);
            // Reached when nothing was thrown. It records the failure without leaving the loop, so
            // the remaining cases still run.
            ADD_FAILURE() << "accepted " << testing::PrintToString(c.words);
        } catch (const CommandLineError& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace vornrt
