#pragma once

#include "vcl/widgets/Messages.h"

// The update region of a window by its handle, as drawing code that repaints part of a window
// reads and changes it: what is invalid stays pending until the window paints (WM_PAINT from
// the event loop, UpdateWindow or Update), and validating drops it without painting. All
// rectangles are in the window's client coordinates; a nil rectangle is the whole client area.

/** Marks the rectangle for painting; Erase asks for the background to be filled first. False
 *  for a handle without a window. */
bool InvalidateRect(HWND Wnd, const TRect* Rect, bool Erase);
/** Drops what is pending in the rectangle, so it is not painted. */
bool ValidateRect(HWND Wnd, const TRect* Rect);
/** True while part of the window waits to be painted; Rect (when given) receives the smallest
 *  rectangle around it, or the empty rectangle. Erase is accepted and has no effect: the
 *  background is filled when the window paints. */
bool GetUpdateRect(HWND Wnd, TRect* Rect, bool Erase);
/** Paints what is pending now. */
bool UpdateWindow(HWND Wnd);
