#pragma once

#include "vcl/widgets/GraphicControl.h"

/** The etched vertical line between tool buttons: a shadow line and a highlight line in the
 *  middle of its width, over its full height. */
class TSpeedDivider : public TGraphicControl {
    VCL_CLASS(TSpeedDivider, TGraphicControl)
public:
    explicit TSpeedDivider(TComponent* AOwner);

protected:
    void Paint() override;
};
