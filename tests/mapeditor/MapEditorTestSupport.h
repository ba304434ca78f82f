#pragma once

#include "FoundationTestSupport.h"
#include "ScratchFolder.h"
#include "data/LD_ChipSet.h"
#include "data/LD_Map.h"
#include "data/LD_MapTree.h"
#include "platform/SystemEntries.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>

class TLumeoBoard;

// Projects, pictures and board checks for the tests of the map views.
namespace mapeditor_test {

/** The Basekit the build made beside the programs. */
std::string basekitFolder();
/** Where the tests leave pictures for people to look at (artefacts/ of the build). */
std::string artefactFile(const std::string& name);
/** The bytes of a file; empty when it cannot be read. */
std::string fileBytes(const std::string& path);

/**
 * A project of the editor for one test, made through the data model: a project folder named
 * by ProjectFolder (and the current folder) with its Vorn_RT.ini, a work folder whose Vorn_TEMP
 * keeps the working copies, the build's Basekit, and a tile set table whose tile sets 1 and 2
 * show the Basekit's "Field" and "Dungeon". Editor mode is on. The map tree and the open map
 * are the host's objects, to be lent to the panes.
 */
class TestProject {
public:
    TestProject();
    ~TestProject();
    TestProject(const TestProject&) = delete;
    TestProject& operator=(const TestProject&) = delete;

    /** The project folder, with a trailing '/'. */
    std::string folder() const;
    std::string projectFile(const std::string& name) const;
    /** A working copy in Vorn_TEMP. */
    std::string tempFile(const std::string& name) const;

    /** The tree's root, named Title, current. */
    void addRoot(const String& title = "Game");
    /** Adds a map (or area) item under Parent and, for a map, saves MapNNNN.lmu made by Fill. */
    TVekMapTreeItem* addMap(Integer parent, Integer id, const String& name, Integer width = 20,
                            Integer height = 15, Byte type = mtMap);
    /** Writes Vorn_RT.lmt as the tree stands (moving nothing). */
    void saveTree();

    TVekChipSet tileSets;
    TVekMapTree tree;
    TVekMap map{0};

private:
    testing_support::ScratchFolder scratch_;
    std::unique_ptr<foundation_test::CurrentFolder> current_;
    platform::TempPathHandler previousTemp_;
};

/** A map of the given size and tile set whose cells show a mix of every kind of chip. */
void fillSampleMap(TVekMap& map, Integer width, Integer height, Integer chipSet = 1);

/** The 5-6-5 pixel of a board. */
uint16_t boardPixel(TLumeoBoard& board, int x, int y);
/** Whether two boards agree on the rectangle (0, 0, width, height), naming the first
 *  difference. */
::testing::AssertionResult sameBoards(TLumeoBoard& actual, TLumeoBoard& expected, int width,
                                      int height);
/** Writes the board's rectangle (0, 0, width, height) as a PNG file. */
void saveBoard(TLumeoBoard& board, int width, int height, const std::string& path);

} // namespace mapeditor_test
