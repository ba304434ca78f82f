/*
 * Brings the library up inside the running player and moves the video settings between the stored
 * TVideoSettings and the live display. StartExtension has to succeed first, because it sets
 * State().Player, which the other entries dereference without a check. DecideStartupDisplay then
 * pushes the settings onto the display, while RunOptionsCommand reads the display back, lets the
 * dialog edit the settings and pushes them out again.
 */
#include "pavane/ExtensionFrame.h"

#include "ostrel/common/FontResources.h"
#include "ostrel/common/IniValues.h"
#include "ostrel/common/SystemRoutines.h"
#include "pavane/DialogResources.h"
#include "pavane/ModuleState.h"
#include "pavane/OptionsDialog.h"
#include "pavane/PatchCapture.h"
#include "pavane/WindowTitle.h"
#include "platform/CommandLine.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "platform/SpecialFolders.h"
#include "platform/Trace.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace pavane {
namespace {

std::string readGameTitle() {
    const std::string folder = platform::programFolder();
    const auto file = platform::findPathCaseInsensitive(folder, "Vorn_RT.ini");
    return ostrel::ReadIniString("Vorn_RT", "GameTitle", "Untitled",
                                 file ? *file : folder + "/Vorn_RT.ini");
}

void switchFullScreen(bool On) {
    Player().SetFullScreen(&GameDisplay(), On ? 1 : 0);
}

} // namespace

bool SetRendererPatches(bool On) {
    return State().RendererPatches.Set(On, PlayerCodeArea());
}

uint8_t StartExtension(int32_t Reason) {
    if (Reason != 1) {
        return 0;
    }
    vornrt::PlayerInterface* player = FindPlayerInterface();
    if (player == nullptr) {
        platform::trace("Pavane: the program offers no player interface of this build");
        return 0;
    }
    ModuleState& state = State();
    state.Player = player;
    std::srand(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch() /
                                     std::chrono::milliseconds(1)));
    state.GameTitle = readGameTitle();
    ostrel::DisableWindowsGhosting();
    ostrel::setFontInstaller(player->InstallFont);
    ostrel::LoadFontResource(FirstFontId);
    ostrel::LoadFontResource(SecondFontId);
    // The code area is plain data of the player: nothing to make writable. No key events are
    // sent either: the player's own key state starts with every key up.
    LoadVideoSettings(state.VideoSettings, platform::RegistryStore::shared());
    if (CommandLineAsksForCapture(platform::processArguments())) {
        StartPatchCapture(*player);
    }
    return 1;
}

void DecideStartupDisplay(const char* Mode) {
    TVideoSettings& settings = State().VideoSettings;
    // A null or unknown word leaves the full-screen choice as LoadVideoSettings left it.
    if (Mode != nullptr && std::strcmp(Mode, "FullScreen") == 0) {
        settings.FullScreen = 1;
    } else if (Mode != nullptr && std::strcmp(Mode, "Window") == 0) {
        settings.FullScreen = 0;
    }
    if (settings.Renderer == RendererGdi) {
        SetRendererPatches(true);
    }
    vornrt::Display& display = GameDisplay();
    switchFullScreen(settings.FullScreen != 0);
    // The settings count the zoom from 1 and the display from 0, so Zoom 2 becomes ZoomIndex 1.
    display.ZoomIndex = settings.Zoom - 1;
    if (settings.FullScreen == 0) {
        Player().ApplyWindowSize(&display);
    }
}

void RunOptionsCommand() {
    ModuleState& state = State();
    TVideoSettings& settings = state.VideoSettings;
    vornrt::Display& display = GameDisplay();
    // The dialog starts from the display's live mode and zoom, not from the values stored earlier.
    settings.FullScreen = display.FullScreen;
    settings.Zoom = display.ZoomIndex + 1;
    // The dialog is shown from a window. settings.FullScreen keeps the old mode meanwhile, so a
    // cancelled dialog still ends in the last step, which switches back to full screen.
    if (display.FullScreen != 0) {
        switchFullScreen(false);
    }
    if (ShowOptionsDialog(GameWindowOwner(), settings, state.SaveAsDefault) == 1) {
        SetRendererPatches(settings.Renderer == RendererGdi);
        display.ZoomIndex = settings.Zoom - 1;
        // With the rate turned off, StretchFrame no longer touches the title, so the plain one is
        // put back here.
        if (settings.ShowFps == 0) {
            ShowGameTitle();
        }
        if (settings.FullScreen == 0) {
            Player().ApplyWindowSize(&display);
        }
    }
    if (settings.FullScreen != 0) {
        switchFullScreen(true);
    }
}

} // namespace pavane
