/*
 * Turns a window handle into its control with FindControl and hands the painting request to that
 * control, which keeps track of the pending area; a handle that finds no control makes each
 * function answer false.
 */
#include "vcl/widgets/WindowPaint.h"

#include "vcl/widgets/WinControl.h"

namespace {

TRect areaOf(TWinControl* control, const TRect* rect) {
    return rect != nullptr ? *rect : control->ClientRect();
}

} // namespace

bool InvalidateRect(HWND Wnd, const TRect* Rect, bool Erase) {
    TWinControl* control = FindControl(Wnd);
    if (control == nullptr) {
        return false;
    }
    control->invalidateArea(areaOf(control, Rect), Erase);
    return true;
}

bool ValidateRect(HWND Wnd, const TRect* Rect) {
    TWinControl* control = FindControl(Wnd);
    if (control == nullptr) {
        return false;
    }
    control->validateArea(areaOf(control, Rect));
    return true;
}

bool GetUpdateRect(HWND Wnd, TRect* Rect, bool) {
    TWinControl* control = FindControl(Wnd);
    TRect pending;
    // The null test comes first, so an unknown handle counts as nothing pending, and Rect, when
    // given, is still overwritten with the empty rectangle.
    const bool any = control != nullptr && control->pendingUpdate(pending);
    if (Rect != nullptr) {
        *Rect = any ? pending : TRect{};
    }
    return any;
}

bool UpdateWindow(HWND Wnd) {
    TWinControl* control = FindControl(Wnd);
    if (control == nullptr) {
        return false;
    }
    control->paintPending();
    return true;
}
