#pragma once

#include <cstddef>
#include <cstdint>

// What the runtime player Vorn_RT and its runtime extension library Pavane.dll hand each
// other. Both sides compile this header; the library includes nothing else of the player.
//
// The player loads Pavane.dll from its own folder by absolute path and binds the ten exports
// below by name. The library reaches the player through one object the player's executable
// exports under the C name in PlayerInterfaceSymbol (look it up with dlsym(RTLD_DEFAULT, ...)):
// the player services, the player's code area and the operations of the player's window,
// device contexts and sound output, which live in the player's class library.
//
// Every entry runs on the player's main thread, except where an entry says otherwise.
// Texts: window texts, menu texts, font names and message texts are UTF-8; player strings
// (HandleNameRepl) hold the bytes the game's files hold, passed on unconverted.

namespace vornrt {

/** The game window (the system's window handle). */
using Window = struct WindowTag*;
/** A device context: where CustomStretchBlt draws and what it draws from. */
using DeviceContext = struct DeviceContextTag*;
/** A font made by PlayerInterface::CreateFont; it lives as long as the process. */
using Font = struct FontTag*;
/** A form of the player (the display's form). */
using Form = struct FormTag*;
/** A string variable of the player, written only through PlayerInterface::AssignString. */
using PlayerString = struct PlayerStringTag*;

/** Left, top, right and bottom, 32-bit each. */
struct Rect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

/** A window procedure: what CustomGameWndProc passes every message on to. */
using WindowProcedure = intptr_t (*)(Window window, uint32_t message, uintptr_t wParam,
                                     intptr_t lParam);
/** The positioning function SetMoviePosition calls, like a video window's set-position. */
using PositioningFunction = int32_t (*)(void* object, int32_t left, int32_t top, int32_t width,
                                        int32_t height);

/** The player's display object; the library reads and writes its fields directly. */
struct Display {
    /** 0 in a window, 1 in full screen. Changed only through PlayerInterface::SetFullScreen. */
    uint8_t FullScreen = 0;
    /** The window zoom factor - 1; PlayerInterface::ApplyWindowSize sizes the window by it
     *  (an index below 0 sizes as 0, above 3 as 3). */
    int32_t ZoomIndex = 1;
    /** The form that shows the game (PlayerInterface::FormWindow gives its window). */
    Form GameForm = nullptr;
    /** Frames presented during the last whole second. */
    int32_t FramesPerSecond = 0;
};

// The code area: a table of bytes at a nominal address that selects the player's renderer
// paths. The player reads it for every frame; the library patches it with its patch lists.
// A patch address A means byte A - CodeAreaAddress of the table; bytes outside the table
// must never be written. Nothing here is executable memory.

/** The nominal address of the table's first byte. */
inline constexpr uint32_t CodeAreaAddress = 0x00401000;
inline constexpr uint32_t CodeAreaSize = 0x40;
/** Bytes 0..15 hold this mark, which no patch changes. */
inline constexpr char CodeAreaMark[16] = {'V', 'o', 'r', 'n', '_', 'R', 'T', ' ',
                                          'r', 'e', 'n', 'd', 'e', 'r', 'e', 'r'};
/** Offset of the frame output selector: how every frame reaches the window. */
inline constexpr uint32_t FramePathOffset = 0x10;
/** Offset of the full-screen placement selector: where the picture goes in full screen. */
inline constexpr uint32_t FullScreenPlacementOffset = 0x20;
/**
 * Selector values. FramePathOffset: accelerated = SDL2's renderer, software = the class
 * library's canvas. FullScreenPlacementOffset: accelerated = the player's own placement (the
 * largest whole multiple of 320 x 240, centred), software = the library's GetFullscreenRect.
 * The player starts with both accelerated; any value but PathSoftware counts as accelerated.
 */
inline constexpr uint8_t PathAccelerated = 0x41;
inline constexpr uint8_t PathSoftware = 0x53;

// Message numbers the game window's procedure receives, in the system's numbering.
inline constexpr uint32_t WmActivate = 0x0006;         // wParam low word: 0 inactive
inline constexpr uint32_t WmWindowPosChanged = 0x0047; // after every move or resize
inline constexpr uint32_t WmKeyDown = 0x0100;          // wParam: virtual key
inline constexpr uint32_t WmKeyUp = 0x0101;
inline constexpr uint32_t WmSysCommand = 0x0112; // wParam: the command of the item
inline constexpr uint32_t WmTimer = 0x0113;      // wParam: the timer id
inline constexpr uint32_t WmUser = 0x0400;       // messages from here on are not passed

// Virtual keys AsyncKeyState answers for, among others.
inline constexpr int32_t VkShift = 0x10;
inline constexpr int32_t VkF1 = 0x70;
inline constexpr int32_t VkF2 = 0x71;

// Device contexts.
inline constexpr int32_t StretchColorOnColor = 3; // nearest pixel
inline constexpr int32_t StretchHalftone = 4;     // bilinear
inline constexpr uint32_t RopSourceCopy = 0x00CC0020;
inline constexpr int32_t BackgroundTransparent = 1;
inline constexpr int32_t BackgroundOpaque = 2;
inline constexpr int32_t FontWeightNormal = 400;
inline constexpr uint8_t DefaultCharset = 1;

// Message boxes: the style flags and answers in the system's numbering.
inline constexpr uint32_t MbOk = 0x0;
inline constexpr uint32_t MbIconInformation = 0x40;
inline constexpr int32_t IdOk = 1;

/**
 * The player's side. Every field is set before Pavane.dll is loaded; Display is the object the
 * player makes before it calls StartupFullscreenDecision.
 */
struct PlayerInterface {
    /** sizeof(PlayerInterface) as the player was built; a shorter object is another build. */
    uint32_t Size = 0;
    /** PlayerInterfaceVersion of the player's build. */
    uint32_t Version = 0;

