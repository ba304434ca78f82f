/*
 * Publishes the test dialogs' components and click handler under their exact names, by which a
 * form resource is tied to the members of its class.
 */
#include "VekBaseTestForms.h"

#include "vcl/core/ClassBuilder.h"

VCL_PUBLISH(TFormHelpDialog, "VekBaseTest") {
    VCL_FIELD(ButtonOk);
    VCL_FIELD(ButtonHelp);
    VCL_METHOD(ButtonHelpClick);
}

void TFormHelpDialog::ButtonHelpClick(TObject* /*Sender*/) {
    ++helpClicks;
}

VCL_PUBLISH(TFormPlainDialog, "VekBaseTest") {}

VCL_PUBLISH(TFormOddHelpDialog, "VekBaseTest") {
    VCL_FIELD(buttonhelp);
}

VCL_PUBLISH(TFormMenuDialog, "VekBaseTest") {
    VCL_FIELD(PanelLeft);
    VCL_FIELD(PanelRight);
    VCL_FIELD(PopupMenu1);
    VCL_FIELD(Menu_Copy);
}
