/*
 * Paints a caption as a smoothed banner. Paint draws the text white on black into a 24-bit bitmap
 * of twice the size, counts the set pixels of each 2 x 2 block, and stores the count as a palette
 * index in an 8-bit bitmap, which it then draws inside the edge. Both bitmaps are local and made
 * anew at every paint.
 */
#include "foundation/DeluxeLabel.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/widgets/Drawing.h"

VCL_PUBLISH(TDeluxeLabel, "DeluxeLabel") {}

namespace {

// Index n is the colour of a 2 x 2 block with n pixels of the caption set: the banner blue,
// three greys, then white.
const std::vector<TPaletteEntry>& bannerPalette() {
    // The order matters: Paint writes the pixel count straight into the bitmap as an index into
    // this table.
    static const std::vector<TPaletteEntry> palette{{42, 101, 181, 0},
                                                    {128, 128, 128, 0},
                                                    {160, 160, 164, 0},
                                                    {192, 192, 192, 0},
                                                    {255, 255, 255, 0}};
    return palette;
}

bool isSet(const Byte* row, int x) {
    // A 24-bit pixel takes three bytes; one that is not pure black counts as set.
    const Byte* pixel = row + x * 3;
    return (pixel[0] | pixel[1] | pixel[2]) != 0;
}

} // namespace

TDeluxeLabel::TDeluxeLabel(TComponent* AOwner) : TCustomLabel(AOwner) {
    SetAutoSize(false);
    defaultBounds(Left(), Top(), 121, 21);
}

void TDeluxeLabel::Paint() {
    TCanvas* canvas = Canvas();
    TRect inner = ClientRect();
    DrawEdge(canvas, inner, EdgeSunkenOuter);
    const int width = inner.Width();
    const int height = inner.Height();
    if (width <= 0 || height <= 0) {
        return;
    }

    TBitmap work;
    work.SetPixelFormat(pf24bit);
    work.SetWidth(width * 2);
    work.SetHeight(height * 2);
    TCanvas* drawing = work.Canvas();
    drawing->Brush()->SetStyle(bsSolid);
    drawing->Brush()->SetColor(clBlack);
    drawing->FillRect(Rect(0, 0, width * 2, height * 2));
    drawing->Font()->SetName(FontName);
    // A negative height asks for the character height without internal leading, here the full
    // height of the doubled bitmap.
    drawing->Font()->SetHeight(-height * 2);
    drawing->Font()->SetColor(clWhite);
    drawing->Brush()->SetStyle(bsClear);
    // A caption wider than the bitmap gives a negative start, which cuts both sides alike.
    drawing->TextOut((width * 2 - drawing->TextWidth(Caption())) / 2, 0, Caption());

    TBitmap banner;
    banner.SetPixelFormat(pf8bit);
    banner.SetWidth(width);
    banner.SetHeight(height);
    banner.SetPalette(bannerPalette());
    for (int y = 0; y < height; ++y) {
        const Byte* upper = work.ScanLine(y * 2);
        const Byte* lower = work.ScanLine(y * 2 + 1);
        Byte* out = banner.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            // Each test adds 0 or 1, so the index stays within 0 to 4: three set pixels give 3,
            // the lightest grey.
            out[x] = static_cast<Byte>(isSet(upper, x * 2) + isSet(upper, x * 2 + 1) +
                                       isSet(lower, x * 2) + isSet(lower, x * 2 + 1));
        }
    }
    canvas->Draw(inner.Left, inner.Top, &banner);
}
