#pragma once

#include "vcl/core/PointsAndRects.h"
#include "vcl/core/SystemTypes.h"

#include <cstdint>

// Window and control messages with the system's numbers, and the message records that
// message handlers take. Every record has the layout of TMessage (Msg, WParam, LParam,
// Result), so a handler may take the record of its message while senders build a TMessage.
// Qt events reach controls as these messages (see TControl::WndProc).

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;

/** A window: the handle of a windowed control (opaque outside the widget layer). */
struct TWindowHandle;
using HWND = TWindowHandle*;

constexpr LPARAM MAKELPARAM(int Lo, int Hi) {
    return static_cast<LPARAM>(static_cast<int32_t>((static_cast<uint32_t>(Hi) << 16) |
                                                    (static_cast<uint32_t>(Lo) & 0xFFFF)));
}
constexpr WPARAM MAKEWPARAM(int Lo, int Hi) {
    return static_cast<WPARAM>(static_cast<uint32_t>(MAKELPARAM(Lo, Hi)));
}
constexpr Word LOWORD(uintptr_t Value) {
    return static_cast<Word>(Value & 0xFFFF);
}
constexpr Word HIWORD(uintptr_t Value) {
    return static_cast<Word>((Value >> 16) & 0xFFFF);
}

struct TSmallPoint {
    SmallInt x;
    SmallInt y;
};

struct TMessage {
    Cardinal Msg = 0;
    union {
        WPARAM WParam = 0;
        struct {
            Word WParamLo;
            Word WParamHi;
        };
    };
    union {
        LPARAM LParam = 0;
        struct {
            Word LParamLo;
            Word LParamHi;
        };
    };
    LRESULT Result = 0;
};

/** Mouse buttons and moves: Keys (MK_ flags), the position in client coordinates. */
struct TWMMouse {
    Cardinal Msg = 0;
    WPARAM Keys = 0;
    union {
        LPARAM LParam = 0;
        struct {
            SmallInt XPos;
            SmallInt YPos;
        };
        TSmallPoint Pos;
    };
    LRESULT Result = 0;
};

/** WM_MOUSEWHEEL: Keys, WheelDelta (120 a notch), the position in screen coordinates. */
struct TWMMouseWheel {
    Cardinal Msg = 0;
    union {
        WPARAM WParam = 0;
        struct {
            Word Keys;
            SmallInt WheelDelta;
        };
    };
    union {
        LPARAM LParam = 0;
        struct {
            SmallInt XPos;
            SmallInt YPos;
        };
        TSmallPoint Pos;
    };
    LRESULT Result = 0;
};

/** Keys and characters: the virtual key or character code, and the key data (bit 29: Alt). */
struct TWMKey {
    Cardinal Msg = 0;
    union {
        WPARAM WParam = 0;
        struct {
            Word CharCode;
            Word Unused;
        };
    };
    union {
        LPARAM LParam = 0;
        LongInt KeyData;
    };
    LRESULT Result = 0;
};
using TWMChar = TWMKey;
using TWMKeyDown = TWMKey;
using TWMKeyUp = TWMKey;
using TWMSysKeyDown = TWMKey;
using TCMDialogKey = TWMKey;
using TCMDialogChar = TWMKey;

/** WM_HSCROLL and WM_VSCROLL: the SB_ code, the thumb position, the scroll bar's window. */
struct TWMScroll {
    Cardinal Msg = 0;
    union {
        WPARAM WParam = 0;
        struct {
            SmallInt ScrollCode;
            SmallInt Pos;
        };
    };
    union {
        LPARAM LParam = 0;
        HWND ScrollBar;
    };
    LRESULT Result = 0;
};
using TWMHScroll = TWMScroll;
using TWMVScroll = TWMScroll;

/** WM_CONTEXTMENU: the window the request is for and the point in screen coordinates, or
 *  (-1, -1) for a request from the keyboard. */
struct TWMContextMenu {
    Cardinal Msg = 0;
    union {
        WPARAM WParam = 0;
        HWND hWnd;
    };
    union {
        LPARAM LParam = 0;
        struct {
            SmallInt XPos;
            SmallInt YPos;
        };
        TSmallPoint Pos;
    };
    LRESULT Result = 0;
};

/** The header of a control's notification: the control's window, its id and the code. */
struct NMHDR {
    HWND hwndFrom = nullptr;
    uintptr_t idFrom = 0;
    int code = 0;
};

/** Notification codes of the common controls. */
enum : int {
    NM_CLICK = -2,
    NM_DBLCLK = -3,
    NM_RETURN = -4,
    NM_RCLICK = -5,
};

/** WM_NOTIFY and CN_NOTIFY: a notification from a control; a nonzero Result tells the control
 *  that the notification was handled (NM_RCLICK: no context menu of its own). */
