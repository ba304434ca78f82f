#pragma once

#include "vcl/widgets/ControlCanvas.h"
#include "vcl/widgets/WinControl.h"

#include <memory>
#include <vector>

class TMainMenu;
class TCustomActionList;
class QMenuBar;

enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
VCL_ENUM_NAMES(TFormStyle, "fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop")

enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
VCL_ENUM_NAMES(TPosition, "poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
               "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter")

enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
VCL_ENUM_NAMES(TBorderIcon, "biSystemMenu", "biMinimize", "biMaximize", "biHelp")
using TBorderIcons = TSet<TBorderIcon>;

enum TWindowState { wsNormal, wsMinimized, wsMaximized };
VCL_ENUM_NAMES(TWindowState, "wsNormal", "wsMinimized", "wsMaximized")

enum TCloseAction { caNone, caHide, caFree, caMinimize };
VCL_ENUM_NAMES(TCloseAction, "caNone", "caHide", "caFree", "caMinimize")

enum TFormStateFlag { fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated };
using TFormState = TSet<TFormStateFlag>;

using TCloseEvent = TMethodPointer<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TMethodPointer<void(TObject* Sender, bool& CanClose)>;
using TShortCutEvent = TMethodPointer<void(TWMKey& Msg, bool& Handled)>;

/** Tag of the constructor that makes a form without reading its resources (CreateNew). */
struct TCreateNew {};

/**
 * A form: a window of its own (or embedded in a parent control), built from its class's
 * form resource when made with Create: the resources of its class and of every ancestor
 * below TForm are read, oldest first; then Loaded, then OnCreate (whose exceptions go to the
 * application's handler and leave the form made). A class that has no resource of its own
 * is built from its ancestors'; a class with none at all raises EResNotFound.
 *
 * ShowModal shows the form and handles messages until ModalResult is set; a button's
 * ModalResult is set before its OnClick runs, so a handler can clear it to keep the form
 * open. OnCloseQuery can refuse, OnClose decides what happens to the form. Release frees it
 * once the messages already queued have been handled.
 *
 * A form's Left, Top, Width and Height are its outer bounds, frame and caption included as
 * the system draws them (see SystemMetrics.h); ClientWidth and ClientHeight are its inside.
 *
 * Declaring a form with its resource (TFormEvCmdX.form, compiled in with
 * questloom_add_form_resources):
 *
 *   class TFormEvCmdX : public TFormVekBase {
 *       VCL_CLASS(TFormEvCmdX, TFormVekBase)
 *   public:
 *       using TFormVekBase::TFormVekBase;
 *       TButton* ButtonOk = nullptr;              // bound by name from the resource
 *       void ButtonOkClick(TObject* Sender);      // bound by name to OnClick
 *   };
 *
 *   VCL_PUBLISH(TFormEvCmdX, "EvCmdX") {
 *       VCL_FIELD(ButtonOk);
 *       VCL_METHOD(ButtonOkClick);
 *   }
 *
 *   TFormEvCmdX* form = TFormEvCmdX::Create(Owner);   // reads the resources, runs OnCreate
 */
class TCustomForm : public TWinControl {
    VCL_CLASS(TCustomForm, TWinControl)
public:
    explicit TCustomForm(TComponent* AOwner);
    TCustomForm(TComponent* AOwner, TCreateNew);
    ~TCustomForm() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    void Show();
    void Hide();
    /** Closes as the close box does: a modal form gets ModalResult mrCancel; otherwise
     *  OnCloseQuery may refuse, then OnClose decides (hide, free, minimise, nothing). */
    void Close();
    bool CloseQuery();
    /** Shows the form modally; answers the modal result. EInvalidOperation "Cannot make a
     *  visible window modal" for a shown form. */
    virtual int ShowModal();
    /** Frees the form after the messages already queued (a posted CM_RELEASE). */
    void Release();
    TModalResult ModalResult() const { return modalResult_; }
    /** A result set while the form is shown modally ends the loop without waiting for another
     *  event, wherever it was set (a posted message, a timer, the idle processing). */
    void SetModalResult(TModalResult Value);
    TFormState FormState() const { return formState_; }

