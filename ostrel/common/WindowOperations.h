#pragma once

#include <cstdint>

namespace ostrel {

/** A window of the host program, as the host's window functions know it; 0 for none. */
using WindowHandle = uintptr_t;
/** An icon of the host program, opaque to the library; 0 for none. */
using IconHandle = uintptr_t;

/** As a parent window: find it (the window's own parent, else the host's main window). */
inline constexpr WindowHandle FindParentWindow = ~WindowHandle{0};

/** A rectangle in screen coordinates; Right and Bottom lie just outside. */
struct WindowRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    bool operator==(const WindowRect&) const = default;
};

/**
 * The window functions of the host program that the library's window routines work with:
 * the editor fills them from its class library, the runtime player from its own window.
 * Texts are in the host's ANSI code page, as its windows hold them. An entry left empty makes
 * the routines that need it do nothing and answer as for no window.
 */
struct WindowOperations {
    /** The host's main window (the editor's main form's); 0 while there is none. */
    WindowHandle (*MainWindow)() = nullptr;
    /** The window that owns the main window (the application window; it may be the main
     *  window itself); 0 while there is none. */
    WindowHandle (*MainWindowOwner)() = nullptr;
    /** True for a window that exists now. */
    bool (*IsWindow)(WindowHandle Window) = nullptr;
    /** True while the window shows on the screen. */
    bool (*IsVisible)(WindowHandle Window) = nullptr;
    /** A child window's parent, a top-level window's owner; 0 for none. */
    WindowHandle (*Parent)(WindowHandle Window) = nullptr;
    /** The window's outer rectangle in screen coordinates; false for no window. */
    bool (*Rect)(WindowHandle Window, WindowRect* Rect) = nullptr;
    /** The rectangle of the desktop window (the primary screen). */
    void (*DesktopRect)(WindowRect* Rect) = nullptr;
    /** Moves and sizes the window's frame; Repaint paints it anew. False for no window. */
    bool (*Move)(WindowHandle Window, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                 bool Repaint) = nullptr;
    /** Marks the window and all windows inside it for painting and paints them now. */
    bool (*RedrawNow)(WindowHandle Window) = nullptr;
    /** Copies at most Size - 1 bytes of the window's text and a zero into Buffer; answers the
     *  bytes copied (0 for no window). */
    int32_t (*GetText)(WindowHandle Window, char* Buffer, int32_t Size) = nullptr;
    bool (*SetText)(WindowHandle Window, const char* Text) = nullptr;
    /** The window's class name, as GetText copies. */
    int32_t (*GetClassName)(WindowHandle Window, char* Buffer, int32_t Size) = nullptr;
    /** The name of an atom, as GetText copies. */
    int32_t (*GetAtomName)(uint16_t Atom, char* Buffer, int32_t Size) = nullptr;
    /** The item of a dialog by its number; 0 for none. */
    WindowHandle (*DialogItem)(WindowHandle Dialog, int32_t Id) = nullptr;
    /** Calls Visit for every window inside Parent (0: every top-level window), each before
     *  the windows inside it, until Visit answers false. */
    void (*EnumChildren)(WindowHandle Parent, bool (*Visit)(WindowHandle Window, void* Context),
                         void* Context) = nullptr;
    /** The id of the process that made the window; 0 for no window. */
    uint32_t (*ProcessOf)(WindowHandle Window) = nullptr;
    /** Gives the window its large and small icon. */
    void (*SetIcons)(WindowHandle Window, IconHandle Big, IconHandle Small) = nullptr;
};

/** Makes these the window functions of the library's window routines (none by default). */
void setWindowOperations(const WindowOperations& Operations);

} // namespace ostrel
