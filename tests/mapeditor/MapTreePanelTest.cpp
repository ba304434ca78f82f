// The map tree panel on a project the test makes: the tree it shows, the map a selection
// opens, copying and pasting maps through the clipboard (damaged blocks included), deleting,
// moving nodes, and saving with the files each step leaves.

#include "MapEditorTestSupport.h"
#include "MapTreePanelHost.h"
#include "OwnedObject.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "mapeditor/MapTreeClipboard.h"
#include "mapeditor/MapTreeView.h"
#include "platform/widgets/MessageBox.h"
#include "vcl/core/Endian.h"
#include "vcl/core/GlobalMemory.h"
#include "vcl/widgets/Clipboard.h"
#include "vcl/widgets/Form.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

using namespace mapeditor_test;

namespace {

struct TreeEvents : TObject {
    int selections = 0;
    void selected(TObject*) { ++selections; }
};

/** Puts bytes on the clipboard as a block of the map format. */
void putBlock(const std::string& bytes) {
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
    if (!bytes.empty()) {
        std::memcpy(GlobalLock(handle), bytes.data(), bytes.size());
        GlobalUnlock(handle);
    }
    Clipboard()->SetAsHandle(MapTreeClipboardFormat, handle);
}

/**
 * The game with MAP0001 (an area under it) and MAP0002 with its child MAP0003, saved as the
 * project's files; the panel shows it with MAP0001 open.
 */
class MapTreePanelTest : public testing::Test {
protected:
    void SetUp() override {
        project.addRoot("Old title");
        project.addMap(0, 1, "MAP0001", 20, 15);
        TVekMapTreeItem* area = project.addMap(1, 4, "AREA0004", 0, 0, mtArea);
        area->AreaRect = Rect(4, 2, 10, 8);
        project.addMap(0, 2, "MAP0002", 30, 25);
        project.addMap(2, 3, "MAP0003", 12, 10);
        project.tree.CurrentMapID = 1;
        project.saveTree();

        panel->EditorViewWidth = 640;
        panel->EditorViewHeight = 480;
        panel->OnMapSelected = MethodOf<&TreeEvents::selected>(&events);
        panel->LoadMapTree();
        events.selections = 0;
    }

    TTreeNode* node(Integer id) const { return shown.node(id); }
    void select(Integer id) { node(id)->SetSelected(true); }
    /** The IDs of the nodes in their order, each with its parent's. */
    std::vector<std::pair<Integer, Integer>> shownTree() const {
        std::vector<std::pair<Integer, Integer>> shown;
        TTreeNodes* nodes = panel->TreeView1->Items();
        for (int i = 0; i < nodes->Count(); ++i) {
            TTreeNode* n = nodes->Item(i);
            const auto* item = static_cast<TVekMapTreeItem*>(n->Data());
            const auto* parent =
                n->Parent() ? static_cast<TVekMapTreeItem*>(n->Parent()->Data()) : nullptr;
            shown.emplace_back(item->ID, parent ? parent->ID : -1);
        }
        return shown;
    }
    /** A drag of the selected node dropped on the node of ID, as the tree view reports it. */
    bool dropOn(Integer id) {
        const TRect r = node(id)->DisplayRect(true);
        const int x = r.Left + 2;
        const int y = (r.Top + r.Bottom) / 2;
        bool accept = true;
        panel->TreeView1DragOver(panel->TreeView1, panel->TreeView1, x, y, dsDragMove, accept);
        const bool allowed = panel->TreeView1->DragCursor() == crDefault;
        panel->TreeView1DragDrop(panel->TreeView1, panel->TreeView1, x, y);
        return allowed;
    }
    void editOpenMap(Word chip) {
        project.map.LowerLayer.SetChip(0, 0, chip);
        project.map.Modified = 1;
    }

