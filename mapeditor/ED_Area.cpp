/*
 * Runs the modal dialog that edits one area of a map: its name, its rectangle and its encounter
 * list. The two free functions at the end are the way in: they create the dialog, fill its fields,
 * show it and go on only after mrOk. FormShow copies the fields into the controls, the handlers
 * write changes back into the same fields, and the encounter work goes to a TEncounterListEditor
 * built on the Encounters object. FormCreate has to have run before the fields are filled, because
 * it allocates Encounters.
 */
#include "mapeditor/ED_Area.h"

#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "foundation/HelperUtilsForms.h"
#include "mapeditor/MapSetArea.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"
#include "vcl/widgets/Application.h"

VCL_PUBLISH(TFormEDArea, "ED_Area") {
    VCL_FIELD(OverEdit1);
    VCL_FIELD(DashBox1);
    VCL_FIELD(ListView1);
    VCL_FIELD(PopupMenu1);
    VCL_FIELD(Menu_EncountItemEdit);
    VCL_FIELD(Menu_EncountItemCut);
    VCL_FIELD(Menu_EncountItemCopy);
    VCL_FIELD(Menu_EncountItemPaste);
    VCL_FIELD(Menu_EncountItemDelete);
    VCL_FIELD(ButtonOk);
    VCL_FIELD(ButtonCancel);
    VCL_FIELD(ButtonHelp);
    VCL_METHOD(FormCreate);
    VCL_METHOD(FormShow);
    VCL_METHOD(OverEdit1Change);
    VCL_METHOD(DashBox1Click);
    VCL_METHOD(ListView1DblClick);
    VCL_METHOD(ListView1ContextPopup);
    VCL_METHOD(PopupMenu1Popup);
    VCL_METHOD(Menu_EncountItemEditClick);
    VCL_METHOD(Menu_EncountItemCutClick);
    VCL_METHOD(Menu_EncountItemCopyClick);
    VCL_METHOD(Menu_EncountItemPasteClick);
    VCL_METHOD(Menu_EncountItemDeleteClick);
    VCL_METHOD(ButtonHelpClick);
}

namespace {

constexpr int areaHelpContext = 190;
/** Where the entry dialog opens from the area dialog's corner. */
constexpr int entryDialogX = 164;
constexpr int entryDialogY = 8;

} // namespace

// Encounters is a plain owning pointer and the header only forward-declares TVekEncount, so the
// delete belongs here, where the full type is known.
TFormEDArea::~TFormEDArea() {
    delete Encounters;
}

void TFormEDArea::FormCreate(TObject* /*Sender*/) {
    Encounters = new TVekEncount;
    // Encounters must exist first, as the editor is handed the pointer. Later code fills this
    // object with Assign instead of replacing it.
    encounterList_ = std::make_unique<TEncounterListEditor>(
        this, ListView1, Encounters,
        TEncounterListEditor::MenuItems{Menu_EncountItemEdit, Menu_EncountItemCut,
                                        Menu_EncountItemCopy, Menu_EncountItemPaste,
                                        Menu_EncountItemDelete},
        entryDialogX, entryDialogY);
}

void TFormEDArea::FormShow(TObject* /*Sender*/) {
    SetCaption((NewArea != 0 ? "区域创建"_ansi : "区域设置"_ansi) + Format(" - ID:%.4d", {AreaID}));
    OverEdit1->SetText(AreaName);
    showRect();
    encounterList_->Refill();
}

void TFormEDArea::showRect() {
    const TRect& r = AreaRect;
    // Right and Bottom are exclusive, while the text names the last cell inside: (0, 0, 20, 15)
    // reads "(000,000) - (019,014)". A rectangle without width or height shows an empty text.
    DashBox1->SetText(
        r.Left < r.Right && r.Top < r.Bottom
            ? Format("(%.3d,%.3d) - (%.3d,%.3d)", {r.Left, r.Top, r.Right - 1, r.Bottom - 1})
            : String());
}

void TFormEDArea::OverEdit1Change(TObject* /*Sender*/) {
    AreaName = OverEdit1->Text();
}

