/*
 * Enters the classes of the foundation controls, dialogs and other components in the class
 * registry. RegisterFoundationClasses passes their class records to RegisterClasses in five lists,
 * one call after the other. A record comes from the static classRecord() of its class, so the
 * header declaring the class has to be among the includes. The routine keeps no state of its own
 * and returns nothing.
 */
#include "foundation/FoundationClasses.h"

#include "foundation/ButtonList.h"
#include "foundation/CBTHooker.h"
#include "foundation/ColorPicker.h"
#include "foundation/DashBox.h"
#include "foundation/DeluxeLabel.h"
#include "foundation/DialEdits.h"
#include "foundation/FakeGroupBox.h"
#include "foundation/FileOperation.h"
#include "foundation/FixedMemo.h"
#include "foundation/FolderView.h"
#include "foundation/FormArranger.h"
#include "foundation/IconListBox.h"
#include "foundation/ImageButton.h"
#include "foundation/ImageListEx.h"
#include "foundation/MarkListBox.h"
#include "foundation/MenuButton.h"
#include "foundation/MobileHint.h"
#include "foundation/OpaquePaint.h"
#include "foundation/PicDialog.h"
#include "foundation/ScriptList.h"
#include "foundation/ScrollFrame.h"
#include "foundation/Slider.h"
#include "foundation/SmartListBox.h"
#include "foundation/SmartSplitter.h"
#include "foundation/SmartTree.h"
#include "foundation/SpeedDivider.h"
#include "foundation/WheelMaster.h"
#include "vcl/core/ClassRegistry.h"

void RegisterFoundationClasses() {
    // A new class goes into one of these lists and its header among the includes; left out, it is
    // not registered here for a form resource that names it.
    RegisterClasses({TDialEdit::classRecord(), TOverEdit::classRecord(), TDashBox::classRecord(),
                     TScriptListBox::classRecord(), TButtonList::classRecord(),
                     TSlider::classRecord(), TMarkListBox::classRecord(),
                     TSmartListBox::classRecord(), TIconListBox::classRecord(),
                     TColorPicker::classRecord(), TDeluxeLabel::classRecord()});
    RegisterClasses({TScrollFrame::classRecord(), TOpaquePaintBox::classRecord(),
                     TFakeGroupBox::classRecord(), TWheelMaster::classRecord()});
    RegisterClasses({TImageButton::classRecord(), TMenuButton::classRecord(),
                     TImageListEx::classRecord(), TSpeedDivider::classRecord(),
                     TSmartSplitter::classRecord(), TFixedMemo::classRecord(),
                     TSmartTreeView::classRecord(), TFileOperation::classRecord()});
    RegisterClasses({TFolderView::classRecord(), TCenterOpenDialog::classRecord(),
                     TCenterSaveDialog::classRecord(), TOpenPictureDialogEx::classRecord()});
    // Only class records are passed on, so no hooker, arranger or hint object is created by this
    // call.
    RegisterClasses(
        {TCBTHooker::classRecord(), TFormArranger::classRecord(), TMobileHint::classRecord()});
}
