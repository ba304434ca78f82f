#pragma once

#include "foundation/DashBox.h"
#include "foundation/DialEdits.h"
#include "foundation/VekBase.h"
#include "mapeditor/EncounterList.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/ListView.h"
#include "vcl/widgets/Menu.h"

#include <memory>

class TVekEncount;
class TVekMap;
class TVekMapTree;
class TVekMapTreeItem;

/**
 * The properties of an area of a map: its name, its rectangle (picked on the map) and its
 * random-encounter list. The map tree panel sets the fields, shows it modally and reads
 * AreaName, AreaRect and Encounters after OK, which is always possible.
 */
class TFormEDArea : public TFormVekBase {
    VCL_CLASS(TFormEDArea, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;
    ~TFormEDArea() override;

    TOverEdit* OverEdit1 = nullptr;
    TDashBox* DashBox1 = nullptr;
    TListView* ListView1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Menu_EncountItemEdit = nullptr;
    TMenuItem* Menu_EncountItemCut = nullptr;
    TMenuItem* Menu_EncountItemCopy = nullptr;
    TMenuItem* Menu_EncountItemPaste = nullptr;
    TMenuItem* Menu_EncountItemDelete = nullptr;
    TButton* ButtonOk = nullptr;
    TButton* ButtonCancel = nullptr;
    TButton* ButtonHelp = nullptr;

    Byte NewArea = 1;
    Integer AreaID = 0;
    String AreaName;
    TRect AreaRect{0, 0, 0, 0};
    /** Owned. */
    TVekEncount* Encounters = nullptr;
    /** Lent. */
    TVekMapTree* MapTree = nullptr;
    TVekMap* Map = nullptr;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void OverEdit1Change(TObject* Sender);
    void DashBox1Click(TObject* Sender);
    void ListView1DblClick(TObject* Sender);
    void ListView1ContextPopup(TObject* Sender, TPoint MousePos, bool& Handled);
    void PopupMenu1Popup(TObject* Sender);
    void Menu_EncountItemEditClick(TObject* Sender);
    void Menu_EncountItemCutClick(TObject* Sender);
    void Menu_EncountItemCopyClick(TObject* Sender);
    void Menu_EncountItemPasteClick(TObject* Sender);
    void Menu_EncountItemDeleteClick(TObject* Sender);
    void ButtonHelpClick(TObject* Sender);

private:
    void showRect();

    std::unique_ptr<TEncounterListEditor> encounterList_;
};

/**
 * The properties of the area Item of the open map Map (item and map of Tree): on OK its name,
 * rectangle and encounter list are taken back and the item is marked modified; Cancel
 * changes nothing. Answers whether OK was chosen; the caller renames the node and reports
 * the selection.
 */
bool EditAreaProperties(TComponent* Owner, TVekMapTree& Tree, TVekMapTreeItem& Item, TVekMap& Map);

/**
 * The dialog of a new area with ID on the open map Map: name "AREA%.4d" and the whole map as
 * its rectangle. Answers the dialog after OK, for the caller to add the item with its name,
 * rectangle and encounters; nothing after Cancel.
 */
std::unique_ptr<TFormEDArea> ChooseNewAreaProperties(TComponent* Owner, TVekMapTree& Tree,
                                                     TVekMap& Map, Integer ID);
