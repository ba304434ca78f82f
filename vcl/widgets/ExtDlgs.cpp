/*
 * Supplies the picture preview of an open dialog. A run starts in Execute, which hands the preview
 * panel to the base dialog as its template; when the window shows, DoShow positions the panel and
 * empties it. Each reported selection change then goes through showPicture, which loads the file
 * into picture_, sets the caption and invalidates the paint box, so the drawing itself happens
 * later in PaintBoxPaint. The free functions hold the parts that depend on no particular dialog
 * class, and PaintPreview takes the placement rule as a function pointer.
 */
#include "vcl/widgets/ExtDlgs.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/FileRoutines.h"
#include "vcl/core/Format.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Picture.h"
#include "vcl/widgets/Label.h"
#include "vcl/widgets/PaintBox.h"
#include "vcl/widgets/Panel.h"

#include <algorithm>

VCL_PUBLISH(TOpenPictureDialog, "ExtDlgs") {
    VCL_FIELD(PicturePanel);
    VCL_FIELD(PictureLabel);
    VCL_FIELD(PaintPanel);
    VCL_FIELD(PaintBox);
    VCL_METHOD(PaintBoxPaint);
}

// A 400x100 picture in a 200x200 box compares 400*200 with 100*200, so the width decides: the
// height becomes 100*200/400 = 50 and the result is (0, 75, 200, 125).
TRect fitPictureRect(int PictureWidth, int PictureHeight, int BoxWidth, int BoxHeight) {
    int width = PictureWidth;
    int height = PictureHeight;
    if (width > BoxWidth || height > BoxHeight) {
        // The side that overflows most decides the scale.
        if (static_cast<long long>(width) * BoxHeight >=
            static_cast<long long>(height) * BoxWidth) {
            // The new height needs the old width, so width is overwritten only afterwards. The
            // product is taken in 64 bits because two large int sides could overflow.
            height = std::max(1, static_cast<int>(static_cast<long long>(height) * BoxWidth /
                                                  std::max(1, width)));
            width = BoxWidth;
        } else {
            width = std::max(1, static_cast<int>(static_cast<long long>(width) * BoxHeight /
                                                 std::max(1, height)));
            height = BoxHeight;
        }
    }
    const int left = (BoxWidth - width) / 2;
    const int top = (BoxHeight - height) / 2;
    return Rect(left, top, left + width, top + height);
}

TOpenPictureDialog::TOpenPictureDialog(TComponent* AOwner)
    : TOpenDialog(AOwner), picture_(std::make_unique<TPicture>()) {}

TOpenPictureDialog::~TOpenPictureDialog() = default;

bool TOpenPictureDialog::Execute() {
    if (PicturePanel == nullptr) {
        // Made with new instead of Create, the dialog never read its preview's resource.
        throw EInvalidOperation("TOpenPictureDialog is made with Create");
    }
    // Set anew on each run, so a change of ofOldStyleDialog between runs takes effect. With a null
    // template PlacePreview leaves the panel alone.
    SetTemplate(Options().Contains(ofOldStyleDialog) ? nullptr : PicturePanel);
    return TOpenDialog::Execute();
}

void TOpenPictureDialog::DoShow() {
    PlacePreview(this, PicturePanel);
    // Drops the picture left from an earlier run. A file selected from the start is still
    // previewed, since FormShow calls DoSelectionChange after DoShow.
    showPicture(String());
    TOpenDialog::DoShow();
}

void TOpenPictureDialog::DoSelectionChange() {
    showPicture(FileName());
    TOpenDialog::DoSelectionChange();
}

void TOpenPictureDialog::showPicture(const String& FileName) {
    const bool loaded = LoadPreviewPicture(picture_.get(), FileName);
    PictureLabel->SetCaption(loaded
                                 ? Format("Image (%dx%d)", {picture_->Width(), picture_->Height()})
                                 : String("Image"));
    PaintBox->Invalidate();
}

void TOpenPictureDialog::PaintBoxPaint(TObject*) {
    PaintPreview(PaintBox, picture_->Graphic(), "(None)", &fitPictureRect);
}

void PlacePreview(TOpenDialog* Dialog, TControl* Preview) {
    if (Dialog->Template() == nullptr || Dialog->DialogWindow() == nullptr) {
        return;
    }
    TRect area = Dialog->DialogWindow()->ClientRect();
    area.Left = Dialog->GetStaticRect().Right;
    area.Top += 4;
    Preview->SetBoundsRect(area);
}

bool LoadPreviewPicture(TPicture* Picture, const String& FileName) {
    if (!FileName.empty() && FileExists(FileName)) {
        try {
            Picture->LoadFromFile(FileName);
            if (Picture->Graphic() != nullptr && !Picture->Graphic()->Empty()) {
                return true;
            }
        } catch (const Exception&) {
            // A file that is no picture of a known format shows nothing.
        }
    }
    // Reached by an empty name, a missing file, an empty graphic and a failed load alike, so the
    // previous picture never stays on view.
    Picture->SetGraphic(nullptr);
    return false;
}

void PaintPreview(TPaintBox* Box, TGraphic* Graphic, const String& NoneText,
                  TRect (*Place)(int PictureWidth, int PictureHeight, int BoxWidth,
                                 int BoxHeight)) {
    TCanvas* canvas = Box->Canvas();
    const TRect box = Box->ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Box->Color());
    // The whole box is filled first because a centred picture or text may cover only part of it
    // and would leave old pixels around.
    canvas->FillRect(box);
    if (Graphic == nullptr || Graphic->Empty()) {
        const TSize size = canvas->TextExtent(NoneText);
        canvas->TextOut((box.Width() - size.cx) / 2, (box.Height() - size.cy) / 2, NoneText);
        return;
    }
    const TRect place = Place(Graphic->Width(), Graphic->Height(), box.Width(), box.Height());
    if (place.Width() == Graphic->Width() && place.Height() == Graphic->Height()) {
        canvas->Draw(place.Left, place.Top, Graphic);
    } else {
        canvas->StretchDraw(place, Graphic);
    }
}
