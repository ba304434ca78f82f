#pragma once

// The window styles of TCreateParams on Qt's windows (widget layer only).

class QWidget;
struct TCreateParams;

namespace vcl::detail {

/**
 * Gives a top-level window the look and manners its style asks for: a frame with a caption
 * and the system menu's buttons (WS_CAPTION, WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX), none
 * at all (no caption), a dialog frame (WS_EX_DLGMODALFRAME), a tool window (WS_EX_TOOLWINDOW;
 * a captionless pop-up one floats like a tip), above every other window (WS_EX_TOPMOST),
 * shown without taking the activation or the focus (WS_EX_NOACTIVATE). Nothing happens to a
 * child window (WS_CHILD). Answers true when the window was shown and the change hid it: the
 * caller places it again and shows it.
 */
bool applyWindowStyle(QWidget* Widget, const TCreateParams& Params);
/** Puts a top-level window above every other window or back among them; a shown window stays
 *  shown where it is. */
void setWindowStaysOnTop(QWidget* Widget, bool OnTop);

} // namespace vcl::detail
