#pragma once

#include "outside/vorn_rt/include/PlayerInterface.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QWidget;

namespace pavane_testing {

/**
 * A player for the library's units in this process: its interface object, display, code
 * area and variables, and a record of every service the library called that changes
 * something ("SetFullScreen 1", "ApplyWindowSize 2", ...). While it lives it is the library's
 * player (State().Player), and the library's state starts afresh.
 */
class FakePlayer {
public:
    FakePlayer();
    ~FakePlayer();
    FakePlayer(const FakePlayer&) = delete;
    FakePlayer& operator=(const FakePlayer&) = delete;

    vornrt::PlayerInterface Interface;
    vornrt::Display Display;
    std::array<uint8_t, vornrt::CodeAreaSize> Code{};
    uint8_t ForegroundFlag = 1;
    std::vector<std::string> Calls;

    int32_t ScreenWidth = 1920;
    int32_t ScreenHeight = 1080;
    std::map<int32_t, int32_t> Variables;
    /** Keys held down (AsyncKeyState). */
    std::map<int32_t, bool> Held;
    float Volume = 0.5f;
    bool VolumeAvailable = true;
    std::string WindowText;
    uint8_t Topmost = 0;
    bool WindowEnabled = true;
    bool Active = true;
    std::string Clipboard;
    /** Message boxes shown: caption, then text. */
    std::vector<std::pair<std::string, std::string>> Messages;

    /** The game window's handle. */
    static vornrt::Window window();
    /** Whether Calls holds Call. */
    bool called(const std::string& Call) const;

    static FakePlayer* current();
};

/**
 * Runs Action with the next modal dialog the library shows, once it is on the screen (the
 * action closes it); answers at once. Several may wait: each takes the next dialog.
 */
void whenDialogShows(std::function<void(QWidget* Dialog)> Action);
/** The dialog's control of the id. */
QWidget* dialogControl(QWidget* Dialog, int Id);
/** Clicks a button of the dialog as a user does. */
void clickControl(QWidget* Dialog, int Id);
bool isChecked(QWidget* Dialog, int Id);
bool isEnabled(QWidget* Dialog, int Id);
/** Writes the dialog's picture to the build's artefacts folder. */
void saveDialogPicture(QWidget* Dialog, const std::string& Name);

} // namespace pavane_testing
