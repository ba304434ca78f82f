#pragma once

#include "basekit/art/IndexedImage.h"

namespace basekit {

/** The large pictures of the Basekit. All 320 x 240 unless said otherwise. */
IndexedImage paintTitle();
IndexedImage paintGameOver();

/** Battle backgrounds. */
IndexedImage paintGrasslandBackdrop();
IndexedImage paintForestBackdrop();
IndexedImage paintCaveBackdrop();
IndexedImage paintCastleBackdrop();

/** Panoramas, seamless left to right so that they can scroll in a loop. */
IndexedImage paintSkyPanorama();
IndexedImage paintSunsetPanorama();
IndexedImage paintNightPanorama();

/** Screen frames: transparent (index 0) inside. */
IndexedImage paintWoodFrame();
IndexedImage paintVignetteFrame();

/** Pictures for the picture commands: a sun (64 x 64), a cloud (96 x 48), a letter
 *  (160 x 120), each on a transparent background. */
IndexedImage paintSunPicture();
IndexedImage paintCloudPicture();
IndexedImage paintLetterPicture();

} // namespace basekit
