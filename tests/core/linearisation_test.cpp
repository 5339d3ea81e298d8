#include "calculators/linearisation.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>

#include "tests/core/extended_bits.h"

namespace tunara {
namespace {

TEST(ExtraResistorFactors, HaveTheirBitPatterns) {
    EXPECT_EQ(ExtraResistorMinFactor.SignExponent(), 0x3FFB);
    EXPECT_EQ(ExtraResistorMinFactor.Significand(), 0xF5C28F5C28F5C28Fu);
    EXPECT_EQ(ExtraResistorMaxFactor.SignExponent(), 0x3FFC);
    EXPECT_EQ(ExtraResistorMaxFactor.Significand(), 0x999999999999999Au);
}

TEST(ExtraResistorFactors, AreTheExtendedValuesNearestTheirDecimals) {
    // glibc rounds decimal text correctly, so it names the nearest extended value independently.
    EXPECT_EQ(ExtraResistorMinFactor, FromLongDouble(std::strtold("0.12", nullptr)));
    EXPECT_EQ(ExtraResistorMaxFactor, FromLongDouble(std::strtold("0.15", nullptr)));
    // Not the doubles nearest to them, widened.
    EXPECT_NE(ExtraResistorMinFactor, Extended(0.12));
    EXPECT_NE(ExtraResistorMaxFactor, Extended(0.15));
}

struct RangeCase {
    const char* name;
    double resistance;
    double min;
    double max;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

class ExtraResistorRangeOf : public testing::TestWithParam<RangeCase> {};

TEST_P(ExtraResistorRangeOf, RoundsTheExtendedProductToDouble) {
    const RangeCase& c = GetParam();
    const ExtraResistor range = ExtraResistorRange(c.resistance);
    EXPECT_EQ(range.min, c.min);
    EXPECT_EQ(range.max, c.max);
}

// The expected doubles are the exact products with the extended factors, rounded to 64 bits and
// then to 53. Where a row says so, the double product differs in its last bit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtraResistorRangeOf,
    testing::Values(
        RangeCase{"Round100", 100, 12, 15},
        // 0.12 * 4.7 gives 0x1.20c49ba5e353fp-1 and 0.15 * 4.7 gives 0x1.68f5c28f5c28fp-1.
        RangeCase{"Both4_7", 4.7, 0x1.20c49ba5e3540p-1, 0x1.68f5c28f5c290p-1},
        // 0.12 * 22 gives 0x1.51eb851eb851ep+1.
        RangeCase{"Min22", 22, 0x1.51eb851eb851fp+1, 0x1.a666666666666p+1},
        // 0.15 * 3 gives 0x1.cccccccccccccp-2.
        RangeCase{"Max3", 3, 0x1.70a3d70a3d70ap-2, 0x1.ccccccccccccdp-2},
        RangeCase{"NegativeIsComputedLikeAnyOther", -4.7, -0x1.20c49ba5e3540p-1,
                  -0x1.68f5c28f5c290p-1},
        RangeCase{"LargestDoubleCannotOverflow", DBL_MAX, 0x1.eb851eb851eb7p+1020,
                  0x1.3333333333333p+1021},
        // 0.12 and 0.15 of the smallest subnormal are below half of it.
        RangeCase{"TooSmallBecomesZeroSilently", 0x1p-1074, 0, 0},
        RangeCase{"TooSmallBecomesSubnormalSilently", 0x1p-1070, 0x1p-1073, 0x1p-1073}));

TEST(ExtraResistorRange, DiffersFromDoubleArithmeticInTheLastBit) {
    // Guards the rows above: each one names a product that double factors would get wrong.
    double r = 4.7;
    EXPECT_NE(ExtraResistorRange(r).min, 0.12 * r);
    EXPECT_NE(ExtraResistorRange(r).max, 0.15 * r);
    r = 22;
    EXPECT_NE(ExtraResistorRange(r).min, 0.12 * r);
    r = 3;
    EXPECT_NE(ExtraResistorRange(r).max, 0.15 * r);
}

}  // namespace
}  // namespace tunara
