/*
 * Draws shapes, pictures and text on a device context that is fetched on demand through Handle.
 * Shape and picture calls shift canvas coordinates by the context's origin, then hand paint a box
 * of the pixels they may touch and a lambda that does the drawing. There the current font, brush
 * and pen are passed on, the two change events are fired around the lambda and the touched area is
 * reported to the context. Text takes another path: it goes to the platform's text-out entry in
 * canvas coordinates, with the same events around it.
 */
#include "vcl/graphics/Canvas.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/GraphicsConsts.h"
#include "vcl/graphics/SurfacePainter.h"

#include <algorithm>

using vcl::raster::Box;

namespace {

// Right and bottom are exclusive, hence the + 1: points (2, 3) and (5, 1) give left 2, top 1,
// right 6, bottom 4.
Box boundsOf(const std::vector<vcl::raster::Point>& points) {
    if (points.empty()) {
        return {};
    }
    Box box{points[0].x, points[0].y, points[0].x + 1, points[0].y + 1};
    for (const auto& p : points) {
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x + 1),
               std::max(box.bottom, p.y + 1)};
    }
    return box;
}

} // namespace

VCL_PUBLISH(TCanvas, "Graphics") {}

TCanvas::TCanvas()
    : font_(std::make_unique<TFont>()), pen_(std::make_unique<TPen>()),
      brush_(std::make_unique<TBrush>()) {}

// The device context is held by a plain pointer and is not released here; whoever supplied it
// keeps ownership.
TCanvas::~TCanvas() = default;

vcl::TDeviceContext* TCanvas::Handle() {
    if (handle_ == nullptr) {
        CreateHandle();
    }
    // The check is repeated because CreateHandle may leave the handle null, as the base version
    // does.
    if (handle_ == nullptr) {
        throw EInvalidOperation(SNoCanvasHandle);
    }
    return handle_;
}

// An override has to store its context with SetHandle, since handle_ is private; its absence makes
// Handle throw.
void TCanvas::CreateHandle() {}

void TCanvas::Changing() {
    if (OnChanging) {
        OnChanging(this);
    }
}

void TCanvas::Changed() {
    if (OnChange) {
        OnChange(this);
    }
}

// Runs before each drawing and text measurement, so edits to the font or brush take effect at the
// next call without any notification. Colours go through ColorToRGB because they may be system
// colours.
void TCanvas::selectInto(vcl::TDeviceContext* dc) {
    dc->setTextColor(ColorToRGB(font_->Color()));
    dc->setBackgroundColor(ColorToRGB(brush_->Color()));
    dc->setBackgroundMode(brush_->Style() == bsSolid ? platform::BackgroundMode::Opaque
                                                     : platform::BackgroundMode::Transparent);
    dc->setFont(font_->spec());
}

namespace {

// The device's origin as it is now: a control's device context places itself at the control
// when it is asked for its pixels, so a canvas's first drawing lands where later ones do.
vcl::raster::Point currentOrigin(vcl::TDeviceContext* dc) {
    dc->pixels();
    return dc->origin();
}

} // namespace

// The edges are shifted but not put in order, so a reversed rectangle stays reversed. With origin
// (100, 50), the rectangle (1, 2, 5, 6) becomes (101, 52, 105, 56).
Box TCanvas::toDevice(const TRect& rect) {
    const vcl::raster::Point origin = currentOrigin(Handle());
    return {rect.Left + origin.x, rect.Top + origin.y, rect.Right + origin.x,
            rect.Bottom + origin.y};
}

vcl::raster::Point TCanvas::toDevice(int x, int y) {
    const vcl::raster::Point origin = currentOrigin(Handle());
    return {x + origin.x, y + origin.y};
}

