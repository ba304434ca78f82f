// The battle animation graphics: the picture as loaded and with its cells mirrored, the flash
// tables of the timings, and cells and frames drawn on a board, checked pixel by pixel on a
// small animation made for the tests.

#include "data/GR_Animation.h"

#include "GraphicsTestSupport.h"
#include "data/LD_Animation.h"
#include "media/AudioSonvex.h"
#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"
#include "media/Sonvex.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/FileNames.h"
#include "vcl/graphics/Bitmap.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace graphics_testing;

namespace {

// The palette of the test pictures: index 0 (drawn nowhere on a transparent sheet) and four
// colours that stay apart in 5-6-5.
enum : Byte { clear = 0, red = 1, green = 2, blue = 3, white = 4 };

/**
 * A picture of 5 x 5 cells of Side pixels: cell 0 red in its left half, cell 6 green in its
 * top-left quarter and blue elsewhere, cell 24 white; index 0 everywhere else.
 */
std::unique_ptr<TBitmap> animationPicture(int Side) {
    auto picture = std::make_unique<TBitmap>();
    // With 8 bits a pixel is a palette index, which is what the sheet tests compare.
    picture->SetPixelFormat(pf8bit);
    picture->SetWidth(5 * Side);
    picture->SetHeight(5 * Side);
    // Entries from 5 up stay black and are not used by the picture.
    std::vector<TPaletteEntry> palette(256);
    palette[clear] = {10, 20, 30, 0};
    // The four colours use multiples of 8 for red and blue and of 4 for green, so turning them
    // into 5-6-5 loses no bits.
    palette[red] = {248, 0, 0, 0};
    palette[green] = {0, 252, 0, 0};
    palette[blue] = {0, 0, 248, 0};
    palette[white] = {248, 252, 248, 0};
    picture->SetPalette(palette);
    // The background goes first, as each later rectangle is painted over it.
    fillPictureRect(*picture, TRect{0, 0, 5 * Side, 5 * Side}, clear);
    fillPictureRect(*picture, TRect{0, 0, Side / 2, Side}, red);
    // Cell 6 is row 1, column 1 of the five columns (6 = 1 * 5 + 1). The whole cell is made blue
    // before its green quarter; the other way round the blue would cover the green.
    fillPictureRect(*picture, TRect{Side, Side, 2 * Side, 2 * Side}, blue);
    fillPictureRect(*picture, TRect{Side, Side, Side + Side / 2, Side + Side / 2}, green);
    fillPictureRect(*picture, TRect{4 * Side, 4 * Side, 5 * Side, 5 * Side}, white);
    return picture;
}

/** The palette index of a sheet's pixel. */
Byte indexAt(const TLumeoSheet& sheet, int x, int y) {
    // Rows follow each other from the top without padding, so pixel (x, y) is at y * width + x.
    return sheet.Pixels()[static_cast<size_t>(y) * static_cast<size_t>(sheet.Width()) + x];
}

TVekAnimationCellItem* addCell(TVekAnimationPatternItem* frame, Integer cellIndex, Integer x,
                               Integer y) {
    // The frame's list owns the new cell; the pointer is returned so that a test can set the zoom,
    // visibility or tone on the same line.
    auto* cell = static_cast<TVekAnimationCellItem*>(frame->Cells.AppendItem());
    cell->CellIndex = cellIndex;
    cell->X = x;
    cell->Y = y;
    return cell;
}

class AnimationGraphicTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both folders get a picture of the same name, 480 pixels wide for the small cells and 640
        // for the large ones. The width of the loaded sheet therefore tells which folder was read.
        savePicture(*animationPicture(96), folders.projectFile("Battle", "Tiny.bmp"));
        savePicture(*animationPicture(128), folders.projectFile("Battle2", "Tiny.bmp"));
        animation.PictureName = "Tiny";
        animation.SetFrameCount(3);
        // The frames are drawn around (160, 80), the centre of this board.
        board.SetSize(320, 160);
    }

    TVekAnimationPatternItem* frame(Integer index) { return animation.Frames.GetItem(index); }
    // The board's 16-bit value for a palette index, taken from the loaded sheet. Valid only after
    // SetAnimation has loaded a picture.
    uint16_t colour(Byte index) const { return graphic.Sheets[0]->Colors[index]; }

    // Declared first, so it is destroyed last and the folders outlive the graphic that reads from
    // them.
    MaterialFolders folders;
    TVekAnimationItem animation{1};
    TVekAnimationGraphic graphic;
    TLumeoBoard board;
};

