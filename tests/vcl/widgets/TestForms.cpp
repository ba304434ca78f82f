/*
 * Implements the probes and sample forms that widget tests use to see which events arrive and in
 * what order. A probe writes an entry to the log it was given and then calls the inherited
 * handler, so its own entry comes before anything that handler sets off. Painting is counted
 * instead of logged. The sample forms keep a log of their own and publish their fields and
 * handlers by name, so that a form resource can be bound to them.
 */
#include "TestForms.h"

#include "vcl/core/ClassBuilder.h"

VCL_PUBLISH(TProbeControl, "TestControls") {}
VCL_PUBLISH(TProbeGraphic, "TestControls") {}

namespace {

// A button that is neither left nor right is reported as "middle".
std::string buttonName(TMouseButton button) {
    return button == mbLeft ? "left" : button == mbRight ? "right" : "middle";
}

// A probe whose log was never set still works; its events are simply not recorded.
void note(EventLog* log, const std::string& entry) {
    if (log != nullptr) {
        log->push_back(entry);
    }
}

} // namespace

TProbeControl::TProbeControl(TComponent* AOwner) : TCustomControl(AOwner) {
    defaultBounds(0, 0, 40, 20);
    SetTabStop(true);
}

void TProbeControl::Paint() {
    ++paints;
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
}

void TProbeControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A left double press at (3, 4) on a control named Probe1 gives "Probe1 down left double 3,4".
    // Releases carry no position.
    note(log, Name() + " down " + buttonName(Button) + (Shift.Contains(ssDouble) ? " double" : "") +
                  " " + std::to_string(X) + "," + std::to_string(Y));
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TProbeControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    note(log, Name() + " up " + buttonName(Button));
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TProbeControl::Click() {
    note(log, Name() + " click");
    TCustomControl::Click();
}

void TProbeControl::DblClick() {
    note(log, Name() + " dblclick");
    TCustomControl::DblClick();
}

TProbeGraphic::TProbeGraphic(TComponent* AOwner) : TGraphicControl(AOwner) {
    defaultBounds(0, 0, 30, 30);
}

void TProbeGraphic::Paint() {
    ++paints;
    // The colour is fixed, unlike that of the windowed probe, which fills itself with its own
    // Color.
    Canvas()->Brush()->SetColor(clRed);
    Canvas()->FillRect(ClientRect());
}

void TProbeGraphic::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Uses the same wording as the windowed probe, so expected logs read alike for both kinds.
    note(log, Name() + " down " + buttonName(Button) + (Shift.Contains(ssDouble) ? " double" : "") +
                  " " + std::to_string(X) + "," + std::to_string(Y));
    TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TProbeGraphic::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    note(log, Name() + " up " + buttonName(Button));
    TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TProbeGraphic::Click() {
    note(log, Name() + " click");
    TGraphicControl::Click();
}

void TProbeGraphic::DblClick() {
    note(log, Name() + " dblclick");
    TGraphicControl::DblClick();
}

// The names must match those in the form resource, which refers to components and event handlers
// by name.
VCL_PUBLISH(TFormSampleBase, "TestForms") {
    VCL_FIELD(ActionList0);
    VCL_FIELD(ActionF1);
    VCL_METHOD(FormCreate);
    VCL_METHOD(ActionF1Execute);
}

void TFormSampleBase::FormCreate(TObject*) {
    log.push_back("create " + Name());
}

void TFormSampleBase::ActionF1Execute(TObject*) {
    log.push_back("F1");
}

// Lists just the members this class adds; those of the base are published with the base.
VCL_PUBLISH(TFormSample, "TestForms") {
    VCL_FIELD(Probe1);
    VCL_FIELD(Panel1);
    VCL_FIELD(Inner);
    VCL_FIELD(PopupMenu1);
    VCL_FIELD(Menu_Copy);
    VCL_METHOD(Probe1Click);
    VCL_METHOD(MenuCopyClick);
}

void TFormSample::Probe1Click(TObject*) {
    log.push_back("Probe1Click");
}

void TFormSample::MenuCopyClick(TObject*) {
    log.push_back("MenuCopyClick");
}

Owned<TForm> makeBorderlessForm(int width, int height) {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, width, height);
    return form;
}
