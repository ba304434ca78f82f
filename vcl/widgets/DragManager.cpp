#include "vcl/widgets/DragManager.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Control.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/WidgetStyle.h"
#include "vcl/widgets/WinControl.h"

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <memory>

VCL_PUBLISH(TDragObject, "Controls") {}
VCL_PUBLISH(TDragControlObject, "Controls") {}

namespace vcl::DragManager {

namespace {

struct DragState {
    TControl* source = nullptr;
    bool started = false;
    int threshold = 5;
    TPoint start;
    TControl* target = nullptr;
    bool accepted = false;
    TDragObject* dragObject = nullptr;
    std::unique_ptr<TDragControlObject> ownObject;
};

DragState state;

// The control under a screen point: the windowless child of the window there, or the window.
TControl* controlAt(const TPoint& screen) {
    QWidget* widget = QApplication::widgetAt(QPoint(screen.X, screen.Y));
    while (widget != nullptr && FindControl(reinterpret_cast<HWND>(widget)) == nullptr) {
        widget = widget->parentWidget();
    }
    TWinControl* window = widget != nullptr ? FindControl(reinterpret_cast<HWND>(widget)) : nullptr;
    if (window == nullptr) {
        return nullptr;
    }
    if (TControl* child = window->ControlAtPos(window->ScreenToClient(screen), false)) {
        return child;
    }
    return window;
}

TObject* sourceObject() {
    return state.dragObject != nullptr ? static_cast<TObject*>(state.dragObject) : state.source;
}

void startNow() {
    state.started = true;
    TDragObject* custom = nullptr;
    state.source->DoStartDrag(custom);
    state.dragObject = custom;
}

void overTarget(const TPoint& screen) {
    TControl* target = controlAt(screen);
    if (target != state.target && state.target != nullptr) {
        const TPoint p = state.target->ScreenToClient(screen);
        bool accept = false;
        state.target->DragOver(sourceObject(), p.X, p.Y, dsDragLeave, accept);
    }
    const bool entering = target != state.target;
    state.target = target;
    state.accepted = false;
    if (target != nullptr) {
        const TPoint p = target->ScreenToClient(screen);
        bool accept = false;
        target->DragOver(sourceObject(), p.X, p.Y, entering ? dsDragEnter : dsDragMove, accept);
        state.accepted = accept;
    }
    if (Screen.exists() || true) {
        if (QApplication::instance() != nullptr) {
            const TCursor cursor = state.accepted ? state.source->DragCursor() : TCursor{crNoDrop};
            if (QApplication::overrideCursor() != nullptr) {
                QApplication::changeOverrideCursor(vcl::detail::qtCursor(cursor));
            } else {
                QApplication::setOverrideCursor(vcl::detail::qtCursor(cursor));
            }
        }
    }
}

void finish(bool drop, const TPoint& screen) {
    TControl* source = state.source;
    TControl* target = drop && state.accepted ? state.target : nullptr;
    const bool started = state.started;
    TDragObject* dragObject = state.dragObject;
    state = DragState{};
    if (QApplication::instance() != nullptr && QApplication::overrideCursor() != nullptr &&
        started) {
        QApplication::restoreOverrideCursor();
    }
    if (!started || source == nullptr) {
        return;
    }
    TObject* object = dragObject != nullptr ? static_cast<TObject*>(dragObject) : source;
    TPoint p{0, 0};
    if (target != nullptr) {
        p = target->ScreenToClient(screen);
        target->DragDrop(object, p.X, p.Y);
    }
    source->DoEndDrag(target, p.X, p.Y);
}

} // namespace

void begin(TControl* Source, bool Immediate, int Threshold) {
    if (state.source != nullptr) {
        return;
    }
    state.source = Source;
    state.threshold = Threshold < 0 ? 5 : Threshold;
    const QPoint pos = QCursor::pos();
    state.start = {pos.x(), pos.y()};
    if (Immediate) {
        startNow();
    }
}

void end(bool Drop) {
    const QPoint pos = QCursor::pos();
    finish(Drop, {pos.x(), pos.y()});
}

bool active() {
    return state.source != nullptr;
}

TControl* source() {
    return state.source;
}

bool handleMouse(TControl* Receiver, TMessage& Message) {
    if (state.source == nullptr) {
        return false;
    }
    const auto& mouse = reinterpret_cast<TWMMouse&>(Message);
    TPoint screen;
    try {
        screen = Receiver->ClientToScreen(Point(mouse.XPos, mouse.YPos));
    } catch (const Exception&) {
        return false;
    }
    switch (Message.Msg) {
    case WM_MOUSEMOVE:
        if (!state.started) {
            if (std::abs(screen.X - state.start.X) < state.threshold &&
                std::abs(screen.Y - state.start.Y) < state.threshold) {
                return false;
            }
            startNow();
        }
        overTarget(screen);
        return true;
    case WM_LBUTTONUP:
        if (!state.started) {
            state = DragState{};
            return false;
        }
        overTarget(screen);
        finish(true, screen);
        return true;
    case WM_RBUTTONDOWN:
        finish(false, screen);
        return true;
    default:
        return state.started;
    }
}

void controlDestroyed(TControl* Control) {
    if (state.source == Control) {
        state = DragState{};
    } else if (state.target == Control) {
        state.target = nullptr;
        state.accepted = false;
    }
}

} // namespace vcl::DragManager
