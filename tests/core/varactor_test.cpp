#include "calculators/varactor.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <ostream>

#include "numbers/failures.h"

namespace tunara {
namespace {

enum class Fault { None, ZeroDivide, InvalidOp, Overflow, OtherMathError };

std::ostream& operator<<(std::ostream& os, Fault fault) {
    const char* names[] = {"none", "EZeroDivide", "EInvalidOp", "EOverflow", "another EMathError"};
    return os << names[static_cast<int>(fault)];
}

Fault FaultOf(const std::function<double()>& computation) {
    try {
        computation();
    } catch (const EZeroDivide&) {
        return Fault::ZeroDivide;
    } catch (const EInvalidOp&) {
        return Fault::InvalidOp;
    } catch (const EOverflow&) {
        return Fault::Overflow;
    } catch (const EMathError&) {
        return Fault::OtherMathError;
    }
    return Fault::None;
}

struct FaultCase {
    const char* name;
    std::function<double()> computation;
    Fault fault;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class VaractorFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(VaractorFaults, RaiseTheFaultOfTheFirstFailingOperation) {
    EXPECT_EQ(FaultOf(GetParam().computation), GetParam().fault);
}

// Arguments: CapacitanceAtBias(U1, C1, U2, φ), CapacitanceOverlap(Umin, Umax, φ).
INSTANTIATE_TEST_SUITE_P(
    CapacitanceAtBias, VaractorFaults,
    testing::Values(
        FaultCase{"NonzeroOverZero", [] { return CapacitanceAtBias(1, 10, -1, 1); },
                  Fault::ZeroDivide},
        FaultCase{"ZeroOverZeroIsInvalidNotDivisionByZero",
                  [] { return CapacitanceAtBias(-1, 7, -1, 1); }, Fault::InvalidOp},
        FaultCase{"ZeroOverZeroWithZeroC1", [] { return CapacitanceAtBias(-1, 0, -1, 1); },
                  Fault::InvalidOp},
        FaultCase{"NegativeOverZeroDividesBeforeTheRoot",
                  [] { return CapacitanceAtBias(-3, 10, -1, 1); }, Fault::ZeroDivide},
        FaultCase{"RootOfNegativeRatio", [] { return CapacitanceAtBias(-3, 10, 3, 1); },
                  Fault::InvalidOp},
        FaultCase{"RootFailsBeforeAHugeC1CouldOverflow",
                  [] { return CapacitanceAtBias(-3, DBL_MAX, 3, 1); }, Fault::InvalidOp},
        FaultCase{"ResultBeyondDoubleRange", [] { return CapacitanceAtBias(1e300, 1e300, 0, 1); },
                  Fault::Overflow},
        FaultCase{"NegativeZeroRatioIsNotNegative",
                  [] { return CapacitanceAtBias(-0.0, 10, 3, -0.0); }, Fault::None},
        FaultCase{"ResultBelowDoubleRangeIsSilent",
                  [] { return CapacitanceAtBias(1e-300, 1e-300, 1e300, 0); }, Fault::None}));

INSTANTIATE_TEST_SUITE_P(
    CapacitanceOverlap, VaractorFaults,
    testing::Values(
        FaultCase{"NonzeroOverZero", [] { return CapacitanceOverlap(0, 4, 0); }, Fault::ZeroDivide},
        FaultCase{"NegativeOverZeroDividesBeforeTheRoot",
                  [] { return CapacitanceOverlap(-1, -5, 1); }, Fault::ZeroDivide},
        FaultCase{"ZeroOverZeroIsInvalidNotDivisionByZero",
                  [] { return CapacitanceOverlap(-1, -1, 1); }, Fault::InvalidOp},
        FaultCase{"RootOfNegativeRatio", [] { return CapacitanceOverlap(1, -5, 0); },
                  Fault::InvalidOp},
        FaultCase{"ResultBeyondDoubleRange", [] { return CapacitanceOverlap(0x1p-1074, 1e308, 0); },
                  Fault::Overflow},
        FaultCase{"SumsBeyondDoubleRangeAreNoOverflow",
                  [] { return CapacitanceOverlap(DBL_MAX, DBL_MAX, DBL_MAX); }, Fault::None}));

TEST(CapacitanceAtBias, SameBiasGivesExactlyC1) {
    const double capacitances[] = {10, 0.1, -3.3, 1e-300, 0x1p-1074, DBL_MAX};
    const struct {
        double bias;
        double barrier;
    } biases[] = {{2, 0.6}, {0.1, 0.7}, {-5, 0.3}, {-0.3, 0.1}, {DBL_MAX, DBL_MAX}, {1e-300, 0}};
    for (const double c1 : capacitances) {
        for (const auto& b : biases) {
            SCOPED_TRACE(testing::Message()
                         << "C1 " << c1 << ", U " << b.bias << ", phi " << b.barrier);
            EXPECT_EQ(CapacitanceAtBias(b.bias, c1, b.bias, b.barrier), c1);
        }
    }
}

}  // namespace
}  // namespace tunara
