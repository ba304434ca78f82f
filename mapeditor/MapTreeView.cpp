/*
 * Shows the project's tree of maps and areas and keeps the one open map in step with the selected
 * node. A node's Data points to its item in MapTree. Selecting a node runs TreeView1Change, which
 * stores the edits of the map being left, moves CurrentMapID, loads the new map into Map and tells
 * the listener through OnMapSelected. Commands that add an item build on this path, so they must
 * store the open map before CurrentMapID moves and fill Map only after the new node is selected.
 * TreeViewLock holds the path back while the nodes are rebuilt or cleared.
 */
#include "mapeditor/MapTreeView.h"

#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "data/views/MapTreeNodes.h"
#include "foundation/HelperUtilsForms.h"
#include "foundation/Routines.h"
#include "foundation/RuntimeData.h"
#include "mapeditor/ChipSelector.h"
#include "mapeditor/ED_Area.h"
#include "mapeditor/ED_Map.h"
#include "mapeditor/MapShift.h"
#include "mapeditor/MapTreeClipboard.h"
#include "platform/widgets/MessageBox.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Conversions.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Format.h"
#include "vcl/core/GlobalMemory.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/core/RtlConsts.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Picture.h"
#include "vcl/widgets/Clipboard.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/VirtualKeys.h"

#include <array>
#include <cstring>

VCL_PUBLISH(TFormMapTree, "MapTreeView") {
    VCL_FIELD(TreeView1);
    VCL_FIELD(Panel1);
    VCL_FIELD(Image1);
    VCL_FIELD(Image2);
    VCL_FIELD(Image3);
    VCL_FIELD(ImageList1);
    VCL_FIELD(PopupMenu1);
    VCL_FIELD(Menu_Game_NewUnit);
    VCL_FIELD(Menu_Game_Paste);
    VCL_FIELD(PopupMenu2);
    VCL_FIELD(Menu_Map_Proerty);
    VCL_FIELD(Menu_Map_NewUnit);
    VCL_FIELD(Menu_Map_NewArea);
    VCL_FIELD(Menu_Map_Dungeon);
    VCL_FIELD(Menu_Map_Copy);
    VCL_FIELD(Menu_Map_Paste);
    VCL_FIELD(Menu_Map_Delete);
    VCL_FIELD(Menu_Map_Shift);
    VCL_FIELD(PopupMenu3);
    VCL_FIELD(Menu_Area_Proerty);
    VCL_FIELD(Menu_Area_Delete);
    VCL_METHOD(FormCreate);
    VCL_METHOD(TreeView1Change);
    VCL_METHOD(TreeView1Click);
    VCL_METHOD(TreeView1DragOver);
    VCL_METHOD(TreeView1DragDrop);
    VCL_METHOD(TreeView1KeyDown);
    VCL_METHOD(TreeView1PopupSelect);
    VCL_METHOD(PopupMenu1Popup);
    VCL_METHOD(PopupMenu2Popup);
    VCL_METHOD(PopupMenu3Popup);
    VCL_METHOD(Menu_Map_NewUnitClick);
    VCL_METHOD(Menu_Map_ProertyClick);
    VCL_METHOD(Menu_Map_NewAreaClick);
    VCL_METHOD(Menu_Area_ProertyClick);
    VCL_METHOD(Menu_Map_ShiftClick);
    VCL_METHOD(Menu_Map_DungeonClick);
    VCL_METHOD(Menu_Map_DeleteClick);
    VCL_METHOD(Menu_Map_CopyClick);
    VCL_METHOD(Menu_Map_PasteClick);
}

