/*
 * Shows a hint window at a given point and hides it when the application is deactivated. Outside
 * design mode ShowHintAt puts applicationDeactivate into the application's event and keeps the
 * earlier handler; HideHint puts that one back, and hooked_ tells whether the exchange is in
 * force. The destructor also goes through HideHint, so the exchange is undone before the component
 * goes.
 */
#include "foundation/MobileHint.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/MouseCapture.h"
#include "vcl/widgets/Screen.h"

VCL_PUBLISH(TMobileHintWindow, "MobileHint") {}

VCL_PUBLISH(TMobileHint, "MobileHint") {
    VCL_PROPERTY(Font);
}

TMobileHint::TMobileHint(TComponent* AOwner)
    : TComponent(AOwner), hintWindow_(TMobileHintWindow::Create(this)) {}

TMobileHint::~TMobileHint() {
    HideHint();
}

TFont* TMobileHint::Font() const {
    return hintWindow_->Canvas()->Font();
}

void TMobileHint::SetFont(TFont* Value) {
    hintWindow_->Canvas()->Font()->Assign(Value);
}

void TMobileHint::ShowHintAt(TPoint Point, const String& Text) {
    Point.Y += GetCursorHeightMargin();
    TRect rect = hintWindow_->CalcHintRect(Screen->Width(), Text, nullptr);
    rect =
        Rect(rect.Left + Point.X, rect.Top + Point.Y, rect.Right + Point.X, rect.Bottom + Point.Y);
    hintWindow_->SetColor(Application->HintColor());
    hintWindow_->ActivateHint(rect, Text);
    // Hooks only once: a second call while hooked would save this component's own handler as the
    // earlier one, and applicationDeactivate would then call itself without end.
    if (!ComponentState().Contains(csDesigning) && !hooked_) {
        previousDeactivate_ = Application->OnDeactivate;
        Application->OnDeactivate = MethodOf<&TMobileHint::applicationDeactivate>(this);
        hooked_ = true;
    }
}

void TMobileHint::HideHint() {
    if (hooked_) {
        if (Application.exists()) {
            Application->OnDeactivate = previousDeactivate_;
        }
        previousDeactivate_ = nullptr;
        hooked_ = false;
    }
    hintWindow_->ReleaseHandle();
    ReleaseCapture();
}

void TMobileHint::applicationDeactivate(TObject* Sender) {
    // The earlier handler has to run first, because HideHint clears previousDeactivate_.
    if (previousDeactivate_) {
        previousDeactivate_(Sender);
    }
    HideHint();
}
