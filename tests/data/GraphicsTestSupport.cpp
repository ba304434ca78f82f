/*
 * Makes paletted pictures and material folders for graphics tests and compares boards with what
 * they should show. A test usually draws a picture, saves it under a path from MaterialFolders,
 * lets the code under test load it, and then passes the board to showsSheet or boardHolds. Both
 * checks read through boardPixel and stop at the first wrong pixel, naming its position.
 * MaterialFolders and EditorModeScope change process-wide state in their constructors and reset it
 * in their destructors, so they have to outlive the calls that depend on them.
 */
#include "GraphicsTestSupport.h"

#include "FoundationTestSupport.h"
#include "data/EditorMode.h"
#include "foundation/RuntimeData.h"
#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"
#include "vcl/graphics/Bitmap.h"

#include <filesystem>
#include <random>
#include <vector>

namespace graphics_testing {

std::unique_ptr<TBitmap> randomPicture(int width, int height, uint32_t seed) {
    auto picture = std::make_unique<TBitmap>();
    picture->SetPixelFormat(pf8bit);
    picture->SetWidth(width);
    picture->SetHeight(height);
    std::vector<TPaletteEntry> palette(256);
    for (size_t i = 0; i < palette.size(); ++i) {
        // Entry 37, for example, gets red (37 % 32) * 8 = 40 and green (37 / 32) * 4 = 4. Steps of
        // 8 and 4 are the smallest that survive in 5 bits of red and 6 bits of green.
        palette[i] = {uint8_t((i % 32) * 8), uint8_t((i / 32) * 4), 0, 0};
    }
    picture->SetPalette(palette);
    std::mt19937 random(seed);
    // Index 0 is left out because showsSheet takes it as see-through on a transparent sheet; a
    // test that wants it puts it there with fillPictureRect.
    std::uniform_int_distribution<int> index(1, 255);
    for (int y = 0; y < height; ++y) {
        Byte* row = picture->ScanLine(y);
        for (int x = 0; x < width; ++x) {
            row[x] = Byte(index(random));
        }
    }
    return picture;
}

void fillPictureRect(TBitmap& picture, const TRect& rect, Byte index) {
    // Right and Bottom are exclusive, so an empty rectangle writes nothing. There is no clipping:
    // the rectangle must lie within the picture.
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        for (int x = rect.Left; x < rect.Right; ++x) {
            picture.ScanLine(y)[x] = index;
        }
    }
}

void copyPictureRect(TBitmap& picture, int x, int y, const TRect& source) {
    // Pixels are copied in place, top to bottom and left to right. A target overlapping its source
    // further down would read rows already overwritten: moving rows 0..2 to y = 1 repeats row 0.
    for (int row = 0; row < source.Bottom - source.Top; ++row) {
        for (int column = 0; column < source.Right - source.Left; ++column) {
            picture.ScanLine(y + row)[x + column] =
                picture.ScanLine(source.Top + row)[source.Left + column];
        }
    }
}

void savePicture(TBitmap& picture, const std::string& path) {
    // MaterialFolders creates just the two root folders, so a subfolder such as "ChipSet" comes
    // into being here.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SaveImageFile(&picture, path);
}

uint16_t boardPixel(TLumeoBoard& board, int x, int y) {
    return uint16_t(board.Bitmap()->surface().pixel(x, y));
}

void fillBoard(TLumeoBoard& board, uint16_t value) {
    for (int y = 0; y < board.GetHeight(); ++y) {
        for (int x = 0; x < board.GetWidth(); ++x) {
            // The row is viewed as 16-bit values so that x counts pixels, not bytes.
            reinterpret_cast<uint16_t*>(board.ScanLine(y))[x] = value;
        }
    }
}

::testing::AssertionResult showsSheet(TLumeoBoard& board, const TRect& dest,
                                      const TLumeoSheet& sheet, const TRect& source,
                                      uint16_t background) {
    const int destWidth = dest.Right - dest.Left;
    const int destHeight = dest.Bottom - dest.Top;
    const int sourceWidth = source.Right - source.Left;
    const int sourceHeight = source.Bottom - source.Top;
    for (int j = 0; j < destHeight; ++j) {
        for (int i = 0; i < destWidth; ++i) {
            // Multiplying before dividing keeps the fraction until the end: for 8 source columns
            // on 16, i = 5 gives 5 * 8 / 16 = 2. An empty destination skips the loops, so the
            // division never meets a zero.
            const int sx = source.Left + i * sourceWidth / destWidth;
            const int sy = source.Top + j * sourceHeight / destHeight;
            const Byte index = sheet.Pixels()[size_t(sy) * size_t(sheet.Width()) + size_t(sx)];
            const uint16_t expected =
                sheet.Transparent && index == 0 ? background : sheet.Colors[index];
            const uint16_t actual = boardPixel(board, dest.Left + i, dest.Top + j);
            if (actual != expected) {
                return ::testing::AssertionFailure()
                       << "board pixel (" << dest.Left + i << ", " << dest.Top + j << ") is "
                       << actual << ", expected " << expected << " from sheet pixel (" << sx << ", "
                       << sy << ")";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult boardHolds(TLumeoBoard& board, const TRect& rect, uint16_t value) {
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        for (int x = rect.Left; x < rect.Right; ++x) {
            if (boardPixel(board, x, y) != value) {
                return ::testing::AssertionFailure()
                       << "board pixel (" << x << ", " << y << ") is " << boardPixel(board, x, y);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult boardHolds(TLumeoBoard& board, uint16_t value) {
    return boardHolds(board, Rect(0, 0, board.GetWidth(), board.GetHeight()), value);
}

// The foundation's test support gives every test process a settings store of its own, so the
// Basekit path set here is seen by no other test.
MaterialFolders::MaterialFolders() {
    // Clearing first drops settings left by an earlier test in the same process.
    foundation_test::clearEditorSettings();
    std::filesystem::create_directories(scratch_.file("project"));
    std::filesystem::create_directories(scratch_.file("basekit"));
    ProjectFolder = scratch_.file("project/");
    SetBasekitPath(scratch_.file("basekit"));
}

MaterialFolders::~MaterialFolders() {
    // This body runs before scratch_ is destroyed, so the globals stop naming the folders first.
    ProjectFolder.clear();
    foundation_test::clearEditorSettings();
}

std::string MaterialFolders::projectFile(const std::string& subFolder,
                                         const std::string& name) const {
    return scratch_.file("project/" + subFolder + "/" + name);
}

std::string MaterialFolders::basekitFile(const std::string& subFolder,
                                         const std::string& name) const {
    return scratch_.file("basekit/" + subFolder + "/" + name);
}

EditorModeScope::EditorModeScope(bool on) {
    if (on) {
        SetEditorModeQuery([] { return true; });
    } else {
        SetEditorModeQuery(nullptr);
    }
}

EditorModeScope::~EditorModeScope() {
    // The query becomes null instead of returning to its earlier value, so an inner scope that
    // ends also removes the query of an outer one.
    SetEditorModeQuery(nullptr);
}

} // namespace graphics_testing
