/*
 * Keeps the count the dialog was opened with apart from the number being edited, so that OK can
 * tell a reduction and ask before accepting it.
 */
#include "data/views/DataMaxChg.h"

#include "foundation/DialEdits.h"
#include "foundation/HelperUtilsForms.h"
#include "platform/widgets/MessageBox.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/GroupBox.h"

VCL_PUBLISH(TFormDataMaxChange, "DataMaxChg") {
    VCL_FIELD(GroupBox1);
    VCL_FIELD(DialEdit1);
    VCL_FIELD(ButtonOk);
    VCL_FIELD(ButtonCancel);
    VCL_METHOD(ButtonOkClick);
}

void TFormDataMaxChange::SetValue(Integer Value) {
    value_ = Value;
    DialEdit1->SetValue(Value);
}

void TFormDataMaxChange::ButtonOkClick(TObject* /*Sender*/) {
    const Integer chosen = DialEdit1->Value();
    // From a count of 20, entering 20 or more closes at once; 15 asks first, and any answer but
    // Yes returns with value_ still 20.
    if (chosen < value_ && ShowMessageBox(ansiFromUtf8("资料将会被删除。\r你确定吗？"),
                                          platform::MB_YESNO | platform::MB_ICONEXCLAMATION,
                                          Handle()) != platform::IDYES) {
        return;
    }
    value_ = chosen;
    SetModalResult(mrOk);
}
