#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "numbers/failures.h"
#include "numbers/number_text.h"

namespace tunara {
namespace {

constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kSmallestNormal = std::numeric_limits<double>::min();
constexpr double kSmallestSubnormal = std::numeric_limits<double>::denorm_min();

// 2^1024 - 2^970: halfway between the largest double and 2^1024; it and everything above overflow.
constexpr Extended kOverflowBoundary = Extended::FromBits(0x3FFF + 1023, 0xFFFFFFFFFFFFFC00);
constexpr Extended kJustBelowBoundary = Extended::FromBits(0x3FFF + 1023, 0xFFFFFFFFFFFFFBFF);

TEST(StoreAsDouble, OverflowBoundaryIsTwoPow1024MinusTwoPow970) {
    EXPECT_EQ(StoreAsDouble(kJustBelowBoundary), kLargest);
    EXPECT_EQ(StoreAsDouble(-kJustBelowBoundary), -kLargest);
    EXPECT_THROW(StoreAsDouble(kOverflowBoundary), EOverflow);
    EXPECT_THROW(StoreAsDouble(-kOverflowBoundary), EOverflow);
    EXPECT_THROW(StoreAsDouble(Extended::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF)), EOverflow);
}

TEST(StoreAsDouble, RoundsOnceToNearestWithTiesToEven) {
    // 1 + 2^-53 is a tie between 1 and 1 + 2^-52: the even one, 1, is stored.
    EXPECT_EQ(StoreAsDouble(Extended::FromBits(0x3FFF, 0x8000000000000400)), 1.0);
    // (1 + 2^-52) + 2^-53 is a tie whose even neighbour lies above.
    EXPECT_EQ(StoreAsDouble(Extended::FromBits(0x3FFF, 0x8000000000000C00)), 1.0 + 0x1p-51);
    // Just above the tie rounds up.
    EXPECT_EQ(StoreAsDouble(Extended::FromBits(0x3FFF, 0x8000000000000401)), 1.0 + 0x1p-52);
}

TEST(StoreAsDouble, ValuesBelowTheNormalRangeBecomeSubnormalsOrZeroSilently) {
    EXPECT_EQ(StoreAsDouble(Extended(kSmallestNormal)), kSmallestNormal);
    // Half the smallest normal is an exact subnormal.
    EXPECT_EQ(StoreAsDouble(Extended(kSmallestNormal) * Extended(0.5)), kSmallestNormal / 2);
    // 2^-1075 is a tie between zero and the smallest subnormal: zero is even.
    const Extended halfSmallest = Extended::FromBits(0x3FFF - 1075, 0x8000000000000000);
    EXPECT_EQ(StoreAsDouble(halfSmallest), 0.0);
    // A hair above the tie rounds to the smallest subnormal: one rounding, not two.
    const Extended aboveHalf = Extended::FromBits(0x3FFF - 1075, 0x8000000000000001);
    EXPECT_EQ(StoreAsDouble(aboveHalf), kSmallestSubnormal);
    // 1.5 × 2^-1074 is a tie between one and two subnormal units: two is even.
    EXPECT_EQ(StoreAsDouble(Extended::FromBits(0x3FFF - 1074, 0xC000000000000000)),
              2 * kSmallestSubnormal);
    // Far below: zero with the sign kept.
    const double negativeTiny = StoreAsDouble(Extended::FromBits(0x8001, 0x8000000000000000));
    EXPECT_EQ(negativeTiny, 0.0);
    EXPECT_TRUE(std::signbit(negativeTiny));
}

}  // namespace
}  // namespace tunara
