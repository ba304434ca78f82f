/*
 * Pins down the arithmetic that ported code depends on: how halves are rounded, what out-of-range
 * input does, the exact random sequence and the text of a failed assertion. The expected values
 * are written out as literals, so a change in rounding or in the generator fails here first.
 */
#include "vcl/core/Arithmetic.h"

#include "vcl/core/Assert.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Random.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(Round, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, Int64> cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        {2.4999, 2},
        {2.5001, 3},
        {-2.6, -3},
        {1e15 + 0.5, 1000000000000000},
    };
    for (const auto& [x, expected] : cases) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Round(x), expected);
    }
}

// An error must be raised because no 64-bit integer can hold 1e19 or NaN. Trunc cuts towards zero,
// so -2.9 gives -2, not -3.
TEST(Round, OutOfRangeRaisesInvalidOp) {
    EXPECT_THROW(Round(1e19), EInvalidOp);
    EXPECT_THROW(Trunc(std::nan("")), EInvalidOp);
    EXPECT_EQ(Trunc(-2.9), -2);
    EXPECT_EQ(Trunc(2.9), 2);
}

// Unlike Round, a half moves away from zero whatever the signs are. A zero divisor and a result
// that does not fit both answer -1, which a caller cannot tell from a real -1.
TEST(MulDiv, RoundsHalfAwayFromZeroLikeTheSystem) {
    struct Case {
        Integer a, b, c, expected;
    };
    const Case cases[] = {
        {10, 3, 4, 8},   // 7.5 -> 8
        {-10, 3, 4, -8}, // -7.5 -> -8
        {10, -3, 4, -8},
        {10, 3, -4, -8},
        {-10, -3, -4, -8},
        {7, 1, 2, 4},                         // 3.5 -> 4
        {5, 1, 3, 2},                         // 1.67 -> 2
        {4, 1, 3, 1},                         // 1.33 -> 1
        {1000000, 1000000, 1000, 1000000000}, // 64-bit product
        {1, 1, 0, -1},
        {2147483647, 2, 1, -1},
        {-2147483647, 1, 1, -2147483647},
        {INT32_MIN, 1, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.c);
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected);
    }
}

TEST(Random, SeedsReproduceTheSameSequence) {
    RandSeed = 0;
    // seeds: 1, 0x08088406, ...; Random(100) = high dword of 100 * seed.
    EXPECT_EQ(Random(100), 0);
    EXPECT_EQ(RandSeed, 1);
    EXPECT_EQ(Random(100), 3);
    EXPECT_EQ(RandSeed, 0x08088406);
    RandSeed = 12345;
    const Integer first = Random(1000);
    const double second = Random();
    RandSeed = 12345;
    EXPECT_EQ(Random(1000), first);
    EXPECT_EQ(Random(), second);
    EXPECT_GE(second, 0.0);
    EXPECT_LT(second, 1.0);
    // Each step multiplies by 0x08088405 and adds 1, keeping 32 bits: from -1 that gives 1 -
    // 0x08088405, which is 0xF7F77BFC.
    RandSeed = -1; // the seed wraps as a 32-bit value
    Random(1);
    EXPECT_EQ(static_cast<uint32_t>(RandSeed), 0xF7F77BFCu);
}

TEST(Assert, NamesTheFileAndLine) {
    EXPECT_NO_THROW(Assert(true));
    int line = 0;
    try {
        // The Assert must stay on the very next line, or the expected number no longer fits.
        line = __LINE__ + 1;
        Assert(false, "Map size");
        FAIL();
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Message(), "Map size (ArithmeticTest.cpp, line " + std::to_string(line) + ")");
        EXPECT_STREQ(e.ClassName(), "EAssertionFailed");
    }
    try {
        Assert(false);
        FAIL();
    } catch (const Exception& e) {
        // rfind with position 0 tests only the start of the message, so the line number is left
        // open.
        EXPECT_EQ(e.Message().rfind("Assertion failed (ArithmeticTest.cpp, line ", 0), 0u);
    }
}

TEST(Abort, RaisesTheSilentException) {
    EXPECT_THROW(Abort(), EAbort);
}

} // namespace
