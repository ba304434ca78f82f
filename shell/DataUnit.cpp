/*
 * Fills the data module's two image lists from bitmap strips in the program's resources as soon as
 * the module is loaded.
 */
#include "shell/DataUnit.h"

#include "basekit/editor/EditorPictures.h"
#include "foundation/ImageListEx.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Bitmap.h"

VCL_PUBLISH(TDataModule1, "DataUnit") {
    VCL_FIELD(ImageListEx1);
    VCL_FIELD(ImageListEx2);
    VCL_METHOD(DataModuleCreate);
}

TDataModule1* DataModule1 = nullptr;

namespace {

void loadStrip(TImageListEx* List, const char* ResourceName) {
    // The bitmap lives only for this call.
    TBitmap strip;
    strip.LoadFromResourceName(ResourceName);
    List->LoadFromStrip(&strip);
}

} // namespace

void TDataModule1::Loaded() {
    TDataModule::Loaded();
    loadStrip(ImageListEx1, editor_pictures::actionImages);
    loadStrip(ImageListEx2, editor_pictures::disabledActionImages);
}

// Does nothing, but VCL_PUBLISH above names it, so it has to exist.
void TDataModule1::DataModuleCreate(TObject* /*Sender*/) {}
