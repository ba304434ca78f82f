/*
 * Implements the behaviour a control has whether or not it owns a window: bounds, alignment and
 * anchoring, settings taken from the parent, action links, mouse input, capture, context menus and
 * drag events. Input and internal notices enter through WindowProc, normally WndProc, which
 * filters mouse messages and then dispatches by message number to the WM and CM handlers; these
 * call the overridable methods that fire the events. Property setters store the value first and
 * then send a CM message to the same control, so reactions such as repainting live in the
 * handlers. Size changes go through SetBounds, which applies the limits, records the anchor
 * baseline and asks the parent to realign. Two file-level pointers hold the mouse capture for the
 * whole program, and both the destructor and the capture functions must keep them current.
 */
#include "vcl/widgets/Control.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"
#include "vcl/core/StringRoutines.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/DragManager.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/VirtualKeys.h"
#include "vcl/widgets/WinControl.h"

#include <algorithm>

namespace {

// Non-null only while a control without its own window holds the capture. captureWindow is then
// the parent it had when the capture was taken, because only a window can capture the mouse.
TControl* captureControl = nullptr;
TWinControl* captureWindow = nullptr;

TPoint smallPoint(const TWMMouse& m) {
    return {m.XPos, m.YPos};
}

} // namespace

// The function-local static is built on the first call, so hooks can be installed from other
// static initialisers regardless of link order. Callers get a reference to the one shared
// instance.
ControlHooks& controlHooks() {
    static ControlHooks hooks;
    return hooks;
}

// TSizeConstraints

VCL_PUBLISH(TSizeConstraints, "Controls") {
    VCL_PROPERTY(MaxHeight);
    VCL_PROPERTY(MaxWidth);
    VCL_PROPERTY(MinHeight);
    VCL_PROPERTY(MinWidth);
}

// Copies the fields directly rather than through the setters, so OnChange fires once, after all
// four limits are in place, and the owner never sees a half-copied mix. It fires even if nothing
// differed. A null or foreign Source falls through to the base class.
void TSizeConstraints::Assign(TPersistent* Source) {
    if (auto* other = dynamic_cast<TSizeConstraints*>(Source)) {
        minWidth_ = other->minWidth_;
        minHeight_ = other->minHeight_;
        maxWidth_ = other->maxWidth_;
        maxHeight_ = other->maxHeight_;
        changed();
        return;
    }
    TPersistent::Assign(Source);
}

// The limits are not checked against each other here. SetBounds applies the minimum first and the
// maximum second, so with a minimum of 100 and a maximum of 50 the width becomes 50.
void TSizeConstraints::SetMinWidth(int Value) {
    if (Value != minWidth_) {
        minWidth_ = Value;
        changed();
    }
}

void TSizeConstraints::SetMinHeight(int Value) {
    if (Value != minHeight_) {
        minHeight_ = Value;
        changed();
    }
}

void TSizeConstraints::SetMaxWidth(int Value) {
    if (Value != maxWidth_) {
        maxWidth_ = Value;
        changed();
    }
}

void TSizeConstraints::SetMaxHeight(int Value) {
    if (Value != maxHeight_) {
        maxHeight_ = Value;
        changed();
    }
}

// In a TControl this leads to constraintsChanged, which runs the current bounds through SetBounds
// again.
void TSizeConstraints::changed() {
    if (OnChange) {
        OnChange(this);
    }
}

// TControlActionLink

VCL_PUBLISH(TControlActionLink, "Controls") {}

// The cast is unchecked, so AClient must really be a TControl.
TControlActionLink::TControlActionLink(TObject* AClient)
    : TActionLink(AClient), client_(static_cast<TControl*>(AClient)) {}

// A property counts as linked only while the control still shows the action's own value. Giving
// the control a different caption therefore unlinks the caption alone; the other properties are
// tested separately in the same way.
bool TControlActionLink::IsCaptionLinked() {
    return TActionLink::IsCaptionLinked() && client_->Caption() == customAction()->Caption();
}

bool TControlActionLink::IsEnabledLinked() {
    return TActionLink::IsEnabledLinked() && client_->Enabled() == customAction()->Enabled();
}

bool TControlActionLink::IsHintLinked() {
    return TActionLink::IsHintLinked() && client_->Hint() == customAction()->Hint();
}

bool TControlActionLink::IsVisibleLinked() {
    return TActionLink::IsVisibleLinked() && client_->Visible() == customAction()->Visible();
}

bool TControlActionLink::IsOnExecuteLinked() {
    return TActionLink::IsOnExecuteLinked() && client_->OnClick == action_->OnExecute;
}

// The test compares with the action's current caption, so this has to run before the action stores
// the new one. If both say "Save", a change to "Store" passes; had the action already switched to
// "Store", the values would differ and the control would be left alone.
void TControlActionLink::SetCaption(const String& Value) {
    if (IsCaptionLinked()) {
        client_->SetCaption(Value);
    }
}

void TControlActionLink::SetEnabled(bool Value) {
    if (IsEnabledLinked()) {
        client_->SetEnabled(Value);
    }
}

void TControlActionLink::SetHint(const String& Value) {
    if (IsHintLinked()) {
        client_->SetHint(Value);
    }
}

void TControlActionLink::SetVisible(bool Value) {
    if (IsVisibleLinked()) {
        client_->SetVisible(Value);
    }
}

// Follows the action only while OnClick is still the action's own handler, so a handler assigned
// to the control separately is not overwritten.
void TControlActionLink::SetOnExecute(TNotifyEvent Value) {
    if (IsOnExecuteLinked()) {
        client_->OnClick = Value;
    }
}

// TControl

