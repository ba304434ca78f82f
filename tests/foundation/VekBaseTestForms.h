#pragma once

// Dialogs derived from the base form, as the editor's dialogs are.

#include "foundation/VekBase.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/Panel.h"

/** A dialog with a help button that counts its clicks. */
class TFormHelpDialog : public TFormVekBase {
    VCL_CLASS(TFormHelpDialog, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;
    TButton* ButtonOk = nullptr;
    TButton* ButtonHelp = nullptr;
    int helpClicks = 0;

    void ButtonHelpClick(TObject* Sender);
};

/** A dialog of its ancestor's resource alone: no help button. */
class TFormPlainDialog : public TFormVekBase {
    VCL_CLASS(TFormPlainDialog, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;
};

/** Components whose names only resemble the help button's, or one that is no button. */
class TFormOddHelpDialog : public TFormVekBase {
    VCL_CLASS(TFormOddHelpDialog, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;
    TButton* buttonhelp = nullptr;
};

/** Two panels on a form with a popup menu: context-menu requests reach the form's menu. */
class TFormMenuDialog : public TFormVekBase {
    VCL_CLASS(TFormMenuDialog, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;
    TPanel* PanelLeft = nullptr;
    TPanel* PanelRight = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Menu_Copy = nullptr;
};
