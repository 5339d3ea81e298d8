#include "numbers/soft_float80.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace tunara::soft_float80 {
namespace {

using Wide = unsigned __int128;

constexpr std::uint16_t kSignBit = 0x8000;
constexpr std::uint64_t kFractionBits = ~kLeadingBit;

std::uint16_t SignOf(Float80 a) {
    return a.signExponent & kSignBit;
}
int ExponentOf(Float80 a) {
    return a.signExponent & kMaxExponent;
}
// Subnormals share the exponent of the smallest normal; their leading bit is clear.
int EffectiveExponent(Float80 a) {
    const int exponent = ExponentOf(a);
    return exponent == 0 ? 1 : exponent;
}
// The exponent field as the x87 writes the value back: a pseudo-denormal gets the 1 it stands for.
int ExponentField(Float80 a) {
    const int exponent = ExponentOf(a);
    return exponent == 0 ? static_cast<int>(a.significand >> 63) : exponent;
}
bool IsSpecial(Float80 a) {
    return ExponentOf(a) == kMaxExponent;
}
// Unnormals, pseudo-infinities and pseudo-NaNs: the x87 refuses them as operands.
bool IsUnsupported(Float80 a) {
    return ExponentOf(a) != 0 && (a.significand & kLeadingBit) == 0;
}
bool IsNaN(Float80 a) {
    return IsSpecial(a) && (a.significand & kFractionBits) != 0;
}
bool IsSignalingNaN(Float80 a) {
    return IsNaN(a) && (a.significand & kQuietBit) == 0;
}
bool IsInfinity(Float80 a) {
    return IsSpecial(a) && (a.significand & kFractionBits) == 0;
}
bool IsZero(Float80 a) {
    return ExponentOf(a) == 0 && a.significand == 0;
}

int CountLeadingZeros(Wide m) {
    const auto high = static_cast<std::uint64_t>(m >> 64);
    return high != 0 ? std::countl_zero(high)
                     : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
}

constexpr Result Pack(std::uint16_t sign, int exponent, std::uint64_t significand,
                      std::uint8_t conditions = 0) {
    return {significand, static_cast<std::uint16_t>(sign | exponent), conditions};
}
constexpr Result Zero(std::uint16_t sign) {
    return Pack(sign, 0, 0);
}
constexpr Result Infinity(std::uint16_t sign, std::uint8_t conditions = 0) {
    return Pack(sign, kMaxExponent, kLeadingBit, conditions);
}
constexpr Result Invalid() {
    return {kDefaultNaN.significand, kDefaultNaN.signExponent, kInvalid};
}
// (high × 2^64) / divisor and its remainder, for high < divisor: the quotient fits 64 bits, which
// x86-64 divides in one instruction; elsewhere the compiler's 128-bit division does it.
struct QuotientRemainder {
    std::uint64_t quotient;
    std::uint64_t remainder;
};
QuotientRemainder DivideShifted(std::uint64_t high, std::uint64_t divisor) {
#if defined(__x86_64__)
    std::uint64_t quotient;
    std::uint64_t remainder;
    asm("divq %[divisor]"
        : "=a"(quotient), "=d"(remainder)
        : [divisor] "rm"(divisor), "a"(std::uint64_t{0}), "d"(high)
        : "cc");
    return {quotient, remainder};
#else
    const Wide numerator = Wide{high} << 64;
    return {static_cast<std::uint64_t>(numerator / divisor),
            static_cast<std::uint64_t>(numerator % divisor)};
#endif
}

Result Passed(Float80 a) {
    return {a.significand, a.signExponent, 0};
}

// At least one operand is a NaN: it is passed on quieted, and a signalling one raises the
// invalid condition. Of two NaNs the x87 passes on the one with the larger significand (so a
// quiet one before a signalling one), and of two with the same significand the positive one.
Result PropagateNaN(Float80 a, Float80 b) {
    Float80 chosen = a;
    if (!IsNaN(a) || (IsNaN(b) && (b.significand > a.significand ||
                                   (b.significand == a.significand && SignOf(b) == 0))))
        chosen = b;
    const std::uint8_t conditions = IsSignalingNaN(a) || IsSignalingNaN(b) ? kInvalid : 0;
    return {chosen.significand | kQuietBit, chosen.signExponent, conditions};
}

// An infinity, a NaN or an operand the x87 refuses: the two-operand operations leave their usual
// path for these.
bool EitherIsUnusual(Float80 a, Float80 b) {
    return IsSpecial(a) || IsSpecial(b) || IsUnsupported(a) || IsUnsupported(b);
}

// What every two-operand operation gives before its own rules for infinities: a refused operand
// is invalid, and a NaN is passed on. Nothing when both are numbers or infinities.
std::optional<Result> RefusedOrNaN(Float80 a, Float80 b) {
    if (IsUnsupported(a) || IsUnsupported(b))
        return Invalid();
    if (IsNaN(a) || IsNaN(b))
        return PropagateNaN(a, b);
    return std::nullopt;
}

// m / 2^shift rounded to nearest, ties to even; shift in 1..127.
Wide RoundShift(Wide m, int shift) {
    const Wide kept = m >> shift;
    const Wide rest = m & ((Wide{1} << shift) - 1);
    const Wide half = Wide{1} << (shift - 1);
    return rest > half || (rest == half && (kept & 1) != 0) ? kept + 1 : kept;
}

// The one rounding exit of the arithmetic: the value m × 2^(exponent - kBias - 127), m nonzero,
// rounded to a 64-bit significand. Below the normal range the significand is first moved to the
// fixed exponent of subnormals, so that a tiny result is rounded once, as the x87 does with
// underflow masked. Beyond the range the result is infinity with the overflow condition.
Result RoundAndPack(std::uint16_t sign, int exponent, Wide m) {
    const int leadingZeros = CountLeadingZeros(m);
    m <<= leadingZeros;
    exponent -= leadingZeros;
    if (exponent < 1) {
        const int shift = 1 - exponent;
        m = shift < 128 ? (m >> shift) | Wide{(m << (128 - shift)) != 0} : Wide{1};
        exponent = 0;
    }
    auto kept = static_cast<std::uint64_t>(m >> 64);
    const auto rest = static_cast<std::uint64_t>(m);
    if (rest > kLeadingBit || (rest == kLeadingBit && (kept & 1) != 0)) {
        ++kept;
        if (kept == 0) {  // carried out of the top: one binade up
            kept = kLeadingBit;
            ++exponent;
        } else if (exponent == 0 && kept == kLeadingBit) {  // the largest subnormal rounded up
            exponent = 1;
        }
    }
    if (exponent >= kMaxExponent)
        return Infinity(sign, kOverflow);
    return Pack(sign, exponent, kept);
}

// a + b, with b's sign flipped by flipB (the subtraction): special cases first, then the sum of
// the aligned significands. Bits shifted out of the smaller operand beyond the 63 spare bits are
// kept as one sticky bit, which leaves the rounding unchanged.
Result Sum(Float80 a, Float80 b, std::uint16_t flipB) {
    std::uint16_t signA = SignOf(a);
    std::uint16_t signB = SignOf(b) ^ flipB;
    if (EitherIsUnusual(a, b)) [[unlikely]] {
        if (const std::optional<Result> decided = RefusedOrNaN(a, b))
            return *decided;
        if (IsInfinity(a) && IsInfinity(b))
            return signA == signB ? Infinity(signA) : Invalid();
        return IsInfinity(a) ? Infinity(signA) : Infinity(signB);
    }
    // A zero term leaves the other one as it is.
    if (b.significand == 0) {
        if (a.significand == 0)  // -0 only when both are -0
            return Zero(signA & signB);
        return Pack(signA, ExponentField(a), a.significand);
    }
    if (a.significand == 0)
        return Pack(signB, ExponentField(b), b.significand);

    int exponentA = EffectiveExponent(a);
    int exponentB = EffectiveExponent(b);
    Wide large = Wide{a.significand} << 63;
    Wide small = Wide{b.significand} << 63;
    if (exponentA < exponentB || (exponentA == exponentB && a.significand < b.significand)) {
        std::swap(large, small);
        std::swap(exponentA, exponentB);
        std::swap(signA, signB);
    }
    const int distance = exponentA - exponentB;
    if (distance != 0)
        small =
            distance < 128 ? (small >> distance) | Wide{(small << (128 - distance)) != 0} : Wide{1};
    Wide m;
    if (signA == signB) {
        m = large + small;
    } else {
        m = large - small;
        if (m == 0)  // exact cancellation is +0 when rounding to nearest
            return Zero(0);
    }
    // large / 2^126 is a's significand as a number in [1, 2); RoundAndPack reads m / 2^127.
    return RoundAndPack(signA, exponentA + 1, m);
}

}  // namespace

