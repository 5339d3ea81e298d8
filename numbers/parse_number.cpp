#include <cstdint>
#include <string>

#include "numbers/arithmetic_mode.h"
#include "numbers/failures.h"
#include "numbers/number_text.h"
#include "numbers/powers_of_ten.h"

namespace tunara {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A comparison keeps the value in its register; reading the bits back would stall on the store.
bool IsInfinite(Extended x) {
    constexpr Extended largest = Extended::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
    return x > largest || x < -largest;
}

// Folds digits as value = value × 10 + digit with a rounding at each operation. The first 19
// digits are gathered in an integer: below 10^19 both operations are exact in extended, so the
// result is the same and the common case needs no floating-point work per digit.
class DigitAccumulator {
  public:
    void Fold(unsigned digit) {
        if (exactDigits_ < 19) {
            exact_ = exact_ * 10 + digit;
            ++exactDigits_;
            return;
        }
        if (exactDigits_ == 19) {
            value_ = Extended::FromInteger(exact_);
            ++exactDigits_;
        }
        value_ = value_ * powers_of_ten::Ten;
        value_ = value_ + kDigits[digit];
    }

    Extended Value() const { return exactDigits_ <= 19 ? Extended::FromInteger(exact_) : value_; }

  private:
    static constexpr Extended kDigits[10] = {
        Extended(0.0), Extended(1.0), Extended(2.0), Extended(3.0), Extended(4.0),
        Extended(5.0), Extended(6.0), Extended(7.0), Extended(8.0), Extended(9.0),
    };
    std::uint64_t exact_ = 0;
    int exactDigits_ = 0;
    Extended value_;
};

[[noreturn]] void NotANumber(std::string_view text) {
    // The text is quoted byte for byte: nothing in it is interpreted.
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    throw EConvertError(std::move(message));
}

}  // namespace

Extended ParseNumber(std::string_view text) {
    return ParseNumber(text, DecimalSeparator());
}

Extended ParseNumber(std::string_view text, char separator) {
    ConversionModeScope conversionMode;
    const char* p = text.data();
    const char* const end = p + text.size();
    const auto skipSpaces = [&] {
        while (p != end && *p == ' ')
            ++p;
    };

    skipSpaces();
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }

    DigitAccumulator mantissa;
    bool readMantissa = false;
    std::int64_t fractionDigits = 0;
    for (; p != end && IsDigit(*p); ++p) {
        mantissa.Fold(static_cast<unsigned>(*p - '0'));
        readMantissa = true;
    }
    if (p != end && *p == separator) {
        ++p;
        readMantissa = true;  // a lone separator is a zero
        for (; p != end && IsDigit(*p); ++p) {
            mantissa.Fold(static_cast<unsigned>(*p - '0'));
            ++fractionDigits;
        }
    }
    if (!readMantissa)
        NotANumber(text);

    int exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        // Reading stops right after a digit that brings the exponent to 500 or more, so that a
        // further digit is left over and the text is refused.
        while (p != end && IsDigit(*p)) {
            exponent = exponent * 10 + (*p - '0');
            ++p;
            if (exponent >= 500)
                break;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    skipSpaces();
    if (p != end)
        NotANumber(text);

    Extended value = mantissa.Value();
    if (IsInfinite(value))
        NotANumber(text);
    // Beyond ±5120 the scaling gives the same result as at ±5120.
    std::int64_t scale = exponent - fractionDigits;
    scale = scale < -5120 ? -5120 : scale;
    if (scale > -32 && scale < 32) {
        // The first table step alone, as ScaleByPow10 takes it: the usual typed number.
        if (scale > 0)
            value = value * powers_of_ten::P0[scale];
        else if (scale < 0)
            value = value / powers_of_ten::P0[-scale];
    } else {
        value = ScaleByPow10(value, static_cast<int>(scale));
    }
    if (IsInfinite(value))
        NotANumber(text);
    return negative ? -value : value;
}

}  // namespace tunara
