/*
 * Ties the two dialogs to their form resources and records what their events report. The published
 * lists bind the fields and handlers by name while a form is read; later each handler appends one
 * line to the form's log, which the tests compare.
 */
#include "ControlsTestForms.h"

#include "vcl/core/ClassBuilder.h"

// The names have to match those in the resource letter for letter, and a field or handler added to
// the class needs an entry here to be bound.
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
    // Takes the text and not the value, so a test can see whether the two agree when the event
    // fires.
    log.push_back("change " + EditCount->Text());
}

void TFormControlsDialog::DashPictureClick(TObject* /*Sender*/) {
    log.push_back("pick");
}

VCL_PUBLISH(TFormListsDialog, "ControlsTest") {
    VCL_FIELD(ListScript);
    VCL_FIELD(ButtonsCommands);
    VCL_FIELD(SliderVolume);
    VCL_FIELD(ListRanks);
    VCL_FIELD(ListSwitches);
    VCL_FIELD(ComboColor);
    VCL_FIELD(LabelTitle);
    VCL_METHOD(ListScriptDblClick);
    VCL_METHOD(ButtonsCommandsButtonClick);
    VCL_METHOD(SliderVolumeChange);
    VCL_METHOD(ListRanksClickMark);
    VCL_METHOD(ComboColorChange);
}

void TFormListsDialog::ListScriptDblClick(TObject* /*Sender*/) {
    log.push_back("edit " + std::to_string(ListScript->ItemIndex()));
}

void TFormListsDialog::ButtonsCommandsButtonClick(TObject* /*Sender*/, int Index) {
    // Uses the index handed over by the event instead of asking the list, so a wrong argument
    // would show in the log.
    log.push_back("command " + std::to_string(Index));
}

void TFormListsDialog::SliderVolumeChange(TObject* /*Sender*/) {
    log.push_back("volume " + std::to_string(SliderVolume->Position()));
}

void TFormListsDialog::ListRanksClickMark(TObject* /*Sender*/) {
    log.push_back("mark");
}

void TFormListsDialog::ComboColorChange(TObject* /*Sender*/) {
    log.push_back("colour");
}