Result Add(Float80 a, Float80 b) {
    return Sum(a, b, 0);
}

Result Subtract(Float80 a, Float80 b) {
    return Sum(a, b, kSignBit);
}

Result Multiply(Float80 a, Float80 b) {
    const std::uint16_t sign = SignOf(a) ^ SignOf(b);
    if (EitherIsUnusual(a, b)) [[unlikely]] {
        if (const std::optional<Result> decided = RefusedOrNaN(a, b))
            return *decided;
        if (IsZero(a) || IsZero(b))  // infinity × 0
            return Invalid();
        return Infinity(sign);
    }
    if (a.significand == 0 || b.significand == 0)
        return Zero(sign);
    // Each significand is s / 2^63, so the product of the two is m / 2^126.
    const Wide m = Wide{a.significand} * b.significand;
    return RoundAndPack(sign, EffectiveExponent(a) + EffectiveExponent(b) - kBias + 1, m);
}

Result Divide(Float80 a, Float80 b) {
    const std::uint16_t sign = SignOf(a) ^ SignOf(b);
    if (EitherIsUnusual(a, b)) [[unlikely]] {
        if (const std::optional<Result> decided = RefusedOrNaN(a, b))
            return *decided;
        if (IsInfinity(a))
            return IsInfinity(b) ? Invalid() : Infinity(sign);
        return Zero(sign);  // finite / infinity
    }
    if (b.significand == 0) {
        if (a.significand == 0)
            return Invalid();
        return Infinity(sign, kZeroDivide);
    }
    if (a.significand == 0)
        return Zero(sign);

    // Both significands with their leading bit at the top; subnormals give up exponent for it.
    const int shiftA = std::countl_zero(a.significand);
    const int shiftB = std::countl_zero(b.significand);
    const std::uint64_t dividend = a.significand << shiftA;
    const std::uint64_t divisor = b.significand << shiftB;
    const int exponent = (EffectiveExponent(a) - shiftA) - (EffectiveExponent(b) - shiftB);

    // The quotient dividend × 2^64 / divisor lies in (2^63, 2^65): its top bit comes apart, so
    // that the rest is one division whose quotient fits 64 bits. One more quotient bit and a
    // sticky bit from the remainder decide the rounding.
    const bool topBit = dividend >= divisor;
    const std::uint64_t high = topBit ? dividend - divisor : dividend;
    const auto [quotient, firstRemainder] = DivideShifted(high, divisor);
    Wide remainder = Wide{firstRemainder} << 1;
    const bool nextBit = remainder >= divisor;
    if (nextBit)
        remainder -= divisor;
    const Wide m =
        (Wide{topBit} << 66) | (Wide{quotient} << 2) | (Wide{nextBit} << 1) | Wide{remainder != 0};
    // m / 2^66 is the quotient of the significands.
    return RoundAndPack(sign, exponent + kBias + 61, m);
}

