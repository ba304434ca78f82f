/*
 * Asks for a shift and applies it to the open map and to the start positions that lie on it. The
 * dialog turns the checked direction and the distance into signed offsets, with up and left
 * negative, and keeps both choices in statics. ShiftMap fills in the map size before showing the
 * form, because FormShow and the direction handlers take the largest distance from it.
 */
#include "mapeditor/MapShift.h"

#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "foundation/HelperUtilsForms.h"
#include "vcl/core/ClassBuilder.h"

#include <memory>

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

// At most one offset becomes nonzero, as a single direction is taken. With no button checked both
// stay 0 and LastDirection keeps its value.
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

bool ShiftMap(TComponent* Owner, TVekMapTree& Tree, TVekMap& Map) {
    std::unique_ptr<TFormMapShift> form(TFormMapShift::Create(Owner));
    CenterFormOnOwner(form.get());
    form->MapWidth = Map.Width;
    form->MapHeight = Map.Height;
    if (form->ShowModal() != mrOk) {
        return false;
    }
    const Integer dx = form->ShiftX;
    const Integer dy = form->ShiftY;
    Map.Shift(dx, dy);
    TVekMapStartPosition& starts = Tree.StartPositions;
    for (Integer kind = 0; kind <= 3; ++kind) {
        if (starts.GetMapID(kind) == Map.ID && Map.Width > 0 && Map.Height > 0) {
            // Adding the width keeps the sum from going negative before the remainder: on a map 20
            // wide, x 3 shifted by -5 gives (3 - 5 + 20) % 20 = 18. The size test above prevents a
            // division by zero.
            starts.SetX(kind, (starts.GetX(kind) + dx + Map.Width) % Map.Width);
            starts.SetY(kind, (starts.GetY(kind) + dy + Map.Height) % Map.Height);
        }
    }
    return true;
}
