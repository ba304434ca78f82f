/*
 * Gives a control its own Qt widget and runs what depends on it: children, showing, focus, tab
 * order, alignment, painting and messages. Children live in two lists, those with windows and
 * those without; the parent paints the latter and passes them their mouse messages. The widget is
 * made on demand and can be destroyed and remade while the control lives, so much of the code
 * tests widget_ or adapter_ for null. State changes travel as messages, down to children through
 * Broadcast and up through the form or parent_.
 */
#include "vcl/widgets/WinControl.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/Format.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/ControlAdapter.h"
#include "vcl/widgets/ControlCanvas.h"
#include "vcl/widgets/Drawing.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/Menu.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/VirtualKeys.h"
#include "vcl/widgets/WidgetStyle.h"
#include "vcl/widgets/WindowScrollBars.h"
#include "vcl/widgets/WindowStyle.h"

#include <QCoreApplication>
#include <QCursor>
#include <QWidget>

#include <algorithm>

// The message entries tie the handlers below to their numbers. Nothing here calls WMPaint,
// CNKeyDown and the like by name, so a handler without its entry would not be reached by Perform.
VCL_PUBLISH(TWinControl, "Controls") {
    VCL_PROPERTY(BorderWidth);
    VCL_PROPERTY(Ctl3D);
    VCL_PROPERTY(ParentCtl3D);
    VCL_PROPERTY(DoubleBuffered);
    VCL_PROPERTY(ImeMode);
    VCL_PROPERTY(ImeName);
    VCL_PROPERTY(TabOrder);
    VCL_PROPERTY(TabStop);
    VCL_EVENT(OnEnter);
    VCL_EVENT(OnExit);
    VCL_EVENT(OnKeyDown);
    VCL_EVENT(OnKeyUp);
    VCL_EVENT(OnKeyPress);
    VCL_MESSAGE(WM_PAINT, WMPaint);
    VCL_MESSAGE(WM_SETFOCUS, WMSetFocus);
    VCL_MESSAGE(WM_KILLFOCUS, WMKillFocus);
    VCL_MESSAGE(WM_KEYDOWN, WMKeyDown);
    VCL_MESSAGE(WM_SYSKEYDOWN, WMSysKeyDown);
    VCL_MESSAGE(WM_KEYUP, WMKeyUp);
    VCL_MESSAGE(WM_SYSKEYUP, WMSysKeyUp);
    VCL_MESSAGE(WM_CHAR, WMChar);
    VCL_MESSAGE(WM_CONTEXTMENU, WMContextMenu);
    VCL_MESSAGE(WM_SETCURSOR, WMSetCursor);
    VCL_MESSAGE(CN_KEYDOWN, CNKeyDown);
    VCL_MESSAGE(CN_KEYUP, CNKeyUp);
    VCL_MESSAGE(CN_CHAR, CNChar);
    VCL_MESSAGE(CN_SYSKEYDOWN, CNSysKeyDown);
    VCL_MESSAGE(CN_SYSCHAR, CNSysChar);
    VCL_MESSAGE(CM_DIALOGKEY, CMDialogKey);
    VCL_MESSAGE(CM_DIALOGCHAR, CMDialogChar);
    VCL_MESSAGE(CM_CHILDKEY, CMChildKey);
    VCL_MESSAGE(CM_ENTER, CMEnter);
    VCL_MESSAGE(CM_EXIT, CMExit);
    VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged);
    VCL_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged);
    VCL_MESSAGE(CM_SHOWINGCHANGED, CMShowingChanged);
    VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged);
    VCL_MESSAGE(CM_COLORCHANGED, CMColorChanged);
    VCL_MESSAGE(CM_SHOWHINTCHANGED, CMShowHintChanged);
    VCL_MESSAGE(CM_CURSORCHANGED, CMCursorChanged);
    VCL_MESSAGE(CM_FOCUSCHANGED, CMFocusChanged);
    VCL_MESSAGE(CM_CTL3DCHANGED, CMCtl3DChanged);
    VCL_MESSAGE(CM_PARENTCTL3DCHANGED, CMParentCtl3DChanged);
}

using vcl::detail::ControlAdapter;

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

namespace vcl::detail {
void forgetScrollBarWidgets(WindowScrollBars* bars);
} // namespace vcl::detail

TWinControl::~TWinControl() {
    // Leave the parent while this is still a whole windowed control.
    SetParent(nullptr);
    // The widgets go before the children do, so each child deleted next leaves a parent whose
    // widget_ is null and RemoveControl has nothing to repaint.
    DestroyHandle();
    destroyChildren();
}

void TWinControl::BeforeDestruction() {
    TControl::BeforeDestruction();
}

// Takes children from the end, windowless ones first. Each is detached before its delete, so its
// destructor finds parent_ already null and does not change the lists under this loop.
void TWinControl::destroyChildren() {
    while (!winControls_.empty() || !controls_.empty()) {
        TControl* child = !controls_.empty() ? controls_.back() : winControls_.back();
        RemoveControl(child);
        delete child;
    }
}

// Children.

int TWinControl::ControlCount() const {
    return static_cast<int>(controls_.size() + winControls_.size());
}

// Indexes run through the windowless children first, then the windowed ones. With 2 of the first
// and 3 of the second, index 1 is controls_[1] and index 3 is winControls_[1]. An index outside
// the range throws EListError.
TControl* TWinControl::Controls(int Index) const {
    if (Index < 0 || Index >= ControlCount()) {
        throw EListError(Format(SListIndexError, {Index}));
    }
    const size_t i = static_cast<size_t>(Index);
    return i < controls_.size() ? controls_[i] : winControls_[i - controls_.size()];
}

void TWinControl::InsertControl(TControl* AControl) {
    // A new child joins at the end of its list, which is the front of the z-order, and a windowed
    // one also becomes last in the tab order.
    if (auto* win = dynamic_cast<TWinControl*>(AControl)) {
        winControls_.push_back(win);
        tabList_.push_back(win);
    } else {
        controls_.push_back(AControl);
    }
    // Set before the messages below, because their handlers read it: CMParentCtl3DChanged takes
    // the value from parent_ and does nothing without one.
    AControl->parent_ = this;
    AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
    AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    if (auto* win = dynamic_cast<TWinControl*>(AControl)) {
        win->Perform(CM_PARENTCTL3DCHANGED, 0, 0);
        // A form whose window was made before it had a parent (its create handler sized it)
        // is a window of its own: it becomes a child window of its new parent, made anew.
        if (win->widget_ != nullptr && win->widget_->isWindow()) {
            win->DestroyHandle();
        }
        // With no widget here yet the child waits too; CreateHandle makes the children's windows
        // after this one.
        if (widget_ != nullptr) {
            win->CreateHandle();
        }
        win->UpdateControlState();
    } else if (widget_ != nullptr) {
        AControl->Invalidate();
    }
    AControl->UpdateAnchorRules();
    AlignControl(AControl);
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
}