// The reach is in device pixels and does not limit the drawing; it only decides what is reported
// as changed, so a caller must make it large enough for everything its lambda touches.
void TCanvas::paint(const Box& reach,
                    const std::function<void(vcl::SurfacePainter& painter)>& draw) {
    vcl::TDeviceContext* dc = Handle();
    selectInto(dc);
    // Pixels are asked for before the clip and the origin are read, because a control's context
    // places itself during that call.
    vcl::PixelSurface* surface = dc->pixels();
    const Box clip = dc->deviceClip();
    // Leaving here, ahead of Changing, keeps both events silent when nothing can be drawn.
    if (surface == nullptr || clip.empty()) {
        return;
    }
    Changing();
    vcl::SurfacePainter painter(*surface, clip);
    painter.pen = {ColorToRGB(pen_->Color()), pen_->Style(), pen_->Mode(), pen_->Width()};
    const TBitmap* pattern = brush_->Bitmap();
    const vcl::raster::Point origin = dc->origin();
    // The pattern is a pointer into the brush's bitmap, used only while this painter lives. Its
    // origin is shifted like the shapes, so the pattern stays aligned with the canvas wherever the
    // control sits.
    painter.brush = {ColorToRGB(brush_->Color()),
                     brush_->Style(),
                     pattern != nullptr && !pattern->Empty() ? &pattern->surface() : nullptr,
                     {brush_->Origin().X + origin.x, brush_->Origin().Y + origin.y}};
    painter.background = {dc->backgroundColor(),
                          dc->backgroundMode() == platform::BackgroundMode::Opaque};
    draw(painter);
    // Drawing wholly outside the clip reports no pixels, yet Changed still fires to pair with
    // Changing.
    const Box changed = reach.intersected(clip);
    if (!changed.empty()) {
        dc->pixelsChanged(changed);
    }
    Changed();
}

TRect TCanvas::ClipRect() {
    vcl::TDeviceContext* dc = Handle();
    const Box clip = dc->deviceClip();
    const vcl::raster::Point origin = dc->origin();
    return {clip.left - origin.x, clip.top - origin.y, clip.right - origin.x,
            clip.bottom - origin.y};
}

// Reading fires no events and selects nothing; a context without pixels also answers -1.
TColor TCanvas::Pixels(int X, int Y) {
    vcl::TDeviceContext* dc = Handle();
    vcl::PixelSurface* surface = dc->pixels();
    if (surface == nullptr) {
        return -1;
    }
    const vcl::SurfacePainter painter(*surface, dc->deviceClip());
    const vcl::raster::Point p = toDevice(X, Y);
    const auto color = painter.pixel(p.x, p.y);
    return color ? TColor(*color) : -1;
}

void TCanvas::SetPixels(int X, int Y, TColor Value) {
    const vcl::raster::Point p = toDevice(X, Y);
    paint(Box{p.x, p.y, p.x + 1, p.y + 1},
          [&](vcl::SurfacePainter& painter) { painter.setPixel(p.x, p.y, ColorToRGB(Value)); });
}

void TCanvas::MoveTo(int X, int Y) {
    penPos_ = {X, Y};
    // Restarts the pen's pattern. LineTo sets penPos_ directly instead of calling this method, so
    // the phase is not reset between joined lines.
    penPhase_ = 0;
}

void TCanvas::LineTo(int X, int Y) {
    const vcl::raster::Point from = toDevice(penPos_.X, penPos_.Y);
    const vcl::raster::Point to = toDevice(X, Y);
    // The margin is the full pen width on each side, and at least 1 for a zero width. A line from
    // (0, 0) to (10, 0) with width 3 has bounds (0, 0, 11, 1), which grow to (-3, -3, 14, 4).
    const int reach = std::max(1, pen_->Width());
    paint(boundsOf({from, to}).inflated(reach),
          [&](vcl::SurfacePainter& painter) { painter.line(from, to, penPhase_); });
    penPos_ = {X, Y};
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    const Box box = toDevice(Rect(X1, Y1, X2, Y2));
    // Only the reach is normalized, so corners given in reverse still report a proper area; the
    // painter receives them as passed.
    paint(box.normalized().inflated(std::max(1, pen_->Width())),
          [&](vcl::SurfacePainter& painter) { painter.rectangle(box); });
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    const Box box = toDevice(Rect(X1, Y1, X2, Y2));
    paint(box.normalized().inflated(std::max(1, pen_->Width())),
          [&](vcl::SurfacePainter& painter) { painter.ellipse(box); });
}

void TCanvas::FillRect(const TRect& Rect) {
    const Box box = toDevice(Rect);
    paint(box, [&](vcl::SurfacePainter& painter) { painter.fillRect(box); });
}

void TCanvas::FrameRect(const TRect& Rect) {
    const Box box = toDevice(Rect);
    paint(box, [&](vcl::SurfacePainter& painter) { painter.frameRect(box); });
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
    std::vector<vcl::raster::Point> points;
    for (const TPoint& p : Points) {
        points.push_back(toDevice(p.X, p.Y));
    }
    paint(boundsOf(points).inflated(std::max(1, pen_->Width())),
          [&](vcl::SurfacePainter& painter) { painter.polygon(points); });
}

