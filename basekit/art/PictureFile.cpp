/*
 * Turns an indexed picture into an 8-bit bitmap with the shared palette and saves it through the
 * editor's image writer.
 */
#include "basekit/art/PictureFile.h"

#include "basekit/art/Palette.h"
#include "media/LumeoSheet.h"
#include "vcl/graphics/Bitmap.h"

#include <cstring>

namespace basekit {

std::unique_ptr<TBitmap> toBitmap(const IndexedImage& image) {
    vcl::PixelSurface surface(image.width(), image.height(), pf8bit);
    std::vector<TPaletteEntry> entries;
    // Entries are added in palette order, so the pixel bytes can be copied below without
    // translating them.
    for (const Rgb& colour : basekitPalette()) {
        entries.push_back({colour.r, colour.g, colour.b, 0});
    }
    surface.setPalette(std::move(entries));
    for (int row = 0; row < image.height(); ++row) {
        // Copied a row at a time, since scanLine gives the address of each row separately.
        std::memcpy(surface.scanLine(row), image.pixels().data() + size_t(row) * image.width(),
                    size_t(image.width()));
    }
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->setSurface(std::move(surface), pf8bit);
    return bitmap;
}

void writePicture(const IndexedImage& image, const std::string& path) {
    auto bitmap = toBitmap(image);
    SaveImageFile(bitmap.get(), path);
}

} // namespace basekit
