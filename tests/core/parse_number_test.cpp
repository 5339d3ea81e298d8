#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "numbers/arithmetic_mode.h"
#include "numbers/failures.h"
#include "numbers/number_text.h"
#include "tests/core/extended_bits.h"

namespace tunara {
namespace {

// What a text reads as under one separator.
struct Reading {
    enum Kind { Value, NotANumber, OverflowOnStore } kind;
    double value = 0;  // for Value: the stored double (exact for every case in the table)
};
constexpr Reading Is(double v) {
    return {Reading::Value, v};
}
constexpr Reading kNotANumber{Reading::NotANumber};
constexpr Reading kOverflowOnStore{Reading::OverflowOnStore};

struct TextCase {
    std::string text;
    Reading withComma;
    Reading withPoint;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class TextReading : public testing::TestWithParam<TextCase> {
  protected:
    void TearDown() override { SetDecimalSeparator('.'); }

    static void Check(const std::string& text, char separator, const Reading& expected) {
        SetDecimalSeparator(separator);
        SCOPED_TRACE(std::string("separator '") + separator + "'");
        switch (expected.kind) {
            case Reading::Value: {
                const double stored = StoreAsDouble(ParseNumber(text));
                EXPECT_EQ(stored, expected.value);
                EXPECT_EQ(std::signbit(stored), std::signbit(expected.value));
                break;
            }
            case Reading::NotANumber:
                try {
                    ParseNumber(text);
                    FAIL() << "read as a number";
                } catch (const EConvertError& e) {
                    EXPECT_EQ(e.Message(), "'" + text + "' is not a valid floating point value");
                }
                break;
            case Reading::OverflowOnStore: {
                const Extended value = ParseNumber(text);
                EXPECT_THROW(StoreAsDouble(value), EOverflow);
                break;
            }
        }
        EXPECT_EQ(CurrentArithmeticMode(), ArithmeticMode::Normal);
    }
};

TEST_P(TextReading, UnderEachSeparator) {
    Check(GetParam().text, ',', GetParam().withComma);
    Check(GetParam().text, '.', GetParam().withPoint);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextReading,
    testing::Values(
        TextCase{"1,5", Is(1.5), kNotANumber}, TextCase{"1.5", kNotANumber, Is(1.5)},
        TextCase{" 12 ", Is(12), Is(12)}, TextCase{"+7", Is(7), Is(7)},
        TextCase{"-,5", Is(-0.5), kNotANumber},
        TextCase{",", Is(0), kNotANumber},  // a lone separator is a zero
        TextCase{"-,", Is(-0.0), kNotANumber}, TextCase{"7,", Is(7), kNotANumber},
        TextCase{"2,5E-3", Is(0.0025), kNotANumber}, TextCase{"1e3", Is(1000), Is(1000)},
        TextCase{"1E+3", Is(1000), Is(1000)}, TextCase{"1E03", Is(1000), Is(1000)},
        TextCase{"1E", Is(1), Is(1)},  // a letter without digits is exponent zero
        TextCase{"1e-", Is(1), Is(1)}, TextCase{",E5", Is(0), kNotANumber},
        TextCase{"  -1,5E+2  ", Is(-150), kNotANumber}, TextCase{"", kNotANumber, kNotANumber},
        TextCase{"   ", kNotANumber, kNotANumber}, TextCase{"+", kNotANumber, kNotANumber},
        TextCase{"-", kNotANumber, kNotANumber}, TextCase{"1 000", kNotANumber, kNotANumber},
        TextCase{"- 5", kNotANumber, kNotANumber}, TextCase{"--5", kNotANumber, kNotANumber},
        TextCase{"+-5", kNotANumber, kNotANumber}, TextCase{"5-", kNotANumber, kNotANumber},
        TextCase{"E5", kNotANumber, kNotANumber}, TextCase{"0x10", kNotANumber, kNotANumber},
        TextCase{"\t5", kNotANumber, kNotANumber},  // only code 32 is a space
        TextCase{"5\t", kNotANumber, kNotANumber}, TextCase{"1e5x", kNotANumber, kNotANumber},
        TextCase{"1,5,", kNotANumber, kNotANumber},
        TextCase{std::string("5\0", 2), kNotANumber, kNotANumber},  // a NUL is no end
        TextCase{"1E499", kOverflowOnStore, kOverflowOnStore},
        TextCase{"1E500", kOverflowOnStore, kOverflowOnStore},
        TextCase{"1E4932", kOverflowOnStore, kOverflowOnStore},
        TextCase{"-1E4932", kOverflowOnStore, kOverflowOnStore},
        TextCase{"1E308", Is(1e308), Is(1e308)},
        // beyond the extended range
        TextCase{"2E4932", kNotANumber, kNotANumber}, TextCase{"1E4999", kNotANumber, kNotANumber},
        // the exponent stops after a digit that brings it to 500: a fourth digit is left over
        TextCase{"1E5000", kNotANumber, kNotANumber}, TextCase{"1E-5000", kNotANumber, kNotANumber},
        TextCase{"1E0005", Is(1e5), Is(1e5)},  // leading zeros are read like any digit
        TextCase{"1E-400", Is(0), Is(0)}, TextCase{"1E-4999", Is(0), Is(0)},
        TextCase{"-1E-400", Is(-0.0), Is(-0.0)}, TextCase{"-0", Is(-0.0), Is(-0.0)},
        TextCase{"4,94065645841247E-324", Is(4.94065645841247e-324), kNotANumber},
        TextCase{"123456789012345678", Is(123456789012345680.0), Is(123456789012345680.0)}));

TEST(ParseNumber, ThirtyDigitMantissaAccumulatesWithARoundingAtEveryStep) {
    SetDecimalSeparator('.');
    // 30 nines: digit by digit, every step after the nineteenth rounded to extended, which ends
    // one unit below the extended value nearest to 10^30 - 1 (…4EDF).
    const Extended read = ParseNumber(std::string(30, '9'));
    EXPECT_EQ(read.SignExponent(), 0x4062);
    EXPECT_EQ(read.Significand(), 0xC9F2C9CD04674EDEu);
#if __LDBL_MANT_DIG__ == 64
    // The same folding on the processor's own x87.
    long double expected = 0;
    for (int i = 0; i < 30; ++i)
        expected = expected * 10 + 9;
    EXPECT_EQ(read.Significand(), FromLongDouble(expected).Significand());
#endif

    // The same 30 digits with the separator after the first: the scaling divides once by 10^29.
    const Extended fraction = ParseNumber("1.23456789012345678901234567890");
    EXPECT_EQ(FormatNumber(fraction), "1.23456789012346");
    EXPECT_EQ(StoreAsDouble(fraction), 1.2345678901234568);
}

TEST(ParseNumber, ManyDigitsBeyondTheExtendedRangeAreNotANumber) {
    SetDecimalSeparator('.');
    EXPECT_THROW(ParseNumber(std::string(4933, '9')), EConvertError);
    // Within the range as digits, beyond it once scaled by a short exponent.
    EXPECT_THROW(ParseNumber(std::string(4930, '9') + "E5"), EConvertError);
    // The accumulator overflows although the value would be below one.
    EXPECT_THROW(ParseNumber("0." + std::string(6000, '1')), EConvertError);
    EXPECT_EQ(StoreAsDouble(ParseNumber("0." + std::string(200, '0') + "1E200")), 1e-1);
}

TEST(ParseNumber, QuotesTheTextByteForByte) {
    SetDecimalSeparator(',');
    for (const std::string text :
         {"абв", "1,5 В", "'%s' %d \"q\"", "<b>x</b>", "日本", "\xff\xfe broken utf-8"}) {
        try {
            ParseNumber(text);
            FAIL() << text;
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid floating point value");
        }
    }
    SetDecimalSeparator('.');
}

TEST(ParseNumber, EveryFailureIsAConversionFailure) {
    // Whatever the bytes, a text either reads or fails with EConvertError, never anything else.
    SetDecimalSeparator(',');
    const std::string alphabet = "0123456789,.eE+- x\t";
    std::uint32_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int length = static_cast<int>(state % 9);
        for (int j = 0; j < length; ++j) {
            state = state * 1664525u + 1013904223u;
            text += alphabet[(state >> 16) % alphabet.size()];
        }
        state = state * 1664525u + 1013904223u;
        try {
            ParseNumber(text);
        } catch (const EConvertError&) {
        } catch (...) {
            FAIL() << "\"" << text << "\" raised something other than a conversion failure";
        }
    }
    SetDecimalSeparator('.');
}

TEST(ParseNumber, FormattingThenReadingBackKeepsTheFifteenDigits) {
    for (const char separator : {',', '.'}) {
        SetDecimalSeparator(separator);
        std::uint64_t state = 42;
        for (int i = 0; i < 5000; ++i) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            double value;
            std::uint64_t bits = state >> 1;  // positive, any exponent
            std::memcpy(&value, &bits, sizeof value);
            if (!std::isfinite(value))
                continue;
            const std::string shown = FormatNumber(Extended(value));
            EXPECT_EQ(FormatNumber(ParseNumber(shown)), shown);
        }
    }
    SetDecimalSeparator('.');
}

}  // namespace
}  // namespace tunara
