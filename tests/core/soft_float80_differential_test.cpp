// The software extended arithmetic against the processor's x87, on generated operands: exponents
// at the edges that matter crossed with significand shapes that provoke exact ties, carries and
// cancellation. Every case compares the result bits and the conditions raised.
//
// The suite runs a fixed number of cases with a fixed seed. A longer run takes its count and seed
// from the environment (see the README):
//   TUNARA_DIFFERENTIAL_CASES=10000000 TUNARA_DIFFERENTIAL_SEED=7 build/default/tests/core_tests
//   --gtest_filter='SoftFloat80Differential.*'

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/support/x87_reference.h"

namespace tunara {
namespace {

using soft_float80::Float80;
using x87_reference::Operation;

constexpr int kBias = 16383;

std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

class OperandGenerator {
  public:
    explicit OperandGenerator(std::uint64_t seed) : random_(seed) {}

    std::uint64_t Bits() { return random_(); }
    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }

    // A significand with its leading bit set, in one of the shapes that stress rounding.
    std::uint64_t NormalSignificand() {
        constexpr std::uint64_t kTop = 0x8000000000000000;
        switch (Below(10)) {
            case 0:
                return kTop;  // a power of two
            case 1:
                return ~std::uint64_t{0};  // all ones: carries
            case 2:
                return kTop | (std::uint64_t{1} << Below(63));  // two bits set
            case 3: {  // a few bits set: exact products and sums, ties
                std::uint64_t s = kTop;
                for (int i = Below(4); i >= 0; --i)
                    s |= std::uint64_t{1} << Below(63);
                return s;
            }
            case 4:  // ones run down from the top, zeros below: differences that cancel
                return ~std::uint64_t{0} << Below(64);
            case 5:  // a double's 53 bits with the round-to-double bits near a tie
                return ((Bits() | kTop) & ~std::uint64_t{0x7FF}) |
                       std::array<std::uint64_t, 4>{0x400, 0x3FF, 0x401, 0}[Below(4)];
            case 6:  // only the top half used: products of two are exact
                return (Bits() | kTop) & 0xFFFFFFFF00000000;
            case 7:  // the top bits followed by a run of ones
                return kTop | (~std::uint64_t{0} >> (1 + Below(63)));
            default:
                return Bits() | kTop;
        }
    }

    // An exponent field from the places where results change character.
    int Exponent() {
        static constexpr int kEdges[] = {
            1,
            2,
            3,
            64,
            65,
            66,  // smallest normals
            kBias - 1,
            kBias,
            kBias + 1,
            kBias + 63,
            kBias + 64,  // near one
            kBias - 1022,
            kBias - 1023,
            kBias - 1074,
            kBias - 1075,  // double's normal, subnormal
            kBias - 1076,
            kBias + 1023,
            kBias + 1024,  // and overflow edges
            kBias / 2,
            kBias / 2 + 1,
            kBias + kBias / 2,
            kBias + kBias / 2 + 1,  // products at the edges
            0x7FFE,
            0x7FFD,
            0x7FC0,  // the overflow edge
        };
        const int choice = Below(4);
        if (choice == 0)
            return 1 + Below(0x7FFE);
        const int edge = kEdges[Below(static_cast<int>(std::size(kEdges)))];
        return std::clamp(edge + (choice == 1 ? Below(5) - 2 : 0), 1, 0x7FFE);
    }

    Float80 Operand() {
        const auto sign = static_cast<std::uint16_t>(Below(2) << 15);
        const int kind = Below(64);
        if (kind == 63)  // any bits: unnormals, pseudo-denormals and pseudo-NaNs too
            return {Bits() >> Below(2), static_cast<std::uint16_t>(Bits())};
        if (kind <= 1)
            return {0, sign};  // zero
        if (kind <= 6) {       // subnormal
            std::uint64_t s = NormalSignificand() >> (1 + Below(63));
            return {s == 0 ? 1 : s, sign};
        }
        if (kind <= 8)
            return {0x8000000000000000, static_cast<std::uint16_t>(sign | 0x7FFF)};  // infinity
        if (kind <= 11) {  // NaN, quiet or signalling, with a payload
            std::uint64_t s = 0x8000000000000000 | (Bits() >> (1 + Below(3)));
            if ((s << 1) == 0)
                s |= 1;
            return {s, static_cast<std::uint16_t>(sign | 0x7FFF)};
        }
        return {NormalSignificand(), static_cast<std::uint16_t>(sign | Exponent())};
    }

    // A second operand near the first: sums that cancel or carry, quotients and products close to
    // one, equal values.
    Float80 Partner(Float80 a) {
        if (Below(3) != 0)
            return Operand();
        const int exponent = a.signExponent & 0x7FFF;
        if (exponent == 0 || exponent == 0x7FFF)
            return Operand();
        static constexpr int kDistances[] = {0,  0,   1,  -1,  2,  -2,  63, -63,
                                             64, -64, 65, -65, 66, 127, 128};
        const int partner = std::clamp(
            exponent + kDistances[Below(static_cast<int>(std::size(kDistances)))], 1, 0x7FFE);
        std::uint64_t significand = a.significand;
        switch (Below(4)) {
            case 0:
                break;  // the same significand
            case 1:
                significand ^= std::uint64_t{1} << Below(63);  // one bit away
                break;
            case 2:
                significand = NormalSignificand();
                break;
            default:
                significand += Below(3) - 1;
                significand |= 0x8000000000000000;
        }
        const auto sign = static_cast<std::uint16_t>(Below(2) << 15);
        return {significand, static_cast<std::uint16_t>(sign | partner)};
    }