void TWinControl::RemoveControl(TControl* AControl) {
    // Sent before anything is undone, as InsertControl sends its own with 1 after everything is
    // done, so a handler finds the child in the list both times.
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
    // Found by address: a control leaving from its destructor is no longer its whole class.
    const auto windowed = std::find_if(winControls_.begin(), winControls_.end(), [&](auto* w) {
        return static_cast<TControl*>(w) == AControl;
    });
    if (windowed != winControls_.end()) {
        TWinControl* win = *windowed;
        // The form hears of it while the child still has its window and its place under this
        // parent, so it can let go of a control that is about to leave.
        if (TCustomForm* form = GetParentForm(this)) {
            form->controlRemoved(win);
        }
        win->DestroyHandle();
        winControls_.erase(std::remove(winControls_.begin(), winControls_.end(), win),
                           winControls_.end());
        tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), win), tabList_.end());
    } else {
        // A windowless child's picture is part of this window, so its area must be repainted once
        // it is gone.
        if (widget_ != nullptr) {
            AControl->InvalidateControl(AControl->Visible(), false);
        }
        controls_.erase(std::remove(controls_.begin(), controls_.end(), AControl), controls_.end());
    }
    AControl->parent_ = nullptr;
    if (!ComponentState().Contains(csDestroying)) {
        Realign();
    }
}

// A control counts as containing itself. Null, or a control under another parent, climbs to null
// and gives false.
bool TWinControl::ContainsControl(TControl* Control) const {
    while (Control != nullptr && Control != this) {
        Control = Control->Parent();
    }
    return Control == this;
}

// Searches each list from its end, because the last child is the front one. Windowed children come
// before windowless ones, as their widgets lie above what the parent paints.
TControl* TWinControl::ControlAtPos(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls) {
    const auto hit = [&](TControl* c) {
        if (!c->Visible() || (!c->Enabled() && !AllowDisabled)) {
            return false;
        }
        const TRect r = c->BoundsRect();
        // Right and Bottom are exclusive: a child at Left 10 with width 20 is hit from 10 to 29.
        if (Pos.X < r.Left || Pos.Y < r.Top || Pos.X >= r.Right || Pos.Y >= r.Bottom) {
            return false;
        }
        TCMHitTest test;
        test.Msg = CM_HITTEST;
        // The child gets the point relative to its own corner and has the last word: a zero Result
        // lets the search go on to the controls behind it.
        test.XPos = static_cast<SmallInt>(Pos.X - r.Left);
        test.YPos = static_cast<SmallInt>(Pos.Y - r.Top);
        c->WindowProc(reinterpret_cast<TMessage&>(test));
        return test.Result != 0;
    };
    if (AllowWinControls) {
        for (auto it = winControls_.rbegin(); it != winControls_.rend(); ++it) {
            if (hit(*it)) {
                return *it;
            }
        }
    }
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        if (hit(*it)) {
            return *it;
        }
    }
    return nullptr;
}

// Stops at the first child that leaves a non-zero Result, so a handler that sets one keeps the
// message from the children after it.
void TWinControl::Broadcast(TMessage& Message) {
    for (int i = 0; i < ControlCount(); ++i) {
        Controls(i)->WindowProc(Message);
        if (Message.Result != 0) {
            return;
        }
    }
}

void TWinControl::NotifyControls(Cardinal Msg) {
    TMessage message;
    message.Msg = Msg;
    message.LParam = reinterpret_cast<LPARAM>(this);
    Broadcast(message);
}

// The front of the z-order is the end of the list: with a, b, c, moving a to the front gives b, c,
// a. Painting and ControlAtPos rely on this order, and for windowed children the Qt stacking is
// changed along with it.
void TWinControl::changeZOrder(TControl* Control, bool ToFront) {
    const auto move = [&](auto& list, auto* item) {
        const auto at = std::find(list.begin(), list.end(), item);
        if (at == list.end()) {
            return;
        }
        list.erase(at);
        if (ToFront) {
            list.push_back(item);
        } else {
            list.insert(list.begin(), item);
        }
    };
    if (auto* win = dynamic_cast<TWinControl*>(Control)) {
        move(winControls_, win);
        if (win->widget() != nullptr) {
            if (ToFront) {
                vcl::detail::raiseWindow(win->widget());
            } else {
                win->widget()->lower();
            }
        }
    } else {
        move(controls_, Control);
        Control->Invalidate();
    }
}

// The window.

HWND TWinControl::Handle() {
    // Asking for the handle creates the window if there is none; widget() is the way to look
    // without creating.
    HandleNeeded();
    return reinterpret_cast<HWND>(widget_);
}

void TWinControl::HandleNeeded() {
    if (widget_ == nullptr) {
        CreateHandle();
    }
}

void TWinControl::CreateHandle() {
    if (widget_ != nullptr) {
        return;
    }
    if (parent_ != nullptr) {
        parent_->HandleNeeded();
    }
    CreateWnd();
    // Runs over a copy, since making a child's window can run handlers that change the list.
    for (TWinControl* child : std::vector<TWinControl*>(winControls_)) {
        child->CreateHandle();
    }
    // Raising the children in list order leaves the last one on top, so the Qt stacking matches
    // winControls_ whatever order the widgets were made in.
    for (TWinControl* child : winControls_) {
        vcl::detail::raiseWindow(child->widget());
    }
}

void TWinControl::CreateWnd() {
    takeWindowParams();
    QWidget* parentWidget = parent_ != nullptr ? parent_->widget() : nullptr;
    QWidget* widget = CreateWidget(parentWidget);
    ControlAdapter* adapter = vcl::detail::adapterOf(widget);
    // Later steps rely on the adapter, so a widget without one is deleted and the call throws
    // before widget_ is set, leaving the control without a window.
    if (adapter == nullptr) {
        paramsOfWindow_ = false;
        delete widget;
        throw EInvalidOperation(Format("The window of %s has no adapter", {ClassName()}));
    }
    widget_ = widget;
    adapter_ = adapter;
    adapter_->attach(this);
    vcl::detail::applyWindowStyle(widget_, *params_);
    InitWidget();
    placeScrollBars();
    // Comes last so that a handler finds the window attached, styled, placed and fitted with its
    // scroll bars.
    Perform(WM_CREATE, 0, 0);
}

QWidget* TWinControl::CreateWidget(QWidget* ParentWidget) {
    auto* widget = new vcl::detail::AdaptedWidget<QWidget>(ParentWidget);
    // Tells Qt not to clear the area before a paint, since WMPaint erases the background itself
    // when needed. NoFocus below keeps Qt from moving the focus by click or Tab on its own.
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    widget->setFocusPolicy(Qt::NoFocus);
    return widget;
}

void TWinControl::InitWidget() {
    applyWidgetGeometry();
    styleWidget();
    textToWidget();
    vcl::detail::setWidgetCursor(widget_, Cursor());
    if (parent_ != nullptr) {
        // Shown by the showing update once the parent shows (see UpdateShowing).
        widget_->setVisible(false);
    }
}

