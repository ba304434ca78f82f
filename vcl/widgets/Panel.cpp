/*
 * Draws a bevelled panel with its caption and works out the area left for child controls.
 * AdjustClientRect and Paint use the same bevel and border widths and must stay in step, or
 * children would cover the bevels or leave gaps. Setters that can change the inner area realign
 * the children before they repaint; the alignment setter only repaints.
 */
#include "vcl/widgets/Panel.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Drawing.h"

VCL_PUBLISH(TCustomPanel, "ExtCtrls") {}

VCL_PUBLISH(TPanel, "ExtCtrls") {
    VCL_PROPERTY(Alignment);
    VCL_PROPERTY(BevelInner);
    VCL_PROPERTY(BevelOuter);
    VCL_PROPERTY(BevelWidth);
    VCL_PROPERTY(BorderStyle);
    VCL_PROPERTY(FullRepaint);
    VCL_PROPERTY(Locked);
}

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    controlStyle_ = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                     csOpaque,          csDoubleClicks, csReplicatable};
    defaultBounds(0, 0, 185, 41);
    defaultColor(clBtnFace, false);
}

void TCustomPanel::SetAlignment(TAlignment Value) {
    alignment_ = Value;
    Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut Value) {
    bevelInner_ = Value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value) {
    bevelOuter_ = Value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelWidth(int Value) {
    bevelWidth_ = Value;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
    borderStyle_ = Value;
    Realign();
    Invalidate();
}

TRect TCustomPanel::BorderInsets() const {
    if (borderStyle_ != bsSingle) {
        return TRect{};
    }
    const int edge = Ctl3D() ? 2 : 1;
    return TRect{edge, edge, edge, edge};
}

void TCustomPanel::AdjustClientRect(TRect& Rect) {
    TCustomControl::AdjustClientRect(Rect);
    // The border width counts once and each visible bevel adds bevelWidth_: a border of 3 with
    // both bevels 1 wide takes 5 from every side.
    int bevel = BorderWidth();
    if (bevelOuter_ != bvNone) {
        bevel += bevelWidth_;
    }
    if (bevelInner_ != bvNone) {
        bevel += bevelWidth_;
    }
    Rect.Left += bevel;
    Rect.Top += bevel;
    Rect.Right -= bevel;
    Rect.Bottom -= bevel;
}

namespace {

// Lowered swaps the light and dark edges; every other cut gets the raised colours.
void bevelColors(TBevelCut cut, TColor& top, TColor& bottom) {
    top = cut == bvLowered ? clBtnShadow : clBtnHighlight;
    bottom = cut == bvLowered ? clBtnHighlight : clBtnShadow;
}

} // namespace

void TCustomPanel::Paint() {
    TCanvas* canvas = Canvas();
    TRect rect = ClientRect();
    TColor top = clBtnHighlight;
    TColor bottom = clBtnShadow;
    if (bevelOuter_ != bvNone) {
        bevelColors(bevelOuter_, top, bottom);
        // Frame3D shrinks rect by the width it draws, so each later frame lies inside the one
        // before and rect ends as the interior.
        Frame3D(canvas, rect, top, bottom, bevelWidth_);
    }
    // The border is a frame in the panel's own colour, which shows as a gap between the two
    // bevels.
    Frame3D(canvas, rect, Color(), Color(), BorderWidth());
    if (bevelInner_ != bvNone) {
        bevelColors(bevelInner_, top, bottom);
        Frame3D(canvas, rect, top, bottom, bevelWidth_);
    }
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(rect);
    // A clear brush keeps the text from painting its own background; the solid style is put back
    // at the end.
    canvas->Brush()->SetStyle(bsClear);
    canvas->Font()->Assign(Font());
    const int fontHeight = canvas->TextHeight("W");
    // Centres a strip one text line high: with rect from 1 to 40 and a font height of 13, Top
    // becomes 14 and Bottom 27. Left and Right stay as they are for the alignment flags.
    rect.Top = (rect.Bottom + rect.Top - fontHeight) / 2;
    rect.Bottom = rect.Top + fontHeight;
    unsigned flags = DT_EXPANDTABS | DT_VCENTER;
    if (alignment_ == taCenter) {
        flags |= DT_CENTER;
    } else if (alignment_ == taRightJustify) {
        flags |= DT_RIGHT;
    }
    DrawText(canvas, Caption(), rect, flags);
    canvas->Brush()->SetStyle(bsSolid);
}
