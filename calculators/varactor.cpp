#include "calculators/varactor.h"

#include "numbers/extended.h"
#include "numbers/number_text.h"

namespace tunara {

// One statement per operation: the first operation that faults decides the message.

double CapacitanceAtBias(double biasU1, double capacitanceAtU1, double biasU2,
                         double barrierPotential) {
    const Extended n = Extended(biasU1) + Extended(barrierPotential);
    const Extended d = Extended(biasU2) + Extended(barrierPotential);
    const Extended r = n / d;
    const Extended s = Sqrt(r);
    const Extended p = s * Extended(capacitanceAtU1);
    return StoreAsDouble(p);
}

double CapacitanceOverlap(double biasLow, double biasHigh, double barrierPotential) {
    const Extended n = Extended(biasHigh) + Extended(barrierPotential);
    const Extended d = Extended(biasLow) + Extended(barrierPotential);
    const Extended r = n / d;
    const Extended k = Sqrt(r);
    return StoreAsDouble(k);
}

}  // namespace tunara
