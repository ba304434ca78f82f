// The library's start and the display it decides when the player starts.

#include "FakePlayer.h"
#include "pavane/ExtensionFrame.h"
#include "pavane/ModuleState.h"
#include "pavane/PlayerEntries.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

// The interface object the library finds in this program; empty until a test fills it.
extern "C" {
// The C linkage keeps the name unmangled and the default visibility keeps the symbol findable by
// that name, even in a build that hides its symbols.
__attribute__((visibility("default"))) vornrt::PlayerInterface VornRT_Player{};
}

namespace pavane_testing {
namespace {

using namespace pavane;

// The mode word wins over the saved choice, so the first two rows save the opposite of what they
// expect. The word is case-sensitive: "window" is not recognised and the saved full screen
// applies, just as a missing word leaves the saved setting to decide.
TEST(StartupTest, TheModeWordDecidesTheDisplayAndGdiPatchesThePlayer) {
    const struct {
        const char* mode;
        uint8_t saved;
        uint8_t renderer;
        std::vector<std::string> calls;
        uint8_t framePath;
    } cases[] = {
        {"Window", 1, RendererGdi, {"SetFullScreen 0", "ApplyWindowSize 2"}, vornrt::PathSoftware},
        {"FullScreen", 0, RendererGdi, {"SetFullScreen 1"}, vornrt::PathSoftware},
        {"window", 1, RendererGdi, {"SetFullScreen 1"}, vornrt::PathSoftware},
        {nullptr,
         0,
         RendererDirectDraw,
         {"SetFullScreen 0", "ApplyWindowSize 2"},
         vornrt::PathAccelerated},
    };
    for (const auto& c : cases) {
        FakePlayer player;
        TVideoSettings& settings = State().VideoSettings;
        settings.FullScreen = c.saved;
        // The saved zoom of 3 must reach the player as index 2 even in the full-screen rows, where
        // no window size is applied.
        settings.Zoom = 3;
        settings.Renderer = c.renderer;
        DecideStartupDisplay(c.mode);
        // A null mode cannot be streamed into a failure message, so it gets a printable name.
        const char* mode = c.mode != nullptr ? c.mode : "(none)";
        EXPECT_EQ(player.Calls, c.calls) << mode;
        EXPECT_EQ(player.Display.ZoomIndex, 2) << mode;
        EXPECT_EQ(player.Code[vornrt::FramePathOffset], c.framePath) << mode;
        EXPECT_EQ(player.Code[vornrt::FullScreenPlacementOffset], c.framePath) << mode;
    }
}

// The picture on 1280x1024 is 960 high, which leaves (1024 - 960) / 2 = 32 above it and ends it at
// 992. With both options set it fills the full height.
TEST(StartupTest, TheFullScreenRectangleFollowsTheScreenAndTheOptions) {
    FakePlayer player;
    player.ScreenWidth = 1280;
    player.ScreenHeight = 1024;
    vornrt::Rect rect = CurrentFullscreenRect();
    EXPECT_EQ(rect.Top, 32);
    EXPECT_EQ(rect.Bottom, 992);
    State().VideoSettings.UnevenPixels = 1;
    State().VideoSettings.IgnoreAspect = 1;
    rect = CurrentFullscreenRect();
    EXPECT_EQ(rect.Top, 0);
    EXPECT_EQ(rect.Bottom, 1024);
}

// In the first part, variable 12 holds 7, which replaces the digits at the end of Pic000 and keeps
// their width: Pic007. A null name empties the target string instead of leaving the old text.
TEST(StartupTest, NamesAndMoviesGoThroughThePlayersServices) {
    FakePlayer player;
    player.Variables[12] = 7;
    std::string name = "old";
    AssignReplacedName(3, 12, "Pic000", reinterpret_cast<vornrt::PlayerString>(&name));
    EXPECT_EQ(name, "Pic007");
    AssignReplacedName(3, 0, nullptr, reinterpret_cast<vornrt::PlayerString>(&name));
    EXPECT_EQ(name, "");

    struct Placed {
        int32_t left, top, width, height;
    } placed{};
    // The lambda captures nothing, so it can be passed as a plain function pointer; the object
    // pointer carries its target instead. Its 42 has to come back through PlaceMovie.
    const auto position = [](void* Object, int32_t Left, int32_t Top, int32_t Width,
                             int32_t Height) {
        *static_cast<Placed*>(Object) = {Left, Top, Width, Height};
        return int32_t(42);
    };
    // The destination is 1280 wide, four times the game's 320, so the 160x120 movie becomes
    // 640x480.
    EXPECT_EQ(PlaceMovie({320, 60, 1600, 1020}, {0, 0, 160, 120}, position, &placed), 42);
    EXPECT_EQ(placed.left, 320);
    EXPECT_EQ(placed.width, 640);
    EXPECT_EQ(placed.height, 480);
}

TEST(StartupTest, TheStartReadsTheSavedSettingsAndInstallsTheFonts) {
    // The length of 8 is given because the bytes contain zeros, which would otherwise end the
    // string. They hold the marker 1, full screen 1 and a zoom of 3 with its low byte first.
    platform::RegistryStore::shared().writeValue(
        platform::RegistryRoot::CurrentUser, "Software\\Quorvane\\Vornedit", "VideoSettings",
        platform::RegistryValue::fromBinary(std::string("\x01\x01\0\0\x03\0\0\0", 8)));
    FakePlayer player;
    // Not a start.
    EXPECT_EQ(StartExtension(0), 0);
    EXPECT_EQ(StartExtension(2), 0);
    EXPECT_TRUE(player.Calls.empty());
    // An empty interface object is no player of this build: the library refuses.
    VornRT_Player = vornrt::PlayerInterface{};
    EXPECT_EQ(StartExtension(1), 0);
    // The stored zoom is 3, so the default of 2 shows that a refused start has not read the saved
    // settings.
    EXPECT_EQ(State().VideoSettings.Zoom, 2);

    VornRT_Player = player.Interface;
    EXPECT_EQ(StartExtension(1), 1);
    // The library must hold the program's own interface object, not the fake's, from which it was
    // only copied.
    EXPECT_EQ(State().Player, &VornRT_Player);
    EXPECT_EQ(State().VideoSettings.FullScreen, 1);
    EXPECT_EQ(State().VideoSettings.Zoom, 3);
    // No Vorn_RT.ini beside this program.
    EXPECT_EQ(State().GameTitle, "Untitled");
    EXPECT_EQ(player.Calls, (std::vector<std::string>{"InstallFont 1", "InstallFont 1"}));
    // The global outlives this test's player, so it is emptied again for the tests that follow.
    VornRT_Player = vornrt::PlayerInterface{};
}

TEST(StartupTest, OnlyAPlayerInterfaceOfThisBuildFits) {
    FakePlayer player;
    EXPECT_TRUE(FitsThisLibrary(&player.Interface));
    vornrt::PlayerInterface older = player.Interface;
    // The size ends just before InstallFont, as in a player whose interface lacks that entry.
    older.Size = offsetof(vornrt::PlayerInterface, InstallFont);
    EXPECT_FALSE(FitsThisLibrary(&older));
    vornrt::PlayerInterface other = player.Interface;
    other.Version = vornrt::PlayerInterfaceVersion + 1;
    EXPECT_FALSE(FitsThisLibrary(&other));
    // This changes the code area that the fake's own interface describes, so it comes after the
    // checks that need a fitting player.
    player.Code[3] = 'x';
    EXPECT_FALSE(FitsThisLibrary(&player.Interface)) << "another build's code area";
    EXPECT_FALSE(FitsThisLibrary(nullptr));
}

} // namespace
} // namespace pavane_testing
