/*
 * Shows dialogs from the library's resources and describes the windows that own them. An owner
 * carries its bounds, read once when it is made, and a function that turns the window's input on
 * or off.
 */
#include "pavane/DialogResources.h"

#include "ostrel/common/RawResources.h"
#include "pavane/ModuleState.h"

namespace pavane {

intptr_t ShowDialogResource(int Id, const platform::DialogOwner& Owner,
                            platform::DialogProcedure Procedure, intptr_t Param) {
    const std::string text = ostrel::LoadRawResource(Id);
    if (text.empty()) {
        return -1;
    }
    return platform::showModalDialog(text, DialogCodePage, Owner, Procedure, Param);
}

platform::DialogOwner GameWindowOwner() {
    platform::DialogOwner owner;
    vornrt::PlayerInterface& player = Player();
    const vornrt::Window window = GameWindow();
    if (window == nullptr) {
        // Without a game window the owner keeps its default values.
        return owner;
    }
    vornrt::Rect bounds;
    player.GetWindowRect(window, &bounds);
    owner.Bounds = {bounds.Left, bounds.Top, bounds.Right, bounds.Bottom};
    owner.Enable = [&player, window](bool On) { player.EnableWindow(window, On ? 1 : 0); };
    return owner;
}

platform::DialogOwner DialogAsOwner(platform::DialogWindow Dialog) {
    platform::DialogOwner owner;
    owner.Bounds = platform::windowBounds(Dialog);
    // The handle is captured by value, so the function works after this call returns.
    owner.Enable = [Dialog](bool On) { platform::enableWindow(Dialog, On); };
    return owner;
}

} // namespace pavane
