#pragma once

#include "vcl/widgets/GraphicControl.h"

/** A frame with a caption around controls; its access key focuses its first control. */
class TCustomGroupBox : public TCustomControl {
    VCL_CLASS(TCustomGroupBox, TCustomControl)
public:
    explicit TCustomGroupBox(TComponent* AOwner);
    void AdjustClientRect(TRect& Rect) override;

protected:
    void Paint() override;
    void CMDialogChar(TWMKey& Message);
};

class TGroupBox : public TCustomGroupBox {
    VCL_CLASS(TGroupBox, TCustomGroupBox)
public:
    using TCustomGroupBox::TCustomGroupBox;
};
