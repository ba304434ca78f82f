#include "vcl/graphics/Colors.h"
#include "vcl/graphics/PixelSurface.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using vcl::PixelSurface;

TEST(GraphicsPixelSurface, RowsAreWholeWordsApartAndStartAtTheTop) {
    struct Case {
        int width;
        vcl::TPixelFormat format;
        int stride;
    };
    const std::vector<Case> cases = {
        {1, vcl::pf1bit, 4},  {32, vcl::pf1bit, 4},  {33, vcl::pf1bit, 8},  {7, vcl::pf4bit, 4},
        {9, vcl::pf4bit, 8},  {5, vcl::pf8bit, 8},   {3, vcl::pf15bit, 8},  {2, vcl::pf16bit, 4},
        {1, vcl::pf24bit, 4}, {5, vcl::pf24bit, 16}, {3, vcl::pf32bit, 12}, {3, vcl::pfDevice, 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vcl::rowStrideFor(c.width, c.format), c.stride) << c.width << " " << c.format;
        if (c.format == vcl::pfDevice) {
            continue;
        }
        PixelSurface surface(c.width, 3, c.format);
        EXPECT_EQ(surface.scanLine(1) - surface.scanLine(0), c.stride);
    }
}

TEST(GraphicsPixelSurface, PixelsArePackedAsTheFilesStoreThem) {
    PixelSurface mono(10, 1, vcl::pf1bit);
    mono.setPixel(0, 0, 1);
    mono.setPixel(9, 0, 1);
    EXPECT_EQ(mono.scanLine(0)[0], 0x80);
    EXPECT_EQ(mono.scanLine(0)[1], 0x40);

    PixelSurface nibbles(3, 1, vcl::pf4bit);
    nibbles.setPixel(0, 0, 0xA);
    nibbles.setPixel(1, 0, 0x5);
    nibbles.setPixel(2, 0, 0xF);
    EXPECT_EQ(nibbles.scanLine(0)[0], 0xA5);
    EXPECT_EQ(nibbles.scanLine(0)[1], 0xF0);

    PixelSurface high(1, 1, vcl::pf15bit);
    high.setPixel(0, 0, high.valueOf(vcl::RGB(255, 255, 255)));
    EXPECT_EQ(high.scanLine(0)[0] | high.scanLine(0)[1] << 8, 32767);

    PixelSurface rgb(1, 1, vcl::pf24bit);
    rgb.setPixel(0, 0, rgb.valueOf(vcl::RGB(1, 2, 3)));
    EXPECT_EQ(rgb.scanLine(0)[0], 3); // blue first
    EXPECT_EQ(rgb.scanLine(0)[2], 1);

    PixelSurface quad(1, 1, vcl::pf32bit);
    quad.scanLine(0)[3] = 0xFF;
    quad.setPixel(0, 0, quad.valueOf(vcl::RGB(10, 20, 30)));
    EXPECT_EQ(quad.scanLine(0)[3], 0xFF); // the unused byte is kept
    EXPECT_EQ(quad.colorAt(0, 0), vcl::RGB(10, 20, 30));
}

