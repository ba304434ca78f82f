// The library's ten exports: thin entries into the units that do the work. Nothing else
// leaves the library (Pavane.map).

#include "RawResources_pavane.h"
#include "pavane/BattleHelpers.h"
#include "pavane/ExtensionFrame.h"
#include "pavane/FrameOutput.h"
#include "pavane/GameWindowProcedure.h"
#include "pavane/PlayerEntries.h"

#define PAVANE_EXPORT extern "C" __attribute__((visibility("default")))

using namespace pavane;

namespace {

// Attaching the library makes its resources known; the settings take their defaults and the
// built-in patch list is ready as the module's state is made.
__attribute__((constructor)) void attachLibrary() {
    registerRawResources_pavane();
}

} // namespace

PAVANE_EXPORT int32_t ATBHandlerMain(int32_t a, int32_t b) {
    return AtbGaugeStep(a, b);
}

PAVANE_EXPORT uint8_t MerelInitialize(int32_t reason) {
    return StartExtension(reason);
}

PAVANE_EXPORT intptr_t CustomGameWndProc(vornrt::WindowProcedure previous, vornrt::Window window,
                                         uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return GameWindowMessage(previous, window, message, wParam, lParam);
}

PAVANE_EXPORT int32_t CustomStretchBlt(vornrt::DeviceContext destination, int32_t x, int32_t y,
                                       int32_t width, int32_t height, vornrt::DeviceContext source,
                                       int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                                       int32_t sourceHeight, uint32_t rop) {
    return StretchFrame(destination, x, y, width, height, source, sourceX, sourceY, sourceWidth,
                        sourceHeight, rop);
}

PAVANE_EXPORT void DataInitialized() {}

PAVANE_EXPORT void F5Handler() {
    RunOptionsCommand();
}

PAVANE_EXPORT void GetFullscreenRect(vornrt::Rect* rect) {
    *rect = CurrentFullscreenRect();
}

PAVANE_EXPORT void HandleNameRepl(int32_t width, int32_t variableId, const char* text,
                                  vornrt::PlayerString destination) {
    AssignReplacedName(width, variableId, text, destination);
}

PAVANE_EXPORT int32_t SetMoviePosition(const vornrt::Rect* destination, const vornrt::Rect* movie,
                                       vornrt::PositioningFunction position, void* object) {
    return PlaceMovie(*destination, *movie, position, object);
}

PAVANE_EXPORT void StartupFullscreenDecision(const char* mode) {
    DecideStartupDisplay(mode);
}
