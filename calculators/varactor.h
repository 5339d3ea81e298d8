#pragma once

namespace tunara {

// The capacitance of an alloy-junction varactor at bias U2, from its capacitance C1 at bias U1
// and the contact potential φ: C2 = C1 × √((U1 + φ) / (U2 + φ)). In picofarads and volts.
double CapacitanceAtBias(double biasU1, double capacitanceAtU1, double biasU2,
                         double barrierPotential);

// The capacitance overlap ratio over a bias interval: K = √((Umax + φ) / (Umin + φ)).
double CapacitanceOverlap(double biasLow, double biasHigh, double barrierPotential);

}  // namespace tunara
