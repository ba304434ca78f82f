/*
 * Checks the map tree of a project: the bytes of its file, the order that adding and deleting maps
 * keeps, and how saves and loads treat the map files. The file and order tests mostly start from
 * the six-item tree of buildTree and pass it through memory streams with treeBytes and readTree.
 * The project tests work on real files in throwaway folders: editMap puts a changed map in the
 * work folder and marks its item, and SaveToFile then has to bring it into the project. Editor
 * mode is global state that decides whether bad IDs raise or are tolerated, so tests switch it on
 * only after their strict checks.
 */
#include "DataTestSupport.h"
#include "MapFixtures.h"
#include "MapTestSupport.h"
#include "MapTreeBuilding.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

constexpr const char* treeHeaderHex = "0A 56 65 6B 4D 61 70 54 72 65 65";
// A root item at its defaults: type, music mode, music "(OFF)", backdrop mode, the three
// permission modes, an empty encounter list and the area rectangle.
constexpr const char* rootRecordHex = "04 01 00 0B 01 00 0C 08 01 05 28 4F 46 46 29 00 15 01 00 "
                                      "1F 01 00 20 01 00 21 01 00 29 01 00 "
                                      "33 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";

// The length comes from the stream, not from a terminator, because the file contains zero bytes.
std::string treeBytes(TVekMapTree& tree) {
    TMemoryStream stream;
    tree.writeTreeFile(&stream);
    return std::string(static_cast<const char*>(stream.Memory()),
                       static_cast<size_t>(stream.Size()));
}

// A read error passes through to the caller and leaves the tree as the failed read left it; the
// test of damaged files inspects that state.
void readTree(TVekMapTree& tree, const std::string& bytes) {
    TBytesStream stream(bytes.data(), static_cast<Int64>(bytes.size()));
    tree.readTreeFile(&stream);
}

/** Root 0 with maps 1 (children 2 and area 3) and 4 (child 5). */
void buildTree(TVekMapTree& tree) {
    // This empties the items only. DeletedMaps and StartPositions survive ClearTree, so a tree
    // that was used before keeps its list of deleted maps.
    tree.ClearTree();
    // The root has to come first: a map whose parent is not in the tree is appended at the end
    // without a depth.
    TVekMapTreeItem* root = tree.AddMap(0, 0);
    root->Name = "Game";
    root->Expanded = 1;
    TVekMapTreeItem* town = addItem(tree, 0, 1, mtMap, "城镇"_ansi);
    town->MusicMode = 2;
    town->Music.Name = "Town1";
    town->Music.Volume = 80;
    town->BackdropMode = 2;
    town->BackdropName = "Grass";
    town->TeleportMode = 1;
    town->EscapeMode = 2;
    town->SaveMode = 1;
    town->ScrollX = 320;
    // ScrollY here, the area's bottom of -1 and the X of -3 below make the round trip cover
    // negative numbers as well.
    town->ScrollY = -64;
    town->Expanded = 1;
    town->EncounterSteps = 40;
    static_cast<TVekEncountItem*>(town->Encounters.ItemByID(1))->TroopID = 3;
    static_cast<TVekEncountItem*>(town->Encounters.ItemByID(2))->TroopID = 12;
    addItem(tree, 1, 2, mtMap, "Inn");
    TVekMapTreeItem* area = addItem(tree, 1, 3, mtArea, "AREA0003");
    area->AreaRect = Rect(2, 3, 10, -1);
    static_cast<TVekEncountItem*>(area->Encounters.ItemByID(1))->TroopID = 7;
    addItem(tree, 0, 4, mtMap, "Field");
    addItem(tree, 4, 5, mtMap, "Cave");
    tree.CurrentMapID = 3;
    // The first argument is the kind of start, 0 to 3. The four kinds stand on different maps (1,
    // 4, 2 and 5), so the delete tests can tell which of them were reset.
    tree.StartPositions.SetMapID(0, 1);
    tree.StartPositions.SetX(0, 5);
    tree.StartPositions.SetY(0, 6);
    tree.StartPositions.SetMapID(1, 4);
    tree.StartPositions.SetX(1, 1);
    tree.StartPositions.SetMapID(2, 2);
    tree.StartPositions.SetY(2, 9);
    tree.StartPositions.SetMapID(3, 5);
    tree.StartPositions.SetX(3, -3);
}

