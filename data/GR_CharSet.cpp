/*
 * Caches character set pictures in three parallel lists of names, sheets and in-use flags.
 * LoadCharSet reuses or appends an entry and marks it used, MarkAllIdle clears the marks, and
 * DropIdle removes entries still unmarked. A caller therefore marks all idle, loads what it needs,
 * then drops.
 */
#include "data/GR_CharSet.h"

#include "data/EditorMode.h"
#include "foundation/RuntimeData.h"
#include "media/LumeoSheet.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"
#include "vcl/core/StringList.h"

#include <algorithm>

VCL_PUBLISH(TVekCharSetGraphic, "GR_CharSet") {}

TVekCharSetGraphic::TVekCharSetGraphic() : Names(std::make_unique<TStringList>()) {}

TVekCharSetGraphic::~TVekCharSetGraphic() {
    Clear();
}

void TVekCharSetGraphic::Clear() {
    Names->Clear();
    Sheets.clear();
    InUse.clear();
}

void TVekCharSetGraphic::MarkAllIdle() {
    std::fill(InUse.begin(), InUse.end(), Byte(0));
}

int TVekCharSetGraphic::LoadCharSet(const String& Name) {
    const int cached = IndexOf(Name);
    if (cached >= 0) {
        InUse[size_t(cached)] = 1;
        return cached;
    }
    // Name, flag and sheet are all appended before the file is read, so the three lists keep equal
    // lengths even if loading raises.
    const int index = Names->Add(Name);
    InUse.push_back(1);
    auto sheet = std::make_unique<TLumeoSheet>();
    sheet->SetSize(PictureWidth, PictureHeight);
    TLumeoSheet* loading = sheet.get();
    Sheets.push_back(std::move(sheet));

    String fileName;
    FindMaterialFile(Name, "CharSet", PictureExtensions, fileName);
    loading->LoadFromFile(fileName, !InEditorMode());
    return index;
}

int TVekCharSetGraphic::IndexOf(const String& Name) const {
    return Names->IndexOf(Name);
}

TLumeoSheet* TVekCharSetGraphic::GetSheet(int Index) const {
    if (Index < 0 || size_t(Index) >= Sheets.size()) {
        throw EListError(Format(SListIndexError, {Index}));
    }
    return Sheets[size_t(Index)].get();
}

void TVekCharSetGraphic::DropIdle() {
    int index = 0;
    // With 20 names cached, one idle entry is removed and the next idle one ends the walk, as 19
    // remain.
    while (index < Names->Count() - 1) {
        if (InUse[size_t(index)] != 0) {
            ++index;
        } else if (Names->Count() < DropThreshold) {
            return;
        } else {
            removeAt(index);
        }
    }
}

// Later entries move down one place, so positions obtained before a removal may then refer to a
// different picture.
void TVekCharSetGraphic::removeAt(int Index) {
    Sheets.erase(Sheets.begin() + Index);
    InUse.erase(InUse.begin() + Index);
    Names->Delete(Index);
}
