#pragma once

#include <optional>
#include <string>

#include "plots/figure.h"

// The tunable-circuit window's curves after Шаг 4, from its stored values (doubles are enough for
// drawing). The circuit is the one the window draws: C3 across the upper varactor, C4 across the
// lower, the two pairs in series across the coil L, the signal fed to their junction. Both
// varactors have the capacitance Cв. The curves show what the stored values give and correct
// nothing. No Qt.
namespace tunara {

// The window's stored values that the curves read, by their names and in their units.
struct TunableCircuitCurveInputs {
    double FreqLowHz = 0;
    double FreqHighHz = 0;
    double CircuitResistance = 0;  // Ω
    double LossResistance = 0;     // Ω
    double CoilInductanceUH = 0;
    double VaractorCapMinPF = 0;
    double CapC3PF = 0;
    double CapC4 = 0;  // F
    double VaractorCapMaxPF = 0;
};

// The tank's capacitance (Cв + C3)(Cв + C4) / (2Cв + C3 + C4), in pF, at the varactor
// capacitance Cв in pF.
double TankCapacitancePF(const TunableCircuitCurveInputs& in, double varactorPF);

// The frequency the tank tunes to, 1 / (2π √(L C)), in Hz.
double TankFrequencyHz(const TunableCircuitCurveInputs& in, double varactorPF);

// The input resistance at the junction, Rвх = p² (2πfL)² / r with p = (Cв + C3) / (2Cв + C3 + C4):
// the tank's resonant resistance seen through the capacitive divider. This takes r the same over
// the band and the tank's quality high (the tapped-divider approximation of the least inductance).
double InputResistance(const TunableCircuitCurveInputs& in, double varactorPF);

// The Cв between the least and the greatest at which the tank tunes to fн; none where the range
// does not reach fн.
std::optional<double> VaractorCapAtFreqLowPF(const TunableCircuitCurveInputs& in);

// Why the curves cannot be drawn, as the plot says it; empty where they can.
std::string TunableCircuitCurvesUnusable(const TunableCircuitCurveInputs& in);

// f against Cв (a logarithmic axis) above, Rвх against f below, with the table
// `Cв, пФ;f, МГц;Rвх, Ом`, Cв spaced evenly on the logarithmic axis from the least to the greatest.
plots::Figure TunableCircuitFigure(const TunableCircuitCurveInputs& in);

}  // namespace tunara
