#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pavane {

/** The active-time-battle gauge step: B times (275000 - A) / 55000, never less than B. */
int32_t AtbGaugeStep(int32_t A, int32_t B);

/**
 * A picture name that ends in a variable's value: Text without its last Width bytes, then
 * Value with at least Width characters, zeros in front (the minus sign of a negative value
 * takes the place of one). Variable 0 keeps Text as it is.
 */
std::string ReplacedName(int32_t Width, int32_t VariableId, int32_t Value, std::string_view Text);

} // namespace pavane
