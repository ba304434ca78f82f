/*
 * Checks reading, writing and drawing of icons and cursors, both through TIcon and directly
 * through the codec beneath it. A small icon built in memory is written to bytes, loaded, compared
 * pixel by pixel and saved again, and damaged copies of the same bytes must give particular
 * errors. Pictures turned into icons and files exchanged with ImageMagick's convert cover input
 * from elsewhere. Throughout, a mask value of 1 means transparent and 0 opaque.
 */
#include "GraphicsTestPictures.h"
#include "tests/vcl/core/TempFolder.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Icon.h"
#include "vcl/graphics/IconCodec.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A 5 x 4 icon: a red frame around transparent pixels, one blue pixel inside.
vcl::ico::IconImage sampleIcon(bool cursor) {
    vcl::ico::IconImage icon{
        vcl::PixelSurface(5, 4, pf32bit), vcl::PixelSurface(5, 4, pf1bit), {2, 3}, cursor};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            const bool frame = x == 0 || y == 0 || x == 4 || y == 3;
            // setPixel takes the stored value with red in the high byte, while colorAt gives a
            // TColor-style value with red in the low byte. That is why rows() compares with
            // RGB(255, 0, 0) and not with 0xFF0000.
            icon.image.setPixel(x, y, frame ? 0xFF0000 : 0);
            icon.mask.setPixel(x, y, frame ? 0 : 1);
        }
    }
    icon.image.setPixel(2, 1, 0x0000FF);
    // The colour alone would stay hidden, because the loop marked this inner pixel as transparent.
    icon.mask.setPixel(2, 1, 0);
    return icon;
}

// The mask decides first, so the colour under a transparent pixel never matters. An opaque pixel
// that is not red counts as 'B', which suffices for the two colours of sampleIcon.
std::string rows(const vcl::PixelSurface& image, const vcl::PixelSurface& mask) {
    std::string text;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (mask.pixel(x, y) != 0) {
                text += '.';
            } else {
                text += image.colorAt(x, y) == RGB(255, 0, 0) ? 'R' : 'B';
            }
        }
        text += '/';
    }
    return text;
}

TEST(GraphicsIcon, IconAndCursorFilesRoundTrip) {
    for (const bool cursor : {false, true}) {
        const auto written = vcl::ico::writeIco(sampleIcon(cursor));
        TMemoryStream stream;
        stream.WriteBuffer(written.data(), Int64(written.size()));
        // Writing leaves the position at the end, and loading starts from the current position.
        stream.SetPosition(0);
        TIcon icon;
        icon.LoadFromStream(&stream);
        EXPECT_EQ(icon.Width(), 5);
        EXPECT_EQ(icon.Height(), 4);
        EXPECT_EQ(icon.isCursor(), cursor);
        // Both samples carry the hot spot (2, 3), but only the cursor brings it back; an icon
        // reads as (0, 0).
        EXPECT_EQ(icon.HotSpot(), cursor ? Point(2, 3) : Point(0, 0));
        EXPECT_EQ(rows(icon.image(), icon.mask()), "RRRRR/R.B.R/R...R/RRRRR/");

        TMemoryStream saved;
        icon.SaveToStream(&saved);
        // Saving an unchanged icon must give back the same bytes, not merely an equivalent file.
        EXPECT_EQ(saved.Size(), Int64(written.size()));
        EXPECT_EQ(std::memcmp(saved.Memory(), written.data(), written.size()), 0);
    }
}

