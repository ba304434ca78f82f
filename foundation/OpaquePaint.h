#pragma once

#include "vcl/widgets/GraphicControl.h"

/**
 * A windowed paint box that, while Opaque, leaves its background unerased, so an owner that
 * copies a whole off-screen picture into it in OnPaint does not flicker. OnPaint gets a canvas
 * with the box's font and colour; in design mode a dashed outline shows the box first. A
 * double click of the right button fires OnRightDblClick.
 */
class TOpaquePaintBox : public TCustomControl {
    VCL_CLASS(TOpaquePaintBox, TCustomControl)
public:
    explicit TOpaquePaintBox(TComponent* AOwner);

    bool Opaque() const { return opaque_; }
    void SetOpaque(bool Value) { opaque_ = Value; }

    TNotifyEvent OnPaint;
    TNotifyEvent OnRightDblClick;

protected:
    void EraseBackground() override;
    void Paint() override;

    void WMRButtonDblClk(TWMMouse& Message);

private:
    bool opaque_ = true;
};
