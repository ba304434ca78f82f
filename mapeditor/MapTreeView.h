#pragma once

#include "foundation/SmartTree.h"
#include "foundation/VekBase.h"
#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/PaintBox.h"
#include "vcl/widgets/Panel.h"

class TVekMap;
class TVekMapTree;
class TVekMapTreeItem;

/**
 * The map tree panel: the project's map tree with the game (the root), its maps as nested
 * nodes and, with IncludeAreas, the areas under their maps. Selecting a node makes its map the
 * open map: the previous map's changes go to its working copy and the next one is loaded.
 * Its menus create maps and areas, open their properties, generate a dungeon, shift a map,
 * copy, paste and delete maps (private clipboard format 568); a node is dragged to give a map
 * another parent. In picker mode (the transfer destination picker embeds a
 * second panel) there are no menus, nothing drags and the tree order is never written back.
 *
 * The host lends MapTree and Map (and in picker mode PickerMap), and hears OnMapSelected after
 * every change of the open map or of the tree.
 */
class TFormMapTree : public TFormVekBase {
    VCL_CLASS(TFormMapTree, TFormVekBase)
public:
    using TFormVekBase::TFormVekBase;

    /** The first item ID a new map or area can take, and the last. */
    static constexpr Integer FirstItemID = 1;
    static constexpr Integer LastItemID = 9999;

    TSmartTreeView* TreeView1 = nullptr;
    TPanel* Panel1 = nullptr;
    TImage* Image1 = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image3 = nullptr;
    TImageList* ImageList1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Menu_Game_NewUnit = nullptr;
    TMenuItem* Menu_Game_Paste = nullptr;
    TPopupMenu* PopupMenu2 = nullptr;
    TMenuItem* Menu_Map_Proerty = nullptr;
    TMenuItem* Menu_Map_NewUnit = nullptr;
    TMenuItem* Menu_Map_NewArea = nullptr;
    TMenuItem* Menu_Map_Dungeon = nullptr;
    TMenuItem* Menu_Map_Copy = nullptr;
    TMenuItem* Menu_Map_Paste = nullptr;
    TMenuItem* Menu_Map_Delete = nullptr;
    TMenuItem* Menu_Map_Shift = nullptr;
    TPopupMenu* PopupMenu3 = nullptr;
    TMenuItem* Menu_Area_Proerty = nullptr;
    TMenuItem* Menu_Area_Delete = nullptr;

    /** Fired after every change of the open map or of the tree. */
    TNotifyEvent OnMapSelected;
    Byte PickerMode = 0;
    /** Lent by the host. */
    TVekMapTree* MapTree = nullptr;
    /** The open map, lent by the host. */
    TVekMap* Map = nullptr;
    /** In picker mode: the map with this ID is copied from here instead of read from files. */
    TVekMap* PickerMap = nullptr;
    /** The client size of the map editor's frame, kept by the host on every resize. */
    Integer EditorViewWidth = 0;
    Integer EditorViewHeight = 0;
    /** Areas are shown as nodes only when set (after creation). */
    Byte IncludeAreas = 0;
    /** True only while OnMapSelected runs after the map properties changed the open map. */
    Byte PropertiesApplied = 0;

    void FormCreate(TObject* Sender);
    void TreeView1Change(TObject* Sender, TTreeNode* Node);
    void TreeView1Click(TObject* Sender);
    void TreeView1DragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State,
                           bool& Accept);
    void TreeView1DragDrop(TObject* Sender, TObject* Source, int X, int Y);
    void TreeView1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void TreeView1PopupSelect(TObject* Sender, TTreeNode* Node);
    void PopupMenu1Popup(TObject* Sender);
    void PopupMenu2Popup(TObject* Sender);
    void PopupMenu3Popup(TObject* Sender);
    void Menu_Map_NewUnitClick(TObject* Sender);
    void Menu_Map_ProertyClick(TObject* Sender);
    void Menu_Map_NewAreaClick(TObject* Sender);
    void Menu_Area_ProertyClick(TObject* Sender);
    void Menu_Map_ShiftClick(TObject* Sender);
    void Menu_Map_DungeonClick(TObject* Sender);
    void Menu_Map_DeleteClick(TObject* Sender);
    void Menu_Map_CopyClick(TObject* Sender);
    void Menu_Map_PasteClick(TObject* Sender);

    /** When the open map is modified: it goes to the working copy of its map. */
    void StoreCurrentMap();
    /** Fills the tree view from the map tree and selects the current item's node. */
    void RebuildTree();
    /** Reads the project's map tree file and shows it; a tree without its root cannot be
     *  opened. */
    void LoadMapTree();
    /** Stores the open map and writes the map tree with every edited map into the project. */
    void SaveAll();
    /** Empties the tree and the open map. */
    void ClearAll();
    /** The open map or the tree holds unsaved changes. */
    bool IsModified() const;
    void SetPickerMode(bool Flag);
    /** With the open map's generator on: both layers made anew by the dungeon generator
     *  from the tiles its slots name on the palette's pages; the map is then modified. */
    void Generate();

    /** The first ID from 1 to 9999 that no item has; 0 when every one is taken. */
    Integer firstFreeID() const;
    /**
     * Item ID of the given type and name under the current item, made the current item. Its
     * node is not made yet: the caller fills the item, then showNewItem.
     */
    TVekMapTreeItem* addChildItem(Integer ID, Byte ItemType, const String& Name);
    /** The new item's node, the last child of the selected node, selected (which opens it)
     *  and scrolled into view. */
    void showNewItem(TVekMapTreeItem* Item);

    /** The value the map properties carry with the battle background of item ID (the
     *  item's BackdropValue, which the map tree file does not keep); 0 for no such item. */
    Integer BackdropValue(Integer ID) const;
    void SetBackdropValue(Integer ID, Integer Value);

private:
    /** Whether the selected node may be dropped on the node at (X, Y) of the tree view. */
    bool dropAllowed(int X, int Y) const;
    TTreeNode* nodeOf(Integer ID) const;
    void mapSelected();
    /** The host window drawn again at once, before a slow step. */
    void repaintHost();
    /** The current item when it is of that type, else nil. */
    TVekMapTreeItem* currentItemOf(Byte ItemType) const;
};
