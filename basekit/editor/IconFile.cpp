/*
 * Turns a palette picture into the bytes of an icon or cursor and writes them to a path. Both
 * public functions go through one helper and differ just in the hot spot and the cursor flag; it
 * fills a colour surface and a mask, encodes the pair and hands the bytes to an atomic file write.
 */
#include "basekit/editor/IconFile.h"

#include "basekit/art/Palette.h"
#include "platform/FileSystem.h"
#include "vcl/graphics/IconCodec.h"

namespace basekit {

namespace {

void writeIcon(const IndexedImage& image, int hotX, int hotY, bool cursor,
               const std::string& path) {
    vcl::ico::IconImage icon;
    icon.image = vcl::PixelSurface(image.width(), image.height(), pf32bit);
    icon.mask = vcl::PixelSurface(image.width(), image.height(), pf1bit);
    const auto& palette = basekitPalette();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const uint8_t index = image.at(x, y);
            const Rgb c = palette[index];
            // Index 0 becomes black here and 1 in the mask; other indexes pack as 0x00RRGGBB, so
            // (255, 128, 0) gives 0xFF8000.
            icon.image.setPixel(x, y,
                                index == 0 ? 0 : (uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b));
            icon.mask.setPixel(x, y, index == 0 ? 1 : 0);
        }
    }
    icon.hotSpot = {hotX, hotY};
    icon.cursor = cursor;
    const std::vector<uint8_t> bytes = vcl::ico::writeIco(icon);
    platform::writeFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace

void writeIconFile(const IndexedImage& image, const std::string& path) {
    writeIcon(image, 0, 0, false, path);
}

void writeCursorFile(const IndexedImage& image, int hotX, int hotY, const std::string& path) {
    writeIcon(image, hotX, hotY, true, path);
}

} // namespace basekit
