// The graphics a map owns: loading a map gives its chip set graphic the map's tile set (tile
// set 1 for a deleted one, none when that is missing too) and loads its events' character
// sets; the tile set picture's autotile links reach the layers' autotile rule.

#include "GraphicsTestSupport.h"
#include "data/GR_CharSet.h"
#include "data/GR_ChipSet.h"
#include "data/LD_ChipSet.h"
#include "data/LD_Map.h"
#include "media/LumeoSheet.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/StringList.h"
#include "vcl/graphics/Bitmap.h"

#include <gtest/gtest.h>

using namespace graphics_testing;

namespace {

// Gives each test its own material folders and tile sets. SetUp fills tile sets 1 and 2 and writes
// a picture for each, plus two character sets, every picture from its own seed so that they can be
// told apart. Tests then save a small map with saveMap and load it into a TVekMap.
class MapGraphics : public ::testing::Test {
protected:
    void SetUp() override {
        VekChipSet = &tileSets;
        tileSet(1)->ChipSetPicture = "first";
        tileSet(2)->ChipSetPicture = "second";
        savePicture(*randomPicture(480, 256, 1), folders.projectFile("ChipSet", "first.bmp"));
        savePicture(*randomPicture(480, 256, 2), folders.projectFile("ChipSet", "second.bmp"));
        savePicture(*randomPicture(288, 256, 3), folders.projectFile("CharSet", "hero.bmp"));
        savePicture(*randomPicture(288, 256, 4), folders.projectFile("CharSet", "guard.bmp"));
    }
    // The global points into this fixture, so it is reset before tileSets is destroyed.
    void TearDown() override { VekChipSet = nullptr; }

    TVekChipSetItem* tileSet(Integer id) {
        return static_cast<TVekChipSetItem*>(tileSets.ItemByID(id));
    }

    /** A map of tile set ChipSetID whose events' pages name the character sets given. */
    std::string saveMap(Integer chipSetID, std::initializer_list<const char*> charSets) {
        // The names go to page 2 of events 1, 2, 3 and so on, one event for each name. Every call
        // writes the same Map0001.lmu, so a path returned earlier then leads to the newer map; the
        // tests load each map before saving the next.
        TVekMap map(1);
        map.Clear();
        map.ChipSetID = chipSetID;
        Integer id = 1;
        for (const char* name : charSets) {
            auto* event = static_cast<TVekEventItem*>(map.Events.ItemByID(id++));
            auto* page = static_cast<TVekEventPageItem*>(event->Pages.ItemByID(2));
            page->CharSetName = name;
        }
        const std::string path = folders.projectFile("", "Map0001.lmu");
        map.SaveToFile(path);
        return path;
    }

