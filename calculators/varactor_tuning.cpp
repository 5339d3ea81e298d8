#include "calculators/varactor_tuning.h"

#include <cmath>
#include <numbers>

namespace tunara::varactor_cv {
namespace {

constexpr double kPicofarad = 1e-12;
constexpr double kMicrohenry = 1e-6;

double CapC4PF(const TunedCircuit& circuit) {
    return circuit.capC4 / kPicofarad;
}

}  // namespace

double CircuitCapacitancePF(const TunedCircuit& circuit, double varactorPF) {
    const double upper = circuit.capC3PF + varactorPF;
    const double lower = CapC4PF(circuit) + varactorPF;
    return upper * lower / (upper + lower);
}

double FrequencyHz(const TunedCircuit& circuit, double varactorPF) {
    const double henries = circuit.coilInductanceUH * kMicrohenry;
    const double farads = CircuitCapacitancePF(circuit, varactorPF) * kPicofarad;
    return 1 / (2 * std::numbers::pi * std::sqrt(henries * farads));
}

std::optional<double> VaractorCapForFrequency(const TunedCircuit& circuit, double frequencyHz) {
    const double omega = 2 * std::numbers::pi * frequencyHz;
    const double tankPF = 1 / (omega * omega * circuit.coilInductanceUH * kMicrohenry) / kPicofarad;
    // With a = C3 + Cv and d = C4 − C3: a (a + d) / (2a + d) = C, so a² + (d − 2C) a − d C = 0,
    // whose discriminant is d² + 4C². The positive root, in the form that cancels nothing.
    const double d = CapC4PF(circuit) - circuit.capC3PF;
    const double b = d - 2 * tankPF;
    const double root = std::sqrt(d * d + 4 * tankPF * tankPF);
    const double a = b <= 0 ? (root - b) / 2 : 2 * d * tankPF / (b + root);
    const double varactorPF = a - circuit.capC3PF;
    if (std::isnan(varactorPF))
        return std::nullopt;
    return varactorPF;
}

}  // namespace tunara::varactor_cv
