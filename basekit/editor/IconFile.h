#pragma once

#include "basekit/art/IndexedImage.h"

#include <string>

namespace basekit {

/** Writes the picture as an icon file (.ico), index 0 transparent. */
void writeIconFile(const IndexedImage& image, const std::string& path);
/** Writes the picture as a cursor file (.cur) with its hot spot, index 0 transparent. */
void writeCursorFile(const IndexedImage& image, int hotX, int hotY, const std::string& path);

} // namespace basekit