void TWinControl::applyWidgetGeometry() {
    if (adapter_ == nullptr) {
        return;
    }
    QPoint offset;
    if (parent_ != nullptr && parent_->adapter() != nullptr) {
        // Left and Top count from the parent's client area, Qt from the corner of the parent's
        // widget. With a client offset of 2, a child at Left 10 is put at x = 12.
        offset = parent_->adapter()->clientOffset();
    }
    adapter_->setGeometryQuietly(QRect(offset + QPoint(Left(), Top()), QSize(Width(), Height())));
}

void TWinControl::styleWidget() {
    if (widget_ != nullptr) {
        vcl::detail::applyStyle(widget_, Font(), Color());
    }
}

void TWinControl::textToWidget() {}

void TWinControl::DestroyHandle() {
    if (widget_ == nullptr) {
        return;
    }
    // Marks the control while its window is going, so code called meanwhile can tell this from an
    // ordinary change. The children lose their windows first but live on as controls.
    controlState_.Include(csDestroyingHandle);
    for (TWinControl* child : winControls_) {
        child->DestroyHandle();
    }
    DestroyWnd();
    controlState_.Exclude(csDestroyingHandle);
}

void TWinControl::DestroyWnd() {
    vcl::detail::forgetScrollBarWidgets(scrollBars_.get());
    // The fields are cleared before the widget is destroyed, so that code called back during the
    // destruction finds a control without a window. With showing_ false, a window made later gets
    // its CM_SHOWINGCHANGED again.
    QWidget* widget = widget_;
    widget_ = nullptr;
    adapter_ = nullptr;
    showing_ = false;
    paramsOfWindow_ = false;
    vcl::detail::captureLost(this);
    vcl::detail::destroyWidget(widget);
}

// Does not create the window directly: UpdateControlState makes it again at once if the parents
// are showing, otherwise it waits until needed. A control that had no window stays without one.
void TWinControl::RecreateWnd() {
    if (widget_ != nullptr) {
        DestroyHandle();
        UpdateControlState();
    }
}

bool TWinControl::Showing() const {
    return showing_ && widget_ != nullptr;
}

void TWinControl::UpdateShowing() {
    const bool show = Visible() && !controlState_.Contains(csReadingState);
    if (show) {
        HandleNeeded();
        // The children are brought up before this control is shown, so it appears complete. When
        // this control hides, they are not visited, because Qt hides them with their parent and
        // they keep their own showing_.
        for (TWinControl* child : std::vector<TWinControl*>(winControls_)) {
            child->UpdateShowing();
        }
    }
    if (widget_ != nullptr && showing_ != show) {
        // Set before the message, because CMShowingChanged passes this value to the widget. If a
        // handler throws, the old value comes back and the next call tries again.
        showing_ = show;
        try {
            Perform(CM_SHOWINGCHANGED, 0, 0);
        } catch (...) {
            showing_ = !show;
            throw;
        }
    }
}

void TWinControl::UpdateControlState() {
    TWinControl* control = this;
    // Checks the parents but not the control itself, whose own visibility UpdateShowing weighs.
    // One parent that is not showing ends the matter, and so does a topmost control that is no
    // form.
    while (control->parent_ != nullptr) {
        control = control->parent_;
        if (!control->Showing()) {
            return;
        }
    }
    if (dynamic_cast<TCustomForm*>(control) == nullptr) {
        return;
    }
    // An installed hook takes over the whole update and has to call UpdateShowing itself if it
    // wants the usual result.
    if (controlHooks().updateShowing != nullptr) {
        controlHooks().updateShowing(this);
    } else {
        UpdateShowing();
    }
}

// Works from the outermost parent inwards, so by the time this control turns visible its parents
// already are and its window can show at once.
void TWinControl::showControlChain() {
    if (parent_ != nullptr) {
        parent_->showControlChain();
    }
    SetVisible(true);
}

// Focus.

bool TWinControl::Focused() const {
    return Screen->ActiveControl() == this;
}

bool TWinControl::CanFocus() const {
    TCustomForm* form = GetParentForm(const_cast<TWinControl*>(this));
    if (form == nullptr) {
        return false;
    }
    // Stops short of the form, whose own visibility and enabled state are not tested here. One
    // hidden or disabled parent on the way is enough for false.
    for (const TWinControl* c = this; c != form; c = c->Parent()) {
        if (!c->Visible() || !c->Enabled()) {
            return false;
        }
    }
    return true;
}

void TWinControl::SetFocus() {
    TCustomForm* form = GetParentForm(this);
    if (form == nullptr) {
        throw EInvalidOperation(Format("Control '%s' has no parent window", {Name()}));
    }
    form->FocusControl(this);
}

// With a parent the answer is the place in its tab list, so numbers there have no gaps. Without
// one it is the number last asked for.
int TWinControl::TabOrder() const {
    if (parent_ == nullptr) {
        return tabOrder_;
    }
    const auto& list = parent_->tabList_;
    const auto at = std::find(list.begin(), list.end(), this);
    return at == list.end() ? -1 : static_cast<int>(at - list.begin());
}

void TWinControl::SetTabOrder(int Value) {
    // While loading, the siblings may not all exist yet, so the number is just kept and
    // fixupTabList sorts by it later.
    if (ComponentState().Contains(csLoading) || parent_ == nullptr) {
        tabOrder_ = Value;
        return;
    }
    auto& list = parent_->tabList_;
    const auto at = std::find(list.begin(), list.end(), this);
    if (at == list.end()) {
        return;
    }
    list.erase(at);
    // Counted after this control was taken out, so count is the last valid place. In a list of 4,
    // count is 3: a Value of 3 puts it last, and -1 or 5 is turned into 3.
    const int count = static_cast<int>(list.size());
    if (Value < 0 || Value > count) {
        Value = count;
    }
    list.insert(list.begin() + Value, this);
    tabOrder_ = Value;
}

void TWinControl::fixupTabList() {
    // Reading gave each child its wanted place; order the list by it, keeping ties in
    // creation order.
    std::stable_sort(tabList_.begin(), tabList_.end(), [](TWinControl* a, TWinControl* b) {
        // A negative number ranks as the highest, behind each place that was given: 2, -1, 0 is
        // ordered as 0, 2, -1.
        const int ka = a->tabOrder_ < 0 ? INT32_MAX : a->tabOrder_;
        const int kb = b->tabOrder_ < 0 ? INT32_MAX : b->tabOrder_;
        return ka < kb;
    });
}

void TWinControl::SetTabStop(bool Value) {
    if (Value != tabStop_) {
        tabStop_ = Value;
        Perform(CM_TABSTOPCHANGED, 0, 0);
    }
}