    bool Active() const { return active_; }
    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* Control);
    void FocusControl(TWinControl* Control);
    /** Moves the focus inside the form (OnExit and OnEnter of the controls on the way); false
     *  when a handler moved it elsewhere. */
    bool SetFocusedControl(TWinControl* Control);
    void DefocusControl(TWinControl* Control, bool Removing);
    void SetFocus() override;
    bool CanFocus() const override;

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle Value);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons Value);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition Value) { position_ = Value; }
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle Value);
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState Value);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool Value) { keyPreview_ = Value; }
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* Value);
    bool Scaled() const { return scaled_; }
    void SetScaled(bool Value) { scaled_ = Value; }
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool Value) { autoScroll_ = Value; }
    const String& HelpFile() const { return helpFile_; }
    void SetHelpFile(const String& Value) { helpFile_ = Value; }
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int Value) { helpContext_ = Value; }

    TCanvas* Canvas() const { return canvas_.get(); }

    /** Runs the form's shortcuts: OnShortCut, the menu, the action lists it owns. */
    virtual bool IsShortCut(TWMKey& Message);
    /** Updates the actions shown by the form's controls and menu (the application does it
     *  whenever it becomes idle). */
    virtual void UpdateActions();
    /** Performs the show notification (OnShow); the class-library hook calls it. */
    void DoShow();

    /** The frame the style gives (see CreateParams) and the menu bar. */
    TRect BorderInsets() const override;
    TPoint widgetClientOffset() const override;
    TPoint ClientOrigin() const override;
    void MouseWheelHandler(TMessage& Message) override;
    bool paintsItself() const override { return true; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TShortCutEvent OnShortCut;

    // Used by the widget layer.
    void controlRemoved(TWinControl* Control);
    void controlDisabled(TWinControl* Control);
    bool DoKeyDown(TWMKey& Message) { return TWinControl::DoKeyDown(Message); }
    bool DoKeyPress(TWMKey& Message) { return TWinControl::DoKeyPress(Message); }
    bool DoKeyUp(TWMKey& Message) { return TWinControl::DoKeyUp(Message); }
    void widgetGeometryChanged() override;
    /** Activates or deactivates the form as the window system's activation does. */
    void SetActive(bool Value);
    TWinControl* focusedControl() const { return focusedControl_; }

protected:
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& Action);
    virtual void Activate();
    virtual void Deactivate();
    virtual void Paint();
    void PaintWindow() override;
    /** The window system draws a form's frame. */
    void PaintFrame(TCanvas*) override {}
    /**
     * A top-level form is a window of its own (no WS_CHILD) framed after BorderStyle:
     * bsNone a pop-up without frame, bsSingle and bsToolWindow a caption and a fixed frame,
     * bsSizeable and bsSizeToolWin a caption and a sizing frame (WS_THICKFRAME), bsDialog a
     * caption and a dialog frame (WS_EX_DLGMODALFRAME); the tool windows are WS_EX_TOOLWINDOW.
     * BorderIcons give WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX and WS_EX_CONTEXTHELP as
     * far as the border style has them; FormStyle fsStayOnTop gives WS_EX_TOPMOST. An
     * embedded form keeps WS_CHILD and the frame bits.
     */
    void CreateParams(TCreateParams& Params) override;
    QWidget* CreateWidget(QWidget* ParentWidget) override;
    void InitWidget() override;
    void applyWidgetGeometry() override;
    void textToWidget() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;
    /** Ends a modal showing after ModalResult was set: close query, OnClose. */
    void CloseModal();

    void WMClose(TWMClose& Message);
    void WMActivate(TWMActivate& Message);
    void CMActivate(TMessage& Message);
    void CMDeactivate(TMessage& Message);
    void CMDialogKey(TWMKey& Message);
    void CMShowingChanged(TMessage& Message);
    void CMRelease(TMessage& Message);
    void CMMenuChanged(TMessage& Message);
    void CMVisibleChanged(TMessage& Message);

private:
    void placeAtFirstShow();
    void applySizeLimits();
    void releaseSizeLimits();
    int menuHeight() const;
    // The published client size: read from a resource, it is kept when the menu arrives.
    void setClientWidthProperty(int Value);
    void setClientHeightProperty(int Value);
    void setWidthProperty(int Value);
    void setHeightProperty(int Value);

    TModalResult modalResult_ = mrNone;
    TFormState formState_;
    bool createNew_ = false;
    bool created_ = false;
    bool active_ = false;
    TWinControl* activeControl_ = nullptr;
    TWinControl* focusedControl_ = nullptr;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
    TPosition position_ = poDesigned;
    TFormStyle formStyle_ = fsNormal;
    TWindowState windowState_ = wsNormal;
    bool keyPreview_ = false;
    TMainMenu* menu_ = nullptr;
    bool scaled_ = true;
    bool autoScroll_ = true;
    String helpFile_;
    int helpContext_ = 0;
    std::unique_ptr<TControlCanvas> canvas_;
    QMenuBar* menuBar_ = nullptr;
    // The client size the resource being read gives (0: none, or outer bounds given after).
    int readClientWidth_ = 0;
    int readClientHeight_ = 0;
};

class TForm : public TCustomForm {
    VCL_CLASS(TForm, TCustomForm)
public:
    using TCustomForm::TCustomForm;
};

/** A non-visual container of components (image lists, ...), built from its resource like a
 *  form; OnCreate after reading, OnDestroy before its components are freed. */
class TDataModule : public TComponent {
    VCL_CLASS(TDataModule, TComponent)
public:
    explicit TDataModule(TComponent* AOwner);
    TDataModule(TComponent* AOwner, TCreateNew);
    ~TDataModule() override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

private:
    bool createNew_ = false;
    bool created_ = false;
};
