/*
 * Centres file dialogs over their parent and adds a picture preview to the open dialog. Execute
 * hands the preview panel over as the dialog's template, and DoShow places it and starts with an
 * empty file name. Each selection change goes through showPicture, which loads the file into
 * picture_, sets the caption and invalidates the box; PaintBoxPaint then draws from picture_
 * whenever the box needs it.
 */
#include "foundation/PicDialog.h"

#include "foundation/CBTHooker.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Arithmetic.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Format.h"
#include "vcl/graphics/Picture.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/ExtDlgs.h"
#include "vcl/widgets/Label.h"
#include "vcl/widgets/PaintBox.h"
#include "vcl/widgets/Panel.h"

VCL_PUBLISH(TCenterOpenDialog, "PicDialog") {}

VCL_PUBLISH(TCenterSaveDialog, "PicDialog") {}

VCL_PUBLISH(TOpenPictureDialogEx, "PicDialog") {
    VCL_FIELD(PicturePanel);
    VCL_FIELD(PictureLabel);
    VCL_FIELD(PaintPanel);
    VCL_FIELD(PaintBox);
    VCL_METHOD(PaintBoxPaint);
}

// TCenterOpenDialog

TCenterOpenDialog::TCenterOpenDialog(TComponent* AOwner) : TOpenDialog(AOwner) {
    SetOptions(Options() - TOpenOptions{ofEnableSizing});
}

void TCenterOpenDialog::DoShow() {
    TOpenDialog::DoShow();
    // The dialog's window is a common dialog owned by the owner form's window, not visible
    // yet: the hook's centring applies to it as to every system dialog.
    if (DialogWindow() != nullptr) {
        CenterDialogOverParent(Handle());
    }
}

// TCenterSaveDialog

TCenterSaveDialog::TCenterSaveDialog(TComponent* AOwner) : TCenterOpenDialog(AOwner) {
    SetOptions(Options() + TOpenOptions{ofOverwritePrompt});
}

// TOpenPictureDialogEx

TRect PreviewPictureRect(int PictureWidth, int PictureHeight, int BoxWidth, int BoxHeight) {
    // A picture that fits is centred at its own size and not enlarged: 40 x 20 in a box of 100 x
    // 100 gets left 30 and top 40.
    if (PictureWidth <= BoxWidth && PictureHeight <= BoxHeight) {
        const int left = (BoxWidth - PictureWidth) / 2;
        const int top = (BoxHeight - PictureHeight) / 2;
        return Rect(left, top, left + PictureWidth, top + PictureHeight);
    }
    // Otherwise the picture's longer side takes the box's length and the other is scaled by the
    // same ratio, starting at the top-left corner: 400 x 200 in a box of 100 x 100 becomes 100
    // wide and 200 * 100 / 400 = 50 high. MulDiv multiplies before it divides, so the ratio is not
    // lost to integer division.
    if (PictureWidth >= PictureHeight) {
        return Rect(0, 0, BoxWidth, MulDiv(PictureHeight, BoxWidth, PictureWidth));
    }
    return Rect(0, 0, MulDiv(PictureWidth, BoxHeight, PictureHeight), BoxHeight);
}

TOpenPictureDialogEx::TOpenPictureDialogEx(TComponent* AOwner)
    : TCenterOpenDialog(AOwner), picture_(std::make_unique<TPicture>()) {}

TOpenPictureDialogEx::~TOpenPictureDialogEx() = default;

bool TOpenPictureDialogEx::Execute() {
    if (PicturePanel == nullptr) {
        // Made with new instead of Create, the dialog never read its preview's resource.
        throw EInvalidOperation("TOpenPictureDialogEx is made with Create");
    }
    // The template and the remembered filter index must both be in place before the inherited
    // Execute runs the dialog; DoTypeChange compares against that index.
    SetTemplate(Options().Contains(ofOldStyleDialog) ? nullptr : PicturePanel);
    lastFilterIndex_ = FilterIndex();
    return TCenterOpenDialog::Execute();
}

void TOpenPictureDialogEx::DoShow() {
    PlacePreview(this, PicturePanel);
    // picture_ outlives a single run of the dialog, so each showing begins with an empty name
    // instead of the last run's file.
    showPicture(String());
    TCenterOpenDialog::DoShow();
}

void TOpenPictureDialogEx::DoSelectionChange() {
    showPicture(FileName());
    TCenterOpenDialog::DoSelectionChange();
}

void TOpenPictureDialogEx::DoTypeChange() {
    // The type box reports every choice, also of the type it shows already.
    if (FilterIndex() == lastFilterIndex_) {
        return;
    }
    // Stored before the inherited call, so a repeated report of the same type that arrives during
    // it already stops at the test above.
    lastFilterIndex_ = FilterIndex();
    TCenterOpenDialog::DoTypeChange();
}

void TOpenPictureDialogEx::DoClose() {
    TCenterOpenDialog::DoClose();
    Application->HideHint();
}

void TOpenPictureDialogEx::showPicture(const String& FileName) {
    // The size is read only after a successful load, giving a caption such as "Image (640x480)";
    // otherwise the caption falls back to the bare word, so no size of an earlier picture stays
    // visible.
    if (LoadPreviewPicture(picture_.get(), FileName)) {
        PictureLabel->SetCaption(String("Image") +
                                 Format(" (%dx%d)", {picture_->Width(), picture_->Height()}));
    } else {
        PictureLabel->SetCaption("Image");
    }
    PaintBox->Invalidate();
}

void TOpenPictureDialogEx::PaintBoxPaint(TObject*) {
    PaintPreview(PaintBox, picture_->Graphic(), "(无)"_ansi, &PreviewPictureRect);
}