TEST_F(AnimationGraphicTest, TheMirroredSheetHoldsEveryCellMirroredInItsOwnPlace) {
    for (Byte large : {0, 1}) {
        SCOPED_TRACE(int(large));
        animation.LargeCells = large;
        // Without this the second round would keep the small picture, since the name has not
        // changed.
        graphic.PictureName.clear();
        graphic.SetAnimation(&animation, 0, false);
        const int side = large ? 128 : 96;
        const TLumeoSheet& loaded = *graphic.Sheets[0];
        const TLumeoSheet& mirrored = *graphic.Sheets[1];
        ASSERT_EQ(loaded.Width(), 5 * side) << "the picture of the folder of its cell size";
        ASSERT_EQ(mirrored.Width(), 5 * side);
        EXPECT_TRUE(loaded.Transparent);
        EXPECT_TRUE(mirrored.Transparent);
        // Steps of 7 and 3 sample each cell without comparing every pixel.
        for (int y = 0; y < 5 * side; y += 7) {
            for (int x = 0; x < 5 * side; x += 3) {
                const int column = x / side;
                // Mirrors within the cell and not across the sheet. For side 96, x = 100 lies in
                // column 1 at offset 4 and goes to 96 + 95 - 4 = 187.
                const int mirroredX = column * side + (side - 1 - x % side);
                ASSERT_EQ(indexAt(mirrored, mirroredX, y), indexAt(loaded, x, y)) << x << ", " << y;
            }
        }
        // Cell 0 is red in its left half, so in the mirrored sheet the red reaches the cell's
        // right edge.
        EXPECT_EQ(indexAt(mirrored, side - 1, 0), red);
        EXPECT_EQ(indexAt(mirrored, 0, 0), clear) << "index 0 is copied too";
        EXPECT_EQ(graphic.GetTransparentColor(), static_cast<TColor>(RGB(10, 20, 30)));
    }
}

TEST_F(AnimationGraphicTest, OnlyANewPictureNameLoadsThePictureAgain) {
    graphic.SetAnimation(&animation, 0, false);
    EXPECT_EQ(graphic.Sheets[0]->Width(), 480);
    // Changing the cell size alone is not noticed; code that switches it must also clear
    // PictureName to get the other picture.
    animation.LargeCells = 1;
    graphic.SetAnimation(&animation, 0, false);
    EXPECT_EQ(graphic.Sheets[0]->Width(), 480) << "the same name: the picture stays";
    // Passing no animation empties the name as well as the sheet, so the next call with the same
    // name loads again, now from the folder of the large cells.
    graphic.SetAnimation(nullptr, 0, false);
    EXPECT_EQ(graphic.PictureName, "");
    EXPECT_EQ(indexAt(*graphic.Sheets[0], 0, 0), clear) << "cleared";
    graphic.SetAnimation(&animation, 0, false);
    EXPECT_EQ(graphic.Sheets[0]->Width(), 640);
}

TEST_F(AnimationGraphicTest, AMissingPictureRaisesOutsideTheEditorAndDrawsNothingInIt) {
    animation.PictureName = "Missing";
    EXPECT_THROW(graphic.SetAnimation(&animation, 0, false), Exception);

    EditorModeScope editor(true);
    // A new graphic, so nothing from the failed load above has a part in the result.
    TVekAnimationGraphic lenient;
    addCell(frame(0), 0, 0, 0);
    lenient.SetAnimation(&animation, 0, false);
    // A value that drawing would change: the frame has a visible cell, and it must leave every
    // pixel alone when there is no picture.
    fillBoard(board, 0x1234);
    lenient.DrawFrame(&board, 160, 80, 0, false);
    EXPECT_TRUE(boardHolds(board, 0x1234));
}

// ---- flashes ----

struct FlashTiming {
    // Counted from 1, so a timing for frame 1 begins at entry 0 of the tables.
    Integer frame;
    // 2 goes to the screen's table, 1 to the target's, and 0 makes no flash.
    Byte scope;
    Integer strength;
    // Where timings overlap, the tests give each its own red, which shows whose entry is left in
    // the table.
    Integer red = 31;
};

