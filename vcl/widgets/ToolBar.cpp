/*
 * Implements a tool bar and its buttons. The bar arranges its visible children in rows by their
 * present position and gives ordinary buttons a common size, while the buttons paint themselves
 * and read flatness, images and captions from the bar that is their parent. Setters that affect
 * positions end in Realign, which leads to AlignControls; those that affect looks end in
 * Invalidate. A button's lowered look comes from two flags, one for the mouse being held and one
 * for the lasting checked state.
 */
#include "vcl/widgets/ToolBar.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"
#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/Drawing.h"
#include "vcl/widgets/Menu.h"

#include <algorithm>

// TToolButton

VCL_PUBLISH(TToolButton, "ComCtrls") {
    VCL_PROPERTY(AllowAllUp);
    VCL_PROPERTY(Down);
    VCL_PROPERTY(DropdownMenu);
    VCL_PROPERTY(Grouped);
    VCL_PROPERTY(ImageIndex);
    VCL_PROPERTY(Style);
    VCL_MESSAGE(CM_MOUSEENTER, CMMouseEnter);
    VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave);
}

TToolButton::TToolButton(TComponent* AOwner) : TGraphicControl(AOwner) {
    controlStyle_ = {csCaptureMouse, csSetCaption, csClickEvents};
    defaultBounds(0, 0, 23, 22);
}

// Null when the button sits on some other kind of parent; Paint then draws it raised, without
// image or caption.
TToolBar* TToolButton::toolBar() const {
    return dynamic_cast<TToolBar*>(Parent());
}

void TToolButton::SetParentComponent(TComponent* Value) {
    TGraphicControl::SetParentComponent(Value);
}

void TToolButton::SetStyle(TToolButtonStyle Value) {
    style_ = Value;
    // A separator shrinks to 8 pixels only if its width is still the constructor's 23, so a width
    // chosen earlier survives.
    if ((Value == tbsSeparator || Value == tbsDivider) && Width() == 23) {
        SetWidth(8);
    }
    if (Parent() != nullptr) {
        Parent()->Realign();
    }
    Invalidate();
}

void TToolButton::SetImageIndex(int Value) {
    imageIndex_ = Value;
    Invalidate();
}

// The group is made up of the grouped buttons with the same parent. Their down_ flags are written
// directly, so lowering one button doesn't run this method for the others.
void TToolButton::SetDown(bool Value) {
    if (Value == down_) {
        return;
    }
    down_ = Value;
    // A checked button of a group lets the others of the group come up.
    if (Value && grouped_ && Parent() != nullptr) {
        for (int i = 0; i < Parent()->ControlCount(); ++i) {
            auto* other = dynamic_cast<TToolButton*>(Parent()->Controls(i));
            if (other != nullptr && other != this && other->grouped_ && other->down_) {
                other->down_ = false;
                other->Invalidate();
            }
        }
    }
    Invalidate();
}

// With CheckDefaults, a value the button already has is kept: an image index other than -1 and a
// Down of true are not overwritten by the action.
void TToolButton::ActionChange(TObject* Sender, bool CheckDefaults) {
    TGraphicControl::ActionChange(Sender, CheckDefaults);
    if (auto* action = dynamic_cast<TCustomAction*>(Sender)) {
        if (!CheckDefaults || imageIndex_ == -1) {
            SetImageIndex(action->ImageIndex());
        }
        if (!CheckDefaults || !down_) {
            SetDown(action->Checked());
        }
    }
}

void TToolButton::Click() {
    if (style_ == tbsCheck) {
        // A grouped button that is already down stays down when clicked, unless AllowAllUp permits
        // an empty group. The state changes before the inherited Click, so a click handler sees
        // the new value.
        if (!down_ || allowAllUp_ || !grouped_) {
            SetDown(!down_);
        }
    }
    TGraphicControl::Click();
}

void TToolButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft && Enabled() && style_ != tbsSeparator && style_ != tbsDivider) {
        pressed_ = true;
        Invalidate();
        if (style_ == tbsDropDown && dropdownMenu_ != nullptr) {
            // The menu opens at the button's lower left corner, converted to screen coordinates.
            // pressed_ is cleared before Popup so that the button isn't painted as held while the
            // menu is open.
            const TPoint at = ClientToScreen(Point(0, Height()));
            pressed_ = false;
            dropdownMenu_->SetPopupComponent(this);
            dropdownMenu_->Popup(at.X, at.Y);
        }
    }
}

void TToolButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    pressed_ = false;
    Invalidate();
    TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TToolButton::CMMouseEnter(TCMMouseEnter& Message) {
    TGraphicControl::CMMouseEnter(Message);
    hot_ = true;
    Invalidate();
}

void TToolButton::CMMouseLeave(TCMMouseLeave& Message) {
    TGraphicControl::CMMouseLeave(Message);
    hot_ = false;
    Invalidate();
}

void TToolButton::Paint() {
    TCanvas* canvas = Canvas();
    TRect rect = ClientRect();
    TToolBar* bar = toolBar();
    const bool flat = bar != nullptr && bar->Flat();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    // A flat button leaves its background to the bar behind it.
    if (!flat) {
        canvas->FillRect(rect);
    }
    if (style_ == tbsDivider) {
        // Two lines side by side look like a groove: a divider 8 wide has its shadow at x = 3 and
        // its highlight at x = 4.
        const int x = rect.Width() / 2 - 1;
        canvas->Pen()->SetColor(clBtnShadow);
        canvas->MoveTo(x, rect.Top + 1);
        canvas->LineTo(x, rect.Bottom - 1);
        canvas->Pen()->SetColor(clBtnHighlight);
        canvas->MoveTo(x + 1, rect.Top + 1);
        canvas->LineTo(x + 1, rect.Bottom - 1);
        return;
    }
    if (style_ == tbsSeparator) {
        return;
    }
    const bool lowered = pressed_ || down_;
    // The lowered state comes before hovering. A flat button at rest gets no edge, and one under
    // the mouse gets a thin raised edge if it is enabled.
    if (lowered) {
        DrawEdge(canvas, rect, flat ? EdgeSunkenOuter : EdgeSunken);
    } else if (!flat) {
        DrawEdge(canvas, rect, EdgeRaised);
    } else if (hot_ && Enabled()) {
        DrawEdge(canvas, rect, EdgeRaisedOuter);
    }
    // Moving the image by a pixel makes the button look pushed in.
    const int offset = lowered ? 1 : 0;
    TCustomImageList* images = bar != nullptr ? bar->Images() : nullptr;
    if (images != nullptr && imageIndex_ >= 0 && imageIndex_ < images->Count()) {
        const int x = (Width() - images->Width()) / 2 + offset;
        const int y = (Height() - images->Height()) / 2 + offset;
        TCustomImageList* disabled = bar->DisabledImages();
        // The separate list holds images made for the disabled state, so it is drawn as enabled.
        // When it is absent or too short for this index, the main list is drawn in its disabled
        // form.
        if (!Enabled() && disabled != nullptr && imageIndex_ < disabled->Count()) {
            disabled->Draw(canvas, x, y, imageIndex_, true);
        } else {
            images->Draw(canvas, x, y, imageIndex_, Enabled());
        }
    } else if (bar != nullptr && bar->ShowCaptions()) {
        canvas->Font()->Assign(Font());
        TRect text = ClientRect();
        canvas->Brush()->SetStyle(bsClear);
        DrawText(canvas, Caption(), text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        canvas->Brush()->SetStyle(bsSolid);
    }
}

// TToolBar

VCL_PUBLISH(TToolBar, "ComCtrls") {
    VCL_PROPERTY(AutoSize);
    VCL_PROPERTY(ButtonHeight);
    VCL_PROPERTY(ButtonWidth);
    VCL_PROPERTY(DisabledImages);
    VCL_PROPERTY(EdgeBorders);
    VCL_PROPERTY(EdgeInner);
    VCL_PROPERTY(EdgeOuter);
    VCL_PROPERTY(Flat);
    VCL_PROPERTY(Images);
    VCL_PROPERTY(Indent);
    VCL_PROPERTY(ShowCaptions);
    VCL_PROPERTY(Wrapable);
}

TToolBar::TToolBar(TComponent* AOwner) : TCustomControl(AOwner) {
    controlStyle_ = {csAcceptsControls, csCaptureMouse, csClickEvents,
                     csDoubleClicks,    csSetCaption,   csOpaque};
    defaultBounds(0, 0, 150, 29);
    defaultColor(clBtnFace, false);
    SetAlign(alTop);
    // Both lists report to the same handler. A repaint is enough there, because AlignControls
    // takes no size from the images.
    imagesLink_.OnChange = MethodOf<&TToolBar::imagesChanged>(this);
    disabledImagesLink_.OnChange = MethodOf<&TToolBar::imagesChanged>(this);
}

void TToolBar::SetButtonWidth(int Value) {
    buttonWidth_ = Value;
    Realign();
}

void TToolBar::SetButtonHeight(int Value) {
    buttonHeight_ = Value;
    Realign();
}

void TToolBar::SetFlat(bool Value) {
    flat_ = Value;
    Invalidate();
}

void TToolBar::SetShowCaptions(bool Value) {
    showCaptions_ = Value;
    Invalidate();
}

void TToolBar::SetWrapable(bool Value) {
    wrapable_ = Value;
    Realign();
}

void TToolBar::SetIndent(int Value) {
    indent_ = Value;
    Realign();
}

void TToolBar::SetImages(TCustomImageList* Value) {
    SetImageListProperty(images_, Value, imagesLink_, this);
    Invalidate();
}

void TToolBar::SetDisabledImages(TCustomImageList* Value) {
    SetImageListProperty(disabledImages_, Value, disabledImagesLink_, this);
    Invalidate();
}

void TToolBar::imagesChanged(TObject*) {
    Invalidate();
}

void TToolBar::SetEdgeBorders(TEdgeBorders Value) {
    edgeBorders_ = Value;
    Realign();
    Invalidate();
}

void TToolBar::SetEdgeInner(TEdgeStyle Value) {
    edgeInner_ = Value;
    Invalidate();
}

void TToolBar::SetEdgeOuter(TEdgeStyle Value) {
    edgeOuter_ = Value;
    Invalidate();
}

void TToolBar::SetAutoSize(bool Value) {
    autoSize_ = Value;
    Realign();
}

void TToolBar::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    // Two separate tests, since one list may serve as both Images and DisabledImages.
    if (Operation == opRemove) {
        if (AComponent == images_) {
            images_ = nullptr;
        }
        if (AComponent == disabledImages_) {
            disabledImages_ = nullptr;
        }
    }
}