struct TWMNotify {
    Cardinal Msg = 0;
    union {
        WPARAM WParam = 0;
        WPARAM IDCtrl;
    };
    union {
        LPARAM LParam = 0;
        NMHDR* NMHdr;
    };
    LRESULT Result = 0;
};

struct TMinMaxInfo {
    TPoint ptReserved;
    TPoint ptMaxSize;
    TPoint ptMaxPosition;
    TPoint ptMinTrackSize;
    TPoint ptMaxTrackSize;
};

struct TWMGetMinMaxInfo {
    Cardinal Msg = 0;
    WPARAM Unused = 0;
    union {
        LPARAM LParam = 0;
        TMinMaxInfo* MinMaxInfo;
    };
    LRESULT Result = 0;
};

/** WM_SETCURSOR: the window under the cursor, the hit-test code and the mouse message. */
struct TWMSetCursor {
    Cardinal Msg = 0;
    union {
        WPARAM WParam = 0;
        HWND CursorWnd;
    };
    union {
        LPARAM LParam = 0;
        struct {
            SmallInt HitTest;
            Word MouseMsg;
        };
    };
    LRESULT Result = 0;
};

/** WM_COMMAND and CN_COMMAND: item id, notification code and the control's window. */
struct TWMCommand {
    Cardinal Msg = 0;
    union {
        WPARAM WParam = 0;
        struct {
            Word ItemID;
            Word NotifyCode;
        };
    };
    union {
        LPARAM LParam = 0;
        HWND Ctl;
    };
    LRESULT Result = 0;
};

struct TWMSize {
    Cardinal Msg = 0;
    WPARAM SizeType = 0;
    union {
        LPARAM LParam = 0;
        struct {
            Word Width;
            Word Height;
        };
    };
    LRESULT Result = 0;
};

/** WM_ACTIVATE: WA_ code in Active, the other window. */
struct TWMActivate {
    Cardinal Msg = 0;
    union {
        WPARAM WParam = 0;
        struct {
            Word Active;
            Word Minimized;
        };
    };
    union {
        LPARAM LParam = 0;
        HWND ActiveWindow;
    };
    LRESULT Result = 0;
};

/** WM_SETFOCUS and WM_KILLFOCUS: the window that had or gets the focus. */
struct TWMFocus {
    Cardinal Msg = 0;
    union {
        WPARAM WParam = 0;
        HWND FocusedWnd;
    };
    LPARAM Unused = 0;
    LRESULT Result = 0;
};
using TWMSetFocus = TWMFocus;
using TWMKillFocus = TWMFocus;

struct TWMSysCommand {
    Cardinal Msg = 0;
    WPARAM CmdType = 0;
    union {
        LPARAM LParam = 0;
        struct {
            SmallInt XPos;
            SmallInt YPos;
        };
    };
    LRESULT Result = 0;
};

/** Messages without parameters: WM_PASTE, WM_COPY, WM_CUT, WM_CLOSE, WM_CANCELMODE, ... */
struct TWMNoParams {
    Cardinal Msg = 0;
    WPARAM Unused1 = 0;
    LPARAM Unused2 = 0;
    LRESULT Result = 0;
};
using TWMPaste = TWMNoParams;
using TWMCopy = TWMNoParams;
using TWMCut = TWMNoParams;
using TWMClose = TWMNoParams;
using TWMCancelMode = TWMNoParams;
using TWMCreate = TWMNoParams;
using TWMGetDlgCode = TWMNoParams;
using TWMPaint = TWMNoParams;
using TWMTimer = TWMNoParams;
using TWMEraseBkgnd = TWMNoParams;

class TControl;
class TWinControl;

/** CM_CHILDKEY: the key and the child it was pressed in. */
struct TCMChildKey {
    Cardinal Msg = 0;
    union {
        WPARAM WParam = 0;
        struct {
            Word CharCode;
            Word Unused;
        };
    };
    union {
        LPARAM LParam = 0;
        TWinControl* Sender;
    };
    LRESULT Result = 0;
};

/** Control notifications that name a control: CM_MOUSEENTER, CM_MOUSELEAVE, CM_ENTER, ...
 *  (LParam: the control, or nil). */
struct TCMControlNotice {
    Cardinal Msg = 0;
    WPARAM Unused = 0;
    union {
        LPARAM LParam = 0;
        TControl* Control;
    };
    LRESULT Result = 0;
};
using TCMMouseEnter = TCMControlNotice;
using TCMMouseLeave = TCMControlNotice;
using TCMFocusChanged = TCMControlNotice;

