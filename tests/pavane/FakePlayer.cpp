/*
 * Lets the library run inside a test process by filling its player interface with functions that
 * answer from a FakePlayer's fields and write down many of the calls as text. The constructor
 * resets the library's state, fills the interface and connects it last; the destructor resets the
 * state again. The functions capture nothing, so they reach the object through one file-wide
 * pointer, which allows one FakePlayer at a time. Modal dialogs are driven separately: actions
 * wait in a queue, a timer polls for the next dialog, and small helpers find, click and read its
 * controls by id.
 */
#include "FakePlayer.h"

#include "RawResources_pavane_tests.h"
#include "ScratchFolder.h"
#include "pavane/ModuleState.h"
#include "pavane/PatchCapture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>

namespace pavane_testing {
namespace {

// The settings live in a registry of this program's own: tests running at the same time in
// other processes must not see them.
const bool ownRegistry = [] {
    // Static, so that the folder lasts until the process ends and the environment variable keeps
    // naming an existing place. The initializer runs during static initialisation, ahead of the
    // tests.
    static testing_support::ScratchFolder folder;
    setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
    return true;
}();

// Not owned: the constructor sets it and the destructor clears it.
FakePlayer* running = nullptr;

// Needs a living FakePlayer; the pointer is not checked.
FakePlayer& fake() {
    return *running;
}

void record(std::string Call) {
    fake().Calls.push_back(std::move(Call));
}

// The address of a static serves as a handle that is unique and not null; it is only compared, and
// nothing is read through it.
vornrt::Form theForm() {
    static int form;
    return reinterpret_cast<vornrt::Form>(&form);
}

std::deque<std::function<void(QWidget*)>>& dialogActions() {
    static std::deque<std::function<void(QWidget*)>> actions;
    return actions;
}

/** Waits for a modal dialog other than the one before, then runs the next action on it. */
void watchForDialog(QPointer<QWidget> Before) {
    // Polls every 10 ms by starting itself again. The timer fires only while an event loop runs,
    // which a modal dialog's own loop provides. Before is a QPointer, so it turns null when that
    // dialog is destroyed.
    QTimer::singleShot(10, [Before] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || dialog == Before.data() || !dialog->isVisible()) {
            watchForDialog(Before);
            return;
        }
        // The action leaves the queue and the next watch starts before the action runs, because
        // the action may itself open a dialog and block until that one closes. Passing this dialog
        // as Before keeps the next action from taking it too.
        auto action = std::move(dialogActions().front());
        dialogActions().pop_front();
        if (!dialogActions().empty()) {
            watchForDialog(dialog);
        }
        action(dialog);
    });
}

} // namespace

