#include "vcl/core/ClassRegistry.h"
#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/ActionList.h"
#include "vcl/widgets/ApplicationEvents.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/FormReader.h"
#include "vcl/widgets/GraphicControl.h"
#include "vcl/widgets/Menu.h"

void RegisterStandardClasses() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    RegisterClasses({
        TActionList::classRecord(),
        TAction::classRecord(),
        TApplicationEvents::classRecord(),
        TImageList::classRecord(),
        TMainMenu::classRecord(),
        TPopupMenu::classRecord(),
        TMenuItem::classRecord(),
        TForm::classRecord(),
        TDataModule::classRecord(),
    });
    // Design-time values of the resources that the library has no use for.
    RegisterPropertyToSkip(TComponent::classRecord(), "Left", "position in the designer");
    RegisterPropertyToSkip(TComponent::classRecord(), "Top", "position in the designer");
    RegisterPropertyToSkip(TCustomForm::classRecord(), "PixelsPerInch", "design-time density");
    RegisterPropertyToSkip(TCustomForm::classRecord(), "TextHeight", "design-time font height");
    RegisterPropertyToSkip(TCustomForm::classRecord(), "OldCreateOrder", "creation order flag");
    RegisterPropertyToSkip(TDataModule::classRecord(), "OldCreateOrder", "creation order flag");
    RegisterPropertyToSkip(TDataModule::classRecord(), "Height", "size in the designer");
    RegisterPropertyToSkip(TDataModule::classRecord(), "Width", "size in the designer");
    RegisterPropertyToSkip(TControl::classRecord(), "DesignSize", "design-time parent size");
}
