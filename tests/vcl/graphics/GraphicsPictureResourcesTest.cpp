/*
 * Looks up pictures built into the program and compares their bytes with the fixture files on
 * disk. The lookup is made once through the picture functions and once through the Windows-style
 * resource calls, and both must give the same BMP data. Each test calls useTestPictures before its
 * first lookup.
 */
#include "GraphicsTestPictures.h"
#include "vcl/core/Resources.h"
#include "vcl/graphics/BmpCodec.h"
#include "vcl/graphics/PictureResources.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

// A file that cannot be opened gives an empty vector, so a missing fixture shows up as a failed
// comparison.
std::vector<uint8_t> fixture(const char* name) {
    std::ifstream in(std::string(GRAPHICS_FIXTURES) + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(GraphicsPictureResources, CompiledPicturesAreFoundByNameInAnyCase) {
    useTestPictures();
    for (const char* name : {"FRAME8", "frame8", "Frame8"}) {
        const auto bytes = vcl::findPictureResource(name);
        ASSERT_TRUE(bytes) << name;
        EXPECT_EQ(std::vector<uint8_t>(bytes->begin(), bytes->end()), fixture("Frame8.bmp"));
    }
    const auto cross = vcl::findPictureResource("CROSS24");
    ASSERT_TRUE(cross);
    const auto read = vcl::bmp::readBmp(*cross);
    ASSERT_TRUE(read.surface);
    EXPECT_EQ(read.surface->colorAt(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(read.surface->colorAt(0, 0), RGB(0, 255, 0));
    EXPECT_FALSE(vcl::findPictureResource("MISSING"));
}

TEST(GraphicsPictureResources, AreBitmapResourcesOfTheProgram) {
    useTestPictures();
    const HRSRC bitmap = FindResource(HInstance(), "frame8", RT_BITMAP);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Module, MainInstance());
    const auto* bytes = static_cast<const uint8_t*>(LockResource(bitmap));
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + SizeofResource(bitmap)), fixture("Frame8.bmp"));
    // The resource type is part of the key: the same name is not found as raw data.
    EXPECT_EQ(FindResource(HInstance(), "FRAME8", RT_RCDATA), nullptr);
}

} // namespace