void TFormEDArea::DashBox1Click(TObject* /*Sender*/) {
    // The picker's view scrolls the current item's remembered position; it is put back
    // whatever the picker ends with.
    TVekMapTreeItem* item = MapTree != nullptr ? MapTree->GetCurrentMap() : nullptr;
    const Integer scrollX = item != nullptr ? item->ScrollX : 0;
    const Integer scrollY = item != nullptr ? item->ScrollY : 0;
    try {
        std::unique_ptr<TFormMapSetArea> picker(TFormMapSetArea::Create(this));
        CenterFormOnOwner(picker.get());
        picker->MapTree = MapTree;
        picker->Map = Map;
        picker->AreaRect = AreaRect;
        // The picker works on its own AreaRect, so any other way of closing it leaves this
        // dialog's rectangle as it was.
        if (picker->ShowModal() == mrOk) {
            AreaRect = picker->AreaRect;
            showRect();
        }
    } catch (...) {
        // The same restore as after the try block, needed here because an exception would skip
        // that one. The exception then goes on to the caller.
        if (item != nullptr) {
            item->ScrollX = scrollX;
            item->ScrollY = scrollY;
        }
        throw;
    }
    if (item != nullptr) {
        item->ScrollX = scrollX;
        item->ScrollY = scrollY;
    }
}

void TFormEDArea::ListView1DblClick(TObject* /*Sender*/) {
    encounterList_->Edit();
}

void TFormEDArea::ListView1ContextPopup(TObject* /*Sender*/, TPoint MousePos, bool& Handled) {
    // Handled set to true keeps the popup menu from opening.
    Handled = !encounterList_->PopupAllowed(MousePos);
}

void TFormEDArea::PopupMenu1Popup(TObject* /*Sender*/) {
    encounterList_->UpdateMenu();
}

void TFormEDArea::Menu_EncountItemEditClick(TObject* /*Sender*/) {
    encounterList_->Edit();
}

void TFormEDArea::Menu_EncountItemCutClick(TObject* /*Sender*/) {
    encounterList_->Cut();
}

void TFormEDArea::Menu_EncountItemCopyClick(TObject* /*Sender*/) {
    encounterList_->Copy();
}

void TFormEDArea::Menu_EncountItemPasteClick(TObject* /*Sender*/) {
    encounterList_->Paste();
}

void TFormEDArea::Menu_EncountItemDeleteClick(TObject* /*Sender*/) {
    encounterList_->Delete();
}

void TFormEDArea::ButtonHelpClick(TObject* /*Sender*/) {
    Application->HelpContext(areaHelpContext);
}

bool EditAreaProperties(TComponent* Owner, TVekMapTree& Tree, TVekMapTreeItem& Item, TVekMap& Map) {
    std::unique_ptr<TFormEDArea> dialog(TFormEDArea::Create(Owner));
    CenterFormOnOwner(dialog.get());
    dialog->NewArea = 0;
    dialog->AreaID = Item.ID;
    dialog->MapTree = &Tree;
    dialog->Map = &Map;
    dialog->AreaName = Item.Name;
    dialog->AreaRect = Item.AreaRect;
    // A copy, so entries changed in the dialog reach the item only through the Assign after OK.
    dialog->Encounters->Assign(&Item.Encounters);
    if (dialog->ShowModal() != mrOk) {
        return false;
    }
    Item.Name = dialog->AreaName;
    Item.AreaRect = dialog->AreaRect;
    Item.Modified = 1;
    Item.Encounters.Assign(dialog->Encounters);
    return true;
}

std::unique_ptr<TFormEDArea> ChooseNewAreaProperties(TComponent* Owner, TVekMapTree& Tree,
                                                     TVekMap& Map, Integer ID) {
    std::unique_ptr<TFormEDArea> dialog(TFormEDArea::Create(Owner));
    CenterFormOnOwner(dialog.get());
    dialog->NewArea = 1;
    dialog->AreaID = ID;
    dialog->MapTree = &Tree;
    dialog->Map = &Map;
    dialog->AreaName = Format("AREA%.4d", {ID});
    // Exclusive bounds: a 20 x 15 map gives (0, 0, 20, 15), which covers cells 0..19 by 0..14.
    dialog->AreaRect = TRect(0, 0, Map.Width, Map.Height);
    if (dialog->ShowModal() != mrOk) {
        return nullptr;
    }
    // The dialog itself is returned, since it owns Encounters: the caller must hold it until the
    // entries are copied.
    return dialog;
}
