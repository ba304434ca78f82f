#pragma once

#include "vcl/core/Component.h"
#include "vcl/core/Exceptions.h"
#include "vcl/graphics/Colors.h"
#include "vcl/widgets/ControlTypes.h"
#include "vcl/widgets/Messages.h"

#include <memory>
#include <vector>

class TControl;
class TWinControl;
class TCustomForm;
class TBasicAction;
class TApplicationEvents;
class THintWindow;

/**
 * What a hint about to be shown looks like; CM_HINTSHOW (LParam: the record) and OnShowHint
 * may change it. The hint shows at HintPos (screen) in a window of HintWindowClass, its lines
 * at most HintMaxWidth wide, in HintColor; it stays while the mouse is inside CursorRect
 * (client coordinates of HintControl; CursorPos is the mouse there). ReshowTimeout > 0 asks
 * for the hint again after that many milliseconds; else it hides after HideTimeout
 * (2147483647: never). HintData goes to the hint window.
 */
struct THintInfo {
    TControl* HintControl = nullptr;
    TPoint HintPos;
    int HintMaxWidth = 0;
    TColor HintColor = clInfoBk;
    TRect CursorRect;
    TPoint CursorPos;
    int ReshowTimeout = 0;
    int HideTimeout = 0;
    String HintStr;
    void* HintData = nullptr;
    TClass HintWindowClass = nullptr;
};

using TIdleEvent = TMethodPointer<void(TObject* Sender, bool& Done)>;
using TShowHintEvent = TMethodPointer<void(String& HintStr, bool& CanShow, THintInfo& HintInfo)>;
using TActionEventApp = TMethodPointer<void(TBasicAction* Action, bool& Handled)>;
using TAppShortCutEvent = TMethodPointer<void(TWMKey& Msg, bool& Handled)>;

/**
 * The application: its title (the caption of message boxes), the main form, the message
 * loop with its idle processing (OnIdle, then every visible form's UpdateActions), hints
 * (Hint holds the long part of the hint under the mouse; OnHint tells each change; the
 * short part shows in a hint window, see HintMouseMessage), help
 * through the platform's rebindable help entry, and the handler every exception that leaves
 * an event handler reaches (OnException, else an error box with the message).
 */
class TApplication : public TComponent {
    VCL_CLASS(TApplication, TComponent)
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    /** Starts the application's services: the main-thread work queue on Qt's event loop,
     *  the standard classes for the form reader. Needs the Qt application object. */
    void Initialize();
    /** Makes a form (or data module) owned by the application and stores it in Reference;
     *  the first form becomes the main form. */
    template <class T>
    void CreateForm(T*& Reference) {
        Reference = nullptr;
        T* form = T::Create(this);
        Reference = form;
        formCreated(form);
    }
    /** Shows the main form and handles messages until Terminate. */
    void Run();
    /** Ends a wait for the next event at once, so the loop looks at its state again. */
    void WakeMessageLoop();
    void Terminate();
    bool Terminated() const { return terminated_; }
    /** Handles every message waiting now. */
    void ProcessMessages();
    /** Handles the next messages, waiting for them (after the idle processing) when none
     *  are waiting. */
    void HandleMessage();
    /** The idle processing: OnIdle, then the forms' UpdateActions when done. */
    void Idle();

    /** Sends the exception being handled (call it inside a catch block) to OnException or
     *  the application events, or shows it; EAbort is silent, a failed allocation arrives as
     *  EOutOfMemory and any other exception as Exception with its text. */
    void HandleException(TObject* Sender);
    /** The message box of an exception: the message with a full stop added, the title. */
    void ShowException(const Exception& E);
    /** A message box with the texts (ANSI) and MB_ flags; answers the button's id. */
    int MessageBox(const String& Text, const String& Caption, unsigned Flags);

    const String& Title() const { return title_; }
    void SetTitle(const String& Value) { title_ = Value; }
    TCustomForm* MainForm() const { return mainForm_; }
    void SetMainForm(TCustomForm* Value) { mainForm_ = Value; }
    bool ShowMainForm() const { return showMainForm_; }
    void SetShowMainForm(bool Value) { showMainForm_ = Value; }
    String ExeName() const;
    /** The application window (the main form's window here). */
    HWND Handle();
    bool Active() const { return active_; }

    const String& HelpFile() const { return helpFile_; }
    void SetHelpFile(const String& Value) { helpFile_ = Value; }
    /** A help request through the platform's help entry; false when it was not shown. */
    bool HelpCommand(unsigned Command, intptr_t Data);
    bool HelpContext(int Context);

