/*
 * Registers the library's component classes, and names the form resource properties that are to be
 * skipped rather than applied. Everything happens in one function, when it is called and not
 * during static initialisation. The classes go in first as class records, then the skip rules are
 * attached to the records of the classes they concern.
 */
#include "vcl/core/ClassRegistry.h"
#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/ActionList.h"
#include "vcl/widgets/ApplicationEvents.h"
#include "vcl/widgets/Bevel.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/Buttons.h"
#include "vcl/widgets/CheckBox.h"
#include "vcl/widgets/ComboBox.h"
#include "vcl/widgets/Dialogs.h"
#include "vcl/widgets/Edit.h"
#include "vcl/widgets/ExtDlgs.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/FormReader.h"
#include "vcl/widgets/GraphicControl.h"
#include "vcl/widgets/GroupBox.h"
#include "vcl/widgets/HintWindow.h"
#include "vcl/widgets/Label.h"
#include "vcl/widgets/ListBox.h"
#include "vcl/widgets/ListView.h"
#include "vcl/widgets/Memo.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/PaintBox.h"
#include "vcl/widgets/Panel.h"
#include "vcl/widgets/RadioButton.h"
#include "vcl/widgets/ScrollBar.h"
#include "vcl/widgets/ScrollBox.h"
#include "vcl/widgets/Splitter.h"
#include "vcl/widgets/StaticText.h"
#include "vcl/widgets/StatusBar.h"
#include "vcl/widgets/TabControl.h"
#include "vcl/widgets/Timer.h"
#include "vcl/widgets/ToolBar.h"
#include "vcl/widgets/TreeView.h"

// Call this before anything looks up one of these classes by name. Repeated calls cost nothing, so
// each place that needs the classes can call it. A new component takes part once its header is
// included above and its class record is added to a list below.
void RegisterStandardClasses() {
    static bool done = false;
    if (done) {
        return;
    }
    // Set before the work starts, so a call made from within the registration returns at once
    // instead of starting over.
    done = true;
    RegisterClasses({THintWindow::classRecord()});
    RegisterClasses({
        TActionList::classRecord(),  TAction::classRecord(),      TApplicationEvents::classRecord(),
        TImageList::classRecord(),   TMainMenu::classRecord(),    TPopupMenu::classRecord(),
        TMenuItem::classRecord(),    TForm::classRecord(),        TDataModule::classRecord(),
        TButton::classRecord(),      TBitBtn::classRecord(),      TSpeedButton::classRecord(),
        TCheckBox::classRecord(),    TRadioButton::classRecord(), TEdit::classRecord(),
        TMemo::classRecord(),        TLabel::classRecord(),       TStaticText::classRecord(),
        TListBox::classRecord(),     TComboBox::classRecord(),    TGroupBox::classRecord(),
        TPanel::classRecord(),       TBevel::classRecord(),       TImage::classRecord(),
        TPaintBox::classRecord(),    TTimer::classRecord(),       TScrollBar::classRecord(),
        TTrackBar::classRecord(),    TScrollBox::classRecord(),   TTabControl::classRecord(),
        TPageControl::classRecord(), TTabSheet::classRecord(),    TSplitter::classRecord(),
        TStatusBar::classRecord(),   TToolBar::classRecord(),     TToolButton::classRecord(),
        TTreeView::classRecord(),    TListView::classRecord(),
    });
    // The dialogs are components too, so a form resource can hold them like any other class.
    RegisterClasses({TOpenDialog::classRecord(), TSaveDialog::classRecord(),
                     TOpenPictureDialog::classRecord()});
    // Design-time values of the resources that the library has no use for.
    RegisterPropertyToSkip(TComponent::classRecord(), "Left", "position in the designer");
    RegisterPropertyToSkip(TComponent::classRecord(), "Top", "position in the designer");
    RegisterPropertyToSkip(TCustomForm::classRecord(), "PixelsPerInch", "design-time density");
    RegisterPropertyToSkip(TCustomForm::classRecord(), "TextHeight", "design-time font height");
    RegisterPropertyToSkip(TCustomForm::classRecord(), "OldCreateOrder", "creation order flag");
    // The data module has its own entry for OldCreateOrder beside the form's, and its size is
    // skipped as well. No such rule is made here for a form's Height and Width.
    RegisterPropertyToSkip(TDataModule::classRecord(), "OldCreateOrder", "creation order flag");
    RegisterPropertyToSkip(TDataModule::classRecord(), "Height", "size in the designer");
    RegisterPropertyToSkip(TDataModule::classRecord(), "Width", "size in the designer");
    RegisterPropertyToSkip(TControl::classRecord(), "DesignSize", "design-time parent size");
}