    // The player services.
    Display* GameDisplay = nullptr;
    /** The window of a form (the game window for GameDisplay->GameForm). */
    Window (*FormWindow)(Form form) = nullptr;
    /** Switches the display to full screen (1) or into its window (0). */
    void (*SetFullScreen)(Display* display, uint8_t on) = nullptr;
    /** Sizes the window's inside to 320 x 240 times (ZoomIndex + 1); nothing in full screen. */
    void (*ApplyWindowSize)(Display* display) = nullptr;
    /** The screen's width and height in pixels. */
    int32_t (*ScreenWidth)() = nullptr;
    int32_t (*ScreenHeight)() = nullptr;
    /** The value of game variable Id; 0 for an Id outside the variable store. */
    int32_t (*VariableValue)(int32_t id) = nullptr;
    /** 1 while the game window is in the foreground: the library writes it, the player takes
     *  game keys only while it is 1. */
    uint8_t* ForegroundFlag = nullptr;
    /** Destination := a copy of Source (null: empty). */
    void (*AssignString)(PlayerString destination, const char* source) = nullptr;
    /** The code area: CodeAreaSize bytes at the nominal address CodeAreaAddress. Other threads
     *  may read it. */
    uint8_t* CodeArea = nullptr;

    // The game window. The system offers these for any window; here the window lives in the
    // player's class library, so the player offers them for its game window.
    void (*SetWindowText)(Window window, const char* text) = nullptr;
    /** The window in the foreground now: the game window while it is active, else null. */
    Window (*ForegroundWindow)() = nullptr;
    /** Keeps the window above all others (1) or not (0), without moving or activating it. */
    void (*SetTopmost)(Window window, uint8_t on) = nullptr;
    /** The window's outer rectangle in screen coordinates. */
    void (*GetWindowRect)(Window window, Rect* rect) = nullptr;
    /** Lets the window take input (1) or not (0), as a modal dialog over it needs. */
    void (*EnableWindow)(Window window, uint8_t on) = nullptr;
    /**
     * Inserts an item before Position of the window's system menu (the menu the window shows
     * on a right click or Alt+Space); a null Text inserts a separator. Choosing the item sends
     * WmSysCommand with Command as wParam through the window's procedure.
     */
    void (*InsertSystemMenuItem)(Window window, uint32_t position, uint32_t command,
                                 const char* text) = nullptr;
    /** Sends WmTimer with Id as wParam through the window's procedure every Milliseconds,
     *  replacing a timer of the same id. */
    void (*SetTimer)(Window window, uintptr_t id, uint32_t milliseconds) = nullptr;
    /** Negative while the key is held down in the game window, else 0. Any thread. */
    int16_t (*AsyncKeyState)(int32_t virtualKey) = nullptr;
    /** A message box (MbOk and an icon flag) over the window; answers the button id. Any
     *  thread: another thread waits until the main thread has shown it. */
    int32_t (*MessageBox)(Window owner, const char* text, const char* caption,
                          uint32_t flags) = nullptr;

