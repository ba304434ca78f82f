#include "TestForms.h"

#include "vcl/core/ClassBuilder.h"

VCL_PUBLISH(TProbeControl, "TestControls") {}
VCL_PUBLISH(TProbeGraphic, "TestControls") {}

namespace {

std::string buttonName(TMouseButton button) {
    return button == mbLeft ? "left" : button == mbRight ? "right" : "middle";
}

void note(EventLog* log, const std::string& entry) {
    if (log != nullptr) {
        log->push_back(entry);
    }
}

} // namespace

TProbeControl::TProbeControl(TComponent* AOwner) : TCustomControl(AOwner) {
    defaultBounds(0, 0, 40, 20);
    SetTabStop(true);
}

void TProbeControl::Paint() {
    ++paints;
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
}

void TProbeControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    note(log, Name() + " down " + buttonName(Button) + (Shift.Contains(ssDouble) ? " double" : "") +
                  " " + std::to_string(X) + "," + std::to_string(Y));
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TProbeControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    note(log, Name() + " up " + buttonName(Button));
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TProbeControl::Click() {
    note(log, Name() + " click");
    TCustomControl::Click();
}

void TProbeControl::DblClick() {
    note(log, Name() + " dblclick");
    TCustomControl::DblClick();
}

TProbeGraphic::TProbeGraphic(TComponent* AOwner) : TGraphicControl(AOwner) {
    defaultBounds(0, 0, 30, 30);
}

void TProbeGraphic::Paint() {
    ++paints;
    Canvas()->Brush()->SetColor(clRed);
    Canvas()->FillRect(ClientRect());
}

void TProbeGraphic::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    note(log, Name() + " down " + buttonName(Button) + (Shift.Contains(ssDouble) ? " double" : "") +
                  " " + std::to_string(X) + "," + std::to_string(Y));
    TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TProbeGraphic::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    note(log, Name() + " up " + buttonName(Button));
    TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TProbeGraphic::Click() {
    note(log, Name() + " click");
    TGraphicControl::Click();
}

void TProbeGraphic::DblClick() {
    note(log, Name() + " dblclick");
    TGraphicControl::DblClick();
}

VCL_PUBLISH(TFormSampleBase, "TestForms") {
    VCL_FIELD(ActionList0);
    VCL_FIELD(ActionF1);
    VCL_METHOD(FormCreate);
    VCL_METHOD(ActionF1Execute);
}

void TFormSampleBase::FormCreate(TObject*) {
    log.push_back("create " + Name());
}

void TFormSampleBase::ActionF1Execute(TObject*) {
    log.push_back("F1");
}

VCL_PUBLISH(TFormSample, "TestForms") {
    VCL_FIELD(Probe1);
    VCL_FIELD(Panel1);
    VCL_FIELD(Inner);
    VCL_FIELD(PopupMenu1);
    VCL_FIELD(Menu_Copy);
    VCL_METHOD(Probe1Click);
    VCL_METHOD(MenuCopyClick);
}

void TFormSample::Probe1Click(TObject*) {
    log.push_back("Probe1Click");
}

void TFormSample::MenuCopyClick(TObject*) {
    log.push_back("MenuCopyClick");
}

#include "vcl/widgets/Application.h"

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

QPoint widgetPoint(TWinControl* control, int x, int y) {
    const TPoint offset = control->widgetClientOffset();
    return QPoint(x + offset.X, y + offset.Y);
}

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

void release(TWinControl* control, int x, int y, Button button) {
    control->HandleNeeded();
    send(control, QEvent::MouseButtonRelease, x, y, qtButton(button), Qt::NoButton);
}

void doubleClick(TWinControl* control, int x, int y) {
    press(control, x, y);
    release(control, x, y);
    send(control, QEvent::MouseButtonDblClick, x, y, Qt::LeftButton, Qt::LeftButton);
    release(control, x, y);
}

void move(TWinControl* control, int x, int y, bool leftDown) {
    control->HandleNeeded();
    send(control, QEvent::MouseMove, x, y, Qt::NoButton, leftDown ? Qt::LeftButton : Qt::NoButton);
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
    if (control->widget() != nullptr) {
        QKeyEvent up(QEvent::KeyRelease, qtKey, modifiers, QString::fromUtf8(text));
        QApplication::sendEvent(control->widget(), &up);
    }
}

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
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}
