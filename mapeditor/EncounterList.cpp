/*
 * Keeps a list view and a TVekEncount in step: row i shows entry i, whose ID is i + 1, and one
 * empty row follows the last entry. The commands start from the selected row, change the entries
 * and then bring the rows up to date, by a whole Refill or, in Delete, by removing one row. Edit
 * and Paste check the entry limit themselves and do not rely on UpdateMenu having disabled their
 * items.
 */
#include "mapeditor/EncounterList.h"

#include "data/LD_MapTree.h"
#include "data/LD_MonGroup.h"
#include "foundation/HelperUtilsForms.h"
#include "mapeditor/ED_Map2.h"
#include "vcl/widgets/Clipboard.h"
#include "vcl/widgets/ListView.h"
#include "vcl/widgets/Menu.h"

#include <algorithm>
#include <memory>

TEncounterListEditor::TEncounterListEditor(TCustomForm* Dialog, TListView* List,
                                           TVekEncount* Encounters, MenuItems Menu,
                                           int EntryDialogX, int EntryDialogY)
    : dialog_(Dialog), list_(List), encounters_(Encounters), menu_(Menu),
      entryDialogX_(EntryDialogX), entryDialogY_(EntryDialogY) {}

void TEncounterListEditor::Refill(Integer Index) {
    TListItems* rows = list_->Items();
    rows->BeginUpdate();
    rows->Clear();
    for (Integer i = 0; i < encounters_->Count(); ++i) {
        TListItem* row = rows->Add();
        const TCatalogItem* troop = VekMonGroup != nullptr
                                        ? VekMonGroup->FindID(encounters_->GetItem(i)->TroopID)
                                        : nullptr;
        // An entry whose troop is not found still gets its row, without a caption, so that row
        // numbers and entry numbers stay equal.
        if (troop != nullptr) {
            row->SetCaption(troop->Name);
        }
    }
    rows->Add();
    rows->EndUpdate();
    // The empty row is already there, so Count() - 1 is at least 0 and the clamp has a valid range
    // even for a list without entries.
    TListItem* row = rows->Item(std::clamp<Integer>(Index, 0, rows->Count() - 1));
    list_->SetSelected(row);
    list_->SetItemFocused(row);
}

Integer TEncounterListEditor::selectedRow() const {
    TListItem* row = list_->Selected();
    return row != nullptr ? row->Index() : -1;
}

bool TEncounterListEditor::isEntryRow(Integer Row) const {
    return Row >= 0 && Row < encounters_->Count();
}

void TEncounterListEditor::showRow(Integer Row) {
    Refill(Row);
    TListItems* rows = list_->Items();
    if (Row + 1 < rows->Count()) {
        rows->Item(Row + 1)->MakeVisible(false);
    }
}

bool TEncounterListEditor::PopupAllowed(const TPoint& MousePos) const {
    const bool fromKeyboard = MousePos.X == -1 && MousePos.Y == -1;
    return fromKeyboard || (list_->Focused() && list_->Selected() != nullptr);
}

void TEncounterListEditor::UpdateMenu() {
    const Integer row = selectedRow();
    const bool selected = row >= 0;
    const bool entry = isEntryRow(row);
    const bool room = encounters_->Count() < MaxEncounterEntries;
    menu_.Edit->SetEnabled(selected && (entry || room));
    menu_.Cut->SetEnabled(entry);
    menu_.Copy->SetEnabled(entry);
    menu_.Delete->SetEnabled(entry);
    menu_.Paste->SetEnabled(selected && room &&
                            Clipboard()->HasFormat(static_cast<Word>(EncounterClipboardFormat)));
}

void TEncounterListEditor::Edit() {
    const Integer row = selectedRow();
    if (row < 0 || !(isEntryRow(row) || encounters_->Count() < MaxEncounterEntries)) {
        return;
    }
    std::unique_ptr<TFormEDMapEncount> form(TFormEDMapEncount::Create(dialog_));
    PlaceFormAtOwner(form.get(), entryDialogX_, entryDialogY_);
    KeepFormOnScreen(form.get());
    if (isEntryRow(row)) {
        form->TroopID = encounters_->GetItem(row)->TroopID;
    }
    if (form->ShowModal() != mrOk) {
        return;
    }
    // On the empty row the entry is appended only now, after OK, so a cancelled dialog leaves no
    // new entry behind.
    auto* entry = isEntryRow(row) ? encounters_->GetItem(row)
                                  : static_cast<TVekEncountItem*>(encounters_->AppendItem());
    entry->TroopID = form->TroopID;
    showRow(entry->ID - 1);
}

void TEncounterListEditor::Delete() {
    const Integer row = selectedRow();
    if (!isEntryRow(row)) {
        return;
    }
    encounters_->RemoveID(row + 1);
    list_->Items()->Delete(row);
    // The row after the deleted one has moved up to this index. It exists even when the last entry
    // goes, because the empty row follows it.
    TListItem* next = list_->Items()->Item(row);
    list_->SetSelected(next);
    list_->SetItemFocused(next);
}

void TEncounterListEditor::Copy() {
    const Integer row = selectedRow();
    if (isEntryRow(row)) {
        encounters_->GetItem(row)->CopyToClipboard(EncounterClipboardFormat);
    }
}

void TEncounterListEditor::Cut() {
    if (!isEntryRow(selectedRow())) {
        return;
    }
    Copy();
    Delete();
}

void TEncounterListEditor::Paste() {
    const Integer row = selectedRow();
    if (row < 0 || encounters_->Count() >= MaxEncounterEntries) {
        return;
    }
    // Read into a scratch entry first, so that a clipboard without an entry adds nothing.
    TVekEncountItem scratch(0);
    if (!scratch.PasteFromClipboard(EncounterClipboardFormat)) {
        return;
    }
    // The new entry takes the selected place: with row 2 selected it gets ID 3. The ID is set
    // again after Assign, since the scratch entry was made with 0.
    auto* entry = static_cast<TVekEncountItem*>(encounters_->InsertID(row + 1));
    entry->Assign(&scratch);
    entry->SetID(row + 1);
    showRow(row);
}
