// Saving and opening a design file, as the File menu does it, for the largest calculator: the
// committed tunable-circuit design of the window tests. Both should take well under 20 ms, so that
// neither makes the window wait. Saving includes the atomic write and the flush to the disk; the
// in-memory JSON is timed on its own too, to tell the two apart. The design read back is checked,
// value bits included, before anything is timed.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <string>

#include "bench/checked_benchmark.h"
#include "calculators/descriptions.h"
#include "designs/design.h"
#include "designs/design_file.h"
#include "tests/designs/same_design.h"

namespace {

using namespace tunara;

QString gPath;  // the design file, in a temporary folder of main()

[[noreturn]] void Fail(const std::string& what) {
    FailCheck("design_file_bench", what);
}

// The committed tunable-circuit design that every build of the window tests opens: the largest
// calculator's whole design, read once.
const Design& TheDesign() {
    static const Design design = [] {
        const QString path =
            QStringLiteral(TUNARA_DESIGN_FIXTURES "/version2/tunable_circuit.tunara");
        const FileReading file = ReadDesignFile(path);
        if (!file.problem.isEmpty())
            Fail("opening " + path.toStdString() + ": " + file.problem.toStdString());
        DesignReading reading = DesignFromJson(file.bytes, kCalculatorDescriptions);
        if (!reading.design)
            Fail("reading " + path.toStdString() + ": " + reading.problem.toStdString());
        return *std::move(reading.design);
    }();
    return design;
}

void Check() {
    if (TheDesign().fields.size() != 6 || TheDesign().results.size() != 8 ||
        TheDesign().stored.size() != 16)
        Fail("the design is not a whole tunable-circuit design");
    const QString written = WriteDesignFile(gPath, DesignToJson(TheDesign()));
    if (!written.isEmpty())
        Fail("saving: " + written.toStdString());
    const FileReading file = ReadDesignFile(gPath);
    if (!file.problem.isEmpty())
        Fail("opening: " + file.problem.toStdString());
    const DesignReading reading = DesignFromJson(file.bytes, kCalculatorDescriptions);
    if (!reading.design)
        Fail("reading: " + reading.problem.toStdString());
    if (const std::string difference = DesignDifference(TheDesign(), *reading.design);
        !difference.empty())
        Fail("read back: " + difference);
}

void BM_SaveDesign(benchmark::State& state) {
    for (auto _ : state) {
        const QString problem = WriteDesignFile(gPath, DesignToJson(TheDesign()));
        if (!problem.isEmpty()) {
            state.SkipWithError(problem.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_SaveDesign)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_OpenDesign(benchmark::State& state) {
    for (auto _ : state) {
        const FileReading file = ReadDesignFile(gPath);
        DesignReading reading = DesignFromJson(file.bytes, kCalculatorDescriptions);
        benchmark::DoNotOptimize(reading);
    }
}
BENCHMARK(BM_OpenDesign)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_DesignToJson(benchmark::State& state) {
    for (auto _ : state) {
        QByteArray json = DesignToJson(TheDesign());
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BM_DesignToJson)->Unit(benchmark::kMicrosecond);

void BM_DesignFromJson(benchmark::State& state) {
    const QByteArray json = DesignToJson(TheDesign());
    for (auto _ : state) {
        DesignReading reading = DesignFromJson(json, kCalculatorDescriptions);
        benchmark::DoNotOptimize(reading);
    }
}
BENCHMARK(BM_DesignFromJson)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const QTemporaryDir folder;
    if (!folder.isValid())
        Fail("no temporary folder: " + folder.errorString().toStdString());
    gPath = folder.filePath(QStringLiteral("design.tunara"));
    return RunCheckedBenchmarks(argc, argv, Check);
}