VCL_PUBLISH(TControl, "Controls") {
    VCL_PROPERTY(Left);
    VCL_PROPERTY(Top);
    VCL_PROPERTY(Width);
    VCL_PROPERTY(Height);
    VCL_PROPERTY(ClientWidth);
    VCL_PROPERTY(ClientHeight);
    VCL_PROPERTY(Action);
    VCL_PROPERTY(Align);
    VCL_PROPERTY(Anchors);
    VCL_PROPERTY(Constraints);
    VCL_PROPERTY(Caption);
    VCL_PROPERTY(Text);
    c.property<&TControl::Color, &TControl::SetColor>("Color", &IdentToColor);
    VCL_PROPERTY(ParentColor);
    VCL_PROPERTY(Font);
    VCL_PROPERTY(ParentFont);
    c.property<&TControl::Cursor, &TControl::SetCursor>("Cursor", &IdentToCursor);
    c.property<&TControl::DragCursor, &TControl::SetDragCursor>("DragCursor", &IdentToCursor);
    VCL_PROPERTY(DragMode);
    VCL_PROPERTY(Enabled);
    VCL_PROPERTY(Hint);
    VCL_PROPERTY(ShowHint);
    VCL_PROPERTY(ParentShowHint);
    VCL_PROPERTY(PopupMenu);
    VCL_PROPERTY(Visible);
    VCL_EVENT(OnClick);
    VCL_EVENT(OnDblClick);
    VCL_EVENT(OnResize);
    VCL_EVENT(OnMouseDown);
    VCL_EVENT(OnMouseUp);
    VCL_EVENT(OnMouseMove);
    VCL_EVENT(OnMouseWheel);
    VCL_EVENT(OnMouseWheelDown);
    VCL_EVENT(OnMouseWheelUp);
    VCL_EVENT(OnContextPopup);
    VCL_EVENT(OnDragOver);
    VCL_EVENT(OnDragDrop);
    VCL_EVENT(OnStartDrag);
    VCL_EVENT(OnEndDrag);
    VCL_EVENT(OnCanResize);
    // Dispatch finds the handlers below by message number. Each one must take a structure laid out
    // like TMessage, because the same memory is passed on under another type.
    VCL_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown);
    VCL_MESSAGE(WM_RBUTTONDOWN, WMRButtonDown);
    VCL_MESSAGE(WM_MBUTTONDOWN, WMMButtonDown);
    VCL_MESSAGE(WM_LBUTTONDBLCLK, WMLButtonDblClk);
    VCL_MESSAGE(WM_RBUTTONDBLCLK, WMRButtonDblClk);
    VCL_MESSAGE(WM_MBUTTONDBLCLK, WMMButtonDblClk);
    VCL_MESSAGE(WM_LBUTTONUP, WMLButtonUp);
    VCL_MESSAGE(WM_RBUTTONUP, WMRButtonUp);
    VCL_MESSAGE(WM_MBUTTONUP, WMMButtonUp);
    VCL_MESSAGE(WM_MOUSEMOVE, WMMouseMove);
    VCL_MESSAGE(WM_MOUSEWHEEL, WMMouseWheel);
    VCL_MESSAGE(WM_CONTEXTMENU, WMContextMenu);
    VCL_MESSAGE(WM_CANCELMODE, WMCancelMode);
    VCL_MESSAGE(CM_MOUSEWHEEL, CMMouseWheel);
    VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged);
    VCL_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged);
    VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged);
    VCL_MESSAGE(CM_COLORCHANGED, CMColorChanged);
    VCL_MESSAGE(CM_PARENTFONTCHANGED, CMParentFontChanged);
    VCL_MESSAGE(CM_PARENTCOLORCHANGED, CMParentColorChanged);
    VCL_MESSAGE(CM_PARENTSHOWHINTCHANGED, CMParentShowHintChanged);
    VCL_MESSAGE(CM_TEXTCHANGED, CMTextChanged);
    VCL_MESSAGE(CM_HITTEST, CMHitTest);
    VCL_MESSAGE(CM_MOUSEENTER, CMMouseEnter);
    VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave);
    VCL_MESSAGE(CM_HINTSHOW, CMHintShow);
}

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner), constraints_(std::make_unique<TSizeConstraints>(this)),
      font_(std::make_unique<TFont>()) {
    // WindowProc is a replaceable field and Perform calls through it, so code that swaps it sees
    // every performed message before WndProc does.
    WindowProc = MethodOf<&TControl::WndProc>(this);
    font_->OnChange = MethodOf<&TControl::fontChangedHandler>(this);
    constraints_->OnChange = MethodOf<&TControl::constraintsChanged>(this);
}

// Outside holders of a pointer to this control are told first, while its fields are still intact,
// and the parent is left last. Anything new that stores a TControl pointer globally needs a
// matching step here.
TControl::~TControl() {
    if (Application.exists()) {
        Application->ControlDestroyed(this);
    }
    // Only the windowless holder is cleared. captureWindow stays, so GetCaptureControl reports the
    // window from then on.
    if (captureControl == this) {
        captureControl = nullptr;
    }
    vcl::DragManager::controlDestroyed(this);
    actionLink_.reset();
    SetParent(nullptr);
}

void TControl::BeforeDestruction() {
    TComponent::BeforeDestruction();
}

// parent_ is not written here; that is left to RemoveControl and InsertControl on the parents. The
// self-parent check comes before the removal, so when it throws the control is still attached to
// its old parent.
void TControl::SetParent(TWinControl* AParent) {
    if (AParent == parent_) {
        return;
    }
    if (AParent == this) {
        throw EInvalidOperation("A control cannot have itself as its parent");
    }
    if (parent_ != nullptr) {
        parent_->RemoveControl(this);
    }
    if (AParent != nullptr) {
        AParent->InsertControl(this);
    }
}

TComponent* TControl::GetParentComponent() const {
    return parent_;
}

// A null Value, or one that is not a window control, is ignored, so this route can attach a
// control but never detach it.
void TControl::SetParentComponent(TComponent* Value) {
    if (Value != nullptr && Value->InheritsFrom(TWinControl::classRecord())) {
        SetParent(static_cast<TWinControl*>(Value));
    }
}

// The handler receives both sizes by reference and may adjust them as well as veto the change
// through its last argument.
bool TControl::CanResize(int& NewWidth, int& NewHeight) {
    bool result = true;
    if (OnCanResize) {
        OnCanResize(this, NewWidth, NewHeight, result);
    }
    return result;
}

