#pragma once

#include "vcl/widgets/TreeView.h"

using TPopupSelectEvent = TMethodPointer<void(TObject* Sender, TTreeNode* Node)>;

/**
 * A tree view whose mouse buttons select the node under the cursor first. A right click on a
 * node (selected first when RightClickSelect) fires OnPopupSelect and then opens the popup
 * menu at the cursor; a right click on empty space does nothing. Losing the focus ends any
 * drag, dropped nowhere.
 */
class TSmartTreeView : public TTreeView {
    VCL_CLASS(TSmartTreeView, TTreeView)
public:
    using TTreeView::TTreeView;

    TPopupSelectEvent OnPopupSelect;

protected:
    void WMLButtonDown(TWMMouse& Message);
    void WMRButtonDown(TWMMouse& Message);
    void WMRButtonUp(TWMMouse& Message);
    void WMKillFocus(TWMKillFocus& Message);
    void CNNotify(TWMNotify& Message);

private:
    void selectNodeAt(const TWMMouse& Message);
};
