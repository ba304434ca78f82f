/*
 * Turns clicks of a Qt button into CN_COMMAND messages, which TButton answers by running Click.
 * The message passes through WndProc, which drops it while a mouse press is giving the button the
 * focus. Enter, Escape and accelerator keys arrive as dialog messages and call Click directly.
 * CMFocusChanged keeps active_ up to date from the focus and default_, and the look, the Enter key
 * and the dialog code all follow it.
 */
#include "vcl/widgets/Button.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/ControlAdapter.h"
#include "vcl/widgets/ControlCanvas.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/GuiText.h"
#include "vcl/widgets/VirtualKeys.h"

#include <QAbstractButton>
#include <QPushButton>

VCL_PUBLISH(TButtonControl, "StdCtrls") {}

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {
    controlStyle_ = {csSetCaption, csDoubleClicks};
}

void TButtonControl::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A click focuses the button first; that focusing is no keyboard choice.
        if (!ComponentState().Contains(csDesigning) && !Focused() && CanFocus()) {
            // While this is set, a CN_COMMAND raised by the focus change is swallowed below. It is
            // cleared on the exception path too, or the button would ignore its clicks from then
            // on.
            clicksDisabled_ = true;
            try {
                SetFocus();
            } catch (...) {
                clicksDisabled_ = false;
                throw;
            }
            clicksDisabled_ = false;
        }
        break;
    case CN_COMMAND:
        if (clicksDisabled_) {
            return;
        }
        break;
    default:
        break;
    }
    TWinControl::WndProc(Message);
}

void TButtonControl::CreateWnd() {
    TWinControl::CreateWnd();
    connectClicks();
}

void TButtonControl::connectClicks() {
    auto* button = qobject_cast<QAbstractButton*>(widget_);
    if (button == nullptr) {
        return;
    }
    // The Qt button is also the context object, so the connection ends with it; CreateWnd connects
    // again for a new widget. Perform is used instead of a direct Click so that WndProc can still
    // refuse the click.
    QObject::connect(button, &QAbstractButton::clicked, button, [this] {
        vcl::detail::runGuarded(this, [&] { Perform(CN_COMMAND, MAKEWPARAM(0, BN_CLICKED), 0); });
    });
}

VCL_PUBLISH(TButton, "StdCtrls") {
    VCL_PROPERTY(Cancel);
    VCL_PROPERTY(Default);
    c.property<&TButton::ModalResult, &TButton::SetModalResult>("ModalResult", &IdentToModalResult);
    VCL_MESSAGE(CN_COMMAND, CNCommand);
    VCL_MESSAGE(CM_DIALOGKEY, CMDialogKey);
    VCL_MESSAGE(CM_DIALOGCHAR, CMDialogChar);
    VCL_MESSAGE(CM_FOCUSCHANGED, CMFocusChanged);
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
    defaultBounds(0, 0, 75, 25);
    SetTabStop(true);
}

QWidget* TButton::CreateWidget(QWidget* ParentWidget) {
    auto* button = new vcl::detail::AdaptedWidget<QPushButton>(ParentWidget);
    // Qt would otherwise pick a default button in a dialog by itself; here active_ decides that.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::ClickFocus);
    // An owner-drawn face shows the pressed state, so it is painted again when that changes.
    QObject::connect(button, &QAbstractButton::pressed, button, [this] {
        if (ownerDrawn()) {
            Invalidate();
        }
    });
    QObject::connect(button, &QAbstractButton::released, button, [this] {
        if (ownerDrawn()) {
            Invalidate();
        }
    });
    return button;
}

