/*
 * Two picture pickers that supply their base form with a folder and a way to draw the preview. The
 * base asks for the folder when it lists and loads, and for the drawing when it paints. One scales
 * the whole picture; the other cuts it at 320 by 256.
 */
#include "eventcommands/SelPanorama.h"

#include "foundation/Routines.h"
#include "media/LumeoBoard.h"
#include "media/LumeoSheet.h"
#include "vcl/core/ClassBuilder.h"

#include <algorithm>

VCL_PUBLISH(TFormSelPanorama, "SelPanorama") {
    VCL_METHOD(FormCreate);
}

VCL_PUBLISH(TFormSelBackdrop, "SelPanorama") {
    VCL_METHOD(FormCreate);
}

void TFormSelPanorama::FormCreate(TObject* Sender) {
    // The base handler creates Sheet, so it must run before AutoSize is set.
    TFormSelPicture::FormCreate(Sender);
    Sheet->AutoSize = true;
}

String TFormSelPanorama::folder() const {
    return "Panorama";
}

void TFormSelPanorama::drawPreview(TLumeoBoard* Board) {
    if (Sheet->Width() <= 0 || Sheet->Height() <= 0) {
        return;
    }
    TRect dest;
    FitRectCentered(Rect(0, 0, Board->GetWidth(), Board->GetHeight()), Sheet->GetBounds(), dest);
    Board->StretchDrawSheet(dest, Sheet, Sheet->GetBounds());
}

void TFormSelBackdrop::FormCreate(TObject* Sender) {
    TFormSelPicture::FormCreate(Sender);
    Sheet->AutoSize = true;
}

String TFormSelBackdrop::folder() const {
    return "Backdrop";
}

void TFormSelBackdrop::drawPreview(TLumeoBoard* Board) {
    // The whole height the preview has room for, not only as many rows as the picture is
    // wide.
    Board->DrawSheet(0, 0, Sheet,
                     Rect(0, 0, std::min(Sheet->Width(), PreviewWidth),
                          std::min(Sheet->Height(), PreviewHeight)));
}
