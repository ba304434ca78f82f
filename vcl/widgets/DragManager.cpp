/*
 * Runs one drag at a time, from a control's request to the drop or the cancel. begin records the
 * source and takes the mouse, handleMouse turns the messages that follow into dragTo and finish,
 * and an event filter ends the drag on Escape or when the application is deactivated. The whole
 * drag lives in one unlocked static state, so calls belong on the GUI thread. Event handlers can
 * end the drag from inside a call, so the code looks at that state again after running them.
 */
#include "vcl/widgets/DragManager.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/ControlAdapter.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/WidgetStyle.h"
#include "vcl/widgets/WinControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <cstdlib>
#include <memory>

VCL_PUBLISH(TDragObject, "Controls") {}
VCL_PUBLISH(TDragControlObject, "Controls") {}

TCursor TDragObject::GetDragCursor(bool Accepted, int, int) {
    return Accepted ? TCursor{crDrag} : TCursor{crNoDrop};
}

void TDragObject::Finished(TObject*, int, int, bool) {}

TCursor TDragControlObject::GetDragCursor(bool Accepted, int, int) {
    return Accepted ? control_->DragCursor() : TCursor{crNoDrop};
}

// A refused drop reaches the control as a nil target; the accepted flag itself is not passed on.
void TDragControlObject::Finished(TObject* Target, int X, int Y, bool Accepted) {
    control_->DoEndDrag(Accepted ? Target : nullptr, X, Y);
}

namespace {

constexpr const char* SCannotDragForm = "Cannot drag a form";

// The top-level window of ours at a screen point: the window system's topmost where it stacks
// windows, else the first of the screen's forms (the focused one first) that holds the point.
TWinControl* topLevelAt(const TPoint& pos) {
    const QPoint point(pos.X, pos.Y);
    // A handle is the QWidget pointer itself, so the widget Qt finds can be looked up as a control
    // directly.
    if (vcl::detail::windowSystemStacksWindows()) {
        return FindControl(reinterpret_cast<HWND>(QApplication::topLevelAt(point)));
    }
    if (!Screen.exists()) {
        return nullptr;
    }
    for (int i = 0; i < Screen->CustomFormCount(); ++i) {
        TCustomForm* form = Screen->CustomForms(i);
        QWidget* widget = form->widget();
        // Forms placed inside another control are skipped, as they are not top-level windows.
        // frameGeometry includes the title bar and borders, so a point there counts as on the
        // form.
        if (form->Parent() == nullptr && widget != nullptr && widget->isVisible() &&
            widget->frameGeometry().contains(point)) {
            return form;
        }
    }
    return nullptr;
}

} // namespace

TWinControl* FindVCLWindow(const TPoint& Pos) {
    TWinControl* window = topLevelAt(Pos);
    // Goes down one windowed child at a time, converting the screen point afresh for each window's
    // client area. It stops at the innermost one whose handle exists.
    while (window != nullptr) {
        auto* child = dynamic_cast<TWinControl*>(
            window->ControlAtPos(window->ScreenToClient(Pos), true, true));
        if (child == nullptr || !child->HandleAllocated()) {
            break;
        }
        window = child;
    }
    return window;
}

TControl* FindDragTarget(const TPoint& Pos, bool AllowDisabled) {
    TWinControl* window = FindVCLWindow(Pos);
    if (window == nullptr) {
        return nullptr;
    }
    // This lookup leaves out windowed children and so finds controls without a window of their
    // own, such as labels. Where there is none, the window itself is the target.
    if (TControl* control = window->ControlAtPos(window->ScreenToClient(Pos), AllowDisabled)) {
        return control;
    }
    return window;
}

namespace vcl::DragManager {

namespace {

// Escape cancels; so does another application becoming active.
class DragKeys : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            vcl::detail::runGuarded(nullptr, [] { end(false); });
            // Answering true swallows the key, so Escape does not also reach the focused control.
            // The deactivation event below is passed on.
            return true;
        }
        if (event->type() == QEvent::ApplicationDeactivate) {
            vcl::detail::runGuarded(nullptr, [] { end(false); });
        }
        return QObject::eventFilter(watched, event);
    }
};

