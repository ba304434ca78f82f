/*
 * Draws the selection frame, the hatched picture background and the marching outline on a canvas.
 * Two scope objects hold the temporary state: one lends the brush a pattern, the other narrows the
 * clipping, and their destructors undo this when the drawing ends. Pen and brush settings made
 * directly on the canvas are not undone, so a caller that draws on must set its own.
 */
#include "foundation/Routines.h"
#include "media/LumeoBoard.h"
#include "vcl/core/Arithmetic.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

#include <optional>

namespace {

// The brush's pattern bitmap and origin, put back when the drawing ends (also by an error).
class BrushPatternScope {
public:
    // The old origin is read before it is replaced. The pattern is only borrowed, so it must
    // outlive this object.
    BrushPatternScope(TBrush* brush, TBitmap* pattern, TPoint origin)
        : brush_(brush), oldOrigin_(brush->Origin()) {
        brush_->SetBitmap(pattern);
        brush_->SetOrigin(origin);
    }
    ~BrushPatternScope() {
        brush_->SetBitmap(nullptr);
        brush_->SetOrigin(oldOrigin_);
    }
    BrushPatternScope(const BrushPatternScope&) = delete;
    BrushPatternScope& operator=(const BrushPatternScope&) = delete;

private:
    TBrush* brush_;
    TPoint oldOrigin_;
};

// Limits drawing to a rectangle of the device context, and lifts the limit again.
class ClipScope {
public:
    // Rect is in canvas coordinates, so the context's origin is added before it becomes a clip
    // box. An existing clip is intersected, which means the limit can narrow the drawing area but
    // never widen it.
    ClipScope(vcl::TDeviceContext* dc, const TRect& rect) : dc_(dc), old_(dc->clipBox()) {
        const vcl::raster::Point origin = dc->origin();
        vcl::raster::Box box{rect.Left + origin.x, rect.Top + origin.y, rect.Right + origin.x,
                             rect.Bottom + origin.y};
        box = box.normalized();
        dc_->setClipBox(old_ ? box.intersected(*old_) : box);
    }
    // An empty old_ puts back the state without a clip box.
    ~ClipScope() { dc_->setClipBox(old_); }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    vcl::TDeviceContext* dc_;
    std::optional<vcl::raster::Box> old_;
};

} // namespace

void DrawSelectionFrame(TLumeoBoard* Board, TColor Color, const TRect& Rect) {
    TCanvas* canvas = Board->GetCanvas();
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetStyle(psSolid);
    const struct {
        int inset;
        TColor color;
    } frames[] = {{0, clBlack}, {3, clBlack}, {2, clWhite}, {1, Color}};
    // The insets differ, so the frames lie side by side and their order is free. For a 32 x 32
    // cell at (0,0) the Color frame is drawn with the corners (1,1) and (31,31).
    for (const auto& frame : frames) {
        canvas->Pen()->SetColor(frame.color);
        canvas->Rectangle(Rect.Left + frame.inset, Rect.Top + frame.inset, Rect.Right - frame.inset,
                          Rect.Bottom - frame.inset);
    }
}

void FillHatchedBackground(TCanvas* Canvas, int OffsetX, int OffsetY) {
    TBitmap pattern;
    pattern.SetWidth(8);
    pattern.SetHeight(8);
    TCanvas* patternCanvas = pattern.Canvas();
    patternCanvas->Brush()->SetColor(clBtnShadow);
    patternCanvas->FillRect(Rect(0, 0, 8, 8));
    // The hatch leaves its gaps alone, so they keep the shadow colour beneath.
    patternCanvas->Brush()->SetColor(clBtnFace);
    patternCanvas->Brush()->SetStyle(bsDiagCross);
    patternCanvas->FillRect(Rect(0, 0, 8, 8));

    // Declared after the pattern, so it is destroyed first and the brush lets go of the bitmap
    // while that still exists.
    const BrushPatternScope scope(Canvas->Brush(), &pattern, Point(-OffsetX, -OffsetY));
    Canvas->FillRect(Canvas->ClipRect());
}

// With Scale 10, Phase 1024 gives offset 10 and Phase -1024 gives -10, which wraps to 86.
void DrawMarchingRect(TCanvas* Canvas, Integer Phase, Integer Scale, const TRect& Rect,
                      TPenStyle PenStyle, TColor PenColor, TColor BrushColor) {
    Canvas->Pen()->SetStyle(PenStyle);
    Canvas->Pen()->SetColor(PenColor);
    Canvas->Pen()->SetMode(pmCopy);
    Canvas->Brush()->SetColor(BrushColor);
    // A tick count past 2^31 arrives as a negative phase; its offset wraps into 0..95 too, so
    // no edge starts inside the rectangle.
    const int offset = (MulDiv(Phase, Scale, 1024) % 96 + 96) % 96;

    // The edges start up to 95 pixels outside Rect; the clip cuts off that overhang.
    const ClipScope clip(Canvas->Handle(), Rect);
    const int r = Rect.Right - 1;
    const int b = Rect.Bottom - 1;
    // Each edge is drawn against the direction of travel. When the offset grows by 1, the top edge
    // starts one pixel further right and its dashes move right with it; the other three follow the
    // same way round.
    Canvas->MoveTo(r + offset, Rect.Top);
    Canvas->LineTo(Rect.Left, Rect.Top);
    Canvas->MoveTo(r, b + offset);
    Canvas->LineTo(r, Rect.Top);
    Canvas->MoveTo(Rect.Left - offset, b);
    Canvas->LineTo(r, b);
    Canvas->MoveTo(Rect.Left, Rect.Top - offset);
    Canvas->LineTo(Rect.Left, b);
}
