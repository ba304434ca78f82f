/*
 * Exercises the raw resource table: bytes registered under a name are loaded, saved to disk or
 * handed to a font installer. Registered resources stay in shared state, so each test registers
 * the names it needs.
 */
#include "ostrel/common/RawResources.h"

#include "ScratchFolder.h"
#include "ostrel/common/FontResources.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace ostrel;

namespace {

// The zero and 0xFF show that content is treated as bytes. Expected strings therefore carry the
// explicit length 5, since a plain literal would end at the zero.
const uint8_t ThemeBytes[] = {'[', 'C', ']', 0, 0xFF};

std::string installed;
uintptr_t recordingInstaller(const uint8_t* data, size_t size) {
    installed.assign(reinterpret_cast<const char*>(data), size);
    return size == 0 ? 0 : 42;
}

} // namespace

TEST(RawResources, FindsResourcesByNameOrNumber) {
    registerRawResource("#100", ThemeBytes, sizeof ThemeBytes);
    registerRawResource("TFormSample", ThemeBytes, 3);
    EXPECT_EQ(LoadRawResource(100), std::string("[C]\0\xff", 5));
    EXPECT_EQ(LoadRawResource("tformsample"), "[C]");
    EXPECT_EQ(LoadRawResource(101), "");
    EXPECT_EQ(resourceNameOf(7), "#7");

    testing_support::ScratchFolder folder;
    const std::string path = folder.file("theme.bin");
    // These 24 bytes must disappear completely: the save leaves exactly the 5 resource bytes.
    std::ofstream(path) << "an older and longer file";
    EXPECT_TRUE(SaveRawResource("#100", path));
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), std::string("[C]\0\xff", 5));
    EXPECT_FALSE(SaveRawResource("#999", path));
}

TEST(RawResources, InstallsFontsThroughTheHostsInstaller) {
    registerRawResource("#101", ThemeBytes, sizeof ThemeBytes);
    // This must precede setFontInstaller, as it checks the state without an installer.
    EXPECT_EQ(LoadFontResource(101), 0u) << "without an installer nothing is installed";
    setFontInstaller(&recordingInstaller);
    EXPECT_EQ(LoadFontResource(101), 42u);
    EXPECT_EQ(installed, std::string("[C]\0\xff", 5));
    EXPECT_EQ(LoadFontResource(102), 0u) << "a missing resource";
    setFontInstaller(nullptr);
}
