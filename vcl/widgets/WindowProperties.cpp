/*
 * Keeps named integers on the Qt widget behind a window handle: each call finds the widget through
 * its control, builds the key from the name and reads or writes the dynamic property under it.
 */
#include "vcl/widgets/WindowProperties.h"

#include "vcl/core/StringRoutines.h"
#include "vcl/widgets/WinControl.h"

#include <QVariant>
#include <QWidget>

namespace {

// Values live as dynamic properties of the widget, so they go when the window goes.
QByteArray propertyKey(const String& name) {
    return QByteArray("questloom.windowprop.") + QByteArray::fromStdString(UpperCase(name));
}

QWidget* windowOf(HWND wnd) {
    TWinControl* control = FindControl(wnd);
    return control != nullptr ? control->widget() : nullptr;
}

} // namespace

bool SetProp(HWND Wnd, const String& Name, intptr_t Data) {
    QWidget* window = windowOf(Wnd);
    if (window == nullptr) {
        return false;
    }
    window->setProperty(propertyKey(Name).constData(), QVariant::fromValue<qint64>(Data));
    return true;
}

intptr_t GetProp(HWND Wnd, const String& Name) {
    QWidget* window = windowOf(Wnd);
    if (window == nullptr) {
        return 0;
    }
    // An unset property reads as an invalid QVariant, which converts to 0, so a stored 0 and a
    // missing value look the same.
    return static_cast<intptr_t>(window->property(propertyKey(Name).constData()).toLongLong());
}

intptr_t RemoveProp(HWND Wnd, const String& Name) {
    QWidget* window = windowOf(Wnd);
    if (window == nullptr) {
        return 0;
    }
    const QByteArray key = propertyKey(Name);
    const intptr_t value = static_cast<intptr_t>(window->property(key.constData()).toLongLong());
    // Setting an invalid QVariant removes a dynamic property, so the value must be read before
    // this.
    window->setProperty(key.constData(), QVariant());
    return value;
}