// After the header come the item count 01, the root's ID 00 and its record. The tail 01 00 00 00
// is one order entry, that entry (ID 0), the current map 0 and the 00 that ends start positions
// with no field set.
TEST(MapTreeFileTest, TreeWithOnlyTheRootHasTheDocumentedBytes) {
    TVekMapTree tree;
    EXPECT_EQ(tree.AddMap(0, 0)->Depth, 0); // the root is its own parent
    EXPECT_EQ(toHex(treeBytes(tree)), toHex(hexBytes(std::string(treeHeaderHex) + " 01 00 " +
                                                     rootRecordHex + " 01 00 00 00")));
}

TEST(MapTreeFileTest, NestedMapsAreasEncountersAndStartPositionsRoundTrip) {
    TVekMapTree tree;
    buildTree(tree);
    const std::string bytes = treeBytes(tree);

    TVekMapTree loaded;
    readTree(loaded, bytes);
    // Comparing the rewritten bytes covers the stored fields that are not checked one by one
    // below.
    EXPECT_EQ(toHex(treeBytes(loaded)), toHex(bytes));
    EXPECT_EQ(orderOf(loaded), (std::vector<Integer>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(loaded.CurrentMapID, 3);
    EXPECT_EQ(loaded.GetCurrentMap()->Name, "AREA0003");
    TVekMapTreeItem* town = loaded.FindItem(1);
    EXPECT_EQ(town->Name, "城镇"_ansi);
    EXPECT_EQ(town->Depth, 1);
    EXPECT_EQ(town->Music.Name, "Town1");
    EXPECT_EQ(town->ScrollY, -64);
    EXPECT_EQ(town->EncounterSteps, 40);
    ASSERT_EQ(town->Encounters.Count(), 2);
    EXPECT_EQ(town->Encounters.GetItem(1)->TroopID, 12);
    // An index past the end of an encounter list gives null, while GetItem of the tree raises
    // outside the editor.
    EXPECT_EQ(town->Encounters.GetItem(2), nullptr);
    TVekMapTreeItem* area = loaded.FindItem(3);
    EXPECT_EQ(area->ItemType, mtArea);
    EXPECT_EQ(area->ParentID, 1);
    EXPECT_EQ(area->AreaRect, Rect(2, 3, 10, -1));
    TVekMapTreeItem* cave = loaded.FindItem(5);
    EXPECT_EQ(cave->Depth, 2);
    EXPECT_EQ(cave->ParentID, 4);
    EXPECT_EQ(loaded.StartPositions.GetY(2), 9);
    EXPECT_EQ(loaded.StartPositions.GetX(3), -3);
    EXPECT_EQ(loaded.StartPositions.GetMapID(1), 4);
}

// The list is saved as count 1, ID 1 and an immediate end of record: troop 0 writes no chunk. On
// loading, the missing chunk leaves the entry at its default, troop 1, so 0 does not survive a
// round trip.
TEST(MapTreeFileTest, EncounterWithTroopZeroReadsBackAsTroopOne) {
    TVekEncount list;
    static_cast<TVekEncountItem*>(list.ItemByID(1))->TroopID = 0;
    EXPECT_EQ(savedHex(list), "01 01 00");
    TVekEncount loaded;
    loadHex(loaded, "01 01 00");
    EXPECT_EQ(loaded.GetItem(0)->TroopID, 1);
}

// The chunk ID is ten times the kind plus 1 for the map, 2 for X or 3 for Y. So Y of kind 1 is 13
// (0D), X of kind 2 is 22 (16) and the map of kind 3 is 31 (1F). Fields at 0 are left out, which
// makes an untouched record a lone 00, and -1 takes five bytes of seven bits each. A kind outside
// 0 to 3 is ignored when set and reads as 0.
TEST(MapTreeFileTest, StartPositionsKeepTwelveFieldsUnderTheirChunks) {
    TVekMapStartPosition start;
    EXPECT_EQ(savedHex(start), "00");
    start.SetMapID(0, 1);
    start.SetY(1, 2);
    start.SetX(2, 3);
    start.SetMapID(3, -1);
    start.SetMapID(4, 9); // no such kind
    EXPECT_EQ(savedHex(start), "01 01 01 0D 01 02 16 01 03 1F 05 8F FF FF FF 7F 00");
    EXPECT_EQ(start.GetMapID(4), 0);
    EXPECT_EQ(start.GetX(-1), 0);
    EXPECT_EQ(start.AirshipMapID, -1);
}

TEST(MapTreeFileTest, ClearKeepsThePlaceInTheTreeAndTheArea) {
    TVekMapTree tree;
    buildTree(tree);
    TVekMapTreeItem* area = tree.FindItem(3);
    area->Clear();
    EXPECT_EQ(area->Name, "AREA0003");
    EXPECT_EQ(area->ParentID, 1);
    EXPECT_EQ(area->AreaRect, Rect(2, 3, 10, -1));
    EXPECT_EQ(area->Encounters.Count(), 0);
    EXPECT_EQ(area->EncounterSteps, 25);
    // A record read over an item keeps what the record leaves out.
    loadHex(*area, rootRecordHex);
    // The root's record has no parent chunk, so ParentID stays 1. It does hold a type and a
    // rectangle, which replace mtArea and (2, 3, 10, -1).
    EXPECT_EQ(area->ParentID, 1);
    EXPECT_EQ(area->ItemType, mtRoot);
    EXPECT_EQ(area->AreaRect, Rect(0, 0, 0, 0));
}

TEST(MapTreeOrderTest, AddMapPlacesTheNewMapAfterItsParentsSubtree) {
    TVekMapTree tree;
    buildTree(tree); // 0, 1, 2, 3, 4, 5
    // Map 1's subtree ends with area 3, so map 6 goes between 3 and 4 and gets its parent's depth
    // plus one, 2.
    addItem(tree, 1, 6, mtMap, "new under 1");
    EXPECT_EQ(orderOf(tree), (std::vector<Integer>{0, 1, 2, 3, 6, 4, 5}));
    EXPECT_EQ(tree.FindItem(6)->Depth, 2);
    addItem(tree, 4, 7, mtMap, "under the last top-level map");
    EXPECT_EQ(orderOf(tree), (std::vector<Integer>{0, 1, 2, 3, 6, 4, 5, 7}));
    // Under a map of depth 2 that is followed by a map of depth 1: before that map, not
    // before the next entry of depth 2 further on.
    addItem(tree, 2, 8, mtMap, "under 2");
    EXPECT_EQ(orderOf(tree), (std::vector<Integer>{0, 1, 2, 8, 3, 6, 4, 5, 7}));
    addItem(tree, 6, 9, mtMap, "under 6");
    EXPECT_EQ(orderOf(tree), (std::vector<Integer>{0, 1, 2, 8, 3, 6, 9, 4, 5, 7}));
    EXPECT_EQ(tree.FindItem(9)->Depth, 3);
    // A parent that is not in the tree: appended, depth untouched.
    addItem(tree, 77, 10, mtMap, "orphan");
    // Ten maps, 0 to 9, are already in the order, so the appended one lands at index 10.
    EXPECT_EQ(tree.OrderIndexOf(10), 10);
    EXPECT_EQ(tree.FindItem(10)->Depth, 0);
    EXPECT_EQ(tree.OrderIndexOf(99), -1);
}

TEST(MapTreeOrderTest, DeleteMapRemovesTheSubtreeAndResetsItsStartPositions) {
    TVekMapTree tree;
    buildTree(tree);
    addItem(tree, 2, 6, mtMap, "deeper");
    tree.DeleteMap(1);
    EXPECT_EQ(orderOf(tree), (std::vector<Integer>{0, 4, 5}));
    EXPECT_EQ(tree.Count(), 3);
    // The subtree is recorded in tree order: map 2 is followed by its own child 6 before its
    // sibling 3.
    EXPECT_EQ(tree.DeletedMaps, (std::vector<Integer>{1, 2, 6, 3}));
    EXPECT_EQ(tree.StartPositions.GetMapID(0), 0);
    EXPECT_EQ(tree.StartPositions.GetX(0), 0);
    EXPECT_EQ(tree.StartPositions.GetY(0), 0);
    EXPECT_EQ(tree.StartPositions.GetMapID(2), 2); // on a child map: kept
    EXPECT_EQ(tree.StartPositions.GetY(2), 9);
    EXPECT_TRUE(tree.IsModified());

    // Unlike FindItem, deleting an unknown ID raises nothing even outside the editor.
    tree.DeleteMap(42); // not in the tree
    EXPECT_EQ(tree.Count(), 3);
    // Using a deleted ID again takes it off the list. If it stayed there, the next save would
    // treat the new map 2 as deleted.
    addItem(tree, 0, 2, mtMap, "reused");
    EXPECT_EQ(tree.DeletedMaps, (std::vector<Integer>{1, 6, 3}));
}

TEST(MapTreeOrderTest, ClearTreeKeepsDeletedMapsAndStartPositions) {
    TVekMapTree tree;
    buildTree(tree);
    tree.DeleteMap(5);
    tree.ClearTree();
    EXPECT_FALSE(tree.HasMaps());
    EXPECT_TRUE(tree.TreeOrder.empty());
    EXPECT_EQ(tree.DeletedMaps, (std::vector<Integer>{5}));
    EXPECT_EQ(tree.StartPositions.GetMapID(3), 0); // reset by the delete of map 5
    EXPECT_EQ(tree.StartPositions.GetMapID(1), 4);
}

// The strict half has to run first, because the editor mode set further down lasts until the end
// of the test. The tree has six items, so index 6 is the first one past the end.
TEST(MapTreeOrderTest, CheckedGettersRaiseOutsideTheEditorOnly) {
    TVekMapTree tree;
    buildTree(tree);
    EXPECT_EQ(tree.GetItem(1)->ID, 1);
    try {
        tree.FindItem(44);
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "无效的地图。"_ansi);
    }
    EXPECT_THROW(tree.GetItem(6), Exception);
    ScopedEditorMode editor;
    EXPECT_EQ(tree.FindItem(44), nullptr);
    EXPECT_EQ(tree.GetItem(6), nullptr);
}

/** Hex with its first From replaced by To. */
std::string replaced(std::string Hex, const std::string& From, const std::string& To) {
    // Only the first match changes, and a missing From makes replace throw std::out_of_range. In
    // the root's record an earlier 29 ends the music name, but 00 follows it, so "29 01 00" first
    // matches the encounter list's chunk.
    return Hex.replace(Hex.find(From), From.size(), To);
}

TEST(MapTreeFileTest, DamagedFilesAreReadErrors) {
    TVekMapTree tree;
    buildTree(tree);
    const std::string good = treeBytes(tree);
    // Ends right after the root's record, so a case can append its own order section. For instance
    // 85 00 is a count of 5 * 128 + 0 = 640 entries with only two bytes left to read.
    const std::string prefix = std::string(treeHeaderHex) + " 01 00 " + rootRecordHex;
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"another header", hexBytes("0A 56 65 6B 4D 61 70 55 6E 69 74 00")},
        {"order count beyond the file", hexBytes(prefix + " 85 00 00 00")},
        {"cut inside the start positions", good.substr(0, good.size() - 3)},
        {"cut inside the items", good.substr(0, 60)},
        {"no current map", hexBytes(prefix + " 01 00")},
        // The root's encounter list (chunk 41, one byte) said to be two: the next chunk is
        // read from inside the area rectangle, whose zeros end the record early.
        {"an item chunk's size one higher",
         hexBytes(std::string(treeHeaderHex) + " 01 00 " +
                  replaced(rootRecordHex, "29 01 00", "29 02 00") + " 01 00 00 00")},
        {"a byte after the start positions", good + hexBytes("00")},
    };
    for (const Case& c : cases) {
        TVekMapTree loaded;
        EXPECT_THROW(readTree(loaded, c.bytes), EReadError) << c.name;
        // The editor is off here, so FindItem raises if an order entry's item is no longer in the
        // tree.
        for (const TVekMapTreeItem* item : loaded.TreeOrder) {
            EXPECT_EQ(loaded.FindItem(item->ID), item) << c.name; // no stale references
        }
    }
}

