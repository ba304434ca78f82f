/*
 * Stands between Qt widgets and the controls they show: handleEvent turns Qt events into
 * Windows-style messages for the control's WindowProc, and a request kept on the adapter lets
 * runDefault hand the event back to the widget's own handling when the message gets that far.
 * Painting goes through a pixel buffer with pending and erase regions, which handlePaint copies to
 * the screen. Input state recorded from events answers GetKeyState and cursorPosition. Widgets
 * destroyed while an event is running are detached at once but deleted only when the outermost
 * event ends, so code further up the stack can still touch them.
 */
#include "vcl/widgets/ControlAdapter.h"

#include "vcl/core/AnsiText.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/GuiText.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/VirtualKeys.h"
#include "vcl/widgets/WinControl.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <vector>

namespace vcl::detail {

// Carries a whole TMessage through Qt's event queue. The message is held by value, so anything
// WParam or LParam points to must stay valid until deliverPosted runs.
class PostedMessageEvent : public QEvent {
public:
    explicit PostedMessageEvent(const TMessage& message)
        : QEvent(postedMessageEventType()), message(message) {}
    TMessage message;
};

namespace {

// Modifiers and buttons as of the last mouse, wheel or key event. GetKeyState reads these rather
// than the device, so it answers for the event being handled.
Qt::KeyboardModifiers inputModifiers;
Qt::MouseButtons inputButtons;
// Number of adapter events now on the stack. It exceeds 1 when a handler causes another event, for
// example by running a nested event loop.
int eventDepth = 0;
unsigned long eventsHandled = 0;
// Widgets waiting for deletion until eventDepth is back to 0. QPointer turns null when a widget
// dies earlier, so none is deleted twice.
std::vector<QPointer<QWidget>> doomedWidgets;

// The list is swapped out first, so destructors that reach destroyWidget cannot change the vector
// being walked. A widget already gone as the child of an earlier one reads as null, and deleting
// null does nothing.
void deleteDoomedWidgets() {
    std::vector<QPointer<QWidget>> doomed;
    doomed.swap(doomedWidgets);
    for (const QPointer<QWidget>& widget : doomed) {
        delete widget.data();
    }
}

// Marks an event as running for its scope. Only the outermost guard deletes the doomed widgets:
// one destroyed in a handler nested two deep survives until the depth goes from 1 to 0, also when
// an exception unwinds the scope.
struct DepthGuard {
    DepthGuard() { ++eventDepth; }
    ~DepthGuard() {
        if (--eventDepth == 0 && !doomedWidgets.empty()) {
            deleteDoomedWidgets();
        }
    }
};

// Builds the MK_ bits of a mouse message; left button with Shift gives MK_LBUTTON | MK_SHIFT. Alt
// has no bit here, which is why KeysToShiftState asks GetKeyState for it.
Word mouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    Word keys = 0;
    if (buttons & Qt::LeftButton) {
        keys |= MK_LBUTTON;
    }
    if (buttons & Qt::RightButton) {
        keys |= MK_RBUTTON;
    }
    if (buttons & Qt::MiddleButton) {
        keys |= MK_MBUTTON;
    }
    if (modifiers & Qt::ShiftModifier) {
        keys |= MK_SHIFT;
    }
    if (modifiers & Qt::ControlModifier) {
        keys |= MK_CONTROL;
    }
    return keys;
}

} // namespace

// The type is registered with Qt on the first call and kept in a static, so the event's
// constructor and the comparison in handleEvent see the same number.
QEvent::Type postedMessageEventType() {
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void setInputState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    inputModifiers = modifiers;
    inputButtons = buttons;
}

namespace {
QPoint inputPosition;
} // namespace

void setInputPosition(const QPoint& global) {
    inputPosition = global;
}

// Without a real window system there is no pointer to ask, so the position of the last mouse event
// stands in for it.
QPoint cursorPosition() {
    return windowSystemStacksWindows() ? QCursor::pos() : inputPosition;
}

// Runs f and passes whatever it throws to the application's handler, for callers that must not let
// an exception travel through Qt.
void runGuarded(TObject* sender, const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
        Application->HandleException(sender);
    }
}

// A cross cast from the widget to its adapter side. It gives null for a null widget and for plain
// Qt widgets that have no adapter.
ControlAdapter* adapterOf(QWidget* widget) {
    return dynamic_cast<ControlAdapter*>(widget);
}

// Takes a widget and those inside it out of service. Every adapter below it is detached before
// anything is deleted, so events raised by the teardown reach no control.
void destroyWidget(QWidget* widget) {
    if (widget == nullptr) {
        return;
    }
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        if (ControlAdapter* adapter = adapterOf(child)) {
            adapter->detach();
        }
    }
    if (ControlAdapter* adapter = adapterOf(widget)) {
        adapter->detach();
    }
    // The grab has to go first, or the mouse would stay tied to a widget that is hidden or about
    // to be deleted.
    if (widget->mouseGrabber() == widget) {
        widget->releaseMouse();
    }
    if (eventDepth > 0) {
        // An event of this widget or of one inside it may still be running.
        widget->hide();
        // Taking the widget out of its parent keeps the parent's destructor from deleting it while
        // one of its events may still be on the stack.
        widget->setParent(nullptr);
        doomedWidgets.emplace_back(widget);
    } else {
        delete widget;
    }
}