std::vector<Integer> strengths(const std::vector<TVekFlash>& table) {
    std::vector<Integer> result;
    for (const TVekFlash& flash : table) {
        result.push_back(flash.Strength);
    }
    return result;
}

TEST_F(AnimationGraphicTest, TimingsSpreadTheirFlashesOverSixFrames) {
    animation.SetFrameCount(20);
    const auto timing = [&](const FlashTiming& t) {
        auto* item = static_cast<TVekAnimationTimingItem*>(animation.Timings.AppendItem());
        item->Frame = t.frame;
        item->FlashScope = t.scope;
        item->FlashStrength = t.strength;
        item->FlashRed = t.red;
    };
    timing({1, 2, 31});
    graphic.SetAnimation(&animation, 0, false);
    // The table has 30 entries although the animation has 20 frames, which leaves room for a flash
    // to fade out after the last frame.
    ASSERT_EQ(graphic.ScreenFlash.size(), 30u);
    std::vector<Integer> expected(30, 0);
    // Entry i of a flash has strength * (7 - i) / 6, cut to whole numbers and held to 31. For 31
    // that gives 36, held to 31, then 31, 25, 20, 15 and 10.
    std::copy_n(std::vector<Integer>{31, 31, 25, 20, 15, 10}.begin(), 6, expected.begin());
    EXPECT_EQ(strengths(graphic.ScreenFlash), expected);
    EXPECT_EQ(strengths(graphic.TargetFlash), std::vector<Integer>(30, 0));

    // The later timing in the list overwrites the entries of the earlier one.
    animation.Timings.Clear();
    timing({0, 2, 31, 2}); // frame 0: only the entries inside the table
    timing({3, 2, 12, 5});
    timing({5, 2, 6, 9});
    timing({2, 1, 6, 1});  // the target's
    timing({29, 2, 6, 3}); // near the end of the table
    timing({40, 2, 31});   // beyond it
    timing({4, 0, 31});    // no flash
    // The list was changed after SetAnimation, so the tables are built again from it directly.
    graphic.BuildTimings(false);
    const std::vector<Integer> reds = [&] {
        std::vector<Integer> result;
        for (const TVekFlash& flash : graphic.ScreenFlash) {
            result.push_back(flash.Red);
        }
        return result;
    }();
    // The timing for frame 0 would start at entry -1 and reaches entry 4, the one for frame 3
    // covers entries 2 to 7 and the one for frame 5 entries 4 to 9. Each later one replaces what
    // it overlaps, which leaves two, two and six entries.
    EXPECT_EQ(std::vector<Integer>(reds.begin(), reds.begin() + 10),
              (std::vector<Integer>{2, 2, 5, 5, 9, 9, 9, 9, 9, 9}));
    EXPECT_EQ(strengths(graphic.ScreenFlash)[0], 31);
    // The entry at -1 is lost but the fade is not shifted: entry 0 has the second step of the
    // flash and entry 1 the third.
    EXPECT_EQ(strengths(graphic.ScreenFlash)[1], 31 * 5 / 6);
    EXPECT_EQ(strengths(graphic.ScreenFlash)[2], 12 * 7 / 6);
    EXPECT_EQ(strengths(graphic.ScreenFlash)[3], 12 * 6 / 6);
    EXPECT_EQ(strengths(graphic.ScreenFlash)[9], 6 * 2 / 6);
    // Frame 29 starts at entry 28, so two of its six steps fit: 6 * 7 / 6 = 7 and then 6.
    EXPECT_EQ(strengths(graphic.ScreenFlash)[28], 7);
    EXPECT_EQ(strengths(graphic.ScreenFlash)[29], 6);
    EXPECT_EQ(strengths(graphic.TargetFlash)[1], 7);
    EXPECT_EQ(graphic.TargetFlash[1].Red, 1);

    // With true the old flashes must be wiped too, not just left unbuilt.
    graphic.BuildTimings(true);
    EXPECT_EQ(strengths(graphic.ScreenFlash), std::vector<Integer>(30, 0));
}

