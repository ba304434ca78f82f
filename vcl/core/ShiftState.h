#pragma once

#include "vcl/core/Sets.h"
#include "vcl/core/TypInfo.h"

/** Keys and mouse buttons held down, as events report them. */
enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;

VCL_ENUM_NAMES(TShiftStateFlag, "ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle",
               "ssDouble")
