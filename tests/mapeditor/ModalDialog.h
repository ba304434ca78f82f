#pragma once

#include "vcl/widgets/Form.h"
#include "vcl/widgets/Screen.h"

#include <QTimer>

#include <gtest/gtest.h>
#include <utility>

namespace mapeditor_test {

/**
 * Shows the form modally and, once its loop runs, does what a user does with it (which must
 * end with the form closed); answers the modal result.
 */
template <class Steps>
int runModal(TCustomForm* form, Steps&& steps) {
    QTimer::singleShot(0, [&steps] { steps(); });
    return form->ShowModal();
}

/** The shown form of class T (the newest when several are), or nil. */
template <class T>
T* shownForm() {
    T* found = nullptr;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        if (auto* form = dynamic_cast<T*>(Screen->Forms(i)); form != nullptr && form->Visible()) {
            found = form;
        }
    }
    return found;
}

/**
 * Runs Steps with the dialog of class T once it shows (scheduled before the code that opens
 * it runs); Steps must close it.
 */
template <class T, class Steps>
void whenShown(Steps steps) {
    QTimer::singleShot(0, [steps] {
        T* form = shownForm<T>();
        if (form == nullptr) {
            ADD_FAILURE() << "no dialog of the expected class shows";
            return;
        }
        steps(form);
    });
}

} // namespace mapeditor_test
