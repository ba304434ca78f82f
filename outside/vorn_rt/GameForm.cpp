/*
 * Connects the game window to the player: activation, keys, painting and timer ticks go on to
 * Game, and are dropped while it is null. With the extension loaded, window messages below WmUser
 * go to it first, and it can call back into the form's normal handling through ownProcedure. Menu
 * clicks and message timers are therefore sent as window messages rather than handled directly, so
 * that the extension sees them too.
 */
#include "outside/vorn_rt/GameForm.h"

#include "outside/vorn_rt/Player.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/VirtualKeys.h"

#include <algorithm>

VCL_PUBLISH(TFormGame, "GameForm") {
    VCL_FIELD(FrameTimer);
    VCL_FIELD(SystemMenu);
    VCL_FIELD(MenuClose);
    VCL_METHOD(FormActivate);
    VCL_METHOD(FormClose);
    VCL_METHOD(FormDeactivate);
    VCL_METHOD(FormKeyDown);
    VCL_METHOD(FormKeyUp);
    VCL_METHOD(FormPaint);
    VCL_METHOD(FrameTimerTimer);
    VCL_METHOD(MenuCloseClick);
    VCL_MESSAGE(WM_SYSCOMMAND, WMSysCommand);
}

namespace {

constexpr WPARAM closeCommand = 0xF060;

} // namespace

TFormGame* TFormGame::of(vornrt::Window Window) {
    // The cast gives null when the control found is not a game form, so callers have to test the
    // result.
    return dynamic_cast<TFormGame*>(FindControl(reinterpret_cast<HWND>(Window)));
}

void TFormGame::FormActivate(TObject* /*Sender*/) {
    if (Game != nullptr) {
        Game->activated(true);
    }
}

void TFormGame::FormDeactivate(TObject* /*Sender*/) {
    if (Game != nullptr) {
        Game->activated(false);
    }
}

void TFormGame::FormClose(TObject* /*Sender*/, TCloseAction& Action) {
    // The game ends with its window; the player frees the window itself.
    Action = caHide;
    Application->Terminate();
}

void TFormGame::FormKeyDown(TObject* /*Sender*/, Word& Key, TShiftState Shift) {
    if (Key == VK_SPACE && Shift.Contains(ssAlt)) {
        SystemMenu->Popup(Left() + 8, Top() + 8);
        // Clearing the key marks it as handled; the game is not told of this press.
        Key = 0;
        return;
    }
    if (Game != nullptr) {
        Game->keyDown(Key);
    }
}

void TFormGame::FormKeyUp(TObject* /*Sender*/, Word& Key, TShiftState /*Shift*/) {
    if (Game != nullptr) {
        Game->keyUp(Key);
    }
}

void TFormGame::FormPaint(TObject* /*Sender*/) {
    if (Game != nullptr) {
        Game->paint(Canvas()->Handle(), ClientWidth(), ClientHeight());
    }
}

void TFormGame::FrameTimerTimer(TObject* /*Sender*/) {
    if (Game != nullptr) {
        Game->tick();
    }
}

void TFormGame::MenuCloseClick(TObject* /*Sender*/) {
    // Sent as a message instead of calling Close, so a loaded extension gets the command before
    // WMSysCommand does.
    Perform(WM_SYSCOMMAND, closeCommand, 0);
}

void TFormGame::WMSysCommand(TMessage& Message) {
    // The system uses the low four bits of a system command itself, so they are masked off before
    // comparing: $F063 still counts as $F060.
    if ((Message.WParam & 0xFFF0) == closeCommand) {
        Close();
    }
}

void TFormGame::insertSystemMenuItem(uint32_t Position, uint32_t Command, const char* Text) {
    TMenuItem* item = TMenuItem::Create(SystemMenu);
    // A caption of "-" makes the item a separator line, which is what a null Text stands for.
    item->SetCaption(Text != nullptr ? ansiFromUtf8(Text) : String("-"));
    item->SetTag(static_cast<NativeInt>(Command));
    item->OnClick = MethodOf<&TFormGame::systemMenuItemClick>(this);
    TMenuItem* items = SystemMenu->Items();
    // A position past the end is cut to the item count: position 9 in a menu of 3 items appends
    // the new one as the fourth.
    items->Insert(std::min<int>(static_cast<int>(Position), items->Count()), item);
}

void TFormGame::systemMenuItemClick(TObject* Sender) {
    auto* item = static_cast<TMenuItem*>(Sender);
    Perform(WM_SYSCOMMAND, static_cast<WPARAM>(item->Tag()), 0);
}

// An Id that is already known gets its timer changed rather than a second one. Zero milliseconds
// stops the timer but keeps its entry, so a later call with the same Id starts it again.
void TFormGame::setMessageTimer(uintptr_t Id, uint32_t Milliseconds) {
    for (auto& [timer, id] : timerIds_) {
        if (id == Id) {
            static_cast<TTimer*>(timer)->SetInterval(Milliseconds);
            static_cast<TTimer*>(timer)->SetEnabled(Milliseconds != 0);
            return;
        }
    }
    TTimer* timer = TTimer::Create(this);
    timer->SetInterval(Milliseconds);
    timer->OnTimer = MethodOf<&TFormGame::messageTimerTimer>(this);
    timer->SetEnabled(Milliseconds != 0);
    timerIds_[timer] = Id;
}

void TFormGame::messageTimerTimer(TObject* Sender) {
    const auto found = timerIds_.find(Sender);
    if (found != timerIds_.end()) {
        Perform(WM_TIMER, found->second, 0);
    }
}

intptr_t TFormGame::ownProcedure(vornrt::Window Window, uint32_t Message, uintptr_t WParam,
                                 intptr_t LParam) {
    TFormGame* form = of(Window);
    if (form == nullptr) {
        return 0;
    }
    TMessage message;
    message.Msg = Message;
    message.WParam = WParam;
    message.LParam = LParam;
    // The qualified call skips this class's WndProc; going through the override would hand the
    // message back to the extension without end.
    form->TForm::WndProc(message);
    return message.Result;
}

void TFormGame::WndProc(TMessage& Message) {
    // Until the window handle exists, and for messages from WmUser up, the class library handles
    // the message directly.
    if (Game != nullptr && Game->extension().loaded() && Message.Msg < vornrt::WmUser &&
        HandleAllocated()) {
        Message.Result = Game->extension().gameWndProc(&ownProcedure, window(), Message.Msg,
                                                       Message.WParam, Message.LParam);
        return;
    }
    inherited::WndProc(Message);
}

void TFormGame::widgetGeometryChanged() {
    inherited::widgetGeometryChanged();
    if (HandleAllocated()) {
        // Tells the extension of a move or resize by way of WndProc. LParam is 0, so the message
        // carries no position data.
        Perform(WM_WINDOWPOSCHANGED, 0, 0);
    }
}
