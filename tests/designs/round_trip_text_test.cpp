// The texts design files keep stored values in: the shortest text that reads back as the same
// double, bit for bit, and a reader that takes nothing but such a text.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numbers/round_trip_text.h"

namespace tunara {
namespace {

struct ExactCase {
    double value;
    const char* text;  // the shortest text that reads back as the value
};

void PrintTo(const ExactCase& c, std::ostream* os) {
    *os << c.text;
}

class RoundTripTextExact : public testing::TestWithParam<ExactCase> {};

TEST_P(RoundTripTextExact, IsShortestAndReadsBackToTheSameBits) {
    const ExactCase& c = GetParam();
    const std::string text = RoundTripText(c.value);
    EXPECT_EQ(text, c.text);
    const std::optional<double> read = ReadRoundTripText(text);
    ASSERT_TRUE(read.has_value()) << text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(c.value)) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Values, RoundTripTextExact,
    testing::Values(ExactCase{0.1, "0.1"}, ExactCase{0.1 + 0.2, "0.30000000000000004"},
                    ExactCase{1 / 3., "0.3333333333333333"}, ExactCase{0.0, "0"},
                    ExactCase{-0.0, "-0"}, ExactCase{DBL_TRUE_MIN, "5e-324"},
                    ExactCase{-DBL_TRUE_MIN, "-5e-324"},
                    ExactCase{DBL_MIN - DBL_TRUE_MIN, "2.225073858507201e-308"},
                    ExactCase{DBL_MIN, "2.2250738585072014e-308"},
                    ExactCase{DBL_MAX, "1.7976931348623157e+308"},
                    ExactCase{-DBL_MAX, "-1.7976931348623157e+308"}, ExactCase{6e6, "6e+06"},
                    ExactCase{1e-300, "1e-300"}, ExactCase{1e23, "1e+23"},
                    ExactCase{9007199254740992.0, "9007199254740992"},
                    ExactCase{123456789012345680.0, "123456789012345680"},
                    ExactCase{68.8247201611685, "68.8247201611685"},
                    // Its neighbours, one unit in the last place either side.
                    ExactCase{std::nextafter(68.8247201611685, 100.0), "68.82472016116851"},
                    ExactCase{std::nextafter(68.8247201611685, 0.0), "68.82472016116849"}));

class RoundTripTextRefused : public testing::TestWithParam<std::string_view> {};

TEST_P(RoundTripTextRefused, IsNoValue) {
    const std::optional<double> read = ReadRoundTripText(GetParam());
    EXPECT_FALSE(read.has_value()) << "read as " << (read ? *read : 0.0);
}

using namespace std::string_view_literals;

INSTANTIATE_TEST_SUITE_P(
    Texts, RoundTripTextRefused,
    testing::Values(""sv, " 1"sv, "1 "sv, "+1"sv, "1e999"sv, "-1e999"sv, "inf"sv, "-inf"sv,
                    "infinity"sv, "nan"sv, "-nan"sv, "0x1p3"sv, "1,5"sv, "1.5.2"sv, "1e"sv, "e5"sv,
                    "-"sv, "."sv,
                    // A NUL after the number, as a QString with one would carry it over.
                    "1\0"sv,
                    // An Arabic-Indic digit one, in UTF-8.
                    "\xD9\xA1"sv));

}  // namespace
}  // namespace tunara
