/*
 * Finds or ends the mouse capture by going through its possible holders in a fixed order: a drag,
 * the capture control's window, an open popup, the toolkit's grabber.
 */
#include "vcl/widgets/MouseCapture.h"

#include "vcl/widgets/Control.h"
#include "vcl/widgets/DragManager.h"
#include "vcl/widgets/WinControl.h"

#include <QApplication>
#include <QWidget>

HWND GetCapture() {
    if (HWND drag = vcl::DragManager::captureWindow()) {
        return drag;
    }
    // A capture control without an allocated handle is passed over, and the search goes on.
    if (TWinControl* window = vcl::detail::captureWindowControl();
        window != nullptr && window->HandleAllocated()) {
        return window->Handle();
    }
    if (QWidget* popup = QApplication::activePopupWidget()) {
        return reinterpret_cast<HWND>(popup);
    }
    return reinterpret_cast<HWND>(QWidget::mouseGrabber());
}

void ReleaseCapture() {
    if (vcl::DragManager::active()) {
        vcl::DragManager::end(false);
    }
    SetCaptureControl(nullptr);
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
}
