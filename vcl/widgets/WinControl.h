#pragma once

#include "vcl/widgets/Control.h"
#include "vcl/widgets/CreateParams.h"

#include <memory>
#include <vector>

class QWidget;
class TList;
class TCanvas;

namespace vcl::detail {
class ControlAdapter;
struct WindowScrollBars;
} // namespace vcl::detail

/** The state of a window's scroll bar, as SetScrollInfo takes it. */
struct TScrollInfo {
    Cardinal cbSize = sizeof(TScrollInfo);
    Cardinal fMask = 0;
    int nMin = 0;
    int nMax = 0;
    Cardinal nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};
enum : Cardinal {
    SIF_RANGE = 0x0001,
    SIF_PAGE = 0x0002,
    SIF_POS = 0x0004,
    SIF_DISABLENOSCROLL = 0x0008,
    SIF_TRACKPOS = 0x0010,
    SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS,
};

/**
 * A control with a window (a Qt widget), made when first needed: when the control is shown,
 * when Handle is read, or when its parent's window is made. It holds child controls: windowed
 * ones get windows inside its own, windowless ones (TGraphicControl) are painted on its
 * client area and receive their mouse messages through it.
 *
 * Keys reach the focused control in this order: CN_KEYDOWN first (menu and action
 * shortcuts, CM_CHILDKEY to the parents, dialog keys to the form), then WM_KEYDOWN (the form's
 * OnKeyDown with KeyPreview, the control's OnKeyDown), then WM_CHAR (OnKeyPress), then the
 * window's own handling.
 */
class TWinControl : public TControl {
    VCL_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;
    void BeforeDestruction() override;

    // Children.
    /** Windowless controls first, then windowed ones, each in z-order (bottom first). */
    int ControlCount() const;
    TControl* Controls(int Index) const;
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    bool ContainsControl(TControl* Control) const;
    /** The topmost visible windowless child at a client point (enabled unless AllowDisabled;
     *  windowed children too with AllowWinControls). */
    TControl* ControlAtPos(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls = false);
    /** Sends the message to each child until one answers with a non-zero Result. */
    void Broadcast(TMessage& Message);
    /** Sends a parameterless message with this control as LParam to every child. */
    void NotifyControls(Cardinal Msg);

    // The window.
    HWND Handle();
    bool HandleAllocated() const { return widget_ != nullptr; }
    void HandleNeeded();
    /** Remakes the window (after a change that a window cannot take while it exists). */
    void RecreateWnd();
    /** The window, or nil while there is none (widget layer only). */
    QWidget* widget() const { return widget_; }
    /** True once the showing update showed the window (and until it hides it). */
    bool Showing() const;
    /** Shows or hides the window after its visibility or a parent's changed. */
    void UpdateShowing();
    /** UpdateShowing through the class-library hook (Ostrel's resizing performs it). */
    void UpdateControlState();

