#pragma once

#include "vcl/core/PointsAndRects.h"

#include <memory>
#include <string>

class TBitmap;
class TLumeoSheet;

// The Basekit the build made beside the programs, and checks of its pictures.
namespace basekit_testing {

/** The Basekit folder of the build (bin/Basekit), without a trailing delimiter. */
std::string basekitFolder();
/** The file of a material: folder, name and the extension it is written with. */
std::string materialFile(const std::string& folder, const std::string& name);

/** A picture read with the editor's image reader (by content). */
std::unique_ptr<TBitmap> readPicture(const std::string& path);

/** How many pixels of the rectangle of the sheet are not index 0. */
int countDrawn(const TLumeoSheet& sheet, const TRect& rect);

/**
 * Sets up the material lookup as the editor has it with no project open: the settings in a
 * folder of this test program, and the Basekit found beside the program.
 */
class EditorLookup {
public:
    EditorLookup();
    ~EditorLookup();
    EditorLookup(const EditorLookup&) = delete;
    EditorLookup& operator=(const EditorLookup&) = delete;
};

} // namespace basekit_testing
