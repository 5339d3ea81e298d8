#pragma once

#include "designs/design_description.h"

// Each calculator described once (design_description.h): what its design keeps, where its window
// shows and stores it, and how its report reads.
extern const tunara::CalculatorDescription kVaractorDescription;
extern const tunara::CalculatorDescription kTunableCircuitDescription;
extern const tunara::CalculatorDescription kLinearisationDescription;

// Every calculator of the program, as the design reader takes them.
inline const tunara::CalculatorDescription* const kCalculatorDescriptions[] = {
    &kVaractorDescription, &kTunableCircuitDescription, &kLinearisationDescription};
