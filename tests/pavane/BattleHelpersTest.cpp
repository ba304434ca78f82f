/*
 * Checks two battle helpers against tables of worked cases: the step of a gauge from two integers,
 * and a picture name whose ending is replaced by a variable's value.
 */
#include "pavane/BattleHelpers.h"

#include <gtest/gtest.h>

namespace pavane {
namespace {

TEST(BattleHelpersTest, TheGaugeStepGrowsWithTheBattleSpeedButNeverFallsBelowItsBase) {
    // The rows fit b times (275000 - a) / 55000, with that factor held at 1 or more: 165000 gives
    // 2, so 10 becomes 20; 300000 gives less than 1, so 7 stays 7.
    const struct {
        int32_t a;
        int32_t b;
        int32_t step;
    } cases[] = {
        {275000, 100, 100}, {0, 100, 500},    {220000, 3, 3}, {300000, 7, 7},
        {165000, 10, 20},   {0, 0, 0},        {137500, 3, 8}, // 7.5 rounds to the even 8
        {192500, 5, 8},                                       // 1.5 x 5 = 7.5 -> 8
        {220000, 250, 250}, {-55000, 10, 60},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AtbGaugeStep(c.a, c.b), c.step) << c.a << ", " << c.b;
    }
}

TEST(BattleHelpersTest, ThePictureNameEndsInTheVariablesValue) {
    // As many characters as the width are cut from the end, and the value is zero-padded to that
    // width, sign included: -5 in width 4 is "-005". A longer value is kept whole.
    const struct {
        int32_t width;
        int32_t variable;
        int32_t value;
        const char* text;
        const char* name;
    } cases[] = {
        {4, 7, 12, "Hero0000", "Hero0012"},
        {4, 7, -5, "Hero0000", "Hero-005"},
        {4, 7, 123456, "Hero0000", "Hero123456"},
        {4, 7, 0, "Hero0000", "Hero0000"},
        {2, 7, 3, "Face10", "Face03"},
        // Variable 0: the text as it is.
        {4, 0, 99, "Hero0000", "Hero0000"},
        // A width beyond the text leaves nothing of it.
        {6, 7, 42, "Ab", "000042"},
        {1, 7, -5, "X0", "X-5"},
        {0, 7, 5, "Sign", "Sign5"},
        {3, 7, INT32_MIN, "N000", "N-2147483648"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplacedName(c.width, c.variable, c.value, c.text), c.name)
            << c.text << " " << c.value;
    }
}

} // namespace
} // namespace pavane
