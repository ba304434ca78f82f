/*
 * Follows a frame on its way to the window. stretchPixels is tried on bare surfaces first; then
 * SoftwareDC and AcceleratedDC draw the same small frame through their common FrameDC interface
 * and are held against each other. The last tests cover where a full-screen picture is placed and
 * the CodeArea bytes that switch frame drawing and placement to the software path.
 */
#include "outside/vorn_rt/CodeArea.h"
#include "outside/vorn_rt/DeviceContexts.h"
#include "outside/vorn_rt/FramePresenter.h"
#include "outside/vorn_rt/FrameScaler.h"

#include <gtest/gtest.h>

namespace vornrt {
namespace {

using vcl::PixelSurface;
using vcl::raster::Box;

constexpr uint32_t black = 0x000000;
constexpr uint32_t white = 0xFFFFFF;

/** A 2 x 1 picture: black, then white. */
PixelSurface blackThenWhite() {
    PixelSurface picture(2, 1, pf32bit);
    picture.setPixel(0, 0, black);
    picture.setPixel(1, 0, white);
    return picture;
}

std::vector<uint32_t> row(const PixelSurface& Surface, int Y) {
    std::vector<uint32_t> values;
    for (int x = 0; x < Surface.width(); ++x) {
        // Drops the top byte, so that the comparisons see the 24 colour bits and not whatever the
        // fourth byte holds.
        values.push_back(Surface.pixel(x, Y) & 0xFFFFFF);
    }
    return values;
}

TEST(FrameScalerTest, NearestTakesTheSourcePixelOfEachDestinationPixel) {
    PixelSurface target(6, 1, pf32bit);
    // The boxes are destination, clip and source, each as left, top, right, bottom. Destination
    // pixel 2 has its centre at 2.5 / 3 = 0.83 and takes source pixel 0; pixel 3 at 1.17 takes
    // source pixel 1.
    stretchPixels(target, {0, 0, 6, 1}, {0, 0, 6, 1}, blackThenWhite(), {0, 0, 2, 1}, false);
    EXPECT_EQ(row(target, 0), (std::vector<uint32_t>{black, black, black, white, white, white}));
}

TEST(FrameScalerTest, BilinearMixesTheNeighboursAroundEachPixelCentre) {
    PixelSurface target(4, 1, pf32bit);
    stretchPixels(target, {0, 0, 4, 1}, {0, 0, 4, 1}, blackThenWhite(), {0, 0, 2, 1}, true);
    // Centres at -0.25, 0.25, 0.75, 1.25 source pixels: the edges repeat, between them a
    // quarter and three quarters of white.
    EXPECT_EQ(row(target, 0), (std::vector<uint32_t>{black, 0x404040, 0xBFBFBF, white}));
}

TEST(FrameScalerTest, DrawsOnlyInsideTheClipAndTheSurface) {
    PixelSurface target(6, 1, pf32bit);
    target.fill(0x123456);
    // Ten destination pixels share two source pixels, so black covers -2 to 2 and white 3 to 7.
    // The clip leaves pixels 1 and 2, both black: it cuts the stretched picture and does not
    // rescale it, or pixel 2 would be white.
    stretchPixels(target, {-2, 0, 8, 1}, {1, 0, 3, 1}, blackThenWhite(), {0, 0, 2, 1}, false);
    EXPECT_EQ(row(target, 0),
              (std::vector<uint32_t>{0x123456, black, black, 0x123456, 0x123456, 0x123456}));
    // A source box reaching outside the source draws nothing.
    stretchPixels(target, {0, 0, 6, 1}, {0, 0, 6, 1}, blackThenWhite(), {1, 0, 3, 1}, false);
    EXPECT_EQ(target.pixel(5, 0) & 0xFFFFFF, 0x123456u);
}

TEST(FrameScalerTest, SixteenBitFramesBecomeTrueColour) {
    PixelSurface frame(1, 1, pf16bit);
    frame.setPixel(0, 0, 0xF800); // red in 5-6-5
    const PixelSurface converted = toTrueColor(frame);
    EXPECT_EQ(converted.format(), pf32bit);
    // The five red bits are widened to the full 255, not merely shifted up to 0xF8.
    EXPECT_EQ(converted.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
}

/** A frame of vertical stripes of four colours, 2 pixels each, and a window to show it. */
class DeviceContextTest : public testing::Test {
protected:
    DeviceContextTest() : frame_(8, 2, pf32bit), window_(16, 4, pf32bit) {
        const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 8; ++x) {
                frame_.setPixel(x, y, colours[x / 2]);
            }
        }
    }

    // Clears the window before drawing, so that a path which drew nothing cannot pass with the
    // picture the other path left there. The result is returned by value because a test holds two
    // of them at once.
    PixelSurface show(FrameDC& Target) {
        window_.fill(0);
        SoftwareDC source(&frameDevice_);
        EXPECT_TRUE(Target.stretchFrom(source, {0, 0, 16, 4}, {0, 0, 8, 2}));
        return window_;
    }

