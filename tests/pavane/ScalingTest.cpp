/*
 * Checks the arithmetic that places pictures and movies on the screen, with plain numbers and no
 * player. FullscreenRect chooses the picture's box for a screen size and two options;
 * MoviePosition then maps a rectangle from the 320 by 240 game space into such a box. Halves round
 * to the even neighbour in both, which RoundHalfEven is tested for on its own.
 */
#include "pavane/Scaling.h"

#include <gtest/gtest.h>

namespace pavane {
namespace {

std::string text(const vornrt::Rect& R) {
    return std::to_string(R.Left) + "," + std::to_string(R.Top) + "-" + std::to_string(R.Right) +
           "," + std::to_string(R.Bottom);
}

// On 1920x1080 the even-pixel picture is 1280x960, so its corner is at (1920 - 1280) / 2 = 320 and
// (1080 - 960) / 2 = 60. With uneven pixels the height is filled: 1080 x 4 / 3 = 1440 wide,
// starting at 240.
TEST(ScalingTest, TheFullScreenPictureByScreenSizeAndOptions) {
    const struct {
        int width;
        int height;
        bool uneven;
        bool ignoreAspect;
        const char* rect;
    } cases[] = {
        // Whole multiples, centred.
        {1920, 1080, false, false, "320,60-1600,1020"},
        {2560, 1080, false, false, "640,60-1920,1020"},
        {640, 480, false, false, "0,0-640,480"},
        {800, 600, false, false, "80,60-720,540"},
        {1280, 1024, false, false, "0,32-1280,992"},
        // The ignore-aspect option alone changes nothing.
        {1920, 1080, false, true, "320,60-1600,1020"},
        // Uneven pixels: the largest 4:3 box, pillars or bands.
        {1920, 1080, true, false, "240,0-1680,1080"},
        {1280, 1024, true, false, "0,32-1280,992"},
        {1024, 768, true, false, "0,0-1024,768"},
        {1366, 768, true, false, "171,0-1195,768"},
        // (1367 - 1024) / 2 = 171.5 rounds to the even 172.
        {1367, 768, true, false, "172,0-1195,768"},
        // With the ignore-aspect option the whole screen.
        {1920, 1080, true, true, "0,0-1920,1080"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(FullscreenRect(c.width, c.height, c.uneven, c.ignoreAspect)), c.rect)
            << c.width << "x" << c.height << " uneven " << c.uneven << " ignore " << c.ignoreAspect;
    }
}

// The inputs are given by their edges, the answer as left, top, width and height. In the third row
// the scale is 1280 / 320 = 4, so left is 320 + 40 x 4 = 480 and width (280 - 40) x 4 = 960.
TEST(ScalingTest, MoviesAreMappedFromGameSpaceIntoTheDestination) {
    const struct {
        vornrt::Rect destination;
        vornrt::Rect movie;
        MoviePlacement place;
    } cases[] = {
        {{0, 0, 320, 240}, {0, 0, 320, 240}, {0, 0, 320, 240}},
        {{320, 60, 1600, 1020}, {0, 0, 320, 240}, {320, 60, 1280, 960}},
        {{320, 60, 1600, 1020}, {40, 30, 280, 210}, {480, 180, 960, 720}},
        // 1.5 times: 33 x 1.5 = 49.5 rounds to 50 (even), 11 x 1.5 = 16.5 to 16.
        {{0, 0, 480, 360}, {11, 33, 44, 66}, {16, 50, 50, 50}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MoviePosition(c.destination, c.movie), c.place) << text(c.movie);
    }
}

TEST(ScalingTest, RoundingTakesHalvesToTheEvenNeighbour) {
    EXPECT_EQ(RoundHalfEven(0.5), 0);
    EXPECT_EQ(RoundHalfEven(1.5), 2);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.6), 3);
    // A value too large for 32 bits stops at the largest integer.
    EXPECT_EQ(RoundHalfEven(1e12), INT32_MAX);
}

} // namespace
} // namespace pavane
