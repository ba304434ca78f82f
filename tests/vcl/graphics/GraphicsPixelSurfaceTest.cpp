/*
 * Pins down the memory layout of PixelSurface and the colour rules it rests on. Colours go in and
 * out as RGB values, while pixels are stored in the packed form of each format, either directly or
 * as palette indexes; valueOf and colorOf translate between the two. Conversion, palette search
 * and wrapping of foreign memory build on that layout. The last tests fix the system colours and
 * the byte order of RGB values.
 */
#include "vcl/graphics/Colors.h"
#include "vcl/graphics/PixelSurface.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using vcl::PixelSurface;

TEST(GraphicsPixelSurface, RowsAreWholeWordsApartAndStartAtTheTop) {
    struct Case {
        int width;
        TPixelFormat format;
        int stride;
    };
    // A row is rounded up to whole 32-bit words: (width * bits + 31) / 32 * 4. For 33 one-bit
    // pixels that is 64 / 32 * 4 = 8 bytes, and for 5 pixels of 24 bits 151 / 32 = 4 words, or 16
    // bytes. pf15bit uses 16 bits per pixel.
    const std::vector<Case> cases = {
        {1, pf1bit, 4},  {32, pf1bit, 4},  {33, pf1bit, 8},  {7, pf4bit, 4},
        {9, pf4bit, 8},  {5, pf8bit, 8},   {3, pf15bit, 8},  {2, pf16bit, 4},
        {1, pf24bit, 4}, {5, pf24bit, 16}, {3, pf32bit, 12}, {3, pfDevice, 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vcl::rowStrideFor(c.width, c.format), c.stride) << c.width << " " << c.format;
        // For pfDevice only the stride is checked, which counts 32 bits per pixel.
        if (c.format == pfDevice) {
            continue;
        }
        PixelSurface surface(c.width, 3, c.format);
        EXPECT_EQ(surface.scanLine(1) - surface.scanLine(0), c.stride);
    }
}

TEST(GraphicsPixelSurface, PixelsArePackedAsTheFilesStoreThem) {
    PixelSurface mono(10, 1, pf1bit);
    mono.setPixel(0, 0, 1);
    mono.setPixel(9, 0, 1);
    // The leftmost pixel is the highest bit. Pixel 9 is the second one of byte 1, hence 0x40.
    EXPECT_EQ(mono.scanLine(0)[0], 0x80);
    EXPECT_EQ(mono.scanLine(0)[1], 0x40);

    PixelSurface nibbles(3, 1, pf4bit);
    nibbles.setPixel(0, 0, 0xA);
    nibbles.setPixel(1, 0, 0x5);
    nibbles.setPixel(2, 0, 0xF);
    // The left pixel of a pair is in the high half of the byte, so a third pixel fills the high
    // half of the next.
    EXPECT_EQ(nibbles.scanLine(0)[0], 0xA5);
    EXPECT_EQ(nibbles.scanLine(0)[1], 0xF0);

    PixelSurface high(1, 1, pf15bit);
    high.setPixel(0, 0, high.valueOf(RGB(255, 255, 255)));
    EXPECT_EQ(high.scanLine(0)[0] | high.scanLine(0)[1] << 8, 32767);

    PixelSurface rgb(1, 1, pf24bit);
    rgb.setPixel(0, 0, rgb.valueOf(RGB(1, 2, 3)));
    EXPECT_EQ(rgb.scanLine(0)[0], 3); // blue first
    EXPECT_EQ(rgb.scanLine(0)[2], 1);

    PixelSurface quad(1, 1, pf32bit);
    quad.scanLine(0)[3] = 0xFF;
    quad.setPixel(0, 0, quad.valueOf(RGB(10, 20, 30)));
    EXPECT_EQ(quad.scanLine(0)[3], 0xFF); // the unused byte is kept
    EXPECT_EQ(quad.colorAt(0, 0), RGB(10, 20, 30));
}