    PixelSurface frame_;
    PixelSurface window_;
    // Members are initialised in the order they are declared, so both surfaces must stay above the
    // devices that take their addresses.
    vcl::TSurfaceDC frameDevice_{&frame_};
    vcl::TSurfaceDC windowDevice_{&window_};
    RendererCache cache_;
};

TEST_F(DeviceContextTest, BothPathsDoubleAFrameAlikeWithoutSmoothing) {
    SoftwareDC software(&windowDevice_);
    AcceleratedDC accelerated(&windowDevice_, cache_);
    const PixelSurface bySoftware = show(software);
    const PixelSurface byRenderer = show(accelerated);
    EXPECT_TRUE(bySoftware.samePixels(byRenderer));
    EXPECT_EQ(row(bySoftware, 3),
              (std::vector<uint32_t>{0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00,
                                     0x00FF00, 0x00FF00, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF,
                                     0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}));
}

TEST_F(DeviceContextTest, BothPathsSmoothBilinearlyInHalftone) {
    SoftwareDC software(&windowDevice_);
    AcceleratedDC accelerated(&windowDevice_, cache_);
    software.StretchMode = StretchHalftone;
    accelerated.StretchMode = StretchHalftone;
    // The casts give both pointers one type, which the braced list needs.
    for (FrameDC* target :
         {static_cast<FrameDC*>(&software), static_cast<FrameDC*>(&accelerated)}) {
        const std::vector<uint32_t> shown = row(show(*target), 1);
        EXPECT_EQ(shown.front(), 0xFF0000u);
        EXPECT_EQ(shown.back(), 0xFFFFFFu);
        // Between red and green the two mix (both channels partly lit, neither whole).
        const uint32_t between = shown[4];
        // Window pixel 4 has its centre at 4.5 / 2 - 0.5 = 1.75 source pixels, between the last
        // red column and the first green one. That makes about 0x40 red and 0xBF green; the wide
        // limits leave room for the renderer's own rounding.
        const uint32_t red = between >> 16 & 0xFF;
        const uint32_t green = between >> 8 & 0xFF;
        EXPECT_GT(red, 0x20u) << std::hex << between;
        EXPECT_LT(red, 0xE0u) << std::hex << between;
        EXPECT_GT(green, 0x20u) << std::hex << between;
        EXPECT_LT(green, 0xE0u) << std::hex << between;
    }
}

TEST_F(DeviceContextTest, AStretchOutsideTheSourceDrawsNothing) {
    SoftwareDC target(&windowDevice_);
    SoftwareDC source(&frameDevice_);
    // The source box ends at 12 in a frame 8 pixels wide. The next call has a destination of no
    // width. Both are reported by returning false.
    EXPECT_FALSE(target.stretchFrom(source, {0, 0, 16, 4}, {4, 0, 12, 2}));
    EXPECT_FALSE(target.stretchFrom(source, {0, 0, 0, 4}, {0, 0, 8, 2}));
}

TEST(FramePlacementTest, FullScreenWithoutTheExtensionUsesTheLargestWholeMultiple) {
    const struct {
        int width, height;
        Box expected;
    } cases[] = {
        {1920, 1080, {320, 60, 1600, 1020}},
        {800, 600, {80, 60, 720, 540}},
        {640, 480, {0, 0, 640, 480}},
        {300, 200, {-10, -20, 310, 220}},
    };
    // The factor is the smaller of width / 320 and height / 240 in whole numbers: 1920 x 1080
    // gives 6 and 4, so 1280 x 960 with margins of 320 and 60. It never drops below 1 here, so on
    // 300 x 200 the picture overhangs equally on both sides.
    for (const auto& c : cases) {
        EXPECT_EQ(wholeMultipleRect(c.width, c.height), c.expected) << c.width << "x" << c.height;
    }
}

TEST(CodeAreaTest, StartsMarkedOnTheAcceleratedPathsAndTakesBytesOnlyInside) {
    CodeArea code;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(code.bytes()), 16), "Vorn_RT renderer");
    EXPECT_FALSE(code.softwareFramePath());
    EXPECT_FALSE(code.softwarePlacement());
    // write() and read() take absolute addresses, while bytes() is indexed by the offset alone;
    // both reach the same switches. The two switches are independent, as the placement stays
    // accelerated after this write.
    EXPECT_TRUE(code.write(CodeAreaAddress + FramePathOffset, PathSoftware));
    EXPECT_TRUE(code.softwareFramePath());
    EXPECT_FALSE(code.softwarePlacement());
    code.bytes()[FullScreenPlacementOffset] = PathSoftware;
    EXPECT_TRUE(code.softwarePlacement());
    // One byte before the area and one past its end are the nearest addresses outside it.
    EXPECT_FALSE(code.write(CodeAreaAddress - 1, 0));
    EXPECT_FALSE(code.write(CodeAreaAddress + CodeAreaSize, 0));
    EXPECT_EQ(code.read(CodeAreaAddress + CodeAreaSize - 1), 0);
    EXPECT_EQ(code.read(CodeAreaAddress + CodeAreaSize), std::nullopt);
}

} // namespace
} // namespace vornrt
