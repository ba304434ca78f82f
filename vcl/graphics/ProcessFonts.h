#pragma once

#include <cstddef>
#include <cstdint>

namespace vcl {

/**
 * Installs a font file (any format the font system reads: BDF, TrueType, ...) for this process
 * only, so that fonts of its faces draw with it (see faceForFontName); answers a handle, 0 when
 * the data is no font. Needs the Qt application object.
 */
uintptr_t installProcessFont(const uint8_t* data, size_t size);

} // namespace vcl