// Depth first: each child is followed by its own descendants before the next sibling. Entries are
// appended, so the caller passes an empty list to get this subtree alone.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) {
    for (TWinControl* child : tabList_) {
        List.push_back(child);
        child->GetTabOrderList(List);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward,
                                          bool CheckTabStop, bool CheckParent) {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) {
        return nullptr;
    }
    const int count = static_cast<int>(list.size());
    auto at = std::find(list.begin(), list.end(), CurControl);
    // A CurControl that is not in the list gets a start from which the first step lands on the
    // proper end. In a list of 4, forward starts at 3 and steps to 0, backward starts at 0 and
    // steps to 3.
    int start =
        at == list.end() ? (GoForward ? count - 1 : 0) : static_cast<int>(at - list.begin());
    int i = start;
    // Goes once round the ring, testing the start entry last. CurControl itself is never returned,
    // so null means that no other control fits.
    do {
        if (GoForward) {
            i = (i + 1) % count;
        } else {
            i = (i == 0 ? count : i) - 1;
        }
        TWinControl* candidate = list[static_cast<size_t>(i)];
        if (candidate != CurControl && candidate->CanFocus() &&
            (!CheckTabStop || candidate->TabStop()) &&
            (!CheckParent || candidate->Parent() == this)) {
            return candidate;
        }
    } while (i != start);
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
    // Passing !CheckTabStop as CheckParent gives two modes: by tab stops through the whole
    // subtree, or by any focusable control among the direct children alone.
    if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop)) {
        next->SetFocus();
    }
}

// Climbs past the form to the topmost parent, unlike CanFocus, and ignores visibility.
bool TWinControl::effectivelyEnabled() const {
    for (const TControl* c = this; c != nullptr; c = c->Parent()) {
        if (!c->Enabled()) {
            return false;
        }
    }
    return true;
}

// Alignment.

void TWinControl::DisableAlign() {
    // Calls nest, and each needs its EnableAlign. The one that brings the level back to zero
    // realigns, provided a request was noted in the meantime.
    ++alignLevel_;
}

void TWinControl::EnableAlign() {
    if (--alignLevel_ == 0 && !ComponentState().Contains(csDestroying) &&
        controlState_.Contains(csAlignmentNeeded)) {
        Realign();
    }
}

void TWinControl::Realign() {
    AlignControl(nullptr);
}

void TWinControl::AlignControl(TControl* AControl) {
    if (ComponentState().Contains(csDestroying)) {
        return;
    }
    // The request is remembered, not lost: EnableAlign or Loaded carries it out. Which child asked
    // is forgotten, as both of them realign with no particular control.
    if (alignLevel_ != 0 || ComponentState().Contains(csLoading)) {
        controlState_.Include(csAlignmentNeeded);
        return;
    }
    // Moving the children can bring new requests back here. With the level raised they are just
    // noted, and the flag is cleared before EnableAlign, so this pass does not start another.
    DisableAlign();
    TRect rect = ClientRect();
    try {
        AlignControls(AControl, rect);
    } catch (...) {
        controlState_.Exclude(csAlignmentNeeded);
        EnableAlign();
        throw;
    }
    controlState_.Exclude(csAlignmentNeeded);
    EnableAlign();
}

TRect TWinControl::alignClientRect() {
    TRect rect = ClientRect();
    AdjustClientRect(rect);
    return rect;
}

void TWinControl::AdjustClientRect(TRect& Rect) {
    (void)Rect;
}

namespace {

// Tells whether c1 is placed before c2 on one side, the outermost first. For alTop, Tops of 0 and
// 20 put the 0 first; for alBottom, the lower bottom edge goes first. On equal edges alTop and
// alLeft answer false, alBottom and alRight true.
bool insertBefore(TControl* c1, TControl* c2, TAlign align) {
    switch (align) {
    case alTop:
        return c1->Top() < c2->Top();
    case alBottom:
        return c1->Top() + c1->Height() >= c2->Top() + c2->Height();
    case alLeft:
        return c1->Left() < c2->Left();
    case alRight:
        return c1->Left() + c1->Width() >= c2->Left() + c2->Width();
    default:
        return false;
    }
}

} // namespace

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
    bool work = false;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        // Children without alignment and with the plain left and top anchors do not depend on the
        // parent's size. If all are like that there is nothing to do.
        if (c->Align() != alNone || !(c->Anchors() == TAnchors{akLeft, akTop})) {
            work = true;
            break;
        }
    }
    if (!work) {
        return;
    }
    AdjustClientRect(Rect);
    // Rect shrinks as children take their share, while anchors are reckoned from the whole area,
    // so that is kept here.
    const TRect parentArea = Rect;
    ++aligning_;
    // Lowers the level again on each way out, also when a SetBounds below throws.
    struct Done {
        int& level;
        ~Done() { --level; }
    } done{aligning_};

    const auto doPosition = [&](TControl* control, TAlign align) {
        // Anchors that differ from the usual ones of the alignment are applied first, so the size
        // they give is the one the alignment then works with. An alNone child is finished after
        // this step.
        if (align == alNone || !(control->Anchors() == AnchorAlign(align))) {
            if (!(control->Anchors() == TAnchors{akLeft, akTop})) {
                control->anchoredMove(parentArea.Width(), parentArea.Height());
            }
            if (align == alNone) {
                return;
            }
        }
        // Aligned children fill the room that is left, except along the side they are stacked on,
        // where they keep their own size. Negative room also means their own size.
        int newWidth = Rect.Right - Rect.Left;
        if (newWidth < 0 || align == alLeft || align == alRight || align == alCustom) {
            newWidth = control->Width();
        }
        int newHeight = Rect.Bottom - Rect.Top;
        if (newHeight < 0 || align == alTop || align == alBottom || align == alCustom) {
            newHeight = control->Height();
        }
        int newLeft = Rect.Left;
        int newTop = Rect.Top;
        // Each child is cut off Rect. From 200 by 100, a top child 20 high leaves Top at 20, a
        // bottom child 30 high goes to 70, and a left child 50 wide becomes 50 high. A client
        // child then gets 150 by 50 at (50, 20).
        switch (align) {
        case alTop:
            Rect.Top += newHeight;
            break;
        case alBottom:
            Rect.Bottom -= newHeight;
            newTop = Rect.Bottom;
            break;
        case alLeft:
            Rect.Left += newWidth;
            break;
        case alRight:
            Rect.Right -= newWidth;
            newLeft = Rect.Right;
            break;
        case alCustom:
            newLeft = control->Left();
            newTop = control->Top();
            break;
        default:
            break;
        }
        control->SetBounds(newLeft, newTop, newWidth, newHeight);
        // A control that did not take the size it was given (constraints) keeps its own.
        if (control->Width() != newWidth || control->Height() != newHeight) {
            // Rect was cut by the size asked for, so the difference is corrected. A top child
            // asked to be 20 high that stays at 30 moves Rect.Top from 20 to 30, and the next
            // child does not overlap it.
            switch (align) {
            case alTop:
                Rect.Top -= newHeight - control->Height();
                break;
            case alBottom:
                Rect.Bottom += newHeight - control->Height();
                break;
            case alLeft:
                Rect.Left -= newWidth - control->Width();
                break;
            case alRight:
                Rect.Right += newWidth - control->Width();
                break;
            case alClient:
                Rect.Right += control->Width() - newWidth;
                Rect.Bottom += control->Height() - newHeight;
                break;
            default:
                break;
            }
        }
    };

    const auto doAlign = [&](TAlign align) {
        std::vector<TControl*> list;
        // The control that asked is put in first, so at an equal Top or Left it goes ahead of its
        // siblings. Hidden children take no room, but for alNone they are included so that their
        // anchors keep up with the parent.
        if (AControl != nullptr && AControl->Parent() == this &&
            (align == alNone || AControl->Visible()) && AControl->Align() == align) {
            list.push_back(AControl);
        }
        for (int i = 0; i < ControlCount(); ++i) {
            TControl* c = Controls(i);
            if (c->Align() == align && (align == alNone || c->Visible()) && c != AControl) {
                size_t j = 0;
                while (j < list.size() && !insertBefore(c, list[j], align)) {
                    ++j;
                }
                list.insert(list.begin() + static_cast<ptrdiff_t>(j), c);
            }
        }
        for (TControl* c : list) {
            doPosition(c, align);
        }
    };
    // The order settles who gets the corners: top and bottom children take the full width, left
    // and right ones the height between them, and client children the rest. The alNone children
    // come last and use parentArea, not what is left of Rect.
    doAlign(alTop);
    doAlign(alBottom);
    doAlign(alLeft);
    doAlign(alRight);
    doAlign(alClient);
    doAlign(alCustom);
    doAlign(alNone);
}

