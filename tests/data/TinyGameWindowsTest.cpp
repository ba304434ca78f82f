// The small game-window previews: the window frame and background built from a small
// system graphic made for the tests, and the face placeholder, on the 320 x 240 preview.

#include "data/TinyGameWindows.h"

#include "GraphicsTestSupport.h"
#include "PictureResources_questloom_data.h"
#include "TableGlobals.h"
#include "data/LD_System.h"
#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"
#include "vcl/graphics/Bitmap.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace graphics_testing;

namespace {

/** The index of the background block's pixel (x, y): one per 8 x 8 quarter of it. */
Byte backgroundIndex(int x, int y) {
    return Byte(10 + x / 8 + 4 * (y / 8));
}

/** The index of the frame block's piece (column, row), 0..3 each. */
Byte pieceIndex(int column, int row) {
    return Byte(40 + column + 4 * row);
}

/**
 * A 160 x 80 system graphic: the background block with one index per quarter, the frame
 * block with one index per 8 x 8 piece but index 0 in the top-left pixel of every piece.
 */
std::unique_ptr<TBitmap> systemPicture() {
    auto picture = randomPicture(160, 80, 7);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            picture->ScanLine(y)[x] = backgroundIndex(x, y);
            picture->ScanLine(y)[32 + x] = x % 8 == 0 && y % 8 == 0 ? 0 : pieceIndex(x / 8, y / 8);
        }
    }
    return picture;
}

Byte indexAt(const TLumeoSheet& sheet, int x, int y) {
    return sheet.Pixels()[static_cast<size_t>(y) * static_cast<size_t>(sheet.Width()) + x];
}

/** Whether the sheet holds at (X, Y) the frame piece (column, row), its index-0 pixel kept. */
::testing::AssertionResult holdsPiece(const TLumeoSheet& sheet, int x, int y, int column, int row,
                                      Byte under = 0) {
    for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 8; ++i) {
            const Byte expected = i == 0 && j == 0 ? under : pieceIndex(column, row);
            if (indexAt(sheet, x + i, y + j) != expected) {
                return ::testing::AssertionFailure()
                       << "(" << x + i << ", " << y + j << ") holds "
                       << int(indexAt(sheet, x + i, y + j)) << ", not " << int(expected);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

class TinyWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerPictureResources_questloom_data();
        system.SystemGraphic = "Frame";
        system.BattleSystemGraphic = "Battle";
        savePicture(*systemPicture(), folders.projectFile("System", "Frame.bmp"));
        savePicture(*randomPicture(80, 96, 8), folders.projectFile("System2", "Battle.bmp"));
    }

    MaterialFolders folders;
    TVekSystem system;
    ScopedTableGlobal<TVekSystem> global{VekSystem, &system};
};

TEST_F(TinyWindowTest, SetupPlacesTheWindowAlongTheBottomOfThePreview) {
    const struct {
        Integer kind;
        Boolean compact;
        Boolean translucent;
        Integer top;
        Integer height;
        Integer faceOffset;
        int opacity;
    } cases[] = {
        {1, false, true, 160, 80, 24, 160},
        {0, false, true, 160, 80, 24, 255},
        {2, true, false, 172, 68, 17, 255},
        {2, true, true, 172, 68, 17, 160},
    };
    TVekTinyWindow window;
    EXPECT_FALSE(window.IsReady());
    for (const auto& c : cases) {
        window.Setup(c.kind, c.compact, c.translucent);
        EXPECT_TRUE(window.IsReady());
        EXPECT_EQ(window.Left, 0);
        EXPECT_EQ(window.Width, 320);
        EXPECT_EQ(window.Top, c.top);
        EXPECT_EQ(window.Height, c.height);
        EXPECT_EQ(window.FaceOffset, c.faceOffset);
        EXPECT_EQ(window.BackgroundSheet->Opacity, c.opacity);
        EXPECT_EQ(window.FrameSheet->Height(), c.height);
        EXPECT_TRUE(window.FrameSheet->Transparent);
        EXPECT_EQ(window.FrameSheet->Palette, window.System->Graphic->SystemSheet->Palette);
    }
    window.SetCompact(false);
    EXPECT_EQ(window.Kind, 2);
    EXPECT_EQ(window.Top, 160);
    window.Clear();
    EXPECT_FALSE(window.IsReady());
}

