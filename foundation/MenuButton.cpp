/*
 * Draws a tool button and runs its press, latch and drop-down behaviour. state_ says how the
 * button looks, while down_ holds the latch that the look returns to after a press. Without a
 * menu, MouseDown starts a drag, MouseMove switches the pressed look as the cursor crosses the
 * edge, and MouseUp ends the drag and clicks if the cursor is inside. With a menu, MouseDown calls
 * Click directly and starts no drag. On flat buttons mouseInControl_ follows the mouse through the
 * enter and leave messages and updateTracking. An action reaches the button through ActionChange
 * and the action link.
 */
#include "foundation/MenuButton.h"

#include "foundation/ComponentReference.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/Drawing.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/Screen.h"

#include <memory>

VCL_PUBLISH(TMenuButton, "MenuButton") {
    VCL_PROPERTY(Down);
    VCL_PROPERTY(DropdownMenu);
    VCL_PROPERTY(Flat);
    VCL_PROPERTY(Images);
    VCL_PROPERTY(ImageIndex);
    VCL_PROPERTY(Transparent);
    VCL_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDblClk);
    VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged);
    VCL_MESSAGE(CM_MOUSEENTER, CMMouseEnter);
    VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave);
    VCL_MESSAGE(CM_TEXTCHANGED, CMTextChanged);
    VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged);
    VCL_MESSAGE(CM_SYSCOLORCHANGE, CMSysColorChange);
}

VCL_PUBLISH(TMenuButtonActionLink, "MenuButton") {}

namespace {

// The 8 x 8 dither of clBtnFace and clBtnHighlight a latched button is filled with.
TBitmap* latchedPattern() {
    static const std::unique_ptr<TBitmap> pattern = [] {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetWidth(8);
        bitmap->SetHeight(8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The sum is even at (0, 0) and odd at (1, 0) and (0, 1), so the colours alternate
                // both ways. With an even side of 8 the pattern tiles without a seam.
                bitmap->Canvas()->SetPixels(x, y, (x + y) % 2 == 0 ? clBtnFace : clBtnHighlight);
            }
        }
        return bitmap;
    }();
    return pattern.get();
}

} // namespace

// TMenuButtonActionLink

bool TMenuButtonActionLink::IsCheckedLinked() {
    // The link holds only while button and action agree. Once Down is changed on the button alone,
    // SetChecked leaves it untouched until the two values match again.
    return TControlActionLink::IsCheckedLinked() && button()->Down() == customAction()->Checked();
}

bool TMenuButtonActionLink::IsImageIndexLinked() {
    return TControlActionLink::IsImageIndexLinked() &&
           button()->ImageIndex() == customAction()->ImageIndex();
}

void TMenuButtonActionLink::SetChecked(bool Value) {
    if (IsCheckedLinked()) {
        button()->SetDown(Value);
    }
}

void TMenuButtonActionLink::SetImageIndex(int Value) {
    if (IsImageIndexLinked()) {
        button()->SetImageIndex(Value);
    }
}

// TMenuButton

TMenuButton::TMenuButton(TComponent* AOwner) : TGraphicControl(AOwner) {
    // csCaptureMouse keeps mouse moves and the release coming when the cursor leaves the button
    // during a press. csClickEvents is left out because MouseDown and MouseUp call Click
    // themselves, and csOpaque is left out to match transparent_, which starts true.
    SetControlStyle({csCaptureMouse, csDoubleClicks});
    defaultBounds(0, 0, 23, 22);
    defaultColor(clBtnFace, false);
    defaultParentFont(true);
}

TControlActionLink* TMenuButton::CreateActionLink() {
    return new TMenuButtonActionLink(this);
}

void TMenuButton::ActionChange(TObject* Sender, bool CheckDefaults) {
    TGraphicControl::ActionChange(Sender, CheckDefaults);
    if (auto* action = dynamic_cast<TCustomAction*>(Sender)) {
        // With CheckDefaults set, only values still at their defaults are taken from the action: a
        // button that is already Down stays Down, and an image index other than -1 is kept.
        if (!CheckDefaults || !down_) {
            SetDown(action->Checked());
        }
        if (!CheckDefaults || imageIndex_ == -1) {
            SetImageIndex(action->ImageIndex());
        }
    }
}

