#include "calculators/linearisation.h"

#include "numbers/number_text.h"

namespace tunara {

ExtraResistor ExtraResistorRange(double potResistance) {
    const double min = StoreAsDouble(ExtraResistorMinFactor * Extended(potResistance));
    const double max = StoreAsDouble(ExtraResistorMaxFactor * Extended(potResistance));
    return {min, max};
}

}  // namespace tunara
