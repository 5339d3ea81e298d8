// The five operations of the extended type on typical operands: built once against each backend
// (extended_ops_bench for the one the build chose, extended_ops_bench_software for the software
// one on an x87 host), so that the two can be set side by side. Each operation runs over 1024
// independent operand pairs; the results are checked against the expected bits of a few fixed
// cases before anything is timed.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/checked_benchmark.h"
#include "numbers/extended.h"

namespace {

using tunara::Extended;

// Magnitudes from 10^-12 to 10^12 with full 64-bit significands, as a calculation produces them.
std::vector<Extended> MakeOperands(std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<Extended> values;
    values.reserve(1024);
    while (values.size() < 1024) {
        const auto exponent = static_cast<std::uint16_t>(16383 - 40 + random() % 80);
        values.push_back(Extended::FromBits(exponent, random() | 0x8000000000000000));
    }
    return values;
}

const std::vector<Extended> kLeft = MakeOperands(1);
const std::vector<Extended> kRight = MakeOperands(2);

void Check(bool ok, const char* what) {
    if (!ok)
        FailCheck("extended_ops_bench", what);
}

void CheckResults() {
    const Extended three(3.0);
    const Extended third = Extended(1.0) / three;
    Check(third.Significand() == 0xAAAAAAAAAAAAAAAB && third.SignExponent() == 0x3FFD, "1 / 3");
    Check(Sqrt(Extended(2.0)).Significand() == 0xB504F333F9DE6484, "sqrt 2");
    Check((third * three).Significand() == 0x8000000000000000, "1/3 × 3");
    Check((third + third - third).Significand() == third.Significand(), "sum");
    std::printf("result check passed\n");
}

template <class Operation>
void RunBinary(benchmark::State& state, Operation operation) {
    std::vector<Extended> out(kLeft.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < kLeft.size(); ++i)
            out[i] = operation(kLeft[i], kRight[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kLeft.size()));
}

void BM_Add(benchmark::State& state) {
    RunBinary(state, [](Extended a, Extended b) { return a + b; });
}
void BM_Subtract(benchmark::State& state) {
    RunBinary(state, [](Extended a, Extended b) { return a - b; });
}
void BM_Multiply(benchmark::State& state) {
    RunBinary(state, [](Extended a, Extended b) { return a * b; });
}
void BM_Divide(benchmark::State& state) {
    RunBinary(state, [](Extended a, Extended b) { return a / b; });
}
void BM_Sqrt(benchmark::State& state) {
    RunBinary(state, [](Extended a, Extended) { return Sqrt(a); });
}

BENCHMARK(BM_Add);
BENCHMARK(BM_Subtract);
BENCHMARK(BM_Multiply);
BENCHMARK(BM_Divide);
BENCHMARK(BM_Sqrt);

}  // namespace

int main(int argc, char** argv) {
    return RunCheckedBenchmarks(argc, argv, CheckResults);
}
