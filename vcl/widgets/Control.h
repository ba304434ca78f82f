#pragma once

#include "vcl/core/Component.h"
#include "vcl/graphics/Colors.h"
#include "vcl/graphics/GraphicsObjects.h"
#include "vcl/widgets/ActionList.h"
#include "vcl/widgets/ControlTypes.h"
#include "vcl/widgets/Messages.h"

#include <memory>

class TWinControl;
class TCustomForm;
class TPopupMenu;
class TCanvas;
class TControl;

using TWndMethod = TMethodPointer<void(TMessage& Message)>;

/** Size limits of a control (0: none); a form's limits bound what the user can resize it to. */
class TSizeConstraints : public TPersistent {
    VCL_CLASS(TSizeConstraints, TPersistent)
public:
    explicit TSizeConstraints(TControl* Control = nullptr) : control_(Control) {}
    void Assign(TPersistent* Source) override;

    int MinWidth() const { return minWidth_; }
    void SetMinWidth(int Value);
    int MinHeight() const { return minHeight_; }
    void SetMinHeight(int Value);
    int MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(int Value);
    int MaxHeight() const { return maxHeight_; }
    void SetMaxHeight(int Value);

    TNotifyEvent OnChange;

private:
    void changed();
    TControl* control_;
    int minWidth_ = 0;
    int minHeight_ = 0;
    int maxWidth_ = 0;
    int maxHeight_ = 0;
};

/** The link of a control to its action: caption, enabled, hint, visible and click. */
class TControlActionLink : public TActionLink {
    VCL_CLASS(TControlActionLink, TActionLink)
public:
    explicit TControlActionLink(TObject* AClient);

    bool IsCaptionLinked() override;
    bool IsEnabledLinked() override;
    bool IsHintLinked() override;
    bool IsVisibleLinked() override;
    bool IsOnExecuteLinked() override;
    void SetCaption(const String& Value) override;
    void SetEnabled(bool Value) override;
    void SetHint(const String& Value) override;
    void SetVisible(bool Value) override;
    void SetOnExecute(TNotifyEvent Value) override;

protected:
    TControl* client_;
};

/**
 * A visual component: bounds in its parent's client area, alignment, visibility, colour
 * and font (taken from the parent while ParentColor / ParentFont), caption, hint, cursor,
 * popup menu and action, and the mouse events. Every property lives here; a windowed
 * descendant forwards it to its window when one exists.
 *
 * Messages reach a control through WindowProc (WndProc by default), which dispatches them
 * through the class record's message handlers (those added at run time included), and then
 * DefaultHandler. Perform sends one the same way.
 */
class TControl : public TComponent {
    VCL_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;
    void BeforeDestruction() override;

