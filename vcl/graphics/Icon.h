#pragma once

#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/PixelSurface.h"

/**
 * An icon or cursor: pixels with a mask, always drawn transparently, and for a cursor the hot
 * spot. Loads icon (.ico) and cursor (.cur) files, and plain pictures (BMP), whose pixels of
 * the bottom-left pixel's colour become transparent; saves as an icon or cursor file.
 */
class TIcon : public TGraphic {
    VCL_CLASS(TIcon, TGraphic)
public:
    TIcon();

    /** From an icon; from a bitmap, whose pixels of its TransparentColor become transparent. */
    void Assign(TPersistent* Source) override;

    bool Empty() const override { return image_.empty(); }
    int Width() const override { return image_.width(); }
    /** An icon's size cannot be changed: EInvalidGraphicOperation. */
    void SetWidth(int Value) override;
    int Height() const override { return image_.height(); }
    void SetHeight(int Value) override;
    bool Transparent() const override { return true; }

    /** EInvalidGraphic "Icon image is not valid" for anything but an icon, cursor or BMP. */
    void LoadFromStream(TStream* Stream) override;
    void SaveToStream(TStream* Stream) override;
    /** Loads a picture compiled into the program; EResNotFound when there is none. */
    void LoadFromResourceName(const String& ResName);

    /** The point of a cursor that is the mouse position (0, 0 for icons and pictures). */
    TPoint HotSpot() const { return hotSpot_; }
    bool isCursor() const { return cursor_; }
    /** The pixels (pf32bit) and the mask (pf1bit, 1 where transparent). */
    const vcl::PixelSurface& image() const { return image_; }
    const vcl::PixelSurface& mask() const { return mask_; }

protected:
    void Draw(TCanvas* ACanvas, const TRect& Rect) override;

private:
    void fromPicture(const vcl::PixelSurface& picture, TColorRef transparent);

    vcl::PixelSurface image_;
    vcl::PixelSurface mask_;
    TPoint hotSpot_;
    bool cursor_ = false;
};