    TestProject project;
    MapTreePanelHost shown{project, 240, 300};
    TFormMapTree* panel = shown.panel;
    TreeEvents events;
};

TEST_F(MapTreePanelTest, TheTreeShowsTheGameItsMapsAndAreasWithTheOpenMap) {
    using Shown = std::vector<std::pair<Integer, Integer>>;
    EXPECT_EQ(shownTree(), (Shown{{0, -1}, {1, 0}, {4, 1}, {2, 0}, {3, 2}}));
    // The root takes the game title of the project's settings.
    EXPECT_EQ(project.tree.FindItem(0)->Name, "Game");
    EXPECT_EQ(panel->TreeView1->Selected(), node(1));
    EXPECT_EQ(project.map.Width, 20);
    EXPECT_EQ(node(0)->ImageIndex(), 0);
    EXPECT_EQ(node(1)->ImageIndex(), 1);
    EXPECT_EQ(node(4)->ImageIndex(), 2);
    EXPECT_EQ(panel->ImageList1->Count(), 3);
}

TEST_F(MapTreePanelTest, SelectingANodeStoresTheOpenMapAndOpensTheNext) {
    editOpenMap(5010);
    select(2);
    EXPECT_EQ(events.selections, 1);
    EXPECT_EQ(project.map.Width, 30);
    EXPECT_EQ(project.tree.CurrentMapID, 2);
    EXPECT_EQ(project.map.Modified, 0);
    // The change went to the working copy only.
    EXPECT_TRUE(std::filesystem::exists(project.tempFile("Map0001.lmu")));
    EXPECT_EQ(project.tree.FindItem(1)->Modified, 1);
    EXPECT_TRUE(panel->IsModified());

    // Back on MAP0001, the working copy is what opens.
    select(1);
    EXPECT_EQ(project.map.LowerLayer.GetChip(0, 0), 5010);

    // An area opens its map, centred in the editor's view.
    select(4);
    EXPECT_EQ(project.map.Width, 20);
    const TVekMapTreeItem* area = project.tree.FindItem(4);
    EXPECT_EQ(area->ScrollX, (4 + 10) * 16 - 320);
    EXPECT_EQ(area->ScrollY, (2 + 8) * 16 - 240);

    // The root leaves no map open.
    select(0);
    EXPECT_EQ(project.map.Width, 0);
}

TEST_F(MapTreePanelTest, APastedMapIsANewMapWithTheCopysContentsAndANumberedName) {
    select(3);
    project.map.UpperLayer.SetChip(2, 2, 10077);
    panel->Menu_Map_CopyClick(panel->Menu_Map_Copy);
    ASSERT_TRUE(Clipboard()->HasFormat(MapTreeClipboardFormat));

    select(0);
    panel->PopupMenu1Popup(panel->PopupMenu1);
    EXPECT_TRUE(panel->Menu_Game_Paste->Enabled());
    panel->Menu_Map_PasteClick(panel->Menu_Game_Paste);

    // 5 is the first free ID: MAP0003 becomes MAP0005, a child of the game.
    const TVekMapTreeItem* pasted = project.tree.FindItem(5);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Name, "MAP0005");
    EXPECT_EQ(pasted->ParentID, 0);
    EXPECT_EQ(pasted->ItemType, mtMap);
    EXPECT_EQ(pasted->Modified, 1);
    EXPECT_EQ(project.tree.CurrentMapID, 5);
    EXPECT_EQ(panel->TreeView1->Selected(), node(5));
    EXPECT_EQ(node(5)->Parent(), node(0));
    EXPECT_EQ(project.map.Width, 12);
    EXPECT_EQ(project.map.UpperLayer.GetChip(2, 2), 10077);
    EXPECT_TRUE(std::filesystem::exists(project.tempFile("Map0005.lmu")));
    EXPECT_FALSE(std::filesystem::exists(project.projectFile("Map0005.lmu")));
    EXPECT_GE(events.selections, 1);

    // Saving moves it into the project and the tree file names it.
    panel->SaveAll();
    EXPECT_TRUE(std::filesystem::exists(project.projectFile("Map0005.lmu")));
    EXPECT_FALSE(std::filesystem::exists(project.tempFile("Map0005.lmu")));
    EXPECT_FALSE(panel->IsModified());
    TVekMapTree reread;
    reread.LoadFromFile();
    ASSERT_NE(reread.FindItem(5), nullptr);
    EXPECT_EQ(reread.FindItem(5)->Name, "MAP0005");
    TVekMap saved(0);
    saved.LoadFromProject(5);
    EXPECT_EQ(saved.UpperLayer.GetChip(2, 2), 10077);
}

TEST_F(MapTreePanelTest, OnlyADefaultNumberedNameFollowsThePastedMapsNumber) {
    struct Case {
        const char* name;
        const char* pasted;
    };
    const Case cases[] = {
        {"MAP0003", "MAP0005"}, {"MAP0000", "MAP0000"}, {"MAP03", "MAP03"}, {"Castle", "Castle"}};
    Integer id = 5;
    for (const Case& c : cases) {
        select(1);
        project.tree.FindItem(1)->Name = c.name;
        panel->Menu_Map_CopyClick(panel->Menu_Map_Copy);
        select(0);
        panel->Menu_Map_PasteClick(panel->Menu_Game_Paste);
        ASSERT_NE(project.tree.FindItem(id), nullptr) << c.name;
        EXPECT_EQ(project.tree.FindItem(id)->Name, String(c.pasted)) << c.name;
        ++id;
    }
}