/** CM_HITTEST: a point in client coordinates; Result non-zero when the control takes it. */
struct TCMHitTest {
    Cardinal Msg = 0;
    WPARAM Keys = 0;
    union {
        LPARAM LParam = 0;
        struct {
            SmallInt XPos;
            SmallInt YPos;
        };
    };
    LRESULT Result = 0;
};

/** CM_MOUSEWHEEL: the wheel turned over a control (ShiftState bits, delta, screen point). */
struct TCMMouseWheel {
    Cardinal Msg = 0;
    union {
        WPARAM WParam = 0;
        struct {
            Word ShiftState;
            SmallInt WheelDelta;
        };
    };
    union {
        LPARAM LParam = 0;
        struct {
            SmallInt XPos;
            SmallInt YPos;
        };
    };
    LRESULT Result = 0;
};

static_assert(sizeof(TWMMouse) == sizeof(TMessage) && sizeof(TWMKey) == sizeof(TMessage) &&
              sizeof(TWMScroll) == sizeof(TMessage) && sizeof(TCMChildKey) == sizeof(TMessage));

// Window messages.
enum : Cardinal {
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_ENABLE = 0x000A,
    WM_SETTEXT = 0x000C,
    WM_GETTEXT = 0x000D,
    WM_GETTEXTLENGTH = 0x000E,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_ERASEBKGND = 0x0014,
    WM_SHOWWINDOW = 0x0018,
    WM_ACTIVATEAPP = 0x001C,
    WM_CANCELMODE = 0x001F,
    WM_SETCURSOR = 0x0020,
    WM_GETMINMAXINFO = 0x0024,
    WM_SETFONT = 0x0030,
    WM_WINDOWPOSCHANGED = 0x0047,
    WM_NOTIFY = 0x004E,
    WM_CONTEXTMENU = 0x007B,
    WM_NCHITTEST = 0x0084,
    WM_GETDLGCODE = 0x0087,
    WM_KEYFIRST = 0x0100,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_SYSCHAR = 0x0106,
    WM_KEYLAST = 0x0108,
    WM_INITDIALOG = 0x0110,
    WM_COMMAND = 0x0111,
    WM_SYSCOMMAND = 0x0112,
    WM_TIMER = 0x0113,
    WM_HSCROLL = 0x0114,
    WM_VSCROLL = 0x0115,
    WM_MOUSEFIRST = 0x0200,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MBUTTONDBLCLK = 0x0209,
    WM_MOUSEWHEEL = 0x020A,
    WM_MOUSELAST = 0x020A,
    WM_CAPTURECHANGED = 0x0215,
    WM_CUT = 0x0300,
    WM_COPY = 0x0301,
    WM_PASTE = 0x0302,
    WM_CLEAR = 0x0303,
    WM_UNDO = 0x0304,
    WM_USER = 0x0400,
    WM_APP = 0x8000,
};

// Edit control messages.
enum : Cardinal {
    /** Sets the text rectangle (LParam: a TRect* in client coordinates) and redraws. */
    EM_SETRECT = 0x00B3,
    /** Sets the text rectangle without redrawing. */
    EM_SETRECTNP = 0x00B4,
};

// Control messages of the class library.
enum : Cardinal {
    CM_BASE = 0xB000,
    CM_ACTIVATE = CM_BASE + 0,
    CM_DEACTIVATE = CM_BASE + 1,
    CM_GOTFOCUS = CM_BASE + 2,
    CM_LOSTFOCUS = CM_BASE + 3,
    CM_CANCELMODE = CM_BASE + 4,
    CM_DIALOGKEY = CM_BASE + 5,
    CM_DIALOGCHAR = CM_BASE + 6,
    CM_FOCUSCHANGED = CM_BASE + 7,
    CM_PARENTFONTCHANGED = CM_BASE + 8,
    CM_PARENTCOLORCHANGED = CM_BASE + 9,
    CM_HITTEST = CM_BASE + 10,
    CM_VISIBLECHANGED = CM_BASE + 11,
    CM_ENABLEDCHANGED = CM_BASE + 12,
    CM_COLORCHANGED = CM_BASE + 13,
    CM_FONTCHANGED = CM_BASE + 14,
    CM_CURSORCHANGED = CM_BASE + 15,
    CM_CTL3DCHANGED = CM_BASE + 16,
    CM_PARENTCTL3DCHANGED = CM_BASE + 17,
    CM_TEXTCHANGED = CM_BASE + 18,
    CM_MOUSEENTER = CM_BASE + 19,
    CM_MOUSELEAVE = CM_BASE + 20,
    CM_MENUCHANGED = CM_BASE + 21,
    CM_APPKEYDOWN = CM_BASE + 22,
    CM_APPSYSCOMMAND = CM_BASE + 23,
    CM_BUTTONPRESSED = CM_BASE + 24,
    CM_SHOWINGCHANGED = CM_BASE + 25,
    CM_ENTER = CM_BASE + 26,
    CM_EXIT = CM_BASE + 27,
    CM_DESIGNHITTEST = CM_BASE + 28,
    CM_ICONCHANGED = CM_BASE + 29,
    CM_WANTSPECIALKEY = CM_BASE + 30,
    CM_INVOKEHELP = CM_BASE + 31,
    CM_WINDOWHOOK = CM_BASE + 32,
    CM_RELEASE = CM_BASE + 33,
    CM_SHOWHINTCHANGED = CM_BASE + 34,
    CM_PARENTSHOWHINTCHANGED = CM_BASE + 35,
    CM_SYSCOLORCHANGE = CM_BASE + 36,
    CM_TABSTOPCHANGED = CM_BASE + 40,
    CM_CONTROLLISTCHANGE = CM_BASE + 44,
    CM_CHILDKEY = CM_BASE + 46,
    CM_HINTSHOW = CM_BASE + 48,
    CM_RECREATEWND = CM_BASE + 51,
    CM_INVALIDATE = CM_BASE + 52,
    CM_CONTROLCHANGE = CM_BASE + 54,
    CM_CHANGED = CM_BASE + 55,
    CM_BORDERCHANGED = CM_BASE + 59,
    CM_ACTIONUPDATE = CM_BASE + 63,
    CM_ACTIONEXECUTE = CM_BASE + 64,
    CM_MOUSEWHEEL = CM_BASE + 67,
};

