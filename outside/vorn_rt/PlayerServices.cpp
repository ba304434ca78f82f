/*
 * Implements the functions the runtime extension calls and collects them in the VornRT_Player
 * table. Most are thin adapters: they turn an opaque handle back into the form, device context or
 * font behind it, act on it, and answer 0, null or nothing when the handle is not recognised.
 * Display, variable and key services reach the running Player through Player::current(). Message
 * boxes and clipboard writes go through a mailbox to the main thread. installPlayerServices() must
 * run while a Player is current and before the extension is loaded.
 */
#include "outside/vorn_rt/PlayerServices.h"

#include "outside/vorn_rt/DeviceContexts.h"
#include "outside/vorn_rt/GameForm.h"
#include "outside/vorn_rt/GameMusic.h"
#include "outside/vorn_rt/Player.h"
#include "platform/MainThreadQueue.h"
#include "vcl/core/AnsiText.h"
#include "vcl/graphics/ProcessFonts.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Clipboard.h"
#include "vcl/widgets/Screen.h"

#include <algorithm>
#include <string>

extern "C" {
// C linkage keeps the name unmangled, so that a lookup by symbol name finds it. It offers no
// services until installPlayerServices() fills it.
vornrt::PlayerInterface VornRT_Player;
}

namespace vornrt {

namespace {

// Has no null check: services that use it may be called only while a Player is registered.
Player& player() {
    return *Player::current();
}

TFormGame* gameForm(Window window) {
    return TFormGame::of(window);
}

// Undoes the cast made in Player::run(), where the form pointer is stored in Display::GameForm.
Window formWindow(Form form) {
    auto* game = reinterpret_cast<TFormGame*>(form);
    return game != nullptr ? game->window() : nullptr;
}

// Acts only on the running player's own Display; a different pointer is ignored. applyWindowSize()
// below keeps the same rule.
void setFullScreen(Display* display, uint8_t on) {
    if (display == &player().display()) {
        player().setFullScreen(on != 0);
    }
}

void applyWindowSize(Display* display) {
    if (display == &player().display()) {
        player().applyWindowSize();
    }
}

int32_t screenWidth() {
    return Screen->Width();
}

int32_t screenHeight() {
    return Screen->Height();
}

int32_t variableValue(int32_t id) {
    return player().variable(id);
}

// The destination is really a pointer to the class library's String. The bytes are assigned as
// they are, without the UTF-8 conversion that setWindowText() makes, and a null source empties the
// string.
void assignString(PlayerString destination, const char* source) {
    if (destination != nullptr) {
        *reinterpret_cast<String*>(destination) = source != nullptr ? source : "";
    }
}

void setWindowText(Window window, const char* text) {
    if (TFormGame* form = gameForm(window)) {
        form->SetCaption(ansiFromUtf8(text != nullptr ? text : ""));
    }
}

// Answers the game's window or null, so it does not tell which other window is in front. Form and
// application must both be active.
Window foregroundWindow() {
    TFormGame* form = player().form();
    return form != nullptr && form->Active() && Application->Active() ? form->window() : nullptr;
}

void setTopmost(Window window, uint8_t on) {
    if (TFormGame* form = gameForm(window)) {
        form->SetFormStyle(on != 0 ? fsStayOnTop : fsNormal);
    }
}

// Leaves the rectangle untouched for an unknown window, so a caller should not rely on it being
// filled.
void getWindowRect(Window window, Rect* rect) {
    TFormGame* form = gameForm(window);
    if (form == nullptr || rect == nullptr) {
        return;
    }
    const TRect bounds = form->BoundsRect();
    *rect = {bounds.Left, bounds.Top, bounds.Right, bounds.Bottom};
}

void enableWindow(Window window, uint8_t on) {
    if (TFormGame* form = gameForm(window)) {
        form->SetEnabled(on != 0);
    }
}

void insertSystemMenuItem(Window window, uint32_t position, uint32_t command, const char* text) {
    if (TFormGame* form = gameForm(window)) {
        form->insertSystemMenuItem(position, command, text);
    }
}

void setTimer(Window window, uintptr_t id, uint32_t milliseconds) {
    if (TFormGame* form = gameForm(window)) {
        form->setMessageTimer(id, milliseconds);
    }
}

// Answers in the manner of the system's GetAsyncKeyState: -32768 is the 16-bit value with only the
// top bit set, meaning the key is down now. It reads the game's own input state, so keys released
// on losing the foreground count as up.
int16_t asyncKeyState(int32_t virtualKey) {
    Player* running = Player::current();
    if (running == nullptr || virtualKey < 0 || virtualKey > 0xFF) {
        return 0;
    }
    return running->input().held(static_cast<uint16_t>(virtualKey)) ? int16_t(-32768) : 0;
}

// Returned by reference so that installPlayerServices() can set it. While it is null, the services
// that need the main thread answer 0.
platform::MainThreadMailbox*& mailbox() {
    static platform::MainThreadMailbox* box = nullptr;
    return box;
}

// The lambda writes to locals of this call by reference, so it must have finished before send()
// returns true. An answer of 0 means that the box could not be shown.
int32_t messageBox(Window /*owner*/, const char* text, const char* caption, uint32_t flags) {
    int32_t answer = 0;
    const auto show = [&] {
        answer = Application->MessageBox(ansiFromUtf8(text != nullptr ? text : ""),
                                         ansiFromUtf8(caption != nullptr ? caption : ""), flags);
    };
    // Another thread waits while the main thread shows the box, as the system's box blocks
    // the thread that asked for it.
    if (mailbox() == nullptr || !mailbox()->send(show)) {
        return 0;
    }
    return answer;
}

// Answers the previous mode, so a caller can restore it later; 0 stands for an unknown context or
// mode, and nothing changes then.
int32_t setStretchBltMode(DeviceContext context, int32_t mode) {
    FrameDC* dc = FrameDC::of(context);
    if (dc == nullptr || (mode != StretchColorOnColor && mode != StretchHalftone)) {
        return 0;
    }
    return std::exchange(dc->StretchMode, mode);
}

// Converts position and size into the corner form that stretchFrom() takes: x 10 with width 320
// becomes left 10 and right 330. Raster operations other than a plain copy are refused with 0.
int32_t stretchBlt(DeviceContext destination, int32_t x, int32_t y, int32_t width, int32_t height,
                   DeviceContext source, int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                   int32_t sourceHeight, uint32_t rop) {
    FrameDC* target = FrameDC::of(destination);
    FrameDC* from = FrameDC::of(source);
    if (target == nullptr || from == nullptr || rop != RopSourceCopy) {
        return 0;
    }
    return target->stretchFrom(*from, {x, y, x + width, y + height},
                               {sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight})
               ? 1
               : 0;
}

Font createFont(const char* face, int32_t height, int32_t weight, uint8_t charset) {
    return reinterpret_cast<Font>(createPlayerFont(face, height, weight, charset));
}

// Answers the font selected before, which the caller can select again when done. The handle is the
// PlayerFont pointer that createFont() gave out.
Font selectFont(DeviceContext context, Font font) {
    FrameDC* dc = FrameDC::of(context);
    if (dc == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Font>(
        std::exchange(dc->SelectedFont, reinterpret_cast<PlayerFont*>(font)));
}

// An answer of 0 is ambiguous: it is both the colour value 0 and the sign of an unknown context.
uint32_t setTextColor(DeviceContext context, uint32_t color) {
    FrameDC* dc = FrameDC::of(context);
    return dc != nullptr ? std::exchange(dc->TextColor, color) : 0;
}

uint32_t setBkColor(DeviceContext context, uint32_t color) {
    FrameDC* dc = FrameDC::of(context);
    return dc != nullptr ? std::exchange(dc->BackgroundColor, color) : 0;
}

int32_t setBkMode(DeviceContext context, int32_t mode) {
    FrameDC* dc = FrameDC::of(context);
    if (dc == nullptr || (mode != BackgroundTransparent && mode != BackgroundOpaque)) {
        return 0;
    }
    return std::exchange(dc->BackgroundMode, mode);
}

// The count gives the length in bytes, so the text needs no terminating zero. A negative count is
// refused before the cast to size_t would turn it into a huge length.
int32_t textOut(DeviceContext context, int32_t x, int32_t y, const char* text, int32_t count) {
    FrameDC* dc = FrameDC::of(context);
    if (dc == nullptr || text == nullptr || count < 0) {
        return 0;
    }
    return dc->textOut(x, y, std::string_view(text, size_t(count))) ? 1 : 0;
}

float getMasterVolume() {
    return GameMusic::masterVolume();
}

int32_t setMasterVolume(float volume) {
    GameMusic::setMasterVolume(volume);
    return 1;
}

uintptr_t installFont(const uint8_t* data, size_t size) {
    return vcl::installProcessFont(data, size);
}

// The flag is set after SetAsText() returns, so 1 means that the text was really handed over and
// not merely that the request was sent.
int32_t setClipboardText(const char* text) {
    bool done = false;
    const auto set = [&] {
        Clipboard()->SetAsText(ansiFromUtf8(text != nullptr ? text : ""));
        done = true;
    };
    if (mailbox() == nullptr || !mailbox()->send(set)) {
        return 0;
    }
    return done ? 1 : 0;
}

} // namespace

void installPlayerServices() {
    // Static, because the services keep using it through mailbox() after this function returns.
    static platform::MainThreadMailbox box;
    mailbox() = &box;

    Player& running = player();
    PlayerInterface& api = VornRT_Player;
    // Clears the table first, so a field not assigned below holds its default and not an older
    // value. Size and Version describe the layout the player was built with.
    api = PlayerInterface{};
    api.Size = sizeof(PlayerInterface);
    api.Version = PlayerInterfaceVersion;
    api.GameDisplay = &running.display();
    api.FormWindow = formWindow;
    api.SetFullScreen = setFullScreen;
    api.ApplyWindowSize = applyWindowSize;
    api.ScreenWidth = screenWidth;
    api.ScreenHeight = screenHeight;
    api.VariableValue = variableValue;
    api.ForegroundFlag = &running.foregroundFlag();
    api.AssignString = assignString;
    // This pointer and ForegroundFlag refer to process-wide storage, while GameDisplay points into
    // the Player object itself.
    api.CodeArea = running.codeArea().bytes();
    api.SetWindowText = setWindowText;
    api.ForegroundWindow = foregroundWindow;
    api.SetTopmost = setTopmost;
    api.GetWindowRect = getWindowRect;
    api.EnableWindow = enableWindow;
    api.InsertSystemMenuItem = insertSystemMenuItem;
    api.SetTimer = setTimer;
    api.AsyncKeyState = asyncKeyState;
    api.MessageBox = messageBox;
    api.SetStretchBltMode = setStretchBltMode;
    api.StretchBlt = stretchBlt;
    api.CreateFont = createFont;
    api.SelectFont = selectFont;
    api.SetTextColor = setTextColor;
    api.SetBkColor = setBkColor;
    api.SetBkMode = setBkMode;
    api.TextOut = textOut;
    api.GetMasterVolume = getMasterVolume;
    api.SetMasterVolume = setMasterVolume;
    api.InstallFont = installFont;
    api.SetClipboardText = setClipboardText;
}

} // namespace vornrt