// A limit of zero or less means no limit. With a minimum width of 100, a request for 60 becomes
// 100; a maximum of 80 would then cut that to 80, since the maximum is tested last.
void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (constraints_->MinWidth() > 0 && AWidth < constraints_->MinWidth()) {
        AWidth = constraints_->MinWidth();
    }
    if (constraints_->MaxWidth() > 0 && AWidth > constraints_->MaxWidth()) {
        AWidth = constraints_->MaxWidth();
    }
    if (constraints_->MinHeight() > 0 && AHeight < constraints_->MinHeight()) {
        AHeight = constraints_->MinHeight();
    }
    if (constraints_->MaxHeight() > 0 && AHeight > constraints_->MaxHeight()) {
        AHeight = constraints_->MaxHeight();
    }
    // OnCanResize is asked only when the clamped size really differs, so plain moves skip it. A
    // refusal keeps the old size but still lets the new position through. Sizes the handler
    // changed are used as they come back, without another pass through the limits.
    if ((AWidth != width_ || AHeight != height_) && !CanResize(AWidth, AHeight)) {
        AWidth = width_;
        AHeight = height_;
    }
    if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_) {
        return;
    }
    // Taken before the fields change, because BoundsChanged must repaint the area being left as
    // well as the one being entered.
    const TRect old = BoundsRect();
    const bool resized = AWidth != width_ || AHeight != height_;
    left_ = ALeft;
    top_ = ATop;
    width_ = AWidth;
    height_ = AHeight;
    BoundsChanged(old);
    // The new bounds become the anchor baseline before the parent is asked to align. In the
    // opposite order the parent could move the control using its outdated baseline.
    UpdateAnchorRules();
    RequestAlign();
    if (resized && !ComponentState().Contains(csLoading)) {
        Resize();
    }
}

// Records bounds already in effect instead of requesting them: no limits, no OnCanResize, no
// repainting and no request to the parent. Children are realigned before Resize, so an OnResize
// handler sees them in their new places. Unlike SetBounds, this fires Resize even during loading.
void TControl::boundsFromWindow(int ALeft, int ATop, int AWidth, int AHeight) {
    const bool resized = AWidth != width_ || AHeight != height_;
    if (!resized && ALeft == left_ && ATop == top_) {
        return;
    }
    left_ = ALeft;
    top_ = ATop;
    width_ = AWidth;
    height_ = AHeight;
    if (resized) {
        if (auto* self = dynamic_cast<TWinControl*>(this)) {
            self->Realign();
        }
        Resize();
    }
}

void TControl::BoundsChanged(const TRect& OldBounds) {
    if (parent_ != nullptr && visible_) {
        parent_->invalidateArea(OldBounds);
        parent_->invalidateArea(BoundsRect());
    }
}

// The event runs before the global hook, so the hook sees whatever the handler changed.
void TControl::Resize() {
    if (OnResize) {
        OnResize(this);
    }
    if (controlHooks().controlResized != nullptr) {
        controlHooks().controlResized(this);
    }
}

// A width of 200 with insets of 4 on each side gives a client width of 192. Insets larger than the
// control give 0 rather than a negative size.
TRect TControl::ClientRect() const {
    const TRect insets = ClientInsets();
    return Rect(0, 0, std::max(0, width_ - insets.Left - insets.Right),
                std::max(0, height_ - insets.Top - insets.Bottom));
}

// Reverses ClientRect: asking for 192 with insets of 4 and 4 requests a width of 200.
void TControl::SetClientWidth(int Value) {
    const TRect insets = ClientInsets();
    SetWidth(Value + insets.Left + insets.Right);
}

void TControl::SetClientHeight(int Value) {
    const TRect insets = ClientInsets();
    SetHeight(Value + insets.Top + insets.Bottom);
}

// Builds the screen position by asking the parent for its own origin. With the parent at (100,
// 50), Left 10, Top 20 and no insets, the result is (110, 70). Without a parent there is nothing
// to measure from, hence the exception, which ClientToScreen and ScreenToClient pass on.
TPoint TControl::ClientOrigin() const {
    if (parent_ == nullptr) {
        throw EInvalidOperation(Format("Control '%s' has no parent window", {Name()}));
    }
    const TPoint origin = parent_->ClientOrigin();
    const TRect insets = ClientInsets();
    return {origin.X + left_ + insets.Left, origin.Y + top_ + insets.Top};
}

TPoint TControl::ClientToScreen(const TPoint& Point) const {
    const TPoint origin = ClientOrigin();
    return {Point.X + origin.X, Point.Y + origin.Y};
}

TPoint TControl::ScreenToClient(const TPoint& Point) const {
    const TPoint origin = ClientOrigin();
    return {Point.X - origin.X, Point.Y - origin.Y};
}

void TControl::SetAlign(TAlign Value) {
    if (Value == align_) {
        return;
    }
    const TAlign old = align_;
    align_ = Value;
    // Replaces whatever anchors were set before with those belonging to the new alignment, so
    // custom anchors must be assigned after Align.
    anchors_ = AnchorAlign(Value);
    if (!ComponentState().Contains(csLoading) && old != alNone && Value == alNone) {
        // A control leaving its alignment keeps the size alignment gave it.
        UpdateAnchorRules();
    }
    RequestAlign();
}

// The baseline is retaken at once, so changing the anchors does not itself move the control; they
// take effect at the next change of the parent's size.
void TControl::SetAnchors(TAnchors Value) {
    if (Value == anchors_) {
        return;
    }
    anchors_ = Value;
    UpdateAnchorRules();
}

// Records the bounds together with the parent's client size at that moment, the pair anchoredMove
// measures from. During loading or without a parent the numbers mean nothing yet, so the rules are
// marked invalid instead.
void TControl::UpdateAnchorRules() {
    if (parent_ == nullptr || ComponentState().Contains(csLoading)) {
        anchorRulesValid_ = false;
        return;
    }
    // Bounds set while the parent is aligning are results of the baseline and must not replace it.
    // Otherwise rounding and clamping errors would pile up with each resize of the parent.
    if (parent_->alignmentRunning()) {
        return;
    }
    anchorBounds_ = BoundsRect();
    const TRect client = parent_->alignClientRect();
    anchorParentSize_ = {client.Width(), client.Height()};
    anchorRulesValid_ = true;
}

