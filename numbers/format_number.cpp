#include <bit>
#include <cstdint>
#include <string>

#include "numbers/number_text.h"
#include "numbers/powers_of_ten.h"

namespace tunara {
namespace {

constexpr Extended kTwoPow63 = Extended::FromBits(0x3FFF + 63, 0x8000000000000000);
constexpr std::uint64_t kTenPow14 = 100'000'000'000'000;
constexpr std::uint64_t kTenPow15 = 1'000'000'000'000'000;
constexpr std::uint64_t kTenPow18 = 1'000'000'000'000'000'000;

// Nearest integer, ties to even, for a value that is not negative: from 2^63 on every extended
// value is an integer; below it, adding 2^63 leaves a grid of spacing one.
Extended RoundToInteger(Extended y) {
    if (y >= kTwoPow63)
        return y;
    return (y + kTwoPow63) - kTwoPow63;
}

// An integral value below 2^64 as an integer.
std::uint64_t ToUint64(Extended integral) {
    const int exponent = (integral.SignExponent() & 0x7FFF) - 16383;
    return integral.Significand() >> (63 - exponent);
}

// The exponent of two of a finite nonzero magnitude: 2^e2 <= |x| < 2^(e2 + 1).
int BinaryExponent(std::uint16_t biasedExponent, std::uint64_t significand) {
    if (biasedExponent != 0)
        return biasedExponent - 16383;
    return (63 - std::countl_zero(significand)) - 16445;  // subnormal
}

}  // namespace

std::string FormatNumber(Extended value) {
    using namespace powers_of_ten;
    const bool negative = (value.SignExponent() & 0x8000) != 0;
    const std::uint16_t biasedExponent = value.SignExponent() & 0x7FFF;
    const std::uint64_t significand = value.Significand();
    if (biasedExponent == 0x7FFF) {
        if ((significand << 1) != 0)
            return "NAN";
        return negative ? "-INF" : "INF";
    }
    if (significand == 0)
        return "0";

    // 18 significant digits y and a decimal exponent e with |x| ≈ 0.y × 10^e.
    const Extended magnitude = Extended::FromBits(biasedExponent, significand);
    int e = (BinaryExponent(biasedExponent, significand) * 19728 >> 16) + 1;
    Extended y;
    for (;;) {
        y = RoundToInteger(ScaleByPow10(magnitude, 18 - e));
        if (y >= TenPow18) {
            y = y / Ten;
            ++e;
        } else if (y < TenPow17) {
            --e;
            continue;
        }
        break;
    }
    std::uint64_t digits18 = ToUint64(RoundToInteger(y));
    if (digits18 == kTenPow18) {  // the division by ten rounded up to 10^18: same digits
        digits18 /= 10;
        ++e;
    }

    // Keep 15 digits; the sixteenth alone decides, so a tie there rounds away from zero.
    std::uint64_t kept = digits18 / 1000;
    if (digits18 / 100 % 10 >= 5 && ++kept == kTenPow15) {
        kept = kTenPow14;
        ++e;
    }
    char digits[15];
    for (int i = 14; i >= 0; --i, kept /= 10)
        digits[i] = static_cast<char>('0' + kept % 10);
    int count = 15;
    while (digits[count - 1] == '0')
        --count;

    const char separator = DecimalSeparator();
    std::string text;
    text.reserve(24);
    if (negative)
        text += '-';
    if (e > 15 || e < -3) {
        text += digits[0];
        if (count > 1) {
            text += separator;
            text.append(digits + 1, count - 1);
        }
        text += 'E';
        text += std::to_string(e - 1);
    } else if (e >= 1) {
        if (count <= e) {
            text.append(digits, count);
            text.append(e - count, '0');
        } else {
            text.append(digits, e);
            text += separator;
            text.append(digits + e, count - e);
        }
    } else {
        text += '0';
        text += separator;
        text.append(-e, '0');
        text.append(digits, count);
    }
    return text;
}

}  // namespace tunara
