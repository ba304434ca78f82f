/*
 * Checks when the patch capture tool is asked for on the command line, and what its keys do once
 * it runs. The tool compares the player's code area with a snapshot and reports through the
 * player's clipboard and message box, which FakePlayer records. Each Poll reads the held keys
 * afresh, so the tests set the key state and then poll once for each step.
 */
#include "pavane/PatchCapture.h"

#include "FakePlayer.h"

#include <gtest/gtest.h>

namespace pavane_testing {
namespace {

using namespace pavane;

// The first word is the program's own path and does not count, so a lone code is no request.
// Neither is a code inside a path or a longer word.
TEST(PatchCaptureTest, OnlyTheAccessCodeAsAWordOfItsOwnAsksForTheTool) {
    const struct {
        std::vector<std::string> words;
        bool asks;
    } cases[] = {
        {{"/games/Quest/Vorn_RT.exe", "TestPlay", "HideTitle", "Window"}, false},
        {{"/games/Quest5208/Vorn_RT.exe", "TestPlay", "HideTitle", "Window"}, false},
        {{"/games/Quest/Vorn_RT.exe", "TestPlay", "HideTitle", "Window52089"}, false},
        {{"/games/Quest/Vorn_RT.exe", "TestPlay", "HideTitle", "Window", "5208"}, true},
        {{"/games/Quest/Vorn_RT.exe", "5208"}, true},
        {{"5208"}, false},
        {{}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommandLineAsksForCapture(c.words), c.asks) << testing::PrintToString(c.words);
    }
}

TEST(PatchCaptureTest, F1TakesASnapshotAndF2CopiesWhatChangedSince) {
    FakePlayer player;
    // The constructor already takes a snapshot: the changes below are found without F1 having been
    // pressed.
    PatchCaptureTool tool(player.Interface);
    player.Code[0x11] = 0xAB;
    player.Code[0x12] = 0xCD;
    player.Code[0x30] = 0x01;

    // Nothing while the game window is not in the foreground.
    player.ForegroundFlag = 0;
    player.Held[vornrt::VkF2] = true;
    tool.Poll();
    EXPECT_TRUE(player.Messages.empty());

    player.ForegroundFlag = 1;
    tool.Poll();
    ASSERT_EQ(player.Messages.size(), 1u);
    EXPECT_EQ(player.Clipboard, "401011,ABCD,401030,01");
    EXPECT_EQ(player.Messages[0].first, "RuzerAviroZavove");
    // The count covers the list only: 6+1+4+1+6+1+2 = 21.
    EXPECT_EQ(player.Messages[0].second, "Quick patch definition, copied to clipboard:\r\n\r\n"
                                         "401011,ABCD,401030,01\r\n\r\n21 characters");

    player.Held[vornrt::VkShift] = true;
    tool.Poll();
    EXPECT_EQ(player.Clipboard, "401011,0000,401030,00");
    EXPECT_EQ(player.Messages[1].second,
              "Quick patch definition (reverse), copied to clipboard:\r\n\r\n"
              "401011,0000,401030,00\r\n\r\n21 characters");

    // Replacing the whole map also releases Shift and F2, so this poll sees F1 alone. The new
    // snapshot holds the changed bytes, which leaves the next F2 with nothing to report.
    player.Held = {{vornrt::VkF1, true}};
    tool.Poll();
    EXPECT_EQ(player.Messages[2].second, "Code copied to buffer");
    player.Held = {{vornrt::VkF2, true}};
    player.Clipboard = "kept";
    tool.Poll();
    EXPECT_EQ(player.Messages[3].second, "Nothing changed!");
    EXPECT_EQ(player.Clipboard, "kept");
}

} // namespace
} // namespace pavane_testing
