#pragma once

#include "basekit/art/IndexedImage.h"

#include <memory>
#include <string>

class TBitmap;

namespace basekit {

/** The picture as an 8-bit paletted bitmap with the Basekit palette (all 256 entries). */
std::unique_ptr<TBitmap> toBitmap(const IndexedImage& image);

/**
 * Writes the picture with the Basekit palette through the editor's own image writers, chosen
 * by the extension of Path: ".png" (8-bit paletted PNG), ".xyz" ("XYZ1") or ".bmp".
 */
void writePicture(const IndexedImage& image, const std::string& path);

} // namespace basekit