TEST_F(AnimationGraphicTest, AFlashOutsideTheTableResetsTheColourControl) {
    animation.SetFrameCount(20);
    auto* item = static_cast<TVekAnimationTimingItem*>(animation.Timings.AppendItem());
    // Frame 30 starts at entry 29, the last one, so only the strongest step is in the table.
    item->Frame = 30;
    item->FlashScope = 2;
    item->FlashStrength = 30;
    graphic.SetAnimation(&animation, 0, false);
    TLumeoSheet sheet;
    graphic.ApplyScreenFlash(&sheet, 29);
    EXPECT_EQ(sheet.ColorControl2()->BlendStrength, 31) << "30 * 7 / 6 held to 31";
    // One index past the end and one before the start. The flash is applied again in each round,
    // so that the 0 is seen to come from the reset.
    for (Integer index : {30, -1}) {
        graphic.ApplyScreenFlash(&sheet, 29);
        graphic.ApplyScreenFlash(&sheet, index);
        EXPECT_EQ(sheet.ColorControl2()->BlendStrength, 0) << index;
    }
    // The target's flash uses ColorControl1 and the screen's ColorControl2, so the two can be on
    // one sheet at once.
    graphic.ApplyTargetFlash(&sheet, 5);
    EXPECT_EQ(sheet.ColorControl1()->BlendStrength, 0);
}

// ---- drawing ----

TEST_F(AnimationGraphicTest, CellsAreDrawnUnscaledOrLargeOnesShrunkToTheSmallSize) {
    graphic.SetAnimation(&animation, 0, false);
    // The position is the cell's top-left corner here, while DrawFrame centres its cells.
    graphic.DrawCell(&board, 10, 20, 6, false);
    EXPECT_TRUE(
        showsSheet(board, TRect{10, 20, 106, 116}, *graphic.Sheets[0], TRect{96, 96, 192, 192}));
    animation.LargeCells = 1;
    // Forces the large picture to be loaded in place of the small one of the same name.
    graphic.PictureName.clear();
    graphic.SetAnimation(&animation, 1, false);
    board.Clear();
    // The source cell is 128 pixels wide and lands in 96, taken from the mirrored sheet because
    // the side is 1.
    graphic.DrawCellScaled(&board, 200, 30, 6);
    EXPECT_TRUE(
        showsSheet(board, TRect{200, 30, 296, 126}, *graphic.Sheets[1], TRect{128, 128, 256, 256}));
}

TEST_F(AnimationGraphicTest, AFrameDrawsItsVisibleCellsCentredOnTheirOffsetsLaterOnesOnTop) {
    addCell(frame(0), 0, -30, 0);              // red left half, 96 x 96 at (82, 32)
    addCell(frame(0), 6, 40, 10)->Zoom = 50;   // 48 x 48 at (176, 66)
    addCell(frame(0), 24, 0, 0)->Visible = 0;  // not drawn
    addCell(frame(1), 24, 100, 0)->Zoom = 200; // 192 x 192 centred on (260, 80)
    graphic.SetAnimation(&animation, 0, false);
    fillBoard(board, 0);
    graphic.DrawFrame(&board, 160, 80, 0, false);
    // The first cell is centred on (130, 80), so it spans x from 82 to 178 and its red half ends
    // at 130.
    EXPECT_TRUE(boardHolds(board, TRect{82, 32, 130, 128}, colour(red)));
    EXPECT_TRUE(boardHolds(board, TRect{130, 32, 176, 128}, 0)) << "index 0 leaves the board";
    // The second cell is centred on (200, 90) at half size, 48 pixels wide, so its green quarter
    // is 24 by 24.
    EXPECT_TRUE(boardHolds(board, TRect{176, 66, 200, 90}, colour(green)));
    EXPECT_TRUE(boardHolds(board, TRect{200, 66, 224, 114}, colour(blue)));
    EXPECT_TRUE(boardHolds(board, TRect{176, 90, 224, 114}, colour(blue)));
    EXPECT_TRUE(boardHolds(board, TRect{0, 0, 82, 160}, 0));
    EXPECT_TRUE(boardHolds(board, TRect{224, 0, 320, 160}, 0)) << "the hidden cell";

    // On the other side the offsets turn round and the cells are the mirrored ones.
    graphic.SetAnimation(&animation, 1, false);
    fillBoard(board, 0);
    graphic.DrawFrame(&board, 160, 80, 0, false);
    // Only the x offset changes its sign. The first cell is now centred on (190, 80) with its red
    // half on the right, and the second on (120, 90) with green on the right; the heights are as
    // before.
    EXPECT_TRUE(boardHolds(board, TRect{144, 32, 190, 128}, 0));
    EXPECT_TRUE(boardHolds(board, TRect{190, 32, 238, 128}, colour(red)));
    EXPECT_TRUE(boardHolds(board, TRect{96, 66, 120, 90}, colour(blue)));
    EXPECT_TRUE(boardHolds(board, TRect{120, 66, 144, 90}, colour(green)));

    graphic.SetAnimation(&animation, 0, false);
    fillBoard(board, 0);
    graphic.DrawFrame(&board, 160, 80, 1, false);
    // At 200 percent the cell spans x from 164 to 356 and y from -16 to 176, so the board cuts it
    // off at three edges.
    EXPECT_TRUE(boardHolds(board, TRect{164, 0, 320, 160}, colour(white)));
    EXPECT_TRUE(boardHolds(board, TRect{0, 0, 164, 160}, 0));
}