int TToolBar::ButtonCount() const {
    int count = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        if (dynamic_cast<TToolButton*>(Controls(i)) != nullptr) {
            ++count;
        }
    }
    return count;
}

// Index counts tool buttons alone, in child order, passing over other controls. A negative index
// matches nothing and ends in the exception, as does one that is too large.
TToolButton* TToolBar::Buttons(int Index) const {
    int n = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        if (auto* button = dynamic_cast<TToolButton*>(Controls(i))) {
            if (n++ == Index) {
                return button;
            }
        }
    }
    throw EListError(Format(SListIndexError, {Index}));
}

// Each edge style other than esNone takes one pixel, so a side listed in EdgeBorders reserves 0, 1
// or 2 pixels, and the other sides reserve none.
TRect TToolBar::BorderInsets() const {
    TRect insets;
    const int edge = (edgeInner_ != esNone ? 1 : 0) + (edgeOuter_ != esNone ? 1 : 0);
    if (edgeBorders_.Contains(ebLeft)) {
        insets.Left = edge;
    }
    if (edgeBorders_.Contains(ebTop)) {
        insets.Top = edge;
    }
    if (edgeBorders_.Contains(ebRight)) {
        insets.Right = edge;
    }
    if (edgeBorders_.Contains(ebBottom)) {
        insets.Bottom = edge;
    }
    return insets;
}

