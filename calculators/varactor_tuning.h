#pragma once

#include <optional>

// How the designed circuit follows its varactors. Between the tank's rails C3 is in parallel with
// one varactor and C4 with the other, and the two pairs are in series across the coil; both
// varactors take the same control voltage. Readings off a datasheet, computed in doubles.
namespace tunara::varactor_cv {

// What the steps of the tunable circuit fixed, in the units the window stores them.
struct TunedCircuit {
    double capC3PF;
    double capC4;  // F
    double coilInductanceUH;
};

// The tank's capacitance in pF with each varactor at `varactorPF`:
// (C3 + Cv)(C4 + Cv) / (C3 + C4 + 2 Cv).
double CircuitCapacitancePF(const TunedCircuit& circuit, double varactorPF);

// The tank's frequency in Hz with each varactor at `varactorPF`: 1 / (2π √(L C)).
double FrequencyHz(const TunedCircuit& circuit, double varactorPF);

// The varactor capacitance in pF that tunes the tank to `frequencyHz`: the positive root of the
// capacitance above for the tank's 1 / (4π² f² L). None when the circuit gives no number (a zero
// frequency with a negative coil, say).
std::optional<double> VaractorCapForFrequency(const TunedCircuit& circuit, double frequencyHz);

}  // namespace tunara::varactor_cv
