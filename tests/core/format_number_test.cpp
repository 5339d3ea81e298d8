/*
 * Tests how FormatNumber shows an Extended. Values appear with at most 15 significant digits,
 * trailing zeros dropped, and fixed notation from 10^-4 up to fifteen nines. Scientific notation
 * with "E" is used beyond that range, "-0" is shown as "0", and non-finite values appear by name.
 * Each case is written once with a comma and checked again under a point through WithPoint. The
 * separator is state that persists between calls, so every test sets it and the fixture's TearDown
 * puts back '.'.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "numbers/number_text.h"
#include "tests/core/extended_bits.h"

namespace tunara {
namespace {

// The expected text under ','. The '.' version is derived from it.
struct DisplayCase {
    const char* name;
    Extended value;
    const char* shownWithComma;
};

void PrintTo(const DisplayCase& c, std::ostream* os) {
    *os << c.name;
}

class Display : public testing::TestWithParam<DisplayCase> {
  protected:
    // Runs even after a failed expectation, so the next test starts from '.'.
    void TearDown() override { SetDecimalSeparator('.'); }
};

// The same text with the other separator.
std::string WithPoint(std::string text) {
    // No expected text has a thousands separator, so every comma is the decimal one.
    for (char& c : text)
        c = c == ',' ? '.' : c;
    return text;
}

TEST_P(Display, UnderEachSeparator) {
    SetDecimalSeparator(',');
    EXPECT_EQ(FormatNumber(GetParam().value), GetParam().shownWithComma);
    SetDecimalSeparator('.');
    EXPECT_EQ(FormatNumber(GetParam().value), WithPoint(GetParam().shownWithComma));
}

// A value that went through a store, as the calculators show them.
Extended Stored(double value) {
    // The double widens exactly, so a value keeps only its 53-bit error. For example, 0.1 + 0.2 =
    // 0.30000000000000004 shows as "0,3" after rounding to 15 digits.
    return Extended(value);
}

// 999999999999999.5 rounds to 15 digits as 1000000000000000, which has 16 digits, so it goes
// scientific. 1234567890123445 is exact in a double, and its tie rounds away from zero to …345,
// not to the even …344.
INSTANTIATE_TEST_SUITE_P(
    Values, Display,
    testing::Values(
        DisplayCase{"Half", Stored(0.5), "0,5"},
        DisplayCase{"TwoThirds", Stored(2.0 / 3.0), "0,666666666666667"},
        DisplayCase{"OneThird", Stored(1.0 / 3.0), "0,333333333333333"},
        DisplayCase{"PointOnePlusPointTwo", Stored(0.1 + 0.2), "0,3"},
        DisplayCase{"TwelveAndAHalf", Stored(12.5), "12,5"},
        DisplayCase{"SixDigitsWithFraction", Stored(123456.789), "123456,789"},
        DisplayCase{"Hundred", Stored(100), "100"},
        DisplayCase{"TenPow14IsTheLastFixedPower", Stored(1e14), "100000000000000"},
        DisplayCase{"CarryIntoANewDigitGoesScientific", Stored(999999999999999.5), "1E15"},
        DisplayCase{"TenPow15", Stored(1e15), "1E15"},
        DisplayCase{"TenPow16", Stored(1e16), "1E16"},
        DisplayCase{"EighteenDigitsTyped", Stored(123456789012345678.0), "1,23456789012346E17"},
        DisplayCase{"TieInTheSixteenthDigitRoundsAway", Stored(1234567890123445.0),
                    "1,23456789012345E15"},
        DisplayCase{"TenPowMinus4IsTheLastFixedPower", Stored(0.0001), "0,0001"},
        DisplayCase{"NegativeSmallFixed", Stored(-0.00012345), "-0,00012345"},
        DisplayCase{"JustBelowTenPowMinus4", Stored(9.9999999999999e-5), "9,9999999999999E-5"},
        DisplayCase{"TenPowMinus5", Stored(0.00001), "1E-5"},
        DisplayCase{"Picofarads", Stored(1.5e-12), "1,5E-12"},
        DisplayCase{"NegativeTwoAndAHalf", Stored(-2.5), "-2,5"},
        DisplayCase{"Zero", Stored(0.0), "0"}, DisplayCase{"NegativeZero", Stored(-0.0), "0"},
        DisplayCase{"TenPow300", Stored(1e300), "1E300"},
        DisplayCase{"LargestDouble", Stored(std::numeric_limits<double>::max()),
                    "1,79769313486232E308"},
        DisplayCase{"SmallestSubnormalDouble", Stored(std::numeric_limits<double>::denorm_min()),
                    "4,94065645841247E-324"},
        DisplayCase{"FifteenNinesStayFixed", Stored(999999999999999.0), "999999999999999"},
        DisplayCase{"FifteenDigitsWithFraction", Stored(1.23456789012345), "1,23456789012345"},
        DisplayCase{"OneDigit", Stored(7), "7"}, DisplayCase{"Minus1", Stored(-1), "-1"},
        DisplayCase{"FractionCarriesIntoUnits", Stored(9.9999999999999999e-1), "1"},
        DisplayCase{"LargestExtended", Extended::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF),
                    "1,18973149535723E4932"},
        DisplayCase{"SmallestNormalExtended", Extended::FromBits(0x0001, 0x8000000000000000),
                    "3,36210314311209E-4932"},
        DisplayCase{"SmallestSubnormalExtended", Extended::FromBits(0x0000, 0x1),
                    "3,64519953188247E-4951"},
        DisplayCase{"NegativeLargeExtended", FromLongDouble(-1.5e1000L), "-1,5E1000"}));

TEST(Display, EveryLengthFromOneToFifteenDigits) {
    SetDecimalSeparator('.');
    std::string digits;
    for (int length = 1; length <= 15; ++length) {
        // Cycles the digits 1 to 9, so length 15 gives "123456789123456". Below 2^53, each integer
        // is exact.
        digits += static_cast<char>('1' + (length - 1) % 9);
        const double value = std::stod(digits);
        EXPECT_EQ(FormatNumber(Extended(value)), digits) << length << " digits";
        const std::string fraction = "0." + digits;
        // The fraction "0." plus the digits must read back with its digit count unchanged.
        EXPECT_EQ(FormatNumber(Extended(std::stod(fraction))), fraction) << length << " digits";
    }
}

TEST(Display, NonFiniteValuesHaveTheirNames) {
    // Bit patterns as in the fault tests: infinity, infinity with the sign bit set, and the quiet
    // NaN.
    EXPECT_EQ(FormatNumber(Extended::FromBits(0x7FFF, 0x8000000000000000)), "INF");
    EXPECT_EQ(FormatNumber(Extended::FromBits(0xFFFF, 0x8000000000000000)), "-INF");
    EXPECT_EQ(FormatNumber(Extended::FromBits(0x7FFF, 0xC000000000000000)), "NAN");
}

}  // namespace
}  // namespace tunara
