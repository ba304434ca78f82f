#pragma once

#include "vcl/widgets/Label.h"

/**
 * The title banner of a database page: the caption in the editor's pixel font "VornoldG",
 * white on the banner blue, smoothed by drawing it at twice the size and taking four grey
 * levels from each 2 x 2 block, centred at the top inside a thin sunken edge. A caption
 * wider than the banner is cut evenly at both sides.
 */
class TDeluxeLabel : public TCustomLabel {
    VCL_CLASS(TDeluxeLabel, TCustomLabel)
public:
    explicit TDeluxeLabel(TComponent* AOwner);

    /** The face the banner is drawn in (the editor extension installs it). */
    static constexpr const char* FontName = "VornoldG";

protected:
    void Paint() override;
};