// Computes from the recorded baseline, not the current bounds. Take Left 10, Width 80 and a parent
// growing from 100 to 150, so dx is 50: left and right anchors give Width 130; right alone gives
// Left 60; neither puts the centre at 50 * 150 / 100 = 75 and Left at 35; left alone changes
// nothing.
void TControl::anchoredMove(int ParentWidth, int ParentHeight) {
    // With no valid baseline there is nothing to scale from, so this call only tries to record one
    // and leaves the control where it is.
    if (!anchorRulesValid_) {
        UpdateAnchorRules();
        return;
    }
    int left = anchorBounds_.Left;
    int top = anchorBounds_.Top;
    int width = anchorBounds_.Width();
    int height = anchorBounds_.Height();
    const int dx = ParentWidth - anchorParentSize_.X;
    const int dy = ParentHeight - anchorParentSize_.Y;
    if (anchors_.Contains(akRight)) {
        if (anchors_.Contains(akLeft)) {
            width += dx;
        } else {
            left += dx;
        }
    } else if (!anchors_.Contains(akLeft) && anchorParentSize_.X > 0) {
        // Neither side: the centre keeps its share of the parent's width.
        const int centre =
            (anchorBounds_.Left + anchorBounds_.Width() / 2) * ParentWidth / anchorParentSize_.X;
        left = centre - width / 2;
    }
    if (anchors_.Contains(akBottom)) {
        if (anchors_.Contains(akTop)) {
            height += dy;
        } else {
            top += dy;
        }
    } else if (!anchors_.Contains(akTop) && anchorParentSize_.Y > 0) {
        // The multiplication comes before the division to keep precision in integers: Top 20 and
        // Height 20 in a parent growing from 100 to 200 give 30 * 200 / 100 = 60, so Top becomes
        // 50. The check above for a positive baseline height prevents a division by zero.
        const int centre =
            (anchorBounds_.Top + anchorBounds_.Height() / 2) * ParentHeight / anchorParentSize_.Y;
        top = centre - height / 2;
    }
    // A control 80 wide, anchored on both sides, would reach -20 when the parent loses 100, so it
    // stops at 0. While the parent is aligning, the baseline still holds 80 and the width returns
    // when the parent grows back.
    if (width < 0) {
        width = 0;
    }
    if (height < 0) {
        height = 0;
    }
    SetBounds(left, top, width, height);
}

void TControl::RequestAlign() {
    if (parent_ != nullptr) {
        parent_->AlignControl(this);
    }
}

void TControl::SetVisible(bool Value) {
    if (Value == visible_) {
        return;
    }
    // Passes true instead of visible_ so the area is repainted both when the control appears and
    // when it goes. On hiding, CMVisibleChanged does not invalidate, so this call is what clears
    // the old picture.
    InvalidateControl(true, false);
    visible_ = Value;
    Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
    // Must follow the change of visible_, so that the parent lays out its children with the new
    // state.
    RequestAlign();
}

void TControl::Show() {
    if (parent_ != nullptr) {
        parent_->showControlChain();
    }
    SetVisible(true);
}

void TControl::Hide() {
    SetVisible(false);
}

void TControl::SetEnabled(bool Value) {
    if (Value != enabled_) {
        enabled_ = Value;
        Perform(CM_ENABLEDCHANGED, 0, 0);
    }
}

// An explicit colour ends the inheritance from the parent. Assigning the colour already in use
// does nothing at all, so parentColor_ then keeps its value.
void TControl::SetColor(TColor Value) {
    if (Value != color_) {
        color_ = Value;
        parentColor_ = false;
        Perform(CM_COLORCHANGED, 0, 0);
    }
}

// While properties are being read only the flag is stored, since the parent's own colour may not
// have been read yet; Loaded applies it later. Switching the flag off also sends the message, but
// the handler ignores it and the current colour stays.
void TControl::SetParentColor(bool Value) {
    if (Value != parentColor_) {
        parentColor_ = Value;
        if (parent_ != nullptr && !ComponentState().Contains(csReading)) {
            Perform(CM_PARENTCOLORCHANGED, 0, 0);
        }
    }
}

// updatingFont_ is set while CMParentFontChanged copies the parent's font. A change at any other
// time is the control's own, so it stops following the parent.
void TControl::FontChanged(TObject*) {
    if (!updatingFont_) {
        parentFont_ = false;
    }
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value) {
    if (Value != parentFont_) {
        parentFont_ = Value;
        if (parent_ != nullptr && !ComponentState().Contains(csReading)) {
            Perform(CM_PARENTFONTCHANGED, 0, 0);
        }
    }
}

void TControl::SetText(const String& Value) {
    if (Value == text_) {
        return;
    }
    text_ = Value;
    TextChanged();
    Perform(CM_TEXTCHANGED, 0, 0);
}

// Whether the text follows the name has to be decided before the base class stores the new name. A
// control whose name and text are both "Button1" takes the new name as its text; one whose text is
// "OK" keeps it. Nothing follows while the control or its owner is loading.
void TControl::ChangeName(const String& NewName) {
    const bool followName = controlStyle_.Contains(csSetCaption) &&
                            !ComponentState().Contains(csLoading) && Name() == text_ &&
                            (Owner() == nullptr || !Owner()->ComponentState().Contains(csLoading));
    TComponent::ChangeName(NewName);
    if (followName) {
        SetText(NewName);
    }
}

void TControl::SetShowHint(bool Value) {
    if (Value != showHint_) {
        showHint_ = Value;
        parentShowHint_ = false;
        Perform(CM_SHOWHINTCHANGED, 0, 0);
    }
}

void TControl::SetParentShowHint(bool Value) {
    if (Value != parentShowHint_) {
        parentShowHint_ = Value;
        if (parent_ != nullptr && !ComponentState().Contains(csReading)) {
            Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
        }
    }
}

void TControl::SetCursor(TCursor Value) {
    if (Value != cursor_) {
        cursor_ = Value;
        Perform(CM_CURSORCHANGED, 0, 0);
    }
}

