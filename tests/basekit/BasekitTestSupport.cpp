/*
 * Turns a material's folder and name into a path in the built Basekit, loads pictures from such
 * paths, counts painted sheet pixels, and resets the editor's global lookup state around a test.
 */
#include "BasekitTestSupport.h"

#include "FoundationTestSupport.h"
#include "basekit/BasekitContents.h"
#include "foundation/RuntimeData.h"
#include "media/LumeoSheet.h"
#include "vcl/graphics/Bitmap.h"

#include <stdexcept>

namespace basekit_testing {

std::string basekitFolder() {
    return QUESTLOOM_BASEKIT_DIR;
}

std::string materialFile(const std::string& folder, const std::string& name) {
    for (const auto& entry : basekit::contents::folders) {
        if (entry.name == folder) {
            return basekitFolder() + "/" + folder + "/" + name + std::string(entry.extension);
        }
    }
    // Only the folder is checked; a missing material still gets a path.
    throw std::invalid_argument("no material folder " + folder);
}

std::unique_ptr<TBitmap> readPicture(const std::string& path) {
    auto bitmap = std::make_unique<TBitmap>();
    LoadImageFile(bitmap.get(), path);
    return bitmap;
}

int countDrawn(const TLumeoSheet& sheet, const TRect& rect) {
    int drawn = 0;
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        for (int x = rect.Left; x < rect.Right; ++x) {
            // Rows are packed at the sheet's width: in a 288-wide sheet, (3, 2) is index 579. The
            // rectangle must lie inside the sheet, as nothing clips it.
            if (sheet.Pixels()[size_t(y) * size_t(sheet.Width()) + size_t(x)] != 0) {
                ++drawn;
            }
        }
    }
    return drawn;
}

EditorLookup::EditorLookup() {
    InitializeRuntimeData();
    foundation_test::clearEditorSettings();
    ProjectFolder.clear();
}

EditorLookup::~EditorLookup() {
    // Clears again so later tests inherit no settings or project folder.
    foundation_test::clearEditorSettings();
    ProjectFolder.clear();
}

} // namespace basekit_testing
