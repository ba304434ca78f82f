/*
 * Turns client coordinates and key codes into Qt events and sends them straight to a control's
 * widget, so a handler has run by the time the call returns. The public functions first call
 * HandleNeeded, themselves or through press and release, because the events need a widget to go
 * to. Mouse events pass through one helper that adds the client offset and works out the global
 * position.
 */
#include "WidgetInput.h"

#include "vcl/widgets/Screen.h"
#include "vcl/widgets/WinControl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace input {

namespace {

Qt::MouseButton qtButton(Button button) {
    switch (button) {
    case Button::Right:
        return Qt::RightButton;
    case Button::Middle:
        return Qt::MiddleButton;
    default:
        return Qt::LeftButton;
    }
}

TPoint fromQPoint(const QPoint& p) {
    return {p.x(), p.y()};
}

// Client coordinates start inside the widget: with an offset of (2, 20), client point (5, 5)
// becomes widget point (7, 25).
QPoint widgetPoint(TWinControl* control, int x, int y) {
    const TPoint offset = control->widgetClientOffset();
    return QPoint(x + offset.X, y + offset.Y);
}

// Qt tells the button that caused the event from the buttons held after it; a caller must pass
// both, with NoButton as the cause of a move.
void send(TWinControl* control, QEvent::Type type, int x, int y, Qt::MouseButton button,
          Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* widget = control->widget();
    const QPointF local = widgetPoint(control, x, y);
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

} // namespace

void press(TWinControl* control, int x, int y, Button button, bool shift) {
    control->HandleNeeded();
    send(control, QEvent::MouseButtonPress, x, y, qtButton(button), qtButton(button),
         shift ? Qt::ShiftModifier : Qt::NoModifier);
}

void release(TWinControl* control, int x, int y, Button button, bool shift) {
    control->HandleNeeded();
    // The held buttons are empty here because Qt reports the state after the release.
    send(control, QEvent::MouseButtonRelease, x, y, qtButton(button), Qt::NoButton,
         shift ? Qt::ShiftModifier : Qt::NoModifier);
}

// Follows the order in which Qt delivers a double click: press, release, double click in place of
// the second press, release. A control therefore also sees an ordinary click first.
void doubleClick(TWinControl* control, int x, int y, Button button) {
    press(control, x, y, button);
    release(control, x, y, button);
    send(control, QEvent::MouseButtonDblClick, x, y, qtButton(button), qtButton(button));
    release(control, x, y, button);
}

void move(TWinControl* control, int x, int y, bool leftDown) {
    control->HandleNeeded();
    send(control, QEvent::MouseMove, x, y, Qt::NoButton, leftDown ? Qt::LeftButton : Qt::NoButton);
}

void placeCursor(TWinControl* control, int x, int y) {
    control->HandleNeeded();
    // SetCursorPos takes screen coordinates, hence the mapping from client to widget to global.
    Mouse->SetCursorPos(fromQPoint(control->widget()->mapToGlobal(widgetPoint(control, x, y))));
}

void moveHolding(TWinControl* control, int x, int y, Button button) {
    control->HandleNeeded();
    send(control, QEvent::MouseMove, x, y, Qt::NoButton, qtButton(button));
}

void click(TWinControl* control, int x, int y, Button button) {
    press(control, x, y, button);
    release(control, x, y, button);
}

void key(TWinControl* control, int qtKey, const char* text, bool shift, bool ctrl, bool alt) {
    control->HandleNeeded();
    Qt::KeyboardModifiers modifiers;
    if (shift) {
        modifiers |= Qt::ShiftModifier;
    }
    if (ctrl) {
        modifiers |= Qt::ControlModifier;
    }
    if (alt) {
        modifiers |= Qt::AltModifier;
    }
    QKeyEvent down(QEvent::KeyPress, qtKey, modifiers, QString::fromUtf8(text));
    QApplication::sendEvent(control->widget(), &down);
    // Handling the press can take the widget away, as when a key closes a window, so it is fetched
    // again before the release. The control object itself must still exist.
    if (control->widget() != nullptr) {
        QKeyEvent up(QEvent::KeyRelease, qtKey, modifiers, QString::fromUtf8(text));
        QApplication::sendEvent(control->widget(), &up);
    }
}

void keyDown(TWinControl* control, int qtKey, const char* text, bool repeat) {
    control->HandleNeeded();
    QKeyEvent down(QEvent::KeyPress, qtKey, Qt::NoModifier, QString::fromUtf8(text), repeat);
    QApplication::sendEvent(control->widget(), &down);
}

void keyUp(TWinControl* control, int qtKey, const char* text) {
    control->HandleNeeded();
    QKeyEvent up(QEvent::KeyRelease, qtKey, Qt::NoModifier, QString::fromUtf8(text));
    QApplication::sendEvent(control->widget(), &up);
}

// The delta is Qt's angle delta in eighths of a degree: 120 is one notch of a common wheel, and a
// positive value turns away from the user.
void wheel(TWinControl* control, int delta) {
    control->HandleNeeded();
    QWidget* widget = control->widget();
    const QPointF local(2, 2);
    QWheelEvent event(local, widget->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

} // namespace input

void processEvents() {
    // Handling one event can post further ones, so a single pass is not enough; the number of
    // rounds is fixed at five.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}
