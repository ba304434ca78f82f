#pragma once

#include "ScratchFolder.h"
#include "platform/Process.h"
#include "vcl/core/PointsAndRects.h"
#include "vcl/core/SystemTypes.h"
#include "vcl/graphics/PixelSurface.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A small game made with the data model, its pictures drawn here in flat colours, and the
// runtime player started on it as a child process with a control script.
namespace vorn_rt_testing {

/** Palette indexes of the pictures; each colour's channels are 0 or 255, so that the 16-bit
 *  game picture shows them unchanged. */
enum : Byte {
    ClearIndex = 0,
    GrassIndex = 1,
    WallIndex = 2,
    HeroIndex = 3,
    MarkIndex = 4,
    NpcIndex = 5,
    TitleIndex = 6,
    /** The scenery's colours: water in three frames, its edges, sand with its border, sky. */
    WaterIndex1 = 7,
    WaterIndex2 = 8,
    WaterIndex3 = 9,
    ShoreIndex = 10,
    SandIndex = 11,
    BorderIndex = 12,
    SkyIndex = 13,
    CloudIndex = 14,
};
/** The colour ($00BBGGRR) of a palette index. */
TColorRef colorOfIndex(Byte Index);

/** What the game holds. The map is 20 x 15 cells, exactly one screen, so it never scrolls. */
struct GameLayout {
    int HeroX = 2;
    int HeroY = 2;
    /** Cells of the wall tile (impassable); the rest is grass. */
    std::vector<TPoint> Walls;
    /** The event with a character graphic, and the level of its first page (1: the hero's). */
    TPoint Npc{6, 2};
    int NpcLevel = 1;
    /** Music material names ("(OFF)" for none); a name gets a small MIDI file. */
    std::string TitleMusic = "(OFF)";
    std::string MapMusic = "(OFF)";
    /** Leave out the start position (the party is on no map). */
    bool NoStart = false;
    /**
     * Adds scenery drawn with the tile set's other blocks: a pond of animated water
     * (WaterCells), a patch of an autotile with its borders (SandCells) and a hole of empty
     * lower tiles (SkyCells) through which the map's panorama shows.
     */
    bool Scenery = false;
};

/** The scenery's cells (left, top, right, bottom in cells). */
inline const TRect WaterCells{10, 8, 14, 11};
inline const TRect SandCells{14, 2, 18, 6};
inline const TRect SkyCells{2, 10, 6, 13};

/** The result of one run of the player. */
struct PlayerRun {
    int ExitCode = -1;
    /** What the player wrote on standard error. */
    std::string Errors;
};

class TestGame {
public:
    explicit TestGame(const GameLayout& Layout = {});
    ~TestGame();

    const std::string& folder() const { return scratch_.path(); }
    std::string file(const std::string& Name) const { return scratch_.file(Name); }
    const GameLayout& layout() const { return layout_; }

    /** Puts a file as Pavane.dll beside the player (as a game folder holds it). */
    void installExtension(const std::string& Library);
    /** Later runs start the player from a copy in Folder, as from the editor's folder, still
     *  in the game folder. */
    void startPlayerFrom(const std::string& Folder);
    /** The file of the registry the player's runs read. */
    std::string registryFile() const { return config_.path() + "/Quorvane/registry"; }
    /** Runs the project's Vorn_RT.exe in the game folder with the words and the script
     *  (steps counted from 1); fails the test when it does not end within a minute. */
    PlayerRun run(const std::vector<std::string>& Words, const std::string& Script,
                  const std::map<std::string, std::string>& Environment = {});
    /** Starts the player as run does, without waiting; its standard error goes to the file
     *  "errors.txt" of the game folder. */
    std::unique_ptr<platform::Process>
    start(const std::vector<std::string>& Words, const std::string& Script,
          const std::map<std::string, std::string>& Environment = {});

    /** The "name=value" lines of a state report. */
    std::map<std::string, std::string> state(const std::string& Name) const;
    /** A frame written by the player. */
    vcl::PixelSurface picture(const std::string& Name) const;

    /**
     * The game picture of the map with the hero's cell's top-left at pixel (X, Y), facing
     * and showing a frame of the character set.
     */
    vcl::PixelSurface expectedMapFrame(int HeroPixelX, int HeroPixelY, int Facing,
                                       int Pattern) const;

private:
    void writeDatabase();
    void writeMapTree();
    void writeMap();
    void writePictures();
    void writeMusic(const std::string& Name);

    testing_support::ScratchFolder scratch_;
    testing_support::ScratchFolder config_;
    GameLayout layout_;
    std::string program_;
};

/** Where the built player lies (its template beside the editor). */
std::string builtPlayer();

/** Whether two pictures are equal; on failure the first differing pixel. */
::testing::AssertionResult samePicture(const vcl::PixelSurface& Actual,
                                       const vcl::PixelSurface& Expected);

} // namespace vorn_rt_testing
