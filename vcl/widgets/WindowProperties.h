#pragma once

#include "vcl/core/SystemTypes.h"
#include "vcl/widgets/Messages.h"
#include "vcl/widgets/WindowFunctions.h"

// The named values attached to a window by its handle. (The window's class name, which code
// outside the class library sorts windows by, is GetClassName of WindowFunctions.)

/** Attaches a value to the window under a name (names compare without case); false for a
 *  handle without a control. The value goes with the window. */
bool SetProp(HWND Wnd, const String& Name, intptr_t Data);
/** The value attached under the name, or 0. */
intptr_t GetProp(HWND Wnd, const String& Name);
/** Takes the value off the window and answers it (0 when there was none). */
intptr_t RemoveProp(HWND Wnd, const String& Name);
