/*
 * Shows a modal choice of three vehicles and returns its number. ButtonOkClick stores the number
 * in the form before ChooseVehicleKind copies it out, and a double click takes the same path by
 * clicking the OK button.
 */
#include "mapeditor/MapShipPos.h"

#include "foundation/HelperUtilsForms.h"
#include "vcl/core/ClassBuilder.h"

#include <memory>

VCL_PUBLISH(TFormMapShipPos, "MapShipPos") {
    VCL_FIELD(RadioButton1);
    VCL_FIELD(RadioButton2);
    VCL_FIELD(RadioButton3);
    VCL_FIELD(ButtonOk);
    VCL_FIELD(ButtonCancel);
    VCL_METHOD(ButtonOkClick);
    VCL_METHOD(RadioButton1DblClick);
}

void TFormMapShipPos::ButtonOkClick(TObject* /*Sender*/) {
    if (RadioButton1->Checked()) {
        VehicleKind = 1;
    } else if (RadioButton2->Checked()) {
        VehicleKind = 2;
    } else if (RadioButton3->Checked()) {
        VehicleKind = 3;
    }
}

void TFormMapShipPos::RadioButton1DblClick(TObject* /*Sender*/) {
    ButtonOk->Click();
}

// Kind is written only after OK, so the caller's value survives a cancel.
bool ChooseVehicleKind(TComponent* Owner, Integer& Kind) {
    std::unique_ptr<TFormMapShipPos> form(TFormMapShipPos::Create(Owner));
    CenterFormOnOwner(form.get());
    if (form->ShowModal() != mrOk) {
        return false;
    }
    Kind = form->VehicleKind;
    return true;
}
