/*
 * Adds a second list for disabled drawing to an image list, and fills the list from one tall
 * picture. Notification clears the reference when the second list is removed, so DoDraw tests it
 * for null before each use and otherwise falls back to the inherited drawing.
 */
#include "foundation/ImageListEx.h"

#include "foundation/ComponentReference.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

VCL_PUBLISH(TImageListEx, "ImageListEx") {
    VCL_PROPERTY(DisabledImages);
}

TImageListEx::TImageListEx(TComponent* AOwner) : TImageList(AOwner) {}

void TImageListEx::SetDisabledImages(TCustomImageList* Value) {
    ReferTo(this, disabledImages_, Value);
}

void TImageListEx::Notification(TComponent* AComponent, TOperation Operation) {
    TImageList::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == disabledImages_) {
        disabledImages_ = nullptr;
    }
}

void TImageListEx::DoDraw(int Index, TCanvas* Canvas, int X, int Y, bool Enabled) {
    if (!Enabled && disabledImages_ != nullptr) {
        disabledImages_->Draw(Canvas, X, Y, Index, false);
        return;
    }
    TImageList::DoDraw(Index, Canvas, X, Y, Enabled);
}

void TImageListEx::LoadFromStrip(TGraphic* Graphic) {
    Clear();
    if (Graphic == nullptr || Height() <= 0) {
        return;
    }
    // Integer division drops a partial picture: a strip 50 high with a list height of 16 gives 3
    // pictures, and the last 2 rows are ignored.
    const int count = Graphic->Height() / Height();
    auto* source = dynamic_cast<TBitmap*>(Graphic);
    for (int i = 0; i < count; ++i) {
        TBitmap piece;
        if (source != nullptr) {
            piece.SetPixelFormat(source->PixelFormat());
            if (!source->Palette().empty()) {
                piece.SetPalette(source->Palette());
            }
        }
        piece.SetWidth(Graphic->Width());
        piece.SetHeight(Height());
        // Shifts the strip up so that row i * Height() lands on the piece's top edge: for i = 2
        // and a height of 16 it is drawn at y = -32, and the bitmap's bounds cut off the rest.
        piece.Canvas()->Draw(0, -i * Height(), Graphic);
        AddMasked(&piece, clDefault);
    }
}
