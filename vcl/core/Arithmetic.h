#pragma once

#include "vcl/core/SystemTypes.h"

/** Nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4); EInvalidOp out of range. */
Int64 Round(double X);
/** Integer part, towards zero; EInvalidOp out of range. */
Int64 Trunc(double X);
/**
 * Number * Numerator / Denominator with a 64-bit product, rounded half away from zero,
 * as the system's MulDiv; -1 when Denominator is 0 or the result does not fit.
 */
Integer MulDiv(Integer Number, Integer Numerator, Integer Denominator);
