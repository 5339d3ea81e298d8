#include "designs/design_layouts.h"

namespace tunara {

namespace {

constexpr const char* kVaractorFields[] = {"Edit1", "Edit2", "Edit3", "Edit4",
                                           "Edit5", "Edit6", "Edit7"};
constexpr const char* kVaractorResults[] = {"Label6", "Label17"};
constexpr const char* kVaractorStored[] = {
    "BiasU1",  "BiasU2",   "CapacitanceAtU1",       "CapacitanceAtU2", "BarrierPotential",
    "BiasLow", "BiasHigh", "RangeBarrierPotential", "OverlapRatio"};

constexpr const char* kTunableCircuitFields[] = {"Edit1", "Edit2", "Edit3",
                                                 "Edit4", "Edit5", "Edit7"};
constexpr const char* kTunableCircuitResults[] = {"Label7",  "Label9",  "Label12", "Label15",
                                                  "Label17", "Label21", "Label23", "Label25"};
constexpr const char* kTunableCircuitStored[] = {"FreqLowMHz",
                                                 "FreqHighMHz",
                                                 "CircuitResistance",
                                                 "FreqLowHz",
                                                 "FreqHighHz",
                                                 "FreqOverlap",
                                                 "CapOverlap",
                                                 "LossResistance",
                                                 "CoilMinInductance",
                                                 "CoilInductanceUH",
                                                 "CircuitCapAtFreqHigh",
                                                 "TunableCapMin",
                                                 "VaractorCapMinPF",
                                                 "CapC3PF",
                                                 "CapC4",
                                                 "VaractorCapMaxPF"};

constexpr const char* kLinearisationFields[] = {"Edit1"};
constexpr const char* kLinearisationResults[] = {"Label13"};
constexpr const char* kLinearisationStored[] = {"PotResistance", "ExtraResistorMin",
                                                "ExtraResistorMax"};

}  // namespace

const DesignLayout kVaractorLayout{"varactor", kVaractorFields, kVaractorResults, kVaractorStored};
const DesignLayout kTunableCircuitLayout{"tunable-circuit", kTunableCircuitFields,
                                         kTunableCircuitResults, kTunableCircuitStored};
const DesignLayout kLinearisationLayout{"linearisation", kLinearisationFields,
                                        kLinearisationResults, kLinearisationStored};

const DesignLayout* FindDesignLayout(const QString& calculator) {
    for (const DesignLayout* layout :
         {&kVaractorLayout, &kTunableCircuitLayout, &kLinearisationLayout}) {
        if (calculator == QLatin1String(layout->calculator))
            return layout;
    }
    return nullptr;
}

}  // namespace tunara
