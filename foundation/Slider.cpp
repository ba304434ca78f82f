/*
 * Draws a horizontal slider with a pointed thumb and tick marks and lets the mouse and keys change
 * its value. PositionToX maps values to columns for the thumb and the ticks, and MouseMove applies
 * the inverse while dragging. Page steps and drags both end in SetPosition, which clamps the
 * value, repaints the thumb and fires OnChange only on a real change. A timer toggles lit_ to make
 * the focused thumb blink, while mouse capture keeps it lit.
 */
#include "foundation/Slider.h"

#include "foundation/HelperUtils.h"
#include "foundation/HelperUtilsForms.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/widgets/Drawing.h"
#include "vcl/widgets/Timer.h"
#include "vcl/widgets/VirtualKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>

VCL_PUBLISH(TSlider, "Slider") {
    VCL_PROPERTY(Min);
    VCL_PROPERTY(Max);
    VCL_PROPERTY(Position);
    VCL_PROPERTY(PageSize);
    VCL_EVENT(OnChange);
    VCL_MESSAGE(WM_SETFOCUS, WMSetFocus);
    VCL_MESSAGE(WM_KILLFOCUS, WMKillFocus);
}

namespace {

constexpr Cardinal BlinkInterval = 200;
constexpr int ThumbWidth = 9;
constexpr int ThumbHeight = 18;
// 4 for a width of 9: four columns on each side of one centre column. An even width would have no
// centre for the point to end on.
constexpr int ThumbHalf = ThumbWidth / 2;
// The thumb's sides end this far above its bottom, where the point begins.
constexpr int PointHeight = (ThumbWidth - 1) / 2 + 1;
// What a press may miss the thumb by and still take it.
constexpr int GripMargin = 2;
constexpr int TrackTop = 2;
constexpr int TrackHeight = 12;
constexpr int TickTop = 19;
constexpr int LongTickBottom = 23;
constexpr int ShortTickBottom = 22;

// Narrows a 64-bit sum by saturating instead of wrapping, so a step up from near the largest
// Integer stays at that end.
Integer clampToInteger(Int64 value) {
    return static_cast<Integer>(std::clamp<Int64>(value, std::numeric_limits<Integer>::min(),
                                                  std::numeric_limits<Integer>::max()));
}

// Half way between the button face and the button highlight, channel by channel.
TColor litColor() {
    // System colours are indexes rather than channel values, so they are resolved before the
    // averaging.
    const TColorRef face = ColorToRGB(clBtnFace);
    const TColorRef light = ColorToRGB(clBtnHighlight);
    const auto channel = [&](int shift) {
        return static_cast<Byte>((((face >> shift) & 0xFF) + ((light >> shift) & 0xFF)) / 2);
    };
    return static_cast<TColor>(RGB(channel(0), channel(8), channel(16)));
}

// A line in the canvas's pen with both ends drawn.
void lineThrough(TCanvas* canvas, int x0, int y0, int x1, int y1) {
    canvas->MoveTo(x0, y0);
    canvas->LineTo(x1, y1);
    // LineTo leaves out its end point, so that pixel is set separately; the corners and the tip of
    // the thumb would otherwise have gaps.
    canvas->SetPixels(x1, y1, canvas->Pen()->Color());
}

} // namespace

TSlider::TSlider(TComponent* AOwner) : TCustomControl(AOwner) {
    defaultBounds(0, 0, 121, 25);
    SetTabStop(true);
    blinkTimer_ = TTimer::Create(this);
    blinkTimer_->SetInterval(BlinkInterval);
    blinkTimer_->OnTimer = MethodOf<&TSlider::blink>(this);
}

TSlider::~TSlider() = default;

// The value.

void TSlider::SetPosition(int Value) {
    Value = ClampInt(Value, min_, max_);
    // Compared after clamping, so a step beyond an end the slider already stands on neither
    // repaints nor fires OnChange.
    if (Value == position_) {
        return;
    }
    // The thumb's rectangle follows position_, so it is invalidated once at the old place and once
    // at the new one.
    invalidateThumb();
    position_ = Value;
    invalidateThumb();
    if (OnChange) {
        OnChange(this);
    }
}

