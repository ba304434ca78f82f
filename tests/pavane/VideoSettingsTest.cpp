/*
 * Checks the sixteen-byte form of the video settings and how it travels to and from the registry.
 * Loading lays the stored bytes over the defaults, so a short value sets only the fields it
 * reaches; saving writes the record over the stored value and keeps what lies past its end. The
 * first byte is a marker: zero makes loading ignore the value, and one above 1 survives a save.
 * Each test has its own store in a scratch folder.
 */
#include "pavane/VideoSettings.h"

#include "ScratchFolder.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

namespace pavane {
namespace {

using platform::RegistryRoot;
using platform::RegistryValue;

// Takes ints so that values such as 0xA1 can stand in the braces, where a signed char would refuse
// them. Zeros are kept as ordinary bytes.
std::string bytesOf(std::initializer_list<int> Values) {
    std::string bytes;
    for (const int value : Values) {
        bytes += char(value);
    }
    return bytes;
}

class VideoSettingsTest : public testing::Test {
protected:
    // Must be declared before store_, whose initialiser asks the folder for its path: members are
    // built in the order of declaration.
    testing_support::ScratchFolder folder_;
    platform::RegistryStore store_{folder_.file("registry")};

    void store(const RegistryValue& Value) {
        store_.writeValue(RegistryRoot::CurrentUser, "Software\\Quorvane\\Vornedit",
                          "VideoSettings", Value);
    }
    std::optional<RegistryValue> stored() const {
        return store_.readValue(RegistryRoot::CurrentUser, "Software\\Quorvane\\Vornedit",
                                "VideoSettings");
    }
};

// The defaults are a marker of 1, a zoom of 2 and zeros elsewhere.
TEST_F(VideoSettingsTest, TheRecordsSixteenBytes) {
    TVideoSettings settings;
    EXPECT_EQ(settings.toBytes(),
              (TVideoSettings::Bytes{1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    settings.FullScreen = 1;
    // Four different bytes show the order in the record: 0x01020304 is laid out as 4, 3, 2, 1, low
    // byte first.
    settings.Zoom = 0x01020304;
    settings.WindowSmoothing = 1;
    settings.Renderer = RendererDirectDraw;
    settings.UnevenPixels = 1;
    settings.IgnoreAspect = 1;
    settings.FullScreenSmoothing = 1;
    settings.ShowFps = 1;
    settings.Reserved1 = 0xBBAA;
    settings.Reserved2 = 0xDDCC;
    const TVideoSettings::Bytes bytes = settings.toBytes();
    EXPECT_EQ(bytes,
              (TVideoSettings::Bytes{1, 1, 0xAA, 0xBB, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1, 0xCC, 0xDD}));
    TVideoSettings back;
    back.takeBytes(bytes.data(), bytes.size());
    EXPECT_EQ(back, settings);
}

// In the six-byte row, only the low two bytes of the zoom are stored, 4 and 0; the upper two stay
// at the default's zeros, which gives 4. The 32-bit value 0x00000101 is read as the bytes 1, 1, 0,
// 0, so it sets full screen and leaves the zoom at 2. A zoom of 7 is loaded as it is.
TEST_F(VideoSettingsTest, LoadingTakesAStoredValueUnlessItsFirstByteIsZero) {
    const std::string full = bytesOf({1, 1, 0, 0, 3, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0});
    const struct {
        const char* what;
        std::optional<RegistryValue> value;
        int fullScreen;
        int zoom;
        int renderer;
        int showFps;
    } cases[] = {
        {"nothing stored", std::nullopt, 0, 2, 0, 0},
        {"sixteen bytes", RegistryValue::fromBinary(full), 1, 3, 1, 1},
        {"first byte 0", RegistryValue::fromBinary(bytesOf({0, 1, 0, 0, 3})), 0, 2, 0, 0},
        {"a marker of 5 counts as 1", RegistryValue::fromBinary(bytesOf({5, 1})), 1, 2, 0, 0},
        {"six bytes", RegistryValue::fromBinary(bytesOf({1, 0, 0, 0, 4, 0})), 0, 4, 0, 0},
        {"a longer value", RegistryValue::fromBinary(full + "tail"), 1, 3, 1, 1},
        {"a zoom of 7", RegistryValue::fromBinary(bytesOf({1, 0, 0, 0, 7, 0, 0, 0})), 0, 7, 0, 0},
        {"a 32-bit value", RegistryValue::fromInteger(0x00000101), 1, 2, 0, 0},
    };
    for (const auto& c : cases) {
        if (c.value) {
            store(*c.value);
        } else {
            // The rows share one store, so the empty row deletes the value and does not depend on
            // its place in the table.
            store_.deleteValue(RegistryRoot::CurrentUser, "Software\\Quorvane\\Vornedit",
                               "VideoSettings");
        }
        TVideoSettings settings;
        LoadVideoSettings(settings, store_);
        EXPECT_EQ(settings.Marker, 1) << c.what;
        EXPECT_EQ(settings.FullScreen, c.fullScreen) << c.what;
        EXPECT_EQ(settings.Zoom, c.zoom) << c.what;
        EXPECT_EQ(settings.Renderer, c.renderer) << c.what;
        EXPECT_EQ(settings.ShowFps, c.showFps) << c.what;
    }
    // The key is made by looking.
    EXPECT_TRUE(store_.keyExists(RegistryRoot::CurrentUser, "SOFTWARE\\Quorvane\\Vornedit"));
}

TEST_F(VideoSettingsTest, SavingKeepsAStoredMarkerAboveOneAndTheBytesBeyondSixteen) {
    TVideoSettings settings;
    settings.Zoom = 3;
    SaveVideoSettings(settings, store_);
    EXPECT_EQ(stored(),
              RegistryValue::fromBinary(bytesOf({1, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})));

    // Twenty bytes, first byte 2: saved back as twenty, with 2 first and the tail unchanged.
    store(RegistryValue::fromBinary(
        bytesOf({2, 1, 9, 9, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 9, 9, 0xA1, 0xB2, 0xC3, 0xD4})));
    settings.FullScreen = 1;
    // Only the first byte and the four past the sixteenth come from the stored value. The 9s in
    // the reserved places are replaced by the zeros in memory.
    SaveVideoSettings(settings, store_);
    EXPECT_EQ(stored(),
              RegistryValue::fromBinary(bytesOf(
                  {2, 1, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xA1, 0xB2, 0xC3, 0xD4})));
    EXPECT_EQ(settings.Marker, 1) << "the marker in memory goes back to 1";

    // A shorter stored value grows to sixteen bytes.
    store(RegistryValue::fromBinary(bytesOf({3, 0, 0})));
    // Three bytes are too few for a record, but their marker of 3 is still kept.
    SaveVideoSettings(settings, store_);
    EXPECT_EQ(stored()->bytes.size(), 16u);
    EXPECT_EQ(stored()->bytes[0], 3);
}

} // namespace
} // namespace pavane
