#pragma once

#include <optional>
#include <string>

#include "calculators/tunable_circuit.h"
#include "plots/figure.h"

// The tunable-circuit window's curves after Шаг 4, from its stored values (doubles are enough for
// drawing). The circuit is the one the window draws: C3 across the upper varactor, C4 across the
// lower, the two pairs in series across the coil L, the signal fed to their junction. Both
// varactors have the capacitance Cв. With the varactor's C–V table kept by its window, the curves
// also show that table and the frequency against the control voltage. The curves show what the
// stored values give and correct nothing. No Qt.
namespace tunara {

// The tank's capacitance (Cв + C3)(Cв + C4) / (2Cв + C3 + C4), in pF, at the varactor
// capacitance Cв in pF.
double TankCapacitancePF(const TunableCircuitValues& in, double varactorPF);

// The frequency the tank tunes to, 1 / (2π √(L C)), in Hz.
double TankFrequencyHz(const TunableCircuitValues& in, double varactorPF);

// The input resistance at the junction, Rвх = p² (2πfL)² / r with p = (Cв + C3) / (2Cв + C3 + C4):
// the tank's resonant resistance seen through the capacitive divider. This takes r the same over
// the band and the tank's quality high (the tapped-divider approximation of the least inductance).
double InputResistance(const TunableCircuitValues& in, double varactorPF);

// The Cв between the least and the greatest at which the tank tunes to fн; none where the range
// does not reach fн.
std::optional<double> VaractorCapAtFreqLowPF(const TunableCircuitValues& in);

// Why the curves cannot be drawn, as the plot says it; empty where they can.
std::string TunableCircuitCurvesUnusable(const TunableCircuitValues& in);

// Four panels: f against Cв (a logarithmic axis) and Rвх against f, with the table
// `Cв, пФ;f, МГц;Rвх, Ом`, Cв spaced evenly on the logarithmic axis from the least to the
// greatest; the kept C–V table, C (a logarithmic axis) against U through its points, with Uмакс
// and Uмин marked, and f against U over Uмин…Uмакс, with the tables `U, В;C, пФ` and
// `U, В;f, МГц` where they can be drawn.
plots::Figure TunableCircuitFigure(const TunableCircuitValues& in);

}  // namespace tunara
