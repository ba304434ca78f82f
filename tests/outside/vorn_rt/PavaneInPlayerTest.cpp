// The player with the real runtime extension Pavane.dll beside it, as a game folder holds it:
// the display it decides from the saved settings and the command line, the renderer patches,
// the frame output and the patch-capture tool's access code.

#include "TestGame.h"
#include "platform/Registry.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace vorn_rt_testing {
namespace {

const std::vector<std::string> testPlayOnMap{"TestPlay", "HideTitle", "Window"};

/** The 16 bytes of saved video settings: full screen, zoom, window smoothing, renderer
 *  (0 GDI, 1 DirectDraw), frame rate. */
std::string videoSettings(int FullScreen, int Zoom, int Smoothing, int Renderer, int ShowFps) {
    // Bytes not set below stay zero, and byte 0 is 1 in every record.
    std::string bytes(16, '\0');
    bytes[0] = 1;
    bytes[1] = char(FullScreen);
    bytes[4] = char(Zoom);
    bytes[8] = char(Smoothing);
    bytes[9] = char(Renderer);
    bytes[13] = char(ShowFps);
    return bytes;
}

// Writes to the game's own registry file under the current user. It has to be called before run(),
// because the player picks its display from the settings when it starts.
void saveVideoSettings(const TestGame& Game, const std::string& Bytes) {
    platform::RegistryStore store(Game.registryFile());
    store.writeValue(platform::RegistryRoot::CurrentUser, "Software\\Quorvane\\Vornedit",
                     "VideoSettings", platform::RegistryValue::fromBinary(Bytes));
}

TEST(PavaneInPlayerTest, TheGamePlaysThroughTheExtensionWithItsDefaultSettings) {
    GameLayout layout;
    // The wall stops the hero in column 3 although the key is never released. That gives the last
    // frame a resting position that does not depend on its exact step.
    layout.Walls = {{4, 2}};
    layout.Npc = {3, 5};
    TestGame game(layout);
    game.installExtension(PAVANE_LIBRARY);
    const PlayerRun run = game.run(testPlayOnMap,
                                   "1 down Right\n"
                                   "5 frame walking.bmp\n"
                                   "20 state blocked.txt\n"
                                   "20 frame blocked.bmp\n"
                                   "20 window window.png\n"
                                   "21 quit\n",
                                   {{"QUESTLOOM_TRACE", "1"}});
    // Comes first because the state and picture files read below are written by the run; its error
    // text is shown when it failed.
    ASSERT_EQ(run.ExitCode, 0) << run.Errors;
    EXPECT_EQ(run.Errors.find("patch capture"), std::string::npos) << run.Errors;
    auto state = game.state("blocked.txt");
    EXPECT_EQ(state["extension"], "loaded") << run.Errors;
    // Window, zoom x2, GDI: the renderer patches put the frame on the software path.
    EXPECT_EQ(state["fullscreen"], "0");
    EXPECT_EQ(state["zoomindex"], "1");
    EXPECT_EQ(state["client"], "640x480");
    EXPECT_EQ(state["framepath"], "software");
    EXPECT_EQ(state["title"], "Test Game");
    EXPECT_EQ(state["foreground"], "1");
    // The hero walks under passability, and the frames show where he is.
    EXPECT_EQ(state["hero"], "3,2");
    // The step that takes the key starts the walk without moving the picture, so after step 5 the
    // hero is four pixels on from 32, at 36. By step 20 he has covered the whole cell and stands
    // at 48.
    EXPECT_TRUE(samePicture(game.picture("walking.bmp"), game.expectedMapFrame(36, 32, 1, 2)));
    const vcl::PixelSurface frame = game.picture("blocked.bmp");
    EXPECT_TRUE(samePicture(frame, game.expectedMapFrame(48, 32, 1, 1)));
    // The window shows the frame doubled, pixel for pixel (no smoothing by default).
    const vcl::PixelSurface window = game.picture("window.png");
    // The size must be right before the loops read pixels up to it.
    ASSERT_EQ(window.width(), 640);
    ASSERT_EQ(window.height(), 480);
    // Samples 69 x 128 points instead of the whole window. The odd strides reach even and odd rows
    // and columns, so both halves of doubled pixels are compared; window pixel 5, 7 belongs to
    // frame pixel 2, 3.
    for (int y = 0; y < 480; y += 7) {
        for (int x = 0; x < 640; x += 5) {
            ASSERT_EQ(window.colorAt(x, y), frame.colorAt(x / 2, y / 2)) << x << "," << y;
        }
    }
}

TEST(PavaneInPlayerTest, SavedSettingsChooseZoomRendererAndFrameRate) {
    TestGame game;
    game.installExtension(PAVANE_LIBRARY);
    // A window at zoom 1 with smoothing, the DirectDraw renderer and the frame rate shown. The
    // saved zoom of 1 gives a 320 x 240 client, whereas the zoomindex of 1 in the default test
    // goes with 640 x 480.
    saveVideoSettings(game, videoSettings(0, 1, 1, 1, 1));
    const PlayerRun run = game.run(testPlayOnMap, "90 state map.txt\n91 quit\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Errors;
    auto state = game.state("map.txt");
    EXPECT_EQ(state["extension"], "loaded") << run.Errors;
    EXPECT_EQ(state["client"], "320x240");
    EXPECT_EQ(state["framepath"], "accelerated");
    // Finding the text at position 0 tests how the title begins; the rate that follows differs
    // from run to run.
    EXPECT_EQ(state["title"].rfind("Test Game (FPS: ", 0), 0u) << state["title"];
}

TEST(PavaneInPlayerTest, FullScreenShowsTheFrameRateOnThePictureInWhiteOnBlue) {
    TestGame game;
    game.installExtension(PAVANE_LIBRARY);
    saveVideoSettings(game, videoSettings(1, 2, 0, 0, 1));
    const PlayerRun run = game.run({"TestPlay", "HideTitle", "FullScreen"},
                                   "5 window full.png\n5 state full.txt\n6 quit\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Errors;
    EXPECT_EQ(game.state("full.txt")["fullscreen"], "1");
    const vcl::PixelSurface window = game.picture("full.png");
    // Collects the colours of a 52 x 12 patch over the text and asks merely that white and blue
    // occur. Neither the digits shown nor the shape of the letters can then upset the test.
    std::set<TColorRef> colours;
    for (int y = 8; y < 20; ++y) {
        for (int x = 8; x < 60; ++x) {
            colours.insert(window.colorAt(x, y));
        }
    }
    EXPECT_TRUE(colours.contains(RGB(255, 255, 255)));
    EXPECT_TRUE(colours.contains(RGB(0, 0, 255)));
    // Beyond the text the band around the picture stays black.
    EXPECT_EQ(window.colorAt(4, 40), RGB(0, 0, 0));
}

TEST(PavaneInPlayerTest, TheCommandLinesModeWordWinsOverTheSavedMode) {
    // In the first two cases the saved mode is the opposite of the word, so the outcome tells
    // which of them won.
    const struct {
        const char* word;
        int saved;
        const char* fullScreen;
    } cases[] = {
        {"FullScreen", 0, "1"},
        {"Window", 1, "0"},
        // Another spelling keeps what was saved.
        {"window", 1, "1"},
    };
    for (const auto& c : cases) {
        // A new game for each case keeps one case's saved settings from reaching the next.
        TestGame game;
        game.installExtension(PAVANE_LIBRARY);
        saveVideoSettings(game, videoSettings(c.saved, 2, 0, 0, 0));
        const PlayerRun run =
            game.run({"TestPlay", "HideTitle", c.word}, "5 state map.txt\n6 quit\n");
        ASSERT_EQ(run.ExitCode, 0) << c.word << "\n" << run.Errors;
        auto state = game.state("map.txt");
        EXPECT_EQ(state["fullscreen"], c.fullScreen) << c.word;
        if (std::string(c.fullScreen) == "1") {
            // The GDI renderer places the picture by the extension's rectangle: the largest
            // whole multiple of 320 x 240, centred on the screen.
            EXPECT_EQ(state["framepath"], "software") << c.word;
            // Reads bounds written like 0,0,1920x1080. The search for a comma starts at position 2
            // to pass the first one, which needs a one-digit left edge; stoi stops at the x. For
            // that screen k is min(6, 4) = 4 and the destination is 320,60,1600,1020.
            const std::string& bounds = state["bounds"];
            const size_t x = bounds.find('x');
            const int width = std::stoi(bounds.substr(bounds.find(',', 2) + 1));
            const int height = std::stoi(bounds.substr(x + 1));
            const int k = std::min(width / 320, height / 240);
            const int left = (width - k * 320) / 2;
            const int top = (height - k * 240) / 2;
            EXPECT_EQ(state["destination"], std::to_string(left) + "," + std::to_string(top) + "," +
                                                std::to_string(left + k * 320) + "," +
                                                std::to_string(top + k * 240))
                << bounds;
        }
    }
}

TEST(PavaneInPlayerTest, ThePatchCaptureToolStartsOnlyForItsAccessCodeAsAWordOfItsOwn) {
    // The second case has the digits in the program's path and nowhere in its words, so a plain
    // search through the whole command line would wrongly find them.
    const struct {
        const char* what;
        std::vector<std::string> words;
        bool playerInFolder5208;
        bool started;
    } cases[] = {
        {"no code", testPlayOnMap, false, false},
        {"code in the program's folder", testPlayOnMap, true, false},
        {"code after the player's words", {"TestPlay", "HideTitle", "Window", "5208"}, false, true},
        {"code alone", {"5208"}, false, true},
    };
    for (const auto& c : cases) {
        TestGame game;
        std::string folder = game.folder();
        if (c.playerInFolder5208) {
            // The player is started from its own folder here, so the extension and the ini file
            // have to lie there too. The folder is made first because copy_file does not create
            // one.
            folder = game.file("Game5208");
            std::filesystem::create_directory(folder);
            game.startPlayerFrom(folder);
            std::filesystem::copy_file(PAVANE_LIBRARY, folder + "/Pavane.dll");
            std::filesystem::copy_file(game.file("Vorn_RT.ini"), folder + "/Vorn_RT.ini");
        } else {
            game.installExtension(PAVANE_LIBRARY);
        }
        const PlayerRun run =
            game.run(c.words, "2 state start.txt\n3 quit\n", {{"QUESTLOOM_TRACE", "1"}});
        ASSERT_EQ(run.ExitCode, 0) << c.what << "\n" << run.Errors;
        // Checked in every case: without the extension there would be no capture message either,
        // and the cases that expect none would pass for the wrong reason.
        EXPECT_EQ(game.state("start.txt")["extension"], "loaded") << c.what << "\n" << run.Errors;
        // The message is looked for in the run's error text, with QUESTLOOM_TRACE set for all
        // cases alike.
        EXPECT_EQ(run.Errors.find("Pavane: patch capture started") != std::string::npos, c.started)
            << c.what << "\n"
            << run.Errors;
    }
}

} // namespace
} // namespace vorn_rt_testing