TEST(MapTreeFileTest, OrderEntriesNamingNoItemFailOutsideTheEditorAndAreDroppedInIt) {
    // After the record come the count 4, the entries 0, 7, 0 and 0, the current map 2 and the end
    // of the start positions. No item has ID 7, which raises outside the editor. Inside it, 7 is
    // dropped and the repeated 0 adds no second entry, while the current map stays 2 although the
    // tree has no such map.
    const std::string bytes =
        hexBytes(std::string(treeHeaderHex) + " 01 00 " + rootRecordHex + " 04 00 07 00 00 02 00");
    TVekMapTree strict;
    EXPECT_THROW(readTree(strict, bytes), Exception);
    ScopedEditorMode editor;
    TVekMapTree lenient;
    readTree(lenient, bytes);
    EXPECT_EQ(orderOf(lenient), (std::vector<Integer>{0}));
    EXPECT_EQ(lenient.CurrentMapID, 2);
}

// Gives each test its own work and project folder. Both are declared before the tree, so the
// global paths already point there when the tree is made and are restored only after it is
// destroyed.
class MapTreeProjectTest : public ::testing::Test {
protected:
    ScopedWorkFolder work;
    ScopedProjectFolder project;
    TVekMapTree tree;

    std::string projectFile(const char* name) const { return project.path() + name; }
    std::string tempFile(const char* name) const { return work.tempMaps() + name; }

