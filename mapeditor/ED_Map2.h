#pragma once

#include "foundation/VekBase.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/ComboBox.h"

/**
 * One entry of a random-encounter list: the troop met. TroopID starts as the troop chosen
 * last in this run; after the dialog closes, on OK and Cancel alike, it is the row chosen.
 */
class TFormEDMapEncount : public TFormVekBase {
    VCL_CLASS(TFormEDMapEncount, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;

    TComboBox* ComboBox1 = nullptr;
    TButton* ButtonOk = nullptr;
    TButton* ButtonCancel = nullptr;

    Integer TroopID = 1;

    /** The troop chosen last, for the whole run. */
    static Integer LastTroopID;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);
};
