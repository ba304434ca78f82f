#include "foundation/FoundationClasses.h"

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
#include "vcl/core/ClassRegistry.h"

void RegisterFoundationClasses() {
    RegisterClasses({TDialEdit::classRecord(), TOverEdit::classRecord(), TDashBox::classRecord(),
                     TScriptListBox::classRecord(), TButtonList::classRecord(),
                     TSlider::classRecord(), TMarkListBox::classRecord(),
                     TSmartListBox::classRecord(), TIconListBox::classRecord(),
                     TColorPicker::classRecord(), TDeluxeLabel::classRecord()});
}
