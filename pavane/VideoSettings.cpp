/*
 * Keeps the display options in the registry as a fixed 16-byte record. Loading and saving both
 * begin by reading the stored bytes: loading lays them over the settings in memory, while saving
 * lays the record over them and writes the result back. Registry errors are caught in both, so the
 * game goes on with the settings it has in memory.
 */
#include "pavane/VideoSettings.h"

#include "platform/Registry.h"

#include <algorithm>
#include <string>

namespace pavane {
namespace {

using platform::RegistryRoot;
using platform::RegistryValue;
using platform::RegistryValueType;

/** The value's bytes as the system hands them over, whatever its type. */
std::string storedBytes(const RegistryValue& Value) {
    // An integer value is spelled out lowest byte first, so 1 becomes the bytes 1, 0, 0, 0 and can
    // be read like a binary value.
    if (Value.type != RegistryValueType::Integer) {
        return Value.bytes;
    }
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[size_t(i)] = char((Value.integer >> (8 * i)) & 0xFF);
    }
    return bytes;
}

std::string readStored(platform::RegistryStore& Store) {
    Store.createKey(RegistryRoot::CurrentUser, VideoSettingsKey);
    const auto value =
        Store.readValue(RegistryRoot::CurrentUser, VideoSettingsKey, VideoSettingsValue);
    return value ? storedBytes(*value) : std::string();
}

} // namespace

TVideoSettings::Bytes TVideoSettings::toBytes() const {
    // Each field is placed by hand, so the stored layout depends neither on struct padding nor on
    // the machine's byte order.
    Bytes bytes{};
    bytes[0] = Marker;
    bytes[1] = FullScreen;
    bytes[2] = uint8_t(Reserved1 & 0xFF);
    bytes[3] = uint8_t(Reserved1 >> 8);
    const auto zoom = static_cast<uint32_t>(Zoom);
    for (int i = 0; i < 4; ++i) {
        bytes[size_t(4 + i)] = uint8_t((zoom >> (8 * i)) & 0xFF);
    }
    bytes[8] = WindowSmoothing;
    bytes[9] = Renderer;
    bytes[10] = UnevenPixels;
    bytes[11] = IgnoreAspect;
    bytes[12] = FullScreenSmoothing;
    bytes[13] = ShowFps;
    bytes[14] = uint8_t(Reserved2 & 0xFF);
    bytes[15] = uint8_t(Reserved2 >> 8);
    return bytes;
}

void TVideoSettings::takeBytes(const uint8_t* Data, size_t Count) {
    // Starts from the present record so that a short value changes just the fields it reaches: 8
    // stored bytes replace everything up to Zoom and leave WindowSmoothing and the rest alone.
    Bytes bytes = toBytes();
    std::copy_n(Data, std::min(Count, Size), bytes.begin());
    Marker = bytes[0];
    FullScreen = bytes[1];
    Reserved1 = uint16_t(bytes[2] | (bytes[3] << 8));
    uint32_t zoom = 0;
    for (int i = 0; i < 4; ++i) {
        zoom |= uint32_t(bytes[size_t(4 + i)]) << (8 * i);
    }
    Zoom = static_cast<int32_t>(zoom);
    WindowSmoothing = bytes[8];
    Renderer = bytes[9];
    UnevenPixels = bytes[10];
    IgnoreAspect = bytes[11];
    FullScreenSmoothing = bytes[12];
    ShowFps = bytes[13];
    Reserved2 = uint16_t(bytes[14] | (bytes[15] << 8));
}

void LoadVideoSettings(TVideoSettings& Settings, platform::RegistryStore& Store) {
    try {
        const std::string stored = readStored(Store);
        if (!stored.empty() && stored[0] != 0) {
            Settings.takeBytes(reinterpret_cast<const uint8_t*>(stored.data()), stored.size());
            Settings.Marker = 1;
        }
    } catch (const platform::RegistryError&) {
        // The defaults stay.
    }
}

void SaveVideoSettings(TVideoSettings& Settings, platform::RegistryStore& Store) {
    try {
        const std::string stored = readStored(Store);
        std::string buffer(std::max(TVideoSettings::Size, stored.size()), '\0');
        std::copy(stored.begin(), stored.end(), buffer.begin());
        // The cast matters where char is signed: a marker of 0x80 or more would otherwise compare
        // as negative and be lost. The marker is put into Settings just long enough for toBytes to
        // pick it up.
        if (!stored.empty() && uint8_t(stored[0]) > 1) {
            Settings.Marker = uint8_t(stored[0]);
        }
        const TVideoSettings::Bytes bytes = Settings.toBytes();
        std::copy(bytes.begin(), bytes.end(), buffer.begin());
        Settings.Marker = 1;
        Store.writeValue(RegistryRoot::CurrentUser, VideoSettingsKey, VideoSettingsValue,
                         RegistryValue::fromBinary(std::move(buffer)));
    } catch (const platform::RegistryError&) {
        Settings.Marker = 1;
    }
}

} // namespace pavane