// The free notification lets Notification clear popupMenu_ when the menu is destroyed first;
// without it the pointer would dangle. Assigning the same menu again drops the registration and
// renews it.
void TControl::SetPopupMenu(TPopupMenu* Value) {
    if (popupMenu_ != nullptr) {
        popupMenu_->RemoveFreeNotification(this);
    }
    popupMenu_ = Value;
    if (popupMenu_ != nullptr) {
        popupMenu_->FreeNotification(this);
    }
}

TPopupMenu* TControl::GetPopupMenu() {
    return popupMenu_;
}

TBasicAction* TControl::Action() const {
    return actionLink_ ? actionLink_->Action() : nullptr;
}

// Passing null drops the link, but the caption, hint and other values taken from the action stay
// on the control.
void TControl::SetAction(TBasicAction* Value) {
    if (Value == nullptr) {
        actionLink_.reset();
        controlStyle_.Exclude(csActionClient);
        return;
    }
    controlStyle_.Include(csActionClient);
    if (!actionLink_) {
        actionLink_.reset(CreateActionLink());
    }
    actionLink_->SetAction(Value);
    actionLink_->OnChange = MethodOf<&TControl::actionChangedHandler>(this);
    // An action that is still loading is copied in the cautious mode, so it fills in only
    // properties the control has left at their defaults.
    ActionChange(Value, Value->ComponentState().Contains(csLoading));
    Value->FreeNotification(this);
}

// Ownership passes to actionLink_. A descendant that needs a wider link returns its own type
// derived from TControlActionLink.
TControlActionLink* TControl::CreateActionLink() {
    return new TControlActionLink(this);
}

// With CheckDefaults a value is taken only where the control seems untouched: an empty caption or
// one equal to the name, an empty hint, no OnClick, and Enabled or Visible still true. A control
// disabled on purpose therefore stays disabled. Without it everything is overwritten. A Sender
// that is not a TCustomAction is ignored.
void TControl::ActionChange(TObject* Sender, bool CheckDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(Sender);
    if (action == nullptr) {
        return;
    }
    if (!CheckDefaults || Caption().empty() || Caption() == Name()) {
        SetCaption(action->Caption());
    }
    if (!CheckDefaults || Enabled()) {
        SetEnabled(action->Enabled());
    }
    if (!CheckDefaults || Hint().empty()) {
        SetHint(action->Hint());
    }
    if (!CheckDefaults || Visible()) {
        SetVisible(action->Visible());
    }
    if (!CheckDefaults || !OnClick) {
        OnClick = action->OnExecute;
    }
}

void TControl::InitiateAction() {
    if (actionLink_) {
        actionLink_->Update();
    }
}

// Clears the pointers to a menu or action that is being destroyed. This depends on the
// FreeNotification calls in SetPopupMenu and SetAction.
void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove) {
        if (AComponent == popupMenu_) {
            popupMenu_ = nullptr;
        } else if (actionLink_ && AComponent == actionLink_->Action()) {
            actionLink_.reset();
            controlStyle_.Exclude(csActionClient);
        }
    }
}

void TControl::Loaded() {
    TComponent::Loaded();
    if (parent_ != nullptr) {
        if (parentColor_) {
            // SetParentColor returns early when the value is unchanged, so the flag is lowered
            // first to make the call take effect. The font and hint flags below need the same
            // step.
            parentColor_ = false;
            SetParentColor(true);
        }
        if (parentFont_) {
            parentFont_ = false;
            SetParentFont(true);
        }
        if (parentShowHint_) {
            parentShowHint_ = false;
            SetParentShowHint(true);
        }
    }
    // Takes the first anchor baseline, as none is kept during loading. It relies on csLoading
    // being gone by now, since UpdateAnchorRules would otherwise only mark the rules invalid.
    UpdateAnchorRules();
    RequestAlign();
}

// Sends the present bounds through SetBounds so that new limits apply at once; if they already
// fit, it returns without side effects.
void TControl::constraintsChanged(TObject*) {
    SetBounds(left_, top_, width_, height_);
}

bool TControl::MouseCapture() const {
    return GetCaptureControl() == this;
}

// Releasing does nothing unless this control is the holder, so a control cannot take away
// another's capture by passing false.
void TControl::SetMouseCapture(bool Value) {
    if (Value != MouseCapture()) {
        SetCaptureControl(Value ? this : nullptr);
    }
}

// Visibility comes from the caller, not from visible_, which lets SetVisible repaint an area whose
// control is hidden.
void TControl::InvalidateControl(bool IsVisible, bool IsOpaque) {
    (void)IsOpaque;
    if (IsVisible && parent_ != nullptr) {
        parent_->invalidateArea(BoundsRect());
    }
}

void TControl::Invalidate() {
    InvalidateControl(visible_, controlStyle_.Contains(csOpaque));
}

void TControl::Update() {
    if (parent_ != nullptr) {
        parent_->Update();
    }
}

void TControl::Repaint() {
    if (visible_ && parent_ != nullptr) {
        parent_->invalidateArea(BoundsRect());
        parent_->Update();
    }
}

void TControl::BringToFront() {
    if (parent_ != nullptr) {
        parent_->changeZOrder(this, true);
    }
}

void TControl::SendToBack() {
    if (parent_ != nullptr) {
        parent_->changeZOrder(this, false);
    }
}