void TSlider::SetMin(int Value) {
    min_ = Value;
    Invalidate();
}

void TSlider::SetMax(int Value) {
    max_ = Value;
    Invalidate();
}

void TSlider::SetPageSize(int Value) {
    // Must stay at least 1: paintTicks divides by it and advances its loop by it.
    pageSize_ = std::max(Value, 1);
    Invalidate();
}

void TSlider::stepBy(Int64 Delta) {
    SetPosition(clampToInteger(Int64(position_) + Delta));
}

int TSlider::PositionToX(int Value) const {
    // An empty or reversed range would divide by zero or less below, so the thumb rests at the
    // left end.
    if (min_ >= max_) {
        return ThumbHalf;
    }
    // The centre column travels over the width less one thumb, which keeps the whole thumb inside.
    // At a client width of 121 the span is 112, so value 50 of 0..100 gives 56 + 4 = 60. Doubles
    // also keep max - min from overflowing.
    const double span = double(ClientWidth() - ThumbWidth);
    // Ties go to the even neighbour, as the processor rounds.
    return static_cast<int>(
        std::nearbyint(span * (double(Value) - min_) / (double(max_) - min_) + ThumbHalf));
}

TRect TSlider::ThumbRect() const {
    return Bounds(PositionToX(position_) - ThumbHalf, 0, ThumbWidth, ThumbHeight);
}

bool TSlider::ThumbLit() const {
    // Capture lights the thumb whatever the blink state; without it, lit_ counts only while the
    // control has the focus.
    return MouseCapture() || (Focused() && lit_);
}

void TSlider::invalidateThumb() {
    invalidateArea(ThumbRect());
}

// Painting.

void TSlider::Paint() {
    TCanvas* canvas = Canvas();
    // The track comes first because the thumb overlaps it. The ticks start at row 19, below the
    // thumb's last row 17.
    paintTrack(canvas);
    paintThumb(canvas);
    paintTicks(canvas);
}

void TSlider::paintTrack(TCanvas* Canvas) {
    TRect track = Bounds(0, TrackTop, ClientWidth(), TrackHeight);
    DrawEdge(Canvas, track, EdgeSunken);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Enabled() ? clWindow : clBtnFace);
    Canvas->FillRect(track);
}

void TSlider::paintThumb(TCanvas* Canvas) {
    const TRect thumb = ThumbRect();
    const int left = thumb.Left;
    const int right = thumb.Right - 1;
    const int middle = left + ThumbHalf;
    const int bottom = thumb.Bottom - 1;
    const int shoulder = thumb.Bottom - PointHeight;

    // The face: the rectangle down to the shoulder, then the rows of the point.
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(ThumbLit() ? litColor() : clBtnFace);
    Canvas->FillRect(Rect(left, thumb.Top, thumb.Right, shoulder + 1));
    // Each row loses one column per side: with the shoulder at row 13, row 14 is 7 pixels wide and
    // row 17 just the centre pixel. The + 1 is there because the right edge of a rectangle is
    // exclusive.
    for (int y = shoulder + 1; y <= bottom; ++y) {
        Canvas->FillRect(Rect(left + (y - shoulder), y, right - (y - shoulder) + 1, y + 1));
    }

    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetColor(clBtnHighlight);
    lineThrough(Canvas, left, shoulder - 1, left, thumb.Top);
    lineThrough(Canvas, left, thumb.Top, right - 1, thumb.Top);
    Canvas->Pen()->SetColor(clBlack);
    lineThrough(Canvas, right, thumb.Top, right, shoulder);
    lineThrough(Canvas, right, shoulder, middle, bottom);
    lineThrough(Canvas, left, shoulder, middle, bottom);
    // The shadow runs one pixel inside the black outline and stops a row above the tip, so the
    // outline drawn before it stays whole.
    Canvas->Pen()->SetColor(clBtnShadow);
    lineThrough(Canvas, right - 1, thumb.Top + 1, right - 1, shoulder);
    lineThrough(Canvas, right - 1, shoulder, middle, bottom - 1);
    lineThrough(Canvas, left + 1, shoulder, middle, bottom - 1);
}

