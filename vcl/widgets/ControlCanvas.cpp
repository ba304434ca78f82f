/*
 * Finds the pixels a control draws on and readies a canvas for them. The canvas makes its device
 * context the first time it needs a handle and keeps it until the control changes. The context
 * stores no surface: each request for pixels looks up the host window again, then sets origin and
 * clip box before returning the surface, so moves, resizes and a running paint are picked up.
 */
#include "vcl/widgets/ControlCanvas.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/ControlAdapter.h"
#include "vcl/widgets/WinControl.h"

namespace vcl::detail {

namespace {

// The window whose pixels a control draws on, and where the control's client area lies in it.
TWinControl* hostWindow(TControl* control, QPoint& offset) {
    // A window is returned even without an adapter, so callers must test the adapter again before
    // using it.
    if (auto* window = dynamic_cast<TWinControl*>(control)) {
        offset = window->adapter() ? window->adapter()->clientOffset() : QPoint();
        return window;
    }
    TWinControl* parent = control->Parent();
    if (parent == nullptr || parent->adapter() == nullptr) {
        return nullptr;
    }
    const TRect insets = control->ClientInsets();
    // With a parent client offset of 2, Left 10 and a left inset of 1, the control's client area
    // starts at x = 13 in the parent's widget.
    offset = parent->adapter()->clientOffset() +
             QPoint(control->Left() + insets.Left, control->Top() + insets.Top);
    return parent;
}

} // namespace

vcl::PixelSurface* ControlDC::pixels() {
    QPoint offset;
    TWinControl* window = hostWindow(control_, offset);
    // A windowless control fails this test even when the whole window was asked for, and gets the
    // client-area path below.
    if (wholeWindow_ && window == control_ && window != nullptr && window->adapter() != nullptr) {
        ControlAdapter* adapter = window->adapter();
        vcl::PixelSurface* surface = adapter->surface();
        if (surface == nullptr) {
            return nullptr;
        }
        setOrigin({0, 0});
        QRect area(0, 0, surface->width(), surface->height());
        if (adapter->paintClip()) {
            area &= *adapter->paintClip();
        }
        setClipBox(area.isEmpty() ? vcl::raster::Box{0, 0, 0, 0}
                                  : vcl::raster::Box{area.left(), area.top(), area.right() + 1,
                                                     area.bottom() + 1});
        return surface;
    }
    if (window == nullptr || window->adapter() == nullptr) {
        return nullptr;
    }
    ControlAdapter* adapter = window->adapter();
    vcl::PixelSurface* surface = adapter->surface();
    if (surface == nullptr) {
        return nullptr;
    }
    setOrigin({offset.x(), offset.y()});
    const TRect client = control_->ClientRect();
    QRect area(offset, QSize(client.Right, client.Bottom));
    if (window != control_) {
        // A windowless control stays inside its parent's client area.
        const TRect parentClient = window->ClientRect();
        area &= QRect(adapter->clientOffset(), QSize(parentClient.Right, parentClient.Bottom));
    }
    if (adapter->paintClip()) {
        area &= *adapter->paintClip();
    }
    if (area.isEmpty()) {
        setClipBox(vcl::raster::Box{0, 0, 0, 0});
    } else {
        // QRect's right and bottom are inclusive while the box ends are exclusive: x = 10 with
        // width 100 gives right() 109 and a box from 10 to 110.
        setClipBox(vcl::raster::Box{area.left(), area.top(), area.right() + 1, area.bottom() + 1});
    }
    return surface;
}

void ControlDC::pixelsChanged(const vcl::raster::Box& area) {
    QPoint offset;
    TWinControl* window = hostWindow(control_, offset);
    if (window != nullptr && window->adapter() != nullptr) {
        // The box is already in widget coordinates, so no offset is added.
        window->adapter()->pixelsChanged(
            QRect(area.left, area.top, area.right - area.left, area.bottom - area.top));
    }
}

} // namespace vcl::detail

VCL_PUBLISH(TControlCanvas, "Controls") {}

TControlCanvas::TControlCanvas(TControl* Control) : control_(Control) {}

TControlCanvas::TControlCanvas(TControl* Control, bool WholeWindow)
    : control_(Control), wholeWindow_(WholeWindow) {}

TControlCanvas::~TControlCanvas() {
    // The handle points into dc_, which is destroyed before the base class, so it is cleared
    // first.
    SetHandle(nullptr);
}

void TControlCanvas::SetControl(TControl* Value) {
    if (Value != control_) {
        SetHandle(nullptr);
        // Dropping the context makes the next CreateHandle build one for the new control;
        // wholeWindow_ carries over.
        dc_.reset();
        control_ = Value;
    }
}

void TControlCanvas::CreateHandle() {
    if (control_ == nullptr) {
        return;
    }
    if (!dc_) {
        dc_ = std::make_unique<vcl::detail::ControlDC>(control_, wholeWindow_);
    }
    SetHandle(dc_.get());
}
