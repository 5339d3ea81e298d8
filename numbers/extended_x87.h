#pragma once

// Included by numbers/extended.h only.

#include <compare>
#include <cstdint>

namespace tunara {

// The processor's own x87 long double: on x86-64 with GCC, Clang or MinGW it is the extended
// format, computed in hardware. Faults are found after the fact on the slow path: a result that
// is not finite.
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
    static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ == 64,
                  "long double is not the x87 format here: build with TUNARA_SOFTWARE_EXTENDED");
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
