/*
 * Places forms on the screen or over their owners and shows the program's message boxes. The two
 * placing routines set the bounds from the owner and then hand the form to KeepFormOnScreen, which
 * has the last word on the position. The error, information and question boxes all go through
 * ShowMessageBox, which takes its caption from Application and so needs that object to exist.
 */
#include "foundation/HelperUtilsForms.h"

#include "platform/widgets/MessageBox.h"
#include "vcl/core/AnsiText.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/SystemMetrics.h"

#include <algorithm>

class QWidget;

void RefreshCursor() {
    Mouse->SetCursorPos(Mouse->CursorPos());
}

void KeepFormOnScreen(TCustomForm* Form) {
    // With a maximised width of 1928, sizing frames of 4 and a form 400 wide, right is 1928 - 8 -
    // 400 = 1520; a Left of 1600 becomes 1520.
    const int right =
        GetSystemMetrics(SM_CXMAXIMIZED) - 2 * GetSystemMetrics(SM_CXSIZEFRAME) - Form->Width();
    const int bottom =
        GetSystemMetrics(SM_CYMAXIMIZED) - 2 * GetSystemMetrics(SM_CYSIZEFRAME) - Form->Height();
    // The limit of 0 is applied last: a form wider than the screen makes right negative and still
    // starts at 0, so its left edge remains reachable.
    Form->SetBounds(std::max(0, std::min(Form->Left(), right)),
                    std::max(0, std::min(Form->Top(), bottom)), Form->Width(), Form->Height());
}

void PlaceFormAtOwner(TCustomForm* Form, int DX, int DY) {
    TCustomForm* owner = as<TCustomForm>(Form->Owner());
    if (owner == nullptr) {
        throw EInvalidCast(SInvalidCast);
    }
    const bool sizeable = owner->BorderStyle() == bsSizeable;
    const int frameWidth = GetSystemMetrics(sizeable ? SM_CXSIZEFRAME : SM_CXFIXEDFRAME);
    const int frameHeight = GetSystemMetrics(sizeable ? SM_CYSIZEFRAME : SM_CYFIXEDFRAME);
    Form->SetBounds(owner->Left() + frameWidth + DX,
                    owner->Top() + frameHeight + GetSystemMetrics(SM_CYCAPTION) + DY, Form->Width(),
                    Form->Height());
    KeepFormOnScreen(Form);
}

void CenterFormOnOwner(TCustomForm* Form) {
    TControl* owner = as<TControl>(Form->Owner());
    if (owner == nullptr) {
        throw EInvalidCast(SInvalidCast);
    }
    // An owner at Left 100, 800 wide, puts a form 300 wide at 100 + 400 - 150 = 350.
    Form->SetBounds(owner->Left() + owner->Width() / 2 - Form->Width() / 2,
                    owner->Top() + owner->Height() / 2 - Form->Height() / 2, Form->Width(),
                    Form->Height());
    KeepFormOnScreen(Form);
}

Integer ShowMessageBox(const String& Text, unsigned Flags, HWND OwnerWnd) {
    const String caption = Application->Title();
    if (OwnerWnd == nullptr) {
        return Application->MessageBox(Text, caption, Flags);
    }
    // The box is application-modal over its owner, so every other window waits for it; the
    // window that was active gets the focus back, also when the box fails.
    TCustomForm* const active = Screen->ActiveCustomForm();
    // The destructor runs on return and on an exception alike. It has to swallow a failing
    // SetFocus, because an exception leaving a destructor would end the program.
    struct Reactivate {
        TCustomForm* form;
        ~Reactivate() {
            if (form != nullptr && form->HandleAllocated() && form->CanFocus()) {
                try {
                    form->SetFocus();
                } catch (const Exception&) {
                }
            }
        }
    } reactivate{active};
    // The window handle is the widget's own pointer under another type, so a cast is enough to
    // name the parent.
    return platform::showMessageBox(utf8FromAnsi(Text), utf8FromAnsi(caption), Flags,
                                    reinterpret_cast<QWidget*>(OwnerWnd));
}

void ShowErrorBox(const String& Text, HWND OwnerWnd) {
    ShowMessageBox(Text, platform::MB_ICONERROR, OwnerWnd);
}

void ShowInfoBox(const String& Text, HWND OwnerWnd) {
    ShowMessageBox(Text, platform::MB_ICONINFORMATION, OwnerWnd);
}

Integer AskYesNo(const String& Text, HWND OwnerWnd) {
    return ShowMessageBox(Text, platform::MB_YESNO | platform::MB_ICONQUESTION, OwnerWnd);
}
