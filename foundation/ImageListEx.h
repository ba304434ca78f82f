#pragma once

#include "vcl/graphics/ImageList.h"

class TGraphic;

/**
 * An image list with a second list for its disabled pictures: a picture drawn disabled is the
 * picture of the same index in DisabledImages, drawn there in the disabled style. Pictures can
 * come from one vertical strip (LoadFromStrip).
 */
class TImageListEx : public TImageList {
    VCL_CLASS(TImageListEx, TImageList)
public:
    explicit TImageListEx(TComponent* AOwner);

    TCustomImageList* DisabledImages() const { return disabledImages_; }
    void SetDisabledImages(TCustomImageList* Value);

    /**
     * Empties the list and cuts Graphic from top to bottom into pictures of the list's height
     * (Graphic's height div that height of them, each as wide as Graphic, in Graphic's pixel
     * format and palette), each added with the colour of its own bottom-left pixel clear.
     */
    void LoadFromStrip(TGraphic* Graphic);

protected:
    void DoDraw(int Index, TCanvas* Canvas, int X, int Y, bool Enabled) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TCustomImageList* disabledImages_ = nullptr;
};
