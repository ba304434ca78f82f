/*
 * Computes a gauge step and builds a picture name, both from their arguments alone.
 */
#include "pavane/BattleHelpers.h"

#include "pavane/Scaling.h"

#include <algorithm>
#include <cstdlib>

namespace pavane {

int32_t AtbGaugeStep(int32_t A, int32_t B) {
    // The factor falls from 5 at A = 0 to 1 at A = 220000 and stays there.
    const double factor = std::max(1.0, (275000.0 - double(A)) / 55000.0);
    return RoundHalfEven(factor * double(B));
}

// Width 4, Value -7 and "Face0001" give "Face-007"; digits beyond Width are kept, not cut.
std::string ReplacedName(int32_t Width, int32_t VariableId, int32_t Value, std::string_view Text) {
    if (VariableId == 0) {
        return std::string(Text);
    }
    const size_t cut = Width > 0 ? std::min<size_t>(size_t(Width), Text.size()) : 0;
    std::string name(Text.substr(0, Text.size() - cut));
    const bool negative = Value < 0;
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(Value)));
    const int zeros = std::max(Width - (negative ? 1 : 0), 0);
    if (negative) {
        name += '-';
    }
    if (int(digits.size()) < zeros) {
        name.append(size_t(zeros) - digits.size(), '0');
    }
    return name + digits;
}

} // namespace pavane
