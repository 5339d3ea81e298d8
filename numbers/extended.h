#pragma once

#include <compare>
#include <cstdint>

namespace tunara {

// The 80-bit extended value every computation runs in: 1 sign bit, a 15-bit exponent biased by
// 16383 and a 64-bit significand with an explicit leading bit. Each operation rounds to a 64-bit
// significand, to nearest, ties to even.
//
// Faults are raised at the operation that causes them (see arithmetic_mode.h): a finite nonzero
// number divided by zero throws EZeroDivide; 0 / 0 and the square root of a number below zero throw
// EInvalidOp; a result beyond the extended range throws EOverflow. Underflow is silent.
class Extended {
  public:
    constexpr Extended() = default;
    // Exact: every double is an extended value.
    constexpr explicit Extended(double value) : value_(value) {}

    // Exact: every 64-bit integer fits the significand.
    static Extended FromInteger(std::uint64_t value) {
        return Extended(Native{static_cast<Raw>(value)});
    }
    static constexpr Extended FromBits(std::uint16_t signExponent, std::uint64_t significand);
    constexpr std::uint16_t SignExponent() const;
    constexpr std::uint64_t Significand() const;

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    friend Extended Sqrt(Extended a);
    // Negation is exact and never faults.
    friend constexpr Extended operator-(Extended a) { return Extended(Native{-a.value_}); }

    friend constexpr bool operator==(Extended a, Extended b) { return a.value_ == b.value_; }
    friend constexpr std::partial_ordering operator<=>(Extended a, Extended b) {
        return a.value_ <=> b.value_;
    }

    // Rounding to a double is the one place where the representation is left; it lives with the
    // store (number_text.h), which adds the overflow check.
    friend double StoreAsDouble(Extended value);

  private:
    // On x86-64 with GCC or Clang the native long double is this format. Another target puts a
    // software implementation here without changing a caller.
    static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ == 64,
                  "long double must be the x87 80-bit extended format on this target");
    using Raw = long double;
    struct Native {
        Raw value;
    };
    constexpr explicit Extended(Native native) : value_(native.value) {}

    struct Layout {
        std::uint64_t significand;
        std::uint16_t signExponent;
        std::uint16_t padding[(sizeof(Raw) - 10) / 2];
    };
    static_assert(sizeof(Layout) == sizeof(Raw));

    friend struct ExtendedFaults;

    Raw value_ = 0.0L;
};

constexpr Extended Extended::FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    Layout layout{significand, signExponent, {}};
    return Extended(Native{__builtin_bit_cast(Raw, layout)});
}

constexpr std::uint16_t Extended::SignExponent() const {
    return __builtin_bit_cast(Layout, value_).signExponent;
}

constexpr std::uint64_t Extended::Significand() const {
    return __builtin_bit_cast(Layout, value_).significand;
}

// The slow path of every operation: a result that is not finite is either a fault of the
// operation or the quiet passing on of an operand that was already not finite.
struct ExtendedFaults {
    [[gnu::cold]] static void CheckBinary(char operation, Extended a, Extended b, Extended result);
    [[gnu::cold]] static void CheckSqrt(Extended a, Extended result);
    static bool IsFinite(Extended::Raw value) { return __builtin_isfinite(value); }
};

inline Extended operator+(Extended a, Extended b) {
    const Extended result(Extended::Native{a.value_ + b.value_});
    if (!ExtendedFaults::IsFinite(result.value_)) [[unlikely]]
        ExtendedFaults::CheckBinary('+', a, b, result);
    return result;
}

inline Extended operator-(Extended a, Extended b) {
    const Extended result(Extended::Native{a.value_ - b.value_});
    if (!ExtendedFaults::IsFinite(result.value_)) [[unlikely]]
        ExtendedFaults::CheckBinary('-', a, b, result);
    return result;
}

inline Extended operator*(Extended a, Extended b) {
    const Extended result(Extended::Native{a.value_ * b.value_});
    if (!ExtendedFaults::IsFinite(result.value_)) [[unlikely]]
        ExtendedFaults::CheckBinary('*', a, b, result);
    return result;
}

inline Extended operator/(Extended a, Extended b) {
    const Extended result(Extended::Native{a.value_ / b.value_});
    if (!ExtendedFaults::IsFinite(result.value_)) [[unlikely]]
        ExtendedFaults::CheckBinary('/', a, b, result);
    return result;
}

inline Extended Sqrt(Extended a) {
    const Extended result(Extended::Native{__builtin_sqrtl(a.value_)});
    if (!ExtendedFaults::IsFinite(result.value_)) [[unlikely]]
        ExtendedFaults::CheckSqrt(a, result);
    return result;
}

}  // namespace tunara
