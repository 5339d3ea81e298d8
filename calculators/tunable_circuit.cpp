#include "calculators/tunable_circuit.h"

#include "numbers/number_text.h"

namespace tunara::tunable_circuit {
namespace {
constexpr Extended kHalf(0.5);
constexpr Extended kOne(1.0);
constexpr Extended kTwo(2.0);
}  // namespace

// One statement per operation, in the order of the formulas: where two operations could fault,
// the earlier one is reported.

double FrequencyInHz(double megahertz) {
    return StoreAsDouble(Extended(megahertz) * TenPow6);
}

double FreqOverlap(double freqHighHz, double freqLowHz) {
    return StoreAsDouble(Extended(freqHighHz) / Extended(freqLowHz));
}

double CapOverlap(double freqOverlap) {
    const Extended k(freqOverlap);
    const Extended square = k * k;
    const Extended squarePlusOne = square + kOne;
    const Extended root = Sqrt(squarePlusOne);
    const Extended kMinusOne = k - kOne;
    const Extended s = root + kMinusOne;
    const Extended sSquared = s * s;
    return StoreAsDouble(sSquared * kHalf);
}

double CoilMinInductance(double capOverlap, double freqHighHz, double lossResistance,
                         double circuitResistance) {
    const Extended twiceOverlap = kTwo * Extended(capOverlap);
    const Extended root = Sqrt(twiceOverlap);
    const Extended a = root + kTwo;
    const Extended angularFrequency = TwoPi * Extended(freqHighHz);
    const Extended q = a / angularFrequency;  // before the root below: division by zero wins
    const Extended resistances = Extended(lossResistance) * Extended(circuitResistance);
    const Extended resistanceRoot = Sqrt(resistances);
    return StoreAsDouble(q * resistanceRoot);
}

double CircuitCapAtFreqHigh(double coilInductanceUH, double freqHighHz) {
    const Extended henries = TenPowMinus6 * Extended(coilInductanceUH);
    const Extended scaled = henries * FourPiSquared;
    const Extended frequencySquared = Extended(freqHighHz) * Extended(freqHighHz);
    const Extended p = scaled * frequencySquared;
    return StoreAsDouble(kOne / p);
}

double TunableCapMin(double capOverlap, double circuitCapAtFreqHigh) {
    const Extended twiceOverlap = kTwo * Extended(capOverlap);
    const Extended b = Sqrt(twiceOverlap);
    const Extended bPlusTwo = b + kTwo;
    const Extended numerator = bPlusTwo * Extended(circuitCapAtFreqHigh);
    const Extended bPlusOne = b + kOne;
    return StoreAsDouble(numerator / bPlusOne);
}

double CapC3PF(double tunableCapMin, double varactorCapMinPF) {
    const Extended tunablePF = TenPow12 * Extended(tunableCapMin);
    return StoreAsDouble(tunablePF - Extended(varactorCapMinPF));
}

double CapC4(double capOverlap, double tunableCapMin, double capC3PF) {
    const Extended twiceOverlap = kTwo * Extended(capOverlap);
    const Extended root = Sqrt(twiceOverlap);
    const Extended scaledTunable = root * Extended(tunableCapMin);
    const Extended c3Farads = TenPowMinus12 * Extended(capC3PF);
    return StoreAsDouble(scaledTunable + c3Farads);
}

double VaractorCapMaxPF(double tunableCapMin, double varactorCapMinPF, double capOverlap) {
    const Extended m = TenPow12 * Extended(tunableCapMin);
    const Extended sum = m + Extended(varactorCapMinPF);
    const Extended overlapMinusOne = Extended(capOverlap) - kOne;
    const Extended growth = m * overlapMinusOne;
    return StoreAsDouble(sum + growth);
}

Extended Microhenries(double henries) {
    return Extended(henries) * TenPow6;
}

Extended Picofarads(double farads) {
    return TenPow12 * Extended(farads);
}

}  // namespace tunara::tunable_circuit
