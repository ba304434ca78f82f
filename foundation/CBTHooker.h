#pragma once

#include "vcl/core/Component.h"
#include "vcl/widgets/WindowFunctions.h"

/**
 * Centres every system dialog (message boxes, file dialogs) over its owner window as it is
 * about to show: a dialog without an owner centres over the main form; the position is kept
 * within the maximised-window area. Installed when it is loaded from a form outside design
 * mode, removed when it goes.
 */
class TCBTHooker : public TComponent {
    VCL_CLASS(TCBTHooker, TComponent)
public:
    explicit TCBTHooker(TComponent* AOwner);
    ~TCBTHooker() override;

    /** The installed hook, nil while there is none. */
    HHOOK Hook() const { return hook_; }

protected:
    void Loaded() override;

private:
    LRESULT hookProc(int Code, WPARAM WParam, LPARAM LParam);

    HHOOK hook_ = nullptr;
};

/**
 * Centres a dialog window over the parent window (the main form's for a dialog without one)
 * when it is a system dialog that does not show yet; nothing when the parent's right edge is
 * at 0 or left of it.
 */
void CenterDialogOverParent(HWND Dialog);