TEST(GraphicsPixelSurface, ColoursRoundTripThroughEveryFormat) {
    struct Case {
        TPixelFormat format;
        TColorRef color;
        uint32_t value;
        TColorRef shown;
    };
    // Narrow channels drop low bits on the way in and repeat their high bits on the way out. In
    // 5-6-5, RGB(132, 130, 7) becomes 16, 32 and 0, packed as 0x8400; 16 widens to 128 + 4 = 132,
    // 32 to 128 + 2 = 130, and the blue of 7 is lost. The indexed formats show the nearest entry
    // of their default palette.
    const std::vector<Case> cases = {
        {pf15bit, RGB(255, 255, 255), 0x7FFF, RGB(255, 255, 255)},
        {pf15bit, RGB(255, 0, 8), 0x7C01, RGB(255, 0, 8)},
        {pf16bit, RGB(0, 255, 0), 0x07E0, RGB(0, 255, 0)},
        {pf16bit, RGB(132, 130, 7), 0x8400, RGB(132, 130, 0)},
        {pf24bit, RGB(1, 2, 3), 0x010203, RGB(1, 2, 3)},
        {pf32bit, RGB(200, 100, 0), 0xC86400, RGB(200, 100, 0)},
        {pf8bit, RGB(255, 0, 0), 9, RGB(255, 0, 0)},
        {pf4bit, RGB(120, 130, 140), 8, RGB(128, 128, 128)},
        {pf1bit, RGB(200, 200, 200), 1, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        PixelSurface surface(1, 1, c.format);
        EXPECT_EQ(surface.valueOf(c.color), c.value) << c.format;
        EXPECT_EQ(surface.colorOf(c.value), c.shown) << c.format;
    }
}

TEST(GraphicsPixelSurface, NearestPaletteEntryTakesTheFirstOfEqualDistances) {
    PixelSurface surface(1, 1, pf8bit);
    // The banner palette of five entries.
    surface.setPalette({{42, 101, 181, 0},
                        {128, 128, 128, 0},
                        {160, 160, 164, 0},
                        {192, 192, 192, 0},
                        {255, 255, 255, 0}});
    EXPECT_EQ(surface.palette().size(), 5u);
    EXPECT_EQ(surface.nearestPaletteIndex(RGB(255, 255, 255)), 4);
    // Entry 2 is off by 16, 16 and 12, entry 3 by 16 in each channel, so the lower index is truly
    // nearer here and not just first.
    EXPECT_EQ(surface.nearestPaletteIndex(RGB(176, 176, 176)), 2);
    surface.setPalette({{10, 0, 0, 0}, {0, 10, 0, 0}});
    // Both entries are 10 away from black, so the earlier one wins.
    EXPECT_EQ(surface.nearestPaletteIndex(RGB(0, 0, 0)), 0);
    EXPECT_EQ(surface.colorOf(7), RGB(0, 0, 0)); // beyond the palette
}

TEST(GraphicsPixelSurface, PaletteIsCutToWhatTheFormatCanIndex) {
    PixelSurface surface(1, 1, pf4bit);
    surface.setPalette(std::vector<TPaletteEntry>(40, {1, 2, 3, 0}));
    EXPECT_EQ(surface.palette().size(), 16u);
    EXPECT_EQ(PixelSurface(1, 1, pf8bit).palette().size(), 256u);
    EXPECT_EQ(PixelSurface(1, 1, pf1bit).palette().size(), 2u);
}

// If the source palette fits the target format, palette and indexes are carried over unchanged,
// even from 8 to 4 bits when only three entries are in use. Otherwise the target gets its default
// palette and each pixel the nearest colour.
TEST(GraphicsPixelSurface, ConversionKeepsIndexesThatFitAndMatchesColoursOtherwise) {
    PixelSurface four(3, 1, pf4bit);
    four.setPixel(0, 0, 3);
    four.setPixel(1, 0, 15);
    const PixelSurface eight = four.converted(pf8bit);
    EXPECT_EQ(eight.palette(), four.palette());
    EXPECT_EQ(eight.pixel(0, 0), 3u);
    EXPECT_EQ(eight.pixel(1, 0), 15u);

    PixelSurface small(2, 1, pf8bit);
    small.setPalette({{0, 0, 0, 0}, {9, 9, 9, 0}, {255, 0, 0, 0}});
    small.setPixel(0, 0, 2);
    const PixelSurface narrowed = small.converted(pf4bit);
    EXPECT_EQ(narrowed.palette(), small.palette());
    EXPECT_EQ(narrowed.pixel(0, 0), 2u);

    PixelSurface rgb(2, 1, pf24bit);
    rgb.setPixel(0, 0, rgb.valueOf(RGB(250, 5, 5)));
    rgb.setPixel(1, 0, rgb.valueOf(RGB(51, 102, 153)));
    rgb.setPalette({});
    const PixelSurface indexed = rgb.converted(pf8bit);
    EXPECT_EQ(indexed.palette(), vcl::defaultPalette(pf8bit));
    // RGB(250, 5, 5) is not in the default palette and moves to pure red, while RGB(51, 102, 153)
    // is an exact entry and stays.
    EXPECT_EQ(indexed.colorAt(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(indexed.colorAt(1, 0), RGB(51, 102, 153));

    const PixelSurface back = indexed.converted(pf16bit);
    EXPECT_EQ(back.pixel(0, 0), 0xF800u);
}

TEST(GraphicsPixelSurface, WrapsMemoryLaidOutBottomUp) {
    // A 3 x 2 16-bit picture stored bottom-up: 8-byte rows, the top row last in memory.
    std::vector<uint8_t> bits(16, 0);
    // The pointer names the top row and the negative stride leads down to lower addresses, so row
    // 1 is at the start of the buffer. The view uses the caller's memory, which has to outlive it.
    PixelSurface view = PixelSurface::wrap(bits.data() + 8, 3, 2, pf15bit, -8);
    EXPECT_FALSE(view.ownsPixels());
    EXPECT_EQ(view.scanLine(0), bits.data() + 8);
    EXPECT_EQ(view.scanLine(1), bits.data());
    view.setPixel(2, 0, 0x7FFF);
    // Pixel (2, 0) lies at 8 + 2 * 2 = 12, low byte first.
    EXPECT_EQ(bits[12], 0xFF);
    EXPECT_EQ(bits[13], 0x7F);

    // Copying a view makes a surface with pixels of its own, so the write below does not reach the
    // buffer.
    PixelSurface copy = view;
    EXPECT_TRUE(copy.ownsPixels());
    EXPECT_TRUE(copy.samePixels(view));
    copy.setPixel(0, 0, 1);
    EXPECT_EQ(bits[8], 0);
}

TEST(GraphicsColors, SystemColoursComeFromOneFixedPalette) {
    EXPECT_EQ(ColorToRGB(clBtnFace), RGB(212, 208, 200));
    EXPECT_EQ(ColorToRGB(clBtnShadow), RGB(128, 128, 128));
    EXPECT_EQ(ColorToRGB(clBtnHighlight), RGB(255, 255, 255));
    EXPECT_EQ(ColorToRGB(clWindow), RGB(255, 255, 255));
    EXPECT_EQ(ColorToRGB(clWindowText), RGB(0, 0, 0));
    EXPECT_EQ(ColorToRGB(clHighlight), RGB(10, 36, 106));
    EXPECT_EQ(ColorToRGB(clHighlightText), RGB(255, 255, 255));
    EXPECT_EQ(ColorToRGB(clAppWorkSpace), RGB(128, 128, 128));
    // A system colour has the top bit set and the GetSysColor index in its low bits, here 5, so it
    // must pass through ColorToRGB before its channels mean anything.
    EXPECT_EQ(clWindow, TColor(0x80000005u));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), ColorToRGB(clHighlight));
    // An index outside the table gives black instead of failing.
    EXPECT_EQ(GetSysColor(99), 0u);
}

TEST(GraphicsColors, RgbColoursArePackedAsBlueGreenRed) {
    EXPECT_EQ(RGB(0x11, 0x22, 0x33), 0x332211u);
    EXPECT_EQ(ColorToRGB(clRed), 0x0000FFu);
    // A colour without the system bit passes through unchanged.
    EXPECT_EQ(ColorToRGB(0x00C0FFEE), 0xC0FFEEu);
    EXPECT_EQ(GetRValue(0x332211), 0x11);
    EXPECT_EQ(GetBValue(0x332211), 0x33);
}

} // namespace
