#pragma once

#include "vcl/core/SystemTypes.h"
#include "vcl/widgets/Messages.h"

// What code outside the class library learns of a window by its handle: its class name and the
// named values attached to it. A windowed control's window class is named after the control's
// class ("TListView", "TDashBox", a class made at run time by its own name), so code that
// sorts windows by class sees the class library's classes.

/** The class name of the window's control; empty for a handle without a control. */
String GetClassName(HWND Wnd);

/** Attaches a value to the window under a name (names compare without case); false for a
 *  handle without a control. The value goes with the window. */
bool SetProp(HWND Wnd, const String& Name, intptr_t Data);
/** The value attached under the name, or 0. */
intptr_t GetProp(HWND Wnd, const String& Name);
/** Takes the value off the window and answers it (0 when there was none). */
intptr_t RemoveProp(HWND Wnd, const String& Name);