ControlAdapter::ControlAdapter(QWidget* self) : self_(self) {}

ControlAdapter::~ControlAdapter() = default;

// Mouse tracking makes Qt send moves with no button pressed, which WM_MOUSEMOVE and
// Application->mouseMovedOver depend on.
void ControlAdapter::attach(TWinControl* control) {
    control_ = control;
    self_->setMouseTracking(true);
    self_->setAttribute(Qt::WA_InputMethodEnabled, true);
}

// From here on handleEvent and handlePaint fall through to the widget's own behaviour. Code that
// runs a handler must therefore test control_ again afterwards.
void ControlAdapter::detach() {
    control_ = nullptr;
}

template <class F>
bool ControlAdapter::guarded(F&& f) {
    // Taken before the call, because f may detach the adapter and the exception handler still
    // needs the sender.
    TWinControl* sender = control_;
    try {
        return f();
    } catch (...) {
        Application->HandleException(sender);
        // An event whose handler threw counts as handled, so Qt does not offer it to anyone else.
        return true;
    }
}

// Counts the events that entered handleEvent, those of detached adapters included.
unsigned long handledEventCount() {
    return eventsHandled;
}

// Entry point for the widget's events. It works in two passes: the first switch drops input for
// disabled controls, the second translates the event. Handlers run inside guarded, and the depth
// guard keeps widgets they destroy alive until this returns.
bool ControlAdapter::handleEvent(QEvent* event) {
    ++eventsHandled;
    if (control_ == nullptr) {
        return baseEvent(event);
    }
    DepthGuard depth;
    ++busy_;
    struct Busy {
        int& count;
        ~Busy() { --count; }
    } busyGuard{busy_};
    // Mouse moves are not in this list, so a disabled control still gets them. A control that
    // holds the capture keeps its input even when disabled.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
        // A window whose control or a parent is disabled takes no input.
        if (!control_->effectivelyEnabled() && captureWindowControl() != control_) {
            // Accepting the event stops Qt from offering it to the parent widget, so a click on a
            // disabled control does not fall through to what lies behind it.
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return guarded([&] { return mouseEvent(static_cast<QMouseEvent*>(event)); });
    case QEvent::Wheel:
        return guarded([&] { return wheelEvent(static_cast<QWheelEvent*>(event)); });
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return guarded([&] { return keyEvent(static_cast<QKeyEvent*>(event)); });
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const bool current = Screen->ActiveControl() == control_;
        if ((event->type() == QEvent::FocusIn && (!self_->isVisible() || current)) ||
            (event->type() == QEvent::FocusOut && !current)) {
            // The window system may hand the focus around while windows go (a hidden window
            // does not take it), and a focus given from code was announced already.
            return baseEvent(event);
        }
        TWMFocus message;
        message.Msg = event->type() == QEvent::FocusIn ? WM_SETFOCUS : WM_KILLFOCUS;
        // The event travels with the message, so the widget's own focus handling runs only when
        // the control's handlers let the message reach its default.
        return guarded([&] {
            dispatchFromEvent(control_, reinterpret_cast<TMessage&>(message), event);
            return true;
        });
    }
    case QEvent::ContextMenu: {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        event->accept();
        if (menuEvent->reason() != QContextMenuEvent::Keyboard) {
            // Mouse requests come from the right button's release (WM_RBUTTONUP).
            return true;
        }
        return guarded([&] {
            TWMContextMenu message;
            message.Msg = WM_CONTEXTMENU;
            message.hWnd = reinterpret_cast<HWND>(self_);
            // A position of (-1, -1) marks a request from the keyboard, which has no mouse point.
            message.XPos = -1;
            message.YPos = -1;
            control_->WindowProc(reinterpret_cast<TMessage&>(message));
            return true;
        });
    }
    case QEvent::Enter:
        return guarded([&] {
            Application->mouseEnteredWindow(control_);
            return baseEvent(event);
        });
    case QEvent::Leave:
        return guarded([&] {
            Application->mouseLeftWindow(control_);
            return baseEvent(event);
        });
    case QEvent::Resize:
    case QEvent::Move: {
        const bool result = baseEvent(event);
        if (event->type() == QEvent::Resize) {
            ensureSurface();
        }
        // Reports only changes that come from outside, such as the user dragging a frame. Sizes
        // set through the Quietly methods raise settingGeometry_ and are not echoed, and child
        // widgets are placed by their controls.
        if (!settingGeometry_ && self_->isWindow()) {
            guarded([&] {
                control_->widgetGeometryChanged();
                return true;
            });
        }
        return result;
    }
    case QEvent::Close:
        // Qt must not close the window by itself; ignoring the event leaves the decision to what
        // the control does with WM_CLOSE.
        event->ignore();
        return guarded([&] {
            TWMNoParams message;
            message.Msg = WM_CLOSE;
            control_->WindowProc(reinterpret_cast<TMessage&>(message));
            return true;
        });
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: {
        const bool active = event->type() == QEvent::WindowActivate;
        const bool result = baseEvent(event);
        guarded([&] {
            TWMActivate message;
            message.Msg = WM_ACTIVATE;
            message.Active = active ? WA_ACTIVE : WA_INACTIVE;
            control_->WindowProc(reinterpret_cast<TMessage&>(message));
            return true;
        });
        return result;
    }
    default:
        // The type is known only at run time, so it cannot be a case label and is tested here.
        if (event->type() == postedMessageEventType()) {
            deliverPosted(event);
            return true;
        }
        return baseEvent(event);
    }
}