// Places the visible children in rows. The order comes from their present positions, so moving a
// control past its neighbour changes its place in the row, and a repeated run keeps the order.
void TToolBar::AlignControls(TControl* AControl, TRect& Rect) {
    (void)AControl;
    // SetBounds and SetHeight below can ask for another alignment; the flag makes such a nested
    // call return at once instead of recursing.
    if (arranging_) {
        return;
    }
    arranging_ = true;
    // Left to right in their order of position, wrapping to a new row when needed.
    std::vector<TControl*> controls;
    for (int i = 0; i < ControlCount(); ++i) {
        if (Controls(i)->Visible()) {
            controls.push_back(Controls(i));
        }
    }
    // Sorts by row, then from left to right. A stable sort keeps controls at the same position in
    // child order.
    std::stable_sort(controls.begin(), controls.end(), [](TControl* a, TControl* b) {
        return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
    });
    int x = indent_;
    int y = 0;
    int rowHeight = buttonHeight_;
    for (TControl* c : controls) {
        auto* button = dynamic_cast<TToolButton*>(c);
        // Separators and dividers keep their own width, as do controls that aren't tool buttons;
        // the button height applies to separators too.
        const int width =
            button != nullptr && button->Style() != tbsSeparator && button->Style() != tbsDivider
                ? buttonWidth_
                : c->Width();
        const int height = button != nullptr ? buttonHeight_ : c->Height();
        // The first control of a row is not wrapped, even if it is wider than the bar, as that
        // would only leave an empty row. With indent 0, buttons of 23 by 22 and a width of 60, the
        // third button would end at 69, so it goes to x = 0, y = 22.
        if (wrapable_ && x > indent_ && x + width > Rect.Width()) {
            x = indent_;
            y += rowHeight;
        }
        c->SetBounds(x, y, width, height);
        x += width;
        rowHeight = std::max(rowHeight, height);
    }
    if (autoSize_ && !controls.empty()) {
        // Positions are client coordinates while Height covers the whole control, so the insets
        // are added. Two rows of 22 with a top inset of 2 give 22 + 22 + 2 = 46. An empty bar
        // keeps its height.
        const TRect insets = ClientInsets();
        SetHeight(y + rowHeight + insets.Top + insets.Bottom);
    }
    arranging_ = false;
}

void TToolBar::Paint() {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
}

void TToolBar::PaintFrame(TCanvas* WindowCanvas) {
    // The frame lies outside the client area, so it is measured from Width and Height of the whole
    // control.
    TRect rect = Rect(0, 0, Width(), Height());
    const auto line = [&](TColor color, int x1, int y1, int x2, int y2) {
        WindowCanvas->Pen()->SetColor(color);
        WindowCanvas->MoveTo(x1, y1);
        WindowCanvas->LineTo(x2, y2);
    };
    // An etched edge: the outer line, then the inner one.
    if (edgeBorders_.Contains(ebTop)) {
        // Light is taken to come from above: a lowered outer edge is dark at the top and light at
        // the bottom, and a raised one the reverse. The bottom pair below therefore swaps the two
        // colours.
        line(edgeOuter_ == esLowered ? clBtnShadow : clBtnHighlight, 0, 0, rect.Right, 0);
        line(edgeInner_ == esRaised ? clBtnHighlight : clBtnShadow, 0, 1, rect.Right, 1);
    }
    if (edgeBorders_.Contains(ebBottom)) {
        line(edgeInner_ == esRaised ? clBtnShadow : clBtnHighlight, 0, rect.Bottom - 2, rect.Right,
             rect.Bottom - 2);
        line(edgeOuter_ == esLowered ? clBtnHighlight : clBtnShadow, 0, rect.Bottom - 1, rect.Right,
             rect.Bottom - 1);
    }
    if (edgeBorders_.Contains(ebLeft)) {
        line(clBtnShadow, 0, 0, 0, rect.Bottom);
        line(clBtnHighlight, 1, 0, 1, rect.Bottom);
    }
    if (edgeBorders_.Contains(ebRight)) {
        line(clBtnShadow, rect.Right - 2, 0, rect.Right - 2, rect.Bottom);
        line(clBtnHighlight, rect.Right - 1, 0, rect.Right - 1, rect.Bottom);
    }
}
