#include "vcl/graphics/Graphic.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/FileStream.h"
#include "vcl/core/MemoryStream.h"

VCL_PUBLISH(TGraphic, "Graphics") {}

void TGraphic::SetTransparent(bool Value) {
    if (Value != transparent_) {
        transparent_ = Value;
        Changed(this);
    }
}

void TGraphic::SetModified(bool Value) {
    if (Value) {
        Changed(this);
    } else {
        modified_ = false;
    }
}

void TGraphic::LoadFromFile(const String& FileName) {
    TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&stream);
}

void TGraphic::SaveToFile(const String& FileName) {
    TMemoryStream stream;
    SaveToStream(&stream);
    stream.SaveToFile(FileName);
}

void TGraphic::Changed(TObject*) {
    modified_ = true;
    if (OnChange) {
        OnChange(this);
    }
}
