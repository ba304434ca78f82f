/*
 * Gives pictures their shared behaviour: change tracking, and file and form loading built on the
 * stream methods of the derived class. Both LoadFromFile and ReadData end in LoadFromStream unless
 * overridden.
 */
#include "vcl/graphics/Graphic.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/FileStream.h"
#include "vcl/core/FormText.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/core/StringRoutines.h"

VCL_PUBLISH(TGraphic, "Graphics") {}

void TGraphic::SetTransparent(bool Value) {
    if (Value != transparent_) {
        transparent_ = Value;
        Changed(this);
    }
}

// Setting true runs Changed and so fires OnChange even if the picture was already modified;
// setting false clears the flag silently.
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
    // The picture is encoded in memory first, so an exception here leaves an existing file
    // untouched.
    SaveToStream(&stream);
    stream.SaveToFile(FileName);
}

void TGraphic::Changed(TObject*) {
    modified_ = true;
    if (OnChange) {
        OnChange(this);
    }
}

void TGraphic::ReadData(TStream* Stream) {
    LoadFromStream(Stream);
}

bool TGraphic::ReadDefinedProperty(const String& Name, const FormValue& Value) {
    if (!SameText(Name, "Data")) {
        return TPersistent::ReadDefinedProperty(Name, Value);
    }
    if (Value.kind != FormValueKind::Binary) {
        throw EReadError(SInvalidPropertyValue);
    }
    TBytesStream stream(Value.bytes.data(), Int64(Value.bytes.size()));
    ReadData(&stream);
    return true;
}