TEST_F(AnimationGraphicTest, ACellsToneTransparencyAndTheScreenFlashReachItsSheet) {
    TVekAnimationCellItem* cell = addCell(frame(0), 24, 0, 0);
    cell->Red = 150;
    cell->Green = 50;
    cell->Blue = 0;
    cell->Saturation = 80;
    auto* timing = static_cast<TVekAnimationTimingItem*>(animation.Timings.AppendItem());
    // Frame 1 is entry 0, the first step of the flash, which gives 12 * 7 / 6 = 14 below.
    timing->Frame = 1;
    timing->FlashScope = 2;
    timing->FlashStrength = 12;
    timing->FlashGreen = 3;
    graphic.SetAnimation(&animation, 0, false);
    const TLumeoSheet& sheet = *graphic.Sheets[0];
    // Transparency is a percentage and opacity runs to 255; half of that, 127.5, is cut to 127.
    for (const auto& [transparency, opacity] :
         std::vector<std::pair<Integer, int>>{{0, 255}, {50, 127}, {100, 0}}) {
        cell->Transparency = transparency;
        graphic.DrawFrameCell(&board, 160, 80, 0, 0, true, false);
        EXPECT_EQ(sheet.Opacity, opacity);
    }
    EXPECT_EQ(sheet.ColorControl1()->ToneRed, 150);
    EXPECT_EQ(sheet.ColorControl1()->ToneGreen, 50);
    EXPECT_EQ(sheet.ColorControl1()->ToneBlue, 0);
    EXPECT_EQ(sheet.ColorControl1()->Saturation, 80);
    EXPECT_EQ(sheet.ColorControl2()->BlendStrength, 14);
    EXPECT_EQ(sheet.ColorControl2()->BlendGreen, 3);
    // Drawing without the flash has to clear the strength of 14 left on the sheet by the draws
    // before, not merely skip setting it.
    graphic.DrawFrameCell(&board, 160, 80, 0, 0, false, false);
    EXPECT_EQ(sheet.ColorControl2()->BlendStrength, 0) << "drawn without the flash";

    // The tone and opacity stay on the sheet after a cell is drawn; this brings them back to
    // neutral, which is 100 for the tone and 255 for the opacity.
    graphic.ResetTone();
    EXPECT_EQ(sheet.Opacity, 255);
    EXPECT_EQ(sheet.ColorControl1()->ToneRed, 100);
    // Frames and cells that do not exist draw nothing.
    fillBoard(board, 7);
    // Frame 0 has one cell and the animation has three frames, so neither of these calls names an
    // existing cell, and -1 names no frame.
    graphic.DrawFrameCell(&board, 160, 80, 0, 5, true, false);
    graphic.DrawFrameCell(&board, 160, 80, 9, 0, true, false);
    graphic.DrawFrame(&board, 160, 80, -1, false);
    EXPECT_TRUE(boardHolds(board, 7));
}

