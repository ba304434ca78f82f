#pragma once

#include "vcl/widgets/Messages.h"

// The mouse capture as the system keeps it, per window: the window that gets every mouse
// message. The class library's capture control (SetCaptureControl, MouseCapture) holds it
// through its window (its parent's for a windowless control); a drag holds it through a
// window of its own; the toolkit's open popup menus hold it too.

/** The window that holds the mouse capture, or nil. A window of no control answers nil to
 *  FindControl (the drag's window, a popup menu). */
HWND GetCapture();
/** Ends the capture: the capture control loses it, a drag in progress is cancelled, and a
 *  window of the toolkit that grabbed the mouse lets it go. */
void ReleaseCapture();
