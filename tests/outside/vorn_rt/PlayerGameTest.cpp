// The player as the editor starts it: a child process in the game folder, driven through its
// control script.

#include "TestGame.h"
#include "platform/FileVersion.h"
#include "platform/Registry.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace vorn_rt_testing {
namespace {

// These words skip the title and open a window, so a script that follows them finds the hero on
// the map from its first tick.
const std::vector<std::string> testPlayOnMap{"TestPlay", "HideTitle", "Window"};

// Holds one direction at a time and checks each stop twice, by the state the player reports and by
// the whole frame. The route is (2, 2) to (3, 2), where the wall at (4, 2) stops him, then down to
// (3, 4), above the event at (3, 5).
TEST(PlayerGameTest, TheHeroWalksUnderPassabilityAndEveryFrameShowsWhereHeIs) {
    GameLayout layout;
    layout.HeroX = 2;
    layout.HeroY = 2;
    layout.Walls = {{4, 2}};
    layout.Npc = {3, 5};
    TestGame game(layout);
    // The number before each command is its tick. A walk covers one pixel per tick, so a cell
    // takes 16: the step begun at tick 1 is over well before tick 20, and the two cells down,
    // begun at 21, are over well before 70. Reading the state earlier would catch him between
    // cells.
    const PlayerRun run = game.run(testPlayOnMap, "1 down Right\n"
                                                  "5 frame walking.bmp\n"
                                                  "20 state blocked.txt\n"
                                                  "20 frame blocked.bmp\n"
                                                  "21 up Right\n"
                                                  "21 down Down\n"
                                                  "70 state below.txt\n"
                                                  "70 frame below.bmp\n"
                                                  "71 quit\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Errors;

    // Four steps into the walk: four pixels on, the stepping frame, facing right.
    EXPECT_TRUE(samePicture(game.picture("walking.bmp"), game.expectedMapFrame(36, 32, 1, 2)));
    // The wall stops him one cell on.
    auto state = game.state("blocked.txt");
    EXPECT_EQ(state["scene"], "map");
    EXPECT_EQ(state["hero"], "3,2");
    EXPECT_EQ(state["facing"], "1");
    EXPECT_EQ(state["walking"], "0");
    // Cell (3, 2) times 16 gives (48, 32). The last argument is the pattern: 1 is the standing
    // frame, where the picture taken in mid-walk had 2.
    EXPECT_TRUE(samePicture(game.picture("blocked.bmp"), game.expectedMapFrame(48, 32, 1, 1)));
    // Downwards the event on his level stops him above it.
    state = game.state("below.txt");
    EXPECT_EQ(state["hero"], "3,4");
    EXPECT_EQ(state["facing"], "2");
    // Row 4 times 16 gives 64. The column is still 48, because the wall kept him from leaving
    // column 3.
    EXPECT_TRUE(samePicture(game.picture("below.bmp"), game.expectedMapFrame(48, 64, 2, 1)));
}

// Both music names are set, so the fixture writes a file for each and the change from the title to
// the map can be told by the name of the music.
TEST(PlayerGameTest, TheTitleOffersNewGameAndQuitInTheVocabularysTexts) {
    GameLayout layout;
    layout.TitleMusic = "Opening";
    layout.MapMusic = "Field";
    TestGame game(layout);
    // Each key is released before the next goes down. Down moves the cursor from 0 to 1 and Up
    // brings it back; without the Up, Enter at tick 6 would choose the second command and end the
    // player before it could write map.txt.
    const PlayerRun run = game.run({"TestPlay", "ShowTitle", "Window"}, "1 state title.txt\n"
                                                                        "1 frame title.bmp\n"
                                                                        "2 down Down\n"
                                                                        "3 up Down\n"
                                                                        "3 state quit.txt\n"
                                                                        "4 down Up\n"
                                                                        "5 up Up\n"
                                                                        "6 down Enter\n"
                                                                        "7 up Enter\n"
                                                                        "7 state map.txt\n"
                                                                        "8 quit\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Errors;
    auto state = game.state("title.txt");
    EXPECT_EQ(state["scene"], "title");
    // The texts are those the fixture puts in the vocabulary, in the order shown and joined by a
    // bar. Cursor 0 is therefore the new game and cursor 1 the end.
    EXPECT_EQ(state["commands"], "新游戏|结束游戏");
    EXPECT_EQ(state["cursor"], "0");
    // Only the file name is compared, so the folder in front of it does not matter.
    EXPECT_EQ(std::filesystem::path(state["music"]).filename(), "Opening.mid");
    EXPECT_EQ(game.state("quit.txt")["cursor"], "1");
    state = game.state("map.txt");
    EXPECT_EQ(state["scene"], "map");
    EXPECT_EQ(std::filesystem::path(state["music"]).filename(), "Field.mid");

    // The title picture fills the top half; the command window sits on the black below.
    const vcl::PixelSurface title = game.picture("title.bmp");
    // The picture covers rows 0 to 119. Point (10, 200) lies below it and beside the command
    // window, so it stays black, while (160, 160) lies within the window and must show anything
    // but black.
    EXPECT_EQ(title.colorAt(10, 10), colorOfIndex(TitleIndex));
    EXPECT_EQ(title.colorAt(10, 200), colorOfIndex(ClearIndex));
    EXPECT_NE(title.colorAt(160, 160), colorOfIndex(ClearIndex));
}

// Runs without any start words, which leads to the title. Z confirms here as Enter does in the
// test above.
TEST(PlayerGameTest, QuitOnTheTitleEndsThePlayer) {
    TestGame game;
    // The state at tick 9 is a trap: it is written only if the player outlives the choice made at
    // tick 3. The quit at tick 60 ends such a run soon, so a failure does not have to wait for the
    // fixture's time limit.
    const PlayerRun run = game.run({}, "1 down Down\n2 up Down\n3 down Z\n4 up Z\n"
                                       "9 state late.txt\n60 quit\n");
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    EXPECT_FALSE(std::filesystem::exists(game.file("late.txt")));
}

// The four numbers after the words come back in the text of the scene: 12 is the troop, 0 the
// formation, 2 the kind of battle and 1 the terrain. The fixture's database has exactly twelve
// troops and names the last one, so the name shows that the right entry was looked up.
TEST(PlayerGameTest, TheBattleTestNamesItsTroopAndEndsWithEscape) {
    TestGame game;
    const PlayerRun run =
        game.run({"BattleTest", "HideTitle", "Window", "12", "0", "2", "1"},
                 "1 state battle.txt\n2 down Escape\n9 state late.txt\n60 quit\n");
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    auto state = game.state("battle.txt");
    EXPECT_EQ(state["scene"], "battletest");
    // Numbers are padded to four digits, so 12 reads 0012, followed by the troop's name.
    EXPECT_NE(state["lines"].find("敌人队伍 0012:史莱姆两只"), std::string::npos) << state["lines"];
    EXPECT_NE(state["lines"].find("队形 0  战斗形式 2  地形 0001"), std::string::npos)
        << state["lines"];
    // As with the title, the missing file shows that Escape at tick 2 ended the player and not the
    // quit at tick 60.
    EXPECT_FALSE(std::filesystem::exists(game.file("late.txt")));
}

// Each case starts from a complete game and takes away one thing, so the reason shown can have
// only one cause.
TEST(PlayerGameTest, AGameThatCannotStartSaysWhyAndEndsWithAFailure) {
    // A null in removed means that no file is deleted; that case leaves the start position out of
    // the layout instead. The reason is a part of the text on the error screen, and for a lacking
    // file it is the file's name.
    const struct {
        const char* what;
        bool noStart;
        const char* removed;
        const char* reason;
    } cases[] = {
        {"no start position", true, nullptr, "没有设置主角的初始位置"},
        {"no map file", false, "Map0001.lmu", "Map0001.lmu"},
        {"no database", false, "Vorn_RT.ldb", "Vorn_RT.ldb"},
    };
    for (const auto& c : cases) {
        GameLayout layout;
        layout.NoStart = c.noStart;
        TestGame game(layout);
        // This has to follow the constructor of the game, which writes the very files that are
        // removed here.
        if (c.removed != nullptr) {
            std::filesystem::remove(game.file(c.removed));
        }
        // The error is a scene of its own and still obeys the script: its state can be read at
        // tick 1, and Escape at tick 2 closes it. Only then does the player end, with code 1.
        const PlayerRun run = game.run(testPlayOnMap, "1 state error.txt\n2 down Escape\n");
        EXPECT_EQ(run.ExitCode, 1) << c.what;
        EXPECT_NE(run.Errors.find("the game cannot start"), std::string::npos) << c.what;
        auto state = game.state("error.txt");
        EXPECT_EQ(state["scene"], "error") << c.what;
        EXPECT_NE(state["lines"].find(c.reason), std::string::npos) << state["lines"];
    }
}

// Code 2 stands for input the player cannot read and is distinct from the 1 of a game that cannot
// start. The message has to quote the word or the script line at fault.
TEST(PlayerGameTest, ACommandLineOrScriptItCannotReadEndsItAtOnce) {
    TestGame game;
    PlayerRun run = game.run({"TestPlay", "Title"}, "1 quit\n");
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_NE(run.Errors.find("\"Title\""), std::string::npos) << run.Errors;
    // The same game can run twice, since each start writes the control script and the error file
    // anew. The errors checked below are those of this second run alone.
    run = game.run(testPlayOnMap, "1 fly\n");
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_NE(run.Errors.find("line 1: unknown command fly"), std::string::npos) << run.Errors;
}

/** The window as it shows the game picture: every picture pixel Factor times. */
::testing::AssertionResult showsScaled(const vcl::PixelSurface& Window,
                                       const vcl::PixelSurface& Frame, int Left, int Top,
                                       int Factor) {
    // The loop covers the whole window and not just the picture in it, so the bars around a
    // centred picture are checked as well: they must be black.
    for (int y = 0; y < Window.height(); ++y) {
        for (int x = 0; x < Window.width(); ++x) {
            // Integer division rounds towards zero, so a point just left of the picture also gives
            // column 0: with Left 320, Factor 4 and x 317, -3 / 4 is 0. That is why inside has to
            // compare x and y with Left and Top and cannot rely on fx and fy.
            const int fx = (x - Left) / Factor;
            const int fy = (y - Top) / Factor;
            const bool inside = x >= Left && y >= Top && fx < Frame.width() && fy < Frame.height();
            const TColorRef expected = inside ? Frame.colorAt(fx, fy) : RGB(0, 0, 0);
            // The first wrong pixel ends the comparison. Its position is printed in decimal and
            // the two colours in hexadecimal, because the switch to hexadecimal comes after the
            // position.
            if (Window.colorAt(x, y) != expected) {
                return ::testing::AssertionFailure()
                       << "window pixel (" << x << ", " << y << ") is " << std::hex
                       << Window.colorAt(x, y) << ", expected " << expected;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(PlayerGameTest, TheWindowShowsThePictureZoomedByEitherPath) {
    TestGame game;
    // Without its extension the player opens a window of twice the picture; the poke puts the
    // frame output on the software path.
    const PlayerRun run = game.run(testPlayOnMap, "1 frame frame.bmp\n"
                                                  "1 window accelerated.png\n"
                                                  "1 state accelerated.txt\n"
                                                  "2 poke 401010 53\n"
                                                  "2 window software.png\n"
                                                  "2 state software.txt\n"
                                                  "3 quit\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Errors;
    // One unscaled frame from tick 1 serves as the model for both window pictures. That works
    // because nothing on this map moves between ticks 1 and 2.
    const vcl::PixelSurface frame = game.picture("frame.bmp");
    EXPECT_EQ(game.state("accelerated.txt")["framepath"], "accelerated");
    EXPECT_EQ(game.state("accelerated.txt")["client"], "640x480");
    // Twice 320x240 is 640x480, so the picture fills the client area from (0, 0) and leaves no
    // bars.
    EXPECT_TRUE(showsScaled(game.picture("accelerated.png"), frame, 0, 0, 2));
    EXPECT_EQ(game.state("software.txt")["framepath"], "software");
    EXPECT_TRUE(showsScaled(game.picture("software.png"), frame, 0, 0, 2));
}

// The screen size is taken from the picture of the full-screen window, so the test holds on any
// screen at least as large as the game picture.
TEST(PlayerGameTest, FullScreenCentresTheLargestWholeMultipleAndF4GoesBack) {
    TestGame game;
    const PlayerRun run = game.run({"TestPlay", "HideTitle", "FullScreen"}, "1 frame frame.bmp\n"
                                                                            "1 window full.png\n"
                                                                            "1 state full.txt\n"
                                                                            "2 down F4\n"
                                                                            "3 up F4\n"
                                                                            "3 state window.txt\n"
                                                                            "4 quit\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Errors;
    auto state = game.state("full.txt");
    EXPECT_EQ(state["fullscreen"], "1");
    const vcl::PixelSurface window = game.picture("full.png");
    // The smaller ratio decides, or the picture would run off one side. On a 1920x1080 screen the
    // ratios are 6 and 4, so the factor is 4, the picture 1280x960, left 320 and top 60.
    const int factor = std::min(window.width() / 320, window.height() / 240);
    const int left = (window.width() - factor * 320) / 2;
    const int top = (window.height() - factor * 240) / 2;
    EXPECT_EQ(state["client"],
              std::to_string(window.width()) + "x" + std::to_string(window.height()));
    // The destination lists left, top, right and bottom, not a width and height. With the numbers
    // above it would read 320,60,1600,1020.
    EXPECT_EQ(state["destination"], std::to_string(left) + "," + std::to_string(top) + "," +
                                        std::to_string(left + factor * 320) + "," +
                                        std::to_string(top + factor * 240));
    EXPECT_TRUE(showsScaled(window, game.picture("frame.bmp"), left, top, factor));
    // Started in full screen, the game gets its window in the middle of the screen.
    state = game.state("window.txt");
    EXPECT_EQ(state["fullscreen"], "0");
    EXPECT_EQ(state["client"], "640x480");
    // The bounds have the form left,top,widthxheight. All four numbers must be read, or the
    // centring below would be worked out from zeros.
    int windowLeft = 0, windowTop = 0, width = 0, height = 0;
    ASSERT_EQ(std::sscanf(state["bounds"].c_str(), "%d,%d,%dx%d", &windowLeft, &windowTop, &width,
                          &height),
              4);
    // The size comes from the bounds themselves rather than from the client area, and the
    // full-screen picture stands for the screen.
    EXPECT_EQ(windowLeft, (window.width() - width) / 2);
    EXPECT_EQ(windowTop, (window.height() - height) / 2);
}

// Uses start instead of run, because the signal has to be sent while the player is still running,
// and run returns only after its end.
TEST(PlayerGameTest, ASignalToEndStopsThePlayerWhileItsMusicPlays) {
    GameLayout layout;
    layout.MapMusic = "Field";
    TestGame game(layout);
    auto process = game.start(testPlayOnMap, "1 state started.txt\n");
    const auto started = std::chrono::steady_clock::now();
    // The script writes the file at tick 1, so its presence shows that the player has got as far
    // as its game loop. The 30 seconds bound the wait in case it never does.
    while (!std::filesystem::exists(game.file("started.txt")) &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(30)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(std::filesystem::exists(game.file("started.txt")));
    ASSERT_EQ(::kill(process->id(), SIGTERM), 0);
    const std::optional<int> code = process->waitFor(std::chrono::seconds(20));
    // No code means that the player ignored the signal. It is killed so that no child outlives the
    // test.
    if (!code) {
        process->kill();
    }
    // SIGTERM is 15, so the code is 143, in the way shells report an end by signal. An empty
    // optional equals no number, so a player that had to be killed fails here too.
    EXPECT_EQ(code, 128 + SIGTERM);
}

TEST(PlayerGameTest, TheTemplateAndTheProjectsCopyCarryTheRuntimesVersion) {
    const platform::FileVersion runtime{1, 1, 2, 1};
    EXPECT_EQ(platform::readFileVersion(builtPlayer()), runtime);
    TestGame game;
    // The constructor of the game has copied the template under this name; the copy must still
    // carry a readable version.
    EXPECT_EQ(platform::readFileVersion(game.file("Vorn_RT.exe")), runtime);
}

TEST(PlayerGameTest, MaterialsTheGameLacksComeFromBasekit) {
    // Basekit beside the player started from the editor's folder, or where the registry says.
    for (const bool fromRegistry : {false, true}) {
        TestGame game;
        testing_support::ScratchFolder editor;
        // The folder for the registry case is called Kit on purpose: the player can reach it only
        // through the registry value, never by the name Basekit.
        const std::string basekit = editor.path() + (fromRegistry ? "/Kit" : "/Basekit");
        std::filesystem::create_directories(basekit + "/CharSet");
        // The sheet is moved, not copied, so the game itself no longer has it. A rename cannot
        // cross file systems, so both folders have to lie on the same one.
        std::filesystem::rename(game.file("CharSet/Npc.bmp"), basekit + "/CharSet/Npc.bmp");
        if (fromRegistry) {
            platform::RegistryStore(game.registryFile())
                .writeValue(platform::RegistryRoot::CurrentUser, "Software\\Quorvane\\Vornedit",
                            "BasekitPath", platform::RegistryValue::fromString(basekit));
        } else {
            // Only the program moves to the editor's folder. The game's folder remains the working
            // folder of the run.
            game.startPlayerFrom(editor.path());
        }
        const PlayerRun run = game.run(testPlayOnMap, "1 frame frame.bmp\n2 quit\n");
        ASSERT_EQ(run.ExitCode, 0) << run.Errors;
        // The expected frame contains the other character, so a sheet that was not found would
        // show as a difference in its cell.
        EXPECT_TRUE(samePicture(game.picture("frame.bmp"), game.expectedMapFrame(32, 32, 2, 1)))
            << (fromRegistry ? "registry" : "beside the player");
    }
}

} // namespace
} // namespace vorn_rt_testing