    // Device contexts, as CustomStretchBlt receives them.
    /** Sets the stretch mode used by StretchBlt into this context; answers the previous one. */
    int32_t (*SetStretchBltMode)(DeviceContext context, int32_t mode) = nullptr;
    /** The eleven arguments of a stretching copy; RopSourceCopy only. Answers 1, or 0 when
     *  nothing could be drawn. */
    int32_t (*StretchBlt)(DeviceContext destination, int32_t x, int32_t y, int32_t width,
                          int32_t height, DeviceContext source, int32_t sourceX, int32_t sourceY,
                          int32_t sourceWidth, int32_t sourceHeight, uint32_t rop) = nullptr;
    /** A font of the face and height (negative: character height in pixels), weight and
     *  character set; null when none can be made. */
    Font (*CreateFont)(const char* face, int32_t height, int32_t weight, uint8_t charset) = nullptr;
    /** The font, text colour, background colour ($00BBGGRR) and background mode that TextOut
     *  of this context uses; each answers the previous value. */
    Font (*SelectFont)(DeviceContext context, Font font) = nullptr;
    uint32_t (*SetTextColor)(DeviceContext context, uint32_t color) = nullptr;
    uint32_t (*SetBkColor)(DeviceContext context, uint32_t color) = nullptr;
    int32_t (*SetBkMode)(DeviceContext context, int32_t mode) = nullptr;
    /** Count bytes of Text at (X, Y) of the context; answers 1, or 0 on failure. */
    int32_t (*TextOut)(DeviceContext context, int32_t x, int32_t y, const char* text,
                       int32_t count) = nullptr;

    // The game's own sound output (what the system's audio session of the process is).
    /** The master volume of everything the player plays, 0.0 to 1.0. */
    float (*GetMasterVolume)() = nullptr;
    /** Sets it (clamped to 0.0 .. 1.0); answers 1. */
    int32_t (*SetMasterVolume)(float volume) = nullptr;

    // Later additions: a player whose Size ends before them lacks them.
    /** Installs font file bytes (BDF, TrueType, ...) for the process, so that fonts of its
     *  faces draw with it; answers a handle, 0 when the bytes are no font. */
    uintptr_t (*InstallFont)(const uint8_t* data, size_t size) = nullptr;
    /** Replaces the clipboard's contents with the text (UTF-8); answers 1, or 0 on failure.
     *  Any thread: another thread waits until the main thread has set it. */
    int32_t (*SetClipboardText)(const char* text) = nullptr;
};

inline constexpr uint32_t PlayerInterfaceVersion = 1;
/** The C name under which the player's executable exports its PlayerInterface object. */
inline constexpr const char* PlayerInterfaceSymbol = "VornRT_Player";
/** The file the player loads from its own folder. */
inline constexpr const char* ExtensionFileName = "Pavane.dll";

// The ten exports of Pavane.dll (C names, the platform's C calling convention), bound by name.
// The comment says when the player calls each one.

/** Once, right after loading, with reason 1; any answer but 1 leaves the library unused. */
using MerelInitializeEntry = uint8_t (*)(int32_t reason);
/** Once, after the display exists: the display-mode word of the command line, or null. */
using StartupFullscreenDecisionEntry = void (*)(const char* mode);
/** Once, after the game's database has been read. */
using DataInitializedEntry = void (*)();
/** For every F5 pressed in the game window. */
using F5HandlerEntry = void (*)();
/** For every message below WmUser of the game window, with the player's own procedure. */
using CustomGameWndProcEntry = intptr_t (*)(WindowProcedure previous, Window window,
                                            uint32_t message, uintptr_t wParam, intptr_t lParam);
/** For every frame: the 320 x 240 picture into the window or screen. */
using CustomStretchBltEntry = int32_t (*)(DeviceContext destination, int32_t x, int32_t y,
                                          int32_t width, int32_t height, DeviceContext source,
                                          int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                                          int32_t sourceHeight, uint32_t rop);
/** For every frame in full screen while the placement selector says software. */
using GetFullscreenRectEntry = void (*)(Rect* rect);
/** When a movie is placed (the player shows no movies: never called). */
using SetMoviePositionEntry = int32_t (*)(const Rect* destination, const Rect* movie,
                                          PositioningFunction position, void* object);
/** Per step of a battler's gauge (the player runs no battles: never called). */
using ATBHandlerMainEntry = int32_t (*)(int32_t a, int32_t b);
/** For a picture name with a variable (the player runs no event commands: never called). */
using HandleNameReplEntry = void (*)(int32_t width, int32_t variableId, const char* text,
                                     PlayerString destination);

/** The export names, in the order the player binds them. */
inline constexpr const char* ExportNames[10] = {"ATBHandlerMain",    "MerelInitialize",
                                                "CustomGameWndProc", "CustomStretchBlt",
                                                "DataInitialized",   "F5Handler",
                                                "GetFullscreenRect", "HandleNameRepl",
                                                "SetMoviePosition",  "StartupFullscreenDecision"};

/**
 * A word of the command line that the player leaves to its extension: after the player's own
 * words (or alone), it asks the extension for its developer tools.
 */
inline constexpr const char* ExtensionDeveloperWord = "5208";

} // namespace vornrt
