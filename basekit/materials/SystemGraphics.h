#pragma once

#include "basekit/art/IndexedImage.h"
#include "basekit/art/Palette.h"

namespace basekit {

/** The colours of a window skin. */
struct WindowStyle {
    Ramp background;
    Ramp frame;
    Ramp cursor;
};

/**
 * A system graphic, 160 x 80: the window background (0, 0, 32 x 32), the window frame
 * (32, 0, 32 x 32: 8 x 8 corners and edge pieces, with the "more" arrows in its middle, up at
 * (40, 8) and down at (40, 16)), two frames of the selection cursor (64, 0 and 96, 0, each
 * 32 x 32), the text shadow colour (128, 0, 16 x 16), left and right page arrows (144, 0 and
 * 144, 8, 16 x 8), the timer digits 0..9 and a colon (0, 32, 8 x 16 each) and twenty text
 * colours (0, 48, 16 x 16 each, ten a row).
 */
IndexedImage paintSystemGraphic(const WindowStyle& style);

/**
 * The battle system graphic, 80 x 96: two frames of the target cursor (0, 0 and 16, 0,
 * 16 x 16), the gauge frame (0, 16, 48 x 16) and its fills (48, 16: HP, MP and time, 8 x 16
 * each), the damage digits 0..9 (0, 32 and 0, 48, 16 x 16 each, five a row) and the
 * command window ornaments (0, 64, 80 x 32).
 */
IndexedImage paintBattleSystemGraphic();

} // namespace basekit
