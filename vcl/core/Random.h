#pragma once

#include "vcl/core/SystemTypes.h"

/**
 * The seed of the class library's generator (RandSeed := RandSeed * $08088405 + 1); a
 * program that sets it gets the same numbers from the same seed on every run.
 */
extern Integer RandSeed;

/** 0 <= result < Range: the high 32 bits of Range (unsigned) times the next seed. */
Integer Random(Integer Range);
/** 0 <= result < 1: the next seed (unsigned) / 2^32. */
double Random();
/** Seeds the generator from the clock. */
void Randomize();
