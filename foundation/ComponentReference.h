#pragma once

#include "vcl/core/Component.h"

/**
 * Points Field at Value and keeps Holder told when the component it points at goes (a free
 * notification, which Holder's Notification answers by clearing Field). False when Field
 * pointed there already.
 */
template <class T>
bool ReferTo(TComponent* Holder, T*& Field, T* Value) {
    if (Value == Field) {
        return false;
    }
    if (Field != nullptr) {
        Field->RemoveFreeNotification(Holder);
    }
    Field = Value;
    if (Field != nullptr) {
        Field->FreeNotification(Holder);
    }
    return true;
}
