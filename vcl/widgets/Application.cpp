/*
 * Runs the program's message loop on Qt's event dispatcher and routes what comes out of it: idle
 * work, exceptions, shortcuts, actions, activation changes and hints. Run repeats HandleMessage
 * until Terminate sets a flag, and anything thrown on the way ends in HandleException. Most events
 * go first to the application's own handler and then through forEachEvents to the registered
 * TApplicationEvents objects. A hint passes from HintMouseMessage through one shared timer to
 * activateHint, and hintControl_ is the state that ties these steps together: null means no hint
 * is pending or showing. The application object is made on first use through Application and freed
 * by DoneApplication.
 */
#include "vcl/widgets/Application.h"

#include "platform/SystemEntries.h"
#include "platform/gui/QtMainThreadPump.h"
#include "platform/widgets/MessageBox.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/FileNames.h"
#include "vcl/core/RtlConsts.h"
#include "vcl/widgets/ApplicationEvents.h"
#include "vcl/widgets/Control.h"
#include "vcl/widgets/ControlAdapter.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/FormReader.h"
#include "vcl/widgets/GuiText.h"
#include "vcl/widgets/HintWindow.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/SystemMetrics.h"
#include "vcl/widgets/WidgetStyle.h"
#include "vcl/widgets/WindowStyle.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QBitmap>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <new>

namespace vcl::detail {
void freeScreen();
} // namespace vcl::detail

