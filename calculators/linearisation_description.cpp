#include <cstddef>

#include "calculators/descriptions.h"
#include "calculators/linearisation.h"

namespace {

using namespace tunara;
using V = LinearisationValues;

// One group, without a heading.
constexpr DesignGroup kGroups[] = {{}};

// The result shows the range "min...max", a quantity of its own.
constexpr DesignValue kValues[] = {
    Field("PotResistance", "Edit1", 0),
    Result("ExtraResistorRange", "Label13", "Label12", 0),
    Stored("PotResistance", offsetof(V, PotResistance)),
    Stored("ExtraResistorMin", offsetof(V, ExtraResistorMin)),
    Stored("ExtraResistorMax", offsetof(V, ExtraResistorMax)),
};

}  // namespace

const CalculatorDescription kLinearisationDescription{"linearisation", "linearisation", sizeof(V),
                                                      kGroups, kValues};