// Sends the stored message without a default request. runDefault therefore finds no match for it
// and returns false.
void ControlAdapter::deliverPosted(QEvent* event) {
    auto* posted = static_cast<PostedMessageEvent*>(event);
    guarded([&] {
        control_->WindowProc(posted->message);
        return true;
    });
}

// Sends a message made from a Qt event and reports whether its handling asked for the default. The
// request lives on this stack frame and is registered with the target's adapter, where runDefault
// finds it by the message's address. With defer the default is only noted and the caller carries
// it out; otherwise it runs inside WindowProc, at the point where the handlers pass the message
// on.
bool ControlAdapter::dispatchFromEvent(TWinControl* target, TMessage& message, QEvent* event,
                                       bool defer, bool* defaultRequested) {
    DefaultRequest request;
    request.message = &message;
    // The event belongs to this widget. A message redirected to another control goes without it,
    // and runDefault then synthesizes an event for that control's widget.
    request.event = target == control_ ? event : nullptr;
    request.defer = defer;
    DefaultRequest* outer = request_;
    ControlAdapter* targetAdapter = target->adapter();
    if (targetAdapter == nullptr) {
        return false;
    }
    // Handlers can cause further events on the same adapter. Saving the earlier request and
    // putting it back on every exit, exceptions included, lets the outer message still find its
    // own.
    DefaultRequest* targetOuter = targetAdapter->request_;
    targetAdapter->request_ = &request;
    struct Restore {
        ControlAdapter* adapter;
        DefaultRequest* previous;
        ~Restore() { adapter->request_ = previous; }
    } restore{targetAdapter, targetOuter};
    (void)outer;
    target->WindowProc(message);
    if (defaultRequested != nullptr) {
        *defaultRequested = request.requested;
    }
    return request.requested;
}

// Runs the widget's own handling for the message being dispatched. It returns false for a message
// that did not come through the current request, such as one sent by code from inside a handler,
// so the caller can treat it in its own way.
bool ControlAdapter::runDefault(TMessage& Message) {
    if (request_ == nullptr || request_->message != &Message) {
        return false;
    }
    request_->requested = true;
    // The default runs at most once per request, however often the handlers pass the message on. A
    // deferred one is recorded here and left to the sender.
    if (request_->defer || request_->done) {
        return true;
    }
    request_->done = true;
    if (request_->event != nullptr) {
        baseEvent(request_->event);
        request_->event->accept();
    } else {
        synthesizeDefault(Message);
    }
    return true;
}

// Makes a Qt key event for a message that has none of its own. Keys outside this table are
// dropped. The key events carry no text, since characters arrive separately as WM_CHAR.
void ControlAdapter::synthesizeDefault(TMessage& Message) {
    switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        const auto& key = reinterpret_cast<TWMKey&>(Message);
        int qtKey = 0;
        switch (key.CharCode) {
        case VK_UP:
            qtKey = Qt::Key_Up;
            break;
        case VK_DOWN:
            qtKey = Qt::Key_Down;
            break;
        case VK_LEFT:
            qtKey = Qt::Key_Left;
            break;
        case VK_RIGHT:
            qtKey = Qt::Key_Right;
            break;
        case VK_HOME:
            qtKey = Qt::Key_Home;
            break;
        case VK_END:
            qtKey = Qt::Key_End;
            break;
        case VK_PRIOR:
            qtKey = Qt::Key_PageUp;
            break;
        case VK_NEXT:
            qtKey = Qt::Key_PageDown;
            break;
        case VK_DELETE:
            qtKey = Qt::Key_Delete;
            break;
        case VK_BACK:
            qtKey = Qt::Key_Backspace;
            break;
        case VK_RETURN:
            qtKey = Qt::Key_Return;
            break;
        default:
            if ((key.CharCode >= 'A' && key.CharCode <= 'Z') ||
                (key.CharCode >= '0' && key.CharCode <= '9')) {
                // Letters and digits have the same code in both systems, so 'A' (65) is also
                // Qt::Key_A.
                qtKey = key.CharCode;
            }
            break;
        }
        if (qtKey != 0) {
            const bool press = Message.Msg == WM_KEYDOWN || Message.Msg == WM_SYSKEYDOWN;
            QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, inputModifiers);
            baseEvent(&event);
        }
        break;
    }
    case WM_CHAR: {
        const auto& key = reinterpret_cast<TWMKey&>(Message);
        const char ch = static_cast<char>(key.CharCode);
        // Control characters are skipped. The unsigned cast matters for bytes above 127: 0xE9 as a
        // signed char is -23 and would wrongly count as below 32.
        if (static_cast<unsigned char>(ch) >= 32) {
            QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, qtText(std::string(1, ch)));
            baseEvent(&event);
        }
        break;
    }
    default:
        break;
    }
}

