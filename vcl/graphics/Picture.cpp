/*
 * Holds at most one graphic, of whatever class its content needs, and passes that graphic's
 * changes on as its own OnChange. A graphic comes in as a copy of another, from a file whose
 * extension picks the class, from form data that names the class, or as a fresh bitmap or icon
 * when one is asked for and not held. These paths meet in take, which keeps the object, hooks its
 * OnChange and reports the change. The table from extensions to classes is shared by all pictures.
 */
#include "vcl/graphics/Picture.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/ClassRegistry.h"
#include "vcl/core/FormText.h"
#include "vcl/core/Format.h"
#include "vcl/core/MemoryStream.h"
#include "vcl/core/StringRoutines.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/GraphicsConsts.h"
#include "vcl/graphics/Icon.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

namespace {

struct FileFormat {
    String extension; // lower case, without the dot
    String description;
    TGraphicClass graphicClass;
};

String lowerAscii(String text) {
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char may have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::vector<FileFormat>& fileFormats() {
    // Built on first use, so a format registered during static initialisation already finds the
    // built-in ones in front of it.
    static std::vector<FileFormat> formats = {
        {"ico", "Icons", TIcon::classRecord()},
        {"bmp", "Bitmaps", TBitmap::classRecord()},
    };
    return formats;
}

String extensionOf(const String& fileName) {
    const size_t slash = fileName.find_last_of("/\\");
    const size_t dot = fileName.find_last_of('.');
    // A dot before the last slash belongs to a directory: "a.b/readme" has no extension, while
    // "a.b/x.BMP" gives "BMP", case unchanged.
    if (dot == String::npos || (slash != String::npos && dot < slash)) {
        return {};
    }
    return fileName.substr(dot + 1);
}

} // namespace

VCL_PUBLISH(TPicture, "Graphics") {}

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

// Takes over the graphic, or empties the picture when given null. The former graphic is replaced,
// so callers must not go on using a pointer they got earlier from Bitmap or Icon.
void TPicture::take(TGraphic* graphic) {
    graphic_.reset(graphic);
    if (graphic_) {
        graphic_->OnChange = MethodOf<&TPicture::changed>(this);
    }
    changed(this);
}

void TPicture::changed(TObject*) {
    if (OnChange) {
        OnChange(this);
    }
}

void TPicture::SetGraphic(TGraphic* Value) {
    if (Value == nullptr) {
        take(nullptr);
        return;
    }
    // Created through the class record, so the copy has the run-time class of Value, and the
    // caller keeps Value. The copy is finished before take replaces the old graphic: a failing
    // Assign leaves the picture as it was, and passing the picture's own graphic works.
    auto* copy = static_cast<TGraphic*>(Value->ClassType()->Create());
    try {
        copy->Assign(Value);
    } catch (...) {
        delete copy;
        throw;
    }
    take(copy);
}

template <class T>
T* TPicture::as() {
    // Asking for the other kind discards the content: Bitmap() on a picture that holds an icon
    // replaces it with an empty bitmap and fires OnChange.
    if (auto* typed = dynamic_cast<T*>(graphic_.get())) {
        return typed;
    }
    auto* fresh = new T();
    take(fresh);
    return fresh;
}

TBitmap* TPicture::Bitmap() {
    return as<TBitmap>();
}

TIcon* TPicture::Icon() {
    return as<TIcon>();
}

void TPicture::SetBitmap(TBitmap* Value) {
    SetGraphic(Value);
}

void TPicture::SetIcon(TIcon* Value) {
    SetGraphic(Value);
}

int TPicture::Width() const {
    return graphic_ ? graphic_->Width() : 0;
}

int TPicture::Height() const {
    return graphic_ ? graphic_->Height() : 0;
}

void TPicture::LoadFromFile(const String& FileName) {
    const String extension = extensionOf(FileName);
    const TGraphicClass graphicClass = graphicClassFor(extension);
    if (graphicClass == nullptr) {
        throw EInvalidGraphic(Format(SUnknownExtension, {extension}));
    }
    // Held apart until the file has loaded, so an exception frees it and the picture keeps its
    // former graphic. The hook is set only in take, so loading brings one change event from the
    // picture.
    std::unique_ptr<TGraphic> graphic(static_cast<TGraphic*>(graphicClass->Create()));
    graphic->LoadFromFile(FileName);
    take(graphic.release());
}

bool TPicture::ReadDefinedProperty(const String& Name, const FormValue& Value) {
    if (!SameText(Name, "Data")) {
        return TPersistent::ReadDefinedProperty(Name, Value);
    }
    if (Value.kind != FormValueKind::Binary || Value.bytes.empty()) {
        throw EReadError(SInvalidPropertyValue);
    }
    // The data is a length byte, the class name and then the graphic's own bytes: for "TBitmap"
    // the first byte is 7, the name fills bytes 1 to 7 and the graphic starts at byte 8.
    const size_t nameLength = static_cast<Byte>(Value.bytes[0]);
    if (nameLength + 1 > Value.bytes.size()) {
        throw EReadError(SInvalidPropertyValue);
    }
    const String className = Value.bytes.substr(1, nameLength);
    TClass graphicClass = nullptr;
    // The two built-in classes are tried directly, so they load without being in the class
    // registry.
    for (TClass known : {TBitmap::classRecord(), TIcon::classRecord()}) {
        if (known->ClassNameIs(className)) {
            graphicClass = known;
        }
    }
    if (graphicClass == nullptr) {
        graphicClass = GetClass(className);
    }
    // The name comes from the form and may belong to any registered class; this check is what
    // makes the cast to TGraphic below valid.
    if (graphicClass == nullptr || !graphicClass->InheritsFrom(TGraphic::classRecord())) {
        throw EReadError(Format(SClassNotFound, {className}));
    }
    std::unique_ptr<TGraphic> graphic(static_cast<TGraphic*>(graphicClass->Create()));
    const String data = Value.bytes.substr(nameLength + 1);
    TBytesStream stream(data.data(), Int64(data.size()));
    graphic->ReadData(&stream);
    take(graphic.release());
    return true;
}

void TPicture::SaveToFile(const String& FileName) {
    if (graphic_) {
        graphic_->SaveToFile(FileName);
    }
}

void TPicture::Assign(TPersistent* Source) {
    if (Source == nullptr) {
        SetGraphic(nullptr);
    } else if (auto* picture = dynamic_cast<TPicture*>(Source)) {
        SetGraphic(picture->Graphic());
    } else if (auto* graphic = dynamic_cast<TGraphic*>(Source)) {
        SetGraphic(graphic);
    } else {
        TPersistent::Assign(Source);
    }
}

void TPicture::AssignTo(TPersistent* Dest) const {
    // The destination keeps its own class and does the conversion in its Assign, as when a TIcon
    // is given a bitmap. An empty picture has nothing to give and falls through to the inherited
    // method.
    if (auto* graphic = dynamic_cast<TGraphic*>(Dest); graphic != nullptr && graphic_) {
        graphic->Assign(graphic_.get());
        return;
    }
    TPersistent::AssignTo(Dest);
}

void TPicture::RegisterFileFormat(const String& AExtension, const String& ADescription,
                                  TGraphicClass AGraphicClass) {
    // LoadFromFile casts what it creates from this table to TGraphic without a check, so other
    // classes must be kept out here.
    if (AGraphicClass == nullptr || !AGraphicClass->InheritsFrom(TGraphic::classRecord())) {
        throw EInvalidGraphic(
            Format(SNotGraphicClass, {AGraphicClass ? AGraphicClass->ClassName() : String("nil")}));
    }
    fileFormats().push_back({lowerAscii(AExtension), ADescription, AGraphicClass});
}

void TPicture::UnregisterGraphicClass(TGraphicClass AClass) {
    auto& formats = fileFormats();
    // Drops every extension registered for exactly this class, built-in ones included; entries of
    // its descendants stay.
    formats.erase(std::remove_if(formats.begin(), formats.end(),
                                 [&](const FileFormat& f) { return f.graphicClass == AClass; }),
                  formats.end());
}

TGraphicClass TPicture::graphicClassFor(const String& AExtension) {
    const String wanted = lowerAscii(AExtension);
    const auto& formats = fileFormats();
    // Searched from the back so that the latest registration wins. Registering "BMP" for another
    // class hides the built-in entry, and unregistering that class brings TBitmap back.
    for (auto it = formats.rbegin(); it != formats.rend(); ++it) {
        if (it->extension == wanted) {
            return it->graphicClass;
        }
    }
    return nullptr;
}
