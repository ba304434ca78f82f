#pragma once

#include "vcl/widgets/Button.h"

/**
 * A radio button, exclusive among the radio buttons of its parent. OnClick fires when it
 * becomes checked, by a click, from code, or when the keyboard focuses it unchecked; never
 * when it is unchecked.
 */
class TRadioButton : public TButtonControl {
    VCL_CLASS(TRadioButton, TButtonControl)
public:
    explicit TRadioButton(TComponent* AOwner);

    bool Checked() const { return checked_; }
    void SetChecked(bool Value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value);
    LRESULT dialogCode() const override { return DLGC_BUTTON | DLGC_RADIOBUTTON; }

protected:
    QWidget* CreateWidget(QWidget* ParentWidget) override;
    void InitWidget() override;
    void textToWidget() override;
    void defaultWindowProc(TMessage& Message) override;
    void CNCommand(TWMCommand& Message);
    void CMDialogChar(TWMKey& Message);
    void WMSetFocus(TWMSetFocus& Message);

private:
    void checkedToWidget();

    bool checked_ = false;
    TAlignment alignment_ = taRightJustify;
};
