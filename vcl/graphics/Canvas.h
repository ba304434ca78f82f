#pragma once

#include "vcl/core/MethodPointer.h"
#include "vcl/core/Persistent.h"
#include "vcl/core/PointsAndRects.h"
#include "vcl/graphics/DeviceContext.h"
#include "vcl/graphics/GraphicsObjects.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TGraphic;
namespace vcl {
class SurfacePainter;
}

/**
 * A canvas: draws with its pen, brush and font on a device context (a bitmap's, or a
 * control's from the widget layer, which overrides CreateHandle to supply one). Shapes,
 * fills and lines follow the exact rules of vcl::raster (filled rectangles cover their box
 * with exclusive right and bottom, ellipses the pixels of the inscribed ellipse, lines leave
 * out their end pixel, flood fill is 4-connected). Every text goes through the platform's
 * text-out entry. OnChanging and OnChange fire around every drawing.
 */
class TCanvas : public TPersistent {
    VCL_CLASS(TCanvas, TPersistent)
public:
    TCanvas();
    ~TCanvas() override;

    TFont* Font() const { return font_.get(); }
    void SetFont(TFont* Value) { font_->Assign(Value); }
    TPen* Pen() const { return pen_.get(); }
    void SetPen(TPen* Value) { pen_->Assign(Value); }
    TBrush* Brush() const { return brush_.get(); }
    void SetBrush(TBrush* Value) { brush_->Assign(Value); }
    TCopyMode CopyMode() const { return copyMode_; }
    void SetCopyMode(TCopyMode Value) { copyMode_ = Value; }
    TPoint PenPos() const { return penPos_; }
    void SetPenPos(TPoint Value) { MoveTo(Value.X, Value.Y); }

    /** The device context, made by CreateHandle when there is none; EInvalidOperation
     *  "Canvas does not allow drawing" when none can be had. */
    vcl::TDeviceContext* Handle();
    void SetHandle(vcl::TDeviceContext* Value) { handle_ = Value; }
    bool HandleAllocated() const { return handle_ != nullptr; }

    /** The area drawing reaches, in the canvas's coordinates. */
    TRect ClipRect();
    /** The colour of a pixel; -1 outside the clip area. */
    TColor Pixels(int X, int Y);
    void SetPixels(int X, int Y, TColor Value);

    void MoveTo(int X, int Y);
    /** A line in the pen from the pen position to (X, Y), without that end pixel. */
    void LineTo(int X, int Y);
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect& Rect) { Rectangle(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void Ellipse(const TRect& Rect) { Ellipse(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom); }
    /** The brush over the rectangle (no pen, no pen mode). */
    void FillRect(const TRect& Rect);
    /** A one-pixel frame of the rectangle in the brush. */
    void FrameRect(const TRect& Rect);
    void Polygon(const std::vector<TPoint>& Points);
    /** Cubic curves through 3n + 1 points (any other count draws nothing), end pixel included. */
    void PolyBezier(const std::vector<TPoint>& Points);
    /** Inverts every other pixel of the rectangle's frame; drawing it again removes it. */
    void DrawFocusRect(const TRect& Rect);
    /** Fills with the brush from (X, Y) up to Color (fsBorder) or over Color (fsSurface). */
    void FloodFill(int X, int Y, TColor Color, TFillStyle FillStyle);

    void Draw(int X, int Y, TGraphic* Graphic);
    /** The graphic stretched into the rectangle by nearest pixel. */
    void StretchDraw(const TRect& Rect, TGraphic* Graphic);
    /** Source of Canvas into Dest of this canvas through CopyMode, stretched by nearest pixel. */
    void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);

    /** Text at (X, Y), its top-left corner; moves the pen position to its end. */
    void TextOut(int X, int Y, const String& Text);
    /** Text at (X, Y) clipped to the rectangle, which an opaque brush fills first. */
    void TextRect(const TRect& Rect, int X, int Y, const String& Text);
    TSize TextExtent(const String& Text);
    int TextWidth(const String& Text) { return TextExtent(Text).cx; }
    int TextHeight(const String& Text) { return TextExtent(Text).cy; }

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

    /**
     * Copies part of a pixel surface into Dest (stretched by nearest pixel) through the copy
     * mode, leaving out pixels of the transparent colour and pixels whose mask pixel is set;
     * what drawing a bitmap, icon or image list comes down to.
     */
    void drawSurface(const vcl::PixelSurface& Source, const TRect& SourceRect, const TRect& Dest,
                     TCopyMode Mode, std::optional<TColorRef> Transparent = std::nullopt,
                     const vcl::PixelSurface* Mask = nullptr);

protected:
    /** Supplies a device context when Handle is asked for without one; the default has none. */
    virtual void CreateHandle();
    virtual void Changing();
    virtual void Changed();

private:
    void paint(const vcl::raster::Box& reach,
               const std::function<void(vcl::SurfacePainter& painter)>& draw);
    /** Puts the brush and font into the device context, as the system's selection does. */
    void selectInto(vcl::TDeviceContext* dc);
    vcl::raster::Point deviceOrigin();
    vcl::raster::Box toDevice(const TRect& rect);
    vcl::raster::Point toDevice(int x, int y);

    std::unique_ptr<TFont> font_;
    std::unique_ptr<TPen> pen_;
    std::unique_ptr<TBrush> brush_;
    vcl::TDeviceContext* handle_ = nullptr;
    TCopyMode copyMode_ = cmSrcCopy;
    TPoint penPos_;
    int penPhase_ = 0;
};