    /** The tree of buildTree saved, with a project file for every map. */
    void saveProject() {
        buildTree(tree);
        // Map 3 is left out because it is an area, and areas have no map file.
        for (Integer ID : {1, 2, 4, 5}) {
            TVekMap map(ID);
            map.Clear();
            // Gives each map a width of its own, 21, 22, 24 and 25, so a later check can tell an
            // untouched file from an edited one.
            map.SetWidth(20 + ID);
            map.SaveToProject(ID);
        }
        // Only the root is marked. A marked map without a working copy would make the save fail,
        // and these maps were written straight to the project.
        tree.FindItem(0)->Modified = 1;
        tree.SaveToFile();
    }

    /** Map ID edited: a working copy of width Width, and the item marked. */
    void editMap(Integer ID, Integer Width) {
        // Needs saveProject first, since the copy starts from the project's file. That file keeps
        // its old width until the tree is saved.
        TVekMap map(ID);
        map.LoadFromProject(ID);
        map.SetWidth(Width);
        map.SaveToTemp(ID);
        // The mark belongs with the working copy: SaveToFile raises EMapTreeSaveError for a marked
        // map whose copy is missing or unreadable.
        tree.FindItem(ID)->Modified = 1;
    }

    // Reads the project's file only, so an edit still waiting in the work folder does not show.
    // The argument of the load picks the file, not the ID the map was made with.
    Integer projectWidth(Integer ID) {
        TVekMap map(0);
        map.LoadFromProject(ID);
        return map.Width;
    }
};

