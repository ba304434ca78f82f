#pragma once

#include "vcl/core/SystemTypes.h"

#include <source_location>

/**
 * Raises EAssertionFailed "<Message> (<source file>, line <n>)" when Condition is false;
 * an empty Message reads "Assertion failed".
 */
void Assert(bool Condition, const String& Message = String(),
            std::source_location where = std::source_location::current());