// Painting.

void TWinControl::Invalidate() {
    if (adapter_ != nullptr) {
        // A csOpaque control covers its whole area itself, so erasing it first would be wasted
        // work and could flicker.
        adapter_->invalidate(widget_->rect(), !controlStyle_.Contains(csOpaque));
    }
}

void TWinControl::invalidateArea(const TRect& Rect, bool Erase) {
    if (adapter_ != nullptr) {
        // Callers count from the client area and the adapter from the widget's corner, hence the
        // offset here; pendingUpdate takes it off again on the way back.
        const QPoint offset = adapter_->clientOffset();
        adapter_->invalidate(
            QRect(Rect.Left + offset.x(), Rect.Top + offset.y(), Rect.Width(), Rect.Height()),
            Erase);
    }
}

bool TWinControl::pendingUpdate(TRect& Rect) const {
    if (adapter_ == nullptr) {
        return false;
    }
    const QRect area = adapter_->pendingArea();
    // Rect is left untouched when nothing waits to be painted.
    if (area.isEmpty()) {
        return false;
    }
    const QPoint offset = adapter_->clientOffset();
    Rect = Bounds(area.x() - offset.x(), area.y() - offset.y(), area.width(), area.height());
    return true;
}

void TWinControl::validateArea(const TRect& Rect) {
    if (adapter_ != nullptr) {
        const QPoint offset = adapter_->clientOffset();
        adapter_->validate(
            QRect(Rect.Left + offset.x(), Rect.Top + offset.y(), Rect.Width(), Rect.Height()));
    }
}

void TWinControl::paintPending() {
    if (adapter_ != nullptr) {
        adapter_->paintPending();
    }
}

void TWinControl::Update() {
    if (adapter_ == nullptr) {
        return;
    }
    // What the adapter has waiting is painted first; repaint then makes Qt draw at once, not on
    // its next event. A widget that is not visible has nothing to redraw.
    adapter_->paintPending();
    if (widget_->isVisible()) {
        widget_->repaint();
    }
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}

void TWinControl::ScrollBy(int DeltaX, int DeltaY) {
    if (adapter_ != nullptr) {
        const TRect client = ClientRect();
        const QPoint offset = adapter_->clientOffset();
        adapter_->scrollPixels(DeltaX, DeltaY, QRect(offset, QSize(client.Right, client.Bottom)));
    }
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        // The fields are written directly, because SetBounds would treat each child as moved by
        // its owner. Windowless children have already moved with the pixels; windowed ones need
        // their widgets placed again.
        c->left_ += DeltaX;
        c->top_ += DeltaY;
        if (auto* win = dynamic_cast<TWinControl*>(c)) {
            win->applyWidgetGeometry();
        }
    }
}

void TWinControl::ScrollWindow(int DeltaX, int DeltaY, const TRect* Area) {
    if (adapter_ == nullptr) {
        return;
    }
    const QPoint offset = adapter_->clientOffset();
    // Null means the whole client area. Unlike ScrollBy, this moves pixels alone and leaves the
    // children where they are.
    TRect area = Area != nullptr ? *Area : ClientRect();
    adapter_->scrollPixels(
        DeltaX, DeltaY,
        QRect(area.Left + offset.x(), area.Top + offset.y(), area.Width(), area.Height()));
}

void TWinControl::PaintFrame(TCanvas* WindowCanvas) {
    const TRect insets = ClientInsets();
    TRect rect = Rect(0, 0, Width(), Height());
    // The frame follows from the insets: 2 or more on all four sides gives a sunken edge, exactly
    // 1 at the left and top a flat line, and anything else no frame.
    if (insets.Left >= 2 && insets.Top >= 2 && insets.Right >= 2 && insets.Bottom >= 2) {
        DrawEdge(WindowCanvas, rect, EdgeSunken);
    } else if (insets.Left == 1 && insets.Top == 1) {
        WindowCanvas->Brush()->SetColor(clWindowFrame);
        WindowCanvas->FrameRect(rect);
    }
}

void TWinControl::WMPaint(TWMPaint&) {
    // Otherwise Qt draws the widget, and just the windowless children are added.
    if (paintsItself()) {
        const TRect insets = ClientInsets();
        if (insets.Left > 0 || insets.Top > 0 || insets.Right > 0 || insets.Bottom > 0) {
            TControlCanvas frame(this, true);
            PaintFrame(&frame);
        }
        // The background is erased only inside a running paint whose clip asks for it, so
        // Invalidate and invalidateArea can spare it. It must precede PaintWindow, which draws on
        // top.
        if (adapter_ != nullptr && adapter_->paintClip() &&
            adapter_->eraseNeeded(*adapter_->paintClip())) {
            EraseBackground();
        }
        PaintWindow();
    }
    // Last, so that windowless children lie over the window's own picture. Windowed children are
    // not painted here, as each gets its own paint.
    PaintControls();
}

void TWinControl::EraseBackground() {
    TControlCanvas canvas(this);
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(ClientRect());
}

void TWinControl::PaintWindow() {}