// Turns a mouse event into a WM_ message for this control or for the one holding the capture.
// source is the inner widget that got the event, if not this one. A non-null passOn means the
// caller is a part's event filter and learns there whether the part should still handle the event
// itself.
bool ControlAdapter::mouseEvent(QMouseEvent* event, QWidget* source, bool* passOn) {
    setInputState(event->modifiers(), event->buttons());
    setInputPosition(event->globalPosition().toPoint());
    event->accept();
    TWinControl* target = control_;
    QPoint position = event->position().toPoint();
    if (source != nullptr && source != self_) {
        // A part reports positions relative to itself, so they are mapped into this widget before
        // the client offset is taken off.
        position = source->mapTo(self_, position);
    }
    TWinControl* capture = captureWindowControl();
    // The capture control gets the event wherever the mouse is. The position is worked out again
    // from the global point, because the local one refers to another widget; it may be negative or
    // beyond the control's size.
    if (capture != nullptr && capture != control_ && capture->widget() != nullptr) {
        target = capture;
        position = capture->widget()->mapFromGlobal(event->globalPosition().toPoint());
    }
    ControlAdapter* targetAdapter = target->adapter();
    if (targetAdapter == nullptr) {
        return true;
    }
    const QPoint client = position - targetAdapter->clientOffset();
    Cardinal msg = WM_MOUSEMOVE;
    const Qt::MouseButton button = event->button();
    // The right and middle button messages lie 3 and 6 above the left ones, in the same order:
    // WM_LBUTTONDOWN + 3 is WM_RBUTTONDOWN and WM_LBUTTONUP + 6 is WM_MBUTTONUP.
    const int offset = button == Qt::RightButton ? 3 : button == Qt::MiddleButton ? 6 : 0;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        msg = WM_LBUTTONDOWN + offset;
        break;
    case QEvent::MouseButtonRelease:
        msg = WM_LBUTTONUP + offset;
        break;
    case QEvent::MouseButtonDblClick:
        // A control without csDoubleClicks sees the second press of a double click as an ordinary
        // press, so fast clicking loses none.
        msg = target->ControlStyle().Contains(csDoubleClicks) ? WM_LBUTTONDBLCLK + offset
                                                              : WM_LBUTTONDOWN + offset;
        break;
    default:
        break;
    }
    // Other buttons, such as the side ones, have offset 0 and would otherwise be sent as left
    // clicks.
    if (msg != WM_MOUSEMOVE && button != Qt::LeftButton && button != Qt::RightButton &&
        button != Qt::MiddleButton) {
        return true;
    }
    if (msg == WM_MOUSEMOVE) {
        Application->mouseMovedOver(target, TPoint{client.x(), client.y()});
    }
    TWMMouse message;
    message.Msg = msg;
    message.Keys = mouseKeys(event->buttons(), event->modifiers());
    message.XPos = static_cast<SmallInt>(client.x());
    message.YPos = static_cast<SmallInt>(client.y());
    // The handlers may destroy this widget, so it must be checked before any member is used again.
    QPointer<QWidget> alive(self_);
    if (passOn != nullptr) {
        // A part's event: its own handling runs after the handlers, when they pass it on.
        DefaultRequest request;
        request.message = reinterpret_cast<TMessage*>(&message);
        // Deferred because the default belongs to the part: the request only records that it was
        // asked for, and the part handles the event after the filter has returned.
        request.defer = true;
        ControlAdapter* targetAdapter2 = target->adapter();
        DefaultRequest* previous = targetAdapter2->request_;
        targetAdapter2->request_ = &request;
        target->WindowProc(reinterpret_cast<TMessage&>(message));
        if (alive && target->adapter() == targetAdapter2) {
            targetAdapter2->request_ = previous;
        }
        *passOn = request.requested && target == control_;
        return true;
    }
    dispatchFromEvent(target, reinterpret_cast<TMessage&>(message), event);
    if (!alive || control_ == nullptr) {
        return true;
    }
    event->accept();
    return true;
}

namespace {

// Event filter that shows a part's mouse events to the adapter before the part sees them. It is a
// child of the part and goes with it. It keeps a plain pointer to the adapter, so the part must
// not outlive that.
class InputForwarder : public QObject {
public:
    InputForwarder(ControlAdapter* adapter, QWidget* part) : QObject(part), adapter_(adapter) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::ContextMenu:
            return adapter_->partMouseEvent(static_cast<QWidget*>(watched), event);
        default:
            return false;
        }
    }

private:
    ControlAdapter* adapter_;
};

} // namespace

// For widgets made of inner parts that would otherwise keep the mouse to themselves. Call it once
// per part, as each call installs another filter and would repeat the messages.
void ControlAdapter::forwardInputFrom(QWidget* part) {
    part->setMouseTracking(true);
    part->installEventFilter(new InputForwarder(this, part));
}

// The result is that of an event filter: true keeps the event from the part. A part sees a mouse
// event only when the control's handlers passed it on; if a handler throws, passOn stays false and
// the event ends here.
bool ControlAdapter::partMouseEvent(QWidget* part, QEvent* event) {
    if (control_ == nullptr) {
        return false;
    }
    if (event->type() == QEvent::ContextMenu) {
        // Right-button menus come from WM_RBUTTONUP; the keyboard's reach the control itself.
        return static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Keyboard;
    }
    // This path does not come through handleEvent, so it needs its own guard to hold back
    // deletions while the handlers run.
    DepthGuard depth;
    bool passOn = false;
    guarded([&] { return mouseEvent(static_cast<QMouseEvent*>(event), part, &passOn); });
    return !passOn;
}