TEST_F(MapTreePanelTest, ADamagedOrForeignClipboardBlockIsPassedOver) {
    select(1);
    panel->Menu_Map_CopyClick(panel->Menu_Map_Copy);
    HGLOBAL handle = Clipboard()->GetAsHandle(MapTreeClipboardFormat);
    const std::string good(static_cast<const char*>(GlobalLock(handle)), GlobalSize(handle));
    GlobalUnlock(handle);
    ASSERT_TRUE(decodeMapTreeBlock(good).has_value());

    std::string overlong = good;
    putU32le(overlong.data(), uint32_t(good.size()));
    std::string cut = good.substr(0, good.size() - 3);
    putU32le(cut.data(), uint32_t(cut.size() - 4));
    std::string foreign(64, '\x7f');
    putU32le(foreign.data(), 60);
    const std::string blocks[] = {"", "\x05", overlong, cut, foreign, good.substr(0, 4)};

    select(0);
    const std::string treeFile = fileBytes(project.projectFile(MapTreeFileName));
    for (const std::string& block : blocks) {
        putBlock(block);
        events.selections = 0;
        panel->Menu_Map_PasteClick(panel->Menu_Game_Paste);
        EXPECT_EQ(project.tree.FindItem(5), nullptr) << block.size();
        EXPECT_EQ(events.selections, 0);
    }
    EXPECT_EQ(shownTree().size(), 5u);
    EXPECT_FALSE(panel->IsModified());
    EXPECT_EQ(fileBytes(project.projectFile(MapTreeFileName)), treeFile);
    EXPECT_FALSE(std::filesystem::exists(project.tempFile("Map0005.lmu")));
}

TEST_F(MapTreePanelTest, DeletingAMapRemovesItsSubtreeAndOpensItsParent) {
    select(3);
    editOpenMap(5020);
    select(2);
    {
        platform::ScriptedMessageBoxes boxes{platform::IDNO};
        panel->Menu_Map_DeleteClick(panel->Menu_Map_Delete);
    }
    ASSERT_NE(project.tree.FindItem(2), nullptr);

    {
        platform::ScriptedMessageBoxes boxes{platform::IDYES};
        panel->Menu_Map_DeleteClick(panel->Menu_Map_Delete);
        ASSERT_EQ(boxes.shown().size(), 1u);
    }
    EXPECT_EQ(project.tree.FindItem(2), nullptr);
    EXPECT_EQ(project.tree.FindItem(3), nullptr);
    EXPECT_EQ(panel->TreeView1->Selected(), node(0));
    EXPECT_EQ(project.tree.CurrentMapID, 0);
    EXPECT_EQ(project.map.Width, 0);
    using Shown = std::vector<std::pair<Integer, Integer>>;
    EXPECT_EQ(shownTree(), (Shown{{0, -1}, {1, 0}, {4, 1}}));

    // The save removes both maps' files from the project, the working copy too.
    panel->SaveAll();
    EXPECT_FALSE(std::filesystem::exists(project.projectFile("Map0002.lmu")));
    EXPECT_FALSE(std::filesystem::exists(project.projectFile("Map0003.lmu")));
    EXPECT_TRUE(std::filesystem::exists(project.projectFile("Map0001.lmu")));
}

TEST_F(MapTreePanelTest, AMapMovesUnderAnotherMapButNeverIntoItsOwnSubtree) {
    struct Drop {
        Integer dragged;
        Integer target;
        bool allowed;
    };
    const Drop drops[] = {
        {2, 3, false}, // onto its own child
        {2, 2, false}, // onto itself
        {4, 2, false}, // an area onto another map
        {1, 4, false}, // onto an area
        {4, 1, true},  // an area back onto its own map
        {1, 3, true},  // a map under another map
    };
    panel->TreeView1->FullExpand();
    for (const Drop& d : drops) {
        select(d.dragged);
        EXPECT_EQ(dropOn(d.target), d.allowed) << d.dragged << " onto " << d.target;
        EXPECT_EQ(panel->TreeView1->DragCursor(), crNone);
    }
    using Shown = std::vector<std::pair<Integer, Integer>>;
    EXPECT_EQ(shownTree(), (Shown{{0, -1}, {2, 0}, {3, 2}, {1, 3}, {4, 1}}));
    EXPECT_EQ(project.tree.FindItem(1)->ParentID, 3);
    EXPECT_TRUE(panel->IsModified());

    panel->SaveAll();
    TVekMapTree reread;
    reread.LoadFromFile();
    EXPECT_EQ(reread.FindItem(1)->ParentID, 3);
    EXPECT_EQ(reread.FindItem(4)->ParentID, 1);
}