void TCanvas::PolyBezier(const std::vector<TPoint>& Points) {
    // The size test comes first because size() - 1 would wrap on an empty list, and a single point
    // would pass the remainder test. Seven points pass (6 % 3 is 0) and make two curves; six do
    // not.
    if (Points.size() < 4 || (Points.size() - 1) % 3 != 0) {
        return;
    }
    std::vector<vcl::raster::Point> path;
    for (size_t i = 0; i + 3 < Points.size(); i += 3) {
        const auto curve = vcl::raster::bezierPoints(
            toDevice(Points[i].X, Points[i].Y), toDevice(Points[i + 1].X, Points[i + 1].Y),
            toDevice(Points[i + 2].X, Points[i + 2].Y), toDevice(Points[i + 3].X, Points[i + 3].Y));
        // Each curve starts where the previous one ended, so its first point is dropped to keep
        // the joint from appearing twice in the path.
        path.insert(path.end(), curve.begin() + (path.empty() ? 0 : 1), curve.end());
    }
    paint(boundsOf(path).inflated(std::max(1, pen_->Width())),
          [&](vcl::SurfacePainter& painter) { painter.polyline(path); });
}

void TCanvas::DrawFocusRect(const TRect& Rect) {
    const Box box = toDevice(Rect);
    paint(box, [&](vcl::SurfacePainter& painter) { painter.invertFocusFrame(box); });
}

void TCanvas::FloodFill(int X, int Y, TColor Color, TFillStyle FillStyle) {
    const vcl::raster::Point start = toDevice(X, Y);
    // How far the fill spreads is unknown beforehand, so the whole clip area is given as the
    // reach.
    paint(Handle()->deviceClip(), [&](vcl::SurfacePainter& painter) {
        painter.floodFill(start, ColorToRGB(Color), FillStyle);
    });
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
    if (Graphic != nullptr && !Graphic->Empty()) {
        Graphic->Draw(this, Rect(X, Y, X + Graphic->Width(), Y + Graphic->Height()));
    }
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
    if (Graphic != nullptr && !Graphic->Empty()) {
        Graphic->Draw(this, Rect);
    }
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
    vcl::TDeviceContext* sourceDc = Canvas->Handle();
    const vcl::PixelSurface* source = sourceDc->pixels();
    if (source == nullptr) {
        return;
    }
    const vcl::raster::Point origin = sourceDc->origin();
    // The source rectangle is shifted by the other canvas's origin here, while Dest stays in
    // canvas coordinates because drawSurface shifts it. The copy mode is this canvas's, not the
    // source's.
    drawSurface(*source,
                ::Rect(Source.Left + origin.x, Source.Top + origin.y, Source.Right + origin.x,
                       Source.Bottom + origin.y),
                Dest, copyMode_);
}

// SourceRect counts pixels of the surface itself and gets no origin added, unlike Dest.
void TCanvas::drawSurface(const vcl::PixelSurface& Source, const TRect& SourceRect,
                          const TRect& Dest, TCopyMode Mode, std::optional<TColorRef> Transparent,
                          const vcl::PixelSurface* Mask) {
    const Box dest = toDevice(Dest);
    const Box source{SourceRect.Left, SourceRect.Top, SourceRect.Right, SourceRect.Bottom};
    paint(dest, [&](vcl::SurfacePainter& painter) {
        painter.copyFrom(Source, source, dest, Mode, Transparent, Mask);
    });
}

void TCanvas::TextOut(int X, int Y, const String& Text) {
    vcl::TDeviceContext* dc = Handle();
    selectInto(dc);
    Changing();
    platform::extTextOut({dc, X, Y, 0, std::nullopt, Text, {}});
    Changed();
    // Comes after Changed, so an OnChange handler still sees the old pen position. Text 42 wide
    // drawn at X = 10 leaves the pen at 52.
    MoveTo(X + TextWidth(Text), Y);
}

void TCanvas::TextRect(const TRect& Rect, int X, int Y, const String& Text) {
    vcl::TDeviceContext* dc = Handle();
    selectInto(dc);
    unsigned options = platform::TextOutClipped;
    // Any style but bsClear asks for the fill, hatched ones included, although selectInto makes
    // the background opaque for bsSolid alone.
    if (brush_->Style() != bsClear) {
        options |= platform::TextOutOpaque;
    }
    Changing();
    platform::extTextOut({dc,
                          X,
                          Y,
                          options,
                          platform::TextOutRect{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom},
                          Text,
                          {}});
    Changed();
}

TSize TCanvas::TextExtent(const String& Text) {
    vcl::TDeviceContext* dc = Handle();
    selectInto(dc);
    // Measured after selectInto so that the current font counts, not the one last used on the
    // context.
    const platform::TextExtent extent = dc->textExtent(Text);
    return {extent.cx, extent.cy};
}
