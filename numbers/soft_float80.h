#pragma once

#include <bit>
#include <compare>
#include <cstdint>

// The 80-bit extended format computed with integer instructions only: 1 sign bit, a 15-bit
// exponent biased by 16383 and a 64-bit significand whose leading bit is explicit. Every
// operation rounds once, to a 64-bit significand, to nearest with ties to even, and gives what the
// x87 gives with every exception masked and precision control at 64 bits: gradual underflow,
// infinity on overflow, the x87 default NaN on an invalid operation, a NaN operand passed on
// quieted (of two NaNs the one with the larger significand). Encodings the program never makes
// are treated as the x87 treats them too: unnormals, pseudo-infinities and pseudo-NaNs are invalid
// operands, a pseudo-denormal stands for its value.
//
// These functions are always built, whichever backend Extended uses, so that the tests can hold
// them against the processor.
namespace tunara::soft_float80 {

struct Float80 {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
};

// What the x87 reports in its status word for the same operation (underflow and precision are
// not tracked: both are silent in this program).
enum Condition : std::uint8_t {
    kInvalid = 1,
    kZeroDivide = 4,
    kOverflow = 8,
};

// Fits two registers, so that a result travels back without a store.
struct Result {
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::uint8_t conditions;

    constexpr Float80 Value() const { return {significand, signExponent}; }
};

inline constexpr int kBias = 16383;
inline constexpr std::uint16_t kMaxExponent = 0x7FFF;
inline constexpr std::uint64_t kLeadingBit = 0x8000000000000000;
inline constexpr std::uint64_t kQuietBit = 0x4000000000000000;
// The x87 "real indefinite": what an invalid operation gives.
inline constexpr Float80 kDefaultNaN{0xC000000000000000, 0xFFFF};

Result Add(Float80 a, Float80 b);
Result Subtract(Float80 a, Float80 b);
Result Multiply(Float80 a, Float80 b);
Result Divide(Float80 a, Float80 b);
Result SquareRoot(Float80 a);

// Rounded to the nearest double, ties to even, as the x87 stores to memory: subnormal doubles
// rounded once, 2^1024 - 2^970 and above to infinity with kOverflow, a NaN keeps its top
// fraction bits and is quieted.
struct DoubleResult {
    double value;
    std::uint8_t conditions;
};
DoubleResult ToDouble(Float80 a);

// The partial ordering of the values: a NaN is unordered, -0 equals +0.
std::partial_ordering Compare(Float80 a, Float80 b);

constexpr Float80 Negate(Float80 a) {
    return {a.significand, static_cast<std::uint16_t>(a.signExponent ^ 0x8000)};
}

// Exact: every 64-bit integer fits the significand.
constexpr Float80 FromUint64(std::uint64_t value) {
    if (value == 0)
        return {};
    const int shift = std::countl_zero(value);
    return {value << shift, static_cast<std::uint16_t>(kBias + 63 - shift)};
}

// Exact: every double is an extended value. A NaN keeps its payload and is quieted.
constexpr Float80 FromDouble(double value) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const auto sign = static_cast<std::uint16_t>((bits >> 48) & 0x8000);
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFF;
    if (exponent == 0x7FF) {
        if (fraction == 0)
            return {kLeadingBit, static_cast<std::uint16_t>(sign | kMaxExponent)};
        return {kLeadingBit | kQuietBit | fraction << 11,
                static_cast<std::uint16_t>(sign | kMaxExponent)};
    }
    if (exponent == 0) {
        if (fraction == 0)
            return {0, sign};
        // A subnormal double is a normal extended value.
        const int shift = std::countl_zero(fraction);
        return {fraction << shift, static_cast<std::uint16_t>(sign | (kBias - 1011 - shift))};
    }
    return {kLeadingBit | fraction << 11,
            static_cast<std::uint16_t>(sign | (exponent - 1023 + kBias))};
}

}  // namespace tunara::soft_float80