namespace {

// sqrt(x) rounded to nearest, for x in [2^126, 2^128): a double estimate good to about 2^11, one
// correction from the residual, then the exact remainder x - root² settles the floor either way.
// No square root lies exactly halfway between two integers here, so rounding to nearest is
// rounding up when the remainder exceeds the root; that never carries out of 64 bits.
std::uint64_t RoundedSquareRoot(Wide x) {
    constexpr std::uint64_t kMax = ~std::uint64_t{0};
    const double estimate =
        __builtin_sqrt(static_cast<double>(static_cast<std::uint64_t>(x >> 64))) * 0x1p32;
    std::uint64_t root = estimate >= 0x1p64 ? kMax : static_cast<std::uint64_t>(estimate);
    // The residual is small, so the wrap-around difference is its signed value.
    const auto residual = static_cast<__int128>(x - Wide{root} * root);
    const auto step =
        static_cast<std::int64_t>(static_cast<double>(static_cast<std::int64_t>(residual >> 32)) *
                                  0x1p32 / (2.0 * static_cast<double>(root)));
    if (step > 0 && root > kMax - static_cast<std::uint64_t>(step))
        root = kMax;
    else
        root += static_cast<std::uint64_t>(step);
    auto remainder = static_cast<__int128>(x - Wide{root} * root);
    while (remainder < 0) {  // (root - 1)² = root² - 2·root + 1
        remainder += 2 * static_cast<__int128>(root) - 1;
        --root;
    }
    while (remainder > 2 * static_cast<__int128>(root)) {  // (root + 1)² <= x
        remainder -= 2 * static_cast<__int128>(root) + 1;
        ++root;
    }
    return remainder > root ? root + 1 : root;
}

}  // namespace