// A source that is not nil marks a drag in progress. dragObject points either to ownObject, which
// is owned here, or to the object OnStartDrag gave, which is not deleted here.
struct DragState {
    TControl* source = nullptr;
    TDragObject* dragObject = nullptr;
    std::unique_ptr<TDragControlObject> ownObject;
    bool started = false;
    // Set while the target is asked for the last time, so that a nested finish or mouse message
    // does nothing to the drag.
    bool ending = false;
    int threshold = 5;
    TPoint startPos;
    TPoint pos;
    TControl* target = nullptr;
    TCursor cursor = crDefault;
    bool cursorShown = false;
    // Never shown here; its existence also tells reset that the event filter was installed.
    std::unique_ptr<QWidget> captureWindow;
};

DragState state;

DragKeys& dragKeys() {
    static DragKeys keys;
    return keys;
}

// Forgets the drag and gives the mouse its cursor back.
void reset() {
    // Read first, because the assignment below clears it. Qt keeps override cursors on a stack, so
    // the single one that showCursor pushed must be popped exactly once.
    const bool restoreCursor = state.cursorShown;
    if (state.captureWindow) {
        qApp->removeEventFilter(&dragKeys());
    }
    state = DragState{};
    if (restoreCursor) {
        QApplication::restoreOverrideCursor();
    }
}

TPoint cursorPos() {
    const QPoint p = vcl::detail::cursorPosition();
    return {p.x(), p.y()};
}

// What the handlers see as the source: the control itself for the drag object the class
// library made, else the object OnStartDrag gave.
TObject* sourceArgument() {
    if (state.ownObject && state.dragObject == state.ownObject.get()) {
        return state.source;
    }
    return state.dragObject;
}

bool dragOver(TDragState dragState) {
    if (state.target == nullptr) {
        return false;
    }
    const TPoint p = state.target->ScreenToClient(state.pos);
    // Without a target, or when the handler leaves this untouched, the answer is a refusal.
    bool accept = false;
    state.target->DragOver(sourceArgument(), p.X, p.Y, dragState, accept);
    return accept;
}

void showCursor(TCursor cursor) {
    state.cursor = cursor;
    // The first call pushes an override cursor and later ones replace it, so the stack never holds
    // more than one entry for a drag.
    if (state.cursorShown) {
        QApplication::changeOverrideCursor(vcl::detail::qtCursor(cursor));
    } else {
        QApplication::setOverrideCursor(vcl::detail::qtCursor(cursor));
        state.cursorShown = true;
    }
}

void dragTo(const TPoint& pos) {
    if (!state.started) {
        // With a threshold of 5 and a start at (100, 100), (104, 96) is still a click while (105,
        // 100) starts the drag. A threshold of 0 starts it at the first move.
        if (std::abs(pos.X - state.startPos.X) < state.threshold &&
            std::abs(pos.Y - state.startPos.Y) < state.threshold) {
            return;
        }
        state.started = true;
    }
    // Kept for comparison: a handler that ends the drag resets the state, so a different
    // dragObject after a call means that this drag is over and nothing more may be done with it.
    TDragObject* object = state.dragObject;
    TControl* target = FindDragTarget(pos, false);
    if (target != state.target) {
        // The old target is told with the previous position still in state.pos; target and
        // position change only afterwards, in time for the enter call.
        dragOver(dsDragLeave);
        if (state.dragObject != object) {
            return; // the handler ended the drag
        }
        state.target = target;
        state.pos = pos;
        dragOver(dsDragEnter);
        if (state.dragObject != object) {
            return;
        }
    }
    state.pos = pos;
    const bool accepted = dragOver(dsDragMove);
    if (state.dragObject != object) {
        return;
    }
    // The cursor is asked for in the target's client coordinates, or in screen coordinates where
    // there is no target.
    TPoint local = pos;
    if (state.target != nullptr) {
        local = state.target->ScreenToClient(pos);
    }
    showCursor(object->GetDragCursor(accepted, local.X, local.Y));
}

