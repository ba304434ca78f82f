#pragma once

#include "PictureResources_vcl_graphics_test_pictures.h"

/** Registers the tests' compiled pictures (FRAME8, CROSS24) once; call before loading them. */
inline void useTestPictures() {
    static const bool registered = [] {
        registerPictureResources_vcl_graphics_test_pictures();
        return true;
    }();
    (void)registered;
}
