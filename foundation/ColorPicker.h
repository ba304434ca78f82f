#pragma once

#include "vcl/widgets/ComboBox.h"

/**
 * A drop-down list of colours: every item is the decimal text of a colour value, shown as a
 * swatch of that colour framed in black (text that is no number shows black).
 */
class TColorPicker : public TCustomComboBox {
    VCL_CLASS(TColorPicker, TCustomComboBox)
public:
    explicit TColorPicker(TComponent* AOwner);

protected:
    void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;
};
