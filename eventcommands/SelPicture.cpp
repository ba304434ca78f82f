/*
 * Lists the pictures of one material folder and previews the selected one. Refresh fills the list
 * and runs the click handler, which sets MaterialName, loads Sheet and invalidates the frame. The
 * paint handler then has the subclass draw Sheet. FormCreate must have made Sheet before any of
 * this happens.
 */
#include "eventcommands/SelPicture.h"

#include "foundation/FoundationConsts.h"
#include "foundation/RuntimeData.h"
#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"
#include "vcl/core/ClassBuilder.h"

#include <algorithm>

VCL_PUBLISH(TFormSelPicture, "SelPicture") {
    VCL_FIELD(TabControl1);
    VCL_FIELD(IconListBox1);
    VCL_FIELD(ScrollFrame1);
    VCL_FIELD(ButtonOk);
    VCL_FIELD(ButtonCancel);
    VCL_METHOD(FormCreate);
    VCL_METHOD(FormDestroy);
    VCL_METHOD(FormShow);
    VCL_METHOD(IconListBox1Click);
    VCL_METHOD(IconListBox1DblClick);
    VCL_METHOD(ScrollFrame1Paint);
    VCL_METHOD(ScrollFrame1DblClick);
}

namespace {

/** Rows the list shows above the selection. */
constexpr int rowsAboveSelection = 6;

} // namespace

void TFormSelPicture::FormCreate(TObject* /*Sender*/) {
    Sheet = new TLumeoSheet;
}

void TFormSelPicture::FormDestroy(TObject* /*Sender*/) {
    FreeAndNil(Sheet);
}

void TFormSelPicture::FormShow(TObject* /*Sender*/) {
    Refresh();
}

void TFormSelPicture::Refresh() {
    TStrings* items = IconListBox1->Items();
    ListMaterialFiles(items, folder(), PictureExtensions);
    Integer index = items->IndexOf(MaterialName);
    if (index < 0) {
        index = items->IndexOf(MaterialName + SBasekitSuffix);
    }
    if (index < 0) {
        index = 0;
    }
    // With an empty list, index 0 is not below Count, so -1 leaves nothing selected.
    IconListBox1->SetItemIndex(index < items->Count() ? index : -1);
    IconListBox1->SetTopIndex(std::max(0, index - rowsAboveSelection));
    // The handler rewrites MaterialName from the selected row, so a name that was not found gives
    // way to the first entry's.
    IconListBox1Click(IconListBox1);
}

void TFormSelPicture::IconListBox1Click(TObject* /*Sender*/) {
    const int index = IconListBox1->ItemIndex();
    MaterialName.clear();
    if (index >= 0) {
        StripBasekitSuffix(IconListBox1->Items()->Strings(index), MaterialName);
    }
    String fileName;
    FindMaterialFile(MaterialName, folder(), PictureExtensions, fileName);
    Sheet->FreePixels();
    Sheet->LoadFromFile(fileName, false);
    ScrollFrame1->Invalidate();
}

void TFormSelPicture::IconListBox1DblClick(TObject* /*Sender*/) {
    ButtonOk->Click();
}

void TFormSelPicture::ScrollFrame1DblClick(TObject* /*Sender*/) {
    ButtonOk->Click();
}

void TFormSelPicture::ScrollFrame1Paint(TObject* /*Sender*/) {
    // The preview is composed on a board made for this one paint and cleared first, so parts the
    // subclass leaves undrawn keep nothing from an earlier picture.
    TLumeoBoard board;
    board.SetSize(ScrollFrame1->ClientWidth(), ScrollFrame1->ClientHeight());
    board.Clear();
    drawPreview(&board);
    board.Draw(ScrollFrame1->Canvas(), 0, 0);
}
