/*
 * Holds the single ModuleState and finds the player interface through which the other units reach
 * the game. The state is built on the first call of State().
 */
#include "pavane/ModuleState.h"

#include <cstring>
#include <dlfcn.h>

namespace pavane {

ModuleState& State() {
    static ModuleState state;
    return state;
}

vornrt::Window GameWindow() {
    vornrt::PlayerInterface& player = Player();
    return player.FormWindow(player.GameDisplay->GameForm);
}

CodeAreaView PlayerCodeArea() {
    return CodeAreaView(Player().CodeArea, vornrt::CodeAreaAddress, vornrt::CodeAreaSize);
}

bool FitsThisLibrary(const vornrt::PlayerInterface* Interface) {
    // The order matters: the version is compared before later fields are read, and the null check
    // on CodeArea guards the memcmp.
    return Interface != nullptr && Interface->Version == vornrt::PlayerInterfaceVersion &&
           Interface->Size >= sizeof(vornrt::PlayerInterface) &&
           Interface->GameDisplay != nullptr && Interface->CodeArea != nullptr &&
           std::memcmp(Interface->CodeArea, vornrt::CodeAreaMark, sizeof vornrt::CodeAreaMark) == 0;
}

vornrt::PlayerInterface* FindPlayerInterface() {
    auto* found =
        static_cast<vornrt::PlayerInterface*>(dlsym(RTLD_DEFAULT, vornrt::PlayerInterfaceSymbol));
    return FitsThisLibrary(found) ? found : nullptr;
}

} // namespace pavane
