#pragma once

#include "vcl/widgets/ActionList.h"
#include "vcl/widgets/Form.h"

/**
 * The base form of every editor window and dialog, built from its resource (TFormVekBase.form:
 * client 279 x 181, clBtnFace, Verdana 9 points in GB2312, not scaled, no auto scroll) with
 * an action list whose action ActionF1 has the shortcut F1.
 *
 * F1 clicks the form's help button: the first component, in creation order, named exactly
 * "ButtonHelp", which must be a push button, when it is enabled; a form without one ignores F1.
 *
 * A context-menu request opens a menu only when it comes from the windowed control under the
 * mouse cursor; a request from the keyboard while the cursor rests over another control, or
 * from a window that is no control of the form (the edit field inside a combo box), opens none.
 *
 * Programs register the form resources of this library once at start-up with
 * registerFormResources_questloom_foundation() (FormResources_questloom_foundation.h).
 */
class TFormVekBase : public TForm {
    VCL_CLASS(TFormVekBase, TForm)
public:
    using TForm::TForm;

    TActionList* ActionList0 = nullptr;
    TAction* ActionF1 = nullptr;

    void ActionF1Execute(TObject* Sender);

protected:
    void WMContextMenu(TWMContextMenu& Message);
};