bool ControlAdapter::wheelEvent(QWheelEvent* event) {
    setInputState(event->modifiers(), event->buttons());
    event->accept();
    // The system gives the wheel to the window with the focus.
    TWinControl* target = control_;
    if (TCustomForm* form = GetParentForm(control_)) {
        if (TWinControl* focused = form->ActiveControl();
            focused != nullptr && focused->adapter() != nullptr) {
            target = focused;
        }
    }
    const QPoint global = event->globalPosition().toPoint();
    TWMMouseWheel message;
    message.Msg = WM_MOUSEWHEEL;
    message.Keys = mouseKeys(event->buttons(), event->modifiers());
    // Qt and Windows both count 120 for one notch, so the delta passes unchanged. Unlike other
    // mouse messages, this one carries screen coordinates.
    message.WheelDelta = static_cast<SmallInt>(event->angleDelta().y());
    message.XPos = static_cast<SmallInt>(global.x());
    message.YPos = static_cast<SmallInt>(global.y());
    dispatchFromEvent(target, reinterpret_cast<TMessage&>(message),
                      target == control_ ? event : nullptr);
    return true;
}

bool ControlAdapter::keyEvent(QKeyEvent* event) {
    // Key events carry no mouse buttons, so the last known ones are kept.
    setInputState(event->modifiers(), inputButtons);
    if (event->type() == QEvent::KeyPress) {
        return keyPress(event);
    }
    return keyRelease(event);
}

// Sends a key press in the Windows order: CN_KEYDOWN, WM_KEYDOWN, then CN_CHAR and WM_CHAR for
// each byte typed (the SYS forms with Alt). Qt has one event for all of them, so the defaults are
// deferred and the widget gets a single event at the end, built from what the handlers let
// through.
bool ControlAdapter::keyPress(QKeyEvent* event) {
    event->accept();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool alt = modifiers & Qt::AltModifier;
    const LongInt keyData = 1 | (alt ? AltMask : 0);
    const Word vk = virtualKeyOf(event->key(), modifiers);
    QPointer<QWidget> alive(self_);
    // Tested after each message, since a key handler may close its form and take this control with
    // it.
    const auto gone = [&] { return !alive || control_ == nullptr; };

    // Stays true for a key without a virtual key code, so its characters still reach the widget
    // with the original event.
    bool keyDefault = true;
    if (vk != 0) {
        TWMKey notify;
        notify.Msg = alt ? CN_SYSKEYDOWN : CN_KEYDOWN;
        notify.CharCode = vk;
        notify.KeyData = keyData;
        control_->WindowProc(reinterpret_cast<TMessage&>(notify));
        // A non-zero result means the key was used up, as for a shortcut or dialog key; neither
        // WM_KEYDOWN nor any characters follow.
        if (gone() || notify.Result != 0) {
            return true;
        }
        TWMKey key;
        key.Msg = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
        key.CharCode = vk;
        key.KeyData = keyData;
        dispatchFromEvent(control_, reinterpret_cast<TMessage&>(key), event, true, &keyDefault);
        if (gone()) {
            return true;
        }
    }

    // The characters the key types, in the ANSI code page, one message per byte.
    const String typed = ansiText(event->text());
    String passed;
    bool charsChanged = false;
    for (const char byte : typed) {
        TWMKey notify;
        notify.Msg = alt ? CN_SYSCHAR : CN_CHAR;
        notify.CharCode = static_cast<Byte>(byte);
        notify.KeyData = keyData;
        control_->WindowProc(reinterpret_cast<TMessage&>(notify));
        if (gone()) {
            return true;
        }
        // A character taken here is missing from passed, so the original event with its full text
        // can no longer be used.
        if (notify.Result != 0) {
            charsChanged = true;
            continue;
        }
        TWMKey ch;
        ch.Msg = alt ? WM_SYSCHAR : WM_CHAR;
        ch.CharCode = static_cast<Byte>(byte);
        ch.KeyData = keyData;
        bool charDefault = false;
        dispatchFromEvent(control_, reinterpret_cast<TMessage&>(ch), event, true, &charDefault);
        if (gone()) {
            return true;
        }
        // A handler may replace the character or set it to 0 to drop it. When 'a' becomes 'A',
        // passed is "A" and charsChanged is true; when it becomes 0, passed stays empty.
        if (charDefault && ch.CharCode != 0) {
            passed += static_cast<char>(ch.CharCode);
            charsChanged = charsChanged || static_cast<char>(ch.CharCode) != byte;
        } else {
            charsChanged = true;
        }
    }

    // The window's own handling of what the handlers passed on.
    if (keyDefault && !charsChanged) {
        // Nothing was altered, so the widget gets the original event with all its details.
        baseEvent(event);
    } else if (keyDefault) {
        // The key was let through but its text changed: same key code, new text. With 'a' turned
        // into 'A' the widget types "A"; with the character dropped it gets the key with no text.
        QKeyEvent plain(QEvent::KeyPress, event->key(), modifiers, qtText(passed));
        baseEvent(&plain);
    } else if (!passed.empty()) {
        // The key itself was held back but characters passed. Key code 0 without Ctrl makes the
        // event plain text rather than a command.
        QKeyEvent chars(QEvent::KeyPress, 0, modifiers & ~Qt::ControlModifier, qtText(passed));
        baseEvent(&chars);
    }
    event->accept();
    return true;
}