void TWinControl::PaintControls(TControl* First) {
    if (adapter_ == nullptr) {
        return;
    }
    size_t start = 0;
    if (First != nullptr) {
        // First and the children in front of it are painted; if First is not in the list, all are.
        const auto at = std::find(controls_.begin(), controls_.end(), First);
        if (at != controls_.end()) {
            start = static_cast<size_t>(at - controls_.begin());
        }
    }
    const QPoint offset = adapter_->clientOffset();
    // A paint handler may change controls_, so the loop walks a copy and its index stays valid.
    const std::vector<TControl*> snapshot = controls_;
    for (size_t i = start; i < snapshot.size(); ++i) {
        TControl* c = snapshot[i];
        if (!c->Visible() || c->Width() <= 0 || c->Height() <= 0) {
            continue;
        }
        const QRect area(offset + QPoint(c->Left(), c->Top()), QSize(c->Width(), c->Height()));
        if (adapter_->paintClip() && !adapter_->paintClip()->intersects(area)) {
            continue;
        }
        TWMPaint message;
        // The position is not part of the message: the child's own handler works out where to
        // draw.
        message.Msg = WM_PAINT;
        c->WindowProc(reinterpret_cast<TMessage&>(message));
    }
}

// Properties.

void TWinControl::SetCtl3D(bool Value) {
    if (Value != ctl3D_) {
        ctl3D_ = Value;
        // A value set directly cuts the tie to the parent, so later changes there no longer reach
        // this control.
        parentCtl3D_ = false;
        Perform(CM_CTL3DCHANGED, 0, 0);
    }
}

void TWinControl::SetParentCtl3D(bool Value) {
    if (Value != parentCtl3D_) {
        parentCtl3D_ = Value;
        // While reading, the flag is just stored, since the parent's value may not be final yet.
        if (parent_ != nullptr && !ComponentState().Contains(csReading)) {
            Perform(CM_PARENTCTL3DCHANGED, 0, 0);
        }
    }
}

void TWinControl::SetBorderWidth(int Value) {
    if (Value != borderWidth_) {
        borderWidth_ = Value;
        Perform(CM_BORDERCHANGED, 0, 0);
        // The border narrows the client area, so aligned children have to be fitted in anew.
        Realign();
        Invalidate();
    }
}

TPoint TWinControl::ClientOrigin() const {
    if (widget_ != nullptr) {
        const QPoint offset = adapter_ != nullptr ? adapter_->clientOffset() : QPoint();
        const QPoint global = widget_->mapToGlobal(offset);
        return {global.x(), global.y()};
    }
    return TControl::ClientOrigin();
}

void TWinControl::Loaded() {
    // The base goes first, because it ends the loading state; until then AlignControl would just
    // note the request again. By now all children have been read, so their tab numbers can be
    // compared.
    TControl::Loaded();
    fixupTabList();
    if (controlState_.Contains(csAlignmentNeeded)) {
        Realign();
    }
}

void TWinControl::Notification(TComponent* AComponent, TOperation Operation) {
    TControl::Notification(AComponent, Operation);
}

void TWinControl::BoundsChanged(const TRect& OldBounds) {
    TControl::BoundsChanged(OldBounds);
    applyWidgetGeometry();
    placeScrollBars();
    // Children are placed relative to the client area, so a mere move leaves them right and just a
    // new size calls for aligning.
    if (OldBounds.Width() != Width() || OldBounds.Height() != Height()) {
        Realign();
    }
}

void TWinControl::TextChanged() {
    textToWidget();
}

void TWinControl::defaultWindowProc(TMessage& Message) {
    // The adapter gets the first chance to carry out the default action; ran tells the cases below
    // whether it did, so nothing is done twice.
    const bool ran = adapter_ != nullptr && adapter_->runDefault(Message);
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        if (!ran) {
            Message.Result = dialogCode();
        }
        return;
    case WM_RBUTTONUP:
        // The system asks for a context menu once the right button is released.
        if (widget_ != nullptr) {
            const auto& mouse = reinterpret_cast<TWMMouse&>(Message);
            // The mouse message counts from the client area, while WM_CONTEXTMENU carries screen
            // coordinates.
            const TPoint screen = ClientToScreen(Point(mouse.XPos, mouse.YPos));
            Perform(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(widget_),
                    MAKELPARAM(screen.X, screen.Y));
        }
        return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
        // Reached when the adapter had no default of its own to run for the key. It is then asked
        // to make one up, but just for widgets that Qt draws; a control that paints itself has no
        // such action.
        if (!ran && adapter_ != nullptr && !paintsItself()) {
            adapter_->synthesizeDefault(Message);
        }
        return;
    default:
        break;
    }
    if (!ran) {
        TControl::defaultWindowProc(Message);
    }
}

// Messages.

void TWinControl::WMSetFocus(TWMSetFocus& Message) {
    // The inherited handling runs first, so the form is told about a focus change that has already
    // been dealt with here.
    dispatchFrom(inherited::classRecord(), &Message);
    if (TCustomForm* form = GetParentForm(this)) {
        form->SetFocusedControl(this);
    }
}

void TWinControl::WMKillFocus(TWMKillFocus& Message) {
    dispatchFrom(inherited::classRecord(), &Message);
}

bool TWinControl::DoKeyDown(TWMKey& Message) {
    TCustomForm* form = GetParentForm(this);
    // With KeyPreview the form sees the key before the control, and if it uses the key up the
    // control's own event does not run. The test against this keeps a form from asking itself.
    if (form != nullptr && form != this && form->KeyPreview() && form->DoKeyDown(Message)) {
        return true;
    }
    const TShiftState shift = KeyDataToShiftState(Message.KeyData);
    if (!controlStyle_.Contains(csNoStdEvents)) {
        Word key = Message.CharCode;
        KeyDown(key, shift);
        // The handler gets the key by reference and its answer is written back: changing VK_RETURN
        // to VK_TAB leaves 0x09 for the handling that follows, and 0 means the key is used up.
        Message.CharCode = key;
        if (Message.CharCode == 0) {
            return true;
        }
    }
    return false;
}

bool TWinControl::DoKeyPress(TWMKey& Message) {
    TCustomForm* form = GetParentForm(this);
    if (form != nullptr && form != this && form->KeyPreview() && form->DoKeyPress(Message)) {
        return true;
    }
    if (!controlStyle_.Contains(csNoStdEvents)) {
        char ch = static_cast<char>(Message.CharCode);
        KeyPress(ch);
        // Going through Byte stops a signed char from filling the upper half: 0xE9 comes back as
        // 0xE9, not as 0xFFE9.
        Message.CharCode = static_cast<Byte>(ch);
        if (ch == 0) {
            return true;
        }
    }
    return false;
}

bool TWinControl::DoKeyUp(TWMKey& Message) {
    TCustomForm* form = GetParentForm(this);
    if (form != nullptr && form != this && form->KeyPreview() && form->DoKeyUp(Message)) {
        return true;
    }
    const TShiftState shift = KeyDataToShiftState(Message.KeyData);
    if (!controlStyle_.Contains(csNoStdEvents)) {
        Word key = Message.CharCode;
        KeyUp(key, shift);
        Message.CharCode = key;
        if (Message.CharCode == 0) {
            return true;
        }
    }
    return false;
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
    if (OnKeyDown) {
        OnKeyDown(this, Key, Shift);
    }
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
    if (OnKeyUp) {
        OnKeyUp(this, Key, Shift);
    }
}