    MaterialFolders folders;
    TVekChipSet tileSets;
};

TEST_F(MapGraphics, ALoadedMapShowsItsTileSet) {
    TVekMap map(0);
    // The link source is the map's own chip set graphic from construction on, before anything is
    // loaded.
    EXPECT_EQ(map.AutotileLinks, map.ChipSetGraphic.get());
    map.LoadFromFile(saveMap(2, {}));
    EXPECT_EQ(map.ChipSetGraphic->ChipSet, tileSet(2));
    EXPECT_EQ(map.ChipSetGraphic->PictureName, "second");
    EXPECT_NE(map.ChipSetGraphic->Picture()->Pixels()[0], 0);
}

TEST_F(MapGraphics, ADeletedTileSetOpensAsTileSetOne) {
    TVekMap map(0);
    // SetUp creates no tile set 9, so loading replaces the stored 9 with 1 in the map itself, not
    // just in the graphic.
    map.LoadFromFile(saveMap(9, {}));
    EXPECT_EQ(map.ChipSetID, 1);
    EXPECT_EQ(map.ChipSetGraphic->ChipSet, tileSet(1));

    tileSets.DeleteID(1);
    // The ID still becomes 1 when tile set 1 is missing as well; only the graphic shows that there
    // was nothing to load.
    map.LoadFromFile(saveMap(9, {}));
    EXPECT_EQ(map.ChipSetID, 1);
    EXPECT_EQ(map.ChipSetGraphic->ChipSet, nullptr) << "tile set 1 is gone too";
    EXPECT_EQ(map.ChipSetGraphic->PictureName, "");
}

TEST_F(MapGraphics, LoadChipSetReadsThePictureAgain) {
    TVekMap map(0);
    map.LoadFromFile(saveMap(1, {}));
    savePicture(*randomPicture(480, 256, 5), folders.projectFile("ChipSet", "first.bmp"));
    // Tile set 7 does not exist, so LoadChipSet falls back to 1. That is the same picture name as
    // before, and only the pixel of seed 5 proves that the file was read again.
    map.ChipSetID = 7;
    map.LoadChipSet();
    EXPECT_EQ(map.ChipSetID, 1);
    EXPECT_EQ(map.ChipSetGraphic->Picture()->Pixels()[0],
              randomPicture(480, 256, 5)->ScanLine(0)[0]);
    map.ClearChipSetGraphic();
    EXPECT_EQ(map.ChipSetGraphic->ChipSet, nullptr);
    EXPECT_EQ(map.ChipSetGraphic->PictureName, "");
}

TEST_F(MapGraphics, ALoadedMapLoadsItsCharacterSets) {
    TVekMap map(0);
    // Four events give two cached names: the second "hero" adds no entry and the empty name is
    // skipped. InUse runs parallel to Names.
    map.LoadFromFile(saveMap(1, {"hero", "guard", "hero", ""}));
    TVekCharSetGraphic& cache = *map.CharSetGraphic;
    ASSERT_EQ(cache.Names->Count(), 2);
    EXPECT_EQ(cache.IndexOf("hero"), 0);
    EXPECT_EQ(cache.IndexOf("guard"), 1);
    EXPECT_EQ(cache.InUse, (std::vector<Byte>{1, 1}));

    map.LoadFromFile(saveMap(1, {"guard"}));
    EXPECT_EQ(cache.InUse, (std::vector<Byte>{0, 1})) << "kept while fewer than 20 are cached";
}

TEST_F(MapGraphics, IdleCharacterSetsAreDroppedAlsoWhenALoadFails) {
    TVekMap map(0);
    {
        // The fixture writes no pictures for these names, so the loads rely on editor mode not to
        // throw. The scope must end before the map is loaded, where "missing" has to raise
        // EFOpenError.
        EditorModeScope editor(true);
        for (int i = 0; i < 25; ++i) {
            map.CharSetGraphic->LoadCharSet("old" + std::to_string(i));
        }
    }
    EXPECT_THROW(map.LoadFromFile(saveMap(1, {"hero", "missing"})), EFOpenError);
    // 25 old names and "hero" make 26, so a count of 19 shows that idle entries were removed
    // although the load threw. "hero" was loaded before the failure and is in use, so it stays.
    EXPECT_EQ(map.CharSetGraphic->Names->Count(), 19);
    EXPECT_GE(map.CharSetGraphic->IndexOf("hero"), 0);
}

TEST_F(MapGraphics, TheLayersJoinLinkedAutotiles) {
    // Autotile 7's second cell repeats autotile 8's first, so an autotile 8 cell has no border
    // towards autotile 7.
    auto picture = randomPicture(480, 256, 6);
    copyPictureRect(*picture, 64, 128, Bounds(0, 192, 16, 16));
    savePicture(*picture, folders.projectFile("ChipSet", "first.bmp"));
    TVekMap map(0);
    map.LoadFromFile(saveMap(1, {}));
    map.SetWidth(3);
    map.SetHeight(1);
    map.LowerLayer.SetChip(0, 0, 4050);
    // 4149 is the base 4100 of autotile 8 plus the placeholder shape 49; PlacePenChip replaces
    // that shape with the one the neighbours call for. The cell above and the cell below lie
    // outside the one-row map and give no border.
    map.LowerLayer.PenChip = 4149;
    map.LowerLayer.PlacePenChip(1, 0);
    EXPECT_EQ(map.LowerLayer.GetChip(1, 0), 4100 + 24) << "a border to the right only";

    // Without a link source, autotile 7 on the left counts as foreign, and the same placement
    // gains a left border.
    map.AutotileLinks = nullptr;
    map.LowerLayer.PlacePenChip(1, 0);
    EXPECT_EQ(map.LowerLayer.GetChip(1, 0), 4100 + 32) << "borders left and right";
}

} // namespace
