#pragma once

#include "eventcommands/SelPicture.h"

/** Picks a panorama: the picture shrunk to fit the preview, centred. */
class TFormSelPanorama : public TFormSelPicture {
    VCL_CLASS(TFormSelPanorama, TFormSelPicture)
public:
    using TFormSelPicture::TFormSelPicture;

    void FormCreate(TObject* Sender);

protected:
    String folder() const override;
    void drawPreview(TLumeoBoard* Board) override;
};

/** Picks a battle background: the picture drawn unscaled from its top-left corner. */
class TFormSelBackdrop : public TFormSelPicture {
    VCL_CLASS(TFormSelBackdrop, TFormSelPicture)
public:
    using TFormSelPicture::TFormSelPicture;

    static constexpr int PreviewWidth = 320;
    static constexpr int PreviewHeight = 256;

    void FormCreate(TObject* Sender);

protected:
    String folder() const override;
    void drawPreview(TLumeoBoard* Board) override;
};
