#include "calculators/tunable_circuit.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/core/extended_bits.h"

namespace tunara::tunable_circuit {
namespace {

// The extended value glibc reads for a decimal text: glibc rounds correctly, so it names the
// extended value nearest to the number independently of the constants' bit patterns.
Extended NearestExtended(const char* text) {
    return FromLongDouble(std::strtold(text, nullptr));
}

struct ConstantCase {
    const char* name;
    Extended constant;
    const char* decimal;  // enough digits to pin the nearest extended value
};

void PrintTo(const ConstantCase& c, std::ostream* os) {
    *os << c.name;
}

class NearestConstants : public testing::TestWithParam<ConstantCase> {};

TEST_P(NearestConstants, AreTheExtendedValuesNearestToTheirNumbers) {
    const ConstantCase& c = GetParam();
    const Extended nearest = NearestExtended(c.decimal);
    EXPECT_EQ(c.constant.SignExponent(), nearest.SignExponent());
    EXPECT_EQ(c.constant.Significand(), nearest.Significand())
        << std::hex << c.constant.Significand() << " vs " << nearest.Significand();
}

INSTANTIATE_TEST_SUITE_P(
    Constants, NearestConstants,
    testing::Values(ConstantCase{"Pi", Pi, "3.14159265358979323846264338327950288"},
                    ConstantCase{"TwoPi", TwoPi, "6.28318530717958647692528676655900577"},
                    ConstantCase{"TenPowMinus6", TenPowMinus6, "1e-6"},
                    ConstantCase{"TenPowMinus12", TenPowMinus12, "1e-12"}),
    [](const testing::TestParamInfo<ConstantCase>& info) { return info.param.name; });

TEST(FourPiSquared, IsFourTimesPiTimesPiOneUnitAboveTheNearest) {
    // Formed at run time, in the order 4 × π, then × π, each product rounded to extended.
    const Extended product = (Extended(4.0) * Pi) * Pi;
    EXPECT_EQ(FourPiSquared.SignExponent(), product.SignExponent());
    EXPECT_EQ(FourPiSquared.Significand(), product.Significand())
        << std::hex << FourPiSquared.Significand() << " vs " << product.Significand();

    const Extended nearest = NearestExtended("39.47841760435743447533796399950460454125");
    EXPECT_EQ(nearest.Significand(), 0x9DE9E64DF22EF2D2u);
    EXPECT_EQ(FourPiSquared.SignExponent(), nearest.SignExponent());
    EXPECT_EQ(FourPiSquared.Significand(), nearest.Significand() + 1);
}

// The steps on the inputs 1 MHz, 2 MHz, R = 1000 Ω, r = 10 Ω, L = 10 µH, 10 pF, each step fed
// the doubles the steps before it returned, as the window stores them. Here К'в = 3 + √5; the
// expected values are the exact results, so each function's units (Hz, H, F, pF) are checked
// to the last few bits.
TEST(Steps, FirstExampleInStoredUnits) {
    const double freqLowHz = FrequencyInHz(1);
    const double freqHighHz = FrequencyInHz(2);
    EXPECT_EQ(freqLowHz, 1e6);
    EXPECT_EQ(freqHighHz, 2e6);

    const double freqOverlap = FreqOverlap(freqHighHz, freqLowHz);
    EXPECT_EQ(freqOverlap, 2.0);
    const double capOverlap = CapOverlap(freqOverlap);
    EXPECT_DOUBLE_EQ(capOverlap, 5.2360679774997896964);

    EXPECT_DOUBLE_EQ(CoilMinInductance(capOverlap, freqHighHz, 10, 1000), 4.1667305049213726827e-5);

    const double circuitCap = CircuitCapAtFreqHigh(10, freqHighHz);
    EXPECT_DOUBLE_EQ(circuitCap, 6.3325739776461107152e-10);
    const double tunableCap = TunableCapMin(capOverlap, circuitCap);
    EXPECT_DOUBLE_EQ(tunableCap, 7.8274919089168265195e-10);

    const double c3 = CapC3PF(tunableCap, 10);
    EXPECT_DOUBLE_EQ(c3, 772.74919089168265195);
    EXPECT_DOUBLE_EQ(CapC4(capOverlap, tunableCap, c3), 3.3057787819501269380e-9);
    EXPECT_DOUBLE_EQ(VaractorCapMaxPF(tunableCap, 10, capOverlap), 4108.5279728418095900);
}

}  // namespace
}  // namespace tunara::tunable_circuit
