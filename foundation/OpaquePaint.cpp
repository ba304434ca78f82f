/*
 * Leaves the painting to OnPaint on a canvas prepared with the control's font and colour, and
 * skips erasing while opaque_ is set outside design mode. With erasing skipped, any part OnPaint
 * does not cover keeps its old pixels.
 */
#include "foundation/OpaquePaint.h"

#include "vcl/core/ClassBuilder.h"

VCL_PUBLISH(TOpaquePaintBox, "OpaquePaint") {
    VCL_PROPERTY(Opaque);
    VCL_EVENT(OnPaint);
    VCL_EVENT(OnRightDblClick);
    VCL_MESSAGE(WM_RBUTTONDBLCLK, WMRButtonDblClk);
}

TOpaquePaintBox::TOpaquePaintBox(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle({csAcceptsControls, csClickEvents, csDoubleClicks});
    defaultBounds(0, 0, 105, 105);
    defaultColor(clAppWorkSpace, false);
}

void TOpaquePaintBox::EraseBackground() {
    // Design mode still erases, because the outline drawn there uses a clear brush and fills
    // nothing.
    if (!opaque_ || ComponentState().Contains(csDesigning)) {
        TCustomControl::EraseBackground();
    }
}

void TOpaquePaintBox::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    canvas->Brush()->SetColor(Color());
    if (ComponentState().Contains(csDesigning)) {
        canvas->Pen()->SetStyle(psDash);
        canvas->Brush()->SetStyle(bsClear);
        canvas->Rectangle(0, 0, Width(), Height());
        // Undoes the dashed pen and the clear brush, so that OnPaint starts with solid ones in
        // design mode too.
        canvas->Pen()->SetStyle(psSolid);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(Color());
    }
    if (OnPaint) {
        OnPaint(this);
    }
}

void TOpaquePaintBox::WMRButtonDblClk(TWMMouse& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    if (OnRightDblClick) {
        OnRightDblClick(this);
    }
}