void TMenuButton::SetImages(TCustomImageList* Value) {
    if (ReferTo(this, images_, Value)) {
        Invalidate();
    }
}

void TMenuButton::SetImageIndex(int Value) {
    if (Value != imageIndex_) {
        imageIndex_ = Value;
        Invalidate();
    }
}

void TMenuButton::SetDropdownMenu(TPopupMenu* Value) {
    ReferTo(this, dropdownMenu_, Value);
}

void TMenuButton::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation == opRemove) {
        // A removed image list changes what is drawn and needs a repaint; a removed menu only
        // changes what the next press does.
        if (AComponent == images_) {
            images_ = nullptr;
            Invalidate();
        }
        if (AComponent == dropdownMenu_) {
            dropdownMenu_ = nullptr;
        }
    }
}

// Sets the look even when Value equals down_, so it also ends a pressed look. On a disabled button
// the next Paint turns state_ back into mbsDisabled.
void TMenuButton::SetDown(bool Value) {
    down_ = Value;
    state_ = Value ? mbsExclusive : mbsUp;
    Repaint();
}

void TMenuButton::SetFlat(bool Value) {
    if (Value != flat_) {
        flat_ = Value;
        Invalidate();
    }
}

void TMenuButton::SetTransparent(bool Value) {
    if (Value == transparent_) {
        return;
    }
    transparent_ = Value;
    // csOpaque declares that the control covers its whole area, so nothing behind it needs
    // painting. A transparent button must not claim that, so the flag changes together with
    // transparent_.
    if (Value) {
        SetControlStyle(ControlStyle() - TControlStyle{csOpaque});
    } else {
        SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
    }
    Invalidate();
}

bool TMenuButton::inside(int X, int Y) const {
    return X >= 0 && Y >= 0 && X < Width() && Y < Height();
}

void TMenuButton::Paint() {
    // Painting brings state_ into line with Enabled. Disabling also cancels a drag, so a later
    // release does not click; enabling again restores the look from down_, so a latched button
    // goes from mbsExclusive to mbsDisabled and back to mbsExclusive.
    if (!Enabled()) {
        state_ = mbsDisabled;
        dragging_ = false;
    } else if (state_ == mbsDisabled) {
        state_ = down_ ? mbsExclusive : mbsUp;
    }
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    const bool lowered = state_ == mbsDown || state_ == mbsExclusive;
    TRect paintRect = ClientRect();
    if (!flat_) {
        // The system's push-button frame, pushed while pressed or latched.
        DrawEdge(canvas, paintRect, lowered ? EdgeSunken : EdgeRaised);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FillRect(paintRect);
    } else {
        // state_ is tested beside the mouse flag because a button disabled under the mouse keeps
        // that flag: both CMMouseLeave and updateTracking leave it alone while the button is
        // disabled.
        const bool edge = lowered || (mouseInControl_ && state_ != mbsDisabled) ||
                          ComponentState().Contains(csDesigning);
        if (edge) {
            TRect frame = paintRect;
            DrawEdge(canvas, frame, lowered ? EdgeSunkenOuter : EdgeRaisedOuter);
            if (!transparent_) {
                canvas->Brush()->SetStyle(bsSolid);
                canvas->Brush()->SetColor(Color());
                canvas->FillRect(frame);
            }
        } else if (!transparent_) {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(Color());
            canvas->FillRect(paintRect);
        }
        // Taken off with or without an edge, so the picture does not move when the edge comes and
        // goes with the mouse.
        paintRect = Rect(paintRect.Left + 1, paintRect.Top + 1, paintRect.Right - 1,
                         paintRect.Bottom - 1);
    }
    int offset = 0;
    if (lowered) {
        // A button that is merely pressed gets no pattern, nor does a flat latched one while the
        // mouse is over it.
        if (state_ == mbsExclusive && (!flat_ || !mouseInControl_)) {
            canvas->Brush()->SetBitmap(latchedPattern());
            canvas->FillRect(paintRect);
            // Takes the shared pattern off the brush again, so that it does not carry over into
            // later fills.
            canvas->Brush()->SetBitmap(nullptr);
        }
        offset = 1;
    }
    if (images_ != nullptr && imageIndex_ >= 0 && imageIndex_ < images_->Count()) {
        // Adding 1 rounds an odd remainder up. In a flat button 23 wide paintRect runs from 1 to
        // 22, so a picture 16 wide gets x = 1 + (21 - 16 + 1) / 2 = 4, or 5 when lowered.
        const int x = paintRect.Left + (paintRect.Width() - images_->Width() + 1) / 2 + offset;
        const int y = paintRect.Top + (paintRect.Height() - images_->Height() + 1) / 2 + offset;
        images_->Draw(canvas, x, y, imageIndex_, state_ != mbsDisabled);
    }
}

void TMenuButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled()) {
        return;
    }
    if (dropdownMenu_ != nullptr) {
        // The pressed look is painted before Click opens the menu, and Click resets state_
        // afterwards. dragging_ is not set on this path, so the release that follows does not
        // click a second time.
        state_ = mbsDown;
        Repaint();
        Click();
        return;
    }
    // A latched button keeps its look but still starts a drag, so that its release can click.
    if (state_ != mbsExclusive) {
        state_ = mbsDown;
        Repaint();
    }
    dragging_ = true;
}

void TMenuButton::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!dragging_) {
        return;
    }
    // A latched button stays mbsExclusive wherever the mouse goes; any other is pressed while the
    // cursor is inside and up while it is outside.
    TMenuButtonState state = down_ ? mbsExclusive : mbsUp;
    if (inside(X, Y) && !down_) {
        state = mbsDown;
    }
    if (state != state_) {
        state_ = state;
        Repaint();
    }
}

void TMenuButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (!dragging_) {
        return;
    }
    // The drag and the pressed look end before Click, so a click handler finds the button settled,
    // and a SetDown it makes is not overwritten here.
    dragging_ = false;
    state_ = down_ ? mbsExclusive : mbsUp;
    Repaint();
    if (inside(X, Y)) {
        Click();
    }
}

void TMenuButton::Click() {
    if (dropdownMenu_ != nullptr) {
        // The press captured the mouse for this button; the capture is given up before the menu
        // opens, because the menu needs the mouse input itself.
        SetMouseCapture(false);
        // The menu opens at the button's bottom-left corner, which is (0, 22) in the button's own
        // coordinates at the default height.
        const TPoint at = ClientToScreen(Point(0, Height()));
        dropdownMenu_->SetPopupComponent(this);
        dropdownMenu_->Popup(at.X, at.Y);
        state_ = down_ ? mbsExclusive : mbsUp;
    } else {
        TGraphicControl::Click();
    }
    Repaint();
    updateTracking();
}

void TMenuButton::updateTracking() {
    if (!flat_ || !Enabled() || Parent() == nullptr) {
        return;
    }
    TWinControl* parent = Parent();
    // Enter and leave messages are ignored in some states, such as while the button is disabled,
    // so the flag is worked out afresh from the control that is under the cursor now.
    const bool over =
        parent->ControlAtPos(parent->ScreenToClient(Mouse->CursorPos()), true, true) == this;
    if (over != mouseInControl_) {
        mouseInControl_ = over;
        Repaint();
    }
}

void TMenuButton::WMLButtonDblClk(TWMMouse& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    if (down_) {
        DblClick();
    }
}

void TMenuButton::CMEnabledChanged(TMessage& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    updateTracking();
    Repaint();
}

void TMenuButton::CMMouseEnter(TCMMouseEnter& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    const bool ownerEnabled = Parent() == nullptr || Parent()->effectivelyEnabled();
    // No edge appears while some control holds the mouse capture, while automatic dragging would
    // turn a press into a drag, or while the parent is disabled.
    if (flat_ && !mouseInControl_ && Enabled() && DragMode() != dmAutomatic &&
        GetCaptureControl() == nullptr && ownerEnabled) {
        mouseInControl_ = true;
        Repaint();
    }
}

void TMenuButton::CMMouseLeave(TCMMouseLeave& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    if (flat_ && mouseInControl_ && Enabled() && !dragging_) {
        mouseInControl_ = false;
        Invalidate();
    }
}

void TMenuButton::CMTextChanged(TMessage& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    Invalidate();
}

void TMenuButton::CMFontChanged(TMessage& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    Invalidate();
}

void TMenuButton::CMSysColorChange(TMessage& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    Invalidate();
}