TEST_F(MapTreeProjectTest, SaveMovesWorkingCopiesIntoTheProject) {
    saveProject();
    ASSERT_TRUE(fileExists(projectFile("Vorn_RT.lmt")));
    EXPECT_FALSE(tree.IsModified());

    editMap(2, 33);
    TVekMap copy(0);
    copy.LoadFromTemp(2);
    // Taken from the working copy before the save removes it. The project's file must end up one
    // higher, so the save writes the map anew instead of moving the file unchanged.
    const Integer copyCount = copy.SaveCount;
    tree.FindItem(0)->Modified = 1;
    tree.DeleteMap(5);
    tree.DeleteMap(3); // an area: it has no file, which is no error
    EXPECT_TRUE(tree.IsModified());

    tree.SaveToFile();
    EXPECT_EQ(projectWidth(2), 33);
    TVekMap saved(0);
    saved.LoadFromProject(2);
    EXPECT_EQ(saved.SaveCount, copyCount + 1);
    EXPECT_FALSE(fileExists(tempFile("Map0002.lmu")));
    EXPECT_FALSE(fileExists(projectFile("Map0005.lmu")));
    EXPECT_EQ(projectWidth(4), 24);
    EXPECT_EQ(projectWidth(1), 21);
    EXPECT_FALSE(tree.IsModified());
    EXPECT_TRUE(tree.DeletedMaps.empty());

    TVekMapTree reloaded;
    reloaded.LoadFromFile();
    EXPECT_EQ(orderOf(reloaded), (std::vector<Integer>{0, 1, 2, 4}));
}