void TSlider::paintTicks(TCanvas* Canvas) {
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clBlack);
    for (const int value : {min_, max_}) {
        const int x = PositionToX(value);
        Canvas->FillRect(Rect(x, TickTop, x + 1, LongTickBottom));
    }
    if (min_ >= max_) {
        return;
    }
    // Counts the ticks strictly between the ends: 0..100 with a page of 10 gives 99 / 10 = 9, at
    // 10 to 90. The difference can exceed 32 bits, hence Int64.
    const Int64 steps = (Int64(max_) - min_ - 1) / pageSize_;
    // Also bounds the loop below to about one pass per pixel, however large the range is.
    if (steps > ClientWidth()) {
        // More ticks than pixels: every column between the ends has one.
        Canvas->FillRect(Rect(PositionToX(min_) + 1, TickTop, PositionToX(max_), ShortTickBottom));
        return;
    }
    // The 64-bit counter can step past max_ without wrapping, even when max_ is the largest
    // Integer.
    for (Int64 value = Int64(min_) + pageSize_; value < max_; value += pageSize_) {
        const int x = PositionToX(static_cast<int>(value));
        Canvas->FillRect(Rect(x, TickTop, x + 1, ShortTickBottom));
    }
}

void TSlider::WMSetFocus(TWMSetFocus& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    // The blink starts from the unlit state each time the focus arrives.
    lit_ = false;
    invalidateThumb();
}

void TSlider::WMKillFocus(TWMKillFocus& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    lit_ = false;
    invalidateThumb();
}

void TSlider::blink(TObject* /*Sender*/) {
    if (Focused()) {
        lit_ = !lit_;
        invalidateThumb();
    }
}

// Mouse and keys.

void TSlider::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        if (CanFocus()) {
            SetFocus();
        }
        const TRect thumb = ThumbRect();
        // The grip is 13 columns wide: with the thumb's centre at 60 it covers 54..66, so a press
        // at 53 pages down and one at 67 pages up. A press below it within those columns changes
        // nothing.
        const TRect grip = Rect(thumb.Left - GripMargin, thumb.Top - GripMargin,
                                thumb.Right + GripMargin, thumb.Bottom + GripMargin);
        if (X >= grip.Left && X < grip.Right && Y >= grip.Top && Y < grip.Bottom) {
            dragging_ = true;
            // Remembers how far from the centre the thumb was taken, so that it does not jump to
            // the pointer on the first move.
            dragOffset_ = X - PositionToX(position_);
            RefreshCursor();
        } else if (X < grip.Left) {
            stepBy(-Int64(pageSize_));
        } else if (X >= grip.Right) {
            stepBy(pageSize_);
        }
        // SetPosition repaints only when the value changes, but the press can also change how the
        // thumb is lit.
        invalidateThumb();
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TSlider::MouseMove(TShiftState Shift, int X, int Y) {
    if (MouseCapture()) {
        // Leaves a focused thumb lit after the release, until the next blink.
        lit_ = true;
        const int span = ClientWidth() - ThumbWidth;
        if (dragging_ && min_ < max_ && span > 0) {
            // The inverse of PositionToX: with 0..100, a span of 112 and no offset, X = 88 gives
            // 84 * 100 / 112 = 75.
            const double steps =
                std::nearbyint(double(X - dragOffset_ - ThumbHalf) * (double(max_) - min_) / span);
            // Clamped while still a double, because a pointer far outside the control could give a
            // value that does not fit an int.
            SetPosition(static_cast<int>(std::clamp(min_ + steps, double(min_), double(max_))));
        }
        invalidateThumb();
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TSlider::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        dragging_ = false;
        invalidateThumb();
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TSlider::KeyDown(Word& Key, TShiftState Shift) {
    // Keys do not step the value while the mouse is captured, so they cannot work against a drag;
    // the inherited handler still gets them.
    if (!MouseCapture()) {
        switch (Key) {
        case VK_PRIOR:
        case VK_LEFT:
        case VK_UP:
            stepBy(-Int64(pageSize_));
            break;
        case VK_NEXT:
        case VK_RIGHT:
        case VK_DOWN:
            stepBy(pageSize_);
            break;
        default:
            break;
        }
    }
    TCustomControl::KeyDown(Key, Shift);
}
