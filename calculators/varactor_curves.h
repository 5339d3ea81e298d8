#pragma once

#include <string>

#include "calculators/varactor.h"
#include "plots/figure.h"

// The varactor window's curves, from its stored values (doubles are enough for drawing). No Qt.
namespace tunara {

// The upper half's law through (U1, C1): C(U) = C1 · √((U1 + φ) / (U + φ)), in pF.
double CapacitanceOnLaw(const VaractorValues& in, double bias);

// The lower half's law: C(U) / C(Umax) = √((Umax + φ) / (U + φ)).
double RatioToHighBias(const VaractorValues& in, double bias);

struct BiasRange {
    double from = 0;
    double to = 0;
};

// The upper curve's voltages: from U1 to U2 (either order) widened by a quarter of that length on
// each side, but stopping short of U = −φ where the law has no value: no closer to it than a
// quarter of the nearer stored voltage's distance, where C has reached twice its value there.
BiasRange UpperCurveBiases(const VaractorValues& in);

// Why a half cannot be drawn, as the plot says it; empty where it can.
std::string UpperCurveUnusable(const VaractorValues& in);
std::string LowerCurveUnusable(const VaractorValues& in);

// Both halves, one above the other, with the tables `U, В;C, пФ` and `U, В;C/C(Uмакс)`.
plots::Figure VaractorFigure(const VaractorValues& in);

}  // namespace tunara
