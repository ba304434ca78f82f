/*
 * Gives a map view test a whole project on disk and in the program's globals, maps filled by a
 * fixed formula, and ways to compare and save drawn boards. The constructor of TestProject points
 * globals at its own members and scratch folders and the destructor takes them back, so two of
 * them must not be alive at once. A test builds the tree with addRoot and addMap, then loads one
 * of the saved files into the open map itself.
 */
#include "MapEditorTestSupport.h"

#include "data/EditorMode.h"
#include "data/LD_Event.h"
#include "foundation/Routines.h"
#include "foundation/RuntimeData.h"
#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"
#include "vcl/core/FileStream.h"
#include "vcl/core/Format.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>

namespace mapeditor_test {

std::string basekitFolder() {
    return QUESTLOOM_BASEKIT_DIR;
}

std::string artefactFile(const std::string& name) {
    std::filesystem::create_directories(QUESTLOOM_ARTEFACT_DIR);
    return std::string(QUESTLOOM_ARTEFACT_DIR) + "/" + name;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TestProject::TestProject() {
    foundation_test::clearEditorSettings();
    std::filesystem::create_directories(scratch_.file("project"));
    std::filesystem::create_directories(scratch_.file("work"));
    ProjectFolder = scratch_.file("project/");
    SetBasekitPath(basekitFolder());
    // The handler holds its own copy of the work path, and the one it replaces is kept for the
    // destructor to put back.
    previousTemp_ = platform::setTempPathHandler([work = scratch_.file("work/")] { return work; });
    current_ = std::make_unique<foundation_test::CurrentFolder>(scratch_.file("project"));
    SetEditorModeQuery([] { return true; });
    static_cast<TVekChipSetItem*>(tileSets.ItemByID(1))->ChipSetPicture = "Field";
    static_cast<TVekChipSetItem*>(tileSets.ItemByID(2))->ChipSetPicture = "Dungeon";
    VekChipSet = &tileSets;
    WriteGameTitle(ProjectFolder, "Game");
}

TestProject::~TestProject() {
    // VekChipSet points into this object, so it is cleared here, before the member tileSets is
    // destroyed.
    VekChipSet = nullptr;
    SetEditorModeQuery(nullptr);
    current_.reset();
    platform::setTempPathHandler(std::move(previousTemp_));
    ProjectFolder.clear();
    foundation_test::clearEditorSettings();
}

std::string TestProject::folder() const {
    return scratch_.file("project/");
}

std::string TestProject::projectFile(const std::string& name) const {
    return scratch_.file("project/" + name);
}

std::string TestProject::tempFile(const std::string& name) const {
    return scratch_.file("work/Vorn_TEMP/" + name);
}

void TestProject::addRoot(const String& title) {
    TVekMapTreeItem* root = tree.AddMap(0, 0);
    root->ItemType = mtRoot;
    root->Name = title;
    tree.CurrentMapID = 0;
}

TVekMapTreeItem* TestProject::addMap(Integer parent, Integer id, const String& name, Integer width,
                                     Integer height, Byte type) {
    TVekMapTreeItem* item = tree.AddMap(parent, id);
    item->ItemType = type;
    item->Name = name;
    if (type == mtMap) {
        // The file is written from a temporary map, so the open map stays as it was. Other item
        // types get a place in the tree but no file.
        TVekMap unit(id);
        fillSampleMap(unit, width, height);
        unit.SaveToProject(id);
    }
    return item;
}

void TestProject::saveTree() {
    TFileStream file(projectFile(MapTreeFileName), fmCreate);
    tree.writeTreeFile(&file);
}

void fillSampleMap(TVekMap& map, Integer width, Integer height, Integer chipSet) {
    map.Clear();
    map.ChipSetID = chipSet;
    map.SetWidth(width);
    map.SetHeight(height);
    for (Integer y = 0; y < height; ++y) {
        for (Integer x = 0; x < width; ++x) {
            // No random draw is used, so equal sizes give equal maps. Cell (2, 0) has n = 14 and
            // takes case 2: 4000 + 2 * 50 + 4 = 4104. Cell (3, 0) has n = 21: lower 5021 and, as 3
            // % 3 is 0, upper 10000 + 105 = 10105.
            const Integer n = x * 7 + y * 13;
            Integer lower = 0;
            switch ((x + 2 * y) % 6) {
            case 0: // water A, B or deep water, with a shape and deep-water corners
                lower = (n % 3) * 1000 + ((x * y) % 16) * 50 + n % 47;
                break;
            case 1: // an animated tile
                lower = 3000 + (n % 3) * 50;
                break;
            case 2: // an autotile kind in some shape
                lower = 4000 + (n % 12) * 50 + (n / 3) % 47;
                break;
            default: // an ordinary lower tile
                lower = 5000 + n % 144;
                break;
            }
            map.LowerLayer.SetChip(x, y, lower);
            if ((x + y) % 3 == 0) {
                map.UpperLayer.SetChip(x, y, 10000 + (n * 5) % 144);
            }
        }
    }
    // Events start at (2, 1), five columns and four rows apart, numbered from 1 row by row: 30 x
    // 20 cells give 6 * 5 = 30 events, a map one row high gives none.
    Integer id = 1;
    for (Integer y = 1; y < height; y += 4) {
        for (Integer x = 2; x < width; x += 5) {
            auto* event = static_cast<TVekEventItem*>(map.Events.ItemByID(id++));
            event->X = x;
            event->Y = y;
        }
    }
}

uint16_t boardPixel(TLumeoBoard& board, int x, int y) {
    // The row is read as 16-bit pixels, so x counts pixels and not bytes; x and y must lie on the
    // board.
    return reinterpret_cast<const uint16_t*>(board.ScanLine(y))[x];
}

::testing::AssertionResult sameBoards(TLumeoBoard& actual, TLumeoBoard& expected, int width,
                                      int height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (boardPixel(actual, x, y) != boardPixel(expected, x, y)) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex
                       << boardPixel(actual, x, y) << ", expected " << boardPixel(expected, x, y);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

void saveBoard(TLumeoBoard& board, int width, int height, const std::string& path) {
    // Copying into a board of just this size keeps the rest of a larger board out of the picture.
    TLumeoBoard part;
    part.SetSize(width, height);
    part.CopyBoardRect(0, 0, &board, Rect(0, 0, width, height));
    SaveImageFile(part.Bitmap(), path);
}

} // namespace mapeditor_test
