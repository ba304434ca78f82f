// A runtime extension library for the player's tests, loaded as Pavane.dll. It writes one line
// per call of interest to the file VORN_RT_TEST_LOG names and drives the player through its
// interface as the real library does: the display decision, the renderer selectors of the code
// area, the window procedure's menu item and timer, the foreground flag and the frame output.
// Built three ways: complete, without the export F5Handler, and refusing to start.

#include "outside/vorn_rt/include/PlayerInterface.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>

using namespace vornrt;

namespace {

// Set by MerelInitialize and used by the other exports without a check, so none of them may be
// called before it has answered 1.
PlayerInterface* player = nullptr;
// These flags limit work to the first call in functions that are called again and again: preparing
// the window, and one log line for the frame output and for the rectangle.
bool windowPrepared = false;
bool frameLogged = false;
bool rectLogged = false;
Font overlayFont = nullptr;

// Opens and closes the file for each line, so what was logged is on disk however the player ends.
// Without the variable, or if the file cannot be opened, the line is dropped silently.
void log(const std::string& Line) {
    const char* path = std::getenv("VORN_RT_TEST_LOG");
    if (path == nullptr) {
        return;
    }
    if (FILE* file = std::fopen(path, "a")) {
        std::fputs((Line + "\n").c_str(), file);
        std::fclose(file);
    }
}

// Only the presence of the variable counts; a value of 0 or an empty one switches the option on as
// well.
bool option(const char* Name) {
    return std::getenv(Name) != nullptr;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) uint8_t MerelInitialize(int32_t reason) {
    log("MerelInitialize " + std::to_string(reason));
#ifdef REFUSE_START
    return 0;
#else
    // The library is not linked against the player but looks the interface up among the symbols
    // already loaded in the process, so the player has to export it.
    player = static_cast<PlayerInterface*>(dlsym(RTLD_DEFAULT, PlayerInterfaceSymbol));
    // The version must match exactly, while the size may be larger: an interface with fields added
    // at its end is accepted, a shorter one is refused because reading it would run past its end.
    if (reason != 1 || player == nullptr || player->Version != PlayerInterfaceVersion ||
        player->Size < sizeof(PlayerInterface)) {
        log("no player interface");
        return 0;
    }
    // Takes exactly 16 bytes, the length of the text the test expects, so no terminating zero is
    // needed there.
    log("code area " + std::string(reinterpret_cast<const char*>(player->CodeArea), 16));
    return 1;
#endif
}

__attribute__((visibility("default"))) void StartupFullscreenDecision(const char* mode) {
    log(std::string("StartupFullscreenDecision ") + (mode != nullptr ? mode : "(none)"));
    // Both selectors are written before the display is set up below: one picks the frame path, the
    // other decides whether GetFullscreenRect is asked for the place of the picture.
    if (option("VORN_RT_TEST_SOFTWARE")) {
        player->CodeArea[FramePathOffset] = PathSoftware;
        player->CodeArea[FullScreenPlacementOffset] = PathSoftware;
    }
    Display* display = player->GameDisplay;
    // The zoom has to be stored before ApplyWindowSize is called. No variable means index 0, and
    // so does a text that is not a number.
    const char* zoom = std::getenv("VORN_RT_TEST_ZOOM");
    display->ZoomIndex = zoom != nullptr ? std::atoi(zoom) : 0;
    const bool fullScreen = mode != nullptr && std::strcmp(mode, "FullScreen") == 0;
    player->SetFullScreen(display, fullScreen ? 1 : 0);
    if (!fullScreen) {
        player->ApplyWindowSize(display);
    }
    log("screen " + std::to_string(player->ScreenWidth()) + "x" +
        std::to_string(player->ScreenHeight()));
}

__attribute__((visibility("default"))) void DataInitialized() {
    log("DataInitialized variable1=" + std::to_string(player->VariableValue(1)) +
        " variable9999=" + std::to_string(player->VariableValue(9999)));
    player->SetMasterVolume(0.25f);
    // The conversion to int cuts off, so half is added first: 0.25 gives 25.5 and then 25, and a
    // volume that comes back a little below 0.25 still gives 25.
    log("master volume " + std::to_string(int(player->GetMasterVolume() * 100 + 0.5f)));
}

#ifndef LEAVE_OUT_F5HANDLER
// This is the export that one of the builds leaves out, to see the player name it as lacking.
__attribute__((visibility("default"))) void F5Handler() {
    log("F5Handler fullscreen=" + std::to_string(player->GameDisplay->FullScreen));
}
#endif

__attribute__((visibility("default"))) intptr_t CustomGameWndProc(WindowProcedure previous,
                                                                  Window window, uint32_t message,
                                                                  uintptr_t wParam,
                                                                  intptr_t lParam) {
    // Done at the first message, since that is where the library is handed the window. The flag is
    // set before anything else, so a message that arrives during these calls does not add the
    // items twice.
    if (!windowPrepared) {
        windowPrepared = true;
        player->InsertSystemMenuItem(window, 0, 1077, "遊戲選項設定... \tF5");
        player->InsertSystemMenuItem(window, 1, 0, nullptr);
        player->SetTimer(window, 5208, 100);
        log("window prepared");
    }
    switch (message) {
    // The timer set above arrives here and keeps the player's foreground flag in step with the
    // window in front.
    case WmTimer:
        *player->ForegroundFlag = player->ForegroundWindow() == window ? 1 : 0;
        break;
    case WmSysCommand:
        // 1077 is the command given to the inserted menu item; other system commands are passed on
        // without a line.
        if (wParam == 1077) {
            log("options command");
        }
        break;
    case WmKeyDown:
        log("key " + std::to_string(wParam));
        break;
    default:
        break;
    }
    // Every message goes on to the player's own procedure, also those handled above. Without this
    // the player would not see the keys that are logged here.
    return previous(window, message, wParam, lParam);
}

__attribute__((visibility("default"))) int32_t
CustomStretchBlt(DeviceContext destination, int32_t x, int32_t y, int32_t width, int32_t height,
                 DeviceContext source, int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                 int32_t sourceHeight, uint32_t rop) {
    if (!frameLogged) {
        frameLogged = true;
        log("CustomStretchBlt " + std::to_string(x) + "," + std::to_string(y) + "," +
            std::to_string(width) + "x" + std::to_string(height) + " from " +
            std::to_string(sourceWidth) + "x" + std::to_string(sourceHeight));
    }
    // The mode has to be set before the stretch it is meant for.
    player->SetStretchBltMode(destination, option("VORN_RT_TEST_SMOOTH") ? StretchHalftone
                                                                         : StretchColorOnColor);
    const int32_t result = player->StretchBlt(destination, x, y, width, height, source, sourceX,
                                              sourceY, sourceWidth, sourceHeight, rop);
    // The text is drawn after the picture, which would otherwise cover it. The font is created
    // once and kept for later frames.
    if (option("VORN_RT_TEST_OVERLAY")) {
        if (overlayFont == nullptr) {
            overlayFont = player->CreateFont("MS Serif", -11, FontWeightNormal, DefaultCharset);
        }
        player->SelectFont(destination, overlayFont);
        player->SetTextColor(destination, 0xFFFFFF);
        // The colour has blue in its highest byte, so this is pure blue, the RGB(0, 0, 255) the
        // test looks for. The opaque mode fills the ground behind the letters with it.
        player->SetBkColor(destination, 0xFF0000);
        player->SetBkMode(destination, BackgroundOpaque);
        player->TextOut(destination, 8, 8, "FPS: 60", 7);
    }
    return result;
}

// Answers with a place the player would not choose itself: left 10, top 20, right 330, bottom 260.
// The test recognises the library's answer by it.
__attribute__((visibility("default"))) void GetFullscreenRect(Rect* rect) {
    if (!rectLogged) {
        rectLogged = true;
        log("GetFullscreenRect");
    }
    *rect = {10, 20, 10 + 320, 20 + 240};
}

// This export and the two below only leave a line when called; the test expects none of the three
// lines.
__attribute__((visibility("default"))) int32_t ATBHandlerMain(int32_t a, int32_t b) {
    log("ATBHandlerMain");
    return a + b;
}

__attribute__((visibility("default"))) void HandleNameRepl(int32_t, int32_t, const char*,
                                                           PlayerString) {
    log("HandleNameRepl");
}

__attribute__((visibility("default"))) int32_t SetMoviePosition(const Rect*, const Rect*,
                                                                PositioningFunction, void*) {
    log("SetMoviePosition");
    return 0;
}

} // extern "C"
