#pragma once

#include "foundation/HelperUtilsForms.h"
#include "vcl/widgets/Form.h"

/**
 * How the project dialogs are shown: made with Owner as owner, given their input by Prepare,
 * centred on Owner and shown modally; after mrOk Read takes their output. The dialog is
 * released whatever happens. Answers the modal result.
 */
template <class Dialog, class Prepare, class Read>
int RunProjectDialog(TCustomForm* Owner, Prepare&& PrepareDialog, Read&& ReadDialog) {
    Dialog* dialog = Dialog::Create(Owner);
    int result = mrNone;
    try {
        PrepareDialog(dialog);
        CenterFormOnOwner(dialog);
        result = dialog->ShowModal();
        if (result == mrOk) {
            ReadDialog(dialog);
        }
    } catch (...) {
        dialog->Release();
        throw;
    }
    dialog->Release();
    return result;
}
