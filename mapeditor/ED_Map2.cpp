/*
 * Fills a combo box with the troop names when the form is created and maps its zero-based row to a
 * one-based troop ID and back; the static LastTroopID carries the choice from one dialog to the
 * next.
 */
#include "mapeditor/ED_Map2.h"

#include "data/LD_MonGroup.h"
#include "vcl/core/ClassBuilder.h"

VCL_PUBLISH(TFormEDMapEncount, "ED_Map2") {
    VCL_FIELD(ComboBox1);
    VCL_FIELD(ButtonOk);
    VCL_FIELD(ButtonCancel);
    VCL_METHOD(FormCreate);
    VCL_METHOD(FormShow);
    VCL_METHOD(FormHide);
}

Integer TFormEDMapEncount::LastTroopID = 1;

void TFormEDMapEncount::FormCreate(TObject* /*Sender*/) {
    ComboBox1->Items()->Clear();
    if (VekMonGroup != nullptr) {
        for (Integer i = 0; i < VekMonGroup->Count(); ++i) {
            ComboBox1->Items()->Add(VekMonGroup->GetItem(i)->Name);
        }
    }
    TroopID = LastTroopID;
}

void TFormEDMapEncount::FormShow(TObject* /*Sender*/) {
    // A troop past the end of the list, say 12 of 10, falls back to 1.
    if (TroopID > ComboBox1->Items()->Count()) {
        TroopID = 1;
    }
    ComboBox1->SetItemIndex(TroopID - 1);
}

void TFormEDMapEncount::FormHide(TObject* /*Sender*/) {
    TroopID = ComboBox1->ItemIndex() + 1;
    LastTroopID = TroopID;
}
