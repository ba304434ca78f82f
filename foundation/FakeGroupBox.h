#pragma once

#include "vcl/widgets/Panel.h"

/**
 * A panel that paints itself like a group box: an etched frame whose top edge runs through
 * the middle of the caption's line, the caption over it from x = 8 on an opaque background of
 * the box's colour (embossed when the box is disabled). Aligned children lie inside the
 * panel's one-pixel bevel, as in a panel. Setting the caption does not follow the name.
 */
class TFakeGroupBox : public TCustomPanel {
    VCL_CLASS(TFakeGroupBox, TCustomPanel)
public:
    explicit TFakeGroupBox(TComponent* AOwner);

protected:
    void Paint() override;

    void CMEnabledChanged(TMessage& Message);
};