Result SquareRoot(Float80 a) {
    const std::uint16_t sign = SignOf(a);
    if (IsSpecial(a) || IsUnsupported(a) || (sign != 0 && a.significand != 0)) [[unlikely]] {
        if (IsUnsupported(a))
            return Invalid();
        if (IsNaN(a))
            return PropagateNaN(a, a);
        if (sign != 0)
            return Invalid();  // below zero, -infinity included
        return Passed(a);      // +infinity
    }
    if (a.significand == 0)
        return Passed(a);  // the square root of -0 is -0

    const int shift = std::countl_zero(a.significand);
    const std::uint64_t significand = a.significand << shift;
    // The value is significand × 2^power; the radicand gets an even power and 127 or 128 bits.
    const int power = EffectiveExponent(a) - shift - kBias - 63;
    const int radicandShift = (power & 1) == 0 ? 64 : 63;
    const Wide radicand = Wide{significand} << radicandShift;
    const std::uint64_t root = RoundedSquareRoot(radicand);
    const int halfPower = (power - radicandShift) / 2;
    return Pack(0, halfPower + 63 + kBias, root);
}

DoubleResult ToDouble(Float80 a) {
    const std::uint64_t sign = std::uint64_t{SignOf(a)} << 48;
    const auto make = [](std::uint64_t bits, std::uint8_t conditions = 0) {
        return DoubleResult{std::bit_cast<double>(bits), conditions};
    };
    constexpr std::uint64_t kInfinityBits = 0x7FF0000000000000;
    if (IsSpecial(a) || IsUnsupported(a)) [[unlikely]] {
        if (IsUnsupported(a))
            return make(0xFFF8000000000000, kInvalid);
        if (IsInfinity(a))
            return make(sign | kInfinityBits);
        // A NaN keeps its top 52 fraction bits and is quieted.
        const std::uint64_t fraction = (a.significand & kFractionBits) >> 11;
        return make(sign | kInfinityBits | fraction | 0x0008000000000000,
                    IsSignalingNaN(a) ? kInvalid : 0);
    }
    if (a.significand == 0)
        return make(sign);

    const int shift = std::countl_zero(a.significand);
    const std::uint64_t significand = a.significand << shift;
    const int power = EffectiveExponent(a) - shift - kBias;  // 2^power <= |a| < 2^(power + 1)
    if (power > 1023)
        return make(sign | kInfinityBits, kOverflow);
    if (power >= -1022) {
        // 53 bits; a carry out of them moves into the exponent field by the addition.
        const auto kept = static_cast<std::uint64_t>(RoundShift(significand, 11));
        const std::uint64_t bits = (std::uint64_t(power + 1022) << 52) + kept;
        if (bits >= kInfinityBits)
            return make(sign | kInfinityBits, kOverflow);
        return make(sign | bits);
    }
    // A subnormal double counts units of 2^-1074; rounding up to 2^52 units is the smallest normal.
    const int unitShift = -1011 - power;
    if (unitShift > 64)
        return make(sign);
    return make(sign | static_cast<std::uint64_t>(RoundShift(significand, unitShift)));
}

std::partial_ordering Compare(Float80 a, Float80 b) {
    if (IsNaN(a) || IsNaN(b) || IsUnsupported(a) || IsUnsupported(b))
        return std::partial_ordering::unordered;
    if (a.significand == 0 && b.significand == 0)
        return std::partial_ordering::equivalent;  // -0 == +0
    const std::uint16_t signA = SignOf(a);
    if (signA != SignOf(b))
        return signA != 0 ? std::partial_ordering::less : std::partial_ordering::greater;
    // Same sign: the exponent and then the significand order the magnitudes. A pseudo-denormal
    // counts with the exponent 1 it stands for, above the smallest normal when its significand is.
    const Wide keyA = (Wide(ExponentField(a)) << 64) | a.significand;
    const Wide keyB = (Wide(ExponentField(b)) << 64) | b.significand;
    if (keyA == keyB)
        return std::partial_ordering::equivalent;
    return (keyA < keyB) != (signA != 0) ? std::partial_ordering::less
                                         : std::partial_ordering::greater;
}

}  // namespace tunara::soft_float80