    // Parent and placement.
    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* AParent);
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;

    int Left() const { return left_; }
    void SetLeft(int Value) { SetBounds(Value, top_, width_, height_); }
    int Top() const { return top_; }
    void SetTop(int Value) { SetBounds(left_, Value, width_, height_); }
    int Width() const { return width_; }
    void SetWidth(int Value) { SetBounds(left_, top_, Value, height_); }
    int Height() const { return height_; }
    void SetHeight(int Value) { SetBounds(left_, top_, width_, Value); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
    void SetBoundsRect(const TRect& Rect) {
        SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
    }
    /** The client area in client coordinates: (0, 0, ClientWidth, ClientHeight). */
    TRect ClientRect() const;
    int ClientWidth() const { return ClientRect().Right; }
    void SetClientWidth(int Value);
    int ClientHeight() const { return ClientRect().Bottom; }
    void SetClientHeight(int Value);
    /** The screen position of the client area's top-left corner. */
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(const TPoint& Point) const;
    TPoint ScreenToClient(const TPoint& Point) const;
    /**
     * The width of the frame around the client area inside the bounds: left, top, right and
     * bottom (borders, scroll bars, a form's caption). Client coordinates start at
     * (left, top) of the bounds.
     */
    virtual TRect ClientInsets() const { return TRect{}; }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign Value);
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors Value);
    TSizeConstraints* Constraints() const { return constraints_.get(); }
    void SetConstraints(TSizeConstraints* Value) { constraints_->Assign(Value); }

    // State.
    bool Visible() const { return visible_; }
    void SetVisible(bool Value);
    void Show();
    void Hide();
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool Value);
    TColor Color() const { return color_; }
    void SetColor(TColor Value);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool Value);
    TFont* Font() const { return font_.get(); }
    void SetFont(TFont* Value) { font_->Assign(Value); }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool Value);
    /** Caption and Text are the one text of the control. */
    const String& Caption() const { return text_; }
    void SetCaption(const String& Value) { SetText(Value); }
    const String& Text() const { return text_; }
    void SetText(const String& Value);
    const String& Hint() const { return hint_; }
    void SetHint(const String& Value) { hint_ = Value; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool Value);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool Value);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor Value);
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* Value);
    TBasicAction* Action() const;
    void SetAction(TBasicAction* Value);
    TControlActionLink* ActionLink() const { return actionLink_.get(); }
    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode Value) { dragMode_ = Value; }
    TCursor DragCursor() const { return dragCursor_; }
    void SetDragCursor(TCursor Value) { dragCursor_ = Value; }
    bool IsControl() const { return false; }

    TControlStyle ControlStyle() const { return controlStyle_; }
    void SetControlStyle(TControlStyle Value) { controlStyle_ = Value; }
    TControlState ControlState() const { return controlState_; }
    void SetControlState(TControlState Value) { controlState_ = Value; }

    /** While true the control receives every mouse message (the capture control). */
    bool MouseCapture() const;
    void SetMouseCapture(bool Value);

    // Painting.
    virtual void Invalidate();
    /** Paints what is invalid now. */
    virtual void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }
    void BringToFront();
    void SendToBack();

    // Messages.
    TWndMethod WindowProc;
    virtual void WndProc(TMessage& Message);
    LRESULT Perform(Cardinal Msg, WPARAM WParam, LPARAM LParam);
    void DefaultHandler(void* Message) override;

    virtual void Click();
    virtual void DblClick();
    /** Runs the action's update (for controls that show an action). */
    virtual void InitiateAction();

    // Dragging (see vcl::DragManager). With DragMode dmAutomatic a left press begins a drag
    // instead of reaching the control; list and tree views select first, then begin it.
    bool Dragging() const;
    /** Begins dragging the control: now (Immediate) or once the mouse has moved Threshold
     *  pixels (-1: 5). A control in the middle of a click gets its button release first. */
    void BeginDrag(bool Immediate, int Threshold = -1);
    /** Ends this control's drag: drops where the mouse is (Drop) or cancels. */
    void EndDrag(bool Drop);
    virtual void DoStartDrag(TDragObject*& DragObject);
    virtual void DoEndDrag(TObject* Target, int X, int Y);
    /** Asks OnDragOver whether Source may drop at (X, Y). */
    virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
    virtual void DragDrop(TObject* Source, int X, int Y);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TMouseWheelEvent OnMouseWheel;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    TContextPopupEvent OnContextPopup;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TStartDragEvent OnStartDrag;
    TEndDragEvent OnEndDrag;
    TCanResizeEvent OnCanResize;

    /** The form the control lies on, or nil. */
    TCustomForm* parentForm() const;

