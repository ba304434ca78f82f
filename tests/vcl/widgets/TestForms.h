#pragma once

// Small forms and a probe control shared by the widget tests: each records what reaches it in
// one log, so a test compares a whole sequence at once.

#include "OwnedObject.h"
#include "WidgetInput.h"
#include "vcl/widgets/ActionList.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/GraphicControl.h"
#include "vcl/widgets/Menu.h"

#include <memory>
#include <string>
#include <vector>

using EventLog = std::vector<std::string>;

/** A windowed control that paints itself and logs its mouse events and clicks. */
class TProbeControl : public TCustomControl {
    VCL_CLASS(TProbeControl, TCustomControl)
public:
    explicit TProbeControl(TComponent* AOwner);
    EventLog* log = nullptr;
    int paints = 0;
    void Click() override;
    void DblClick() override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
};

/** A windowless control that logs the same. */
class TProbeGraphic : public TGraphicControl {
    VCL_CLASS(TProbeGraphic, TGraphicControl)
public:
    explicit TProbeGraphic(TComponent* AOwner);
    EventLog* log = nullptr;
    int paints = 0;
    void Click() override;
    void DblClick() override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
};

/** The base of the sample dialogs, as the editor's base form is: an F1 action. */
class TFormSampleBase : public TForm {
    VCL_CLASS(TFormSampleBase, TForm)
public:
    using TForm::TForm;
    TActionList* ActionList0 = nullptr;
    TAction* ActionF1 = nullptr;
    EventLog log;

    void FormCreate(TObject* Sender);
    void ActionF1Execute(TObject* Sender);
};

class TFormSample : public TFormSampleBase {
    VCL_CLASS(TFormSample, TFormSampleBase)
public:
    using TFormSampleBase::TFormSampleBase;
    TProbeControl* Probe1 = nullptr;
    TProbeControl* Panel1 = nullptr;
    TProbeControl* Inner = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Menu_Copy = nullptr;

    void Probe1Click(TObject* Sender);
    void MenuCopyClick(TObject* Sender);
};

/** A form made in code without a border or resource, at (0, 0) with the size given. */
Owned<TForm> makeBorderlessForm(int width, int height);

/** A control of class T on the form, named, at the bounds given. */
template <class T>
T* addControl(TForm* form, const char* name, int x, int y, int width, int height) {
    auto* control = new T(form);
    control->SetName(name);
    control->SetBounds(x, y, width, height);
    control->SetParent(form);
    return control;
}
