#pragma once

#include "vcl/core/MethodPointer.h"
#include "vcl/core/PointsAndRects.h"
#include "vcl/core/SystemTypes.h"
#include "vcl/widgets/Messages.h"

// The system's functions on windows that form behaviours use: window placement, the class,
// parent, visibility and rectangle of a window, moving it, and the hook that sees windows
// being activated. A window is the handle of a control (a form's is its outer bounds) or a
// window of the platform's own, such as a message box or a file dialog.

/** The placement of a window as the system stores it: 44 bytes in this order. */
struct TWindowPlacement {
    Cardinal length = 44;
    Cardinal flags = 0;
    Cardinal showCmd = 0;
    TPoint ptMinPosition;
    TPoint ptMaxPosition;
    TRect rcNormalPosition;
};
static_assert(sizeof(TWindowPlacement) == 44);

enum : Cardinal {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_SHOWMINNOACTIVE = 7,
    SW_SHOWNA = 8,
    SW_RESTORE = 9,
};

/**
 * The placement of a form's window: its state (SW_SHOWNORMAL, SW_SHOWMINIMIZED or
 * SW_SHOWMAXIMIZED), no minimised or maximised position (-1, -1), and the outer bounds it has
 * when it is neither minimised nor maximised. False for a window that is no form's.
 */
bool GetWindowPlacement(HWND Window, TWindowPlacement* Placement);
/**
 * Gives a form's window the placement: its normal bounds, then the state of the show command,
 * showing the window for every command but SW_HIDE, which leaves the state and visibility
 * alone. Normal bounds that lie on no screen are moved onto the primary screen's work area
 * first. False (nothing changed) for a record whose length is not 44 or a window that is no
 * form's.
 */
bool SetWindowPlacement(HWND Window, const TWindowPlacement* Placement);

/** The class of the system's dialog boxes (message boxes, file dialogs, progress windows). */
inline constexpr const char* DialogWindowClass = "#32770";

/** The window's class: DialogWindowClass for the platform's dialogs, a control's class name,
 *  else the name of the window's kind. */
String GetClassName(HWND Window);
/** True while the window shows on the screen (false while it is about to show). */
bool IsWindowVisible(HWND Window);
/** The window a top-level window belongs to (its owner), a child's parent; nil for none. */
HWND GetParent(HWND Window);
/** The window's rectangle in screen coordinates, its frame included; false for no window. */
bool GetWindowRect(HWND Window, TRect& Rect);

enum : unsigned {
    SWP_NOSIZE = 0x0001,
    SWP_NOMOVE = 0x0002,
    SWP_NOZORDER = 0x0004,
    SWP_NOREDRAW = 0x0008,
    SWP_NOACTIVATE = 0x0010,
};
/** Moves and sizes the window (its frame at X, Y) as the flags allow; the stacking is left
 *  as it is. */
bool SetWindowPos(HWND Window, HWND InsertAfter, int X, int Y, int Width, int Height,
                  unsigned Flags);

/** True for the handle of a window that exists now. */
bool IsWindow(HWND Window);
/** The window's text: a control's Text (a form's caption), another window's title; empty for
 *  no window. */
String GetWindowText(HWND Window);
/** Gives the window the text (a control's SetText); false for no window. */
bool SetWindowText(HWND Window, const String& Text);
/**
 * The first windowed control of the dialog, at any depth, whose identifier is Id; nil for
 * none. A control's identifier is its Tag, which the form resources of dialogs set to the
 * numbers of their items.
 */
HWND GetDlgItem(HWND Dialog, int Id);

/** Visits a window; false stops the enumeration. */
using TEnumWindowsProc = bool (*)(HWND Window, LPARAM Data);
/**
 * Calls Proc for every child window of Parent and theirs, each before its own children, in
 * the order of the class library's lists (windowed controls with windows); for nil, for the
 * top-level windows. Windows owned by Parent but not inside it are not its children.
 */
void EnumChildWindows(HWND Parent, TEnumWindowsProc Proc, LPARAM Data);
/** The process that made the window: this one for every window of the program; 0 for nil. */
Cardinal GetWindowProcessId(HWND Window);

/** Moves and sizes the window (SetWindowPos); Repaint paints it anew at once. */
bool MoveWindow(HWND Window, int X, int Y, int Width, int Height, bool Repaint);

enum : unsigned {
    RDW_INVALIDATE = 0x0001,
    RDW_ERASE = 0x0004,
    RDW_ALLCHILDREN = 0x0080,
    RDW_UPDATENOW = 0x0100,
};
/**
 * Marks the rectangle of the window (nil: all of it) for painting (RDW_INVALIDATE, with the
 * background filled first for RDW_ERASE), its child windows wholly too for RDW_ALLCHILDREN,
 * and paints what is pending now for RDW_UPDATENOW. False for no window.
 */
bool RedrawWindow(HWND Window, const TRect* Update, unsigned Flags);

class TIcon;
/** Gives the window its large and small icon (WM_SETICON), which the desktop shows for it;
 *  nil for both takes them away. False for no window. */
bool SetWindowIcons(HWND Window, const TIcon* Big, const TIcon* Small);

// Atoms: numbers that stand for names, shared by the program and the libraries it loads.

using ATOM = Word;
/** Integer atoms run from 1 to MAXINTATOM - 1 and are written "#n"; names get the numbers
 *  from MAXINTATOM on. */
inline constexpr ATOM MAXINTATOM = 0xC000;
/**
 * The atom of the name (at most 255 bytes, compared without case), added with a reference
 * count of 1 or counted once more; "#n" gives the integer atom n. 0 for a name that cannot
 * be an atom.
 */
ATOM GlobalAddAtom(const String& Name);
/** The atom of the name, or 0 when it has none. */
ATOM GlobalFindAtom(const String& Name);
/** Counts one reference less, removing the name at none; 0 when done, else the atom. */
ATOM GlobalDeleteAtom(ATOM Atom);
/** The atom's name ("#n" for an integer atom); empty for no atom. */
String GlobalGetAtomName(ATOM Atom);

// Hooks.

enum : int { WH_CBT = 5 };
/** A computer-based-training notification: a window is being activated (WParam: the window).
 *  It comes when a top-level window is about to show and whenever one becomes active. */
enum : int { HCBT_ACTIVATE = 5 };

struct THookHandle;
using HHOOK = THookHandle*;
/** A hook procedure: the notification code and its parameters; 0 lets the action happen. */
using THookProc = TMethodPointer<LRESULT(int Code, WPARAM WParam, LPARAM LParam)>;

/** Installs a hook for the program's windows (WH_CBT only); the newest runs first. Nil for
 *  another kind. */
HHOOK SetWindowsHookEx(int IdHook, THookProc Proc);
bool UnhookWindowsHookEx(HHOOK Hook);
/** Passes the notification on to the hooks installed before Hook. */
LRESULT CallNextHookEx(HHOOK Hook, int Code, WPARAM WParam, LPARAM LParam);
