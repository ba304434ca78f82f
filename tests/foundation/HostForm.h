#pragma once

#include "OwnedObject.h"
#include "vcl/graphics/Colors.h"
#include "vcl/widgets/Form.h"

/** A borderless form of 400 x 300 pixels at (0, 0), Verdana -12, that tests put controls on. */
struct HostForm {
    Owned<TForm> form{TForm::Create(nullptr, TCreateNew{})};

    HostForm() {
        form->SetBorderStyle(bsNone);
        form->SetBounds(0, 0, 400, 300);
        form->Font()->SetName("Verdana");
        form->Font()->SetHeight(-12);
    }
    /** A control of the form, made, parented and placed. */
    template <class T>
    T* add(int left, int top, int width, int height) {
        T* control = T::Create(form.get());
        control->SetParent(form.get());
        control->SetBounds(left, top, width, height);
        return control;
    }
};

/** The colour as pixels show it. */
inline TColor shownColor(TColor color) {
    return static_cast<TColor>(ColorToRGB(color));
}
