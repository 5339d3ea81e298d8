#pragma once

// Included by numbers/extended.h only.

#include <compare>
#include <cstdint>

#include "numbers/soft_float80.h"

namespace tunara {

// The extended format in integer arithmetic (soft_float80.h), for targets whose long double is
// another format. Each operation reports the conditions the x87 would; the ones that are faults
// are raised on the slow path.
class Extended {
  public:
    constexpr Extended() = default;
    // Exact: every double is an extended value.
    constexpr explicit Extended(double value) : bits_(soft_float80::FromDouble(value)) {}

    // Exact: every 64-bit integer fits the significand.
    static Extended FromInteger(std::uint64_t value) {
        return Extended(soft_float80::FromUint64(value));
    }
    static constexpr Extended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
        return Extended(soft_float80::Float80{significand, signExponent});
    }
    constexpr std::uint16_t SignExponent() const { return bits_.signExponent; }
    constexpr std::uint64_t Significand() const { return bits_.significand; }

    friend Extended operator+(Extended a, Extended b) {
        return Checked(soft_float80::Add(a.bits_, b.bits_), a, b);
    }
    friend Extended operator-(Extended a, Extended b) {
        return Checked(soft_float80::Subtract(a.bits_, b.bits_), a, b);
    }
    friend Extended operator*(Extended a, Extended b) {
        return Checked(soft_float80::Multiply(a.bits_, b.bits_), a, b);
    }
    friend Extended operator/(Extended a, Extended b) {
        return Checked(soft_float80::Divide(a.bits_, b.bits_), a, b);
    }
    friend Extended Sqrt(Extended a) { return Checked(soft_float80::SquareRoot(a.bits_), a, a); }
    // Negation is exact and never faults.
    friend constexpr Extended operator-(Extended a) {
        return Extended(soft_float80::Negate(a.bits_));
    }

    friend bool operator==(Extended a, Extended b) {
        return soft_float80::Compare(a.bits_, b.bits_) == 0;
    }
    friend std::partial_ordering operator<=>(Extended a, Extended b) {
        return soft_float80::Compare(a.bits_, b.bits_);
    }

    friend double StoreAsDouble(Extended value);

  private:
    constexpr explicit Extended(soft_float80::Float80 bits) : bits_(bits) {}

    static Extended Checked(soft_float80::Result result, Extended a, Extended b) {
        if (result.conditions != 0) [[unlikely]]
            RaiseConditions(result.conditions, a, b);
        return Extended(result.Value());
    }
    // The faults among the conditions, except where an operand was already a NaN.
    [[gnu::cold]] static void RaiseConditions(std::uint8_t conditions, Extended a, Extended b);

    soft_float80::Float80 bits_;
};

}  // namespace tunara
