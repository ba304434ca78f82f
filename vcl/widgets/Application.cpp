#include "vcl/widgets/Application.h"

#include "platform/SystemEntries.h"
#include "platform/gui/QtMainThreadPump.h"
#include "platform/widgets/MessageBox.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/FileNames.h"
#include "vcl/widgets/ApplicationEvents.h"
#include "vcl/widgets/Control.h"
#include "vcl/widgets/ControlAdapter.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/FormReader.h"
#include "vcl/widgets/GuiText.h"
#include "vcl/widgets/Screen.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace vcl::detail {
void freeScreen();
} // namespace vcl::detail

struct TApplication::Services {
    QTimer hintTimer;
    QMetaObject::Connection stateConnection;
    bool initialized = false;
};

VCL_PUBLISH(TApplication, "Forms") {}

TApplication::TApplication(TComponent* AOwner)
    : TComponent(AOwner), services_(std::make_unique<Services>()) {
    title_ = ChangeFileExt(ExtractFileName(ExeName()), "");
    services_->hintTimer.setSingleShot(true);
    QObject::connect(&services_->hintTimer, &QTimer::timeout, [this] { showHintNow(); });
    if (QCoreApplication::instance() != nullptr) {
        Initialize();
    }
}

TApplication::~TApplication() {
    if (services_->stateConnection) {
        QObject::disconnect(services_->stateConnection);
    }
    mainForm_ = nullptr;
    DestroyComponents();
}

void TApplication::Initialize() {
    if (services_->initialized || QCoreApplication::instance() == nullptr) {
        return;
    }
    services_->initialized = true;
    // MIDI hand-offs and fades of the sound engine run through this queue.
    platform::installQtMainThreadPump();
    RegisterStandardClasses();
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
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

void TApplication::formCreated(TCustomForm* Form) {
    if (mainForm_ == nullptr && Form != nullptr) {
        mainForm_ = Form;
    }
}

void TApplication::Run() {
    Initialize();
    if (mainForm_ != nullptr && showMainForm_) {
        mainForm_->Show();
    }
    while (!terminated_) {
        try {
            HandleMessage();
        } catch (...) {
            HandleException(this);
        }
    }
}

void TApplication::Terminate() {
    terminated_ = true;
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        dispatcher->wakeUp();
    }
}

void TApplication::ProcessMessages() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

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
        if (!terminated_) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
}

void TApplication::Idle() {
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
        if (done && Screen.exists()) {
            for (int i = 0; i < Screen->CustomFormCount(); ++i) {
                TCustomForm* form = Screen->CustomForms(i);
                if (form->HandleAllocated() && form->Showing() && form->Enabled()) {
                    form->UpdateActions();
                }
            }
        }
    } catch (...) {
        HandleException(this);
    }
}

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
    if (TControl* capture = GetCaptureControl()) {
        capture->Perform(WM_CANCELMODE, 0, 0);
    }
    try {
        throw;
    } catch (const EAbort&) {
    } catch (Exception& e) {
        if (OnException) {
            OnException(Sender, &e);
            return;
        }
        bool heard = false;
        forEachEvents([&](TApplicationEvents* events) {
            if (events->OnException) {
                heard = true;
                events->OnException(Sender, &e);
            }
            return false;
        });
        if (!heard) {
            ShowException(e);
        }
    } catch (const std::exception& e) {
        Exception wrapped(e.what());
        if (OnException) {
            OnException(Sender, &wrapped);
        } else {
            ShowException(wrapped);
        }
    } catch (...) {
        Exception wrapped("Unknown exception");
        if (OnException) {
            OnException(Sender, &wrapped);
        } else {
            ShowException(wrapped);
        }
    }
}

