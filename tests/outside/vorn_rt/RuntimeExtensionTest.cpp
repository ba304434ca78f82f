// The runtime extension Pavane.dll as the player loads and drives it: libraries it cannot use
// are reported and left out, a working one receives its calls at their points.

#include "TestGame.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace vorn_rt_testing {
namespace {

// Used wherever a test wants the map in a window. The tests of full screen and of a start without
// a mode word pass words of their own.
const std::vector<std::string> testPlayOnMap{"TestPlay", "HideTitle", "Window"};

// Reads calls.txt, the name the tests also hand to the library in VORN_RT_TEST_LOG. If the library
// never wrote, the file is absent and the result is empty.
std::vector<std::string> logLines(const TestGame& Game) {
    std::ifstream in(Game.file("calls.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Compares whole lines, so "key 3" is not found in "key 39".
bool logged(const std::vector<std::string>& Lines, const std::string& Line) {
    return std::find(Lines.begin(), Lines.end(), Line) != Lines.end();
}

// Each case fails at a later stage of loading than the one before: finding the file, opening it,
// looking up its exports, starting it. All have to end the same way, with a report and a game that
// can be played.
TEST(RuntimeExtensionTest, ALibraryThePlayerCannotUseIsReportedAndTheGamePlaysOn) {
    const struct {
        const char* what;
        const char* library; // null: no file; "": a file that is no library
        const char* report;
    } cases[] = {
        {"missing", nullptr, "/Pavane.dll is missing"},
        {"not a library", "", "/Pavane.dll cannot be loaded: "},
        {"an export missing", INCOMPLETE_EXTENSION, "/Pavane.dll lacks the export F5Handler"},
        {"refusing to start", REFUSING_EXTENSION,
         "/Pavane.dll refused to start (MerelInitialize answered 0)"},
    };
    for (const auto& c : cases) {
        TestGame game;
        // The null check has to come first, because the second half reads the first character. An
        // empty name asks for a text file under the library's name.
        if (c.library != nullptr && *c.library == '\0') {
            std::ofstream(game.file("Pavane.dll")) << "MZ, but no library\n";
        } else if (c.library != nullptr) {
            game.installExtension(c.library);
        }
        // One short press of Right moves the hero from (2, 2) to (3, 2). Finding him there at tick
        // 20 shows that the game really runs without the library.
        const PlayerRun run =
            game.run(testPlayOnMap, "1 down Right\n2 up Right\n20 state map.txt\n21 quit\n",
                     {{"QUESTLOOM_TRACE", "1"}});
        EXPECT_EQ(run.ExitCode, 0) << c.what << "\n" << run.Errors;
        // The report gives the full path, so the game's folder is put before the text from the
        // table.
        EXPECT_NE(run.Errors.find("Vorn_RT: " + game.folder() + c.report), std::string::npos)
            << c.what << "\n"
            << run.Errors;
        EXPECT_NE(run.Errors.find("the game runs without its extension"), std::string::npos)
            << c.what;
        // This is a second line, in addition to the report, and it is asked for by the trace
        // variable passed above.
        EXPECT_NE(run.Errors.find("Vorn_RT: extension not used: "), std::string::npos)
            << c.what << ": no trace line\n"
            << run.Errors;
        auto state = game.state("map.txt");
        EXPECT_EQ(state["extension"], "none") << c.what;
        EXPECT_EQ(state["hero"], "3,2") << c.what;
    }
}

TEST(RuntimeExtensionTest, TheExtensionIsCalledAtItsPointsAndDrivesThePlayer) {
    TestGame game;
    game.installExtension(RECORDING_EXTENSION);
    // Each input is meant for one of the library's entry points: Right for its window procedure,
    // F5 for its handler, and menu 0 for the item it inserted at position 0 of the system menu.
    const PlayerRun run = game.run(testPlayOnMap,
                                   "1 down Right\n2 up Right\n3 down F5\n4 up F5\n5 menu 0\n"
                                   "30 state map.txt\n30 window window.png\n31 quit\n",
                                   {{"VORN_RT_TEST_LOG", game.file("calls.txt")}});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors;
    const std::vector<std::string> calls = logLines(game);
    // Start-up, in order: the library starts, then decides the display, then the data is read.
    ASSERT_GE(calls.size(), 5u);
    // The first five lines are checked by their index because their order matters. The later ones
    // depend on when messages and frames arrive, so they are only searched for.
    EXPECT_EQ(calls[0], "MerelInitialize 1");
    EXPECT_EQ(calls[1], "code area Vorn_RT renderer");
    EXPECT_EQ(calls[2], "StartupFullscreenDecision Window");
    // The search at position 0 only asks whether the line begins with the word; the numbers after
    // it depend on the screen.
    EXPECT_EQ(calls[3].rfind("screen ", 0), 0u) << calls[3];
    EXPECT_EQ(calls[4], "DataInitialized variable1=0 variable9999=0");
    EXPECT_TRUE(logged(calls, "master volume 25"));
    EXPECT_TRUE(logged(calls, "window prepared"));
    // 39 is the virtual key code of the right arrow.
    EXPECT_TRUE(logged(calls, "key 39")) << "keys pass the extension's window procedure";
    EXPECT_TRUE(logged(calls, "F5Handler fullscreen=0"));
    EXPECT_TRUE(logged(calls, "options command")) << "its system-menu item sends its command";
    EXPECT_TRUE(logged(calls, "CustomStretchBlt 0,0,320x240 from 320x240"));
    // The library would log these calls, so their absence shows that a plain walk on the map does
    // not lead to them.
    for (const char* never : {"ATBHandlerMain", "HandleNameRepl", "SetMoviePosition"}) {
        EXPECT_FALSE(logged(calls, never)) << never;
    }
    auto state = game.state("map.txt");
    EXPECT_EQ(state["extension"], "loaded");
    // The library chose zoom index 0, which gives a client area of the size of the picture.
    // Without a library the window would have twice that size.
    EXPECT_EQ(state["zoomindex"], "0");
    EXPECT_EQ(state["client"], "320x240");
    EXPECT_EQ(state["foreground"], "1");
    EXPECT_EQ(state["hero"], "3,2");
    const vcl::PixelSurface window = game.picture("window.png");
    EXPECT_EQ(window.width(), 320);
    // At this size a window pixel is a picture pixel: (300, 200) lies in cell (18, 12), which is
    // plain grass.
    EXPECT_EQ(window.colorAt(300, 200), colorOfIndex(GrassIndex));
}

// With no start words the library gets a null mode, which it logs as (none). A call with an empty
// text would give another line and fail here.
TEST(RuntimeExtensionTest, WithoutAModeWordTheDecisionGetsNone) {
    TestGame game;
    game.installExtension(RECORDING_EXTENSION);
    const PlayerRun run = game.run({}, "1 quit\n", {{"VORN_RT_TEST_LOG", game.file("calls.txt")}});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors;
    EXPECT_TRUE(logged(logLines(game), "StartupFullscreenDecision (none)"));
}

// The library writes both selectors or neither, so each case changes the frame path and the
// placement together.
TEST(RuntimeExtensionTest, TheCodeAreaSelectsThePathAndWhoPlacesTheFullScreenPicture) {
    const struct {
        const char* what;
        bool software;
        const char* destination;
        const char* path;
    } cases[] = {
        {"software paths", true, "10,20,330,260", "software"},
        {"accelerated paths", false, "", "accelerated"},
    };
    for (const auto& c : cases) {
        TestGame game;
        game.installExtension(RECORDING_EXTENSION);
        std::map<std::string, std::string> environment{
            {"VORN_RT_TEST_LOG", game.file("calls.txt")}};
        if (c.software) {
            // The value is of no importance; the library only asks whether the variable exists.
            environment["VORN_RT_TEST_SOFTWARE"] = "1";
        }
        const PlayerRun run = game.run({"TestPlay", "HideTitle", "FullScreen"},
                                       "5 state full.txt\n6 quit\n", environment);
        ASSERT_EQ(run.ExitCode, 0) << c.what << "\n" << run.Errors;
        auto state = game.state("full.txt");
        EXPECT_EQ(state["fullscreen"], "1") << c.what;
        EXPECT_EQ(state["framepath"], c.path) << c.what;
        // The two must agree: on the software path the rectangle has to be asked for, on the
        // accelerated one it must not be.
        EXPECT_EQ(logged(logLines(game), "GetFullscreenRect"), c.software) << c.what;
        if (c.software) {
            EXPECT_EQ(state["destination"], c.destination) << c.what;
        } else {
            // The player's own placement depends on the screen, so it can only be told apart from
            // the library's rectangle.
            EXPECT_NE(state["destination"], "10,20,330,260") << c.what;
        }
    }
}

/** The colours a window shows, each once. */
std::set<TColorRef> coloursOf(const vcl::PixelSurface& Window, const TRect& Area) {
    // A set keeps each colour once, so its size is the number of different colours. The right and
    // bottom edges of the area are not included.
    std::set<TColorRef> colours;
    for (int y = Area.Top; y < Area.Bottom; ++y) {
        for (int x = Area.Left; x < Area.Right; ++x) {
            colours.insert(Window.colorAt(x, y));
        }
    }
    return colours;
}

// The same expectations hold for both paths, so a library that sets a stretch mode or draws text
// need not know which one is in use.
TEST(RuntimeExtensionTest, TheExtensionsStretchModeAndTextReachTheWindowOnBothPaths) {
    for (const bool software : {true, false}) {
        GameLayout layout;
        // At twice the size this wall covers the window from (320, 320) up to but not including
        // (352, 352), which the edge check below relies on.
        layout.Walls = {{10, 10}};
        TestGame game(layout);
        game.installExtension(RECORDING_EXTENSION);
        std::map<std::string, std::string> environment{{"VORN_RT_TEST_ZOOM", "1"},
                                                       {"VORN_RT_TEST_SMOOTH", "1"},
                                                       {"VORN_RT_TEST_OVERLAY", "1"}};
        if (software) {
            environment["VORN_RT_TEST_SOFTWARE"] = "1";
        }
        const PlayerRun run = game.run(testPlayOnMap, "1 window window.png\n2 quit\n", environment);
        ASSERT_EQ(run.ExitCode, 0) << run.Errors;
        const vcl::PixelSurface window = game.picture("window.png");
        // The places checked below are counted in a doubled window, so another width would make
        // them meaningless.
        ASSERT_EQ(window.width(), 640);
        // Smoothed: the wall's edge on the grass shows colours of neither.
        const std::set<TColorRef> edge = coloursOf(window, Bounds(316, 330, 8, 1));
        // The strip runs from x 316 to 323 on row 330 and crosses the wall's left side at 320.
        // Plain doubling would show only grass and wall, two colours; a third can only come from
        // blending.
        EXPECT_GT(edge.size(), 2u) << (software ? "software" : "accelerated");
        // The frame rate at (8, 8): white text on blue.
        const std::set<TColorRef> text = coloursOf(window, Bounds(8, 8, 40, 10));
        EXPECT_TRUE(text.contains(RGB(255, 255, 255)));
        EXPECT_TRUE(text.contains(RGB(0, 0, 255)));
        // The strip lies inside the line of text. No grass may show between the letters, because
        // the text is drawn on an opaque ground.
        EXPECT_FALSE(text.contains(colorOfIndex(GrassIndex)));
    }
}

} // namespace
} // namespace vorn_rt_testing