protected:
    /** Fires OnResize, then the class-library hook that Ostrel's resizing uses. */
    virtual void Resize();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
    virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
    virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
    /** Hands a wheel message to the focused control of the form (as the system does). */
    virtual void MouseWheelHandler(TMessage& Message);
    virtual void DoContextPopup(const TPoint& MousePos, bool& Handled);
    /** The popup menu of the control, or nil. */
    virtual TPopupMenu* GetPopupMenu();
    virtual void ActionChange(TObject* Sender, bool CheckDefaults);
    /** Makes the link SetAction gives the control; a descendant's link takes more of the
     *  action over (an image index, a checked state). */
    virtual TControlActionLink* CreateActionLink();
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void ChangeName(const String& NewName) override;
    virtual bool CanResize(int& NewWidth, int& NewHeight);
    /** Called when the text changed (CM_TEXTCHANGED is sent after). */
    virtual void TextChanged() {}
    /** Forwards the bounds to the window (windowed controls) or repaints the parent's area. */
    virtual void BoundsChanged(const TRect& OldBounds);
    /** The control's own area of its parent changed; invalidates it there. */
    void InvalidateControl(bool IsVisible, bool IsOpaque);
    /** Takes bounds the window system gave the control's window (no echo to the window). */
    void boundsFromWindow(int ALeft, int ATop, int AWidth, int AHeight);
    // Defaults a constructor gives, set without messages (the object is not whole yet).
    void defaultBounds(int ALeft, int ATop, int AWidth, int AHeight) {
        left_ = ALeft;
        top_ = ATop;
        width_ = AWidth;
        height_ = AHeight;
    }
    void defaultColor(TColor Value, bool ParentColor) {
        color_ = Value;
        parentColor_ = ParentColor;
    }
    void defaultVisible(bool Value) { visible_ = Value; }
    void defaultParentFont(bool Value) { parentFont_ = Value; }
    void defaultText(const String& Value) { text_ = Value; }
    /** Takes text the user typed into the window (no echo to the window, no CM_TEXTCHANGED). */
    void textFromWindow(const String& Value) { text_ = Value; }
    /** Asks the parent to realign its controls. */
    void RequestAlign();
    /** Remembers the position against the parent's size, for anchors. */
    void UpdateAnchorRules();
    virtual void FontChanged(TObject* Sender);
    virtual void ColorChanged() {}
    /** The part of the window's default processing of a message that the control does
     *  itself, for messages sent from code or controls without a window. */
    virtual void defaultWindowProc(TMessage& Message);

    // Message handlers, in the class record.
    void WMLButtonDown(TWMMouse& Message);
    void WMRButtonDown(TWMMouse& Message);
    void WMMButtonDown(TWMMouse& Message);
    void WMLButtonDblClk(TWMMouse& Message);
    void WMRButtonDblClk(TWMMouse& Message);
    void WMMButtonDblClk(TWMMouse& Message);
    void WMLButtonUp(TWMMouse& Message);
    void WMRButtonUp(TWMMouse& Message);
    void WMMButtonUp(TWMMouse& Message);
    void WMMouseMove(TWMMouse& Message);
    void WMMouseWheel(TWMMouseWheel& Message);
    void WMContextMenu(TWMContextMenu& Message);
    void WMCancelMode(TWMCancelMode& Message);
    void CMMouseWheel(TCMMouseWheel& Message);
    void CMEnabledChanged(TMessage& Message);
    void CMVisibleChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMColorChanged(TMessage& Message);
    void CMParentFontChanged(TMessage& Message);
    void CMParentColorChanged(TMessage& Message);
    void CMParentShowHintChanged(TMessage& Message);
    void CMTextChanged(TMessage& Message);
    void CMHitTest(TCMHitTest& Message);
    void CMMouseEnter(TCMMouseEnter& Message);
    void CMMouseLeave(TCMMouseLeave& Message);
    void CMHintShow(TMessage& Message);

    TControlStyle controlStyle_{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    TControlState controlState_;

private:
    friend class TWinControl;
    friend class TControlActionLink;
    void doMouseDown(TWMMouse& Message, TMouseButton Button, TShiftState Shift);
    void doMouseUp(TWMMouse& Message, TMouseButton Button);
    void fontChangedHandler(TObject* Sender) { FontChanged(Sender); }
    void constraintsChanged(TObject* Sender);
    void actionChangedHandler(TObject* Sender) { ActionChange(Sender, false); }
    void anchoredMove(int ParentWidth, int ParentHeight);

    TWinControl* parent_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    TAlign align_ = alNone;
    TAnchors anchors_{akLeft, akTop};
    // Position and parent size the anchors keep their distances from.
    TRect anchorBounds_;
    TPoint anchorParentSize_;
    bool anchorRulesValid_ = false;
    std::unique_ptr<TSizeConstraints> constraints_;
    bool visible_ = true;
    bool enabled_ = true;
    TColor color_ = clWindow;
    bool parentColor_ = true;
    std::unique_ptr<TFont> font_;
    bool parentFont_ = true;
    String text_;
    String hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TCursor cursor_ = crDefault;
    TPopupMenu* popupMenu_ = nullptr;
    std::unique_ptr<TControlActionLink> actionLink_;
    TDragMode dragMode_ = dmManual;
    TCursor dragCursor_ = crDrag;
    bool updatingFont_ = false;
};

/** The windowed control whose window lies at the screen point (disabled ones too), or nil. */
TWinControl* FindVCLWindow(const TPoint& Pos);
/** The control at the screen point: the windowless child there (a disabled one only with
 *  AllowDisabled) of the window FindVCLWindow finds, or that window; nil over no window of
 *  the program. Dragging finds its targets so. */
TControl* FindDragTarget(const TPoint& Pos, bool AllowDisabled);
/** The control that receives every mouse message now, or nil. */
TControl* GetCaptureControl();
/** Makes the control the capture control (nil releases the capture). */
void SetCaptureControl(TControl* Control);
/** The first non-empty hint of the control and its parents. */
String GetHint(TControl* Control);
/** The part of a hint before '|'. */
String GetShortHint(const String& Hint);
/** The part of a hint after '|' (the whole hint when it has none). */
String GetLongHint(const String& Hint);
/** The form a control lies on (its topmost parent when that is a form), or nil. */
TCustomForm* GetParentForm(TControl* Control);
/** True when Key is the character marked with '&' in Caption ("&OK" has 'O'). */
bool IsAccel(Word Key, const String& Caption);

/**
 * Points where the editor extension joins the class library; each may be empty. The
 * showing update and a form's show notification are performed by the hook when one is set
 * (it calls TWinControl::UpdateShowing / TCustomForm::DoShow itself).
 */
struct ControlHooks {
    /** Runs after a control's OnResize. */
    void (*controlResized)(TControl* Control) = nullptr;
    /** Runs in place of a windowed control's showing update. */
    void (*updateShowing)(TWinControl* Control) = nullptr;
    /** Runs in place of a form's DoShow (OnShow). */
    void (*doShow)(TCustomForm* Form) = nullptr;
};
ControlHooks& controlHooks();
