/*
 * Tests TPicture as a holder of any graphic class, chosen by file extension from a registry shared
 * by the whole program. A bitmap class that puts a tag before the BMP bytes serves as an extra
 * format; it is registered, used and removed again. The remaining tests check that a failed load
 * leaves the held graphic alone, that graphics are copied on the way in, and that changes to the
 * held copy reach OnChange.
 */
#include "tests/vcl/core/TempFolder.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Icon.h"
#include "vcl/graphics/Picture.h"

#include <gtest/gtest.h>

namespace {

// A picture format of the tests: the BMP bytes behind a four-byte tag.
class TTaggedBitmap : public TBitmap {
    VCL_CLASS(TTaggedBitmap, TBitmap)
public:
    void LoadFromStream(TStream* Stream) override {
        if (Stream->readBytes(4) != "TAG1") {
            throw EInvalidGraphic("not tagged");
        }
        // The four tag bytes are already consumed, so the base class starts reading at the BMP
        // data; SaveToStream has to write them in the same order.
        TBitmap::LoadFromStream(Stream);
    }
    void SaveToStream(TStream* Stream) override {
        Stream->writeBytes("TAG1");
        TBitmap::SaveToStream(Stream);
    }
};

VCL_PUBLISH(TTaggedBitmap, "GraphicsTests") {}

class GraphicsPicture : public testing::Test {
protected:
    // Registration outlives a test, so it is taken back here even if an assertion ended the test
    // early. This also runs when the class is not registered at that moment.
    void TearDown() override { TPicture::UnregisterGraphicClass(TTaggedBitmap::classRecord()); }

    static void makeBitmap(TBitmap* bitmap) {
        bitmap->SetPixelFormat(pf8bit);
        bitmap->SetWidth(3);
        bitmap->SetHeight(2);
        // With 8 bits per pixel, byte 1 of the row is pixel (1, 0); its index shows later that the
        // pixels survived the file.
        bitmap->ScanLine(0)[1] = 9;
    }

    TempFolder folder_;
};

TEST_F(GraphicsPicture, LoadsFilesByTheirRegisteredExtension) {
    TTaggedBitmap tagged;
    makeBitmap(&tagged);
    tagged.SaveToFile(folder_.path() + "a.tag");
    TBitmap plain;
    makeBitmap(&plain);
    plain.SaveToFile(folder_.path() + "b.BMP");

    TPicture picture;
    try {
        picture.LoadFromFile(folder_.path() + "a.tag");
        FAIL();
    } catch (const EInvalidGraphic& error) {
        EXPECT_EQ(error.Message(), "Unknown picture file extension (.tag)");
    }
    TPicture::RegisterFileFormat("TAG", "Tagged bitmaps", TTaggedBitmap::classRecord());
    // Registered as "TAG" and found as "tag": the case of the extension does not matter.
    EXPECT_EQ(TPicture::graphicClassFor("tag"), TTaggedBitmap::classRecord());
    picture.LoadFromFile(folder_.path() + "a.tag");
    ASSERT_NE(dynamic_cast<TTaggedBitmap*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 3);
    // TTaggedBitmap is itself a TBitmap, so Bitmap() hands out the loaded graphic instead of
    // replacing it with an empty one.
    EXPECT_EQ(picture.Bitmap()->ScanLine(0)[1], 9);

    picture.LoadFromFile(folder_.path() + "b.BMP");
    EXPECT_EQ(picture.Graphic()->ClassType(), TBitmap::classRecord());

    TPicture::UnregisterGraphicClass(TTaggedBitmap::classRecord());
    EXPECT_EQ(TPicture::graphicClassFor("tag"), nullptr);
    EXPECT_THROW(picture.LoadFromFile(folder_.path() + "a.tag"), EInvalidGraphic);
    // The refused load left the bitmap from b.BMP in place.
    EXPECT_EQ(picture.Graphic()->ClassType(), TBitmap::classRecord());
}

TEST_F(GraphicsPicture, AFailedLoadKeepsThePicture) {
    TBitmap plain;
    makeBitmap(&plain);
    TPicture picture;
    picture.SetGraphic(&plain);
    // The file has the BMP signature but ends too soon, so the failure comes from reading the
    // data, after the extension has been accepted.
    TempFolder::write(folder_.path() + "broken.bmp", "BM...");
    EXPECT_THROW(picture.LoadFromFile(folder_.path() + "broken.bmp"), EInvalidGraphic);
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_THROW(picture.LoadFromFile(folder_.path() + "none.bmp"), EFOpenError);
    // TPicture is not a graphic class, and registering it is refused at once rather than at the
    // first load.
    EXPECT_THROW(TPicture::RegisterFileFormat("x", "not a graphic", TPicture::classRecord()),
                 EInvalidGraphic);
}

TEST_F(GraphicsPicture, HoldsCopiesAndAnnouncesChanges) {
    TBitmap plain;
    makeBitmap(&plain);
    TPicture picture;
    int changes = 0;
    struct Counter : TObject {
        int* count = nullptr;
        void changed(TObject*) { ++*count; }
    } counter;
    counter.count = &changes;
    picture.OnChange = MethodOf<&Counter::changed>(&counter);

    picture.SetGraphic(&plain);
    EXPECT_NE(picture.Graphic(), &plain);
    EXPECT_EQ(changes, 1);
    // Drawing on the held bitmap travels up to the picture's OnChange, and the original bitmap
    // keeps its pixel because the picture has its own copy.
    picture.Bitmap()->Canvas()->SetPixels(0, 0, clWhite);
    EXPECT_EQ(changes, 2);
    EXPECT_NE(plain.Canvas()->Pixels(0, 0), clWhite);

    TPicture other;
    other.Assign(&picture);
    EXPECT_EQ(other.Bitmap()->Canvas()->Pixels(0, 0), clWhite);

    // Asking a picture that holds an icon for its bitmap replaces the icon.
    TIcon icon;
    icon.Assign(&plain);
    other.SetGraphic(&icon);
    EXPECT_NE(dynamic_cast<TIcon*>(other.Graphic()), nullptr);
    EXPECT_TRUE(other.Bitmap()->Empty());
    // Assigning null empties the picture, after which its size reads as 0.
    other.Assign(nullptr);
    EXPECT_EQ(other.Graphic(), nullptr);
    EXPECT_EQ(other.Width(), 0);
}

} // namespace
