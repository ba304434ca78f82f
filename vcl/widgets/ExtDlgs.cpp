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

TRect fitPictureRect(int PictureWidth, int PictureHeight, int BoxWidth, int BoxHeight) {
    int width = PictureWidth;
    int height = PictureHeight;
    if (width > BoxWidth || height > BoxHeight) {
        // The side that overflows most decides the scale.
        if (static_cast<long long>(width) * BoxHeight >=
            static_cast<long long>(height) * BoxWidth) {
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
    SetTemplate(Options().Contains(ofOldStyleDialog) ? nullptr : PicturePanel);
    return TOpenDialog::Execute();
}

void TOpenPictureDialog::DoShow() {
    if (Template() != nullptr) {
        TRect area = DialogWindow()->ClientRect();
        area.Left = GetStaticRect().Right;
        area.Top += 4;
        PicturePanel->SetBoundsRect(area);
    }
    showPicture(String());
    TOpenDialog::DoShow();
}

void TOpenPictureDialog::DoSelectionChange() {
    showPicture(FileName());
    TOpenDialog::DoSelectionChange();
}

void TOpenPictureDialog::showPicture(const String& FileName) {
    bool loaded = false;
    if (!FileName.empty() && FileExists(FileName)) {
        try {
            picture_->LoadFromFile(FileName);
            loaded = picture_->Graphic() != nullptr && !picture_->Graphic()->Empty();
        } catch (const Exception&) {
            // A file that is no picture of a known format shows nothing.
        }
    }
    if (!loaded) {
        picture_->SetGraphic(nullptr);
    }
    PictureLabel->SetCaption(loaded
                                 ? Format("Image (%dx%d)", {picture_->Width(), picture_->Height()})
                                 : String("Image"));
    PaintBox->Invalidate();
}

void TOpenPictureDialog::PaintBoxPaint(TObject*) {
    TCanvas* canvas = PaintBox->Canvas();
    const TRect box = PaintBox->ClientRect();
    canvas->Brush()->SetColor(PaintBox->Color());
    canvas->FillRect(box);
    TGraphic* graphic = picture_->Graphic();
    if (graphic == nullptr || graphic->Empty()) {
        const String none = "(None)";
        const TSize size = canvas->TextExtent(none);
        canvas->TextOut((box.Width() - size.cx) / 2, (box.Height() - size.cy) / 2, none);
        return;
    }
    const TRect place =
        fitPictureRect(graphic->Width(), graphic->Height(), box.Width(), box.Height());
    if (place.Width() == graphic->Width() && place.Height() == graphic->Height()) {
        canvas->Draw(place.Left, place.Top, graphic);
    } else {
        canvas->StretchDraw(place, graphic);
    }
}
