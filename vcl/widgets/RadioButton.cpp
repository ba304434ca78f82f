/*
 * Keeps a radio button's state in checked_ and uses the toolkit's button to show it. Click
 * notifications, the accelerator key and keyboard focus all end in SetChecked, which updates the
 * tab stop and the widget, unchecks the siblings and then fires the click. The toolkit's own
 * toggling and exclusivity are switched off, so SetChecked alone decides the state.
 */
#include "vcl/widgets/RadioButton.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/ControlAdapter.h"
#include "vcl/widgets/GuiText.h"
#include "vcl/widgets/VirtualKeys.h"

#include <QRadioButton>
#include <QSignalBlocker>

namespace {

class RadioButtonWidget : public vcl::detail::AdaptedWidget<QRadioButton> {
public:
    using AdaptedWidget::AdaptedWidget;

protected:
    // Qt calls this on a click to change the state; left empty, the widget waits for SetChecked.
    void nextCheckState() override {}
};

} // namespace

VCL_PUBLISH(TRadioButton, "StdCtrls") {
    VCL_PROPERTY(Alignment);
    VCL_PROPERTY(Checked);
    VCL_MESSAGE(CN_COMMAND, CNCommand);
    VCL_MESSAGE(CM_DIALOGCHAR, CMDialogChar);
    VCL_MESSAGE(WM_SETFOCUS, WMSetFocus);
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
    defaultBounds(0, 0, 113, 17);
}

QWidget* TRadioButton::CreateWidget(QWidget* ParentWidget) {
    auto* button = new RadioButtonWidget(ParentWidget);
    // Otherwise Qt would uncheck sibling widgets by itself, and their controls' checked_ would no
    // longer match.
    button->setAutoExclusive(false);
    button->setFocusPolicy(Qt::ClickFocus);
    return button;
}

void TRadioButton::InitWidget() {
    TButtonControl::InitWidget();
    checkedToWidget();
    // Right-to-left layout puts the indicator to the right of the text, which is what
    // taLeftJustify asks for.
    widget_->setLayoutDirection(alignment_ == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

void TRadioButton::textToWidget() {
    if (auto* button = qobject_cast<QRadioButton*>(widget_)) {
        button->setText(vcl::qtText(Caption()));
    }
}

void TRadioButton::checkedToWidget() {
    if (auto* button = qobject_cast<QRadioButton*>(widget_)) {
        // Without the blocker, setChecked would emit toggled for a change that came from the
        // control itself.
        const QSignalBlocker quiet(button);
        button->setChecked(checked_);
    }
}

void TRadioButton::SetAlignment(TAlignment Value) {
    alignment_ = Value;
    if (widget_ != nullptr) {
        widget_->setLayoutDirection(Value == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
    }
}

void TRadioButton::SetChecked(bool Value) {
    // A button that is already checked does not click again, and a sibling that is already off
    // does nothing.
    if (Value == checked_) {
        return;
    }
    checked_ = Value;
    // The tab stop follows the check, so an unchecked button gives its own up.
    SetTabStop(Value);
    checkedToWidget();
    if (Value) {
        // Its siblings go off quietly; only the newly checked one clicks.
        if (Parent() != nullptr) {
            for (int i = 0; i < Parent()->ControlCount(); ++i) {
                auto* sibling = dynamic_cast<TRadioButton*>(Parent()->Controls(i));
                if (sibling != nullptr && sibling != this) {
                    sibling->SetChecked(false);
                }
            }
        }
        // The click comes last, when the siblings are already off, so its handler sees the
        // finished group. With clicks disabled the state still changes, silently.
        if (!ClicksDisabled()) {
            Click();
        }
    }
}

void TRadioButton::CNCommand(TWMCommand& Message) {
    switch (Message.NotifyCode) {
    case BN_CLICKED:
        SetChecked(true);
        break;
    case BN_DOUBLECLICKED:
        DblClick();
        break;
    default:
        break;
    }
}

void TRadioButton::defaultWindowProc(TMessage& Message) {
    TButtonControl::defaultWindowProc(Message);
    if (Message.Msg == WM_LBUTTONDBLCLK) {
        Perform(CN_COMMAND, MAKEWPARAM(0, BN_DOUBLECLICKED), 0);
    }
}

void TRadioButton::CMDialogChar(TWMKey& Message) {
    if (IsAccel(Message.CharCode, Caption()) && CanFocus()) {
        SetFocus();
        // SetFocus may not succeed, so the button is checked only if the focus arrived. If
        // WMSetFocus has already checked it, SetChecked returns early and there is no second
        // click.
        if (Focused()) {
            SetChecked(true);
        }
        // The key counts as handled even when the focus did not arrive.
        Message.Result = 1;
        return;
    }
    dispatchFrom(inherited::classRecord(), &Message);
}

void TRadioButton::WMSetFocus(TWMSetFocus& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    // The system checks a radio button that the keyboard focuses.
    if (!checked_ && !ClicksDisabled() && GetKeyState(VK_LBUTTON) >= 0) {
        // GetKeyState is negative while a key is down, so this runs only with the left mouse
        // button up; a focus brought by a mouse press leaves the checking to the click.
        Perform(CN_COMMAND, MAKEWPARAM(0, BN_CLICKED), 0);
    }
}