TEST(GraphicsIcon, PicturesBecomeIconsWithTheBottomLeftColourTransparent) {
    TIcon icon;
    useTestPictures();
    icon.LoadFromResourceName("CROSS24");
    EXPECT_FALSE(icon.isCursor());
    TBitmap target;
    target.SetWidth(4);
    target.SetHeight(4);
    target.Canvas()->Brush()->SetColor(clBlue);
    target.Canvas()->FillRect(Rect(0, 0, 4, 4));
    target.Canvas()->Draw(0, 0, &icon);
    EXPECT_EQ(target.Canvas()->Pixels(1, 0), clRed);
    // The corner was green in the picture and now lets the blue fill through, so the green has
    // gone into the mask.
    EXPECT_EQ(target.Canvas()->Pixels(0, 0), clBlue);
    EXPECT_EQ(target.Canvas()->Pixels(3, 2), clRed);
    EXPECT_THROW(icon.SetWidth(8), EInvalidGraphicOperation);

    TIcon broken;
    TMemoryStream junk;
    junk.writeBytes("not an icon at all");
    junk.SetPosition(0);
    try {
        broken.LoadFromStream(&junk);
        // FAIL() returns from the test without throwing, so the handler below sees only what
        // loading throws.
        FAIL();
    } catch (const EInvalidGraphic& error) {
        EXPECT_EQ(error.Message(), "Icon image is not valid");
    }
}

TEST(GraphicsIcon, DamagedIconFilesAreRefused) {
    const auto good = vcl::ico::writeIco(sampleIcon(false));
    // Cuts the file at every length from 0 to one byte short. The result is not compared; the
    // reader just has to return for each of them.
    for (size_t length = 0; length < good.size(); ++length) {
        vcl::ico::readIco(std::span(good.data(), length));
    }
    auto wrongType = good;
    // Bytes 2 and 3 hold the type, 1 for an icon and 2 for a cursor, so 3 is neither.
    wrongType[2] = 3;
    EXPECT_EQ(vcl::ico::readIco(wrongType).error, vcl::ico::IcoError::NotAnIcon);
    auto beyond = good;
    beyond[18] = 0xFF; // image offset far past the end
    EXPECT_EQ(vcl::ico::readIco(beyond).error, vcl::ico::IcoError::Truncated);
    auto png = good;
    // The image data starts at byte 22, after a 6-byte header and one 16-byte directory entry. A
    // PNG signature there is a valid form of icon that this reader reports as unsupported, not as
    // damaged.
    png[22] = 0x89;
    png[23] = 'P';
    png[24] = 'N';
    png[25] = 'G';
    EXPECT_EQ(vcl::ico::readIco(png).error, vcl::ico::IcoError::Unsupported);
}

TEST(GraphicsIcon, ReadsIconsImageMagickWritesAndTheOtherWayRound) {
    TempFolder folder;
    const std::string dir = folder.path();
    // A 6 x 6 picture: an opaque green square with a transparent border of one pixel.
    const std::string make =
        "convert -size 6x6 xc:none -fill '#00FF00' -draw 'rectangle 1,1 4,4' " + dir +
        "made.ico 2>&1";
    // Needs ImageMagick's convert on the path; without it the test stops here.
    ASSERT_EQ(std::system(make.c_str()), 0);
    TIcon icon;
    icon.LoadFromFile(dir + "made.ico");
    ASSERT_EQ(icon.Width(), 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            // convert draws both corners of the rectangle inclusively, so the square spans 1 to 4
            // each way.
            const bool inside = x >= 1 && x <= 4 && y >= 1 && y <= 4;
            EXPECT_EQ(icon.mask().pixel(x, y), inside ? 0u : 1u) << x << "," << y;
            if (inside) {
                EXPECT_EQ(icon.image().colorAt(x, y), RGB(0, 255, 0));
            }
        }
    }

    icon.SaveToFile(dir + "ours.ico");
    const std::string check =
        "convert " + dir + "ours.ico -alpha extract -depth 8 gray:" + dir + "alpha.raw 2>&1";
    ASSERT_EQ(std::system(check.c_str()), 0);
    const std::string alpha = TempFolder::read(dir + "alpha.raw");
    // One byte per pixel makes 6 * 6 = 36, and the size must be right before the bytes are
    // indexed.
    ASSERT_EQ(alpha.size(), 36u);
    EXPECT_EQ(uint8_t(alpha[0]), 0);
    // Index 7 is 1 * 6 + 1, the pixel (1, 1), the first one inside the square. Without the cast,
    // 255 would read as -1 where char is signed.
    EXPECT_EQ(uint8_t(alpha[7]), 255);
}

} // namespace
