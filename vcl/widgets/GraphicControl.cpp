/*
 * Routes two ways of being painted into one virtual Paint: a windowless control gets there from a
 * WM_PAINT message, a windowed one from PaintWindow, each with a canvas it owns.
 */
#include "vcl/widgets/GraphicControl.h"

#include "vcl/core/ClassBuilder.h"

VCL_PUBLISH(TGraphicControl, "Controls") {
    VCL_MESSAGE(WM_PAINT, WMPaint);
}

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), canvas_(std::make_unique<TControlCanvas>(this)) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::WMPaint(TWMPaint&) {
    Paint();
}

VCL_PUBLISH(TCustomControl, "Controls") {}

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), canvas_(std::make_unique<TControlCanvas>(this)) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow() {
    Paint();
}
