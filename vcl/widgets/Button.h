#pragma once

#include "vcl/widgets/WinControl.h"

/**
 * The base of the button controls: a click on a button that does not have the focus takes
 * the focus first without counting as a keyboard choice (radio buttons check themselves when
 * the keyboard focuses them).
 */
class TButtonControl : public TWinControl {
    VCL_CLASS(TButtonControl, TWinControl)
public:
    explicit TButtonControl(TComponent* AOwner);
    bool paintsItself() const override { return false; }

protected:
    bool ClicksDisabled() const { return clicksDisabled_; }
    void SetClicksDisabled(bool Value) { clicksDisabled_ = Value; }
    void WndProc(TMessage& Message) override;
    void CreateWnd() override;
    /** Connects the Qt button's clicked signal to CN_COMMAND BN_CLICKED. */
    void connectClicks();

private:
    bool clicksDisabled_ = false;
};

/**
 * A push button. Its ModalResult is given to its form before OnClick runs, so a modal form
 * closes after the click unless the handler clears the result. The Default button answers
 * Enter while no other button has the focus, the Cancel button Escape, and the button whose
 * caption marks the pressed key with '&' answers that key.
 */
class TButton : public TButtonControl {
    VCL_CLASS(TButton, TButtonControl)
public:
    explicit TButton(TComponent* AOwner);

    bool Default() const { return default_; }
    void SetDefault(bool Value);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool Value) { cancel_ = Value; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult Value) { modalResult_ = Value; }

    void Click() override;
    LRESULT dialogCode() const override;
    /** True while Enter presses this button (it has the focus, or it is the default and no
     *  other button has it). */
    bool active() const { return active_; }

protected:
    QWidget* CreateWidget(QWidget* ParentWidget) override;
    void CreateWnd() override;
    void textToWidget() override;
    void CNCommand(TWMCommand& Message);
    void CMDialogKey(TWMKey& Message);
    void CMDialogChar(TWMKey& Message);
    void CMFocusChanged(TCMFocusChanged& Message);

private:
    void updateDefaultLook();

    bool default_ = false;
    bool cancel_ = false;
    bool active_ = false;
    TModalResult modalResult_ = mrNone;
};
