/*
 * Keeps a check box's state in the control and mirrors it into a Qt check box that cannot change
 * its own state. A click arriving as CN_COMMAND, or the access key, goes through Toggle to
 * SetState, which stores the value, updates the widget and then calls Click. InitWidget copies
 * state and alignment into a new widget, so both can be set before one exists.
 */
#include "vcl/widgets/CheckBox.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/ControlAdapter.h"
#include "vcl/widgets/GuiText.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace {

// The control decides the state a click gives; Qt only shows it.
class CheckBoxWidget : public vcl::detail::AdaptedWidget<QCheckBox> {
public:
    using AdaptedWidget::AdaptedWidget;

protected:
    // QCheckBox calls this on a click to advance its own state. Left empty, the click changes
    // nothing until Toggle does; otherwise the state would advance twice.
    void nextCheckState() override {}
};

} // namespace

VCL_PUBLISH(TCustomCheckBox, "StdCtrls") {}

VCL_PUBLISH(TCheckBox, "StdCtrls") {
    VCL_PROPERTY(Alignment);
    VCL_PROPERTY(AllowGrayed);
    VCL_PROPERTY(Checked);
    VCL_PROPERTY(State);
    VCL_MESSAGE(CN_COMMAND, CNCommand);
    VCL_MESSAGE(CM_DIALOGCHAR, CMDialogChar);
}

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
    defaultBounds(0, 0, 97, 17);
    SetTabStop(true);
}

QWidget* TCustomCheckBox::CreateWidget(QWidget* ParentWidget) {
    auto* box = new CheckBoxWidget(ParentWidget);
    box->setTristate(true);
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

void TCustomCheckBox::InitWidget() {
    TButtonControl::InitWidget();
    stateToWidget();
    // Right-to-left layout puts the box to the right of its text, which is how taLeftJustify
    // looks.
    widget_->setLayoutDirection(alignment_ == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void TCustomCheckBox::textToWidget() {
    if (auto* box = qobject_cast<QCheckBox*>(widget_)) {
        box->setText(vcl::qtText(Caption()));
    }
}

void TCustomCheckBox::stateToWidget() {
    if (auto* box = qobject_cast<QCheckBox*>(widget_)) {
        // setCheckState would otherwise emit Qt's state signals for a change the control itself
        // made.
        const QSignalBlocker quiet(box);
        box->setCheckState(state_ == cbChecked  ? Qt::Checked
                           : state_ == cbGrayed ? Qt::PartiallyChecked
                                                : Qt::Unchecked);
    }
}

void TCustomCheckBox::SetState(TCheckBoxState Value) {
    // Setting the present state again must not raise another Click.
    if (Value == state_) {
        return;
    }
    state_ = Value;
    // The widget is updated before Click, so a handler already finds the new state on both sides.
    stateToWidget();
    if (!ClicksDisabled()) {
        Click();
    }
}

void TCustomCheckBox::SetAlignment(TAlignment Value) {
    alignment_ = Value;
    if (widget_ != nullptr) {
        widget_->setLayoutDirection(Value == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
    }
}

void TCustomCheckBox::Toggle() {
    // With AllowGrayed the cycle is unchecked, grayed, checked, unchecked; without it, unchecked
    // and checked alternate. A grayed state set from code still moves on to checked.
    switch (state_) {
    case cbUnchecked:
        SetState(allowGrayed_ ? cbGrayed : cbChecked);
        break;
    case cbChecked:
        SetState(cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbChecked);
        break;
    }
}

void TCustomCheckBox::CNCommand(TWMCommand& Message) {
    if (Message.NotifyCode == BN_CLICKED) {
        Toggle();
    }
}

void TCustomCheckBox::CMDialogChar(TWMKey& Message) {
    if (IsAccel(Message.CharCode, Caption()) && CanFocus()) {
        SetFocus();
        // Moving the focus can run other code, so the toggle waits until the focus has really
        // arrived. The key counts as handled either way.
        if (Focused()) {
            Toggle();
        }
        Message.Result = 1;
        return;
    }
    dispatchFrom(inherited::classRecord(), &Message);
}
