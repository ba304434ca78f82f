#pragma once

#include "vcl/widgets/ListBox.h"

/**
 * A list box whose right button selects first and asks later: the press selects the line
 * under the cursor (choosing past the last line selects none) and fires OnClick; the
 * release opens the popup menu at the cursor, with the list as its popup component.
 */
class TSmartListBox : public TListBox {
    VCL_CLASS(TSmartListBox, TListBox)
public:
    using TListBox::TListBox;

    /** True while a right-button press this list captured is in progress. */
    bool RightButtonHeld() const { return rightButtonHeld_; }

protected:
    void WMRButtonDown(TWMMouse& Message);
    void WMRButtonUp(TWMMouse& Message);

private:
    bool rightButtonHeld_ = false;
};