namespace {

// Ends a shown hint on the input its window names (a key, a click, the wheel), whichever
// window the input goes to.
class HintInputFilter : public QObject {
public:
    // Empty until Initialize sets it, so the filter tests it before each call.
    std::function<void(const TMessage&)> onInput;

protected:
    // Installed on the Qt application object, so it sees the events of every window on the main
    // thread. It only watches: the base class answers false, and the key or click that ends a hint
    // still reaches its target.
    bool eventFilter(QObject* watched, QEvent* event) override {
        Cardinal msg = 0;
        switch (event->type()) {
        case QEvent::KeyPress:
            msg = WM_KEYDOWN;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Any button other than the right and middle ones counts as the left one, and a double
            // click counts as a plain press.
            msg = static_cast<QMouseEvent*>(event)->button() == Qt::RightButton    ? WM_RBUTTONDOWN
                  : static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton ? WM_MBUTTONDOWN
                                                                                   : WM_LBUTTONDOWN;
            break;
        case QEvent::Wheel:
            msg = WM_MOUSEWHEEL;
            break;
        default:
            break;
        }
        if (msg != 0 && onInput) {
            TMessage message;
            message.Msg = msg;
            onInput(message);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Defined here so that the header needs no Qt types. The one hintTimer serves both the pause
// before a hint and the time it stays; hintTimerMode_ tells which of the two is running.
struct TApplication::Services {
    QTimer hintTimer;
    QMetaObject::Connection stateConnection;
    std::unique_ptr<HintInputFilter> inputFilter;
    bool initialized = false;
};

VCL_PUBLISH(TApplication, "Forms") {}

TApplication::TApplication(TComponent* AOwner)
    : TComponent(AOwner), services_(std::make_unique<Services>()) {
    // A program at /opt/demo/Player.exe gets the title "Player". Without a Qt application object
    // there is no path to take it from, and a later Initialize does not fill the title in.
    title_ = ChangeFileExt(ExtractFileName(ExeName()), "");
    hintWindowClass_ = THintWindow::classRecord();
    services_->hintTimer.setSingleShot(true);
    // Showing a hint runs event handlers that may throw, and Qt does not support exceptions
    // passing through its event delivery, hence the guard.
    QObject::connect(&services_->hintTimer, &QTimer::timeout,
                     [this] { vcl::detail::runGuarded(this, [&] { hintTimerExpired(); }); });
    // When the object is made before the Qt application object, this is skipped and Run
    // initializes instead.
    if (QCoreApplication::instance() != nullptr) {
        Initialize();
    }
}

// The order matters: the Qt callbacks that capture this go first, then the owned components.
// DestroyComponents is called here and not left to the base class, because freed components can
// still call back into Notification and ControlDestroyed, which need this class's members alive.
TApplication::~TApplication() {
    if (services_->stateConnection) {
        QObject::disconnect(services_->stateConnection);
    }
    if (services_->inputFilter && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(services_->inputFilter.get());
    }
    services_->hintTimer.stop();
    mainForm_ = nullptr;
    DestroyComponents();
}

void TApplication::Initialize() {
    if (services_->initialized || QCoreApplication::instance() == nullptr) {
        return;
    }
    // Set before the services start, so a repeated or nested call returns at once and installs
    // nothing twice.
    services_->initialized = true;
    // MIDI hand-offs and fades of the sound engine run through this queue.
    platform::installQtMainThreadPump();
    RegisterStandardClasses();
    services_->inputFilter = std::make_unique<HintInputFilter>();
    services_->inputFilter->onInput = [this](const TMessage& message) { hintInput(message); };
    QCoreApplication::instance()->installEventFilter(services_->inputFilter.get());
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The connection has no receiver object that would end it, so the destructor must
        // disconnect it by this handle.
        services_->stateConnection = QObject::connect(
            gui, &QGuiApplication::applicationStateChanged, [this](Qt::ApplicationState state) {
                vcl::detail::runGuarded(this, [&] { setActive(state == Qt::ApplicationActive); });
            });
    }
}

String TApplication::ExeName() const {
    if (QCoreApplication::instance() != nullptr) {
        return vcl::ansiText(QCoreApplication::applicationFilePath());
    }
    return String();
}

HWND TApplication::Handle() {
    return mainForm_ != nullptr ? mainForm_->Handle() : nullptr;
}

// CreateForm calls this after construction, so the first form's own constructor still sees no main
// form. A data module fails the cast and leaves the place free for the next form.
void TApplication::formCreated(TComponent* Instance) {
    auto* form = dynamic_cast<TCustomForm*>(Instance);
    if (mainForm_ == nullptr && form != nullptr) {
        mainForm_ = form;
    }
}

void TApplication::Run() {
    Initialize();
    if (mainForm_ != nullptr && showMainForm_) {
        mainForm_->Show();
    }
    // The try block sits inside the loop, so an exception ends only the message that raised it. If
    // Terminate was called before Run, the main form is still shown but no message is handled
    // here.
    while (!terminated_) {
        try {
            HandleMessage();
        } catch (...) {
            HandleException(this);
        }
    }
}

void TApplication::Terminate() {
    // Must be set before the wake-up, so that the loop finds it when the wait returns.
    terminated_ = true;
    WakeMessageLoop();
}

void TApplication::WakeMessageLoop() {
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        dispatcher->wakeUp();
    }
}

void TApplication::ProcessMessages() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// One round: deliver what is waiting; if the dispatcher found nothing, do the idle work once and
// then sleep until the next event.
void TApplication::HandleMessage() {
    if (QCoreApplication::instance() == nullptr) {
        Idle();
        return;
    }
    QCoreApplication::sendPostedEvents();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    const bool handled = dispatcher != nullptr && dispatcher->processEvents(QEventLoop::AllEvents);
    if (!handled) {
        Idle();
        // An idle handler may have called Terminate, and then there is nothing left to wait for.
        if (!terminated_) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
}

void TApplication::Idle() {
    // Starts true, so the forms update their actions when no handler objects; a handler that sets
    // it to false skips UpdateActions for this round.
    bool done = true;
    try {
        if (OnIdle) {
            OnIdle(this, done);
        }
        forEachEvents([&](TApplicationEvents* e) {
            if (e->OnIdle) {
                e->OnIdle(e, done);
            }
            return false;
        });
        // Testing exists() first matters, because Screen-> would create the screen object.
        if (done && Screen.exists()) {
            // The count is read again on each pass, so the index stays in range when UpdateActions
            // closes a form.
            for (int i = 0; i < Screen->CustomFormCount(); ++i) {
                TCustomForm* form = Screen->CustomForms(i);
                if (form->HandleAllocated() && form->Showing() && form->Enabled()) {
                    form->UpdateActions();
                }
            }
        }
    } catch (...) {
        // Caught here and not in Run, so that HandleMessage still goes on to its wait after a
        // failing idle handler.
        HandleException(this);
    }
}

// Calls f for the registered objects until it answers true. It walks a copy because handlers may
// add or remove objects: with A, B and C registered, if C's handler removes A, then B is called
// and A is skipped by the lookup. Objects added during the walk are not called until the next
// event.
template <class F>
void TApplication::forEachEvents(F f) {
    // The newest application-events object hears first and can handle an event before older ones.
    const std::vector<TApplicationEvents*> snapshot = events_;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (std::find(events_.begin(), events_.end(), *it) == events_.end()) {
            continue;
        }
        if (f(*it)) {
            return;
        }
    }
}

void TApplication::HandleException(TObject* Sender) {
    // A control in the middle of a drag or press is told to let go before an error box can take
    // over the mouse.
    if (TControl* capture = GetCaptureControl()) {
        capture->Perform(WM_CANCELMODE, 0, 0);
    }
    try {
        // Rethrows the current exception to sort it by type, so a call outside a catch block ends
        // the program. The catch order counts: EAbort before Exception and bad_alloc before
        // std::exception, since the later ones would also catch the earlier. The objects passed on
        // live only until the delivery returns, so handlers must not keep the pointer.
        throw;
    } catch (const EAbort&) {
    } catch (Exception& e) {
        deliverException(Sender, e);
    } catch (const std::bad_alloc&) {
        // The class library's own out-of-memory error, whoever failed to allocate.
        EOutOfMemory wrapped(SOutOfMemory);
        deliverException(Sender, wrapped);
    } catch (const std::exception& e) {
        Exception wrapped(e.what());
        deliverException(Sender, wrapped);
    } catch (...) {
        Exception wrapped("Unknown exception");
        deliverException(Sender, wrapped);
    }
}

// OnException shuts out all other receivers. Otherwise every application-events object with a
// handler gets the exception, as the callback never stops the walk, and the box appears only when
// none had one.
void TApplication::deliverException(TObject* Sender, Exception& E) {
    if (OnException) {
        OnException(Sender, &E);
        return;
    }
    bool heard = false;
    forEachEvents([&](TApplicationEvents* events) {
        if (events->OnException) {
            heard = true;
            events->OnException(Sender, &E);
        }
        return false;
    });
    if (!heard) {
        ShowException(E);
    }
}

void TApplication::ShowException(const Exception& E) {
    String text = E.Message();
    // A message gets a full stop unless its last character sorts at or before '.'.
    if (!text.empty()) {
        // Steps whole characters from the start, because in multi-byte text the final byte may be
        // the second half of a character and says nothing about it.
        size_t last = 0;
        for (size_t i = 0; i < text.size(); i = nextCharIndex(text, i)) {
            last = i;
        }
        // "Disk full" ends in 'l' (0x6C), above '.' (0x2E), and becomes "Disk full."; "Failed!"
        // ends in '!' (0x21) and stays. The cast keeps bytes from 0x80 up from comparing as
        // negative numbers.
        if (static_cast<unsigned char>(text[last]) > '.') {
            text += '.';
        }
    }
    MessageBox(text, title_, platform::MB_OK | platform::MB_ICONSTOP);
}

int TApplication::MessageBox(const String& Text, const String& Caption, unsigned Flags) {
    QWidget* owner = nullptr;
    if (Screen.exists() && Screen->ActiveCustomForm() != nullptr &&
        Screen->ActiveCustomForm()->HandleAllocated()) {
        owner = Screen->ActiveCustomForm()->widget();
    }
    // The box shows above the stay-on-top forms.
    NormalizeTopMosts();
    // Restores in a destructor, so the nesting count stays balanced even when showing the box
    // throws.
    struct Restore {
        TApplication* application;
        ~Restore() { application->RestoreTopMosts(); }
    } restore{this};
    return platform::showMessageBox(utf8FromAnsi(Text), utf8FromAnsi(Caption), Flags, owner);
}

bool TApplication::HelpCommand(unsigned Command, intptr_t Data) {
    return platform::showHelp(Handle(), utf8FromAnsi(helpFile_), Command,
                              static_cast<uintptr_t>(Data));
}

bool TApplication::HelpContext(int Context) {
    return HelpCommand(platform::HelpContext, Context);
}

void TApplication::SetHint(const String& Value) {
    // mouseMovedOver calls this on every move, so without this test OnHint would fire for each of
    // them.
    if (Value == hint_) {
        return;
    }
    // Stored before the handlers run, so they can read the new text from Hint().
    hint_ = Value;
    if (OnHint) {
        OnHint(this);
    }
    forEachEvents([&](TApplicationEvents* e) {
        if (e->OnHint) {
            e->OnHint(e);
        }
        return false;
    });
}

void TApplication::SetShowHint(bool Value) {
    if (Value == showHint_) {
        return;
    }
    showHint_ = Value;
    if (!Value) {
        // Cancel first, as this also stops the timer. It does not free the window, which can
        // outlive the hint it last showed, so that follows separately.
        CancelHint();
        delete hintWindow_;
        hintWindow_ = nullptr;
    }
}

void TApplication::SetHintColor(TColor Value) {
    hintColor_ = Value;
    if (hintWindow_ != nullptr) {
        hintWindow_->SetColor(Value);
    }
}

void TApplication::SetHintWindowClass(TClass Value) {
    // Checked before the assignment, so a refused class leaves the previous one in force. A window
    // of the old class stays until activateHint notices the difference.
    if (Value == nullptr || !Value->InheritsFrom(THintWindow::classRecord())) {
        throw EInvalidCast(SInvalidCast);
    }
    hintWindowClass_ = Value;
}

// Hides the window only: hintControl_ and the timer stay as they are, which is why moves inside
// the same hint rectangle do not show it again.
void TApplication::HideHint() {
    if (hintWindow_ != nullptr && hintWindow_->widget() != nullptr) {
        hintWindow_->widget()->hide();
    }
}

void TApplication::CancelHint() {
    if (hintControl_ == nullptr) {
        return;
    }
    HideHint();
    hintControl_ = nullptr;
    hintActive_ = false;
    services_->hintTimer.stop();
}

void TApplication::startHintTimer(int Milliseconds, HintTimerMode Mode) {
    services_->hintTimer.stop();
    // Set before the early return below, so the mode is right even when no timer runs.
    hintTimerMode_ = Mode;
    // The largest pause is a hint that stays until something else ends it.
    if (Mode == HintTimerMode::Hide && Milliseconds == INT_MAX) {
        return;
    }
    // Negative pauses become 0, which fires as soon as the event loop gets to it.
    services_->hintTimer.start(std::max(Milliseconds, 0));
}

void TApplication::hintTimerExpired() {
    services_->hintTimer.stop();
    if (hintTimerMode_ == HintTimerMode::Show) {
        // The position is read now, not at the move that started the pause, so the hint appears
        // where the mouse has come to rest.
        const QPoint cursor = vcl::detail::cursorPosition();
        activateHint({cursor.x(), cursor.y()});
    } else {
        CancelHint();
    }
}

void TApplication::HintMouseMessage(TControl* Control, TMessage& Message) {
    (void)Message;
    if (!showHint_) {
        return;
    }
    // A button without ShowHint on a panel that has it gets the panel's hint; if no parent has it,
    // the search ends with null and the hint is cancelled.
    TControl* hintControl = Control;
    while (hintControl != nullptr && !hintControl->ShowHint()) {
        hintControl = hintControl->Parent();
    }
    if (hintControl == nullptr || hintControl->ComponentState().Contains(csDesigning)) {
        CancelHint();
        return;
    }
    const QPoint cursor = vcl::detail::cursorPosition();
    const TPoint mouse{cursor.x(), cursor.y()};
    // Right and bottom edges are outside: with Left 100 and Right 180, x = 179 is inside and 180
    // is not.
    const bool insideHintRect = mouse.X >= hintCursorRect_.Left &&
                                mouse.X < hintCursorRect_.Right && mouse.Y >= hintCursorRect_.Top &&
                                mouse.Y < hintCursorRect_.Bottom;
    if (hintControl == hintControl_ && insideHintRect) {
        return;
    }
    // Must be read before CancelHint, which clears it. With the default settings the next hint
    // then comes after 50 ms instead of 500.
    const bool wasActive = hintActive_;
    CancelHint();
    hintControl_ = hintControl;
    // Each move that gets this far starts the pause again, so the hint waits for the mouse to
    // rest.
    startHintTimer(wasActive ? hintShortPause_ : hintPause_, HintTimerMode::Show);
}

// Builds the hint's record, lets the control and then the handlers change or refuse it, and shows
// the result. CursorPos is in screen coordinates.
void TApplication::activateHint(const TPoint& CursorPos) {
    TControl* control = hintControl_;
    if (control == nullptr) {
        return;
    }
    // No tip while a control holds the mouse (a drag, a pressed button).
    if (GetCaptureControl() != nullptr) {
        CancelHint();
        return;
    }
    THintInfo info;
    info.HintControl = control;
    info.HintPos = {CursorPos.X, CursorPos.Y + GetCursorHeightMargin()};
    info.HintMaxWidth = Screen->Width();
    info.HintColor = hintColor_;
    info.CursorRect = control->ClientRect();
    const TPoint origin = control->ClientToScreen({0, 0});
    // Converts to the control's client coordinates: the mouse at (350, 220) over a control whose
    // origin is (300, 200) gives (50, 20).
    info.CursorPos = {CursorPos.X - origin.X, CursorPos.Y - origin.Y};
    info.HintStr = GetShortHint(GetHint(control));
    info.HideTimeout = hintHidePause_;
    info.HintWindowClass = hintWindowClass_;
    // The record travels by pointer, so the control can edit it in place; the handlers after it
    // see those changes.
    bool canShow = control->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) == 0;
    if (canShow && OnShowHint) {
        OnShowHint(info.HintStr, canShow, info);
    }
    forEachEvents([&](TApplicationEvents* e) {
        if (canShow && e->OnShowHint) {
            e->OnShowHint(info.HintStr, canShow, info);
        }
        return false;
    });
    // A handler may have ended the hint (or freed its control) meanwhile.
    if (hintControl_ != control) {
        return;
    }
    hintActive_ = canShow;
    if (canShow && !info.HintStr.empty()) {
        // A handler may have cleared the class, in which case the application's own is used.
        TClass windowClass =
            info.HintWindowClass != nullptr ? info.HintWindowClass : hintWindowClass_;
        // A class set by a handler never went through SetHintWindowClass, and the static_cast
        // below relies on this check.
        if (!windowClass->InheritsFrom(THintWindow::classRecord())) {
            throw EInvalidCast(SInvalidCast);
        }
        // The window is reused only when its class matches exactly; a descendant is replaced as
        // well.
        if (hintWindow_ == nullptr || hintWindow_->ClassType() != windowClass) {
            delete hintWindow_;
            // Cleared before Create, so that a constructor that throws does not leave a pointer to
            // the freed window.
            hintWindow_ = nullptr;
            hintWindow_ = static_cast<THintWindow*>(windowClass->Create(this));
        }
        hintWindow_->SetColor(info.HintColor);
        const TRect size =
            hintWindow_->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
        // Moves the calculated size to the hint's place: (0, 0, 120, 18) at HintPos (350, 240)
        // becomes (350, 240, 470, 258).
        const TRect rect = Rect(size.Left + info.HintPos.X, size.Top + info.HintPos.Y,
                                size.Right + info.HintPos.X, size.Bottom + info.HintPos.Y);
        hintWindow_->ActivateHintData(rect, info.HintStr, info.HintData);
        // Kept in screen coordinates because HintMouseMessage compares it with the cursor
        // position. A client rectangle (0, 0, 80, 25) at origin (300, 200) is stored as (300, 200,
        // 380, 225).
        hintCursorRect_ = Rect(origin.X + info.CursorRect.Left, origin.Y + info.CursorRect.Top,
                               origin.X + info.CursorRect.Right, origin.Y + info.CursorRect.Bottom);
        // A reshow takes the place of the hide time: activateHint runs again and asks the control
        // and handlers anew.
        if (info.ReshowTimeout > 0) {
            startHintTimer(info.ReshowTimeout, HintTimerMode::Show);
        } else {
            startHintTimer(info.HideTimeout, HintTimerMode::Hide);
        }
        return;
    }
    // Even a refused or empty hint may ask for another try, so hintControl_ is kept for it;
    // otherwise the hint is over.
    if (info.ReshowTimeout > 0) {
        startHintTimer(info.ReshowTimeout, HintTimerMode::Show);
    } else {
        CancelHint();
    }
}

void TApplication::hintInput(const TMessage& Message) {
    // Input ends only a hint that is showing; a pause still running is left alone.
    if (hintWindow_ != nullptr && hintWindow_->hintShowing() && hintWindow_->IsHintMsg(Message)) {
        CancelHint();
    }
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // The hint window is owned by the application and may be freed with its other components;
    // forgetting it here prevents a second delete.
    if (Operation == opRemove && AComponent == hintWindow_) {
        hintWindow_ = nullptr;
    }
}

void TApplication::mouseMovedOver(TWinControl* Window, const TPoint& ClientPos) {
    // A child control at the position takes the mouse; where there is none, the window itself
    // does.
    TControl* control = Window;
    if (TControl* child = Window->ControlAtPos(ClientPos, true)) {
        control = child;
    }
    setMouseControl(control);
    SetHint(GetLongHint(GetHint(control)));
    if (Window->widget() != nullptr) {
        TWMSetCursor message;
        message.Msg = WM_SETCURSOR;
        message.CursorWnd = reinterpret_cast<HWND>(Window->widget());
        message.HitTest = HTCLIENT;
        message.MouseMsg = WM_MOUSEMOVE;
        // Sent on each move, so the window can choose the cursor for the control now under the
        // mouse. The cast relies on TWMSetCursor having the same layout as TMessage.
        Window->WindowProc(reinterpret_cast<TMessage&>(message));
    }
}

void TApplication::mouseEnteredWindow(TWinControl* Window) {
    (void)Window;
}

void TApplication::mouseLeftWindow(TWinControl* Window) {
    // The mouse control may be a child inside the window, so containment counts as well as
    // identity.
    if (mouseControl_ != nullptr &&
        (mouseControl_ == Window || Window->ContainsControl(mouseControl_))) {
        setMouseControl(nullptr);
    }
    if (hintControl_ != nullptr &&
        (hintControl_ == Window || Window->ContainsControl(hintControl_))) {
        CancelHint();
    }
    // Outside the program's windows no control is under the mouse: no hint.
    if (Window->Parent() == nullptr) {
        SetHint(String());
    }
}

void TApplication::setMouseControl(TControl* Control) {
    if (Control == mouseControl_) {
        return;
    }
    TControl* old = mouseControl_;
    // Changed before the messages go out, so handlers and nested calls see the new state.
    mouseControl_ = Control;
    if (old != nullptr) {
        old->Perform(CM_MOUSELEAVE, 0, 0);
    }
    // The leave handler may have moved the mouse on or destroyed Control, and ControlDestroyed
    // clears mouseControl_ then; the second test keeps the enter message from going to it.
    if (Control != nullptr && mouseControl_ == Control) {
        Control->Perform(CM_MOUSEENTER, 0, 0);
    }
}

// Drops the pointers to a control that is going away. It gets no CM_MOUSELEAVE, since
// mouseControl_ is cleared directly and not through setMouseControl.
void TApplication::ControlDestroyed(TControl* Control) {
    if (mouseControl_ == Control) {
        mouseControl_ = nullptr;
    }
    normalizedForms_.erase(
        std::remove_if(normalizedForms_.begin(), normalizedForms_.end(),
                       [&](TCustomForm* form) { return static_cast<TControl*>(form) == Control; }),
        normalizedForms_.end());
    if (hintControl_ == Control) {
        CancelHint();
    }
}

bool TApplication::IsShortCut(TWMKey& Message) {
    bool handled = false;
    if (OnShortCut) {
        OnShortCut(Message, handled);
    }
    // Stops at the first object that handles the key; the test inside also skips them all when
    // OnShortCut already did.
    forEachEvents([&](TApplicationEvents* e) {
        if (!handled && e->OnShortCut) {
            e->OnShortCut(Message, handled);
        }
        return handled;
    });
    if (handled) {
        return true;
    }
    // The main form's shortcuts work from the other forms while no modal form blocks it.
    TCustomForm* focused = Screen.exists() ? Screen->focusedForm() : nullptr;
    // When the main form has the focus itself, it is not asked here. The modal, visibility and
    // enabled tests come before the call, so a blocked main form never sees the key.
    return mainForm_ != nullptr && focused != mainForm_ && modalLevel_ == 0 &&
           mainForm_->Showing() && mainForm_->Enabled() && mainForm_->IsShortCut(Message);
}

// True when OnActionExecute or one of the application-events objects handled the action; the first
// to do so ends the search. UpdateAction works the same way.
bool TApplication::ExecuteAction(TBasicAction* Action) {
    bool handled = false;
    if (OnActionExecute) {
        OnActionExecute(Action, handled);
    }
    forEachEvents([&](TApplicationEvents* e) {
        if (!handled && e->OnActionExecute) {
            e->OnActionExecute(Action, handled);
        }
        return handled;
    });
    return handled;
}

bool TApplication::UpdateAction(TBasicAction* Action) {
    bool handled = false;
    if (OnActionUpdate) {
        OnActionUpdate(Action, handled);
    }
    forEachEvents([&](TApplicationEvents* e) {
        if (!handled && e->OnActionUpdate) {
            e->OnActionUpdate(Action, handled);
        }
        return handled;
    });
    return handled;
}

void TApplication::NormalizeTopMosts() {
    // The count rises even when there is nothing to do, so each call can be paired with a
    // RestoreTopMosts. Only the outermost call changes windows.
    if (topMostLevel_++ > 0 || !Screen.exists()) {
        return;
    }
    for (int i = 0; i < Screen->CustomFormCount(); ++i) {
        TCustomForm* form = Screen->CustomForms(i);
        if (form->Parent() == nullptr && form->HandleAllocated() && form->Showing() &&
            (form->windowParams().ExStyle & WS_EX_TOPMOST) != 0) {
            // Remembered because RestoreTopMosts must raise exactly these forms; ControlDestroyed
            // takes out those freed in between.
            normalizedForms_.push_back(form);
            vcl::detail::setWindowStaysOnTop(form->widget(), false);
        }
    }
}

void TApplication::RestoreTopMosts() {
    // After two NormalizeTopMosts calls the first restore goes from 2 to 1 and returns, and the
    // second reaches 0 and does the work. A call without a partner is ignored, so the count never
    // drops below 0.
    if (topMostLevel_ == 0 || --topMostLevel_ > 0) {
        return;
    }
    const std::vector<TCustomForm*> forms = std::move(normalizedForms_);
    normalizedForms_.clear();
    for (TCustomForm* form : forms) {
        if (form->HandleAllocated()) {
            vcl::detail::setWindowStaysOnTop(form->widget(), true);
        }
    }
}

void TApplication::setActive(bool Value) {
    // Every Qt state but ApplicationActive counts as inactive, so going from inactive to suspended
    // does not fire OnDeactivate twice.
    if (Value == active_) {
        return;
    }
    active_ = Value;
    TNotifyEvent TApplication::*own =
        Value ? &TApplication::OnActivate : &TApplication::OnDeactivate;
    if (this->*own) {
        (this->*own)(this);
    }
    forEachEvents([&](TApplicationEvents* e) {
        const TNotifyEvent& event = Value ? e->OnActivate : e->OnDeactivate;
        if (event) {
            event(e);
        }
        return false;
    });
    if (!Value) {
        CancelHint();
    }
}

void TApplication::BringToFront() {
    if (mainForm_ != nullptr && mainForm_->HandleAllocated()) {
        vcl::detail::raiseWindow(mainForm_->widget());
        // Raising changes only the stacking order; this asks for the keyboard focus as well.
        mainForm_->widget()->activateWindow();
    }
}

void TApplication::Minimize() {
    if (mainForm_ != nullptr) {
        mainForm_->SetWindowState(wsMinimized);
    }
    if (OnMinimize) {
        OnMinimize(this);
    }
}

void TApplication::Restore() {
    if (mainForm_ != nullptr) {
        mainForm_->SetWindowState(wsNormal);
    }
    if (OnRestore) {
        OnRestore(this);
    }
}

// The list does not own its objects: each must be removed before it is freed. Their order here
// decides who hears an event first.
void TApplication::addApplicationEvents(TApplicationEvents* Events) {
    events_.push_back(Events);
}

void TApplication::removeApplicationEvents(TApplicationEvents* Events) {
    events_.erase(std::remove(events_.begin(), events_.end(), Events), events_.end());
}

namespace {

TApplication* applicationObject = nullptr;

TApplication* makeApplication() {
    if (applicationObject == nullptr) {
        // The pointer is set only after the constructor returns, so the constructor must not reach
        // for Application: that would make a second object.
        applicationObject = new TApplication(nullptr);
    }
    return applicationObject;
}

TApplication* peekApplication() {
    return applicationObject;
}

} // namespace

// Constant-initialized, so constructors of static objects elsewhere can use it whatever the
// initialization order.
constinit const TGlobalRef<TApplication> Application{&makeApplication, &peekApplication};

void DoneApplication() {
    TApplication* application = applicationObject;
    if (application != nullptr) {
        delete application;
        // Cleared after the delete, not before: forms destroyed with the application may still use
        // Application, and a null pointer would make it create a new object.
        applicationObject = nullptr;
    }
    vcl::detail::freeScreen();
}

void PrepareApplication() {
    // Layouts are in pixels as the forms give them; no scaling to the screen's density.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Both variables replace values from the user's environment, and Qt reads them when its
    // application object is made.
    qputenv("QT_SCALE_FACTOR", "1");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

int GetCursorHeightMargin() {
    // The screen's cursor wins over that of the control under the mouse, and crDefault remains
    // when neither applies. The exists() tests keep a mere measurement from creating either
    // object.
    TCursor shape = crDefault;
    if (Screen.exists() && Screen->Cursor() != crDefault) {
        shape = Screen->Cursor();
    } else if (Application.exists() && Application->mouseControl() != nullptr) {
        shape = Application->mouseControl()->Cursor();
    }
    const QCursor cursor = vcl::detail::qtCursor(shape);
    QImage image = cursor.pixmap().toImage();
    // A cursor made from a bitmap and mask has no pixmap, so its mask is measured; when both are
    // missing, the system height is used.
    if (image.isNull() && !cursor.mask().isNull()) {
        image = cursor.mask().toImage();
    }
    if (image.isNull()) {
        return GetSystemMetrics(SM_CYCURSOR);
    }
    image = image.convertToFormat(QImage::Format_ARGB32);
    const bool fromMask = cursor.pixmap().isNull();
    const auto used = [&](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        // A mask bitmap marks its shape in black; a picture by its opaque pixels.
        return fromMask ? qGray(pixel) < 128 : qAlpha(pixel) != 0;
    };
    // Searches from the bottom up and stops at the first row with a used pixel; -1 means that the
    // image is empty.
    int lastRow = -1;
    for (int y = image.height() - 1; y >= 0 && lastRow < 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            if (used(x, y)) {
                lastRow = y;
                break;
            }
        }
    }
    // With the last used row at 20 and the hot spot at y = 4, the cursor reaches 21 - 4 = 17
    // pixels down. An empty image or a hot spot below the shape gives 0, never a negative margin.
    return std::max(lastRow + 1 - cursor.hotSpot().y(), 0);
}