TEST_F(MapTreeProjectTest, SaveRefusesAMissingOrDamagedWorkingCopyBeforeWritingAnything) {
    saveProject();
    const std::string treeBefore = fileBytes(projectFile("Vorn_RT.lmt"));
    const std::string map2Before = fileBytes(projectFile("Map0002.lmu"));
    // Map 1 gets a good copy and comes before map 2 in the tree. It shows that the copies are
    // checked before the first one is written: a save that went map by map would already have
    // changed map 1.
    editMap(1, 31);
    editMap(2, 32);
    tree.DeleteMap(5);
    tree.FindItem(0)->Name = "Renamed";

    // The lower layer's chunk of map 2 (32 x 15): id 71 (0x47), size 960 (87 40). One lower,
    // the map's record ends at the last byte of the layer, as if it had no upper layer and
    // no events, and saving it would lose them.
    std::string flippedSize = fileBytes(tempFile("Map0002.lmu"));
    // The size is 32 * 15 * 2 = 960 bytes, stored as 7 * 128 + 64, which is 87 40. Replacing the
    // last byte with 3F gives 7 * 128 + 63 = 959.
    const size_t lowerLayer = flippedSize.find(hexBytes("47 87 40"));
    ASSERT_NE(lowerLayer, std::string::npos);
    flippedSize[lowerLayer + 2] = 0x3F;
    // Built before the loop touches the file, because the cut and the flipped contents both come
    // from the intact copy.
    const std::string damaged[] = {
        "",                                                // missing
        hexBytes("0A 56 65 6B 4D 61 70 54 72 65 65 00"),   // another header
        fileBytes(tempFile("Map0002.lmu")).substr(0, 700), // cut short
        flippedSize,
    };
    for (const std::string& bytes : damaged) {
        if (bytes.empty()) {
            std::filesystem::remove(tempFile("Map0002.lmu"));
        } else {
            writeBytes(tempFile("Map0002.lmu"), bytes);
        }
        // The refusal must not depend on editor mode. Each failed save has to leave files, marks
        // and the deleted list alone, since the next attempt starts from the same state.
        for (bool editor : {false, true}) {
            ScopedEditorMode mode(editor);
            try {
                tree.SaveToFile();
                FAIL() << "the save went through";
            } catch (const EMapTreeSaveError& error) {
                EXPECT_EQ(error.MapID, 2);
                EXPECT_NE(error.Message().find("0002"), std::string::npos);
            }
            EXPECT_EQ(fileBytes(projectFile("Vorn_RT.lmt")), treeBefore);
            EXPECT_EQ(fileBytes(projectFile("Map0002.lmu")), map2Before);
            EXPECT_EQ(projectWidth(1), 21); // map 1's good copy was not moved either
            EXPECT_TRUE(fileExists(projectFile("Map0005.lmu")));
            EXPECT_TRUE(fileExists(tempFile("Map0001.lmu")));
            EXPECT_EQ(tree.DeletedMaps, (std::vector<Integer>{5}));
            EXPECT_TRUE(tree.FindItem(1)->Modified);
            EXPECT_TRUE(tree.FindItem(2)->Modified);
        }
    }
}