// Notifications reflected back to the control that sent them.
enum : Cardinal {
    CN_BASE = 0xBC00,
    CN_COMMAND = CN_BASE + WM_COMMAND,
    CN_NOTIFY = CN_BASE + WM_NOTIFY,
    CN_KEYDOWN = CN_BASE + WM_KEYDOWN,
    CN_KEYUP = CN_BASE + WM_KEYUP,
    CN_CHAR = CN_BASE + WM_CHAR,
    CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN,
    CN_SYSCHAR = CN_BASE + WM_SYSCHAR,
    CN_HSCROLL = CN_BASE + WM_HSCROLL,
    CN_VSCROLL = CN_BASE + WM_VSCROLL,
};

// Mouse key flags (TWMMouse::Keys).
enum : Word {
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
    MK_MBUTTON = 0x0010,
};

// Scroll codes and bars.
enum : int {
    SB_LINEUP = 0,
    SB_LINELEFT = 0,
    SB_LINEDOWN = 1,
    SB_LINERIGHT = 1,
    SB_PAGEUP = 2,
    SB_PAGELEFT = 2,
    SB_PAGEDOWN = 3,
    SB_PAGERIGHT = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_LEFT = 6,
    SB_BOTTOM = 7,
    SB_RIGHT = 7,
    SB_ENDSCROLL = 8,
};
enum : int { SB_HORZ = 0, SB_VERT = 1, SB_CTL = 2, SB_BOTH = 3 };

// WM_GETDLGCODE answers.
enum : LRESULT {
    DLGC_WANTARROWS = 0x0001,
    DLGC_WANTTAB = 0x0002,
    DLGC_WANTALLKEYS = 0x0004,
    DLGC_HASSETSEL = 0x0008,
    DLGC_DEFPUSHBUTTON = 0x0010,
    DLGC_UNDEFPUSHBUTTON = 0x0020,
    DLGC_RADIOBUTTON = 0x0040,
    DLGC_WANTCHARS = 0x0080,
    DLGC_STATIC = 0x0100,
    DLGC_BUTTON = 0x2000,
};

// Hit-test codes.
enum : int { HTERROR = -2, HTTRANSPARENT = -1, HTNOWHERE = 0, HTCLIENT = 1, HTCAPTION = 2 };

// Notification codes.
enum : Word {
    BN_CLICKED = 0,
    BN_DOUBLECLICKED = 5,
    LBN_SELCHANGE = 1,
    LBN_DBLCLK = 2,
    CBN_SELCHANGE = 1,
    CBN_DBLCLK = 2,
    CBN_EDITCHANGE = 5,
    CBN_DROPDOWN = 7,
    CBN_CLOSEUP = 8,
    EN_CHANGE = 0x0300,
};

// System commands and activation states.
enum : WPARAM {
    SC_SIZE = 0xF000,
    SC_MOVE = 0xF010,
    SC_MINIMIZE = 0xF020,
    SC_MAXIMIZE = 0xF030,
    SC_CLOSE = 0xF060,
    SC_KEYMENU = 0xF100,
    SC_RESTORE = 0xF120,
};
enum : Word { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };

/** Bit of TWMKey::KeyData set while Alt is held. */
constexpr LongInt AltMask = 0x20000000;
