/*
 * Translates Style and ExStyle bits into Qt window flags for top-level widgets. applyWindowStyle
 * replaces the whole set of flags and leaves showing the window again to its caller, while
 * setWindowStaysOnTop changes one flag and shows the window again itself. Both leave the flags
 * alone when they already match, which spares a visible window from being hidden.
 */
#include "vcl/widgets/WindowStyle.h"

#include "vcl/widgets/CreateParams.h"

#include <QWidget>

namespace vcl::detail {

namespace {

Qt::WindowFlags windowFlagsOf(const TCreateParams& params) {
    // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, so a style with only the border
    // counts as captionless.
    const bool caption = (params.Style & WS_CAPTION) == WS_CAPTION;
    const bool tool = (params.ExStyle & WS_EX_TOOLWINDOW) != 0;
    Qt::WindowFlags flags;
    if (!caption) {
        // A captionless pop-up tool window is a tip: no frame, no task bar entry.
        const bool tip = tool && (params.Style & WS_POPUP) != 0;
        flags = (tip ? Qt::ToolTip : Qt::Window) | Qt::FramelessWindowHint;
    } else {
        const bool dialog = (params.ExStyle & WS_EX_DLGMODALFRAME) != 0;
        // The dialog frame wins when the tool bit is set too. CustomizeWindowHint turns off Qt's
        // default title bar hints, so only the buttons added below are asked for.
        flags = (dialog ? Qt::Dialog
                 : tool ? Qt::Tool
                        : Qt::Window) |
                Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        // The buttons come with the system menu, as the system draws them.
        if ((params.Style & WS_SYSMENU) != 0) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if ((params.Style & WS_MINIMIZEBOX) != 0) {
                flags |= Qt::WindowMinimizeButtonHint;
            }
            if ((params.Style & WS_MAXIMIZEBOX) != 0) {
                flags |= Qt::WindowMaximizeButtonHint;
            }
            if ((params.ExStyle & WS_EX_CONTEXTHELP) != 0) {
                flags |= Qt::WindowContextHelpButtonHint;
            }
        }
    }
    if ((params.ExStyle & WS_EX_TOPMOST) != 0) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    if ((params.ExStyle & WS_EX_NOACTIVATE) != 0) {
        flags |= Qt::WindowDoesNotAcceptFocus;
    }
    return flags;
}

} // namespace

bool applyWindowStyle(QWidget* Widget, const TCreateParams& Params) {
    if (Widget == nullptr || (Params.Style & WS_CHILD) != 0) {
        return false;
    }
    // Set ahead of the comparison, so it follows ExStyle even when the flags are unchanged and the
    // function returns early.
    Widget->setAttribute(Qt::WA_ShowWithoutActivating, (Params.ExStyle & WS_EX_NOACTIVATE) != 0);
    const Qt::WindowFlags flags = windowFlagsOf(Params);
    if (Widget->windowFlags() == flags) {
        return false;
    }
    // Qt hides a window whose flags change.
    const bool visible = Widget->isVisible();
    Widget->setWindowFlags(flags);
    return visible;
}

void setWindowStaysOnTop(QWidget* Widget, bool OnTop) {
    if (Widget == nullptr || Widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == OnTop) {
        return;
    }
    // Read before the flag changes, because afterwards the window is hidden and isVisible would
    // answer false.
    const bool visible = Widget->isVisible();
    Widget->setWindowFlag(Qt::WindowStaysOnTopHint, OnTop);
    if (visible) {
        Widget->show();
    }
}

} // namespace vcl::detail
