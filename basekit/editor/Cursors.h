#pragma once

#include "basekit/art/IndexedImage.h"

namespace basekit {

/** A 32 x 32 cursor picture (index 0 transparent) with the pixel that is the mouse position. */
struct CursorPicture {
    IndexedImage image;
    int hotX = 0;
    int hotY = 0;
};

/** The editor's cursor 1..9 (see EditorCursor in EditorPictures.h). */
CursorPicture paintCursor(int number);

} // namespace basekit