TEST_F(AnimationGraphicTest, APlaybackOfTheAnimationIsWrittenForAPersonToLookAt) {
    // Three frames: the red half sliding right, the blocks growing, the white cell fading,
    // with a screen flash; each drawn over a grey background that takes the flash too.
    addCell(frame(0), 0, -60, 0);
    addCell(frame(1), 0, 0, 0);
    addCell(frame(1), 6, 50, -20)->Zoom = 150;
    addCell(frame(2), 24, 0, 0)->Transparency = 50;
    auto* timing = static_cast<TVekAnimationTimingItem*>(animation.Timings.AppendItem());
    timing->Frame = 2;
    timing->FlashScope = 2;
    timing->FlashStrength = 20;
    graphic.SetAnimation(&animation, 0, false);
    TLumeoSheet background;
    background.SetSize(320, 160);
    // Every pixel has index 1, so a flash on this sheet changes the whole background evenly.
    std::fill_n(background.Pixels(), 320 * 160, Byte(1));
    background.Palette[1] = {96, 96, 96, 0};
    background.UpdatePalette();
    TLumeoBoard strip;
    // The three frames stand one below the other, each 160 pixels high.
    strip.SetSize(320, 3 * 160);
    for (Integer index = 0; index < 3; ++index) {
        // Applied again for each frame because the sheet keeps its last flash. The timing for
        // frame 2 starts at index 1 with 20 * 7 / 6 = 23, and index 0 has none.
        graphic.ApplyScreenFlash(&background, index);
        strip.DrawSheet(0, 160 * index, &background, TRect{0, 0, 320, 160});
        graphic.DrawFrame(&strip, 160, 160 * index + 80, index, false);
    }
    const std::string file = ::testing::TempDir() + "BattleAnimationFrames.png";
    SaveImageFile(strip.Bitmap(), file);
    // Checks only that a picture was written; what it shows is for the eye to judge.
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    // Column 5 lies left of the cells, so both pixels are plain background and differ by the flash
    // alone.
    EXPECT_NE(boardPixel(strip, 5, 160 + 5), boardPixel(strip, 5, 5)) << "the flash";
}

// ---- sounds ----

std::string waveFile(const std::string& path) {
    // 8-bit mono at 8000 Hz, a tenth of a second of silence.
    std::string data(800, char(0x80));
    std::string file = "RIFF";
    // Writes a number with its lowest byte first, as the wave format wants: 8000 in four bytes is
    // 40 1F 00 00.
    const auto le = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            file += char((value >> (8 * i)) & 0xFF);
        }
    };
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data header and the 800 samples, 836 in all.
    le(36 + static_cast<uint32_t>(data.size()), 4);
    file += "WAVEfmt ";
    le(16, 4);
    le(1, 2);
    le(1, 2);
    le(8000, 4);
    // Bytes per second, equal to the sample rate because a mono 8-bit sample is one byte.
    le(8000, 4);
    le(1, 2);
    le(8, 2);
    file += "data";
    le(static_cast<uint32_t>(data.size()), 4);
    file += data;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary mode keeps the bytes from being changed as line ends. The temporary stream closes at
    // the end of the statement, so the file is complete when the path is returned.
    std::ofstream(path, std::ios::binary) << file;
    return path;
}

TEST_F(AnimationGraphicTest, AFramesSoundsAreThoseOfItsTimings) {
    // The engine keeps a sound under its expanded name.
    const String hit = ExpandFileName(waveFile(folders.projectFile("Sound", "Hit.wav")));
    const String miss = ExpandFileName(waveFile(folders.projectFile("Sound", "Miss.wav")));
    const auto timing = [&](Integer frameNumber, const char* name) {
        auto* item = static_cast<TVekAnimationTimingItem*>(animation.Timings.AppendItem());
        item->Frame = frameNumber;
        item->Sound.Name = name;
    };
    timing(2, "Hit");
    // No wave file is made for this name; it shares its frame with Hit, whose sound must still be
    // found afterwards.
    timing(2, "(OFF)");
    timing(3, "Miss");
    graphic.SetAnimation(&animation, 0, false);
    // The engine answers -1 for success. It must be running before a frame's sounds are played and
    // looked up.
    ASSERT_EQ(SonvexCreate(), -1);
    ASSERT_EQ(SonvexOpenWave(), -1);
    // The index counts from 0 and the timings from 1, so this plays the sounds of frame 2.
    graphic.PlayFrameSounds(1);
    EXPECT_GE(AudioEngine->FindSoundBuffer(hit), 0);
    // A negative answer means the sound was not loaded: Miss belongs to the next frame and must
    // not be there yet.
    EXPECT_LT(AudioEngine->FindSoundBuffer(miss), 0);
    graphic.PlayFrameSounds(2);
    EXPECT_GE(AudioEngine->FindSoundBuffer(miss), 0);
    SonvexFree();
}

} // namespace
