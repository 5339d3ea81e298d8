// Any canonical 80-bit value (ten bytes: the significand, then sign and exponent), shown under
// each separator: a short printable text of the display format, never a fault. A finite normal
// value's text reads back as a value that shows as the same text.
#include <cstdint>
#include <cstring>
#include <string>

#include "numbers/arithmetic_mode.h"
#include "numbers/number_text.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace tunara;

// The leading significand bit is explicit in the format; a canonical value sets it exactly when
// the exponent is not zero.
Extended Canonical(std::uint16_t signExponent, std::uint64_t significand) {
    constexpr std::uint64_t leading = std::uint64_t{1} << 63;
    significand = (signExponent & 0x7FFF) != 0 ? significand | leading : significand & ~leading;
    return Extended::FromBits(signExponent, significand);
}

void ShowUnder(Extended value, char separator) {
    SetDecimalSeparator(separator);
    const std::string shown = FormatNumber(value);
    FUZZ_CHECK(fuzz::IsDisplayText(shown, separator));
    FUZZ_CHECK(CurrentArithmeticMode() == ArithmeticMode::Normal);

    const unsigned biasedExponent = value.SignExponent() & 0x7FFF;
    if (biasedExponent == 0 || biasedExponent == 0x7FFF)
        return;  // subnormals keep too few bits to promise a round trip; the others are words
    try {
        FUZZ_CHECK(FormatNumber(ParseNumber(shown)) == shown);
    } catch (...) {
        FUZZ_CHECK(!"a shown value does not read back");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size != 10)
        return -1;  // not a value: kept out of the corpus
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, data, 8);
    std::memcpy(&signExponent, data + 8, 2);
    const Extended value = Canonical(signExponent, significand);
    ShowUnder(value, ',');
    ShowUnder(value, '.');
    return 0;
}
