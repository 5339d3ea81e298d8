#include <cstddef>

#include "calculators/descriptions.h"
#include "calculators/varactor.h"

namespace {

using namespace tunara;
using V = VaractorValues;

// The upper half (the capacitance at U2) and the lower half (the overlap ratio), each a group
// headed by its two caption labels.
constexpr DesignGroup kGroups[] = {{{"Label1", "Label2"}}, {{"Label11", "Label12"}}};

constexpr DesignValue kValues[] = {
    Field("BiasU1", "Edit1", 0),
    Field("CapacitanceAtU1", "Edit2", 0),
    Field("BiasU2", "Edit3", 0),
    Field("BarrierPotential", "Edit4", 0),
    Result("CapacitanceAtU2", "Label6", "Label5", 0),
    Field("BiasLow", "Edit5", 1),
    Field("BiasHigh", "Edit6", 1),
    Field("RangeBarrierPotential", "Edit7", 1),
    Result("OverlapRatio", "Label17", "Label16", 1),
    Stored("BiasU1", offsetof(V, BiasU1)),
    Stored("BiasU2", offsetof(V, BiasU2)),
    Stored("CapacitanceAtU1", offsetof(V, CapacitanceAtU1)),
    Stored("CapacitanceAtU2", offsetof(V, CapacitanceAtU2)),
    Stored("BarrierPotential", offsetof(V, BarrierPotential)),
    Stored("BiasLow", offsetof(V, BiasLow)),
    Stored("BiasHigh", offsetof(V, BiasHigh)),
    Stored("RangeBarrierPotential", offsetof(V, RangeBarrierPotential)),
    Stored("OverlapRatio", offsetof(V, OverlapRatio)),
};

}  // namespace

const CalculatorDescription kVaractorDescription{"varactor", "", sizeof(V), kGroups, kValues};
