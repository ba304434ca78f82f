#pragma once

#include "ostrel/common/WindowOperations.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ostrel {

// Routines on the host's windows, through its window functions (setWindowOperations). Texts
// are read through a buffer of 4095 characters, so longer ones come cut; a failure gives the
// empty text and otherwise does nothing.

/** The host's main window; 0 while there is none. */
WindowHandle GetMainWindow();
/** The window that owns the main window (the application window); 0 while there is none. */
WindowHandle GetMainWindowOwner();

std::string GetWindowTextString(WindowHandle Window);
std::string GetClassNameString(WindowHandle Window);
std::string GetAtomNameString(uint16_t Atom);
/** The dialog's item of that number; 0 for none. */
WindowHandle GetDialogItem(WindowHandle Dialog, int32_t Id);
std::string GetDlgItemTextString(WindowHandle Dialog, int32_t Id);

/** Gives the window its text with every Find replaced (ReplaceAll). */
void ReplaceInWindowText(WindowHandle Window, std::string_view Find, std::string_view Replacement);

/**
 * Moves the window, keeping its size, to the centre of Parent and repaints it. FindParentWindow
 * takes the window's parent, else its owner, and the main window where that is the main
 * window's owner or none. A parent that is not a visible window gives way to the desktop.
 * Halves round to the nearest integer, ties to even.
 */
void CenterWindowOnParent(WindowHandle Window, WindowHandle Parent = FindParentWindow);

/** What FindChildWindow's process id means: this process. */
inline constexpr int64_t ThisProcess = -1;
/**
 * The first window inside Parent (FindParentWindow: the main window; 0: the top-level
 * windows), each before the windows inside it, whose class name and text equal the ones given
 * and whose process is ProcessId; 0 when none is.
 */
WindowHandle FindChildWindow(std::string_view ClassName, std::string_view Text,
                             WindowHandle Parent = FindParentWindow,
                             int64_t ProcessId = ThisProcess);

/** Gives the main window and its owner the large and small icon. */
void SetAppIcons(IconHandle Big, IconHandle Small);
/** Marks the window and every window inside it for painting and paints them now. */
void RedrawWindowNow(WindowHandle Window);
/** Moves the window to the rectangle and repaints it. */
void MoveWindowRect(WindowHandle Window, const WindowRect& Rect);

} // namespace ostrel