    // Focus.
    bool Focused() const;
    virtual bool CanFocus() const;
    virtual void SetFocus();
    int TabOrder() const;
    void SetTabOrder(int Value);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool Value);
    /** The windowed descendants in tab order. */
    void GetTabOrderList(std::vector<TWinControl*>& List);
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                 bool CheckParent);
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

    // Alignment.
    void DisableAlign();
    void EnableAlign();
    void Realign();
    /** Places the aligned and anchored children; AControl was the one that moved. */
    virtual void AlignControls(TControl* AControl, TRect& Rect);
    /** The area aligned children fill: the client rectangle less borders and bevels. */
    virtual void AdjustClientRect(TRect& Rect);
    void AlignControl(TControl* AControl);

    // Painting.
    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    /** Marks part of the client area for painting (client coordinates); Erase fills the
     *  background there before the control paints. */
    void invalidateArea(const TRect& Rect, bool Erase = true);
    /** The pending area to paint in client coordinates; false when nothing is pending. */
    bool pendingUpdate(TRect& Rect) const;
    /** Drops what is pending in the rectangle (client coordinates). */
    void validateArea(const TRect& Rect);
    /** Moves the client area's pixels and the child controls by (DeltaX, DeltaY). */
    void ScrollBy(int DeltaX, int DeltaY);
    /** Moves the pixels of part of the client area without moving children; the uncovered
     *  part is invalidated. */
    void ScrollWindow(int DeltaX, int DeltaY, const TRect* Area = nullptr);
    /** Paints the windowless children over the client area (the device is the window's). */
    void PaintControls(TControl* First = nullptr);

    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool Value);
    bool ParentCtl3D() const { return parentCtl3D_; }
    void SetParentCtl3D(bool Value);
    TImeMode ImeMode() const { return imeMode_; }
    void SetImeMode(TImeMode Value) { imeMode_ = Value; }
    const String& ImeName() const { return imeName_; }
    void SetImeName(const String& Value) { imeName_ = Value; }
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int Value);
    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetDoubleBuffered(bool Value) { doubleBuffered_ = Value; }

    /** The border, then the window's scroll bars where they show. */
    TRect ClientInsets() const override;
    /** The width of the window's border on each side: by default the frame its style gives
     *  (WS_BORDER one pixel, WS_EX_CLIENTEDGE a two-pixel edge, ...; see AdjustWindowRectEx). */
    virtual TRect BorderInsets() const;
    /** The parameters the window was made with; while it has none, those it would be made
     *  with now (the reference holds until the next call). */
    const TCreateParams& windowParams() const;
    TPoint ClientOrigin() const override;

    // The window's own scroll bars (as a window with WS_HSCROLL / WS_VSCROLL has them). A bar
    // shows while its range exceeds its page, or disabled with SIF_DISABLENOSCROLL; the
    // user's actions arrive as WM_HSCROLL / WM_VSCROLL with the SB_ codes, and the control
    // moves the bar itself (SetScrollPos / SetScrollInfo).
    /** Declares which scroll bars the window has (the style bits). */
    void SetWindowScrollBars(bool Horizontal, bool Vertical);
    int SetScrollInfo(int Bar, const TScrollInfo& Info, bool Redraw);
    bool GetScrollInfo(int Bar, TScrollInfo& Info) const;
    int SetScrollPos(int Bar, int Pos, bool Redraw);
    int GetScrollPos(int Bar) const;
    void SetScrollRange(int Bar, int Min, int Max, bool Redraw);
    void EnableScrollBar(int Bar, bool Enable);
    void ShowScrollBar(int Bar, bool Show);
    /** True while the bar shows. */
    bool scrollBarVisible(int Bar) const;
    /** Mouse messages go to the windowless child under the mouse (or holding the capture)
     *  first; then the control's own dispatch. */
    void WndProc(TMessage& Message) override;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // Used by the widget layer.
    bool alignmentRunning() const { return aligning_ > 0; }
    TRect alignClientRect();
    void showControlChain();
    void changeZOrder(TControl* Control, bool ToFront);
    vcl::detail::ControlAdapter* adapter() const { return adapter_; }
    /** Paints the window's pending area now, as a WM_PAINT does. */
    void paintPending();
    /** True when the control paints its whole client area itself (on its canvas). */
    virtual bool paintsItself() const { return true; }
    /** Where client coordinates (0, 0) lie in the widget: the top-left of ClientInsets for a
     *  child window; a top-level form's frame belongs to the window system. */
    virtual TPoint widgetClientOffset() const { return ClientInsets().TopLeft(); }
    /** The window's geometry was changed by the window system (a top-level window). */
    virtual void widgetGeometryChanged() {}
    /** Sends the mouse message to the windowless child under it (or holding the capture);
     *  false when there is none. */
    bool IsControlMouseMsg(TWMMouse& Message);
    /** True when the control and every parent are enabled. */
    bool effectivelyEnabled() const;
    /** What WM_GETDLGCODE answers unless a handler decides otherwise. */
    virtual LRESULT dialogCode() const { return 0; }