namespace {

/** The hourglass over every window while it lives. */
class Hourglass {
public:
    // The earlier cursor is kept, so hourglasses may nest, and the destructor restores it even
    // when an exception leaves the block.
    Hourglass() : previous_(Screen->Cursor()) { Screen->SetCursor(crHourGlass); }
    ~Hourglass() { Screen->SetCursor(previous_); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    TCursor previous_;
};

/** Changes of the tree view that must not run the selection handling. */
class TreeViewLock {
public:
    // The disabled state is the signal itself: TreeView1Change returns at once while the tree is
    // disabled. The destructor enables the tree whatever its earlier state was, so one lock must
    // not be put inside another.
    explicit TreeViewLock(TCustomTreeView* treeView) : treeView_(treeView) {
        treeView_->SetEnabled(false);
    }
    ~TreeViewLock() { treeView_->SetEnabled(true); }
    TreeViewLock(const TreeViewLock&) = delete;
    TreeViewLock& operator=(const TreeViewLock&) = delete;

private:
    TCustomTreeView* treeView_;
};

// Data is a bare pointer to an item of MapTree, so it must not be followed once that item is
// deleted. A null node gives null.
TVekMapTreeItem* itemOf(const TTreeNode* node) {
    return node != nullptr ? static_cast<TVekMapTreeItem*>(node->Data()) : nullptr;
}

/** The name a pasted map takes: a numbered default name follows the map's new ID. */
String pastedMapName(const String& name, Integer id) {
    // The name must be MAP and four characters that read as a number above 0: MAP0012 pasted under
    // ID 57 becomes MAP0057, while MAP0000 or MAP01 stays as it is.
    if (name.size() == 7 && name.compare(0, 3, "MAP") == 0 && StrToIntDef(name.substr(3), 0) > 0) {
        return Format("MAP%.4d", {id});
    }
    return name;
}

/** The picture of a node image: white is transparent. */
constexpr TColor nodeMaskColor = clWhite;

} // namespace

void TFormMapTree::FormCreate(TObject* /*Sender*/) {
    IncludeAreas = 1;
    ImageList1->Clear();
    // showNewItem uses ItemType as the image index, so the order of the three pictures must follow
    // the item type values. Clearing the list first makes the indexes start at 0.
    for (TImage* image : {Image1, Image2, Image3}) {
        ImageList1->AddMasked(image->Picture()->Bitmap(), nodeMaskColor);
    }
}

void TFormMapTree::mapSelected() {
    if (OnMapSelected) {
        OnMapSelected(this);
    }
}

void TFormMapTree::repaintHost() {
    if (auto* host = dynamic_cast<TControl*>(Owner())) {
        host->Repaint();
    }
}

// Callers must run this while CurrentMapID still names the map held in Map, for the ID to save
// under comes from the tree and not from Map.
void TFormMapTree::StoreCurrentMap() {
    if (Map->Modified == 0) {
        return;
    }
    TVekMapTreeItem* item = MapTree->GetCurrentMap();
    if (item == nullptr) {
        return;
    }
    if (item->ItemType == mtMap) {
        Map->SaveToTemp(item->ID);
        // This mark is what later makes TreeView1Change load the temporary copy instead of the
        // project's.
        item->Modified = 1;
    } else if (item->ItemType == mtArea) {
        // While an area is selected, the open map is the one the area lies on, so the data and the
        // mark go to the parent.
        Map->SaveToTemp(item->ParentID);
        if (TVekMapTreeItem* parent = MapTree->FindItem(item->ParentID)) {
            parent->Modified = 1;
        }
    }
}

void TFormMapTree::RebuildTree() {
    {
        TreeViewLock lock(TreeView1);
        FillTreeView(*MapTree, TreeView1, IncludeAreas != 0);
    }
    // The lock has ended here, so a change event from this selection is handled and opens the map.
    SelectCurrentNode(*MapTree, TreeView1);
}

void TFormMapTree::LoadMapTree() {
    // Without this, the selection made in RebuildTree could store the previous map's edits under
    // an ID of the newly loaded tree.
    Map->Modified = 0;
    const auto requireRoot = [this] {
        if (MapTree->FindItem(0) == nullptr) {
            throw Exception(ansiFromUtf8("地图树状数据已损坏\r该项目无法读取。"));
        }
    };
    try {
        MapTree->LoadFromFile();
    } catch (const Exception&) {
        // When loading failed and left no root either, the message about damaged tree data
        // replaces the original error; with a root present the original error goes on.
        requireRoot();
        throw;
    }
    requireRoot();
    String title;
    ReadGameTitle(ProjectFolder, title);
    MapTree->FindItem(0)->Name = title;
    RebuildTree();
}

void TFormMapTree::SaveAll() {
    StoreCurrentMap();
    MapTree->SaveToFile();
}

void TFormMapTree::ClearAll() {
    MapTree->ClearTree();
    {
        // The nodes may still point to items that ClearTree has dropped, so the change handler
        // must not follow them while they are being removed.
        TreeViewLock lock(TreeView1);
        TreeView1->Items()->Clear();
    }
    Map->Unload();
    mapSelected();
}

bool TFormMapTree::IsModified() const {
    return Map->Modified != 0 || MapTree->IsModified();
}

void TFormMapTree::SetPickerMode(bool Flag) {
    PickerMode = Flag ? 1 : 0;
    TreeView1->SetDragMode(Flag ? dmManual : dmAutomatic);
}

void TFormMapTree::TreeView1Change(TObject* /*Sender*/, TTreeNode* Node) {
    if (!TreeView1->Enabled()) {
        return;
    }
    Hourglass hourglass;
    // This must come before CurrentMapID changes, or the edits would be stored under the newly
    // selected item.
    StoreCurrentMap();
    TVekMapTreeItem* selected = itemOf(Node);
    if (selected == nullptr) {
        return;
    }
    MapTree->CurrentMapID = selected->ID;
    if (selected->ItemType == mtMap || selected->ItemType == mtArea) {
        const Integer mapID = selected->ItemType == mtMap ? selected->ID : selected->ParentID;
        const TVekMapTreeItem* mapItem = MapTree->FindItem(mapID);
        // A picker takes the map given as PickerMap from memory, so its current state is shown.
        // Otherwise an item marked modified is read from its temporary copy, and an unmarked one
        // from the project.
        if (PickerMap != nullptr && PickerMap->ID == mapID) {
            Map->Assign(PickerMap);
            Map->SetID(mapID);
            Map->LoadChipSet();
        } else if (mapItem != nullptr && mapItem->Modified != 0) {
            Map->LoadFromTemp(mapID);
        } else {
            Map->LoadFromProject(mapID);
        }
        if (selected->ItemType == mtArea) {
            // The area's middle comes to the middle of the map editor.
            const TRect& area = selected->AreaRect;
            // The middle cell is (Left + Right) / 2 at 32 pixels per cell, hence the factor 16.
            // With Left 10, Right 20 and a view 640 wide, ScrollX is 480 - 320 = 160.
            selected->ScrollX = (area.Left + area.Right) * 16 + (-EditorViewWidth) / 2;
            selected->ScrollY = (area.Top + area.Bottom) * 16 + (-EditorViewHeight) / 2;
        }
    } else if (selected->ItemType == mtRoot) {
        Map->Unload();
    }
    TreeView1PopupSelect(TreeView1, Node);
    if (PickerMode == 0) {
        ReadTreeView(*MapTree, TreeView1);
    }
    mapSelected();
}

void TFormMapTree::TreeView1Click(TObject* /*Sender*/) {
    // Expanding and collapsing are kept with the tree.
    if (PickerMode == 0) {
        ReadTreeView(*MapTree, TreeView1);
    }
}

// TreeView1Change calls this too, so the menu for the node's type is in place and its entries are
// set as soon as the selection changes. A picker gets no menu at all.
void TFormMapTree::TreeView1PopupSelect(TObject* /*Sender*/, TTreeNode* Node) {
    if (PickerMode != 0) {
        TreeView1->SetPopupMenu(nullptr);
        return;
    }
    const TVekMapTreeItem* item = itemOf(Node);
    if (item == nullptr) {
        return;
    }
    switch (item->ItemType) {
    case mtRoot:
        TreeView1->SetPopupMenu(PopupMenu1);
        PopupMenu1Popup(PopupMenu1);
        break;
    case mtMap:
        TreeView1->SetPopupMenu(PopupMenu2);
        PopupMenu2Popup(PopupMenu2);
        break;
    case mtArea:
        TreeView1->SetPopupMenu(PopupMenu3);
        PopupMenu3Popup(PopupMenu3);
        break;
    default:
        break;
    }
}

void TFormMapTree::PopupMenu1Popup(TObject* /*Sender*/) {
    Menu_Game_NewUnit->SetEnabled(true);
    Menu_Game_Paste->SetEnabled(Clipboard()->HasFormat(MapTreeClipboardFormat));
}

void TFormMapTree::PopupMenu2Popup(TObject* /*Sender*/) {
    for (TMenuItem* item : {Menu_Map_Proerty, Menu_Map_NewUnit, Menu_Map_NewArea, Menu_Map_Copy,
                            Menu_Map_Delete, Menu_Map_Shift}) {
        item->SetEnabled(true);
    }
    Menu_Map_Dungeon->SetEnabled(Map->GeneratorEnabled != 0);
    Menu_Map_Paste->SetEnabled(Clipboard()->HasFormat(MapTreeClipboardFormat));
}

void TFormMapTree::PopupMenu3Popup(TObject* /*Sender*/) {
    Menu_Area_Proerty->SetEnabled(true);
    Menu_Area_Delete->SetEnabled(true);
}

void TFormMapTree::TreeView1KeyDown(TObject* /*Sender*/, Word& Key, TShiftState /*Shift*/) {
    TTreeNode* node = TreeView1->Selected();
    // Only the context menu key is handled, and only with a node selected. The menu opens at the
    // top left corner of the tree, as there is no mouse position to go by.
    if (Key != VK_APPS || node == nullptr) {
        return;
    }
    TreeView1PopupSelect(TreeView1, node);
    if (TPopupMenu* menu = TreeView1->PopupMenu()) {
        const TPoint corner = TreeView1->ClientToScreen(Point(0, 0));
        menu->SetPopupComponent(TreeView1);
        menu->Popup(corner.X, corner.Y);
    }
}

bool TFormMapTree::dropAllowed(int X, int Y) const {
    const TTreeNode* dragged = TreeView1->Selected();
    const TTreeNode* target = TreeView1->GetNodeAt(X, Y);
    const TVekMapTreeItem* source = itemOf(dragged);
    const TVekMapTreeItem* destination = itemOf(target);
    if (target == nullptr || source == nullptr || destination == nullptr) {
        return false;
    }
    // A map goes under the root or any map outside its own subtree; an area only back onto
    // its own map.
    const bool movable = source->ItemType == mtMap ||
                         (source->ItemType == mtArea && source->ParentID == destination->ID);
    return movable && destination->ItemType != mtArea && target != dragged &&
           !target->HasAsParent(const_cast<TTreeNode*>(dragged));
}

void TFormMapTree::TreeView1DragOver(TObject* /*Sender*/, TObject* /*Source*/, int X, int Y,
                                     TDragState /*State*/, bool& /*Accept*/) {
    TreeView1->SetDragCursor(dropAllowed(X, Y) ? crDefault : crNoDrop);
}

void TFormMapTree::TreeView1DragDrop(TObject* /*Sender*/, TObject* /*Source*/, int X, int Y) {
    if (dropAllowed(X, Y)) {
        TreeView1->Selected()->MoveTo(TreeView1->GetNodeAt(X, Y), naAddChild);
        if (PickerMode == 0) {
            ReadTreeView(*MapTree, TreeView1);
        }
        // The move touches no map's own data, so the new arrangement is recorded as a change of
        // the root item.
        if (TVekMapTreeItem* root = MapTree->FindItem(0)) {
            root->Modified = 1;
        }
    }
    TreeView1->SetDragCursor(crNone);
}

// The search starts at the lowest number, so IDs freed by deleting are used again: with
// FirstItemID 1 and 1, 2 and 4 taken, the answer is 3. Callers take 0, the root's ID, to mean that
// none is free.
Integer TFormMapTree::firstFreeID() const {
    for (Integer id = FirstItemID; id <= LastItemID; ++id) {
        if (MapTree->FindItem(id) == nullptr) {
            return id;
        }
    }
    return 0;
}

TVekMapTreeItem* TFormMapTree::addChildItem(Integer ID, Byte ItemType, const String& Name) {
    // CurrentMapID is read as the parent here and then moves to the new item, so a second call in
    // a row would add a child of the first.
    TVekMapTreeItem* item = MapTree->AddMap(MapTree->CurrentMapID, ID);
    MapTree->CurrentMapID = ID;
    item->ItemType = ItemType;
    item->Name = Name;
    return item;
}

// Adds the node below the selected one, which must therefore be the node of the item's parent. The
// node is selected only when its data and images are set, because selecting it runs
// TreeView1Change, which loads into Map.
void TFormMapTree::showNewItem(TVekMapTreeItem* Item) {
    TTreeNodes* nodes = TreeView1->Items();
    nodes->BeginUpdate();
    TTreeNode* node = nullptr;
    try {
        node = nodes->AddChildObject(TreeView1->Selected(), Item->Name, Item);
    } catch (...) {
        nodes->EndUpdate();
        throw;
    }
    nodes->EndUpdate();
    node->SetImageIndex(Item->ItemType);
    node->SetSelectedIndex(Item->ItemType);
    node->SetSelected(true);
    node->MakeVisible();
}

TTreeNode* TFormMapTree::nodeOf(Integer ID) const {
    TTreeNodes* nodes = TreeView1->Items();
    for (int i = 0; i < nodes->Count(); ++i) {
        TTreeNode* node = nodes->Item(i);
        if (const TVekMapTreeItem* item = itemOf(node); item != nullptr && item->ID == ID) {
            return node;
        }
    }
    return nullptr;
}

// Does nothing unless the map has its generator turned on, so callers need no test of their own.
// Otherwise both layers are generated in Map, and the Modified mark lets StoreCurrentMap save them
// later.
void TFormMapTree::Generate() {
    if (Map->GeneratorEnabled == 0) {
        return;
    }
    std::array<Integer, 9> cols{};
    std::array<Integer, 9> rows{};
    for (Integer slot = 0; slot < 9; ++slot) {
        cols[size_t(slot)] = Map->GetGeneratorChipX(slot);
        rows[size_t(slot)] = Map->GetGeneratorChipY(slot);
    }
    TDungeonChips chips = TFormChipSelector::GeneratorSlotChips(cols, rows);
    Map->UpperLayer.GenerateDungeon(true, Map->GeneratorMode, -1, -1, &Map->Events, MapTree, chips);
    // The lower layer takes its walls and ceiling as the map properties stored them, and no
    // last tile of the third block.
    for (Integer slot = 0; slot < 4; ++slot) {
        chips[size_t(slot)] = Map->GetGeneratorChip(slot);
    }
    chips[17] = 0;
    Map->LowerLayer.GenerateDungeon(false, Map->GeneratorMode, -1, -1, &Map->Events, MapTree,
                                    chips);
    Map->Modified = 1;
}

TVekMapTreeItem* TFormMapTree::currentItemOf(Byte ItemType) const {
    TVekMapTreeItem* item = MapTree->GetCurrentMap();
    return item != nullptr && item->ItemType == ItemType ? item : nullptr;
}

void TFormMapTree::Menu_Map_NewUnitClick(TObject* /*Sender*/) {
    const TVekMapTreeItem* current = MapTree->GetCurrentMap();
    if (current == nullptr || current->ItemType == mtArea) {
        return;
    }
    const Integer id = firstFreeID();
    if (id == 0) {
        return;
    }
    // A map made under a map starts with that map's tile set.
    const Integer chipSetID = current->ItemType == mtMap ? Map->ChipSetID : 0;
    const std::unique_ptr<TFormEDMap> dialog =
        ChooseNewMapProperties(Owner(), id, current->ItemType == mtRoot, chipSetID);
    if (!dialog) {
        return;
    }
    repaintHost();
    // Last chance to store the map being left: addChildItem moves CurrentMapID to the new item.
    StoreCurrentMap();
    TVekMapTreeItem* item = addChildItem(id, mtMap, dialog->MapName);
    dialog->StoreInTreeItem(*item);
    // Selecting the node opens the new map, which has no file yet.
    showNewItem(item);
    // Selecting the node has just run TreeView1Change, which loads into Map. Clearing and filling
    // come after it, since the dialog's values would otherwise be overwritten.
    Map->Clear();
    dialog->SaveToMap(Map);
    Map->LoadChipSet();
    Generate();
    mapSelected();
}

void TFormMapTree::Menu_Map_ProertyClick(TObject* /*Sender*/) {
    TVekMapTreeItem* item = currentItemOf(mtMap);
    if (item == nullptr || !EditMapProperties(Owner(), *MapTree, *item, *Map)) {
        return;
    }
    repaintHost();
    if (TTreeNode* node = nodeOf(item->ID)) {
        node->SetText(item->Name);
    }
    Generate();
    // The flag is set only while the listener runs, so the listener can tell changed properties
    // from a newly selected map. The catch clears it if the listener throws.
    PropertiesApplied = 1;
    try {
        mapSelected();
    } catch (...) {
        PropertiesApplied = 0;
        throw;
    }
    PropertiesApplied = 0;
}

void TFormMapTree::Menu_Map_NewAreaClick(TObject* /*Sender*/) {
    if (currentItemOf(mtMap) == nullptr) {
        return;
    }
    const Integer id = firstFreeID();
    if (id == 0) {
        return;
    }
    const std::unique_ptr<TFormEDArea> dialog =
        ChooseNewAreaProperties(Owner(), *MapTree, *Map, id);
    if (!dialog) {
        return;
    }
    repaintHost();
    StoreCurrentMap();
    TVekMapTreeItem* item = addChildItem(id, mtArea, dialog->AreaName);
    // The rectangle must be in the item before showNewItem, as the selection made there derives
    // the scroll position from AreaRect.
    item->AreaRect = dialog->AreaRect;
    item->Encounters.Assign(dialog->Encounters);
    item->Modified = 1;
    showNewItem(item);
    mapSelected();
}

void TFormMapTree::Menu_Area_ProertyClick(TObject* /*Sender*/) {
    TVekMapTreeItem* item = currentItemOf(mtArea);
    if (item == nullptr || !EditAreaProperties(Owner(), *MapTree, *item, *Map)) {
        return;
    }
    if (TTreeNode* node = nodeOf(item->ID)) {
        node->SetText(item->Name);
    }
    mapSelected();
}

void TFormMapTree::Menu_Map_ShiftClick(TObject* /*Sender*/) {
    TVekMapTreeItem* item = currentItemOf(mtMap);
    if (item == nullptr || !ShiftMap(Owner(), *MapTree, *Map)) {
        return;
    }
    // The shift is already done in Map. Storing and marking it here makes a later selection load
    // the shifted copy.
    Map->SaveToTemp(item->ID);
    item->Modified = 1;
    mapSelected();
}

void TFormMapTree::Menu_Map_DungeonClick(TObject* /*Sender*/) {
    Generate();
    mapSelected();
}

void TFormMapTree::Menu_Map_DeleteClick(TObject* /*Sender*/) {
    const TVekMapTreeItem* item = MapTree->GetCurrentMap();
    if (item == nullptr || item->ItemType == mtRoot) {
        return;
    }
    const Integer id = item->ID;
    if (AskYesNo(Format(ansiFromUtf8("删除 「%s」\r确定吗？"), {item->Name}), Handle()) !=
        platform::IDYES) {
        return;
    }
    if (TTreeNode* node = nodeOf(id)) {
        // Selecting the parent stores the map and opens the parent before the node goes.
        if (TTreeNode* parent = node->Parent()) {
            parent->SetSelected(true);
        }
        node->Delete();
    }
    // The item goes after its node, so that the node is not left pointing at a deleted item.
    MapTree->DeleteMap(id);
    mapSelected();
}

void TFormMapTree::Menu_Map_CopyClick(TObject* /*Sender*/) {
    TVekMapTreeItem* item = MapTree->GetCurrentMap();
    if (item == nullptr || item->ItemType != mtMap) {
        return;
    }
    const String block = encodeMapTreeBlock(item->Name, *Map, *item);
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, block.size());
    void* memory = GlobalLock(handle);
    if (memory == nullptr) {
        GlobalFree(handle);
        throw EOutOfMemory(SOutOfMemory);
    }
    std::memcpy(memory, block.data(), block.size());
    GlobalUnlock(handle);
    // The clipboard owns the handle from here on, so it is not freed; only the failed lock above
    // frees it.
    Clipboard()->SetAsHandle(MapTreeClipboardFormat, handle);
}