void TWinControl::KeyPress(char& Key) {
    if (OnKeyPress) {
        OnKeyPress(this, Key);
    }
}

void TWinControl::WMKeyDown(TWMKey& Message) {
    // A true answer means the key is used up, so the message goes no further and the window's
    // default action for it does not happen. The other key handlers below work the same way.
    if (!DoKeyDown(Message)) {
        dispatchFrom(inherited::classRecord(), &Message);
    }
}

void TWinControl::WMSysKeyDown(TWMKey& Message) {
    if (!DoKeyDown(Message)) {
        dispatchFrom(inherited::classRecord(), &Message);
    }
}

void TWinControl::WMKeyUp(TWMKey& Message) {
    if (!DoKeyUp(Message)) {
        dispatchFrom(inherited::classRecord(), &Message);
    }
}

void TWinControl::WMSysKeyUp(TWMKey& Message) {
    if (!DoKeyUp(Message)) {
        dispatchFrom(inherited::classRecord(), &Message);
    }
}

void TWinControl::WMChar(TWMKey& Message) {
    if (!DoKeyPress(Message)) {
        dispatchFrom(inherited::classRecord(), &Message);
    }
}

bool TWinControl::IsMenuKey(TWMKey& Message) {
    if (ComponentState().Contains(csDesigning)) {
        return false;
    }
    // The nearest menu wins: the control's own popup menu, those of its parents going up, then the
    // form, then the application. In design mode no shortcut is taken.
    for (TControl* c = this; c != nullptr; c = c->Parent()) {
        if (TPopupMenu* menu = c->PopupMenu(); menu != nullptr && menu->IsShortCut(Message)) {
            return true;
        }
    }
    TCustomForm* form = GetParentForm(this);
    if (form != nullptr && form->IsShortCut(Message)) {
        return true;
    }
    return Application->IsShortCut(Message);
}

void TWinControl::CNKeyDown(TWMKey& Message) {
    // Each early return below leaves 1, meaning the key is used up. Only a key that nobody claimed
    // gets to the end, where 0 lets it go on as an ordinary key message.
    Message.Result = 1;
    if (IsMenuKey(Message)) {
        return;
    }
    if (!ComponentState().Contains(csDesigning)) {
        // CMChildKey passes this up from parent to parent, so any of them can claim a key pressed
        // in a control inside it.
        if (Perform(CM_CHILDKEY, Message.CharCode, reinterpret_cast<LPARAM>(this)) != 0) {
            return;
        }
        // The mask is the dialog code by which a control says it wants the key for itself. For
        // VK_TAB it is DLGC_WANTTAB: a control answering with that bit keeps Tab, otherwise the
        // form may use it to move the focus. Other keys leave 0 and skip the form.
        LRESULT mask = 0;
        switch (Message.CharCode) {
        case VK_TAB:
            mask = DLGC_WANTTAB;
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            mask = DLGC_WANTARROWS;
            break;
        case VK_RETURN:
        case VK_EXECUTE:
        case VK_ESCAPE:
        case VK_CANCEL:
            mask = DLGC_WANTALLKEYS;
            break;
        default:
            break;
        }
        if (mask != 0 && Perform(CM_WANTSPECIALKEY, Message.CharCode, 0) == 0 &&
            (Perform(WM_GETDLGCODE, 0, 0) & mask) == 0) {
            if (TCustomForm* form = GetParentForm(this);
                form != nullptr &&
                form->Perform(CM_DIALOGKEY, Message.CharCode, Message.KeyData) != 0) {
                return;
            }
        }
    }
    Message.Result = 0;
}

void TWinControl::CNKeyUp(TWMKey& Message) {
    Message.Result = 0;
}

void TWinControl::CNSysKeyDown(TWMKey& Message) {
    Message.Result = 1;
    if (IsMenuKey(Message)) {
        return;
    }
    if (!ComponentState().Contains(csDesigning)) {
        if (Perform(CM_CHILDKEY, Message.CharCode, reinterpret_cast<LPARAM>(this)) != 0) {
            return;
        }
        // Unlike CNKeyDown, the control is not asked whether it wants the key: with Alt held, the
        // form is offered each one.
        if (TCustomForm* form = GetParentForm(this);
            form != nullptr &&
            form->Perform(CM_DIALOGKEY, Message.CharCode, Message.KeyData) != 0) {
            return;
        }
    }
    Message.Result = 0;
}

