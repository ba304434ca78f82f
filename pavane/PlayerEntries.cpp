/*
 * Thin adapters between the player and the module's own calculations: they fetch screen size,
 * settings or a variable's value, leave the work to helper functions, and hand the result on.
 */
#include "pavane/PlayerEntries.h"

#include "pavane/BattleHelpers.h"
#include "pavane/ModuleState.h"
#include "pavane/Scaling.h"

#include <string>

namespace pavane {

vornrt::Rect CurrentFullscreenRect() {
    const TVideoSettings& settings = State().VideoSettings;
    return FullscreenRect(Player().ScreenWidth(), Player().ScreenHeight(),
                          settings.UnevenPixels != 0, settings.IgnoreAspect != 0);
}

void AssignReplacedName(int32_t Width, int32_t VariableId, const char* Text,
                        vornrt::PlayerString Destination) {
    // Variable 0 means none, so the player is not asked for it; a null Text counts as an empty
    // one.
    const int32_t value = VariableId != 0 ? Player().VariableValue(VariableId) : 0;
    const std::string name = ReplacedName(Width, VariableId, value, Text != nullptr ? Text : "");
    Player().AssignString(Destination, name.c_str());
}

int32_t PlaceMovie(const vornrt::Rect& Destination, const vornrt::Rect& Movie,
                   vornrt::PositioningFunction Position, void* Object) {
    const MoviePlacement place = MoviePosition(Destination, Movie);
    return Position(Object, place.Left, place.Top, place.Width, place.Height);
}

} // namespace pavane
