#include "data/views/DataBaseUtilsLists.h"

#include "data/Catalog.h"
#include "data/DataBaseUtils.h"
#include "data/views/DataMaxChg.h"
#include "data/views/DataMultiCopy.h"
#include "foundation/DialEdits.h"
#include "foundation/HelperUtilsForms.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/ListBox.h"
#include "vcl/widgets/Screen.h"

#include <algorithm>
#include <memory>

namespace {

/** The hourglass until the scope ends, then the cursor shown before. */
class ScreenHourglass {
public:
    ScreenHourglass() : previous_(Screen->Cursor()) { Screen->SetCursor(crHourGlass); }
    ~ScreenHourglass() { Screen->SetCursor(previous_); }
    ScreenHourglass(const ScreenHourglass&) = delete;
    ScreenHourglass& operator=(const ScreenHourglass&) = delete;

private:
    TCursor previous_;
};

/** The hourglass until the scope ends, then the default cursor. */
class HourglassToDefault {
public:
    HourglassToDefault() { Screen->SetCursor(crHourGlass); }
    ~HourglassToDefault() { Screen->SetCursor(crDefault); }
    HourglassToDefault(const HourglassToDefault&) = delete;
    HourglassToDefault& operator=(const HourglassToDefault&) = delete;
};

/** A dialog owned by the database window (the page's owner), placed beside the page. */
template <class Dialog>
std::unique_ptr<Dialog> placedDialog(TCustomForm* Page, int Top) {
    std::unique_ptr<Dialog> dialog(Dialog::Create(Page->Owner()));
    PlaceFormAtOwner(dialog.get(), Page->Left() + 14, Top);
    KeepFormOnScreen(dialog.get());
    return dialog;
}

} // namespace

void RefillCatalogList(TCustomListBox* ListBox, TCatalog* Catalog) {
    ScreenHourglass hourglass;
    if (Catalog->Count() == 0) {
        Catalog->ItemByID(1);
    }
    const int topIndex = ListBox->TopIndex();
    const int itemIndex = ListBox->ItemIndex();
    TStrings* lines = ListBox->Items();
    lines->BeginUpdate();
    try {
        lines->Clear();
        String line;
        for (Integer i = 0; i < Catalog->Count(); ++i) {
            FormatCatalogLine(Catalog, i, line);
            lines->Add(line);
        }
        ListBox->SetItemIndex(itemIndex);
        if (ListBox->ItemIndex() == -1) {
            ListBox->SetItemIndex(ListBox->Count() - 1);
        }
        ListBox->SetTopIndex(topIndex);
    } catch (...) {
        lines->EndUpdate();
        throw;
    }
    lines->EndUpdate();
}

void RestoreListPosition(TCustomListBox* ListBox, Integer TopIndex, Integer ItemIndex) {
    ListBox->SetTopIndex(TopIndex);
    ListBox->SetItemIndex(ItemIndex);
    if (ListBox->ItemIndex() == -1) {
        ListBox->SetItemIndex(0);
    }
}

void RefreshCatalogLine(TCustomListBox* ListBox, TCatalog* Catalog) {
    const int index = ListBox->ItemIndex();
    if (index < 0 || index >= ListBox->Count()) {
        return;
    }
    TRect pending;
    const bool wasPending = ListBox->pendingUpdate(pending);
    const int topIndex = ListBox->TopIndex();
    String line;
    FormatCatalogLine(Catalog, index, line);
    ListBox->Items()->SetStrings(index, line);
    // Replacing a line marks every line below it for painting; the list of a page holds
    // 35 lines on screen, and one scrolled by the replacement is painted whole anyway.
    if (ListBox->Count() == 35 || ListBox->TopIndex() != topIndex) {
        ListBox->Invalidate();
        return;
    }
    ListBox->validateArea(ListBox->ClientRect());
    if (wasPending) {
        ListBox->invalidateArea(pending);
    }
    // The window system draws a list's selected line at once when the selection is set
    // back; here painting waits for the next paint, so the line is marked itself.
    ListBox->invalidateArea(ListBox->ItemRect(index));
}

Boolean ChangeCatalogMax(TCustomForm* Page, TCustomListBox* ListBox, TCatalog* Catalog) {
    const auto dialog = placedDialog<TFormDataMaxChange>(Page, 410);
    const Integer count = Catalog->Count();
    dialog->SetValue(count);
    if (dialog->ShowModal() != mrOk) {
        return false;
    }
    const Integer chosen = dialog->Value();
    Page->Update();
    HourglassToDefault hourglass;
    for (Integer ID = count + 1; ID <= chosen; ++ID) {
        Catalog->ItemByID(ID);
    }
    for (Integer ID = chosen + 1; ID <= count; ++ID) {
        Catalog->DeleteID(ID);
    }
    RefillCatalogList(ListBox, Catalog);
    return true;
}

Boolean MultiCopyCatalog(TCustomForm* Page, TCustomListBox* ListBox, TCatalog* Catalog,
                         Integer ClipboardFormat, TCatalogItem* CurrentItem) {
    const auto dialog = placedDialog<TFormDataMultiCopy>(Page, 32);
    // The entries from the current one to the end; at least the current one itself.
    const Integer most = std::max<Integer>(Catalog->Count() - CurrentItem->ID + 1, 1);
    dialog->DialEdit1->SetMaxValue(most);
    dialog->DialEdit1->SetValue(most);
    if (dialog->ShowModal() != mrOk) {
        return false;
    }
    const Integer chosen = dialog->DialEdit1->Value();
    Page->Update();
    HourglassToDefault hourglass;
    Catalog->CopyToClipboard(ClipboardFormat, CurrentItem->ID - 1, chosen);
    RefillCatalogList(ListBox, Catalog);
    return true;
}