protected:
    /**
     * Fills the parameters the window is made with, before it is made (CreateWnd, and again
     * for RecreateWnd): style bits, class style, bounds and parent window. The default is a
     * child window (WS_CHILD, WS_CLIPSIBLINGS, WS_CLIPCHILDREN for a container, WS_TABSTOP,
     * WS_DISABLED, WS_HSCROLL / WS_VSCROLL for the window's own scroll bars); overrides call
     * it first and change the bits. A window without WS_CHILD is a top-level window whose
     * look follows its style (WindowStyle.h); WS_HSCROLL / WS_VSCROLL give the window its
     * scroll bars; the border bits give BorderInsets.
     */
    virtual void CreateParams(TCreateParams& Params);
    /** Takes a style that changed while the window exists (CreateParams again) without
     *  remaking the window: a top-level window's look, the scroll bars, the border. */
    void UpdateWindowStyle();
    /** Makes the window: the widget, the WM_CREATE message and the children's windows. */
    virtual void CreateHandle();
    virtual void DestroyHandle();
    /** Makes the widget through CreateWidget and sends WM_CREATE; overrides add what their
     *  window needs once it exists. */
    virtual void CreateWnd();
    virtual void DestroyWnd();
    /** Makes the Qt widget; the default paints itself through the control. */
    virtual QWidget* CreateWidget(QWidget* ParentWidget);
    /** Puts the properties into a new widget (after CreateWidget, before WM_CREATE). */
    virtual void InitWidget();
    /** Paints the client area on the canvas (controls with a canvas override it). */
    virtual void PaintWindow();
    /** Fills the client area in Color (before PaintWindow). */
    virtual void EraseBackground();
    /** Paints the frame around the client area (ClientInsets) on a canvas of the whole
     *  window: a two-pixel inset is the sunken 3-D edge, a one-pixel one a plain line. */
    virtual void PaintFrame(TCanvas* WindowCanvas);

    virtual void KeyDown(Word& Key, TShiftState Shift);
    virtual void KeyUp(Word& Key, TShiftState Shift);
    virtual void KeyPress(char& Key);
    bool DoKeyDown(TWMKey& Message);
    bool DoKeyPress(TWMKey& Message);
    bool DoKeyUp(TWMKey& Message);
    virtual void DoEnter();
    virtual void DoExit();
    /** Runs the shortcuts of the popup menus of the control and its parents, then the
     *  form's (menu, action lists). */
    bool IsMenuKey(TWMKey& Message);

    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void BoundsChanged(const TRect& OldBounds) override;
    void TextChanged() override;
    void defaultWindowProc(TMessage& Message) override;
    /** Gives the text to the widget (windowed controls that show it override). */
    virtual void textToWidget();
    /** Applies font and colours to the widget. */
    virtual void styleWidget();

    // Message handlers, in the class record.
    void WMPaint(TWMPaint& Message);
    void WMSetFocus(TWMSetFocus& Message);
    void WMKillFocus(TWMKillFocus& Message);
    void WMKeyDown(TWMKey& Message);
    void WMSysKeyDown(TWMKey& Message);
    void WMKeyUp(TWMKey& Message);
    void WMSysKeyUp(TWMKey& Message);
    void WMChar(TWMKey& Message);
    void WMContextMenu(TWMContextMenu& Message);
    void WMGetDlgCode(TWMGetDlgCode& Message);
    void CNKeyDown(TWMKey& Message);
    void CNKeyUp(TWMKey& Message);
    void CNChar(TWMKey& Message);
    void CNSysKeyDown(TWMKey& Message);
    void CNSysChar(TWMKey& Message);
    void CMDialogKey(TWMKey& Message);
    void CMDialogChar(TWMKey& Message);
    void CMChildKey(TCMChildKey& Message);
    void CMEnter(TMessage& Message);
    void CMExit(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    void CMVisibleChanged(TMessage& Message);
    void CMShowingChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMColorChanged(TMessage& Message);
    void CMShowHintChanged(TMessage& Message);
    void CMCursorChanged(TMessage& Message);
    void CMFocusChanged(TCMFocusChanged& Message);
    void CMCtl3DChanged(TMessage& Message);
    void CMParentCtl3DChanged(TMessage& Message);
    void WMSetCursor(TWMSetCursor& Message);

    QWidget* widget_ = nullptr;
    /** Places the widget at the bounds (child windows: in the parent's client area). */
    virtual void applyWidgetGeometry();

private:
    friend class TControl;
    friend class vcl::detail::ControlAdapter;
    void fixupTabList();
    void destroyChildren();
    void scrollBarsChanged();
    void placeScrollBars();

    std::vector<TControl*> controls_;       // windowless children
    std::vector<TWinControl*> winControls_; // windowed children, bottom first
    std::vector<TWinControl*> tabList_;
    int tabOrder_ = -1;
    bool tabStop_ = false;
    vcl::detail::ControlAdapter* adapter_ = nullptr;
    bool showing_ = false;
    int alignLevel_ = 0;
    int aligning_ = 0;
    bool ctl3D_ = true;
    bool parentCtl3D_ = true;
    TImeMode imeMode_ = imDontCare;
    String imeName_;
    int borderWidth_ = 0;
    std::unique_ptr<vcl::detail::WindowScrollBars> scrollBars_;
    bool doubleBuffered_ = false;
    // The parameters of the window while it exists (else scratch for windowParams).
    std::unique_ptr<TCreateParams> params_;
    bool paramsOfWindow_ = false;
    void takeWindowParams();
};

/** The control whose window the handle is, or nil. */
TWinControl* FindControl(HWND Handle);
/** Sends the message to the window's control now; 0 when the window has no control. */
LRESULT SendMessage(HWND Handle, Cardinal Msg, WPARAM WParam, LPARAM LParam);
/** Queues the message for the window's control, delivered in order by the event loop; false
 *  when the window has no control. */
bool PostMessage(HWND Handle, Cardinal Msg, WPARAM WParam, LPARAM LParam);

namespace vcl::detail {
TWinControl* captureWindowControl();
TControl* captureGraphicControl();
/** Moves the system capture (the Qt mouse grab) from one window to another (either nil). */
void setWindowCapture(TWinControl* From, TWinControl* To);
/** The window lost the capture without being asked (the grab ended). */
void captureLost(TWinControl* Window);
} // namespace vcl::detail