    // A double's bits: zeros, subnormals, the normal edges, infinities, NaNs and random values.
    std::uint64_t DoubleBits() {
        const std::uint64_t sign = static_cast<std::uint64_t>(Below(2)) << 63;
        const std::uint64_t fraction = NormalSignificand() >> 12;
        switch (Below(6)) {
            case 0:
                return sign | (fraction >> Below(52));  // subnormal or zero
            case 1:
                return sign | 0x7FF0000000000000 | (Below(2) ? fraction : 0);  // infinity or NaN
            case 2:
                return sign |
                       (std::uint64_t(std::array<int, 4>{1, 2, 2046, 2045}[Below(4)]) << 52) |
                       fraction;
            default:
                return Bits();
        }
    }

    // An integer with its top bits anywhere.
    std::uint64_t Integer() { return NormalSignificand() >> Below(64); }

  private:
    std::mt19937_64 random_;
};

struct Tally {
    std::uint64_t cases = 0;
    std::vector<std::string> mismatches;
    void Note(std::optional<std::string> mismatch) {
        ++cases;
        if (mismatch && mismatches.size() < 20)
            mismatches.push_back(*mismatch);
        else if (mismatch)
            mismatches.back() = "... and more";
    }
};

Tally RunCases(std::uint64_t casesPerOperation, std::uint64_t seed) {
    OperandGenerator generate(seed);
    Tally tally;
    for (std::uint64_t i = 0; i < casesPerOperation; ++i) {
        for (int op = 0; op < x87_reference::kOperationCount; ++op) {
            const auto operation = static_cast<Operation>(op);
            Float80 a = generate.Operand();
            Float80 b = generate.Partner(a);
            if (generate.Below(2) == 0)
                std::swap(a, b);
            if (operation == Operation::FromDouble)
                a = {generate.DoubleBits(), 0};
            if (operation == Operation::FromInteger)
                a = {generate.Integer(), 0};
            tally.Note(x87_reference::Compare(operation, a, b));
        }
    }
    return tally;
}

void ExpectAgreement(const Tally& tally) {
    std::string report;
    for (const std::string& line : tally.mismatches)
        report += line + "\n";
    EXPECT_TRUE(tally.mismatches.empty()) << report;
    std::printf("%llu cases compared\n", static_cast<unsigned long long>(tally.cases));
}

TEST(SoftFloat80Differential, AgreesWithTheProcessorOnGeneratedOperands) {
    const std::uint64_t cases = EnvironmentNumber("TUNARA_DIFFERENTIAL_CASES", 300'000);
    const std::uint64_t seed = EnvironmentNumber("TUNARA_DIFFERENTIAL_SEED", 1);
    ExpectAgreement(RunCases(
        (cases + x87_reference::kOperationCount - 1) / x87_reference::kOperationCount, seed));
}

// Cases written out: the ones the generator reaches only by luck.
TEST(SoftFloat80Differential, AgreesOnNamedEdges) {
    const Float80 one{0x8000000000000000, kBias};
    const Float80 largest{0xFFFFFFFFFFFFFFFF, 0x7FFE};
    const Float80 smallestNormal{0x8000000000000000, 1};
    const Float80 largestSubnormal{0x7FFFFFFFFFFFFFFF, 0};
    const Float80 smallestSubnormal{1, 0};
    const Float80 halfUlp{0x8000000000000000, kBias - 64};
    const Float80 quietNaN{0xC000000000000001, 0x7FFF};
    const Float80 signallingNaN{0x8000000000000001, 0xFFFF};
    const Float80 infinity{0x8000000000000000, 0x7FFF};
    const Float80 zero{};
    const Float80 all[] = {
        one, largest, smallestNormal, largestSubnormal, smallestSubnormal, halfUlp, quietNaN,
        signallingNaN, infinity, zero, soft_float80::Negate(one), soft_float80::Negate(zero),
        soft_float80::Negate(infinity), Float80{0xC000000000000001, 0x7FFF + 0x8000},
        // Pseudo-denormals: found by fuzzing, once ordered below the smallest
        // normal that they exceed.
        Float80{0xF600000000000000, 0}, Float80{0x8000000000000000, 0}};
    Tally tally;
    for (int op = 0; op < x87_reference::kOperationCount; ++op)
        for (const Float80 a : all)
            for (const Float80 b : all)
                tally.Note(x87_reference::Compare(static_cast<Operation>(op), a, b));
    ExpectAgreement(tally);
}

}  // namespace
}  // namespace tunara
