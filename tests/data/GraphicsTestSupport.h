#pragma once

#include "ScratchFolder.h"
#include "vcl/core/PointsAndRects.h"
#include "vcl/core/SystemTypes.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>

class TBitmap;
class TLumeoBoard;
class TLumeoSheet;

// Pictures, material folders and board checks for the tests of the game graphics.
namespace graphics_testing {

/**
 * A pf8bit picture of pseudo-random palette indexes 1..255 (never 0), so that any two
 * 8 x 8 pieces differ; palette entry i is red (i mod 32) * 8, green (i div 32) * 4, blue 0,
 * which keeps the 256 colours apart in 5-6-5.
 */
std::unique_ptr<TBitmap> randomPicture(int width, int height, uint32_t seed);
/** Sets every pixel of Rect to Index. */
void fillPictureRect(TBitmap& picture, const TRect& rect, Byte index);
/** Copies the pixels of Source to (X, Y) of the same picture. */
void copyPictureRect(TBitmap& picture, int x, int y, const TRect& source);
/** Writes the picture as a BMP file. */
void savePicture(TBitmap& picture, const std::string& path);

/** The 5-6-5 pixel of a board. */
uint16_t boardPixel(TLumeoBoard& board, int x, int y);
void fillBoard(TLumeoBoard& board, uint16_t value);

/**
 * Whether the board shows Source of the sheet stretched into Dest by nearest neighbour (each
 * destination pixel from source pixel Source.Left + i * source width / dest width, likewise
 * for rows), through the sheet's colour table; index 0 of a transparent sheet must have left
 * the board's pixel at Background.
 */
::testing::AssertionResult showsSheet(TLumeoBoard& board, const TRect& dest,
                                      const TLumeoSheet& sheet, const TRect& source,
                                      uint16_t background = 0);
/** Whether every pixel of Rect (or of the whole board) still holds Value. */
::testing::AssertionResult boardHolds(TLumeoBoard& board, const TRect& rect, uint16_t value);
::testing::AssertionResult boardHolds(TLumeoBoard& board, uint16_t value);

/**
 * A project folder and a Basekit folder for material lookups: ProjectFolder and the Basekit
 * path point at them while the object lives, and are emptied afterwards.
 */
class MaterialFolders {
public:
    MaterialFolders();
    ~MaterialFolders();
    MaterialFolders(const MaterialFolders&) = delete;
    MaterialFolders& operator=(const MaterialFolders&) = delete;

    /** The path of a file in a material folder of the project ("ChipSet", "a.bmp"). */
    std::string projectFile(const std::string& subFolder, const std::string& name) const;
    std::string basekitFile(const std::string& subFolder, const std::string& name) const;

private:
    testing_support::ScratchFolder scratch_;
};

/** Editor mode (the application's tag 666) on while the object lives. */
class EditorModeScope {
public:
    explicit EditorModeScope(bool on);
    ~EditorModeScope();
    EditorModeScope(const EditorModeScope&) = delete;
    EditorModeScope& operator=(const EditorModeScope&) = delete;
};

} // namespace graphics_testing