void TFormMapTree::Menu_Map_PasteClick(TObject* /*Sender*/) {
    const TVekMapTreeItem* current = MapTree->GetCurrentMap();
    if (current != nullptr && current->ItemType == mtArea) {
        return;
    }
    std::optional<MapTreeBlock> pasted;
    TClipboard* clipboard = Clipboard();
    clipboard->Open();
    try {
        if (clipboard->HasFormat(MapTreeClipboardFormat)) {
            HGLOBAL handle = clipboard->GetAsHandle(MapTreeClipboardFormat);
            if (const void* memory = GlobalLock(handle)) {
                // GlobalSize can be larger than the size asked for when copying, so the block's
                // own count decides where the data ends. The decoded parts are copies, and the
                // memory can be unlocked right after.
                pasted = decodeMapTreeBlock(
                    std::string_view(static_cast<const char*>(memory), GlobalSize(handle)));
                GlobalUnlock(handle);
            }
        }
    } catch (...) {
        clipboard->Close();
        throw;
    }
    clipboard->Close();
    // A block that is missing, short or foreign is passed over whole.
    if (!pasted) {
        return;
    }

    repaintHost();
    StoreCurrentMap();
    if (const Integer id = firstFreeID(); id > 0) {
        TVekMapTreeItem* item = addChildItem(id, mtMap, pastedMapName(pasted->Name, id));
        showNewItem(item);
        // The record read below overwrites the item, so the new name, the parent and the depth are
        // saved first and put back afterwards. Map too is filled only now, because the selection
        // in showNewItem loads into it.
        const String name = item->Name;
        const Integer parentID = item->ParentID;
        const Integer depth = item->Depth;
        TBytesStream mapRecord(pasted->MapRecord.data(), Int64(pasted->MapRecord.size()));
        Map->LoadFromStream(&mapRecord);
        Map->SetScrollType(Map->ScrollType);
        TBytesStream itemRecord(pasted->ItemRecord.data(), Int64(pasted->ItemRecord.size()));
        item->LoadFromStream(&itemRecord);
        item->Name = name;
        item->ParentID = parentID;
        item->Depth = depth;
        // What it is and where it hangs are the tree's, whatever the block said.
        item->ItemType = mtMap;
        // The pasted map has no file in the project, so it is stored under its new ID at once, and
        // the mark below makes later selections read that copy.
        Map->SaveToTemp(id);
        item->Modified = 1;
    }
    Map->LoadChipSet();
    Map->LoadCharSets();
    mapSelected();
}

// An unknown ID gives 0, which the caller cannot tell from a stored 0.
Integer TFormMapTree::BackdropValue(Integer ID) const {
    const TVekMapTreeItem* item = MapTree->FindItem(ID);
    return item != nullptr ? item->BackdropValue : 0;
}

void TFormMapTree::SetBackdropValue(Integer ID, Integer Value) {
    if (TVekMapTreeItem* item = MapTree->FindItem(ID)) {
        item->BackdropValue = Value;
    }
}
