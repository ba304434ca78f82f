#pragma once

#include "vcl/core/SystemTypes.h"

/**
 * Raises EAssertionFailed "<Message> (<source file>, line <n>)" when Condition is false;
 * an empty Message reads "Assertion failed". File and Line default to the caller's place
 * (through the builtins, as std::source_location needs a newer clang than the fuzz builds use).
 */
void Assert(bool Condition, const String& Message = String(), const char* File = __builtin_FILE(),
            int Line = __builtin_LINE());