void TWinControl::CNChar(TWMKey& Message) {
    Message.Result = 1;
    if (!ComponentState().Contains(csDesigning)) {
        // A control that wants characters, such as an edit field, keeps them; for others the form
        // may treat the character as an accelerator.
        if ((Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0) {
            if (TCustomForm* form = GetParentForm(this);
                form != nullptr &&
                form->Perform(CM_DIALOGCHAR, Message.CharCode, Message.KeyData) != 0) {
                return;
            }
        }
    }
    Message.Result = 0;
}

void TWinControl::CNSysChar(TWMKey& Message) {
    Message.Result = 0;
    // Alt+Space is left to the system, which opens the window menu with it. For other characters
    // the form's answer becomes the result.
    if (!ComponentState().Contains(csDesigning) && Message.CharCode != VK_SPACE) {
        if (TCustomForm* form = GetParentForm(this)) {
            Message.Result = form->Perform(CM_DIALOGCHAR, Message.CharCode, Message.KeyData);
        }
    }
}

void TWinControl::CMDialogKey(TWMKey& Message) {
    // Travels down the tree until some control answers, since each windowed child hands it on to
    // its own children in turn.
    Broadcast(reinterpret_cast<TMessage&>(Message));
}

void TWinControl::CMDialogChar(TWMKey& Message) {
    Broadcast(reinterpret_cast<TMessage&>(Message));
}

void TWinControl::CMChildKey(TCMChildKey& Message) {
    // Each parent repeats this, so the message climbs to the top unless an override answers on the
    // way. With no parent the result stays as it came.
    if (parent_ != nullptr) {
        Message.Result = parent_->Perform(CM_CHILDKEY, Message.WParam, Message.LParam);
    }
}

void TWinControl::DoEnter() {
    if (OnEnter) {
        OnEnter(this);
    }
}

void TWinControl::DoExit() {
    if (OnExit) {
        OnExit(this);
    }
}

void TWinControl::CMEnter(TMessage&) {
    DoEnter();
}

void TWinControl::CMExit(TMessage&) {
    DoExit();
}

void TWinControl::CMEnabledChanged(TMessage& Message) {
    if (!Enabled() && parent_ != nullptr) {
        // The form is told before the widget changes, so it can deal with a focused control that
        // may no longer hold the focus.
        if (TCustomForm* form = GetParentForm(this)) {
            form->controlDisabled(this);
        }
    }
    // Qt greys a disabled widget by itself, which suits the widgets it draws. A control that
    // paints itself keeps its widget enabled and shows the state in its own drawing.
    if (widget_ != nullptr && !paintsItself()) {
        widget_->setEnabled(Enabled());
    }
    TControl::CMEnabledChanged(Message);
}

void TWinControl::CMVisibleChanged(TMessage&) {
    // For the focus, hiding is the same as disabling, as CanFocus refuses both, so the form gets
    // the same call.
    if (!Visible() && parent_ != nullptr) {
        if (TCustomForm* form = GetParentForm(this)) {
            form->controlDisabled(this);
        }
    }
    UpdateControlState();
}

void TWinControl::CMShowingChanged(TMessage&) {
    if (widget_ != nullptr) {
        widget_->setVisible(showing_);
    }
}

void TWinControl::CMFontChanged(TMessage& Message) {
    styleWidget();
    // Each child decides for itself whether it follows the parent's font; this just tells them
    // that it changed.
    NotifyControls(CM_PARENTFONTCHANGED);
    TControl::CMFontChanged(Message);
}

void TWinControl::CMColorChanged(TMessage& Message) {
    styleWidget();
    TControl::CMColorChanged(Message);
    NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMShowHintChanged(TMessage&) {
    NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

void TWinControl::CMCursorChanged(TMessage&) {
    if (widget_ != nullptr) {
        vcl::detail::setWidgetCursor(widget_, Cursor());
    }
}

void TWinControl::CMFocusChanged(TCMFocusChanged& Message) {
    Broadcast(reinterpret_cast<TMessage&>(Message));
}

void TWinControl::CMCtl3DChanged(TMessage&) {
    NotifyControls(CM_PARENTCTL3DCHANGED);
    Invalidate();
}

void TWinControl::CMParentCtl3DChanged(TMessage&) {
    if (parentCtl3D_ && parent_ != nullptr) {
        SetCtl3D(parent_->Ctl3D());
        // SetCtl3D clears the flag whenever the value changes, so it is set again here; without
        // this the control would follow its parent just once.
        parentCtl3D_ = true;
    }
}

void TWinControl::WMContextMenu(TWMContextMenu& Message) {
    if (Message.Result != 0) {
        return;
    }
    // A position of -1, -1 means the menu was asked for by keyboard. There is no point to look
    // under then, so the control handles it itself.
    if (Message.XPos != -1 || Message.YPos != -1) {
        const TPoint local = ScreenToClient(Point(Message.XPos, Message.YPos));
        if (TControl* child = ControlAtPos(local, false)) {
            Message.Result =
                child->Perform(WM_CONTEXTMENU, 0, reinterpret_cast<TMessage&>(Message).LParam);
        }
    }
    if (Message.Result == 0) {
        dispatchFrom(inherited::classRecord(), &Message);
    }
}

void TWinControl::WMSetCursor(TWMSetCursor& Message) {
    if (widget_ != nullptr && Message.CursorWnd == reinterpret_cast<HWND>(widget_) &&
        Message.HitTest == HTCLIENT) {
        // Screen's cursor overrides the rest, as for an hourglass during long work. After it come
        // the child under the pointer and then the control's own; crDefault at each step means no
        // choice was made.
        TCursor cursor = Screen->Cursor();
        if (cursor == crDefault) {
            const QPoint pos = widget_->mapFromGlobal(QCursor::pos()) -
                               (adapter_ != nullptr ? adapter_->clientOffset() : QPoint());
            if (TControl* child = ControlAtPos(Point(pos.x(), pos.y()), false)) {
                cursor = child->Cursor();
            }
            if (cursor == crDefault) {
                cursor = Cursor();
            }
        }
        if (cursor != crDefault) {
            widget_->setCursor(vcl::detail::qtCursor(cursor));
            Message.Result = 1;
            return;
        }
    }
    // As the system does: the parent decides first, else the arrow.
    if (parent_ != nullptr) {
        // The message still names this window, so the parents' handlers skip their own cursors and
        // pass it further up. Unless an override answers, the result stays 0 and the arrow is set
        // below.
        Message.Result = parent_->Perform(WM_SETCURSOR, Message.WParam, Message.LParam);
    }
    if (Message.Result == 0 && widget_ != nullptr &&
        Message.CursorWnd == reinterpret_cast<HWND>(widget_)) {
        widget_->setCursor(Qt::ArrowCursor);
    }
}

void TWinControl::WndProc(TMessage& Message) {
    // The wheel is left out because its message carries screen coordinates, so it cannot be
    // matched to a child here by position.
    if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST &&
        Message.Msg != WM_MOUSEWHEEL) {
        if (IsControlMouseMsg(reinterpret_cast<TWMMouse&>(Message))) {
            // A windowless child has no default action of its own, so the window's is run when the
            // child answered 0.
            if (Message.Result == 0 && widget_ != nullptr) {
                TWinControl::defaultWindowProc(Message);
            }
            return;
        }
    }
    TControl::WndProc(Message);
}

bool TWinControl::IsControlMouseMsg(TWMMouse& Message) {
    TControl* control = nullptr;
    // While this window holds the capture the pointer's position does not count: the message goes
    // to the captured windowless child, or to the window itself if there is none.
    if (vcl::detail::captureWindowControl() == this) {
        TControl* graphic = vcl::detail::captureGraphicControl();
        if (graphic != nullptr && graphic->Parent() == this) {
            control = graphic;
        }
    } else {
        control = ControlAtPos(Point(Message.XPos, Message.YPos), false);
    }
    if (control == nullptr) {
        return false;
    }
    // The child gets its own copy, counted from its corner: a click at (50, 40) on a child at (30,
    // 10) arrives as (20, 30). The original keeps the window's coordinates for the default action
    // and takes over just the result.
    TWMMouse forwarded;
    forwarded.Msg = Message.Msg;
    forwarded.Keys = Message.Keys;
    forwarded.XPos = static_cast<SmallInt>(Message.XPos - control->Left());
    forwarded.YPos = static_cast<SmallInt>(Message.YPos - control->Top());
    control->WindowProc(reinterpret_cast<TMessage&>(forwarded));
    Message.Result = forwarded.Result;
    return true;
}

// Handles and messages by window.

TWinControl* FindControl(HWND Handle) {
    // A handle is the widget's address itself, as Handle returns it, so it must belong to a living
    // widget. Null and widgets without an adapter give null.
    if (Handle == nullptr) {
        return nullptr;
    }
    ControlAdapter* adapter = vcl::detail::adapterOf(reinterpret_cast<QWidget*>(Handle));
    return adapter != nullptr ? adapter->control() : nullptr;
}

LRESULT SendMessage(HWND Handle, Cardinal Msg, WPARAM WParam, LPARAM LParam) {
    TWinControl* control = FindControl(Handle);
    // The handler has run by the time this returns, and a window without a control answers 0.
    return control != nullptr ? control->Perform(Msg, WParam, LParam) : 0;
}
