/*
 * Keeps the one ModuleState, constructed on the first State() call.
 */
#include "ostrel/ModuleState.h"

namespace ostrel {

ModuleState& State() {
    static ModuleState state;
    return state;
}

} // namespace ostrel
