#pragma once

#include "vcl/core/Component.h"
#include "vcl/core/MethodPointer.h"
#include "vcl/graphics/Colors.h"
#include "vcl/graphics/PixelSurface.h"

#include <vector>

class TBitmap;
class TCanvas;

/**
 * A list of pictures of one size, each with a mask, drawn by index. Changing Width or Height
 * empties the list. Disabled drawing shows the picture's shape embossed: every opaque pixel
 * that is not white is drawn in clBtnHighlight one pixel right and down, then in clBtnShadow
 * in place.
 */
class TCustomImageList : public TComponent {
    VCL_CLASS(TCustomImageList, TComponent)
public:
    explicit TCustomImageList(TComponent* AOwner);

    int Width() const { return width_; }
    void SetWidth(int Value);
    int Height() const { return height_; }
    void SetHeight(int Value);
    int Count() const { return int(images_.size()); }

    /**
     * Adds the pictures of Image, cut from left to right into pieces of the list's width (rows
     * below the list's height are left out, missing rows are transparent); pixels of MaskColor
     * become transparent, clDefault meaning the colour of the bitmap's bottom-left pixel.
     * Answers the index of the first added picture, -1 when Image is narrower than the list.
     */
    int AddMasked(TBitmap* Image, TColor MaskColor);
    void Clear();
    /** Draws picture Index with its top-left corner at (X, Y); EInvalidOperation "Invalid
     *  ImageList Index" for an index that does not exist. */
    void Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled = true);

    /** The pixels (pf32bit) and mask (pf1bit, 1 where transparent) of a picture, for the widget
     *  layer; EInvalidOperation for an index that does not exist. */
    const vcl::PixelSurface& imagePixels(int Index) const;
    const vcl::PixelSurface& imageMask(int Index) const;

    /** Fires when pictures are added or the list is emptied. */
    TNotifyEvent OnChange;

protected:
    /** Draws one picture; subclasses change how (a second list for disabled pictures). */
    virtual void DoDraw(int Index, TCanvas* Canvas, int X, int Y, bool Enabled);
    virtual void Change();

private:
    struct Picture {
        vcl::PixelSurface pixels;
        vcl::PixelSurface mask;
    };
    const Picture& picture(int Index) const;

    int width_ = 16;
    int height_ = 16;
    std::vector<Picture> images_;
};

class TImageList : public TCustomImageList {
    VCL_CLASS(TImageList, TCustomImageList)
public:
    using TCustomImageList::TCustomImageList;
};
