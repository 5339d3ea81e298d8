#pragma once

// What the number benchmarks share: their outputs are checked before anything is timed, so that
// a fast but wrong result cannot pass unnoticed, and a failed check stops the run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

[[noreturn]] inline void FailCheck(const char* program, const std::string& what) {
    std::fprintf(stderr, "%s: output check failed: %s\n", program, what.c_str());
    std::abort();
}

// Runs the checks, then the benchmarks chosen on the command line.
template <class Checks>
int RunCheckedBenchmarks(int argc, char** argv, Checks checks) {
    checks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
