/*
 * Rounds, truncates and scales numbers into integers with range checks: Round and Trunc throw
 * through checkedInt64, while MulDiv signals failure by returning -1.
 */
#include "vcl/core/Arithmetic.h"

#include "vcl/core/Exceptions.h"
#include "vcl/core/RtlConsts.h"

#include <cfenv>
#include <cmath>

namespace {

// NaN fails both comparisons, so the negated test rejects it too.
Int64 checkedInt64(double value) {
    // 2^63 itself does not fit; every double below it does.
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0)) {
        throw EInvalidOp(SInvalidOp);
    }
    return static_cast<Int64>(value);
}

} // namespace

Int64 Round(double X) {
    const double whole = std::nearbyint(X); // the default rounding mode: halves to even
    return checkedInt64(whole);
}

Int64 Trunc(double X) {
    return checkedInt64(std::trunc(X));
}

Integer MulDiv(Integer Number, Integer Numerator, Integer Denominator) {
    if (Denominator == 0) {
        return -1;
    }
    Int64 a = Number;
    Int64 d = Denominator;
    if (d < 0) {
        a = -a;
        d = -d;
    }
    const Int64 product = a * Numerator;
    // Half the divisor is added away from zero before the truncating division: 5 * 1 / 2 gives (5
    // + 1) / 2 = 3, and -5 gives -3.
    const Int64 result = product >= 0 ? (product + d / 2) / d : (product - d / 2) / d;
    if (result > 2147483647 || result < -2147483647) {
        return -1;
    }
    return static_cast<Integer>(result);
}