TEST_F(TinyWindowTest, TheFrameAlternatesItsEdgePiecesAndPutsTheCornersLast) {
    TVekTinyWindow window;
    window.Setup(1, false, false);
    const TLumeoSheet& frame = *window.FrameSheet;
    // 38 top-edge pieces at x 8 .. 304, the first from x 48, alternating with x 40.
    for (int i = 1; i <= 38; ++i) {
        ASSERT_TRUE(holdsPiece(frame, 8 * i, 0, i % 2 == 1 ? 2 : 1, 0)) << i;
        ASSERT_TRUE(holdsPiece(frame, 8 * i, 72, i % 2 == 1 ? 2 : 1, 3)) << i;
    }
    // 8 side pieces at y 8 .. 64, alternating 16, 8, 16, ...
    for (int i = 1; i <= 8; ++i) {
        ASSERT_TRUE(holdsPiece(frame, 0, 8 * i, 0, i % 2 == 1 ? 2 : 1)) << i;
        ASSERT_TRUE(holdsPiece(frame, 312, 8 * i, 3, i % 2 == 1 ? 2 : 1)) << i;
    }
    EXPECT_TRUE(holdsPiece(frame, 0, 0, 0, 0));
    EXPECT_TRUE(holdsPiece(frame, 312, 0, 3, 0));
    EXPECT_TRUE(holdsPiece(frame, 0, 72, 0, 3));
    EXPECT_TRUE(holdsPiece(frame, 312, 72, 3, 3));
    // Inside the frame nothing is written.
    EXPECT_EQ(indexAt(frame, 100, 40), 0);

    // 68 high: 7 side pieces, the last at y 56, and the bottom corners at y 60 over it.
    TVekTinyWindow compact;
    compact.Setup(1, true, false);
    const TLumeoSheet& small = *compact.FrameSheet;
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(holdsPiece(small, 0, 8 * i, 0, i % 2 == 1 ? 2 : 1)) << i;
    }
    // The corners' index-0 pixel shows the seventh piece under it.
    EXPECT_TRUE(holdsPiece(small, 0, 60, 0, 3, pieceIndex(0, 2)));
    EXPECT_TRUE(holdsPiece(small, 312, 60, 3, 3, pieceIndex(3, 2)));
    // The part of the seventh piece the corner leaves shows: y 56 .. 59.
    EXPECT_EQ(indexAt(small, 1, 56), pieceIndex(0, 2));
    EXPECT_EQ(indexAt(small, 1, 59), pieceIndex(0, 2));
}

TEST_F(TinyWindowTest, TheBackgroundIsTheBlockStretchedOrTiled) {
    TVekTinyWindow window;
    window.Setup(1, false, false);
    const TLumeoSheet& stretched = *window.BackgroundSheet;
    for (int y = 0; y < 80; y += 3) {
        for (int x = 0; x < 320; x += 7) {
            ASSERT_EQ(indexAt(stretched, x, y), backgroundIndex(x * 32 / 320, y * 32 / 80))
                << x << ", " << y;
        }
    }
    system.WallpaperMode = 1;
    window.Setup(1, false, false);
    const TLumeoSheet& tiled = *window.BackgroundSheet;
    for (int y = 0; y < 80; y += 3) {
        for (int x = 0; x < 320; x += 7) {
            ASSERT_EQ(indexAt(tiled, x, y), backgroundIndex(x % 32, y % 32)) << x << ", " << y;
        }
        // Columns 0, 32, 64 ... repeat the block's first column.
        for (int x = 0; x < 320; x += 32) {
            ASSERT_EQ(indexAt(tiled, x, y), backgroundIndex(0, y % 32));
        }
    }
}