void TApplication::ShowException(const Exception& E) {
    String text = E.Message();
    // A message gets a full stop unless its last character sorts at or before '.'.
    if (!text.empty()) {
        size_t last = 0;
        for (size_t i = 0; i < text.size(); i = nextCharIndex(text, i)) {
            last = i;
        }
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
    if (Value == hint_) {
        return;
    }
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
    showHint_ = Value;
    if (!Value) {
        CancelHint();
    }
}

void TApplication::HideHint() {
    services_->hintTimer.stop();
    if (QCoreApplication::instance() != nullptr) {
        QToolTip::hideText();
    }
}

void TApplication::CancelHint() {
    HideHint();
    hintControl_ = nullptr;
}

void TApplication::HintMouseMessage(TControl* Control, TMessage& Message) {
    (void)Message;
    if (!showHint_) {
        return;
    }
    if (Control != hintControl_) {
        HideHint();
        hintControl_ = Control;
        if (Control != nullptr && Control->ShowHint() && !GetHint(Control).empty()) {
            services_->hintTimer.start(hintPause_);
        }
    }
}

void TApplication::showHintNow() {
    TControl* control = hintControl_;
    if (control == nullptr || GetCaptureControl() != nullptr) {
        return;
    }
    THintInfo info;
    info.HintControl = control;
    const QPoint cursor = QCursor::pos();
    info.CursorPos = {cursor.x(), cursor.y()};
    info.HintPos = {cursor.x(), cursor.y() + 20};
    info.HintColor = hintColor_;
    info.HideTimeout = hintHidePause_;
    String hintStr = GetShortHint(GetHint(control));
    bool canShow = true;
    if (OnShowHint) {
        OnShowHint(hintStr, canShow, info);
    }
    forEachEvents([&](TApplicationEvents* e) {
        if (e->OnShowHint) {
            e->OnShowHint(hintStr, canShow, info);
        }
        return false;
    });
    if (!canShow || hintStr.empty()) {
        return;
    }
    QWidget* widget = nullptr;
    if (auto* win = dynamic_cast<TWinControl*>(control)) {
        widget = win->widget();
    } else if (control->Parent() != nullptr) {
        widget = control->Parent()->widget();
    }
    const int hide =
        info.HideTimeout <= 0 || info.HideTimeout == INT_MAX ? INT_MAX / 2 : info.HideTimeout;
    QToolTip::showText(QPoint(info.HintPos.X, info.HintPos.Y), vcl::qtText(hintStr), widget,
                       QRect(), hide);
}

void TApplication::mouseMovedOver(TWinControl* Window, const TPoint& ClientPos) {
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
        Window->WindowProc(reinterpret_cast<TMessage&>(message));
    }
}

void TApplication::mouseEnteredWindow(TWinControl* Window) {
    (void)Window;
}

void TApplication::mouseLeftWindow(TWinControl* Window) {
    if (mouseControl_ != nullptr &&
        (mouseControl_ == Window || Window->ContainsControl(mouseControl_))) {
        setMouseControl(nullptr);
    }
    if (hintControl_ == Window) {
        CancelHint();
    }
}

void TApplication::setMouseControl(TControl* Control) {
    if (Control == mouseControl_) {
        return;
    }
    TControl* old = mouseControl_;
    mouseControl_ = Control;
    if (old != nullptr) {
        old->Perform(CM_MOUSELEAVE, 0, 0);
    }
    if (Control != nullptr && mouseControl_ == Control) {
        Control->Perform(CM_MOUSEENTER, 0, 0);
    }
}

void TApplication::ControlDestroyed(TControl* Control) {
    if (mouseControl_ == Control) {
        mouseControl_ = nullptr;
    }
    if (hintControl_ == Control) {
        CancelHint();
    }
}

bool TApplication::IsShortCut(TWMKey& Message) {
    bool handled = false;
    if (OnShortCut) {
        OnShortCut(Message, handled);
    }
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
    return mainForm_ != nullptr && focused != mainForm_ && modalLevel_ == 0 &&
           mainForm_->Showing() && mainForm_->Enabled() && mainForm_->IsShortCut(Message);
}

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

void TApplication::setActive(bool Value) {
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
        applicationObject = new TApplication(nullptr);
    }
    return applicationObject;
}

TApplication* peekApplication() {
    return applicationObject;
}

} // namespace

constinit const TGlobalRef<TApplication> Application{&makeApplication, &peekApplication};

void DoneApplication() {
    TApplication* application = applicationObject;
    if (application != nullptr) {
        delete application;
        applicationObject = nullptr;
    }
    vcl::detail::freeScreen();
}

void PrepareApplication() {
    // Layouts are in pixels as the forms give them; no scaling to the screen's density.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", "1");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}
