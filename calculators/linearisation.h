#pragma once

#include "numbers/extended.h"

namespace tunara {

// The extra resistor from the potentiometer's wiper to the common rail: 12 to 15 per cent of the
// potentiometer's resistance. The factors are the extended values nearest to 0.12 and 0.15.
inline constexpr Extended ExtraResistorMinFactor = Extended::FromBits(0x3FFB, 0xF5C28F5C28F5C28F);
inline constexpr Extended ExtraResistorMaxFactor = Extended::FromBits(0x3FFC, 0x999999999999999A);

// The values the linearisation window keeps between clicks, zero at start, in kilo-ohms.
struct LinearisationValues {
    double PotResistance = 0;
    double ExtraResistorMin = 0;
    double ExtraResistorMax = 0;
    bool operator==(const LinearisationValues&) const = default;
};

struct ExtraResistor {
    double min;  // kΩ
    double max;  // kΩ
};

// Both products are formed in extended and rounded to double; they cannot overflow.
ExtraResistor ExtraResistorRange(double potResistance);

}  // namespace tunara