TEST(GraphicsPixelSurface, ColoursRoundTripThroughEveryFormat) {
    struct Case {
        vcl::TPixelFormat format;
        vcl::TColorRef color;
        uint32_t value;
        vcl::TColorRef shown;
    };
    const std::vector<Case> cases = {
        {vcl::pf15bit, vcl::RGB(255, 255, 255), 0x7FFF, vcl::RGB(255, 255, 255)},
        {vcl::pf15bit, vcl::RGB(255, 0, 8), 0x7C01, vcl::RGB(255, 0, 8)},
        {vcl::pf16bit, vcl::RGB(0, 255, 0), 0x07E0, vcl::RGB(0, 255, 0)},
        {vcl::pf16bit, vcl::RGB(132, 130, 7), 0x8400, vcl::RGB(132, 130, 0)},
        {vcl::pf24bit, vcl::RGB(1, 2, 3), 0x010203, vcl::RGB(1, 2, 3)},
        {vcl::pf32bit, vcl::RGB(200, 100, 0), 0xC86400, vcl::RGB(200, 100, 0)},
        {vcl::pf8bit, vcl::RGB(255, 0, 0), 9, vcl::RGB(255, 0, 0)},
        {vcl::pf4bit, vcl::RGB(120, 130, 140), 8, vcl::RGB(128, 128, 128)},
        {vcl::pf1bit, vcl::RGB(200, 200, 200), 1, vcl::RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        PixelSurface surface(1, 1, c.format);
        EXPECT_EQ(surface.valueOf(c.color), c.value) << c.format;
        EXPECT_EQ(surface.colorOf(c.value), c.shown) << c.format;
    }
}

TEST(GraphicsPixelSurface, NearestPaletteEntryTakesTheFirstOfEqualDistances) {
    PixelSurface surface(1, 1, vcl::pf8bit);
    // The banner palette of five entries.
    surface.setPalette({{42, 101, 181, 0},
                        {128, 128, 128, 0},
                        {160, 160, 164, 0},
                        {192, 192, 192, 0},
                        {255, 255, 255, 0}});
    EXPECT_EQ(surface.palette().size(), 5u);
    EXPECT_EQ(surface.nearestPaletteIndex(vcl::RGB(255, 255, 255)), 4);
    EXPECT_EQ(surface.nearestPaletteIndex(vcl::RGB(176, 176, 176)), 2);
    surface.setPalette({{10, 0, 0, 0}, {0, 10, 0, 0}});
    EXPECT_EQ(surface.nearestPaletteIndex(vcl::RGB(0, 0, 0)), 0);
    EXPECT_EQ(surface.colorOf(7), vcl::RGB(0, 0, 0)); // beyond the palette
}

TEST(GraphicsPixelSurface, PaletteIsCutToWhatTheFormatCanIndex) {
    PixelSurface surface(1, 1, vcl::pf4bit);
    surface.setPalette(std::vector<vcl::TPaletteEntry>(40, {1, 2, 3, 0}));
    EXPECT_EQ(surface.palette().size(), 16u);
    EXPECT_EQ(PixelSurface(1, 1, vcl::pf8bit).palette().size(), 256u);
    EXPECT_EQ(PixelSurface(1, 1, vcl::pf1bit).palette().size(), 2u);
}

TEST(GraphicsPixelSurface, ConversionKeepsIndexesThatFitAndMatchesColoursOtherwise) {
    PixelSurface four(3, 1, vcl::pf4bit);
    four.setPixel(0, 0, 3);
    four.setPixel(1, 0, 15);
    const PixelSurface eight = four.converted(vcl::pf8bit);
    EXPECT_EQ(eight.palette(), four.palette());
    EXPECT_EQ(eight.pixel(0, 0), 3u);
    EXPECT_EQ(eight.pixel(1, 0), 15u);

    PixelSurface small(2, 1, vcl::pf8bit);
    small.setPalette({{0, 0, 0, 0}, {9, 9, 9, 0}, {255, 0, 0, 0}});
    small.setPixel(0, 0, 2);
    const PixelSurface narrowed = small.converted(vcl::pf4bit);
    EXPECT_EQ(narrowed.palette(), small.palette());
    EXPECT_EQ(narrowed.pixel(0, 0), 2u);

    PixelSurface rgb(2, 1, vcl::pf24bit);
    rgb.setPixel(0, 0, rgb.valueOf(vcl::RGB(250, 5, 5)));
    rgb.setPixel(1, 0, rgb.valueOf(vcl::RGB(51, 102, 153)));
    rgb.setPalette({});
    const PixelSurface indexed = rgb.converted(vcl::pf8bit);
    EXPECT_EQ(indexed.palette(), vcl::defaultPalette(vcl::pf8bit));
    EXPECT_EQ(indexed.colorAt(0, 0), vcl::RGB(255, 0, 0));
    EXPECT_EQ(indexed.colorAt(1, 0), vcl::RGB(51, 102, 153));

    const PixelSurface back = indexed.converted(vcl::pf16bit);
    EXPECT_EQ(back.pixel(0, 0), 0xF800u);
}

TEST(GraphicsPixelSurface, WrapsMemoryLaidOutBottomUp) {
    // A 3 x 2 16-bit picture stored bottom-up: 8-byte rows, the top row last in memory.
    std::vector<uint8_t> bits(16, 0);
    PixelSurface view = PixelSurface::wrap(bits.data() + 8, 3, 2, vcl::pf15bit, -8);
    EXPECT_FALSE(view.ownsPixels());
    EXPECT_EQ(view.scanLine(0), bits.data() + 8);
    EXPECT_EQ(view.scanLine(1), bits.data());
    view.setPixel(2, 0, 0x7FFF);
    EXPECT_EQ(bits[12], 0xFF);
    EXPECT_EQ(bits[13], 0x7F);

    PixelSurface copy = view;
    EXPECT_TRUE(copy.ownsPixels());
    EXPECT_TRUE(copy.samePixels(view));
    copy.setPixel(0, 0, 1);
    EXPECT_EQ(bits[8], 0);
}

TEST(GraphicsColors, SystemColoursComeFromOneFixedPalette) {
    EXPECT_EQ(vcl::ColorToRGB(vcl::clBtnFace), vcl::RGB(212, 208, 200));
    EXPECT_EQ(vcl::ColorToRGB(vcl::clBtnShadow), vcl::RGB(128, 128, 128));
    EXPECT_EQ(vcl::ColorToRGB(vcl::clBtnHighlight), vcl::RGB(255, 255, 255));
    EXPECT_EQ(vcl::ColorToRGB(vcl::clWindow), vcl::RGB(255, 255, 255));
    EXPECT_EQ(vcl::ColorToRGB(vcl::clWindowText), vcl::RGB(0, 0, 0));
    EXPECT_EQ(vcl::ColorToRGB(vcl::clHighlight), vcl::RGB(10, 36, 106));
    EXPECT_EQ(vcl::ColorToRGB(vcl::clHighlightText), vcl::RGB(255, 255, 255));
    EXPECT_EQ(vcl::ColorToRGB(vcl::clAppWorkSpace), vcl::RGB(128, 128, 128));
    EXPECT_EQ(vcl::clWindow, vcl::TColor(0x80000005u));
    EXPECT_EQ(vcl::GetSysColor(vcl::COLOR_HIGHLIGHT), vcl::ColorToRGB(vcl::clHighlight));
    EXPECT_EQ(vcl::GetSysColor(99), 0u);
}

TEST(GraphicsColors, RgbColoursArePackedAsBlueGreenRed) {
    EXPECT_EQ(vcl::RGB(0x11, 0x22, 0x33), 0x332211u);
    EXPECT_EQ(vcl::ColorToRGB(vcl::clRed), 0x0000FFu);
    EXPECT_EQ(vcl::ColorToRGB(0x00C0FFEE), 0xC0FFEEu);
    EXPECT_EQ(vcl::GetRValue(0x332211), 0x11);
    EXPECT_EQ(vcl::GetBValue(0x332211), 0x33);
}

} // namespace
