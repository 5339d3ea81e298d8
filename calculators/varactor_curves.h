#pragma once

#include <string>

#include "plots/figure.h"

// The varactor window's curves, from its stored values (doubles are enough for drawing). No Qt.
namespace tunara {

// The window's stored values, by their names.
struct VaractorCurveInputs {
    double BiasU1 = 0;
    double BiasU2 = 0;
    double CapacitanceAtU1 = 0;
    double CapacitanceAtU2 = 0;
    double BarrierPotential = 0;
    double BiasLow = 0;
    double BiasHigh = 0;
    double RangeBarrierPotential = 0;
    double OverlapRatio = 0;
};

// The upper half's law through (U1, C1): C(U) = C1 · √((U1 + φ) / (U + φ)), in pF.
double CapacitanceOnLaw(const VaractorCurveInputs& in, double bias);

// The lower half's law: C(U) / C(Umax) = √((Umax + φ) / (U + φ)).
double RatioToHighBias(const VaractorCurveInputs& in, double bias);

struct BiasRange {
    double from = 0;
    double to = 0;
};

// The upper curve's voltages: from U1 to U2 (either order) widened by a quarter of that length on
// each side, but stopping short of U = −φ where the law has no value: no closer to it than a
// quarter of the nearer stored voltage's distance, where C has reached twice its value there.
BiasRange UpperCurveBiases(const VaractorCurveInputs& in);

// Why a half cannot be drawn, as the plot says it; empty where it can.
std::string UpperCurveUnusable(const VaractorCurveInputs& in);
std::string LowerCurveUnusable(const VaractorCurveInputs& in);

// Both halves, one above the other, with the tables `U, В;C, пФ` and `U, В;C/C(Uмакс)`.
plots::Figure VaractorFigure(const VaractorCurveInputs& in);

}  // namespace tunara
