// Reading and showing numbers, ours against the C library's long double routines on the same
// inputs. The outputs are checked against the reference before anything is timed, so a fast but
// wrong conversion cannot pass unnoticed.

#include <benchmark/benchmark.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/checked_benchmark.h"
#include "numbers/extended.h"
#include "numbers/number_text.h"

namespace {

// Short texts as a user types them into a field.
const std::vector<std::string> kTypicalTexts = {
    "1",          "12.5",       "0.5", "1000", "-2.5", "4.7",    "3.75",   "1e-12",
    "123456.789", "0.00012345", "0.1", "100",  "68",   "2.2E-6", "-0.001", "1.5E9",
};

// Mantissas of 17 to 30 digits and far exponents: the per-digit and scaling work dominates.
const std::vector<std::string> kLongTexts = {
    "12345678901234567890",
    "3.14159265358979323846264338327",
    "1.2345678901234567890123456789E-300",
    "98765432109876543210.5",
    "1E4000",
    "0.000000000000000000012345678901234567",
    "2.718281828459045235360287471352",
    "-1.7976931348623157E308",
    "6.02214076000000000000000E23",
    "1.00000000000000000000000000001",
    "123456789012345678901234567890",
    "-0.333333333333333333333333333333",
    "1.23456789012345678E-100",
    "9.99999999999999999999999999999E299",
    "2.2250738585072014E-308",
    "4.9406564584124654E-324",
};

// Half typical magnitudes, half random finite bit patterns (subnormals and the extremes included).
std::vector<double> MakeFormatValues() {
    std::mt19937_64 random(20240601);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-6, 5);
    std::vector<double> values;
    values.reserve(1024);
    while (values.size() < 1024) {
        if (values.size() % 2 == 0) {
            const double sign = random() & 1 ? -1.0 : 1.0;
            values.push_back(sign * mantissa(random) * std::pow(10.0, exponent(random)));
        } else {
            double x;
            const std::uint64_t bits = random();
            std::memcpy(&x, &bits, sizeof x);
            if (std::isfinite(x))
                values.push_back(x);
        }
    }
    return values;
}

const std::vector<double> kFormatValues = MakeFormatValues();

[[noreturn]] void Fail(const std::string& what) {
    FailCheck("number_text_bench", what);
}

std::string ReferenceFormat(long double x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15Lg", x);
    return buffer;
}

// The same 80 bits, read through the layout of the x87 format: significand first, then sign and
// exponent.
tunara::Extended ToExtended(long double x) {
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, &x, sizeof significand);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&x) + 8, sizeof signExponent);
    return tunara::Extended::FromBits(signExponent, significand);
}

void CheckParsing() {
    int checked = 0;
    int skipped = 0;
    int extendedDiffers = 0;
    for (const auto* set : {&kTypicalTexts, &kLongTexts}) {
        for (const std::string& text : *set) {
            const long double reference = std::strtold(text.c_str(), nullptr);
            const tunara::Extended ours = tunara::ParseNumber(text);
            // Our reading rounds at each step, so the extended values may differ in the last bits;
            // that is shown, not refused: only the stored double must agree.
            if (ours != ToExtended(reference))
                ++extendedDiffers;
            if (std::isinf(static_cast<double>(reference))) {
                ++skipped;  // beyond the double range: StoreAsDouble would refuse it
                continue;
            }
            const double expected = static_cast<double>(reference);
            const double actual = tunara::StoreAsDouble(ours);
            if (std::memcmp(&expected, &actual, sizeof expected) != 0) {
                char message[256];
                std::snprintf(message, sizeof message,
                              "ParseNumber(\"%s\") gives %.17g, strtold %.17g", text.c_str(),
                              actual, expected);
                Fail(message);
            }
            ++checked;
        }
    }
    std::printf(
        "parse check passed: %d texts equal as doubles (%d differ from strtold in extended), %d "
        "beyond the double range skipped\n",
        checked, extendedDiffers, skipped);
}

void CheckFormatting() {
    int identicalNumbers = 0;
    for (const double x : kFormatValues) {
        const std::string ours = tunara::FormatNumber(tunara::Extended(x));
        const std::string reference = ReferenceFormat(static_cast<long double>(x));
        // Read back in long double: a subnormal double would lose the digits being compared.
        const long double a = std::strtold(ours.c_str(), nullptr);
        const long double b = std::strtold(reference.c_str(), nullptr);
        if (a == b) {
            ++identicalNumbers;
            continue;
        }
        // Our sixteenth digit decides a tie away from zero where printf rounds the exact binary
        // value, so one unit in the fifteenth digit may separate them; the slack covers the
        // rounding of the read-back and the subtraction.
        if (std::fabs(a - b) > 1.0001e-14L * std::fmax(std::fabs(a), std::fabs(b))) {
            char message[256];
            std::snprintf(message, sizeof message, "FormatNumber(%a) gives \"%s\", snprintf \"%s\"",
                          x, ours.c_str(), reference.c_str());
            Fail(message);
        }
    }
    std::printf(
        "format check passed: %zu values, %d read back to the same number, %zu differ by one unit "
        "in the fifteenth digit\n",
        kFormatValues.size(), identicalNumbers,
        kFormatValues.size() - static_cast<std::size_t>(identicalNumbers));
}

void BM_ParseNumber(benchmark::State& state, const std::vector<std::string>* texts) {
    for (auto _ : state) {
        for (const std::string& text : *texts) {
            tunara::Extended value = tunara::ParseNumber(text);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts->size()));
}

void BM_Strtold(benchmark::State& state, const std::vector<std::string>* texts) {
    for (auto _ : state) {
        for (const std::string& text : *texts) {
            long double value = std::strtold(text.c_str(), nullptr);
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts->size()));
}

void BM_FormatNumber(benchmark::State& state) {
    std::vector<tunara::Extended> values;
    for (const double x : kFormatValues)
        values.emplace_back(x);
    for (auto _ : state) {
        for (const tunara::Extended x : values) {
            std::string text = tunara::FormatNumber(x);
            benchmark::DoNotOptimize(text.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void BM_Snprintf(benchmark::State& state) {
    std::vector<long double> values(kFormatValues.begin(), kFormatValues.end());
    for (auto _ : state) {
        for (const long double x : values) {
            char buffer[32];
            int length = std::snprintf(buffer, sizeof buffer, "%.15Lg", x);
            benchmark::DoNotOptimize(length);
            benchmark::DoNotOptimize(buffer);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

BENCHMARK_CAPTURE(BM_ParseNumber, typical, &kTypicalTexts);
BENCHMARK_CAPTURE(BM_Strtold, typical, &kTypicalTexts);
BENCHMARK_CAPTURE(BM_ParseNumber, long, &kLongTexts);
BENCHMARK_CAPTURE(BM_Strtold, long, &kLongTexts);
BENCHMARK(BM_FormatNumber);
BENCHMARK(BM_Snprintf);

}  // namespace

int main(int argc, char** argv) {
    return RunCheckedBenchmarks(argc, argv, [] {
        tunara::SetDecimalSeparator('.');
        CheckParsing();
        CheckFormatting();
    });
}
