// Start-position markers: the program's four marker strips drawn at each cell size, checked
// at a few pixels of our own marker pictures (data/pictures), with transparency and dimming.

#include "data/StartPos.h"

#include "PictureResources_questloom_data.h"
#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"
#include "vcl/graphics/Bitmap.h"

#include <gtest/gtest.h>

namespace {

// Colours of the marker pictures' palette, 5-6-5.
constexpr uint16_t outline = 8452; // 32, 32, 32
constexpr uint16_t white = 0xFFFF;
// Cut to 5, 6 and 5 bits, the channels are 26, 14 and 7, and 26 * 2048 + 14 * 32 + 7 = 53703.
constexpr uint16_t partyRed = 53703;   // 208, 56, 56
constexpr uint16_t brown = 31300;      // 120, 72, 32
constexpr uint16_t airOrange = 60549;  // 232, 144, 40
constexpr uint16_t eventGreen = 15689; // 56, 168, 72
// Equal to none of the colours above, so a pixel that still holds it was not drawn on.
constexpr uint16_t background = 0x1234;

uint16_t pixelAt(TLumeoBoard& board, int x, int y) {
    return uint16_t(board.Bitmap()->surface().pixel(x, y));
}

// Writes 16-bit values straight into the rows, so the board must have two bytes per pixel. Asking
// ScanLine for each row avoids assuming how rows follow each other in memory.
void fillBoard(TLumeoBoard& board, uint16_t value) {
    for (int y = 0; y < board.GetHeight(); ++y) {
        for (int x = 0; x < board.GetWidth(); ++x) {
            reinterpret_cast<uint16_t*>(board.ScanLine(y))[x] = value;
        }
    }
}

// Registers the pictures before the test body runs, and so before any TStartPosMark is
// constructed.
class StartPosMark : public ::testing::Test {
protected:
    void SetUp() override { registerPictureResources_questloom_data(); }
};

TEST_F(StartPosMark, SheetsAreTheFourTransparentStrips) {
    TStartPosMark marks;
    // In the order of Sheets. A strip holds five square markers side by side, so size 32 gives 160
    // by 32 pixels.
    const int sizes[] = {32, 16, 8, 4};
    for (size_t i = 0; i < marks.Sheets.size(); ++i) {
        EXPECT_EQ(marks.Sheets[i]->Width(), 5 * sizes[i]);
        EXPECT_EQ(marks.Sheets[i]->Height(), sizes[i]);
        EXPECT_TRUE(marks.Sheets[i]->Transparent);
    }
}

// The tested pixel is given in board coordinates and includes the drawing offset: a marker drawn
// at 10, 0 and tested at 11, 1 is checked at its own pixel 1, 1.
struct MarkPixel {
    const char* name;
    int size;
    int column;
    int x; // where the marker is drawn
    int y;
    int px; // a pixel of the board
    int py;
    uint16_t expected;
};

TEST_F(StartPosMark, DrawsTheMarkerOfEachSize) {
    const MarkPixel cases[] = {
        {"32: a cut corner stays transparent", 32, 0, 0, 0, 0, 0, background},
        {"32: the outline, two pixels thick", 32, 0, 0, 0, 4, 1, outline},
        {"32: the party start's red", 32, 0, 0, 0, 4, 2, partyRed},
        {"32: the figure's head", 32, 0, 0, 0, 14, 4, white},
        {"32: nothing right of the marker", 32, 0, 0, 0, 32, 8, background},
        {"16: the small ship's sail", 16, 1, 3, 5, 3 + 8, 5 + 2, white},
        {"16: its hull", 16, 1, 3, 5, 3 + 2, 5 + 9, brown},
        {"16: a transparent corner", 16, 1, 3, 5, 3, 5, background},
        {"8: the event marker's green", 8, 4, 10, 0, 11, 1, eventGreen},
        {"8: the exclamation mark", 8, 4, 10, 0, 13, 1, white},
        {"4: the airship's orange", 4, 3, 1, 1, 2, 2, airOrange},
        {"4: its outline", 4, 3, 1, 1, 2, 1, outline},
        {"4: a transparent corner", 4, 3, 1, 1, 1, 1, background},
    };
    for (const MarkPixel& c : cases) {
        SCOPED_TRACE(c.name);
        // A new board for each case keeps an earlier marker from supplying the expected pixel.
        TStartPosMark marks;
        TLumeoBoard board;
        board.SetSize(40, 40);
        fillBoard(board, background);
        marks.Draw(&board, c.x, c.y, c.column, c.size, false);
        EXPECT_EQ(pixelAt(board, c.px, c.py), c.expected);
    }
}

TEST_F(StartPosMark, DimmedMarkersAreHalfTranslucent) {
    TStartPosMark marks;
    TLumeoBoard board;
    board.SetSize(16, 16);
    // The board is left black here, so the result depends on the marker alone: 129 * 31 div 256 is
    // 15 and 129 * 63 div 256 is 31.
    marks.Draw(&board, 0, 0, TStartPosMark::MarkEvent, 16, true);
    // Opacity 128 over black: (129 * S) div 256 per channel; white is 31, 63, 31.
    EXPECT_EQ(pixelAt(board, 7, 2), 15 * 2048 + 31 * 32 + 15);
    EXPECT_EQ(pixelAt(board, 0, 0), 0) << "transparent pixels stay transparent";
    // Uses the same marks object again, so an opacity left over from the dimmed call would show.
    marks.Draw(&board, 0, 0, TStartPosMark::MarkEvent, 16, false);
    EXPECT_EQ(pixelAt(board, 7, 2), white) << "undimmed draws opaque again";
}

TEST_F(StartPosMark, OtherSizesDrawNothing) {
    TStartPosMark marks;
    TLumeoBoard board;
    board.SetSize(40, 40);
    fillBoard(board, background);
    // One size between two strips, zero, and one above the largest. All three go onto the same
    // board, which is then scanned in full.
    for (int size : {24, 0, 64}) {
        marks.Draw(&board, 0, 0, TStartPosMark::MarkPartyStart, size, false);
    }
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(pixelAt(board, x, y), background) << x << ", " << y;
        }
    }
}

} // namespace
