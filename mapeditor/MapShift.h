#pragma once

#include "foundation/DialEdits.h"
#include "foundation/VekBase.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/RadioButton.h"

class TVekMap;
class TVekMapTree;

/**
 * Asks in which direction and by how many cells a whole map is shifted. The caller sets
 * MapWidth and MapHeight and reads ShiftX and ShiftY after OK. The direction and distance
 * chosen last are offered again for the rest of the run.
 */
class TFormMapShift : public TFormVekBase {
    VCL_CLASS(TFormMapShift, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;

    TRadioButton* RadioButton1 = nullptr; // up
    TRadioButton* RadioButton2 = nullptr; // left
    TRadioButton* RadioButton3 = nullptr; // right
    TRadioButton* RadioButton4 = nullptr; // down
    TDialEdit* DialEdit1 = nullptr;
    TButton* ButtonOk = nullptr;
    TButton* ButtonCancel = nullptr;

    Integer MapWidth = 0;
    Integer MapHeight = 0;
    Integer ShiftX = 0;
    Integer ShiftY = 0;

    /** The direction of the last OK as a keypad digit (8 up, 4 left, 6 right, 2 down); 0 none. */
    static Integer LastDirection;
    static Integer LastDistance;

    void FormShow(TObject* Sender);
    void RadioButtonVerticalClick(TObject* Sender);
    void RadioButtonHorizontalClick(TObject* Sender);
    void ButtonOkClick(TObject* Sender);
};

/**
 * The map tree panel's shift of the open map Map: the dialog (owned by Owner, centred on it);
 * on OK the layers and events move by the offsets, wrapping around the edges, and so does
 * every start position on this map. Answers whether OK was chosen; the caller saves the
 * working copy, marks the item modified and reports the selection.
 */
bool ShiftMap(TComponent* Owner, TVekMapTree& Tree, TVekMap& Map);