TEST_F(TinyWindowTest, DrawLaysTheWindowOrTheFaceOverThePreview) {
    TVekTinyWindow window;
    TLumeoBoard board;
    board.SetSize(320, 240);
    const TLumeoSheet& systemSheet = *window.System->Graphic->SystemSheet;
    for (Integer kind : {0, 1}) {
        window.Setup(kind, false, false);
        fillBoard(board, 0x0841);
        window.Draw(&board);
        EXPECT_TRUE(boardHolds(board, TRect{0, 0, 320, 160}, 0x0841));
        // A frame pixel over the background, the background where the frame leaves index 0.
        EXPECT_EQ(boardPixel(board, 9, 161), systemSheet.Colors[pieceIndex(2, 0)]);
        EXPECT_EQ(boardPixel(board, 8, 160), systemSheet.Colors[backgroundIndex(0, 0)]);
        EXPECT_EQ(boardPixel(board, 100, 200), systemSheet.Colors[backgroundIndex(10, 16)]);
    }
    window.Setup(2, true, false);
    fillBoard(board, 0x0841);
    window.Draw(&board);
    EXPECT_TRUE(showsSheet(board, TRect{0, 189, 48, 237}, *window.System->FaceSheet,
                           TRect{0, 0, 48, 48}, 0x0841));
    EXPECT_TRUE(boardHolds(board, TRect{48, 0, 320, 240}, 0x0841));
    EXPECT_TRUE(boardHolds(board, TRect{0, 0, 48, 189}, 0x0841));
    window.Setup(3, true, false);
    fillBoard(board, 0x0841);
    window.Draw(&board);
    EXPECT_TRUE(boardHolds(board, 0x0841)) << "another kind shows nothing";
}

TEST_F(TinyWindowTest, AMissingSystemGraphicLetsThePageOpenAndTheWindowShowNothing) {
    system.SystemGraphic = "Missing";
    std::unique_ptr<TVekTinyWindow> window;
    ASSERT_NO_THROW(window = std::make_unique<TVekTinyWindow>());
    EXPECT_FALSE(window->System->Graphic->SystemLoaded());
    window->Setup(1, false, false);
    TLumeoBoard board;
    board.SetSize(320, 240);
    fillBoard(board, 0x0841);
    window->Draw(&board);
    EXPECT_TRUE(boardHolds(board, 0x0841));

    // A missing battle system graphic leaves the window as it is.
    system.SystemGraphic = "Frame";
    system.BattleSystemGraphic = "Missing";
    TVekTinyWindow withoutBattle;
    withoutBattle.Setup(1, false, false);
    withoutBattle.Draw(&board);
    EXPECT_FALSE(boardHolds(board, 0x0841));
}

TEST_F(TinyWindowTest, ABlankSystemGraphicDrawsABackgroundOfIndexZeroAndNoFrame) {
    system.SystemGraphic = "";
    TVekTinyWindow window;
    window.Setup(0, false, false);
    EXPECT_TRUE(window.System->Graphic->SystemLoaded());
    TLumeoBoard board;
    board.SetSize(320, 240);
    fillBoard(board, 0x0841);
    window.Draw(&board);
    EXPECT_TRUE(boardHolds(board, TRect{0, 160, 320, 240}, 0)) << "index 0, black";
}

TEST_F(TinyWindowTest, ThePreviewsAreWrittenForAPersonToLookAt) {
    // The three layouts, the window translucent over a striped scene, one preview each.
    TLumeoBoard strip;
    strip.SetSize(3 * 320, 240);
    TLumeoSheet scene;
    scene.SetSize(320, 240);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            scene.ScanLine(y)[x] = Byte(1 + (x / 20 + y / 20) % 2);
        }
    }
    scene.Palette[1] = {40, 120, 60, 0};
    scene.Palette[2] = {200, 180, 90, 0};
    scene.UpdatePalette();
    TVekTinyWindow window;
    for (Integer kind = 0; kind <= 2; ++kind) {
        TLumeoBoard preview;
        preview.SetSize(320, 240);
        preview.DrawSheet(0, 0, &scene, TRect{0, 0, 320, 240});
        window.Setup(kind, kind == 2, true);
        window.Draw(&preview);
        strip.CopyBoardRect(320 * kind, 0, &preview, TRect{0, 0, 320, 240});
    }
    const std::string file = ::testing::TempDir() + "TinyGameWindows.png";
    SaveImageFile(strip.Bitmap(), file);
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}

} // namespace
