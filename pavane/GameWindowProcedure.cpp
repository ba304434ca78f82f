/*
 * Acts on some of the game window's messages before handing each one to the previous procedure.
 * The first message also sets up the menu item and timer, and later WmTimer messages refresh the
 * foreground flag that the patch-capture thread polls. Player() is dereferenced at once, so
 * StartExtension must have succeeded before a message arrives.
 */
#include "pavane/GameWindowProcedure.h"

#include "pavane/ExtensionFrame.h"
#include "pavane/ModuleState.h"
#include "pavane/PatchCapture.h"

#include <atomic>

namespace pavane {
namespace {

void prepareWindow(vornrt::Window Window) {
    vornrt::PlayerInterface& player = Player();
    player.InsertSystemMenuItem(Window, 0, OptionsCommand, "遊戲選項設定... \tF5");
    player.InsertSystemMenuItem(Window, 1, 0, nullptr);
    player.SetTimer(Window, ForegroundTimer, 100);
    PatchCaptureTool::OwnerWindow = Window;
}

} // namespace

intptr_t GameWindowMessage(vornrt::WindowProcedure Previous, vornrt::Window Window,
                           uint32_t Message, uintptr_t WParam, intptr_t LParam) {
    ModuleState& state = State();
    vornrt::PlayerInterface& player = Player();
    if (!state.WindowPrepared) {
        // Set before the call, so messages that arrive during preparation do not prepare the
        // window again.
        state.WindowPrepared = true;
        prepareWindow(Window);
    }
    const bool fullScreen = GameDisplay().FullScreen != 0;
    switch (Message) {
    case vornrt::WmWindowPosChanged:
        if (!fullScreen) {
            player.SetTopmost(Window, 0);
        }
        break;
    case vornrt::WmActivate:
        if (fullScreen) {
            // The low word is the activation state: 0 means the window is losing activation.
            player.SetTopmost(Window, (WParam & 0xFFFF) != 0 ? 1 : 0);
        }
        break;
    case vornrt::WmTimer:
        std::atomic_ref<uint8_t>(*player.ForegroundFlag)
            .store(player.ForegroundWindow() == Window ? 1 : 0);
        break;
    case vornrt::WmSysCommand:
        if (WParam == OptionsCommand) {
            RunOptionsCommand();
        }
        break;
    default:
        break;
    }
    return Previous(Window, Message, WParam, LParam);
}

} // namespace pavane