TEST_F(MapTreePanelTest, ASaveThatLacksAWorkingCopyWritesNothing) {
    editOpenMap(5030);
    select(2);
    ASSERT_TRUE(std::filesystem::remove(project.tempFile("Map0001.lmu")));
    const std::string treeFile = fileBytes(project.projectFile(MapTreeFileName));
    const std::string mapFile = fileBytes(project.projectFile("Map0001.lmu"));
    EXPECT_THROW(panel->SaveAll(), Exception);
    EXPECT_EQ(fileBytes(project.projectFile(MapTreeFileName)), treeFile);
    EXPECT_EQ(fileBytes(project.projectFile("Map0001.lmu")), mapFile);
    EXPECT_TRUE(panel->IsModified());
}

TEST_F(MapTreePanelTest, ATreeWithoutItsRootCannotBeOpened) {
    std::ofstream(project.projectFile(MapTreeFileName), std::ios::binary | std::ios::trunc)
        << "LcfMapTree";
    EXPECT_THROW(panel->LoadMapTree(), Exception);
}

TEST_F(MapTreePanelTest, TheBackdropValueStaysWithItsItemAndOutOfTheFile) {
    panel->SetBackdropValue(2, 77);
    EXPECT_EQ(panel->BackdropValue(2), 77);
    EXPECT_EQ(project.tree.FindItem(2)->BackdropValue, 77);
    EXPECT_EQ(panel->BackdropValue(99), 0);
    project.tree.FindItem(0)->Modified = 1;
    panel->SaveAll();
    panel->LoadMapTree();
    EXPECT_EQ(panel->BackdropValue(2), 0);
}

TEST_F(MapTreePanelTest, ClearingEmptiesTheTreeAndTheOpenMap) {
    panel->ClearAll();
    EXPECT_EQ(panel->TreeView1->Items()->Count(), 0);
    EXPECT_EQ(project.tree.Count(), 0);
    EXPECT_EQ(project.map.Width, 0);
    EXPECT_EQ(events.selections, 1);
}

} // namespace

namespace {

TEST_F(MapTreePanelTest, ADungeonIsMadeOfTheTilesItsSlotsNameOnThePalette) {
    select(2);
    events.selections = 0;
    panel->PopupMenu2Popup(panel->PopupMenu2);
    EXPECT_FALSE(panel->Menu_Map_Dungeon->Enabled());
    const TVekMapLayer before = project.map.LowerLayer;
    panel->Menu_Map_DungeonClick(panel->Menu_Map_Dungeon);
    EXPECT_EQ(project.map.LowerLayer.Chips, before.Chips); // the generator is off
    EXPECT_EQ(project.map.Modified, 0);

    project.map.GeneratorEnabled = 1;
    project.map.GeneratorMode = 1;
    // Ceiling and walls as the map properties store them; floors on the lower page's
    // ordinary tiles at (0, 3), (1, 3), (2, 3); the obstacle blocks on the upper page.
    const Integer stored[] = {5010, 5011, 5012, 5013};
    for (Integer slot = 0; slot < 4; ++slot) {
        project.map.SetGeneratorChip(slot, stored[slot]);
    }
    for (Integer slot = 3; slot < 6; ++slot) {
        project.map.SetGeneratorChipX(slot, slot - 3);
        project.map.SetGeneratorChipY(slot, 3);
    }
    for (Integer slot = 6; slot < 9; ++slot) {
        project.map.SetGeneratorChipX(slot, (slot - 6) * 2);
        project.map.SetGeneratorChipY(slot, 0);
    }
    panel->PopupMenu2Popup(panel->PopupMenu2);
    EXPECT_TRUE(panel->Menu_Map_Dungeon->Enabled());
    events.selections = 0;
    panel->Menu_Map_DungeonClick(panel->Menu_Map_Dungeon);
    EXPECT_EQ(project.map.Modified, 1);
    EXPECT_EQ(events.selections, 1);

    // Every lower cell is one of the walls, the ceiling or a floor; every upper cell empty or
    // a tile of the three blocks (upper page cells (0..5, 0..1)).
    const std::vector<Integer> lowerTiles{5010, 5011, 5012, 5013, 5000, 5001, 5002};
    const auto& lower = project.map.LowerLayer;
    bool floors = false;
    for (Integer y = 0; y < lower.Height; ++y) {
        for (Integer x = 0; x < lower.Width; ++x) {
            const Integer chip = lower.GetChip(x, y);
            EXPECT_NE(std::find(lowerTiles.begin(), lowerTiles.end(), chip), lowerTiles.end())
                << x << "," << y << ": " << chip;
            floors = floors || (chip >= 5000 && chip <= 5002);
            const Integer upper = project.map.UpperLayer.GetChip(x, y);
            EXPECT_TRUE(upper == 10000 || (upper > 10000 && upper < 10012))
                << x << "," << y << ": " << upper;
        }
    }
    EXPECT_TRUE(floors);
}

} // namespace