// Mirrors keyPress without characters. The default is not deferred, as nothing has to be merged:
// the widget handles the release while WM_KEYUP is being processed.
bool ControlAdapter::keyRelease(QKeyEvent* event) {
    event->accept();
    const Word vk = virtualKeyOf(event->key(), event->modifiers());
    if (vk == 0) {
        return baseEvent(event);
    }
    const bool alt = event->modifiers() & Qt::AltModifier;
    TWMKey notify;
    notify.Msg = CN_KEYUP;
    notify.CharCode = vk;
    notify.KeyData = static_cast<LongInt>(0xC0000001u) | (alt ? AltMask : 0);
    QPointer<QWidget> alive(self_);
    control_->WindowProc(reinterpret_cast<TMessage&>(notify));
    // The control may be gone after CN_KEYUP, and a non-zero result means the release was used up.
    if (!alive || control_ == nullptr || notify.Result != 0) {
        return true;
    }
    TWMKey key;
    key.Msg = alt ? WM_SYSKEYUP : WM_KEYUP;
    key.CharCode = vk;
    key.KeyData = notify.KeyData;
    dispatchFromEvent(control_, reinterpret_cast<TMessage&>(key), event);
    return true;
}

// Painting.

void ControlAdapter::ensureSurface() {
    // Brings the buffer to the widget's size and does nothing when it already fits, so it is cheap
    // to call before each use. An empty widget has no buffer, which callers must test for.
    const QSize size = self_->size();
    if (size.isEmpty()) {
        buffer_ = QImage();
        surface_ = vcl::PixelSurface();
        return;
    }
    if (buffer_.size() == size) {
        return;
    }
    QImage grown(size, QImage::Format_RGB32);
    grown.fill(Qt::white);
    // The old picture is kept at the top left, so there is something to show until the repaint.
    if (!buffer_.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, buffer_);
    }
    buffer_ = grown;
    // The surface is built on the address of buffer_'s pixels, so both must be replaced together.
    // Calling bits() after the assignment also detaches buffer_ from grown and gives it memory of
    // its own.
    surface_ = vcl::PixelSurface::wrap(buffer_.bits(), size.width(), size.height(), pf32bit,
                                       buffer_.bytesPerLine());
    // A new size makes the whole widget due for painting and erasing.
    pending_ = QRegion(QRect(QPoint(0, 0), size));
    erase_ = pending_;
}

// Null while the widget has no area, so callers must check before drawing.
vcl::PixelSurface* ControlAdapter::surface() {
    ensureSurface();
    return buffer_.isNull() ? nullptr : &surface_;
}

// Adds to what the next WM_PAINT must cover and asks Qt for a paint event. Areas outside the
// widget are cut off, and without erase the background is not marked for clearing.
void ControlAdapter::invalidate(const QRect& widgetArea, bool erase) {
    const QRect area = widgetArea & self_->rect();
    if (area.isEmpty()) {
        return;
    }
    pending_ += area;
    if (erase) {
        erase_ += area;
    }
    self_->update(area);
}

// Takes an area off the list without painting it. A paint event already asked for still comes and
// copies the buffer as it is.
void ControlAdapter::validate(const QRect& widgetArea) {
    pending_ -= widgetArea;
    erase_ -= widgetArea;
}

// Drawing outside a paint has to be brought to the screen. During one, paintClip_ is set and the
// buffer is copied afterwards anyway; an update from there would keep asking for new paint events.
void ControlAdapter::pixelsChanged(const QRect& widgetArea) {
    if (!paintClip_) {
        self_->update(widgetArea);
    }
}

// Has the control paint what is invalid into the buffer, either from a paint event or directly
// when code wants it done now.
void ControlAdapter::paintPending() {
    if (control_ == nullptr) {
        return;
    }
    ensureSurface();
    // This also ends the cycle with update below: the paint event that update causes finds
    // pending_ empty and only copies the buffer.
    if (buffer_.isNull() || pending_.isEmpty()) {
        return;
    }
    // One rectangle covers all pending parts, so 10 x 10 areas at (0, 0) and (90, 90) repaint 100
    // x 100.
    const QRect area = pending_.boundingRect() & self_->rect();
    // Emptied before the handlers run, so what they invalidate while painting stays pending for
    // the next round instead of being lost.
    pending_ = QRegion();
    paintClip_ = area;
    guarded([&] {
        TWMPaint message;
        message.Msg = WM_PAINT;
        control_->WindowProc(reinterpret_cast<TMessage&>(message));
        return true;
    });
    paintClip_.reset();
    erase_ = QRegion();
    self_->update(area);
}

