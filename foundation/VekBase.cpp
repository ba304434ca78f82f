#include "foundation/VekBase.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/Screen.h"

VCL_PUBLISH(TFormVekBase, "VekBase") {
    VCL_FIELD(ActionList0);
    VCL_FIELD(ActionF1);
    VCL_METHOD(ActionF1Execute);
    VCL_MESSAGE(WM_CONTEXTMENU, WMContextMenu);
}

namespace {

bool contains(const TRect& rect, const TPoint& point) {
    return point.X >= rect.Left && point.Y >= rect.Top && point.X < rect.Right &&
           point.Y < rect.Bottom;
}

// The windowed control of the program under a point of the screen, as the window system finds
// the window there: the topmost shown form holding the point, then its shown, enabled windowed
// children down to the innermost.
TWinControl* windowAt(const TPoint& screen) {
    for (int i = 0; i < Screen->CustomFormCount(); ++i) {
        TCustomForm* form = Screen->CustomForms(i);
        if (form->Parent() != nullptr || !form->Showing() ||
            !contains(form->BoundsRect(), screen)) {
            continue;
        }
        TWinControl* window = form;
        for (;;) {
            auto* child = dynamic_cast<TWinControl*>(
                window->ControlAtPos(window->ScreenToClient(screen), false, true));
            if (child == nullptr || !child->Showing()) {
                return window;
            }
            window = child;
        }
    }
    return nullptr;
}

} // namespace

void TFormVekBase::ActionF1Execute(TObject* /*Sender*/) {
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* component = Components(i);
        if (component->Name() == "ButtonHelp") {
            TButton* button = as<TButton>(component);
            if (button->Enabled()) {
                button->Click();
            }
            return;
        }
    }
}

void TFormVekBase::WMContextMenu(TWMContextMenu& Message) {
    TWinControl* window = windowAt(Mouse->CursorPos());
    if (window != nullptr && window->HandleAllocated() && window->Handle() == Message.hWnd) {
        dispatchFrom(inherited::classRecord(), &Message);
    } else {
        Message.Result = 1;
    }
}
