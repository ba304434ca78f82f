#pragma once

#include "foundation/VekBase.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/RadioButton.h"

/**
 * Asks which vehicle starts at the cell the map-event manager was asked about. After OK,
 * VehicleKind is the start-position kind of the map tree: 1 small ship, 2 big ship,
 * 3 airship. A double click on a vehicle is OK.
 */
class TFormMapShipPos : public TFormVekBase {
    VCL_CLASS(TFormMapShipPos, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;

    TRadioButton* RadioButton1 = nullptr;
    TRadioButton* RadioButton2 = nullptr;
    TRadioButton* RadioButton3 = nullptr;
    TButton* ButtonOk = nullptr;
    TButton* ButtonCancel = nullptr;

    Integer VehicleKind = 0;

    void ButtonOkClick(TObject* Sender);
    void RadioButton1DblClick(TObject* Sender);
};

/**
 * Shows the vehicle chooser (owned by Owner and centred on it); true with the chosen kind
 * after OK, false after Cancel.
 */
bool ChooseVehicleKind(TComponent* Owner, Integer& Kind);
