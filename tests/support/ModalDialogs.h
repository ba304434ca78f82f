#pragma once

// Modal dialogs in headless GUI tests: finding the dialog a routine shows, and acting on it
// once its modal loop runs.

#include "vcl/widgets/Form.h"
#include "vcl/widgets/Screen.h"

#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

/** The open dialog of that class; nil when none is open. */
template <class Dialog>
Dialog* openDialog() {
    for (int i = 0; i < Screen->CustomFormCount(); ++i) {
        if (auto* dialog = dynamic_cast<Dialog*>(Screen->CustomForms(i))) {
            return dialog;
        }
    }
    return nullptr;
}

/** Runs Act on the dialog once a routine has shown it modally (also inside another modal
 *  dialog). */
template <class Dialog>
void whenShown(std::function<void(Dialog*)> Act) {
    QTimer::singleShot(0, [Act] {
        Dialog* dialog = openDialog<Dialog>();
        ASSERT_NE(dialog, nullptr);
        Act(dialog);
    });
}