    /** The long part of the hint of the control under the mouse (or of the menu item under
     *  it); OnHint fires whenever it changes. */
    const String& Hint() const { return hint_; }
    void SetHint(const String& Value);
    /** Whether hint windows show at all; off frees the hint window. */
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool Value);
    /** The colour of hint windows (clInfoBk). */
    TColor HintColor() const { return hintColor_; }
    void SetHintColor(TColor Value);
    /** Milliseconds the mouse rests on a control before its hint shows (500). */
    int HintPause() const { return hintPause_; }
    void SetHintPause(int Value) { hintPause_ = Value; }
    /** Milliseconds a hint shows before it hides (2500); 2147483647: it never hides. */
    int HintHidePause() const { return hintHidePause_; }
    void SetHintHidePause(int Value) { hintHidePause_ = Value; }
    /** The pause instead of HintPause when a hint showed just before (50). */
    int HintShortPause() const { return hintShortPause_; }
    void SetHintShortPause(int Value) { hintShortPause_ = Value; }
    /** The class of the hint window (THintWindow or a descendant; EInvalidCast for another);
     *  the next hint shows in a window of it. */
    TClass HintWindowClass() const { return hintWindowClass_; }
    void SetHintWindowClass(TClass Value);
    /** Hides the hint window; the mouse on the same control does not bring it back. */
    void HideHint();
    /** Hides the hint and forgets its control: the next move starts over. */
    void CancelHint();
    /**
     * A mouse move over a control: the nearest of it and its parents with ShowHint gets its
     * hint after HintPause (HintShortPause while a hint was showing), unless the mouse stays
     * inside the rectangle of the hint showing now; none cancels the hint. When the pause is
     * over the hint shows at the mouse, below the cursor: THintInfo goes to the control
     * (CM_HINTSHOW, non-zero refuses), then to OnShowHint; the short part of the hint shows
     * in a window of the hint window class. No hint shows while a control holds the mouse
     * capture. A key, a click or the wheel ends a shown hint (THintWindow::IsHintMsg).
     */
    void HintMouseMessage(TControl* Control, TMessage& Message);

    /** The main form's shortcuts (OnShortCut first), while the main form takes input. */
    bool IsShortCut(TWMKey& Message);
    bool ExecuteAction(TBasicAction* Action);
    bool UpdateAction(TBasicAction* Action);
    void BringToFront();
    void Minimize();
    void Restore();
    /** Takes the shown stay-on-top forms (WS_EX_TOPMOST) off the top, so that a window
     *  of the system's (a message box) shows above them; calls nest. */
    void NormalizeTopMosts();
    /** Puts them back on top once every NormalizeTopMosts has its RestoreTopMosts. */
    void RestoreTopMosts();

    TExceptionEvent OnException;
    TNotifyEvent OnHint;
    TShowHintEvent OnShowHint;
    TIdleEvent OnIdle;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnMinimize;
    TNotifyEvent OnRestore;
    TAppShortCutEvent OnShortCut;
    TActionEventApp OnActionExecute;
    TActionEventApp OnActionUpdate;

    // Used by the widget layer.
    /** The hint window, while one exists. */
    THintWindow* hintWindow() const { return hintWindow_; }
    void mouseMovedOver(TWinControl* Window, const TPoint& ClientPos);
    void mouseEnteredWindow(TWinControl* Window);
    void mouseLeftWindow(TWinControl* Window);
    void ControlDestroyed(TControl* Control);
    void addApplicationEvents(TApplicationEvents* Events);
    void removeApplicationEvents(TApplicationEvents* Events);
    /** Number of modal forms being shown; the main form takes no input while it is not 0. */
    int modalLevel() const { return modalLevel_; }
    void enterModal() { ++modalLevel_; }
    void leaveModal() { --modalLevel_; }
    void setActive(bool Value);
    TControl* mouseControl() const { return mouseControl_; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    enum class HintTimerMode { Show, Hide };
    void formCreated(TComponent* Instance);
    /** OnException, else the application events' handlers, else the message box. */
    void deliverException(TObject* Sender, Exception& E);
    void setMouseControl(TControl* Control);
    void startHintTimer(int Milliseconds, HintTimerMode Mode);
    void hintTimerExpired();
    void activateHint(const TPoint& CursorPos);
    void hintInput(const TMessage& Message);
    template <class F>
    void forEachEvents(F f);

    String title_;
    TCustomForm* mainForm_ = nullptr;
    bool showMainForm_ = true;
    bool terminated_ = false;
    bool active_ = false;
    String helpFile_;
    String hint_;
    bool showHint_ = true;
    TColor hintColor_ = clInfoBk;
    int hintPause_ = 500;
    int hintHidePause_ = 2500;
    int hintShortPause_ = 50;
    int modalLevel_ = 0;
    TControl* mouseControl_ = nullptr;
    TControl* hintControl_ = nullptr;
    bool hintActive_ = false;
    TRect hintCursorRect_;
    HintTimerMode hintTimerMode_ = HintTimerMode::Show;
    TClass hintWindowClass_ = nullptr;
    THintWindow* hintWindow_ = nullptr;
    int topMostLevel_ = 0;
    std::vector<TCustomForm*> normalizedForms_;
    std::vector<TApplicationEvents*> events_;
    struct Services;
    std::unique_ptr<Services> services_;
};

/** Refers to an object of the class library made on first use and freed by DoneApplication. */
template <class T>
struct TGlobalRef {
    T* (*make)();
    T* (*peek)();
    T* operator->() const { return make(); }
    operator T*() const { return make(); }
    /** True once the object has been made (and not yet freed). */
    bool exists() const { return peek() != nullptr; }
};

/** The application object. */
extern const TGlobalRef<TApplication> Application;

/** Frees the application (and the forms it owns) and the screen object; the program calls
 *  it at its end, before the Qt application object goes. */
void DoneApplication();

/**
 * How far below the mouse position the current cursor reaches: the rows of its mask from the
 * hot spot to the last row in use, or the system's cursor height (SM_CYCURSOR) when its mask
 * cannot be read (the system's own shapes). Hints show that far below the mouse.
 */
int GetCursorHeightMargin();

/** Prepares Qt for pixel-exact layouts: call before the Qt application object is made. */
void PrepareApplication();
