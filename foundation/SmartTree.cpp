/*
 * Selects the node under the cursor on a mouse press and answers the tree's right-click
 * notification with an event and a popup menu. The presses select before passing the message on,
 * while the menu is opened from CNNotify alone, the release handler doing no more than raising
 * MouseUp.
 */
#include "foundation/SmartTree.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/VirtualKeys.h"

VCL_PUBLISH(TSmartTreeView, "SmartTree") {
    VCL_EVENT(OnPopupSelect);
    VCL_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown);
    VCL_MESSAGE(WM_RBUTTONDOWN, WMRButtonDown);
    VCL_MESSAGE(WM_RBUTTONUP, WMRButtonUp);
    VCL_MESSAGE(WM_KILLFOCUS, WMKillFocus);
    VCL_MESSAGE(CN_NOTIFY, CNNotify);
}

void TSmartTreeView::selectNodeAt(const TWMMouse& Message) {
    if (TTreeNode* node = GetNodeAt(Message.XPos, Message.YPos)) {
        node->SetSelected(true);
    }
}

void TSmartTreeView::WMLButtonDown(TWMMouse& Message) {
    // Selecting first means that the inherited handling, and any event it raises, already finds
    // the new node selected.
    selectNodeAt(Message);
    dispatchFrom(inherited::classRecord(), &Message);
}

void TSmartTreeView::WMRButtonDown(TWMMouse& Message) {
    selectNodeAt(Message);
    dispatchFrom(inherited::classRecord(), &Message);
}

void TSmartTreeView::WMRButtonUp(TWMMouse& Message) {
    // Only the event: the tree's own release handling (and its menu request) is left out.
    if (!ControlStyle().Contains(csNoStdEvents)) {
        MouseUp(mbRight, KeysToShiftState(static_cast<Word>(Message.Keys)), Message.XPos,
                Message.YPos);
    }
}

void TSmartTreeView::CNNotify(TWMNotify& Message) {
    if (Message.NMHdr == nullptr || Message.NMHdr->code != NM_RCLICK) {
        dispatchFrom(inherited::classRecord(), &Message);
        return;
    }
    // A nonzero result tells the native tree to skip its default right-click processing, also when
    // no node is hit.
    Message.Result = 1;
    const TPoint screen = Mouse->CursorPos();
    const TPoint at = ScreenToClient(screen);
    TTreeNode* node = GetNodeAt(at.X, at.Y);
    if (node == nullptr) {
        return;
    }
    if (RightClickSelect()) {
        node->SetSelected(true);
    }
    // The event comes before PopupMenu() is read, so a handler can still change or remove the menu
    // for this node.
    if (OnPopupSelect) {
        OnPopupSelect(this, node);
    }
    if (TPopupMenu* menu = PopupMenu()) {
        menu->SetPopupComponent(this);
        menu->Popup(screen.X, screen.Y);
    }
}

void TSmartTreeView::WMKillFocus(TWMKillFocus& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    if (Dragging()) {
        EndDrag(false);
    }
}