// Runs the handler synchronously and returns its result. No message queue or window handle is
// involved, so it also works for controls without a window.
LRESULT TControl::Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam) {
    TMessage message;
    message.Msg = Msg;
    message.WParam = WParam;
    message.LParam = LParam;
    message.Result = 0;
    WindowProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& Message) {
    if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) {
        if (!controlStyle_.Contains(csDoubleClicks)) {
            switch (Message.Msg) {
            case WM_LBUTTONDBLCLK:
            case WM_RBUTTONDBLCLK:
            case WM_MBUTTONDBLCLK:
                // Turns a double-click into a plain press for controls that do not want
                // double-clicks. The codes are evenly spaced: 0x203 - 0x201 = 2, so the right
                // button's 0x206 becomes 0x204 and the middle button's 0x209 becomes 0x207. The
                // message is changed in place, so the steps below see a press.
                Message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
                break;
            default:
                break;
            }
        }
        if (Message.Msg == WM_MOUSEMOVE && Application.exists()) {
            Application->HintMouseMessage(this, Message);
        }
        // A running drag gets mouse messages first. Those it handles never reach the normal
        // handlers, so no click or mouse event results from them.
        if (vcl::DragManager::active() && vcl::DragManager::handleMouse(this, Message)) {
            return;
        }
        switch (Message.Msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // Automatic dragging takes over the press: the return skips Dispatch, so WMLButtonDown
            // does not run for this message. At design time the press goes through normally.
            if (dragMode_ == dmAutomatic && !ComponentState().Contains(csDesigning)) {
                BeginDrag(false);
                return;
            }
            controlState_.Include(csLButtonDown);
            break;
        case WM_LBUTTONUP:
            controlState_.Exclude(csLButtonDown);
            break;
        default:
            break;
        }
    }
    Dispatch(&Message);
}

void TControl::DefaultHandler(void* Message) {
    defaultWindowProc(*static_cast<TMessage*>(Message));
}

void TControl::defaultWindowProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETTEXT:
        Message.Result = static_cast<LRESULT>(text_.size());
        break;
    case WM_CONTEXTMENU:
        // Unanswered requests go on to the parent window, as the system passes them up. A
        // control without a window was asked by its parent, which goes on by itself.
        if (parent_ != nullptr && dynamic_cast<const TWinControl*>(this) != nullptr) {
            Message.Result = parent_->Perform(WM_CONTEXTMENU, Message.WParam, Message.LParam);
        }
        break;
    default:
        break;
    }
}

// An OnClick that differs from the action's OnExecute wins, and the action is not executed.
// Otherwise a linked action is executed through the link, which avoids running the shared handler
// twice. At design time the action is not executed, but an assigned OnClick still runs.
void TControl::Click() {
    if (OnClick && actionLink_ && actionLink_->Action() != nullptr &&
        !(OnClick == actionLink_->Action()->OnExecute)) {
        OnClick(this);
    } else if (!ComponentState().Contains(csDesigning) && actionLink_ &&
               actionLink_->Action() != nullptr) {
        actionLink_->Execute(this);
    } else if (OnClick) {
        OnClick(this);
    }
}

void TControl::DblClick() {
    if (OnDblClick) {
        OnDblClick(this);
    }
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown) {
        OnMouseDown(this, Button, Shift, X, Y);
    }
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp) {
        OnMouseUp(this, Button, Shift, X, Y);
    }
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) {
        OnMouseMove(this, Shift, X, Y);
    }
}

// Shift adds what the key flags cannot express, such as ssDouble from the double-click handlers.
void TControl::doMouseDown(TWMMouse& Message, TMouseButton Button, TShiftState Shift) {
    if (!controlStyle_.Contains(csNoStdEvents)) {
        MouseDown(Button, KeysToShiftState(static_cast<Word>(Message.Keys)) + Shift, Message.XPos,
                  Message.YPos);
    }
}

void TControl::doMouseUp(TWMMouse& Message, TMouseButton Button) {
    if (!controlStyle_.Contains(csNoStdEvents)) {
        MouseUp(Button, KeysToShiftState(static_cast<Word>(Message.Keys)), Message.XPos,
                Message.YPos);
    }
}

namespace {

// A press elsewhere ends what a modal state (a drag in another control) was doing.
void sendCancelMode(TControl* sender) {
    // The capturing control is spared when it is itself the sender, so its own press does not end
    // its capture. A null sender cancels whoever holds it.
    if (TControl* capture = GetCaptureControl(); capture != nullptr && capture != sender) {
        capture->Perform(WM_CANCELMODE, 0, 0);
    }
}

} // namespace

// Capture is taken and csClicked set before OnMouseDown fires, so a handler that cancels or
// releases them has the last word. The click itself comes only with the release, in WMLButtonUp.
void TControl::WMLButtonDown(TWMMouse& Message) {
    sendCancelMode(this);
    dispatchFrom(inherited::classRecord(), &Message);
    if (controlStyle_.Contains(csCaptureMouse)) {
        SetMouseCapture(true);
    }
    if (controlStyle_.Contains(csClickEvents)) {
        controlState_.Include(csClicked);
    }
    doMouseDown(Message, mbLeft, {});
}

// Unlike the left button, this neither captures the mouse nor prepares a click.
void TControl::WMRButtonDown(TWMMouse& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    doMouseDown(Message, mbRight, {});
}

void TControl::WMMButtonDown(TWMMouse& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    doMouseDown(Message, mbMiddle, {});
}

// csClicked is deliberately not set here, so the release after a double-click causes no further
// Click. The sequence is press, release with Click, double-click with DblClick, release with
// OnMouseUp only.
void TControl::WMLButtonDblClk(TWMMouse& Message) {
    sendCancelMode(this);
    dispatchFrom(inherited::classRecord(), &Message);
    if (controlStyle_.Contains(csCaptureMouse)) {
        SetMouseCapture(true);
    }
    if (controlStyle_.Contains(csClickEvents)) {
        DblClick();
    }
    doMouseDown(Message, mbLeft, {ssDouble});
}

void TControl::WMRButtonDblClk(TWMMouse& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    doMouseDown(Message, mbRight, {ssDouble});
}

void TControl::WMMButtonDblClk(TWMMouse& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    doMouseDown(Message, mbMiddle, {ssDouble});
}

// Capture is released before Click, so a handler that opens a window or takes the capture itself
// is not undone afterwards. OnMouseUp follows OnClick.
void TControl::WMLButtonUp(TWMMouse& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    if (controlStyle_.Contains(csCaptureMouse)) {
        SetMouseCapture(false);
    }
    if (controlState_.Contains(csClicked)) {
        // Cleared before Click runs, so a release handled from within the click handler cannot
        // click again.
        controlState_.Exclude(csClicked);
        const TPoint p = smallPoint(Message);
        const TRect client = ClientRect();
        // Right and Bottom are exclusive: in a client area of 80 by 25, a release at (79, 24)
        // clicks and one at (80, 24) does not. Dragging off the control before letting go thus
        // abandons the click.
        if (p.X >= client.Left && p.Y >= client.Top && p.X < client.Right && p.Y < client.Bottom) {
            Click();
        }
    }
    doMouseUp(Message, mbLeft);
}