void TButton::CreateWnd() {
    TButtonControl::CreateWnd();
    updateDefaultLook();
    if (ownerDrawn()) {
        // The measurements only inform the handler: nothing is read back from the structure
        // afterwards.
        TMeasureItemStruct measure;
        measure.CtlType = ODT_BUTTON;
        measure.itemWidth = Width();
        measure.itemHeight = Height();
        Perform(CN_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
    }
}

void TButton::SetOwnerDraw(bool Value) {
    if (Value != ownerDraw_) {
        ownerDraw_ = Value;
        // The style takes effect when the window is made, so an existing one is remade. Without a
        // window the flag is enough, as CreateParams reads it later.
        if (HandleAllocated()) {
            RecreateWnd();
        }
    }
}

void TButton::CreateParams(TCreateParams& Params) {
    TButtonControl::CreateParams(Params);
    // Owner drawing wins over the default style, since the button type is a single value and not a
    // set of flags.
    Params.Style |= ownerDraw_ ? BS_OWNERDRAW : default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::PaintWindow() {
    if (!ownerDrawn()) {
        return;
    }
    auto* button = qobject_cast<QAbstractButton*>(widget_);
    Cardinal state = 0;
    if (button != nullptr && button->isDown()) {
        state |= ODS_SELECTED;
    }
    if (Focused()) {
        state |= ODS_FOCUS;
    }
    if (!effectivelyEnabled()) {
        state |= ODS_DISABLED;
    }
    if (active_) {
        state |= ODS_DEFAULT;
    }
    vcl::detail::ControlDC dc(this);
    TDrawItemStruct item;
    item.CtlType = ODT_BUTTON;
    item.itemID = 0;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = Handle();
    item.hDC = &dc;
    item.rcItem = ClientRect();
    Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
}

// The look is taken from active_ and not from the argument, so callers set active_ before they
// call this.
void TButton::SetButtonStyle(bool ADefault) {
    (void)ADefault;
    updateDefaultLook();
    if (ownerDrawn()) {
        Invalidate();
    }
}

void TButton::textToWidget() {
    if (auto* button = qobject_cast<QPushButton*>(widget_)) {
        button->setText(vcl::qtText(Caption()));
    }
}

void TButton::SetDefault(bool Value) {
    if (Value == default_) {
        return;
    }
    default_ = Value;
    if (TCustomForm* form = GetParentForm(this)) {
        // No focus has moved: the form is told of its present active control again so that active_
        // is worked out by the rule in CMFocusChanged. Setting it here could mark this button
        // while another one has the focus.
        form->Perform(CM_FOCUSCHANGED, 0,
                      reinterpret_cast<LPARAM>(static_cast<TControl*>(form->ActiveControl())));
    } else {
        active_ = Value;
        SetButtonStyle(active_);
    }
}

void TButton::updateDefaultLook() {
    if (auto* button = qobject_cast<QPushButton*>(widget_)) {
        button->setDefault(active_);
    }
}

void TButton::Click() {
    if (TCustomForm* form = GetParentForm(this)) {
        // A button left at mrNone passes that on as well, replacing a result set earlier.
        form->SetModalResult(modalResult_);
    }
    TButtonControl::Click();
}

LRESULT TButton::dialogCode() const {
    return DLGC_BUTTON | (active_ ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

void TButton::CNCommand(TWMCommand& Message) {
    if (Message.NotifyCode == BN_CLICKED) {
        Click();
    }
}

void TButton::CMDialogKey(TWMKey& Message) {
    // A held Shift, Ctrl or Alt makes the shift state non-empty, so Shift+Enter does not click and
    // goes on to the inherited handler. A result of 1 reports the key as used.
    if (((Message.CharCode == VK_RETURN && active_) ||
         (Message.CharCode == VK_ESCAPE && cancel_)) &&
        KeyDataToShiftState(Message.KeyData).Empty() && CanFocus()) {
        Click();
        Message.Result = 1;
        return;
    }
    dispatchFrom(inherited::classRecord(), &Message);
}

void TButton::CMDialogChar(TWMKey& Message) {
    if (IsAccel(Message.CharCode, Caption()) && CanFocus()) {
        Click();
        Message.Result = 1;
        return;
    }
    dispatchFrom(inherited::classRecord(), &Message);
}

void TButton::CMFocusChanged(TCMFocusChanged& Message) {
    // With OK as the default, focusing a Cancel button makes Cancel active and OK inactive; moving
    // on to an edit field makes OK active again through default_. Descendants of TButton count as
    // buttons here.
    if (Message.Control != nullptr && is<TButton>(Message.Control)) {
        active_ = Message.Control == this;
    } else {
        active_ = default_;
    }
    SetButtonStyle(active_);
    dispatchFrom(inherited::classRecord(), &Message);
}
