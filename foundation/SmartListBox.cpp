/*
 * Turns a right-button press into a selection and a click, and the matching release into the popup
 * menu. The press takes the mouse capture and sets rightButtonHeld_; the release looks at the menu
 * only when that flag is set, so a release without such a press fires no more than MouseUp.
 */
#include "foundation/SmartListBox.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/VirtualKeys.h"

VCL_PUBLISH(TSmartListBox, "SmartListBox") {
    VCL_MESSAGE(WM_RBUTTONDOWN, WMRButtonDown);
    VCL_MESSAGE(WM_RBUTTONUP, WMRButtonUp);
}

void TSmartListBox::WMRButtonDown(TWMMouse& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    // A capture still held after the inherited handling ends the press here: no selection, no
    // click, and no flag for the release to act on.
    if (GetCaptureControl() != nullptr) {
        return;
    }
    if (CanFocus()) {
        SetFocus();
    }
    const int index = ItemAtPos(Point(Message.XPos, Message.YPos), false);
    if (index != ItemIndex()) {
        SetItemIndex(index);
    }
    Click();
    SetMouseCapture(true);
    rightButtonHeld_ = true;
}

void TSmartListBox::WMRButtonUp(TWMMouse& Message) {
    // The menu opens here, not through the window's context-menu request.
    const TPoint point = Point(Message.XPos, Message.YPos);
    if (!ControlStyle().Contains(csNoStdEvents)) {
        MouseUp(mbRight, KeysToShiftState(static_cast<Word>(Message.Keys)), point.X, point.Y);
    }
    if (!rightButtonHeld_) {
        return;
    }
    SetMouseCapture(false);
    rightButtonHeld_ = false;
    TPopupMenu* menu = PopupMenu();
    // Right and bottom edges are exclusive: a client width of 100 accepts X from 0 to 99. A press
    // dragged outside the list therefore opens nothing.
    const TRect client = ClientRect();
    if (Message.Result == 0 && !ComponentState().Contains(csDesigning) && menu != nullptr &&
        menu->AutoPopup() && point.X >= client.Left && point.Y >= client.Top &&
        point.X < client.Right && point.Y < client.Bottom) {
        if (TControl* capture = GetCaptureControl()) {
            capture->Perform(WM_CANCELMODE, 0, 0);
        }
        menu->SetPopupComponent(this);
        const TPoint screen = ClientToScreen(point);
        menu->Popup(screen.X, screen.Y);
    }
}