void TControl::WMRButtonUp(TWMMouse& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    doMouseUp(Message, mbRight);
}

void TControl::WMMButtonUp(TWMMouse& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    doMouseUp(Message, mbMiddle);
}

void TControl::WMMouseMove(TWMMouse& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    if (!controlStyle_.Contains(csNoStdEvents)) {
        MouseMove(KeysToShiftState(static_cast<Word>(Message.Keys)), Message.XPos, Message.YPos);
    }
}

void TControl::WMMouseWheel(TWMMouseWheel& Message) {
    // The key flags become the shift state the wheel events report.
    const TShiftState shift = KeysToShiftState(Message.Keys);
    // Overwritten inside the message because MouseWheelHandler forwards WParam unchanged as
    // CM_MOUSEWHEEL, where CMMouseWheel reads the same bits back with FromBits.
    Message.Keys = static_cast<Word>(shift.Bits());
    MouseWheelHandler(reinterpret_cast<TMessage&>(Message));
    if (Message.Result == 0) {
        dispatchFrom(inherited::classRecord(), &Message);
    }
}

// The parent form gets the first say. The comparison with this stops a form from calling itself
// endlessly; it, or a control with no form, starts CM_MOUSEWHEEL on itself.
void TControl::MouseWheelHandler(TMessage& Message) {
    TCustomForm* form = GetParentForm(this);
    if (form != nullptr && static_cast<TControl*>(form) != this) {
        form->MouseWheelHandler(Message);
    } else {
        Message.Result = Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
    }
}

// An unhandled turn climbs from parent to parent until one handles it, and the result travels back
// down to the caller.
void TControl::CMMouseWheel(TCMMouseWheel& Message) {
    Message.Result = 0;
    const TShiftState shift = TShiftState::FromBits(Message.ShiftState);
    if (DoMouseWheel(shift, Message.WheelDelta, Point(Message.XPos, Message.YPos))) {
        Message.Result = 1;
    } else if (parent_ != nullptr) {
        Message.Result = parent_->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
    }
}

// The general event runs first, and the up or down event only if it left the turn unhandled. A
// delta of zero counts as up.
bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    bool handled = false;
    if (OnMouseWheel) {
        OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    }
    if (!handled) {
        if (WheelDelta < 0) {
            handled = DoMouseWheelDown(Shift, MousePos);
        } else {
            handled = DoMouseWheelUp(Shift, MousePos);
        }
    }
    return handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    bool handled = false;
    if (OnMouseWheelDown) {
        OnMouseWheelDown(this, Shift, MousePos, handled);
    }
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    bool handled = false;
    if (OnMouseWheelUp) {
        OnMouseWheelUp(this, Shift, MousePos, handled);
    }
    return handled;
}

void TControl::DoContextPopup(const TPoint& MousePos, bool& Handled) {
    if (OnContextPopup) {
        OnContextPopup(this, MousePos, Handled);
    }
}

// Tries the event, then the popup menu, then default handling, and stops at the first that
// answers. A nonzero Result on entry means the request was already answered.
void TControl::WMContextMenu(TWMContextMenu& Message) {
    if (Message.Result != 0 || ComponentState().Contains(csDesigning)) {
        return;
    }
    TPoint pt{Message.XPos, Message.YPos};
    // The system sends (-1, -1) when the menu is requested from the keyboard. The event then
    // receives that pair unconverted, and the client area test is skipped because there is no
    // mouse position.
    const bool fromKeyboard = pt.X == -1 && pt.Y == -1;
    TPoint local = pt;
    if (!fromKeyboard) {
        local = ScreenToClient(pt);
        const TRect client = ClientRect();
        if (local.X < 0 || local.Y < 0 || local.X >= client.Right || local.Y >= client.Bottom) {
            dispatchFrom(inherited::classRecord(), &Message);
            return;
        }
    }
    bool handled = false;
    DoContextPopup(local, handled);
    Message.Result = handled ? 1 : 0;
    if (handled) {
        return;
    }
    TPopupMenu* menu = GetPopupMenu();
    if (menu != nullptr && menu->AutoPopup()) {
        // Ends any capture, including this control's own, because the menu needs the mouse for
        // itself.
        sendCancelMode(nullptr);
        menu->SetPopupComponent(this);
        if (fromKeyboard) {
            // With no mouse position to use, the menu opens at the top left of the client area.
            pt = ClientToScreen(Point(0, 0));
        }
        menu->Popup(pt.X, pt.Y);
        Message.Result = 1;
    }
    if (Message.Result == 0) {
        dispatchFrom(inherited::classRecord(), &Message);
    }
}

void TControl::WMCancelMode(TWMCancelMode& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
    if (MouseCapture()) {
        SetMouseCapture(false);
        if (controlState_.Contains(csLButtonDown)) {
            controlState_.Exclude(csLButtonDown);
        }
    }
    // Done even without capture, so a release that still arrives after the cancel does not count
    // as a click.
    controlState_.Exclude(csClicked);
}

void TControl::CMEnabledChanged(TMessage&) {
    Invalidate();
}

void TControl::CMVisibleChanged(TMessage&) {
    if (visible_) {
        Invalidate();
    }
}

void TControl::CMFontChanged(TMessage&) {
    Invalidate();
}

void TControl::CMColorChanged(TMessage&) {
    ColorChanged();
    Invalidate();
}

void TControl::CMParentFontChanged(TMessage&) {
    if (parentFont_ && parent_ != nullptr) {
        // Assigning the font fires its OnChange, and FontChanged would take that for a change of
        // the control's own and clear parentFont_. The flag must be raised around exactly this
        // call.
        updatingFont_ = true;
        font_->Assign(parent_->Font());
        updatingFont_ = false;
    }
}

