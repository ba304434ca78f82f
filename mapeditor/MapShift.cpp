#include "mapeditor/MapShift.h"

#include "vcl/core/ClassBuilder.h"

VCL_PUBLISH(TFormMapShift, "MapShift") {
    VCL_FIELD(RadioButton1);
    VCL_FIELD(RadioButton2);
    VCL_FIELD(RadioButton3);
    VCL_FIELD(RadioButton4);
    VCL_FIELD(DialEdit1);
    VCL_FIELD(ButtonOk);
    VCL_FIELD(ButtonCancel);
    VCL_METHOD(FormShow);
    VCL_METHOD(RadioButtonVerticalClick);
    VCL_METHOD(RadioButtonHorizontalClick);
    VCL_METHOD(ButtonOkClick);
}

Integer TFormMapShift::LastDirection = 0;
Integer TFormMapShift::LastDistance = 1;

void TFormMapShift::FormShow(TObject* /*Sender*/) {
    DialEdit1->SetMaxValue(MapHeight);
    switch (LastDirection) {
    case 8:
        RadioButton1->SetChecked(true);
        break;
    case 4:
        RadioButton2->SetChecked(true);
        break;
    case 6:
        RadioButton3->SetChecked(true);
        break;
    case 2:
        RadioButton4->SetChecked(true);
        break;
    default:
        break;
    }
    DialEdit1->SetValue(LastDistance);
}

void TFormMapShift::RadioButtonVerticalClick(TObject* /*Sender*/) {
    DialEdit1->SetMaxValue(MapHeight);
}

void TFormMapShift::RadioButtonHorizontalClick(TObject* /*Sender*/) {
    DialEdit1->SetMaxValue(MapWidth);
}

void TFormMapShift::ButtonOkClick(TObject* /*Sender*/) {
    const Integer distance = DialEdit1->Value();
    ShiftX = 0;
    ShiftY = 0;
    if (RadioButton1->Checked()) {
        ShiftY = -distance;
        LastDirection = 8;
    } else if (RadioButton2->Checked()) {
        ShiftX = -distance;
        LastDirection = 4;
    } else if (RadioButton3->Checked()) {
        ShiftX = distance;
        LastDirection = 6;
    } else if (RadioButton4->Checked()) {
        ShiftY = distance;
        LastDirection = 2;
    }
    LastDistance = distance;
}
