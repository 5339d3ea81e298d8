#pragma once

// Holds the software extended arithmetic (numbers/soft_float80.h) against the processor's own x87
// long double: the same operation on the same operand bits must give the same result bits and
// raise the same conditions. Header-only, for the differential test and for fuzzing; x86 only.

#if !((defined(__x86_64__) || defined(__i386__)) && __LDBL_MANT_DIG__ == 64)
#error "x87_reference.h needs the x87 long double"
#endif

#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "numbers/soft_float80.h"

namespace tunara::x87_reference {

using soft_float80::Float80;

enum class Operation {
    Add,
    Subtract,
    Multiply,
    Divide,
    SquareRoot,   // of a
    FromDouble,   // the double whose bits are a.significand
    FromInteger,  // a.significand
    ToDouble,     // a, rounded as the store does
    Compare,      // a <=> b
};
inline constexpr int kOperationCount = 9;

inline const char* Name(Operation op) {
    constexpr const char* kNames[kOperationCount] = {"add",          "subtract",  "multiply",
                                                     "divide",       "sqrt",      "from-double",
                                                     "from-integer", "to-double", "compare"};
    return kNames[static_cast<int>(op)];
}

inline long double ToLongDouble(Float80 a) {
    long double x = 0;
    std::memcpy(&x, &a.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &a.signExponent, 2);
    return x;
}

inline Float80 FromLongDouble(long double x) {
    Float80 a;
    std::memcpy(&a.significand, &x, 8);
    std::memcpy(&a.signExponent, reinterpret_cast<const char*>(&x) + 8, 2);
    return a;
}

// A result as bits (an extended value, a double in significand, or an ordering -1, 0, 1, 2 for
// unordered) with the conditions raised.
struct Outcome {
    Float80 bits;
    std::uint8_t conditions = 0;
    bool operator==(const Outcome& other) const {
        return bits.significand == other.bits.significand &&
               bits.signExponent == other.bits.signExponent && conditions == other.conditions;
    }
};

inline int OrderingCode(std::partial_ordering order) {
    if (order == std::partial_ordering::less)
        return -1;
    if (order == std::partial_ordering::greater)
        return 1;
    return order == std::partial_ordering::equivalent ? 0 : 2;
}

inline std::uint8_t Conditions(int raised) {
    return static_cast<std::uint8_t>(
        ((raised & FE_INVALID) != 0 ? soft_float80::kInvalid : 0) |
        ((raised & FE_DIVBYZERO) != 0 ? soft_float80::kZeroDivide : 0) |
        ((raised & FE_OVERFLOW) != 0 ? soft_float80::kOverflow : 0));
}

// The processor's outcome. The operands pass through volatile objects so that nothing is folded
// at compile time or moved across the reading of the status flags. Comparisons raise nothing
// that the program uses, so their conditions are not compared.
inline Outcome OnProcessor(Operation op, Float80 a, Float80 b) {
    volatile long double x = ToLongDouble(a);
    volatile long double y = ToLongDouble(b);
    volatile long double result = 0;
    volatile double narrow = 0;
    Outcome outcome;
    std::feclearexcept(FE_ALL_EXCEPT);
    switch (op) {
        case Operation::Add:
            result = x + y;
            break;
        case Operation::Subtract:
            result = x - y;
            break;
        case Operation::Multiply:
            result = x * y;
            break;
        case Operation::Divide:
            result = x / y;
            break;
        case Operation::SquareRoot:
            result = __builtin_sqrtl(x);
            break;
        case Operation::FromDouble: {
            double d;
            std::memcpy(&d, &a.significand, 8);
            volatile double source = d;
            result = source;
            break;
        }
        case Operation::FromInteger: {
            volatile std::uint64_t source = a.significand;
            result = source;
            break;
        }
        case Operation::ToDouble:
            narrow = static_cast<double>(x);
            break;
        case Operation::Compare: {
            const long double left = x;
            const long double right = y;
            outcome.bits.significand = static_cast<std::uint64_t>(OrderingCode(left <=> right));
            std::feclearexcept(FE_ALL_EXCEPT);
            return outcome;
        }
    }
    const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    std::feclearexcept(FE_ALL_EXCEPT);
    outcome.conditions = Conditions(raised);
    if (op == Operation::ToDouble) {
        const double d = narrow;
        std::memcpy(&outcome.bits.significand, &d, 8);
    } else if (op == Operation::FromDouble) {
        outcome.bits = FromLongDouble(result);
        outcome.conditions = 0;  // a signalling NaN double raises invalid; nothing uses it
    } else {
        outcome.bits = FromLongDouble(result);
    }
    return outcome;
}

inline Outcome InSoftware(Operation op, Float80 a, Float80 b) {
    namespace sf = soft_float80;
    const auto fromResult = [](sf::Result r) { return Outcome{r.Value(), r.conditions}; };
    switch (op) {
        case Operation::Add:
            return fromResult(sf::Add(a, b));
        case Operation::Subtract:
            return fromResult(sf::Subtract(a, b));
        case Operation::Multiply:
            return fromResult(sf::Multiply(a, b));
        case Operation::Divide:
            return fromResult(sf::Divide(a, b));
        case Operation::SquareRoot:
            return fromResult(sf::SquareRoot(a));
        case Operation::FromDouble: {
            double d;
            std::memcpy(&d, &a.significand, 8);
            return Outcome{sf::FromDouble(d), 0};
        }
        case Operation::FromInteger:
            return Outcome{sf::FromUint64(a.significand), 0};
        case Operation::ToDouble: {
            const sf::DoubleResult r = sf::ToDouble(a);
            Outcome outcome{{}, r.conditions};
            std::memcpy(&outcome.bits.significand, &r.value, 8);
            return outcome;
        }
        case Operation::Compare: {
            Outcome outcome;
            outcome.bits.significand = static_cast<std::uint64_t>(OrderingCode(sf::Compare(a, b)));
            return outcome;
        }
    }
    return {};
}

inline bool TakesTwoOperands(Operation op) {
    return op == Operation::Add || op == Operation::Subtract || op == Operation::Multiply ||
           op == Operation::Divide || op == Operation::Compare;
}

inline std::string Describe(Float80 a) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", a.signExponent,
                  static_cast<unsigned long long>(a.significand));
    return text;
}

inline std::string Describe(const Outcome& outcome) {
    std::string text = Describe(outcome.bits);
    if (outcome.conditions & soft_float80::kInvalid)
        text += " invalid";
    if (outcome.conditions & soft_float80::kZeroDivide)
        text += " zero-divide";
    if (outcome.conditions & soft_float80::kOverflow)
        text += " overflow";
    return text;
}

// Nothing when software and processor agree on any operand bits, the encodings the program
// never makes (unnormals, pseudo-denormals, pseudo-NaNs) included; otherwise a line naming the
// operation, the operands and both outcomes.
inline std::optional<std::string> Compare(Operation op, Float80 a, Float80 b) {
    if (!TakesTwoOperands(op))
        b = Float80{};
    const Outcome processor = OnProcessor(op, a, b);
    const Outcome software = InSoftware(op, a, b);
    if (processor == software)
        return std::nullopt;
    std::string text = std::string(Name(op)) + "(" + Describe(a);
    if (TakesTwoOperands(op))
        text += ", " + Describe(b);
    text += "): processor " + Describe(processor) + ", software " + Describe(software);
    return text;
}

}  // namespace tunara::x87_reference
