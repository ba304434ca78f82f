/*
 * Answers metric and device queries with fixed classic sizes for frames, captions and scroll bars,
 * and with live values from Qt's primary screen for the screen itself. Both query functions get
 * the screen size through screenArea, so they agree on it.
 */
#include "vcl/widgets/SystemMetrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// The available area leaves out space the desktop reserves, such as a task bar. Without an
// application object or a screen, 1024 by 768 stands in, so callers never get a zero size for want
// of a screen.
QRect screenArea(bool available) {
    const QScreen* screen =
        QGuiApplication::instance() != nullptr ? QGuiApplication::primaryScreen() : nullptr;
    if (screen == nullptr) {
        return QRect(0, 0, 1024, 768);
    }
    return available ? screen->availableGeometry() : screen->geometry();
}

} // namespace

int GetSystemMetrics(int Index) {
    switch (Index) {
    case SM_CXSCREEN:
        return screenArea(false).width();
    case SM_CYSCREEN:
        return screenArea(false).height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 16;
    case SM_CYCAPTION:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYMENU:
        return 19;
    case SM_CYSMCAPTION:
        return 15;
    case SM_CXSIZE:
    case SM_CYSIZE:
        return 18;
    case SM_CXMIN:
        return 112;
    case SM_CYMIN:
        return 27;
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMINTRACK:
        return 27;
    case SM_CXFULLSCREEN:
        return screenArea(true).width();
    case SM_CYFULLSCREEN:
        // Takes off the caption height, the same 19 as SM_CYCAPTION; keep the two equal. An
        // available height of 768 gives 749.
        return screenArea(true).height() - 19;
    case SM_CXMAXIMIZED:
        // A maximized window reaches past the work area by its frame of 4 on both sides: 1024
        // becomes 1032.
        return screenArea(true).width() + 2 * 4;
    case SM_CYMAXIMIZED:
        return screenArea(true).height() + 2 * 4;
    default:
        return 0;
    }
}

int GetScreenDeviceCaps(int Index) {
    switch (Index) {
    case HORZRES:
        return screenArea(false).width();
    case VERTRES:
        return screenArea(false).height();
    case BITSPIXEL: {
        const QScreen* screen =
            QGuiApplication::instance() != nullptr ? QGuiApplication::primaryScreen() : nullptr;
        // Assumes 32 bits when there is no screen to ask.
        return screen != nullptr ? screen->depth() : 32;
    }
    case PLANES:
        return 1;
    default:
        return 0;
    }
}
