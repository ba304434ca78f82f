#pragma once

#include "basekit/art/IndexedImage.h"

namespace basekit {

/**
 * One 16 x 16 image of the editor's image lists (see EditorPictures.h for the indexes),
 * transparent (index 0) around the picture; the bottom-left pixel is always transparent.
 */
IndexedImage paintActionImage(int index);

/** The image as it shows disabled: greys of its lightness, lighter and flatter. */
IndexedImage disabledImage(const IndexedImage& image);

/** All images of a list in one vertical strip, image N at y = 16 * N. */
IndexedImage actionImageStrip(bool disabled);

} // namespace basekit