FakePlayer::FakePlayer() {
    // The static makes the registration happen once per process, however many FakePlayers the
    // tests create.
    static const bool registered = (registerRawResources_pavane_tests(), true);
    (void)registered;
    running = this;
    // Must come before the Player pointer is set at the end, since this assignment replaces the
    // whole state. Tests likewise change settings only after they have made their FakePlayer.
    pavane::State() = pavane::ModuleState{};
    pavane::PatchCaptureTool::OwnerWindow = nullptr;
    std::copy(std::begin(vornrt::CodeAreaMark), std::end(vornrt::CodeAreaMark), Code.begin());
    Code[vornrt::FramePathOffset] = vornrt::PathAccelerated;
    Code[vornrt::FullScreenPlacementOffset] = vornrt::PathAccelerated;
    Display.GameForm = theForm();
    Display.ZoomIndex = 1;

    vornrt::PlayerInterface& api = Interface;
    api.Size = sizeof(vornrt::PlayerInterface);
    api.Version = vornrt::PlayerInterfaceVersion;
    api.GameDisplay = &Display;
    api.CodeArea = Code.data();
    api.ForegroundFlag = &ForegroundFlag;
    api.FormWindow = [](vornrt::Form Form) { return Form == theForm() ? window() : nullptr; };
    api.SetFullScreen = [](vornrt::Display* Display, uint8_t On) {
        Display->FullScreen = On;
        record("SetFullScreen " + std::to_string(On));
    };
    api.ApplyWindowSize = [](vornrt::Display* Display) {
        record("ApplyWindowSize " + std::to_string(Display->ZoomIndex));
    };
    api.ScreenWidth = [] { return fake().ScreenWidth; };
    api.ScreenHeight = [] { return fake().ScreenHeight; };
    // A variable the test has not set reads as 0, and looking it up adds no entry.
    api.VariableValue = [](int32_t Id) {
        const auto found = fake().Variables.find(Id);
        return found != fake().Variables.end() ? found->second : 0;
    };
    // The destination is taken to be a std::string, so the caller must pass the address of one; a
    // null source empties it.
    api.AssignString = [](vornrt::PlayerString Destination, const char* Source) {
        *reinterpret_cast<std::string*>(Destination) = Source != nullptr ? Source : "";
    };
    api.SetWindowText = [](vornrt::Window, const char* Text) {
        fake().WindowText = Text;
        record(std::string("SetWindowText ") + Text);
    };
    api.ForegroundWindow = [] { return fake().Active ? window() : nullptr; };
    api.SetTopmost = [](vornrt::Window, uint8_t On) {
        fake().Topmost = On;
        record("SetTopmost " + std::to_string(On));
    };
    api.GetWindowRect = [](vornrt::Window, vornrt::Rect* Rect) { *Rect = {100, 100, 740, 580}; };
    api.EnableWindow = [](vornrt::Window, uint8_t On) {
        fake().WindowEnabled = On != 0;
        record("EnableWindow " + std::to_string(On));
    };
    api.InsertSystemMenuItem = [](vornrt::Window, uint32_t Position, uint32_t Command,
                                  const char* Text) {
        // A missing text is recorded as "-", which keeps it apart from an empty one.
        record("InsertSystemMenuItem " + std::to_string(Position) + " " + std::to_string(Command) +
               " " + (Text != nullptr ? Text : "-"));
    };
    api.SetTimer = [](vornrt::Window, uintptr_t Id, uint32_t Milliseconds) {
        record("SetTimer " + std::to_string(Id) + " " + std::to_string(Milliseconds));
    };
    // -32768 sets the top bit of the 16-bit result, as Windows reports a key that is down. A key
    // not in Held counts as up.
    api.AsyncKeyState = [](int32_t Key) -> int16_t { return fake().Held[Key] ? -32768 : 0; };
    api.MessageBox = [](vornrt::Window, const char* Text, const char* Caption, uint32_t) {
        fake().Messages.emplace_back(Caption, Text);
        return vornrt::IdOk;
    };
    api.SetStretchBltMode = [](vornrt::DeviceContext, int32_t Mode) {
        record("SetStretchBltMode " + std::to_string(Mode));
        return vornrt::StretchColorOnColor;
    };
    api.StretchBlt = [](vornrt::DeviceContext, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                        vornrt::DeviceContext, int32_t, int32_t, int32_t, int32_t, uint32_t) {
        record("StretchBlt " + std::to_string(X) + "," + std::to_string(Y) + "," +
               std::to_string(Width) + "x" + std::to_string(Height));
        return 1;
    };
    api.CreateFont = [](const char* Face, int32_t Height, int32_t Weight, uint8_t) {
        record(std::string("CreateFont ") + Face + " " + std::to_string(Height) + " " +
               std::to_string(Weight));
        static int font;
        return reinterpret_cast<vornrt::Font>(&font);
    };
    api.SelectFont = [](vornrt::DeviceContext, vornrt::Font Font) { return Font; };
    api.SetTextColor = [](vornrt::DeviceContext, uint32_t Color) {
        record("SetTextColor " + std::to_string(Color));
        return 0u;
    };
    api.SetBkColor = [](vornrt::DeviceContext, uint32_t Color) {
        record("SetBkColor " + std::to_string(Color));
        return 0u;
    };
    api.SetBkMode = [](vornrt::DeviceContext, int32_t Mode) {
        record("SetBkMode " + std::to_string(Mode));
        return 0;
    };
    api.TextOut = [](vornrt::DeviceContext, int32_t X, int32_t Y, const char* Text, int32_t Count) {
        record("TextOut " + std::to_string(X) + "," + std::to_string(Y) + " " +
               std::string(Text, size_t(Count)));
        return 1;
    };
    api.GetMasterVolume = [] { return fake().VolumeAvailable ? fake().Volume : -1.0f; };
    api.SetMasterVolume = [](float Volume) {
        fake().Volume = Volume;
        // Recorded in whole thousandths, rounded, so that tests need not compare floating-point
        // text: 0.5 becomes 500.
        record("SetMasterVolume " + std::to_string(int(Volume * 1000 + 0.5f)));
        return 1;
    };
    api.InstallFont = [](const uint8_t*, size_t Size) {
        record("InstallFont " + std::to_string(Size > 0));
        return uintptr_t(1);
    };
    api.SetClipboardText = [](const char* Text) {
        fake().Clipboard = Text;
        return 1;
    };
    pavane::State().Player = &Interface;
}

FakePlayer::~FakePlayer() {
    // The state held the address of Interface, a member of this object, so it is replaced before
    // the object goes away.
    pavane::State() = pavane::ModuleState{};
    running = nullptr;
}

FakePlayer* FakePlayer::current() {
    return running;
}

vornrt::Window FakePlayer::window() {
    static int window;
    return reinterpret_cast<vornrt::Window>(&window);
}

bool FakePlayer::called(const std::string& Call) const {
    return std::find(Calls.begin(), Calls.end(), Call) != Calls.end();
}

void whenDialogShows(std::function<void(QWidget*)> Action) {
    dialogActions().push_back(std::move(Action));
    // A watch starts only when the queue was empty; otherwise the running watch starts the next
    // one itself, and a second would take actions too early. A dialog that is already open is
    // passed along so that it is not mistaken for the next.
    if (dialogActions().size() == 1) {
        watchForDialog(QApplication::activeModalWidget());
    }
}

QWidget* dialogControl(QWidget* Dialog, int Id) {
    // Controls carry their decimal id as object name; the answer is null when there is none.
    return Dialog->findChild<QWidget*>(QString::number(Id));
}

void clickControl(QWidget* Dialog, int Id) {
    QWidget* control = dialogControl(Dialog, Id);
    // Clicks near the left edge at half height, where a check box or radio button has its
    // indicator; the middle of a wide control may lie beyond its label and do nothing.
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
}

bool isChecked(QWidget* Dialog, int Id) {
    auto* button = qobject_cast<QAbstractButton*>(dialogControl(Dialog, Id));
    // A missing control or one that is not a button counts as unchecked.
    return button != nullptr && button->isChecked();
}

bool isEnabled(QWidget* Dialog, int Id) {
    return dialogControl(Dialog, Id)->isEnabled();
}

void saveDialogPicture(QWidget* Dialog, const std::string& Name) {
    QDir().mkpath(QStringLiteral(QUESTLOOM_ARTEFACT_DIR));
    Dialog->grab().save(QStringLiteral(QUESTLOOM_ARTEFACT_DIR) + QLatin1Char('/') +
                        QString::fromStdString(Name));
}

} // namespace pavane_testing
