#pragma once

namespace tunara {

// The values the varactor window keeps between clicks, zero at start: volts, picofarads, and the
// ratio K.
struct VaractorValues {
    double BiasU1 = 0;
    double BiasU2 = 0;
    double CapacitanceAtU1 = 0;
    double CapacitanceAtU2 = 0;
    double BarrierPotential = 0;
    double BiasLow = 0;
    double BiasHigh = 0;
    double RangeBarrierPotential = 0;
    double OverlapRatio = 0;
    bool operator==(const VaractorValues&) const = default;
};

// The capacitance of an alloy-junction varactor at bias U2, from its capacitance C1 at bias U1
// and the contact potential φ: C2 = C1 × √((U1 + φ) / (U2 + φ)). In picofarads and volts.
double CapacitanceAtBias(double biasU1, double capacitanceAtU1, double biasU2,
                         double barrierPotential);

// The capacitance overlap ratio over a bias interval: K = √((Umax + φ) / (Umin + φ)).
double CapacitanceOverlap(double biasLow, double biasHigh, double barrierPotential);

}  // namespace tunara
