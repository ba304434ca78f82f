#pragma once

// The database window's entry lists: filling and refreshing a list of a table's lines
// ("%.4d:%s", FormatCatalogLine of DataBaseUtils.h) and the two dialogs that change a table's
// maximum and copy runs of its entries. The lists are the class library's list boxes (the
// editor's TSmartListBox derives from them); a page is a form owned by the database window.

#include "vcl/core/SystemTypes.h"

class TCatalog;
class TCatalogItem;
class TCustomForm;
class TCustomListBox;

/**
 * Fills the list with one line per item, in list order, under the hourglass; an empty table
 * first gets its entry 1, so that no table shows an empty list. The top line stays and so
 * does the selected line; a selection past the new end goes to the last line.
 */
void RefillCatalogList(TCustomListBox* ListBox, TCatalog* Catalog);
/** Sets the top line, then the selected line; line 0 when that selects nothing. */
void RestoreListPosition(TCustomListBox* ListBox, Integer TopIndex, Integer ItemIndex);
/**
 * Rewrites the selected line after its entry's name changed. Unless the list holds 35 lines
 * or the top line moved, only that line and what was waiting to be painted before are
 * painted again, so that typing a name does not repaint the whole list.
 */
void RefreshCatalogLine(TCustomListBox* ListBox, TCatalog* Catalog);
/**
 * Asks for the table's new maximum (TFormDataMaxChange, owned by the page's owner and placed
 * at the page's Left + 14, 410); on OK creates the entries up to it or deletes those above
 * it, refills the list and answers true. Cancel changes nothing and answers false.
 */
Boolean ChangeCatalogMax(TCustomForm* Page, TCustomListBox* ListBox, TCatalog* Catalog);
/**
 * Asks how many entries, from CurrentItem to the end, go to the clipboard
 * (TFormDataMultiCopy, placed at the page's Left + 14, 32); on OK puts them there as one
 * block of ClipboardFormat, refills the list and answers true. Cancel answers false.
 */
Boolean MultiCopyCatalog(TCustomForm* Page, TCustomListBox* ListBox, TCatalog* Catalog,
                         Integer ClipboardFormat, TCatalogItem* CurrentItem);
