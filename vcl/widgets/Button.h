#pragma once

#include "vcl/widgets/OwnerDraw.h"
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
 *
 * An owner-drawn button (BS_OWNERDRAW in its window style: CreateParams, or the SetOwnerDraw
 * switch) draws nothing itself: to paint
 * its face it sends itself CN_DRAWITEM (ODT_BUTTON; the client rectangle; a device context;
 * ODS_SELECTED while pressed, ODS_FOCUS with the focus, ODS_DISABLED, ODS_DEFAULT while Enter
 * presses it), and when its window is made CN_MEASUREITEM with its size.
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
    bool paintsItself() const override { return ownerDrawn(); }

protected:
    /** The owner-draw switch: puts BS_OWNERDRAW into the window style (a descendant sets it
     *  in its constructor or adds the bit in CreateParams; a change remakes the window). */
    bool OwnerDraw() const { return ownerDraw_; }
    void SetOwnerDraw(bool Value);
    /** True when the window is (or would be) made with the BS_OWNERDRAW style. */
    bool ownerDrawn() const { return (windowParams().Style & BS_TYPEMASK) == BS_OWNERDRAW; }
    void CreateParams(TCreateParams& Params) override;
    /** Hears whether Enter presses this button now (the focus moved); repaints an owner-drawn
     *  button, whose ODS_DEFAULT follows it. */
    virtual void SetButtonStyle(bool ADefault);
    void PaintWindow() override;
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
    bool ownerDraw_ = false;
    TModalResult modalResult_ = mrNone;
};