// A control that paints itself is drawn entirely from the buffer. For the others Qt draws the
// widget, and only its windowless children come from the buffer.
void ControlAdapter::handlePaint(QPaintEvent* event) {
    if (control_ == nullptr) {
        basePaint(event);
        return;
    }
    TWinControl* control = control_;
    if (control->paintsItself()) {
        ensureSurface();
        if (buffer_.isNull()) {
            basePaint(event);
            return;
        }
        paintPending();
        QPainter painter(self_);
        painter.drawImage(event->rect(), buffer_, event->rect());
        return;
    }
    // A window the widget draws itself: it paints where the paint goes, and the windowless
    // children, drawn into the buffer, are laid over it. (Drawing the widget into the buffer
    // from inside its own paint would be a recursive paint, which Qt refuses.)
    basePaint(event);
    const QPoint offset = clientOffset();
    QRegion children;
    for (int i = 0; i < control->ControlCount(); ++i) {
        TControl* child = control->Controls(i);
        // Windowed children have widgets of their own, which Qt paints.
        if (dynamic_cast<TWinControl*>(child) == nullptr && child->Visible()) {
            children += QRect(child->Left() + offset.x(), child->Top() + offset.y(), child->Width(),
                              child->Height());
        }
    }
    const QRegion area = children & event->rect();
    if (area.isEmpty()) {
        return;
    }
    ensureSurface();
    if (buffer_.isNull()) {
        return;
    }
    // While set, pixelsChanged stays silent, so drawing the children does not request another
    // paint.
    paintClip_ = area.boundingRect();
    guarded([&] {
        control->PaintControls();
        return true;
    });
    paintClip_.reset();
    QPainter painter(self_);
    // The clip is the children's exact region, not its bounding box. Between two children far
    // apart the buffer does not hold what the widget drew, and copying it would cover that.
    painter.setClipRegion(area);
    painter.drawImage(area.boundingRect(), buffer_, area.boundingRect());
}

// Moves the pixels of area by (dx, dy) and invalidates what the move leaves bare. With an area 100
// high and dy = -10, a pending strip at 50 to 60 moves to 40 to 50, and rows 90 to 100 become
// invalid.
void ControlAdapter::scrollPixels(int dx, int dy, const QRect& area) {
    ensureSurface();
    if (buffer_.isNull()) {
        return;
    }
    const QRect clipped = area & self_->rect();
    // Source and target overlap, so the pixels are copied out before they are drawn back.
    const QImage copy = buffer_.copy(clipped);
    {
        QPainter painter(&buffer_);
        painter.setClipRect(clipped);
        painter.drawImage(clipped.topLeft() + QPoint(dx, dy), copy);
    }
    // Pending areas move with the pixels; what the move uncovered must be painted.
    QRegion moved = pending_.intersected(clipped).translated(dx, dy) & clipped;
    // The old pending parts inside the area are replaced by their moved ones; those outside it
    // stay as they were.
    pending_ = (pending_ - clipped) + moved;
    QRegion uncovered = QRegion(clipped) - QRegion(clipped.translated(dx, dy));
    invalidate(uncovered.boundingRect(), true);
    for (const QRect& r : uncovered) {
        pending_ += r;
        erase_ += r;
    }
    self_->update(clipped);
}

// Where the client area begins inside the widget. Mouse positions subtract it and the areas of
// windowless children add it.
QPoint ControlAdapter::clientOffset() const {
    if (control_ == nullptr) {
        return QPoint();
    }
    const TPoint offset = control_->widgetClientOffset();
    return QPoint(offset.X, offset.Y);
}

// While the flag is up, the resize events Qt delivers during the call are not reported to the
// control as changes from outside.
void ControlAdapter::setFixedSizeQuietly(const QSize& size) {
    settingGeometry_ = true;
    self_->setFixedSize(size);
    settingGeometry_ = false;
}

void ControlAdapter::setGeometryQuietly(const QRect& rect) {
    settingGeometry_ = true;
    self_->setGeometry(rect);
    settingGeometry_ = false;
}

// Keys.

Word virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    // Qt gives keypad keys the same codes as the main ones and tells them apart by this modifier:
    // Key_5 becomes VK_NUMPAD5 with it and '5' without.
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return static_cast<Word>(qtKey);
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return keypad ? static_cast<Word>(VK_NUMPAD0 + (qtKey - Qt::Key_0))
                      : static_cast<Word>(qtKey);
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        return static_cast<Word>(VK_F1 + (qtKey - Qt::Key_F1));
    }
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; here it is Tab again, and Shift is read from the
    // input state.
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Menu:
        return VK_APPS;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_Print:
        return VK_SNAPSHOT;
    case Qt::Key_CapsLock:
        return VK_CAPITAL;
    case Qt::Key_NumLock:
        return VK_NUMLOCK;
    case Qt::Key_ScrollLock:
        return VK_SCROLL;
    case Qt::Key_Help:
        return VK_HELP;
    // Qt names the character a key gives, Windows the key itself. Shifted characters are therefore
    // led back to their key on a US keyboard: '*' to '8' here, '!' to '1' and ':' to the key of
    // ';' below.
    case Qt::Key_Asterisk:
        return keypad ? Word{VK_MULTIPLY} : Word('8');
    case Qt::Key_Plus:
        return keypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Minus:
        return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Slash:
        return keypad ? VK_DIVIDE : VK_OEM_2;
    case Qt::Key_Period:
        return keypad ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    case Qt::Key_ParenLeft:
        return '9';
    case Qt::Key_ParenRight:
        return '0';
    case Qt::Key_Underscore:
        return VK_OEM_MINUS;
    case Qt::Key_Equal:
        return VK_OEM_PLUS;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return VK_OEM_1;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return VK_OEM_COMMA;
    case Qt::Key_Greater:
        return VK_OEM_PERIOD;
    case Qt::Key_Question:
        return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return VK_OEM_7;
    default:
        // 0 means no virtual key: keyPress then sends only the characters, and keyRelease leaves
        // the event to the widget.
        return 0;
    }
}

} // namespace vcl::detail

