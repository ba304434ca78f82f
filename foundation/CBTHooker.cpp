/*
 * Moves dialogs into place through a CBT hook. TCBTHooker installs the hook once loaded, and each
 * activation it reports goes to CenterDialogOverParent, which leaves alone windows that are not
 * dialogs or already show.
 */
#include "foundation/CBTHooker.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/SystemMetrics.h"

#include <algorithm>

VCL_PUBLISH(TCBTHooker, "CBTHooker") {}

void CenterDialogOverParent(HWND Dialog) {
    // A visible dialog can be activated again, and must then stay where the user has put it.
    if (GetClassName(Dialog) != DialogWindowClass || IsWindowVisible(Dialog)) {
        return;
    }
    HWND parent = GetParent(Dialog);
    if (parent == nullptr) {
        // The application's own dialogs belong to its main form.
        TCustomForm* main = Application->MainForm();
        if (main == nullptr || !main->HandleAllocated()) {
            return;
        }
        parent = main->Handle();
    }
    TRect parentRect;
    TRect dialogRect;
    if (!GetWindowRect(parent, parentRect) || parentRect.Right <= 0 ||
        !GetWindowRect(Dialog, dialogRect)) {
        return;
    }
    const int width = dialogRect.Width();
    const int height = dialogRect.Height();
    // A parent from 100 to 900 and a dialog 300 wide give 100 + 400 - 150 = 350.
    int left = parentRect.Left + parentRect.Width() / 2 - width / 2;
    int top = parentRect.Top + parentRect.Height() / 2 - height / 2;
    left = std::min(left, GetSystemMetrics(SM_CXMAXIMIZED) -
                              2 * GetSystemMetrics(SM_CXSIZEFRAME) - width);
    top = std::min(top, GetSystemMetrics(SM_CYMAXIMIZED) -
                            2 * GetSystemMetrics(SM_CYSIZEFRAME) - height);
    // The lower limit of 0 is applied last, so a dialog too large for the area keeps its top left
    // corner on it.
    SetWindowPos(Dialog, nullptr, std::max(left, 0), std::max(top, 0), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TCBTHooker::TCBTHooker(TComponent* AOwner) : TComponent(AOwner) {}

TCBTHooker::~TCBTHooker() {
    if (hook_ != nullptr) {
        UnhookWindowsHookEx(hook_);
    }
}

void TCBTHooker::Loaded() {
    TComponent::Loaded();
    // The null test keeps a repeated load from installing a second hook.
    if (!ComponentState().Contains(csDesigning) && hook_ == nullptr) {
        hook_ = SetWindowsHookEx(WH_CBT, MethodOf<&TCBTHooker::hookProc>(this));
    }
}

LRESULT TCBTHooker::hookProc(int Code, WPARAM WParam, LPARAM LParam) {
    if (Code == HCBT_ACTIVATE) {
        CenterDialogOverParent(reinterpret_cast<HWND>(WParam));
    }
    CallNextHookEx(hook_, Code, WParam, LParam);
    // For a CBT hook, 0 lets the activation go ahead.
    return 0;
}
