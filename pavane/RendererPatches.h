#pragma once

#include "pavane/PatchList.h"

#include <string>

namespace pavane {

/**
 * The patches of the player's code area that the GDI renderer needs: both selectors of the
 * table (frame output, full-screen placement) on the software path. Written for this build of
 * the player (outside/vorn_rt), whose table lies at 401000.
 */
inline constexpr const char* BuiltInPatchList = "401010,53,401020,53";

/** The renderer patches with what they replaced. */
struct RendererPatchSet {
    bool Applied = false;
    /** The bytes the last application replaced, as a patch list. */
    std::string RevertList;

    /**
     * Applies the built-in patches (On) or reverts them; nothing when they already are in
     * that state. Answers whether something changed (true when nothing had to).
     */
    bool Set(bool On, CodeAreaView Area);
};

} // namespace pavane
