#pragma once

#include "vcl/widgets/ControlCanvas.h"
#include "vcl/widgets/WinControl.h"

#include <memory>

/**
 * A control without a window: its parent paints it (Paint on its canvas, which draws into
 * the parent's pixels at the control's place) and hands it the mouse messages over its area.
 */
class TGraphicControl : public TControl {
    VCL_CLASS(TGraphicControl, TControl)
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;

    TCanvas* Canvas() const { return canvas_.get(); }

protected:
    virtual void Paint() {}
    void WMPaint(TWMPaint& Message);

private:
    std::unique_ptr<TControlCanvas> canvas_;
};

/** A windowed control that paints itself on its canvas (Paint). */
class TCustomControl : public TWinControl {
    VCL_CLASS(TCustomControl, TWinControl)
public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;

    TCanvas* Canvas() const { return canvas_.get(); }

protected:
    virtual void Paint() {}
    void PaintWindow() override;

private:
    std::unique_ptr<TControlCanvas> canvas_;
};
