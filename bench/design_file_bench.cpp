// Saving and opening a design file, as the File menu does it, for the largest calculator: the
// tunable circuit after its four steps. Both should take well under 20 ms, so that neither makes
// the window wait. Saving includes the atomic write and the flush to the disk; the in-memory JSON
// is timed on its own too, to tell the two apart. The design read back is checked, value bits
// included, before anything is timed.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <string>

#include "bench/checked_benchmark.h"
#include "calculators/tunable_circuit.h"
#include "designs/design.h"
#include "designs/design_file.h"
#include "numbers/arithmetic_mode.h"
#include "numbers/number_text.h"
#include "tests/designs/same_design.h"

namespace {

using namespace tunara;
using namespace tunara::tunable_circuit;

QString gPath;  // the design file, in a temporary folder of main()

// A field's text as typed, and the double the window stores from it.
double Typed(Design& design, const char* field, const char* text) {
    design.fields.insert(QLatin1String(field), QString::fromUtf8(text));
    return StoreAsDouble(ParseNumber(text));
}

void Shown(Design& design, const char* label, Extended value) {
    design.results.insert(QLatin1String(label), QString::fromStdString(FormatNumber(value)));
}

// A circuit for the 80 m band, computed by the calculator's own steps under the Russian separator.
Design TunableCircuitDesign() {
    ResetArithmetic();
    SetDecimalSeparator(',');
    Design design;
    design.calculator = QStringLiteral("tunable-circuit");
    QMap<QString, double>& s = design.stored;
    const auto store = [&](const char* name, double value) {
        s.insert(QLatin1String(name), value);
        return value;
    };
    store("FreqLowMHz", Typed(design, "Edit1", "3,5"));
    store("FreqHighMHz", Typed(design, "Edit2", "3,8"));
    store("CircuitResistance", Typed(design, "Edit3", "12000"));
    const double low = store("FreqLowHz", FrequencyInHz(s["FreqLowMHz"]));
    const double high = store("FreqHighHz", FrequencyInHz(s["FreqHighMHz"]));
    const double freqOverlap = store("FreqOverlap", FreqOverlap(high, low));
    Shown(design, "Label7", Extended(freqOverlap));
    const double capOverlap = store("CapOverlap", CapOverlap(freqOverlap));
    Shown(design, "Label9", Extended(capOverlap));

    store("LossResistance", Typed(design, "Edit4", "4,7"));
    Shown(design, "Label12",
          Microhenries(store(
              "CoilMinInductance",
              CoilMinInductance(capOverlap, high, s["LossResistance"], s["CircuitResistance"]))));

    store("CoilInductanceUH", Typed(design, "Edit5", "12,5"));
    const double circuitCap =
        store("CircuitCapAtFreqHigh", CircuitCapAtFreqHigh(s["CoilInductanceUH"], high));
    Shown(design, "Label15", Picofarads(circuitCap));
    const double tunableCap = store("TunableCapMin", TunableCapMin(capOverlap, circuitCap));
    Shown(design, "Label17", Picofarads(tunableCap));

    const double varactorMin = store("VaractorCapMinPF", Typed(design, "Edit7", "15"));
    const double c3 = store("CapC3PF", CapC3PF(tunableCap, varactorMin));
    Shown(design, "Label21", Extended(c3));
    Shown(design, "Label23", Picofarads(store("CapC4", CapC4(capOverlap, tunableCap, c3))));
    Shown(
        design, "Label25",
        Extended(store("VaractorCapMaxPF", VaractorCapMaxPF(tunableCap, varactorMin, capOverlap))));
    return design;
}

// Made on first use, not at static initialisation: the number core has statics of its own.
const Design& TheDesign() {
    static const Design design = TunableCircuitDesign();
    return design;
}

[[noreturn]] void Fail(const std::string& what) {
    FailCheck("design_file_bench", what);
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
    const DesignReading reading = DesignFromJson(file.bytes);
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
        DesignReading reading = DesignFromJson(file.bytes);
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
        DesignReading reading = DesignFromJson(json);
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