TEST_F(MapTreeProjectTest, FailedTreeWriteKeepsDeletedMapsFilesAndWorkingCopies) {
    saveProject();
    editMap(1, 31);
    tree.DeleteMap(5);
    // A folder in the tree file's place makes its write fail after the maps were written.
    std::filesystem::remove(projectFile("Vorn_RT.lmt"));
    std::filesystem::create_directory(projectFile("Vorn_RT.lmt"));
    EXPECT_THROW(tree.SaveToFile(), EFCreateError);
    // Shows the order of a save: maps go into the project first, then the tree file, and only
    // after that are deleted maps' files and working copies removed. A failure in the middle
    // therefore keeps what a second save needs.
    EXPECT_EQ(projectWidth(1), 31);
    EXPECT_TRUE(fileExists(projectFile("Map0005.lmu")));
    EXPECT_TRUE(fileExists(tempFile("Map0001.lmu")));
    EXPECT_EQ(tree.DeletedMaps, (std::vector<Integer>{5}));
    EXPECT_TRUE(tree.IsModified());
}

// With no maps in the tree the save does nothing at all: the old tree file stays as it was and the
// deleted list is kept.
TEST_F(MapTreeProjectTest, EmptyTreeSavesAndDeletesNothing) {
    saveProject();
    const std::string before = fileBytes(projectFile("Vorn_RT.lmt"));
    tree.DeleteMap(5);
    tree.ClearTree();
    tree.SaveToFile();
    EXPECT_TRUE(fileExists(projectFile("Map0005.lmu")));
    EXPECT_EQ(fileBytes(projectFile("Vorn_RT.lmt")), before);
    EXPECT_EQ(tree.DeletedMaps, (std::vector<Integer>{5}));
}

TEST_F(MapTreeProjectTest, LoadDropsTheOpenTreesWorkingCopies) {
    saveProject();
    editMap(1, 31);
    editMap(4, 34);
    tree.DeleteMap(5);
    tree.LoadFromFile();
    EXPECT_FALSE(fileExists(tempFile("Map0001.lmu")));
    EXPECT_FALSE(fileExists(tempFile("Map0004.lmu")));
    EXPECT_TRUE(tree.DeletedMaps.empty());
    EXPECT_FALSE(tree.IsModified());
    // Map 5 is back because its delete was never saved, so the tree file still lists it.
    EXPECT_EQ(orderOf(tree), (std::vector<Integer>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(projectWidth(1), 21);
}

TEST_F(MapTreeProjectTest, LoadOfAMissingOrForeignFileFails) {
    EXPECT_THROW(tree.LoadFromFile(), EFOpenError);
    // The name differs in letter case from the one the save writes. The load still has to find it,
    // or it would fail with EFOpenError as above instead of reaching the header check.
    writeBytes(projectFile("vorn_rt.LMT"), hexBytes("0B 56 65 6B 44 61 74 61 42 61 73 65"));
    try {
        tree.LoadFromFile();
        FAIL() << "no error";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Message(), "无效的签名。"_ansi);
    }
}

} // namespace