void TControl::CMParentColorChanged(TMessage&) {
    if (parentColor_ && parent_ != nullptr) {
        SetColor(parent_->Color());
        // SetColor has just cleared the flag as it does for any explicit colour, so it is restored
        // to keep following the parent. CMParentShowHintChanged does the same.
        parentColor_ = true;
    }
}

void TControl::CMParentShowHintChanged(TMessage&) {
    if (parentShowHint_ && parent_ != nullptr) {
        SetShowHint(parent_->ShowHint());
        parentShowHint_ = true;
    }
}

void TControl::CMTextChanged(TMessage&) {
    Invalidate();
}

// The whole rectangle counts as part of the control; a descendant with another shape has to answer
// differently.
void TControl::CMHitTest(TCMHitTest& Message) {
    Message.Result = HTCLIENT;
}

// Each parent is told in turn, with LParam naming the control where the message began. Zero means
// it began here, so a label inside a panel reaches the panel's parent still as the label.
void TControl::CMMouseEnter(TCMMouseEnter& Message) {
    if (parent_ != nullptr) {
        parent_->Perform(CM_MOUSEENTER, 0,
                         Message.LParam != 0 ? Message.LParam : reinterpret_cast<LPARAM>(this));
    }
}

void TControl::CMMouseLeave(TCMMouseLeave& Message) {
    if (parent_ != nullptr) {
        parent_->Perform(CM_MOUSELEAVE, 0,
                         Message.LParam != 0 ? Message.LParam : reinterpret_cast<LPARAM>(this));
    }
}

void TControl::CMHintShow(TMessage& Message) {
    (void)Message;
}

bool TControl::Dragging() const {
    return vcl::DragManager::source() == this;
}

void TControl::BeginDrag(bool Immediate, int Threshold) {
    vcl::DragManager::begin(this, Immediate, Threshold);
}

void TControl::EndDrag(bool Drop) {
    if (Dragging()) {
        vcl::DragManager::end(Drop);
    }
}

// Having a handler implies acceptance unless it sets Accept to false; without a handler the drop
// is refused.
void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
    Accept = false;
    if (OnDragOver) {
        Accept = true;
        OnDragOver(this, Source, X, Y, State, Accept);
    }
}

void TControl::DragDrop(TObject* Source, int X, int Y) {
    if (OnDragDrop) {
        OnDragDrop(this, Source, X, Y);
    }
}

void TControl::DoStartDrag(TDragObject*& DragObject) {
    if (OnStartDrag) {
        OnStartDrag(this, DragObject);
    }
}

void TControl::DoEndDrag(TObject* Target, int X, int Y) {
    if (OnEndDrag) {
        OnEndDrag(this, Target, X, Y);
    }
}

TCustomForm* TControl::parentForm() const {
    return GetParentForm(const_cast<TControl*>(this));
}

// Capture and hints.

TControl* GetCaptureControl() {
    // The windowless control comes first, since captureWindow is then only its parent holding the
    // mouse on its behalf.
    if (captureControl != nullptr) {
        return captureControl;
    }
    return captureWindow;
}

// Passing null releases the capture. A windowless control without a parent has no window to
// capture through, so asking for it also ends in a release.
void SetCaptureControl(TControl* Control) {
    TWinControl* oldWindow = captureWindow;
    captureControl = nullptr;
    captureWindow = nullptr;
    TWinControl* window = nullptr;
    if (Control != nullptr) {
        if (auto* win = dynamic_cast<TWinControl*>(Control)) {
            window = win;
        } else if (Control->Parent() != nullptr) {
            captureControl = Control;
            window = Control->Parent();
        }
    }
    // The new state is stored before the system capture moves. If the old window reports its loss
    // during that call, captureLost finds a different window recorded and leaves the new capture
    // alone.
    captureWindow = window;
    vcl::detail::setWindowCapture(oldWindow, window);
}

namespace vcl::detail {

TWinControl* captureWindowControl() {
    return captureWindow;
}

TControl* captureGraphicControl() {
    return captureControl;
}

// Ignores a window that is no longer the recorded holder, so a late notice cannot wipe out a newer
// capture.
void captureLost(TWinControl* window) {
    if (captureWindow == window) {
        captureWindow = nullptr;
        captureControl = nullptr;
    }
}

} // namespace vcl::detail

// Returns the nearest non-empty hint, starting with the control itself and climbing through its
// parents. ShowHint is not consulted.
String GetHint(TControl* Control) {
    while (Control != nullptr) {
        if (!Control->Hint().empty()) {
            return Control->Hint();
        }
        Control = Control->Parent();
    }
    return String();
}

// A hint may hold two texts separated by a bar: "Save|Saves the file" gives "Save" here and "Saves
// the file" from GetLongHint. Without a bar both return the whole text.
String GetShortHint(const String& Hint) {
    const size_t bar = Hint.find('|');
    return bar == String::npos ? Hint : Hint.substr(0, bar);
}

String GetLongHint(const String& Hint) {
    const size_t bar = Hint.find('|');
    return bar == String::npos ? Hint : Hint.substr(bar + 1);
}

// Climbs to the topmost parent, so a form placed inside another yields the outer one, and a form
// without a parent yields itself. The result is null when the topmost control is not a form.
TCustomForm* GetParentForm(TControl* Control) {
    if (Control == nullptr) {
        return nullptr;
    }
    while (Control->Parent() != nullptr) {
        Control = Control->Parent();
    }
    return dynamic_cast<TCustomForm*>(Control);
}

// Only the first single ampersand counts; a doubled one is a literal character and is skipped as a
// pair. In "A&&B&C" the scan passes the pair, stops at the last ampersand and compares the key
// with C. Writing the bound as i + 1 keeps an empty caption from wrapping the unsigned size and
// ignores a trailing ampersand.
bool IsAccel(Word Key, const String& Caption) {
    for (size_t i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] == '&') {
            if (Caption[i + 1] == '&') {
                ++i;
                continue;
            }
            const auto upper = [](unsigned char c) {
                // Folds ASCII letters only, 'a' (97) becoming 65; other bytes must match exactly.
                return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
            };
            return upper(static_cast<unsigned char>(Caption[i + 1])) ==
                   upper(static_cast<unsigned char>(Key & 0xFF));
        }
    }
    return false;
}
