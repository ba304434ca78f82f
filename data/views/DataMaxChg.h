#pragma once

#include "foundation/VekBase.h"

class TButton;
class TDialEdit;
class TGroupBox;

/**
 * The dialog that changes a table's maximum: one number from 1 to 9999. The caller sets
 * Value to the present count and reads it back after mrOk. A number below the count asks
 * first whether the entries above it may go; No keeps the dialog open and changes nothing.
 */
class TFormDataMaxChange : public TFormVekBase {
    VCL_CLASS(TFormDataMaxChange, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;

    TGroupBox* GroupBox1 = nullptr;
    TDialEdit* DialEdit1 = nullptr;
    TButton* ButtonOk = nullptr;
    TButton* ButtonCancel = nullptr;

    /** The count when shown; after mrOk the number chosen. */
    Integer Value() const { return value_; }
    /** Shows the number in the field too. */
    void SetValue(Integer Value);

    void ButtonOkClick(TObject* Sender);

private:
    Integer value_ = 1;
};
