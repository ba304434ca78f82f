/*
 * Keeps a shape and a style as plain values that Paint reads, with setters that request the
 * repaint.
 */
#pragma once

#include "vcl/widgets/GraphicControl.h"

/* The box and frame go round the whole control, the four line shapes mark one side with two lines,
   and bsSpacer paints nothing. */
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
VCL_ENUM_NAMES(TBevelShape, "bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine",
               "bsRightLine", "bsSpacer")
enum TBevelStyle { bsLowered, bsRaised };
VCL_ENUM_NAMES(TBevelStyle, "bsLowered", "bsRaised")

/** A bevelled box, frame or line drawn in the system's shadow and highlight colours. */
class TBevel : public TGraphicControl {
    VCL_CLASS(TBevel, TGraphicControl)
public:
    explicit TBevel(TComponent* AOwner);

    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape Value);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle Value);

protected:
    void Paint() override;

private:
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};
