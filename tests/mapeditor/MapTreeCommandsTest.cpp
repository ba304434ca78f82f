// The map tree panel's commands that open dialogs, chosen from the node's menu as a user does
// (a right click on the node): a new map, the map properties with the dungeon they generate,
// a new area, the area properties and the map shift. What each leaves in the tree, the open
// map and the project's files after OK, and that Cancel changes nothing.

#include "DungeonSteps.h"
#include "MapEditorTestSupport.h"
#include "MapTreePanelHost.h"
#include "ModalDialog.h"
#include "WidgetInput.h"
#include "data/LD_Event.h"
#include "mapeditor/ED_Area.h"
#include "mapeditor/ED_Map.h"
#include "mapeditor/MapShift.h"
#include "mapeditor/MapTreeView.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/core/Random.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/Screenshot.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mapeditor_test;

namespace {

struct SelectionLog : TObject {
    TFormMapTree* panel = nullptr;
    /** PropertiesApplied as each selection event saw it. */
    std::vector<int> applied;
    void selected(TObject*) { applied.push_back(panel->PropertiesApplied); }
};

std::string streamBytes(TMemoryStream& stream) {
    return std::string(static_cast<const char*>(stream.Memory()),
                       static_cast<size_t>(stream.Size()));
}

std::string recordBytes(TVekMap& map) {
    TMemoryStream stream;
    map.SaveToStream(&stream);
    return streamBytes(stream);
}

/** The tree as its file holds it: items, order, current map, start positions. */
std::string recordBytes(TVekMapTree& tree) {
    TMemoryStream stream;
    tree.writeTreeFile(&stream);
    return streamBytes(stream);
}

/** The lower layer as rows of letters: '#' ceiling, '.' floor A, 'w' low wall, '~' other. */
std::vector<std::string> lowerPicture(const TVekMap& map) {
    std::vector<std::string> rows;
    for (Integer y = 0; y < map.Height; ++y) {
        std::string row;
        for (Integer x = 0; x < map.Width; ++x) {
            const Integer chip = map.LowerLayer.GetChip(x, y);
            row += chip == 5000 ? '#' : chip == 5001 ? '.' : chip == 5002 ? 'w' : '~';
        }
        rows.push_back(row);
    }
    return rows;
}

/**
 * The game with MAP0001 (30 x 20, the area AREA0003 and the map MAP0002 under it), saved as
 * the project's files; the panel shows it with MAP0001 open.
 */
class MapTreeCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        project.addRoot();
        project.addMap(0, 1, "MAP0001", 30, 20);
        project.addMap(1, 3, "AREA0003", 0, 0, mtArea)->AreaRect = Rect(2, 3, 8, 6);
        project.addMap(1, 2, "MAP0002", 20, 15);
        project.tree.CurrentMapID = 1;
        project.saveTree();

        log.panel = panel;
        panel->OnMapSelected = MethodOf<&SelectionLog::selected>(&log);
        panel->LoadMapTree();
        panel->TreeView1->FullExpand();
        log.applied.clear();
        treeFile = fileBytes(project.projectFile(MapTreeFileName));
        previousResponder = SetPopupResponder([this](TPopupMenu* menu, TPoint) {
            // Only the menu of the clicked node's type opens.
            EXPECT_EQ(menu, command->GetParentMenu());
            return command;
        });
    }
    void TearDown() override { SetPopupResponder(std::move(previousResponder)); }

    TTreeNode* node(Integer id) const { return shown.node(id); }
    TVekMapTreeItem& item(Integer id) { return *project.tree.FindItem(id); }
    /** A right click on the node of ID, choosing Command from the menu that opens. */
    void choose(Integer id, TMenuItem* Command) {
        const TRect r = node(id)->DisplayRect(true);
        const TPoint at = Point(r.Left + 4, (r.Top + r.Bottom) / 2);
        command = Command;
        Mouse->SetCursorPos(panel->TreeView1->ClientToScreen(at));
        input::click(panel->TreeView1, at.X, at.Y, input::Button::Right);
    }
    /** Nothing of the project changed: its files, the tree and the open map. */
    void expectUnchanged(const std::string& tree, const std::string& map, Integer count) {
        EXPECT_EQ(fileBytes(project.projectFile(MapTreeFileName)), treeFile);
        EXPECT_FALSE(std::filesystem::exists(project.tempFile("Map0001.lmu")));
        EXPECT_EQ(recordBytes(project.tree), tree);
        EXPECT_EQ(recordBytes(project.map), map);
        EXPECT_EQ(project.tree.Count(), count);
        EXPECT_EQ(panel->TreeView1->Items()->Count(), count);
        EXPECT_FALSE(panel->IsModified());
    }

    TestProject project;
    MapTreePanelHost shown{project, 260, 320};
    TFormMapTree* panel = shown.panel;
    SelectionLog log;
    std::string treeFile;
    TMenuItem* command = nullptr;
    TPopupResponder previousResponder;
};

