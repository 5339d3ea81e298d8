#include <cstddef>

#include "calculators/descriptions.h"
#include "calculators/tunable_circuit.h"

namespace {

using namespace tunara;
using V = TunableCircuitValues;

// The four steps, each headed by its button's caption ("Шаг 1").
constexpr DesignGroup kGroups[] = {{{"Button1"}}, {{"Button2"}}, {{"Button3"}}, {{"Button4"}}};

// The results in µH and pF are display scalings of values stored in H and F: quantities of their
// own.
constexpr DesignValue kValues[] = {
    Field("FreqLowMHz", "Edit1", 0),
    Field("FreqHighMHz", "Edit2", 0),
    Field("CircuitResistance", "Edit3", 0),
    Result("FreqOverlap", "Label7", "Label6", 0),
    Result("CapOverlap", "Label9", "Label8", 0),
    Field("LossResistance", "Edit4", 1),
    Result("CoilMinInductanceUH", "Label12", "Label11", 1),
    Field("CoilInductanceUH", "Edit5", 2),
    Result("CircuitCapAtFreqHighPF", "Label15", "Label14", 2),
    Result("TunableCapMinPF", "Label17", "Label16", 2),
    Field("VaractorCapMinPF", "Edit7", 3),
    Result("CapC3PF", "Label21", "Label20", 3),
    Result("CapC4PF", "Label23", "Label22", 3),
    Result("VaractorCapMaxPF", "Label25", "Label24", 3),
    Stored("FreqLowMHz", offsetof(V, FreqLowMHz)),
    Stored("FreqHighMHz", offsetof(V, FreqHighMHz)),
    Stored("CircuitResistance", offsetof(V, CircuitResistance)),
    Stored("FreqLowHz", offsetof(V, FreqLowHz)),
    Stored("FreqHighHz", offsetof(V, FreqHighHz)),
    Stored("FreqOverlap", offsetof(V, FreqOverlap)),
    Stored("CapOverlap", offsetof(V, CapOverlap)),
    Stored("LossResistance", offsetof(V, LossResistance)),
    Stored("CoilMinInductance", offsetof(V, CoilMinInductance)),
    Stored("CoilInductanceUH", offsetof(V, CoilInductanceUH)),
    Stored("CircuitCapAtFreqHigh", offsetof(V, CircuitCapAtFreqHigh)),
    Stored("TunableCapMin", offsetof(V, TunableCapMin)),
    Stored("VaractorCapMinPF", offsetof(V, VaractorCapMinPF)),
    Stored("CapC3PF", offsetof(V, CapC3PF)),
    Stored("CapC4", offsetof(V, CapC4)),
    Stored("VaractorCapMaxPF", offsetof(V, VaractorCapMaxPF)),
};

}  // namespace

const CalculatorDescription kTunableCircuitDescription{"tunable-circuit", "tunable_circuit",
                                                       sizeof(V), kGroups, kValues};
