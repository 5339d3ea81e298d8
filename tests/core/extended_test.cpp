/*
 * Tests the Extended 80-bit float type. It covers the bit layout and widening from double, round
 * to nearest with ties to even, comparison by value, and which fault each operation raises and
 * with which message. It also checks the exception class tree, the scoped conversion mode that
 * lets faults pass, the power-of-ten tables against glibc's strtold, and the order in which
 * ScaleByPow10 divides. The fault cases form one parameterised suite: each case pairs a lambda,
 * run inside the test so its exception is caught there, with an expected message, or with nullptr
 * when nothing may be raised.
 */
#include "numbers/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "numbers/arithmetic_mode.h"
#include "numbers/failures.h"
#include "numbers/number_text.h"
#include "numbers/powers_of_ten.h"
#include "tests/core/extended_bits.h"

namespace tunara {
namespace {

// Exponent field 0x7FFE is the highest finite one, and all 64 significand bits are set, so this is
// the largest finite value.
constexpr Extended kLargest = Extended::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
// Exponent field 0 with only the lowest significand bit set: the smallest positive subnormal.
constexpr Extended kSmallestSubnormal = Extended::FromBits(0x0000, 0x0000000000000001);

// The extended value glibc reads for a decimal text: glibc rounds correctly, so it names the
// extended value nearest to a power of ten independently of our tables.
Extended NearestExtended(const char* text) {
    // The end pointer is not needed because each text given here is a complete number.
    return FromLongDouble(std::strtold(text, nullptr));
}

TEST(Extended, BitsRoundTripAndDefaultIsPositiveZero) {
    // Bias 0x3FFF, so field 0x4000 means 2^1 with the sign bit set, and significand 0xC000… is 1.5
    // with its explicit integer bit: −1.5 × 2 = −3.
    const Extended x = Extended::FromBits(0xC000, 0xC000000000000000);  // -3
    EXPECT_EQ(x.SignExponent(), 0xC000);
    EXPECT_EQ(x.Significand(), 0xC000000000000000u);
    EXPECT_EQ(x, Extended(-3.0));
    // A default-constructed value has all bits zero, which is +0.
    EXPECT_EQ(Extended().SignExponent(), 0x0000);
    EXPECT_EQ(Extended().Significand(), 0u);
    // A double widens exactly: 0.1 keeps its 53 bits, padded with zeros.
    EXPECT_EQ(Extended(0.1).SignExponent(), 0x3FFB);
    // 0.1 = 1.6 × 2^-4 gives field 0x3FFF − 4 = 0x3FFB, and the 11 bits below the double's 53 are
    // zero fill.
    EXPECT_EQ(Extended(0.1).Significand(), 0xCCCCCCCCCCCCD000u);
}

TEST(Extended, RoundsToNearestWithTiesToEven) {
    const Extended one(1.0);
    // Only the integer bit is set at 64 below the bias, which is exactly half the 2^-63 spacing of
    // significands just above 1.
    const Extended halfUlp = Extended::FromBits(0x3FFF - 64, 0x8000000000000000);  // 2^-64
    // 1 + 2^-64 lies halfway between 1 and 1 + 2^-63: the even neighbour, 1, wins.
    EXPECT_EQ((one + halfUlp).Significand(), 0x8000000000000000u);
    // (1 + 2^-63) + 2^-64 is a tie whose even neighbour lies above.
    const Extended oneUp = Extended::FromBits(0x3FFF, 0x8000000000000001);
    EXPECT_EQ((oneUp + halfUlp).Significand(), 0x8000000000000002u);
    // One third is rounded to a 64-bit significand, not to 53 bits.
    EXPECT_EQ((one / Extended(3.0)).Significand(), 0xAAAAAAAAAAAAAAABu);
    // The square root of 2 rounded to 64 bits is compared bit for bit, so an error in the last bit
    // fails.
    EXPECT_EQ(Sqrt(Extended(2.0)).Significand(), 0xB504F333F9DE6484u);
}

TEST(Extended, SquareRootOfNegativeZeroIsNegativeZero) {
    // Negating +0 sets only the sign bit. The square root must keep that sign and, as the fault
    // case below checks, raise nothing.
    const Extended root = Sqrt(-Extended());
    EXPECT_EQ(root.SignExponent(), 0x8000);
    EXPECT_EQ(root.Significand(), 0u);
}

TEST(Extended, ComparesByValue) {
    EXPECT_LT(Extended(1.0), Extended(2.0));
    EXPECT_GT(Extended(-1.0), Extended(-2.0));
    EXPECT_EQ(Extended(), -Extended());  // +0 and -0 compare equal
    // Compares across the lowest and highest finite exponent fields.
    EXPECT_LE(kSmallestSubnormal, kLargest);
}

// The name is printed through PrintTo. The operation is deferred so that the test body can catch
// what it throws.
struct FaultCase {
    const char* name;
    std::function<Extended()> operation;
    const char* expectedMessage;  // nullptr: no fault
};

// Found by argument-dependent lookup, so gtest prints the case name instead of the struct's raw
// bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class ExtendedFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(ExtendedFaults, RaisesAtTheOperationOrPassesSilently) {
    const FaultCase& c = GetParam();
    if (c.expectedMessage == nullptr) {
        EXPECT_NO_THROW(c.operation());
        return;
    }
    try {
        c.operation();
        // This is reached only when the operation returned normally. An exception that is not an
        // EMathError escapes and gtest reports it as unexpected.
        FAIL() << "no fault raised";
    } catch (const EMathError& e) {
        EXPECT_STREQ(e.what(), c.expectedMessage);
    }
}

const Extended kOne(1.0);
const Extended kZero;
// The largest exponent field with only the integer bit set is infinity.
constexpr Extended kInfinity = Extended::FromBits(0x7FFF, 0x8000000000000000);
// The fraction's top bit (bit 62) marks a quiet NaN. The signalling one below has that bit clear
// but a nonzero fraction, so it is not infinity.
constexpr Extended kQuietNaN = Extended::FromBits(0x7FFF, 0xC000000000000001);
constexpr Extended kSignallingNaN = Extended::FromBits(0x7FFF, 0x8000000000000001);
// Overflow faults on a result past kLargest, while kLargest × 1 stays exact. Infinity with a
// finite operand or zero divisor is exact, so it raises nothing. Results below the normal range
// never raise.
INSTANTIATE_TEST_SUITE_P(
    EveryOperation, ExtendedFaults,
    testing::Values(
        FaultCase{"OneDividedByZero", [] { return kOne / kZero; },
                  "Floating point division by zero"},
        FaultCase{"OneDividedByNegativeZero", [] { return kOne / -kZero; },
                  "Floating point division by zero"},
        FaultCase{"ZeroDividedByZero", [] { return kZero / kZero; },
                  "Invalid floating point operation"},
        FaultCase{"SqrtOfNegative", [] { return Sqrt(-kSmallestSubnormal); },
                  "Invalid floating point operation"},
        FaultCase{"SqrtOfNegativeZero", [] { return Sqrt(-kZero); }, nullptr},
        FaultCase{"SumBeyondRange", [] { return kLargest + kLargest; }, "Floating point overflow"},
        FaultCase{"DifferenceBeyondRange", [] { return -kLargest - kLargest; },
                  "Floating point overflow"},
        FaultCase{"ProductBeyondRange", [] { return kLargest * Extended(1.5); },
                  "Floating point overflow"},
        FaultCase{"QuotientBeyondRange", [] { return kLargest / Extended(0.5); },
                  "Floating point overflow"},
        FaultCase{"LargestTimesOneIsNoOverflow", [] { return kLargest * kOne; }, nullptr},
        FaultCase{"InfinityMinusInfinity", [] { return kInfinity - kInfinity; },
                  "Invalid floating point operation"},
        FaultCase{"ZeroTimesInfinity", [] { return kZero * kInfinity; },
                  "Invalid floating point operation"},
        FaultCase{"InfinityDividedByZeroIsExact", [] { return kInfinity / kZero; }, nullptr},
        FaultCase{"InfinityPlusOneIsExact", [] { return kInfinity + kOne; }, nullptr},
        // A NaN operand passes on silently, a signalling one too (the x87 flags it, we do not).
        FaultCase{"QuietNaNPassesSilently", [] { return kQuietNaN / kZero; }, nullptr},
        FaultCase{"SignallingNaNPassesSilently", [] { return kSignallingNaN * kOne; }, nullptr},
        FaultCase{"SqrtOfSignallingNaNPassesSilently", [] { return Sqrt(kSignallingNaN); },
                  nullptr},
        FaultCase{"UnderflowToSubnormalIsSilent", [] { return kSmallestSubnormal * Extended(0.5); },
                  nullptr},
        FaultCase{"UnderflowToZeroIsSilent", [] { return kSmallestSubnormal / Extended(1e300); },
                  nullptr}));

TEST(Extended, FaultsAreOfTheirOwnClassInTheFailureTree) {
    EXPECT_THROW(kOne / kZero, EZeroDivide);
    EXPECT_THROW(kZero / kZero, EInvalidOp);
    EXPECT_THROW(kLargest * kLargest, EOverflow);
    // Caught through the base Exception class, so that the cast can show that the division fault
    // derives from EExternal.
    try {
        kOne / kZero;
    } catch (const Exception& e) {
        EXPECT_NE(dynamic_cast<const EExternal*>(&e), nullptr);
    }
    // No operation in the cases above raises an underflow, so its message is checked on an object
    // constructed directly.
    EXPECT_STREQ(EUnderflow().what(), "Floating point underflow");
}

TEST(Extended, ConversionModeLetsFaultsPassAndEndsWithItsScope) {
    {
        // The scope's destructor ends the mode, and the check after the block depends on that.
        ConversionModeScope conversion;
        const Extended infinity = kLargest * kLargest;
        EXPECT_EQ(infinity.SignExponent(), 0x7FFF);
        EXPECT_NO_THROW(kOne / kZero);
        // Invalid gives the x87 default NaN, a tiny result the rounded subnormal.
        const Extended invalid = kZero / kZero;
        // The sign bit is set in 0xFFFF, and the significand holds the integer bit plus the quiet
        // bit.
        EXPECT_EQ(invalid.SignExponent(), 0xFFFF);
        EXPECT_EQ(invalid.Significand(), 0xC000000000000000u);
        const Extended tiny = kSmallestSubnormal * Extended(1.5);
        EXPECT_EQ(tiny.SignExponent(), 0x0000);
        EXPECT_EQ(tiny.Significand(), 2u);  // 1.5 units, a tie: the even neighbour
    }
    // Once the scope has closed, the same division faults again.
    EXPECT_EQ(CurrentArithmeticMode(), ArithmeticMode::Normal);
    EXPECT_THROW(kOne / kZero, EZeroDivide);
}

TEST(PowerTables, EntriesAreTheNearestExtendedValues) {
    using namespace powers_of_ten;
    // The loops show the split: P0 holds 10^0…10^31, P1[b] = 10^(32b), and P2[c] = 10^(512c), so
    // exponents up to 31 + 480 + 4608 = 5119 are covered. Index 0 of P1 and P2 is not checked.
    for (int a = 0; a < 32; ++a) {
        const Extended expected = NearestExtended(("1e" + std::to_string(a)).c_str());
        EXPECT_EQ(P0[a].SignExponent(), expected.SignExponent()) << "10^" << a;
        EXPECT_EQ(P0[a].Significand(), expected.Significand()) << "10^" << a;
    }
    for (int b = 1; b < 16; ++b) {
        const Extended expected = NearestExtended(("1e" + std::to_string(32 * b)).c_str());
        EXPECT_EQ(P1[b].Significand(), expected.Significand()) << "10^" << 32 * b;
        EXPECT_EQ(P1[b].SignExponent(), expected.SignExponent()) << "10^" << 32 * b;
    }
    for (int c = 1; c < 10; ++c) {
        const Extended expected = NearestExtended(("1e" + std::to_string(512 * c)).c_str());
        EXPECT_EQ(P2[c].Significand(), expected.Significand()) << "10^" << 512 * c;
        EXPECT_EQ(P2[c].SignExponent(), expected.SignExponent()) << "10^" << 512 * c;
    }
    // Spot checks of the patterns themselves: 10^27 is the last exact entry, 10^28 is rounded.
    EXPECT_EQ(P0[27].Significand(), 0xCECB8F27F4200F3Au);
    // 10^27 = 2^27 × 5^27, and 5^27 ≈ 7.45 × 10^18 fits in 64 bits. 5^28 ≈ 3.73 × 10^19 exceeds
    // 2^64 ≈ 1.84 × 10^19, so it must be rounded.
    EXPECT_EQ(P0[28].Significand(), 0x813F3978F8940984u);
    EXPECT_EQ(P2[9].SignExponent(), 0x7BCA);
    EXPECT_EQ(P2[9].Significand(), 0xAE3511626ED559F0u);
}

TEST(ScaleByPow10, RoundsAfterEachTableStepInOrder) {
    // 3 × 10^-4900 = 3 / 10^4 / 10^288 / 10^4608: three rounded divisions, not one.
    const Extended scaled = ScaleByPow10(Extended(3.0), -4900);
    Extended stepwise = Extended(3.0) / powers_of_ten::P0[4];
    stepwise = stepwise / powers_of_ten::P1[9];
    stepwise = stepwise / powers_of_ten::P2[9];
    EXPECT_EQ(scaled.Significand(), stepwise.Significand());
    EXPECT_EQ(ScaleByPow10(Extended(7.0), 0), Extended(7.0));
    // 7 × 10^-5120 lies far below the smallest subnormal, about 3.65 × 10^-4951, so it comes out
    // +0 without a fault.
    EXPECT_EQ(ScaleByPow10(Extended(7.0), -5120), Extended());
    // An exponent of 5120, past 5119, yields infinity without a throw. But 10 × 10^4932 exceeds
    // kLargest, about 1.19 × 10^4932, and raises EOverflow.
    EXPECT_EQ(ScaleByPow10(Extended(7.0), 5120).SignExponent(), 0x7FFF);
    EXPECT_THROW(ScaleByPow10(Extended(10.0), 4932), EOverflow);
}

}  // namespace
}  // namespace tunara
