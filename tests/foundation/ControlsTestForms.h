#pragma once

// A dialog with the editor's own controls, built from its form resource.

#include "foundation/DashBox.h"
#include "foundation/DialEdits.h"
#include "foundation/VekBase.h"
#include "vcl/widgets/Button.h"

#include <string>
#include <vector>

class TFormControlsDialog : public TFormVekBase {
    VCL_CLASS(TFormControlsDialog, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;
    TDialEdit* EditCount = nullptr;
    TDialEdit* EditFlat = nullptr;
    TOverEdit* EditName = nullptr;
    TDashBox* DashPicture = nullptr;
    TButton* ButtonOk = nullptr;
    TButton* ButtonCancel = nullptr;
    /** What the handlers saw: "change <text>" and "pick". */
    std::vector<std::string> log;

    void EditCountChange(TObject* Sender);
    void DashPictureClick(TObject* Sender);
};
