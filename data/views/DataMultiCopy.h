#pragma once

#include "foundation/VekBase.h"

class TButton;
class TDialEdit;
class TGroupBox;

/**
 * The dialog that chooses how many entries, from the current one on, go to the clipboard:
 * one number from 1 to the maximum the caller sets (DialEdit1's MaxValue), read back after
 * mrOk.
 */
class TFormDataMultiCopy : public TFormVekBase {
    VCL_CLASS(TFormDataMultiCopy, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;

    TGroupBox* GroupBox1 = nullptr;
    TDialEdit* DialEdit1 = nullptr;
    TButton* ButtonOk = nullptr;
    TButton* ButtonCancel = nullptr;
};
