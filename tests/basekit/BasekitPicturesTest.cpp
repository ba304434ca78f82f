// The Basekit's pictures through the editor's readers: every picture an 8-bit paletted file
// of the size its material folder needs, tile sets and character sets through their graphic
// classes, and every cell of the sheets that the editor cuts up drawn.

#include "BasekitTestSupport.h"
#include "FoundationTestSupport.h"
#include "basekit/BasekitContents.h"
#include "data/EditorMode.h"
#include "data/GR_CharSet.h"
#include "data/GR_ChipSet.h"
#include "data/LD_ChipSet.h"
#include "media/LumeoBoard.h"
#include "media/LumeoPng.h"
#include "media/LumeoSheet.h"
#include "media/LumeoXyz.h"
#include "vcl/graphics/Bitmap.h"

#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace basekit_testing;

namespace {

/** What a material folder needs of its pictures: a fixed size, or a width and a row height
 *  that the height is a multiple of. */
struct PictureRule {
    const char* folder;
    int width;
    int height;
    bool heightIsRow;
};

constexpr PictureRule rules[] = {
    {"ChipSet", 480, 256, false},     {"CharSet", 288, 256, false},
    {"FaceSet", 192, 192, false},     {"System", 160, 80, false},
    {"System2", 80, 96, false},       {"Title", 320, 240, false},
    {"GameOver", 320, 240, false},    {"Backdrop", 320, 240, false},
    {"Panorama", 320, 240, false},    {"Frame", 320, 240, false},
    {"Battle", 480, 96, true},        {"Battle2", 640, 128, true},
    {"BattleCharSet", 144, 48, true}, {"BattleWeapon", 192, 64, true},
    {"Monster", 0, 0, false},         {"Picture", 0, 0, false},
};

class BasekitPictures : public ::testing::Test {
protected:
    void SetUp() override {
        initializeLumeoPng();
        initializeLumeoXyz();
    }
    void TearDown() override {
        finalizeLumeoXyz();
        finalizeLumeoPng();
    }
};

TEST_F(BasekitPictures, AreEightBitPicturesOfTheSizesTheirFoldersNeed) {
    std::set<std::string> checked;
    for (const PictureRule& rule : rules) {
        for (const auto& folder : basekit::contents::folders) {
            if (folder.name != rule.folder) {
                continue;
            }
            checked.insert(rule.folder);
            for (std::string_view name : folder.materials) {
                SCOPED_TRACE(std::string(rule.folder) + "/" + std::string(name));
                auto picture = readPicture(materialFile(rule.folder, std::string(name)));
                EXPECT_EQ(picture->PixelFormat(), pf8bit);
                EXPECT_EQ(picture->Palette().size(), 256u);
                if (rule.width == 0) {
                    // Enemies and pictures have their own sizes, within the screen.
                    EXPECT_LE(picture->Width(), 320);
                    EXPECT_LE(picture->Height(), 240);
                } else if (rule.heightIsRow) {
                    EXPECT_EQ(picture->Width(), rule.width);
                    EXPECT_EQ(picture->Height() % rule.height, 0);
                    EXPECT_GT(picture->Height(), 0);
                } else {
                    EXPECT_EQ(picture->Width(), rule.width);
                    EXPECT_EQ(picture->Height(), rule.height);
                }
            }
        }
    }
    // Every picture folder has its rule.
    for (const auto& folder : basekit::contents::folders) {
        if (folder.extension == ".png" || folder.extension == ".xyz") {
            EXPECT_TRUE(checked.count(std::string(folder.name))) << folder.name;
        }
    }
}

TEST_F(BasekitPictures, ShareOnePalette) {
    const auto first = readPicture(materialFile("ChipSet", "Field"))->Palette();
    for (const auto& folder : basekit::contents::folders) {
        if (folder.extension != ".png" && folder.extension != ".xyz") {
            continue;
        }
        for (std::string_view name : folder.materials) {
            SCOPED_TRACE(std::string(folder.name) + "/" + std::string(name));
            EXPECT_EQ(
                readPicture(materialFile(std::string(folder.name), std::string(name)))->Palette(),
                first);
        }
    }
}

/** The tile sets through the editor's tile set graphic, in editor mode. */
class BasekitTileSets : public BasekitPictures {
protected:
    void SetUp() override {
        BasekitPictures::SetUp();
        SetEditorModeQuery([] { return true; });
    }
    void TearDown() override {
        SetEditorModeQuery(nullptr);
        BasekitPictures::TearDown();
    }
    EditorLookup lookup;
};

TEST_F(BasekitTileSets, LoadAsTheirTileSetsPicturesWithEmptyUpperTileZero) {
    for (std::string_view name : basekit::contents::chipSets) {
        SCOPED_TRACE(std::string(name));
        TVekChipSetItem tileSet(1);
        tileSet.ChipSetPicture = String(name);
        TVekChipSetGraphic graphic;
        graphic.SetChipSet(&tileSet);
        const TLumeoSheet& picture = *graphic.Picture();
        // New maps fill the upper layer with tile 0: it must show nothing.
        EXPECT_TRUE(graphic.UpperChips[0].Empty);
        // No kind joins another by accident: each kind's second cell is its own.
        for (int kind = 6; kind <= 17; ++kind) {
            const Integer link = graphic.GetAutotileLink(kind);
            EXPECT_TRUE(link == -1 || link == kind) << "kind " << kind << " links to " << link;
        }
        // Water, the animated tiles and the autotile blocks are painted edge to edge: no
        // transparent pixel, as the lower layer is drawn opaque.
        EXPECT_EQ(countDrawn(picture, Rect(0, 0, 192, 256)), 192 * 256);
        int lowerTiles = 0;
        for (int k = 0; k < 144; ++k) {
            lowerTiles += graphic.LowerChips[size_t(18 + k)].Empty ? 0 : 1;
        }
        int upperTiles = 0;
        for (int k = 0; k < 144; ++k) {
            upperTiles += graphic.UpperChips[size_t(k)].Empty ? 0 : 1;
        }
        EXPECT_GE(lowerTiles, 60);
        EXPECT_GE(upperTiles, 40);
    }
}

TEST_F(BasekitTileSets, WaterAndAnimatedTilesMoveFromFrameToFrame) {
    TVekChipSetItem tileSet(1);
    tileSet.ChipSetPicture = "Field";
    TVekChipSetGraphic graphic;
    graphic.SetChipSet(&tileSet);
    TLumeoBoard first;
    TLumeoBoard later;
    first.SetSize(16, 16);
    later.SetSize(16, 16);
    for (Integer chip : {0, 1000, 2000, 3000, 3050, 3100}) {
        SCOPED_TRACE(chip);
        graphic.DrawChip(&first, 0, 0, 16, false, chip, 0);
        // Counter 30 is the next frame of both: water steps every 24, the others every 6.
        graphic.DrawChip(&later, 0, 0, 16, false, chip, 30);
        bool differs = false;
        for (int row = 0; row < 16 && !differs; ++row) {
            differs = std::memcmp(first.ScanLine(row), later.ScanLine(row), 32) != 0;
        }
        EXPECT_TRUE(differs);
    }
}

TEST_F(BasekitPictures, CharacterSetsHaveEveryFrameOfTheirCharacters) {
    EditorLookup lookup;
    SetEditorModeQuery([] { return true; });
    struct Case {
        const char* name;
        int characters;
    };
    for (const Case& c :
         {Case{"Heroes", 8}, {"People", 8}, {"Monsters", 8}, {"Vehicles", 5}, {"Objects", 8}}) {
        SCOPED_TRACE(c.name);
        TVekCharSetGraphic cache;
        const TLumeoSheet& sheet = *cache.GetSheet(cache.LoadCharSet(c.name));
        ASSERT_EQ(sheet.Width(), 288);
        ASSERT_EQ(sheet.Height(), 256);
        for (int character = 0; character < 8; ++character) {
            for (int facing = 0; facing < 4; ++facing) {
                for (int frame = 0; frame < 3; ++frame) {
                    const int x = (character % 4) * 72 + frame * 24;
                    const int y = (character / 4) * 128 + facing * 32;
                    const int drawn = countDrawn(sheet, Bounds(x, y, 24, 32));
                    if (character < c.characters) {
                        EXPECT_GT(drawn, 16) << "character " << character << " facing " << facing
                                             << " frame " << frame;
                    } else {
                        EXPECT_EQ(drawn, 0);
                    }
                }
            }
        }
    }
    SetEditorModeQuery(nullptr);
}

/** Each cell of a sheet cut into cells of W x H has something drawn in it. */
void expectEveryCellDrawn(const std::string& file, int w, int h, int opaqueCells) {
    TLumeoSheet sheet;
    sheet.AutoSize = true;
    sheet.LoadFromFile(file, true);
    for (int y = 0; y + h <= sheet.Height(); y += h) {
        for (int x = 0; x + w <= sheet.Width(); x += w) {
            const int cell = (y / h) * (sheet.Width() / w) + x / w;
            const int drawn = countDrawn(sheet, Bounds(x, y, w, h));
            if (cell < opaqueCells) {
                EXPECT_EQ(drawn, w * h) << file << " cell " << cell << " is not opaque";
            } else {
                EXPECT_GT(drawn, 0) << file << " cell " << cell << " is empty";
            }
        }
    }
}

TEST_F(BasekitPictures, FacesAreOpaquePortraits) {
    for (std::string_view name : basekit::contents::faceSets) {
        expectEveryCellDrawn(materialFile("FaceSet", std::string(name)), 48, 48, 16);
    }
}

TEST_F(BasekitPictures, BattleSheetsHaveEveryCellDrawn) {
    for (std::string_view name : basekit::contents::battleCharSets) {
        expectEveryCellDrawn(materialFile("BattleCharSet", std::string(name)), 48, 48, 0);
    }
    expectEveryCellDrawn(materialFile("BattleWeapon", "Weapons"), 64, 64, 0);
    for (std::string_view name : basekit::contents::battleAnimations) {
        // The last row may end before the row is full.
        TLumeoSheet sheet;
        sheet.AutoSize = true;
        sheet.LoadFromFile(materialFile("Battle", std::string(name)), true);
        EXPECT_GT(countDrawn(sheet, Bounds(0, 0, 96, 96)), 0) << name;
    }
    for (std::string_view name : basekit::contents::largeBattleAnimations) {
        expectEveryCellDrawn(materialFile("Battle2", std::string(name)), 128, 128, 0);
    }
}

TEST_F(BasekitPictures, SystemGraphicsHaveAWindowBackgroundAndFrame) {
    for (std::string_view name : basekit::contents::systems) {
        SCOPED_TRACE(std::string(name));
        TLumeoSheet sheet;
        sheet.SetSize(160, 80);
        sheet.LoadFromFile(materialFile("System", std::string(name)), true);
        // The background is copied index for index, 0 included: it has to be opaque.
        EXPECT_EQ(countDrawn(sheet, Bounds(0, 0, 32, 32)), 32 * 32);
        // The frame's corners and edge pieces (8 x 8 each) are drawn; its middle is open.
        for (const auto& [x, y] : {std::pair{32, 0},
                                   {40, 0},
                                   {48, 0},
                                   {56, 0},
                                   {32, 8},
                                   {56, 16},
                                   {32, 24},
                                   {48, 24},
                                   {56, 24}}) {
            EXPECT_GT(countDrawn(sheet, Bounds(x, y, 8, 8)), 0) << x << "," << y;
        }
    }
}

TEST_F(BasekitPictures, FramesLeaveTheScreenOpenInTheMiddle) {
    for (std::string_view name : basekit::contents::frames) {
        TLumeoSheet sheet;
        sheet.SetSize(320, 240);
        sheet.LoadFromFile(materialFile("Frame", std::string(name)), true);
        EXPECT_EQ(countDrawn(sheet, Bounds(60, 50, 200, 140)), 0) << name;
        EXPECT_GT(countDrawn(sheet, Bounds(0, 0, 320, 8)), 0) << name;
    }
}

} // namespace
