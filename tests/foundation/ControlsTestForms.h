/*
 * Declares two dialogs whose controls the tests reach as fields and whose handlers write to a log.
 * Creating a form reads its resource, which fills the pointers and connects the events; from then
 * on a test drives a control and looks in the log for the outcome. The classes of the controls
 * have to be registered before that.
 */
#pragma once

// Dialogs with the editor's own controls, built from their form resources.

#include "foundation/ButtonList.h"
#include "foundation/ColorPicker.h"
#include "foundation/DashBox.h"
#include "foundation/DeluxeLabel.h"
#include "foundation/DialEdits.h"
#include "foundation/IconListBox.h"
#include "foundation/MarkListBox.h"
#include "foundation/ScriptList.h"
#include "foundation/Slider.h"
#include "foundation/SmartListBox.h"
#include "foundation/VekBase.h"
#include "vcl/widgets/Button.h"

#include <string>
#include <vector>

class TFormControlsDialog : public TFormVekBase {
    VCL_CLASS(TFormControlsDialog, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;
    // These pointers are set while the form is read and belong to the form, so they must not be
    // deleted and are good only as long as it lives.
    TDialEdit* EditCount = nullptr;
    TDialEdit* EditFlat = nullptr;
    TOverEdit* EditName = nullptr;
    TDashBox* DashPicture = nullptr;
    TButton* ButtonOk = nullptr;
    TButton* ButtonCancel = nullptr;
    /** What the handlers saw: "change <text>" and "pick". */
    std::vector<std::string> log;

    void EditCountChange(TObject* Sender);
    void DashPictureClick(TObject* Sender);
};

class TFormListsDialog : public TFormVekBase {
    VCL_CLASS(TFormListsDialog, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;
    TScriptListBox* ListScript = nullptr;
    TButtonList* ButtonsCommands = nullptr;
    TSlider* SliderVolume = nullptr;
    TMarkListBox* ListRanks = nullptr;
    TSmartListBox* ListSwitches = nullptr;
    TColorPicker* ComboColor = nullptr;
    TDeluxeLabel* LabelTitle = nullptr;
    /** What the handlers saw. */
    std::vector<std::string> log;

    void ListScriptDblClick(TObject* Sender);
    // Has a parameter more than the other handlers because the event also passes the index of the
    // button; the signature has to fit the event's type.
    void ButtonsCommandsButtonClick(TObject* Sender, int Index);
    void SliderVolumeChange(TObject* Sender);
    void ListRanksClickMark(TObject* Sender);
    void ComboColorChange(TObject* Sender);
};
