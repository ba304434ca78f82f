#pragma once

// The parameters a windowed control's window is made with (TWinControl::CreateParams): the
// window style bits, the class style and the place. The widget layer maps the bits onto the
// window system (WindowStyle.h); the bits of the controls' own kinds (ES_, LBS_, BS_) are
// carried for the control that reads them.

#include "vcl/core/SystemTypes.h"
#include "vcl/widgets/Messages.h"

// Window styles.
enum : DWORD {
    WS_OVERLAPPED = 0x00000000,
    WS_TABSTOP = 0x00010000,
    WS_MAXIMIZEBOX = 0x00010000,
    WS_GROUP = 0x00020000,
    WS_MINIMIZEBOX = 0x00020000,
    WS_THICKFRAME = 0x00040000,
    WS_SYSMENU = 0x00080000,
    WS_HSCROLL = 0x00100000,
    WS_VSCROLL = 0x00200000,
    WS_DLGFRAME = 0x00400000,
    WS_BORDER = 0x00800000,
    WS_CAPTION = 0x00C00000,
    WS_MAXIMIZE = 0x01000000,
    WS_CLIPCHILDREN = 0x02000000,
    WS_CLIPSIBLINGS = 0x04000000,
    WS_DISABLED = 0x08000000,
    WS_VISIBLE = 0x10000000,
    WS_MINIMIZE = 0x20000000,
    WS_CHILD = 0x40000000,
    WS_POPUP = 0x80000000,
};

// Extended window styles.
enum : DWORD {
    WS_EX_DLGMODALFRAME = 0x00000001,
    WS_EX_TOPMOST = 0x00000008,
    WS_EX_TRANSPARENT = 0x00000020,
    WS_EX_TOOLWINDOW = 0x00000080,
    WS_EX_WINDOWEDGE = 0x00000100,
    WS_EX_CLIENTEDGE = 0x00000200,
    WS_EX_CONTEXTHELP = 0x00000400,
    WS_EX_CONTROLPARENT = 0x00010000,
    WS_EX_STATICEDGE = 0x00020000,
    WS_EX_APPWINDOW = 0x00040000,
    WS_EX_NOACTIVATE = 0x08000000,
};

// Window class styles.
enum : DWORD {
    CS_VREDRAW = 0x0001,
    CS_HREDRAW = 0x0002,
    CS_DBLCLKS = 0x0008,
    CS_SAVEBITS = 0x0800,
    CS_BYTEALIGNWINDOW = 0x2000,
};

// Edit styles.
enum : DWORD {
    ES_LEFT = 0x0000,
    ES_CENTER = 0x0001,
    ES_RIGHT = 0x0002,
    ES_MULTILINE = 0x0004,
    ES_UPPERCASE = 0x0008,
    ES_LOWERCASE = 0x0010,
    ES_PASSWORD = 0x0020,
    ES_AUTOVSCROLL = 0x0040,
    ES_AUTOHSCROLL = 0x0080,
    ES_NOHIDESEL = 0x0100,
    ES_READONLY = 0x0800,
    ES_WANTRETURN = 0x1000,
    ES_NUMBER = 0x2000,
};

// List box styles.
enum : DWORD {
    LBS_NOTIFY = 0x0001,
    LBS_SORT = 0x0002,
    LBS_NOREDRAW = 0x0004,
    LBS_MULTIPLESEL = 0x0008,
    LBS_OWNERDRAWFIXED = 0x0010,
    LBS_OWNERDRAWVARIABLE = 0x0020,
    LBS_HASSTRINGS = 0x0040,
    LBS_USETABSTOPS = 0x0080,
    LBS_NOINTEGRALHEIGHT = 0x0100,
    LBS_MULTICOLUMN = 0x0200,
    LBS_WANTKEYBOARDINPUT = 0x0400,
    LBS_EXTENDEDSEL = 0x0800,
    LBS_DISABLENOSCROLL = 0x1000,
    LBS_NODATA = 0x2000,
};

// Button styles.
enum : DWORD {
    BS_PUSHBUTTON = 0x0000,
    BS_DEFPUSHBUTTON = 0x0001,
    BS_CHECKBOX = 0x0002,
    BS_AUTOCHECKBOX = 0x0003,
    BS_RADIOBUTTON = 0x0004,
    BS_3STATE = 0x0005,
    BS_AUTO3STATE = 0x0006,
    BS_GROUPBOX = 0x0007,
    BS_AUTORADIOBUTTON = 0x0009,
    BS_OWNERDRAW = 0x000B,
    BS_TYPEMASK = 0x000F,
    BS_MULTILINE = 0x2000,
};

/** The class of a window: its class style (CS_ bits). */
struct TWndClass {
    DWORD style = 0;
};

/**
 * What a window is made with. CreateParams fills it before the window exists (the window is
 * made again by RecreateWnd after a change the window cannot take while it exists).
 */
struct TCreateParams {
    String Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    /** The window of the parent control, or of the owner of a top-level window; nil when
     *  none exists yet. */
    HWND WndParent = nullptr;
    void* Param = nullptr;
    TWndClass WindowClass;
    /** The window class's name: the control's class name unless a control names another. */
    String WinClassName;
};

/**
 * Grows Rect, a client area, to the window that holds it with the style: the frame (sizing
 * frame, dialog frame or border), the caption (small for a tool window), the menu bar and
 * the edges (client edge, static edge), in the system's metrics. Answers true.
 */
bool AdjustWindowRectEx(TRect& Rect, DWORD Style, bool Menu, DWORD ExStyle);
