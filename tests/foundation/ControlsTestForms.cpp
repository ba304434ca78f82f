#include "ControlsTestForms.h"

#include "vcl/core/ClassBuilder.h"

VCL_PUBLISH(TFormControlsDialog, "ControlsTest") {
    VCL_FIELD(EditCount);
    VCL_FIELD(EditFlat);
    VCL_FIELD(EditName);
    VCL_FIELD(DashPicture);
    VCL_FIELD(ButtonOk);
    VCL_FIELD(ButtonCancel);
    VCL_METHOD(EditCountChange);
    VCL_METHOD(DashPictureClick);
}

void TFormControlsDialog::EditCountChange(TObject* /*Sender*/) {
    log.push_back("change " + EditCount->Text());
}

void TFormControlsDialog::DashPictureClick(TObject* /*Sender*/) {
    log.push_back("pick");
}
