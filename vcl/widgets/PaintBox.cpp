/*
 * Implements a box that leaves its painting to an event and an image control that paints a picture
 * it owns. The image hooks the picture's OnChange, so a reported change ends in pictureChanged,
 * which may resize the control and then asks for a repaint. Paint reads the flags that the setters
 * stored.
 */
#include "vcl/widgets/PaintBox.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Picture.h"

VCL_PUBLISH(TPaintBox, "ExtCtrls") {
    VCL_EVENT(OnPaint);
}

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) {
    controlStyle_ = controlStyle_ + TControlStyle{csReplicatable};
    defaultBounds(0, 0, 105, 105);
}

void TPaintBox::Paint() {
    // Font and brush colour are set again before each OnPaint, so what a handler changed in them
    // during an earlier paint does not carry over.
    TGraphicControl::Canvas()->Font()->Assign(Font());
    TGraphicControl::Canvas()->Brush()->SetColor(Color());
    if (OnPaint) {
        OnPaint(this);
    }
}

VCL_PUBLISH(TImage, "ExtCtrls") {
    VCL_PROPERTY(AutoSize);
    VCL_PROPERTY(Center);
    VCL_PROPERTY(Picture);
    VCL_PROPERTY(Stretch);
    VCL_PROPERTY(Transparent);
}

TImage::TImage(TComponent* AOwner)
    : TGraphicControl(AOwner), picture_(std::make_unique<TPicture>()) {
    controlStyle_ = controlStyle_ + TControlStyle{csReplicatable};
    defaultBounds(0, 0, 105, 105);
    picture_->OnChange = MethodOf<&TImage::pictureChanged>(this);
}

TImage::~TImage() {
    // Unhooked first, so that nothing the picture reports while it is destroyed can reach a
    // half-destroyed image.
    picture_->OnChange = nullptr;
}

void TImage::SetPicture(TPicture* Value) {
    picture_->Assign(Value);
}

void TImage::pictureChanged(TObject*) {
    if (autoSize_ && picture_->Width() > 0 && picture_->Height() > 0) {
        SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
    }
    Invalidate();
}

void TImage::SetAutoSize(bool Value) {
    autoSize_ = Value;
    // Runs the change handler, so switching on takes the picture's size at once; switching off
    // keeps the present bounds.
    pictureChanged(this);
}

void TImage::SetCenter(bool Value) {
    center_ = Value;
    Invalidate();
}

void TImage::SetStretch(bool Value) {
    stretch_ = Value;
    Invalidate();
}

void TImage::SetTransparent(bool Value) {
    transparent_ = Value;
    if (picture_->Graphic() != nullptr) {
        picture_->Graphic()->SetTransparent(Value);
    }
    Invalidate();
}

TCanvas* TImage::Canvas() {
    if (picture_->Graphic() == nullptr) {
        TBitmap* bitmap = picture_->Bitmap();
        bitmap->SetWidth(Width());
        bitmap->SetHeight(Height());
    }
    // The graphic is read again because the block above may just have made it.
    auto* bitmap = dynamic_cast<TBitmap*>(picture_->Graphic());
    if (bitmap == nullptr) {
        throw EInvalidOperation("Can only modify an image if it contains a bitmap");
    }
    return bitmap->Canvas();
}

void TImage::Paint() {
    TGraphic* graphic = picture_->Graphic();
    if (graphic == nullptr || graphic->Empty()) {
        return;
    }
    TCanvas* canvas = TGraphicControl::Canvas();
    if (stretch_) {
        canvas->StretchDraw(ClientRect(), graphic);
        return;
    }
    int x = 0;
    int y = 0;
    if (center_) {
        // A width of 105 and a graphic of 45 give x = 30; a graphic of 205 gives -50, so it
        // overhangs both sides equally.
        x = (Width() - graphic->Width()) / 2;
        y = (Height() - graphic->Height()) / 2;
    }
    canvas->Draw(x, y, graphic);
}
