// The frame output and the game window's procedure, with the player's services recorded.

#include "pavane/FrameOutput.h"

#include "FakePlayer.h"
#include "pavane/GameWindowProcedure.h"
#include "pavane/ModuleState.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace pavane_testing {
namespace {

using namespace pavane;

vornrt::DeviceContext target() {
    static int dc;
    return reinterpret_cast<vornrt::DeviceContext>(&dc);
}

// Doubles a 320x240 picture to 640x480 at (10, 20). The result is what the fake's StretchBlt
// answers, so 1 shows that the call's result is handed back.
int32_t frame() {
    return StretchFrame(target(), 10, 20, 640, 480, target(), 0, 0, 320, 240,
                        vornrt::RopSourceCopy);
}

TEST(FrameOutputTest, SmoothingFollowsTheModeAndTheRenderer) {
    // Each row turns on one smoothing flag and leaves the other off, so reading the wrong one
    // gives the wrong mode; the last row has both on and still expects no smoothing.
    const struct {
        bool fullScreen;
        uint8_t renderer;
        uint8_t windowSmoothing;
        uint8_t fullScreenSmoothing;
        int mode;
    } cases[] = {
        {false, RendererGdi, 0, 1, vornrt::StretchColorOnColor},
        {false, RendererGdi, 1, 0, vornrt::StretchHalftone},
        {false, RendererDirectDraw, 1, 0, vornrt::StretchHalftone},
        {true, RendererGdi, 1, 0, vornrt::StretchColorOnColor},
        {true, RendererGdi, 0, 1, vornrt::StretchHalftone},
        // DirectDraw never smooths the full-screen picture.
        {true, RendererDirectDraw, 1, 1, vornrt::StretchColorOnColor},
    };
    for (const auto& c : cases) {
        // A new player for each row resets the library's state, so the settings have to be written
        // after this line.
        FakePlayer player;
        player.Display.FullScreen = c.fullScreen ? 1 : 0;
        TVideoSettings& settings = State().VideoSettings;
        settings.Renderer = c.renderer;
        settings.WindowSmoothing = c.windowSmoothing;
        settings.FullScreenSmoothing = c.fullScreenSmoothing;
        EXPECT_EQ(frame(), 1);
        // Comparing the whole list also checks the order: the mode must be set before the stretch
        // that uses it.
        EXPECT_EQ(player.Calls,
                  (std::vector<std::string>{"SetStretchBltMode " + std::to_string(c.mode),
                                            "StretchBlt 10,20,640x480"}))
            << c.fullScreen << " " << int(c.renderer);
    }
}

TEST(FrameOutputTest, TheFrameRateShowsInTheTitleWhenItChangesAndOnTheFullScreenPicture) {
    FakePlayer player;
    // The title is stored in GBK bytes but has to reach the window as UTF-8, which is what the
    // expectations below hold.
    State().GameTitle = "\xD3\xCE\xCF\xB7"; // "游戏" as the editor writes it
    State().VideoSettings.ShowFps = 1;
    player.Display.FramesPerSecond = 5;
    frame();
    EXPECT_EQ(player.WindowText, "游戏 (FPS: 05)");
    player.Calls.clear();
    frame();
    EXPECT_FALSE(player.called("SetWindowText 游戏 (FPS: 05)")) << "only when it changes";
    player.Display.FramesPerSecond = 60;
    frame();
    EXPECT_EQ(player.WindowText, "游戏 (FPS: 60)");
    EXPECT_FALSE(player.called("TextOut 8,8 FPS: 60")) << "not on a window's picture";

    player.Display.FullScreen = 1;
    player.Display.FramesPerSecond = 5;
    player.Calls.clear();
    frame();
    // The rate went from 60 to 5, so the title is written again, now padded to "05" while the
    // picture shows "5". The text comes after the stretch, which would otherwise paint over it.
    EXPECT_EQ(player.Calls,
              (std::vector<std::string>{"SetWindowText 游戏 (FPS: 05)", "SetStretchBltMode 3",
                                        "StretchBlt 10,20,640x480", "CreateFont MS Serif -11 400",
                                        "SetTextColor 16777215", "SetBkColor 16711680",
                                        "SetBkMode 2", "TextOut 8,8 FPS: 5"}));
    player.Calls.clear();
    frame();
    EXPECT_FALSE(player.called("CreateFont MS Serif -11 400")) << "the font is made once";
    EXPECT_TRUE(player.called("TextOut 8,8 FPS: 5"));
}

// Takes the place of the window's earlier procedure. It records what is passed on, and its answer
// of 77 lets tests see that the result comes back unchanged.
intptr_t previousProcedure(vornrt::Window, uint32_t Message, uintptr_t WParam, intptr_t) {
    FakePlayer::current()->Calls.push_back("previous " + std::to_string(Message) + " " +
                                           std::to_string(WParam));
    return 77;
}

intptr_t send(uint32_t Message, uintptr_t WParam = 0) {
    return GameWindowMessage(&previousProcedure, FakePlayer::window(), Message, WParam, 0);
}

// The setup comes before the first message is passed on, and the second message does not repeat
// it.
TEST(GameWindowTest, TheFirstMessageAddsTheMenuCommandAndTheTimer) {
    FakePlayer player;
    EXPECT_EQ(send(vornrt::WmKeyDown, 39), 77);
    EXPECT_EQ(send(vornrt::WmKeyUp, 39), 77);
    EXPECT_EQ(player.Calls,
              (std::vector<std::string>{"InsertSystemMenuItem 0 1077 遊戲選項設定... \tF5",
                                        "InsertSystemMenuItem 1 0 -", "SetTimer 5208 100",
                                        "previous 256 39", "previous 257 39"}));
}

TEST(GameWindowTest, TheWindowStaysOnTopOnlyWhileActiveInFullScreen) {
    // In a window, a position change drops the topmost state and activation is ignored; in full
    // screen it is the other way round. The low word of WParam tells whether the window is active,
    // so 0x00010000, with only the high word set, counts as inactive.
    const struct {
        bool fullScreen;
        uint32_t message;
        uintptr_t wParam;
        const char* topmost; // the call made, or "" for none
    } cases[] = {
        {false, vornrt::WmWindowPosChanged, 0, "SetTopmost 0"},
        {true, vornrt::WmWindowPosChanged, 0, ""},
        {true, vornrt::WmActivate, 1, "SetTopmost 1"},
        {true, vornrt::WmActivate, 0x00010000, "SetTopmost 0"},
        {false, vornrt::WmActivate, 1, ""},
    };
    for (const auto& c : cases) {
        FakePlayer player;
        // Uses up the setup done on the first message, whose calls are then cleared so that only
        // those of the tested message remain.
        send(vornrt::WmUser - 1);
        player.Display.FullScreen = c.fullScreen ? 1 : 0;
        player.Calls.clear();
        send(c.message, c.wParam);
        std::vector<std::string> expected;
        if (*c.topmost != '\0') {
            expected.push_back(c.topmost);
        }
        expected.push_back("previous " + std::to_string(c.message) + " " +
                           std::to_string(c.wParam));
        EXPECT_EQ(player.Calls, expected) << c.message << " " << c.wParam;
    }
}

// The flag starts at 1, so the 0 must have been written by the first message. That timer's id, 12,
// is not the library's own 5208, yet it updates the flag as well.
TEST(GameWindowTest, EveryTimerTellsThePlayerWhetherItsWindowIsInTheForeground) {
    FakePlayer player;
    player.Active = false;
    send(vornrt::WmTimer, 12);
    EXPECT_EQ(player.ForegroundFlag, 0);
    player.Active = true;
    send(vornrt::WmTimer, 5208);
    EXPECT_EQ(player.ForegroundFlag, 1);
}

TEST(GameWindowTest, TheMenuCommandOpensTheOptions) {
    FakePlayer player;
    bool shown = false;
    // Queued before the command is sent, because sending it returns only after the dialog has
    // closed. The captured local is therefore still alive when the action runs.
    whenDialogShows([&](QWidget* dialog) {
        shown = true;
        dialog->close();
    });
    EXPECT_EQ(send(vornrt::WmSysCommand, OptionsCommand), 77);
    EXPECT_TRUE(shown);
    // The command goes on to the earlier procedure even though the library has handled it, and
    // only after the dialog is done.
    EXPECT_EQ(player.Calls.back(), "previous 274 1077");
}

} // namespace
} // namespace pavane_testing