void finish(bool drop, const TPoint& screen) {
    if (state.source == nullptr || state.ending) {
        return;
    }
    state.ending = true;
    state.pos = screen;
    TControl* target = state.target;
    TPoint targetPos = screen;
    if (target != nullptr) {
        targetPos = target->ScreenToClient(screen);
    }
    // The target is asked once more as the mouse leaves it; its answer decides the drop.
    bool accepted = false;
    try {
        // The order matters: a drag that never passed the threshold asks nobody, while a cancelled
        // one still sends the leave call, because drop is tested last.
        accepted = state.started && dragOver(dsDragLeave) && drop;
    } catch (...) {
        reset();
        throw;
    }
    // Worked out before ownObject is moved away and the state cleared, since sourceArgument
    // compares those pointers.
    TObject* sourceArg = sourceArgument();
    TDragObject* object = state.dragObject;
    if (object == nullptr) {
        reset(); // ended from OnStartDrag: nothing was dragged
        return;
    }
    // The local owner keeps the object alive until Finished returns. Resetting before the drop
    // means its handlers see no active drag and may begin a new one.
    std::unique_ptr<TDragControlObject> ownObject = std::move(state.ownObject);
    reset();
    if (accepted) {
        target->DragDrop(sourceArg, targetPos.X, targetPos.Y);
    }
    object->Finished(accepted ? target : nullptr, targetPos.X, targetPos.Y, accepted);
}

} // namespace

void begin(TControl* Source, bool Immediate, int Threshold) {
    if (state.source != nullptr || Source == nullptr) {
        return;
    }
    if (Source->InheritsFrom(TCustomForm::classRecord())) {
        throw EInvalidOperation(SCannotDragForm);
    }
    // A control in the middle of a click ends it first, as if the button came up.
    if (Source->ControlState().Contains(csLButtonDown)) {
        TPoint p{0, 0};
        try {
            p = Source->ScreenToClient(cursorPos());
        } catch (const Exception&) {
        }
        Source->Perform(WM_LBUTTONUP, 0, MAKELPARAM(p.X, p.Y));
    }
    // Set before DoStartDrag, so that a call to end from the handler finds a drag to end.
    state.source = Source;
    state.threshold = Threshold < 0 ? 5 : Threshold;
    TDragObject* custom = nullptr;
    try {
        Source->DoStartDrag(custom);
    } catch (...) {
        // Neither the capture window nor the cursor nor the event filter is in place yet, so
        // clearing the state is enough here.
        state = DragState{};
        throw;
    }
    if (state.source != Source) {
        return; // OnStartDrag ended it
    }
    if (custom == nullptr) {
        state.ownObject = std::make_unique<TDragControlObject>(Source);
        custom = state.ownObject.get();
    }
    state.dragObject = custom;
    // The drag holds the mouse from now on; whoever had it loses it.
    SetCaptureControl(nullptr);
    state.captureWindow = std::make_unique<QWidget>();
    qApp->installEventFilter(&dragKeys());
    state.startPos = cursorPos();
    state.pos = state.startPos;
    // An immediate drag skips the threshold and enters the target under the mouse at once;
    // otherwise nothing is shown until dragTo sees enough movement.
    if (Immediate) {
        state.started = true;
        dragTo(state.startPos);
    }
}

void end(bool Drop) {
    finish(Drop, cursorPos());
}

bool active() {
    return state.source != nullptr;
}

bool started() {
    return state.source != nullptr && state.started;
}

TControl* source() {
    return state.source;
}

TControl* target() {
    return state.target;
}

TCursor cursor() {
    return state.cursor;
}

HWND captureWindow() {
    return reinterpret_cast<HWND>(state.captureWindow.get());
}

bool handleMouse(TControl* Receiver, TMessage& Message) {
    // False leaves the message to the control: without a drag, during the final leave call, and
    // for the wheel, so scrolling works while dragging.
    if (state.source == nullptr || state.ending || Message.Msg == WM_MOUSEWHEEL) {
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
        dragTo(screen);
        break;
    case WM_LBUTTONUP:
        finish(true, screen);
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        finish(false, screen);
        break;
    // Other messages do nothing but are still answered with true, so controls do not react to them
    // during a drag.
    default:
        break;
    }
    return true;
}

void controlDestroyed(TControl* Control) {
    // Losing the source drops the whole drag without a call to Finished. Losing the target only
    // clears the pointer, so the next move looks for a new one without sending a leave call to the
    // destroyed control.
    if (state.source == Control) {
        reset();
    } else if (state.target == Control) {
        state.target = nullptr;
    }
}

} // namespace vcl::DragManager
