#pragma once

#include "vcl/core/PointsAndRects.h"
#include "vcl/core/SystemTypes.h"

class TCustomForm;
class TListView;
class TMenuItem;
class TVekEncount;

/** The clipboard format of one random-encounter entry. */
inline constexpr Integer EncounterClipboardFormat = 569;
/** The most entries a random-encounter list takes. */
inline constexpr Integer MaxEncounterEntries = 500;

/**
 * The random-encounter list of the map and area dialogs: one row per entry with its troop's
 * name, then an empty row for adding, and the edit, cut, copy, paste and delete commands of
 * the list's menu. The dialog owns the controls and the list and forwards its handlers here.
 */
class TEncounterListEditor {
public:
    struct MenuItems {
        TMenuItem* Edit = nullptr;
        TMenuItem* Cut = nullptr;
        TMenuItem* Copy = nullptr;
        TMenuItem* Paste = nullptr;
        TMenuItem* Delete = nullptr;
    };

    /** EntryDialogX, EntryDialogY: where the entry dialog is placed from Dialog's corner. */
    TEncounterListEditor(TCustomForm* Dialog, TListView* List, TVekEncount* Encounters,
                         MenuItems Menu, int EntryDialogX, int EntryDialogY);

    /** Fills the rows; Index is the row then selected and focused. */
    void Refill(Integer Index = 0);
    /**
     * Whether the list's menu opens at MousePos (the list's OnContextPopup): from the mouse
     * only while the list has the focus and a row is selected; from the keyboard always.
     */
    bool PopupAllowed(const TPoint& MousePos) const;
    /** The menu's enable rules for the selected row (the menu's OnPopup). */
    void UpdateMenu();
    /** The entry dialog for the selected row; a new entry on the empty row. */
    void Edit();
    void Cut();
    void Copy();
    void Paste();
    void Delete();

private:
    /** The selected row, -1 for none. */
    Integer selectedRow() const;
    bool isEntryRow(Integer Row) const;
    /** Refill, with Row selected and focused and the row after it shown. */
    void showRow(Integer Row);

    TCustomForm* dialog_;
    TListView* list_;
    TVekEncount* encounters_;
    MenuItems menu_;
    int entryDialogX_;
    int entryDialogY_;
};
