// The editor's own pictures as the program finds them among its resources: the splash and
// the about icon, the two action image lists cut as the image list cuts its strip, the nine
// cursors in the screen's cursor slots, and the face placeholder.

#include "basekit/editor/EditorPictures.h"

#include "PictureResources_questloom_editor_pictures.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Icon.h"
#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/Screen.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

using namespace editor_pictures;

namespace {

class EditorPictures : public ::testing::Test {
protected:
    void SetUp() override { registerPictureResources_questloom_editor_pictures(); }
};

TEST_F(EditorPictures, SplashAboutIconAndFacePlaceholderHaveTheirSizes) {
    TBitmap splashPicture;
    splashPicture.LoadFromResourceName(splash);
    EXPECT_EQ(splashPicture.Width(), 512);
    EXPECT_EQ(splashPicture.Height(), 256);

    TIcon icon;
    icon.LoadFromResourceName(aboutIcon);
    EXPECT_EQ(icon.Width(), 32);
    EXPECT_EQ(icon.Height(), 32);
    EXPECT_FALSE(icon.isCursor());

    TBitmap face;
    face.LoadFromResourceName(facePlaceholder);
    EXPECT_EQ(face.Width(), 48);
    EXPECT_EQ(face.Height(), 48);
    EXPECT_EQ(face.PixelFormat(), pf8bit);
}

/** The strip cut from the top into pictures, each masked with its bottom-left pixel's
 *  colour, as the editor's image list loads it. */
std::unique_ptr<TImageList> loadStrip(const char* resource) {
    TBitmap strip;
    strip.LoadFromResourceName(resource);
    EXPECT_EQ(strip.Width(), imageSize);
    EXPECT_EQ(strip.Height(), imageSize * actionImageCount);
    auto list = std::make_unique<TImageList>(nullptr);
    list->SetWidth(imageSize);
    list->SetHeight(imageSize);
    for (int index = 0; index < strip.Height() / imageSize; ++index) {
        TBitmap piece;
        piece.SetPixelFormat(strip.PixelFormat());
        piece.SetPalette(strip.Palette());
        piece.SetWidth(imageSize);
        piece.SetHeight(imageSize);
        const int bytes = imageSize * vcl::bitsPerPixel(strip.PixelFormat()) / 8;
        for (int row = 0; row < imageSize; ++row) {
            std::memcpy(piece.ScanLine(row), strip.ScanLine(index * imageSize + row),
                        size_t(bytes));
        }
        list->AddMasked(&piece, clDefault);
    }
    return list;
}

int opaquePixels(const TImageList& list, int index) {
    int opaque = 0;
    const vcl::PixelSurface& mask = list.imageMask(index);
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            opaque += mask.pixel(x, y) == 0 ? 1 : 0;
        }
    }
    return opaque;
}

TEST_F(EditorPictures, ActionImageListsHoldAPictureForEveryIndex) {
    const auto enabled = loadStrip(actionImages);
    const auto disabled = loadStrip(disabledActionImages);
    ASSERT_EQ(enabled->Count(), actionImageCount);
    ASSERT_EQ(disabled->Count(), actionImageCount);
    for (int index = 0; index < actionImageCount; ++index) {
        SCOPED_TRACE(index);
        // A picture with a transparent surround: neither blank nor a filled square.
        const int opaque = opaquePixels(*enabled, index);
        EXPECT_GT(opaque, 20);
        EXPECT_LT(opaque, imageSize * imageSize);
        EXPECT_GT(opaquePixels(*disabled, index), 20);
        // Disabled pictures show no colour: greys (the palette's are faintly cool).
        const vcl::PixelSurface& pixels = disabled->imagePixels(index);
        const vcl::PixelSurface& mask = disabled->imageMask(index);
        for (int y = 0; y < imageSize; ++y) {
            for (int x = 0; x < imageSize; ++x) {
                if (mask.pixel(x, y) != 0) {
                    continue;
                }
                const uint32_t c = pixels.pixel(x, y);
                const int channels[3] = {int(c & 0xFF), int((c >> 8) & 0xFF),
                                         int((c >> 16) & 0xFF)};
                const auto [low, high] = std::minmax({channels[0], channels[1], channels[2]});
                EXPECT_LE(high - low, 16) << x << "," << y;
            }
        }
    }
}

TEST_F(EditorPictures, CursorsFillTheScreensSlotsWithHotSpotsOnTheirDrawing) {
    for (int number = cursorSelect; number <= cursorEllipse; ++number) {
        SCOPED_TRACE(number);
        const String name = "CURSOR" + std::to_string(number);
        TIcon cursor;
        cursor.LoadFromResourceName(name);
        EXPECT_TRUE(cursor.isCursor());
        EXPECT_EQ(cursor.Width(), 32);
        EXPECT_EQ(cursor.Height(), 32);
        // The point that acts lies on the picture or right beside it.
        const TPoint hot = cursor.HotSpot();
        bool nearDrawing = false;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = hot.X + dx;
                const int y = hot.Y + dy;
                if (cursor.mask().contains(x, y) && cursor.mask().pixel(x, y) == 0) {
                    nearDrawing = true;
                }
            }
        }
        EXPECT_TRUE(nearDrawing) << hot.X << "," << hot.Y;
        Screen->SetCursors(number, LoadCursor(name));
        EXPECT_NE(Screen->Cursors(number), nullptr);
    }
    for (int number = cursorSelect; number <= cursorEllipse; ++number) {
        Screen->SetCursors(number, nullptr);
    }
}

} // namespace