// Answers from the state recorded with the last input event. Only Shift, Ctrl, Alt and the three
// mouse buttons are known; any other key reads as up.
SmallInt GetKeyState(int VirtualKey) {
    using vcl::detail::inputButtons;
    using vcl::detail::inputModifiers;
    bool down = false;
    switch (VirtualKey) {
    case VK_SHIFT:
        down = inputModifiers & Qt::ShiftModifier;
        break;
    case VK_CONTROL:
        down = inputModifiers & Qt::ControlModifier;
        break;
    case VK_MENU:
        down = inputModifiers & Qt::AltModifier;
        break;
    case VK_LBUTTON:
        down = inputButtons & Qt::LeftButton;
        break;
    case VK_RBUTTON:
        down = inputButtons & Qt::RightButton;
        break;
    case VK_MBUTTON:
        down = inputButtons & Qt::MiddleButton;
        break;
    default:
        break;
    }
    // The high bit makes the SmallInt negative, so callers test for a value below 0.
    return down ? static_cast<SmallInt>(0x8000) : 0;
}

SmallInt GetAsyncKeyState(int VirtualKey) {
    return GetKeyState(VirtualKey);
}

// Alt comes from the message's own key data, Shift and Ctrl from the recorded input state, as the
// key data has no bits for them.
TShiftState KeyDataToShiftState(LongInt KeyData) {
    TShiftState shift;
    if (GetKeyState(VK_SHIFT) < 0) {
        shift.Include(ssShift);
    }
    if (GetKeyState(VK_CONTROL) < 0) {
        shift.Include(ssCtrl);
    }
    if (KeyData & AltMask) {
        shift.Include(ssAlt);
    }
    return shift;
}

// MK_LBUTTON | MK_SHIFT gives ssLeft and ssShift. Alt is not among the MK_ bits and is taken from
// the recorded input state.
TShiftState KeysToShiftState(Word Keys) {
    TShiftState shift;
    if (Keys & MK_SHIFT) {
        shift.Include(ssShift);
    }
    if (Keys & MK_CONTROL) {
        shift.Include(ssCtrl);
    }
    if (Keys & MK_LBUTTON) {
        shift.Include(ssLeft);
    }
    if (Keys & MK_RBUTTON) {
        shift.Include(ssRight);
    }
    if (Keys & MK_MBUTTON) {
        shift.Include(ssMiddle);
    }
    if (GetKeyState(VK_MENU) < 0) {
        shift.Include(ssAlt);
    }
    return shift;
}

namespace vcl::detail {

// False on Qt's platforms without a screen. Raising top-level windows, grabbing the mouse and
// asking for the real pointer are skipped there.
bool windowSystemStacksWindows() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void raiseWindow(QWidget* widget) {
    // Child widgets are stacked by Qt itself and can be raised on any platform; only top-level
    // windows depend on the window system.
    if (widget != nullptr && (!widget->isWindow() || windowSystemStacksWindows())) {
        widget->raise();
    }
}

// Moves the system's mouse grab from one control's widget to the other's. Inside the program
// mouseEvent already sends input to the capture control; the grab adds what happens outside its
// windows.
void setWindowCapture(TWinControl* From, TWinControl* To) {
    if (!windowSystemStacksWindows()) {
        return;
    }
    if (From != nullptr && From != To && From->widget() != nullptr &&
        QWidget::mouseGrabber() == From->widget()) {
        From->widget()->releaseMouse();
    }
    // A widget that is not visible is left without the grab, as Qt can grab the mouse only for
    // visible ones.
    if (To != nullptr && To->widget() != nullptr && To->widget()->isVisible() &&
        QWidget::mouseGrabber() != To->widget()) {
        To->widget()->grabMouse();
    }
}

} // namespace vcl::detail

// Queues the message and returns at once, so the sender never sees its Result. Handle must be null
// or point to a living widget, because the cast looks into the object; a widget without an adapter
// gives false.
bool PostMessage(HWND Handle, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
    auto* widget = reinterpret_cast<QWidget*>(Handle);
    if (widget == nullptr || vcl::detail::adapterOf(widget) == nullptr) {
        return false;
    }
    TMessage message;
    message.Msg = Msg;
    message.WParam = WParam;
    message.LParam = LParam;
    // Qt takes over the event and deletes it after delivery, so it must come from new. If the
    // widget is deleted first, its queued events are dropped.
    QCoreApplication::postEvent(widget, new vcl::detail::PostedMessageEvent(message));
    return true;
}