TEST_F(MapTreeCommandsTest, CancelInEveryDialogChangesNothing) {
    // An area keeps the scroll position that centres it once it was selected.
    node(3)->SetSelected(true);
    node(1)->SetSelected(true);
    const std::string tree = recordBytes(project.tree);
    const std::string map = recordBytes(project.map);
    const Integer count = project.tree.Count();
    struct Case {
        Integer node;
        TMenuItem* TFormMapTree::*command;
        std::function<void()> cancel;
    };
    const auto cancelMap = [] {
        whenShown<TFormEDMap>([](TFormEDMap* dialog) {
            dialog->OverEdit1->SetText("Cave");
            dialog->DialEdit1->SetValue(21);
            input::click(dialog->CheckBox6, 4, 4);
            input::click(dialog->ButtonCancel, 5, 5);
        });
    };
    const auto cancelArea = [] {
        whenShown<TFormEDArea>([](TFormEDArea* dialog) {
            dialog->OverEdit1->SetText("Lake");
            input::click(dialog->ButtonCancel, 5, 5);
        });
    };
    const Case cases[] = {
        {0, &TFormMapTree::Menu_Game_NewUnit, cancelMap},
        {1, &TFormMapTree::Menu_Map_NewUnit, cancelMap},
        {1, &TFormMapTree::Menu_Map_Proerty, cancelMap},
        {1, &TFormMapTree::Menu_Map_NewArea, cancelArea},
        {3, &TFormMapTree::Menu_Area_Proerty, cancelArea},
        {1, &TFormMapTree::Menu_Map_Shift,
         [] {
             whenShown<TFormMapShift>([](TFormMapShift* dialog) {
                 input::click(dialog->RadioButton3, 4, 4);
                 input::click(dialog->ButtonCancel, 5, 5);
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((panel->*c.command)->Name());
        node(c.node)->SetSelected(true);
        log.applied.clear();
        c.cancel();
        choose(c.node, panel->*c.command);
        EXPECT_TRUE(log.applied.empty()) << "no change is reported";
        node(1)->SetSelected(true);
        expectUnchanged(tree, map, count);
    }
}

TEST_F(MapTreeCommandsTest, ANewMapHangsUnderTheClickedNodeAndOpensWithTheDialogsSettings) {
    project.map.ChipSetID = 2; // proposed to a map made under it
    whenShown<TFormEDMap>([](TFormEDMap* dialog) {
        EXPECT_EQ(dialog->Caption(), "地图属性 - ID:0004"_ansi);
        EXPECT_EQ(dialog->OverEdit1->Text(), "MAP0004");
        EXPECT_EQ(dialog->ComboBox1->ItemIndex(), 1);
        EXPECT_TRUE(dialog->RadioButtonA1->Enabled()) << "it has a parent to follow";
        dialog->OverEdit1->SetText("Cave");
        dialog->DialEdit1->SetValue(25);
        dialog->DialEdit2->SetValue(18);
        input::click(dialog->RadioButtonC3, 4, 4); // teleport forbidden
        input::click(dialog->ButtonOk, 5, 5);
    });
    choose(1, panel->Menu_Map_NewUnit);

    const TVekMapTreeItem* added = project.tree.FindItem(4);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Name, "Cave");
    EXPECT_EQ(added->ParentID, 1);
    EXPECT_EQ(added->ItemType, mtMap);
    EXPECT_EQ(added->TeleportMode, 2);
    EXPECT_EQ(project.tree.CurrentMapID, 4);
    EXPECT_EQ(panel->TreeView1->Selected(), node(4));
    EXPECT_EQ(node(4)->Parent(), node(1));
    EXPECT_EQ(node(4)->ImageIndex(), 1);
    EXPECT_EQ(node(4)->Text(), "Cave");
    EXPECT_EQ(project.map.ID, 4);
    EXPECT_EQ(project.map.Width, 25);
    EXPECT_EQ(project.map.Height, 18);
    EXPECT_EQ(project.map.ChipSetID, 2);
    EXPECT_EQ(project.map.Events.Count(), 0) << "a new map starts empty";
    EXPECT_TRUE(project.map.Modified);
    EXPECT_FALSE(log.applied.empty());

    // Nothing is written until the project is saved; then the map and the tree hold it.
    EXPECT_EQ(fileBytes(project.projectFile(MapTreeFileName)), treeFile);
    EXPECT_FALSE(std::filesystem::exists(project.projectFile("Map0004.lmu")));
    panel->SaveAll();
    TVekMap saved(0);
    saved.LoadFromProject(4);
    EXPECT_EQ(saved.Width, 25);
    EXPECT_EQ(saved.ChipSetID, 2);
    TVekMapTree reread;
    reread.LoadFromFile();
    ASSERT_NE(reread.FindItem(4), nullptr);
    EXPECT_EQ(reread.FindItem(4)->Name, "Cave");
    EXPECT_EQ(reread.FindItem(4)->ParentID, 1);
}

TEST_F(MapTreeCommandsTest, AMapUnderTheGameFollowsNoParentAndStartsGenerated) {
    RandSeed = 7;
    whenShown<TFormEDMap>([](TFormEDMap* dialog) {
        EXPECT_EQ(dialog->ComboBox1->ItemIndex(), 0) << "the game proposes no tile set";
        EXPECT_FALSE(dialog->RadioButtonA1->Enabled());
        input::click(dialog->CheckBox6, 4, 4);
        input::click(dialog->RadioButton4, 4, 4); // obstacles
        input::click(dialog->ButtonOk, 5, 5);
    });
    choose(0, panel->Menu_Game_NewUnit);
    const TVekMapTreeItem* added = project.tree.FindItem(4);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->ParentID, 0);
    EXPECT_EQ(added->MusicMode, 1);
    EXPECT_EQ(project.map.TopLevelMap, 1);
    // Obstacle A, the upper page's first block, stands somewhere.
    const std::vector<Word> upper = project.map.UpperLayer.Chips;
    const std::vector<Word> lower = project.map.LowerLayer.Chips;
    EXPECT_NE(std::find(upper.begin(), upper.end(), 10007), upper.end());
    // It was made at OK with the seed: the dungeon command makes the same again.
    RandSeed = 7;
    choose(4, panel->Menu_Map_Dungeon);
    EXPECT_EQ(project.map.UpperLayer.Chips, upper);
    EXPECT_EQ(project.map.LowerLayer.Chips, lower);
    SaveWindowImage(shown.host.get(), artefactFile("map-tree-new-map.png"));
}

TEST_F(MapTreeCommandsTest, ThePropertiesGenerateTheDungeonTheirSlotsNameForTheSeed) {
    project.map.Events.Clear();
    for (const TPoint at : {TPoint{4, 4}, TPoint{24, 15}}) {
        auto* event = static_cast<TVekEventItem*>(project.map.Events.AppendItem());
        event->X = at.X;
        event->Y = at.Y;
    }
    TVekMapStartPosition& starts = project.tree.StartPositions;
    starts.SetMapID(2, 1), starts.SetX(2, 14), starts.SetY(2, 10);
    RandSeed = 20261218;
    whenShown<TFormEDMap>([](TFormEDMap* dialog) {
        EXPECT_EQ(dialog->Caption(), "地图属性 - ID:0001"_ansi);
        dialog->OverEdit1->SetText("Depths");
        chooseRoomsOfThreeTiles(dialog);
        input::click(dialog->ButtonOk, 5, 5);
    });
    choose(1, panel->Menu_Map_Proerty);

    EXPECT_EQ(item(1).Name, "Depths");
    EXPECT_EQ(node(1)->Text(), "Depths");
    EXPECT_EQ(log.applied, std::vector<int>{1}) << "the view keeps its scroll position";
    EXPECT_EQ(panel->PropertiesApplied, 0);
    EXPECT_TRUE(project.map.Modified);
    const std::vector<std::string> generated = lowerPicture(project.map);

    // The dialog stored the chips its slots name on the palette.
    EXPECT_EQ(project.map.GetGeneratorChip(0), 5000);
    EXPECT_EQ(project.map.GetGeneratorChip(1), 5002);
    EXPECT_EQ(project.map.GetGeneratorChip(3), 5001);
    // Rooms around the two events, the big ship's start at (14, 10) and the anchors the seed
    // draws, joined by corridors and surrounded by ceiling; floors B and C ('~') stay at
    // their first palette cell.
    const std::vector<std::string> expected = {
        "##############################", "##############################",
        "##wwwwww######################", "##..~..~wwwwwww###############",
        "##....~....~.~~###############", "##...~~~#..~.~.###############",
        "#########.~....###############", "#########.~....###############",
        "#########.##...www############", "#########.##~.....wwwwwwwwww##",
        "#########.##.~.~......~~....##", "#########.##~...~.#######..~w#",
        "#########~####.#####wwwww.~~.#", "#########.####.#####......~..#",
        "#########.####~#####~.~~.~~..#", "#########~####.#####~......###",
        "#######ww.www#.#####.~~..~~###", "#######.~..~~w~###############",
        "#######~.....~.###############", "##############################",
    };
    EXPECT_EQ(generated, expected);

    // The dungeon command makes another one from the map's own slots.
    panel->PopupMenu2Popup(panel->PopupMenu2);
    EXPECT_TRUE(panel->Menu_Map_Dungeon->Enabled());

    // Leaving the map writes its working copy; the project's files wait for the save.
    node(2)->SetSelected(true);
    EXPECT_TRUE(std::filesystem::exists(project.tempFile("Map0001.lmu")));
    EXPECT_EQ(fileBytes(project.projectFile(MapTreeFileName)), treeFile);
    panel->SaveAll();
    TVekMap saved(0);
    saved.LoadFromProject(1);
    EXPECT_EQ(lowerPicture(saved), generated);
    EXPECT_EQ(saved.GeneratorMode, 1);
}

TEST_F(MapTreeCommandsTest, TheBackdropValueTravelsThroughThePropertiesWithItsBackdrop) {
    item(1).BackdropMode = 2;
    item(1).BackdropName = "Cave";
    item(1).BackdropValue = 77;
    whenShown<TFormEDMap>([](TFormEDMap* dialog) {
        EXPECT_EQ(dialog->BackdropValue, 77);
        EXPECT_TRUE(dialog->RadioButtonB3->Checked());
        input::click(dialog->ButtonOk, 5, 5);
    });
    choose(1, panel->Menu_Map_Proerty);
    EXPECT_EQ(panel->BackdropValue(1), 77);
    EXPECT_EQ(item(1).BackdropName, "Cave");

    // Another kind of backdrop drops the name and its value.
    whenShown<TFormEDMap>([](TFormEDMap* dialog) {
        input::click(dialog->RadioButtonB2, 4, 4);
        input::click(dialog->ButtonOk, 5, 5);
    });
    choose(1, panel->Menu_Map_Proerty);
    EXPECT_EQ(panel->BackdropValue(1), 0);
    EXPECT_EQ(item(1).BackdropName, "");
    EXPECT_EQ(item(1).BackdropMode, 1);
}

TEST_F(MapTreeCommandsTest, ANewAreaCoversTheMapAndHangsUnderIt) {
    whenShown<TFormEDArea>([](TFormEDArea* dialog) {
        EXPECT_EQ(dialog->Caption(), "区域创建 - ID:0004"_ansi);
        EXPECT_EQ(dialog->OverEdit1->Text(), "AREA0004");
        EXPECT_EQ(dialog->DashBox1->Text(), "(000,000) - (029,019)");
        dialog->OverEdit1->SetText("Forest");
        input::click(dialog->ButtonOk, 5, 5);
    });
    choose(1, panel->Menu_Map_NewArea);

    const TVekMapTreeItem* added = project.tree.FindItem(4);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->ItemType, mtArea);
    EXPECT_EQ(added->Name, "Forest");
    EXPECT_EQ(added->ParentID, 1);
    EXPECT_EQ(added->AreaRect, TRect(0, 0, 30, 20));
    EXPECT_EQ(panel->TreeView1->Selected(), node(4));
    EXPECT_EQ(node(4)->Parent(), node(1));
    EXPECT_EQ(node(4)->ImageIndex(), 2);
    EXPECT_EQ(project.map.ID, 1) << "an area opens its map";
    EXPECT_FALSE(log.applied.empty());
    EXPECT_TRUE(panel->IsModified());
    SaveWindowImage(shown.host.get(), artefactFile("map-tree-new-area.png"));

    panel->SaveAll();
    TVekMapTree reread;
    reread.LoadFromFile();
    ASSERT_NE(reread.FindItem(4), nullptr);
    EXPECT_EQ(reread.FindItem(4)->AreaRect, TRect(0, 0, 30, 20));
    EXPECT_EQ(reread.FindItem(4)->ItemType, mtArea);
}

TEST_F(MapTreeCommandsTest, TheAreaPropertiesRenameTheNode) {
    whenShown<TFormEDArea>([](TFormEDArea* dialog) {
        EXPECT_EQ(dialog->Caption(), "区域设置 - ID:0003"_ansi);
        EXPECT_EQ(dialog->DashBox1->Text(), "(002,003) - (007,005)");
        dialog->OverEdit1->SetText("Lake");
        input::click(dialog->ButtonOk, 5, 5);
    });
    choose(3, panel->Menu_Area_Proerty);
    EXPECT_EQ(item(3).Name, "Lake");
    EXPECT_EQ(node(3)->Text(), "Lake");
    EXPECT_EQ(item(3).AreaRect, TRect(2, 3, 8, 6));
    EXPECT_FALSE(log.applied.empty());
    panel->SaveAll();
    TVekMapTree reread;
    reread.LoadFromFile();
    EXPECT_EQ(reread.FindItem(3)->Name, "Lake");
}

TEST_F(MapTreeCommandsTest, AShiftedMapGoesToItsWorkingCopyWithItsStartPositions) {
    TVekMapStartPosition& starts = project.tree.StartPositions;
    starts.SetMapID(0, 1), starts.SetX(0, 1), starts.SetY(0, 4);
    const Integer corner = project.map.LowerLayer.GetChip(0, 0);
    whenShown<TFormMapShift>([](TFormMapShift* dialog) {
        input::click(dialog->RadioButton2, 4, 4); // left
        dialog->DialEdit1->SetValue(3);
        input::click(dialog->ButtonOk, 5, 5);
    });
    choose(1, panel->Menu_Map_Shift);
    EXPECT_EQ(starts.GetX(0), 28);
    EXPECT_EQ(starts.GetY(0), 4);
    EXPECT_EQ(project.map.LowerLayer.GetChip(27, 0), corner);
    EXPECT_EQ(item(1).Modified, 1);
    EXPECT_FALSE(log.applied.empty());
    TVekMap copy(0);
    copy.LoadFromTemp(1);
    EXPECT_EQ(copy.LowerLayer.GetChip(27, 0), corner);
    EXPECT_EQ(fileBytes(project.projectFile(MapTreeFileName)), treeFile);
}

} // namespace
