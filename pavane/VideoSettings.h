#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {
class RegistryStore;
}

namespace pavane {

inline constexpr uint8_t RendererGdi = 0;
inline constexpr uint8_t RendererDirectDraw = 1;

/**
 * The display options the game remembers: 16 bytes, as the registry value holds them.
 * The marker is 1 in memory; a stored marker above 1 survives a save.
 */
struct TVideoSettings {
    uint8_t Marker = 1;
    uint8_t FullScreen = 0;
    uint16_t Reserved1 = 0;
    /** The window's zoom factor, 1 to 4 (x 320 x 240). */
    int32_t Zoom = 2;
    uint8_t WindowSmoothing = 0;
    /** RendererGdi or RendererDirectDraw. */
    uint8_t Renderer = RendererGdi;
    /** Full screen: the picture may take any size, not only whole multiples. */
    uint8_t UnevenPixels = 0;
    /** Full screen with uneven pixels: the picture fills the screen whatever its shape. */
    uint8_t IgnoreAspect = 0;
    /** Full screen: smoothing (with the GDI renderer only). */
    uint8_t FullScreenSmoothing = 0;
    uint8_t ShowFps = 0;
    uint16_t Reserved2 = 0;

    static constexpr size_t Size = 16;
    using Bytes = std::array<uint8_t, Size>;

    /** The record as stored, little-endian. */
    Bytes toBytes() const;
    /** Takes the first Count bytes (at most 16) of Data over the record. */
    void takeBytes(const uint8_t* Data, size_t Count);

    bool operator==(const TVideoSettings&) const = default;
};

/** Where the settings live: HKEY_CURRENT_USER, this key, this binary value. */
inline constexpr const char* VideoSettingsKey = "SOFTWARE\\Quorvane\\Vornedit";
inline constexpr const char* VideoSettingsValue = "VideoSettings";

/**
 * Reads the stored settings over Settings (marker 1); a missing value, one whose first byte
 * is 0 or a store that cannot be read leaves them as they are.
 */
void LoadVideoSettings(TVideoSettings& Settings, platform::RegistryStore& Store);
/**
 * Stores the settings, keeping a stored marker above 1 and every byte of a longer stored
 * value beyond the first 16; the marker in memory is 1 afterwards. Failures are not reported.
 */
void SaveVideoSettings(TVideoSettings& Settings, platform::RegistryStore& Store);

} // namespace pavane
